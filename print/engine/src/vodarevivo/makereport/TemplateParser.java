package vodarevivo.makereport;

import java.io.File;
import java.io.IOException;
import java.util.ArrayDeque;
import java.util.Deque;
import java.util.IdentityHashMap;
import org.apache.pdfbox.cos.COSArray;
import org.apache.pdfbox.cos.COSBase;
import org.apache.pdfbox.cos.COSDictionary;
import org.apache.pdfbox.cos.COSName;
import org.apache.pdfbox.cos.COSObject;
import org.apache.pdfbox.io.MemoryUsageSetting;
import org.apache.pdfbox.io.RandomAccessBufferedFileInputStream;
import org.apache.pdfbox.io.ScratchFile;
import org.apache.pdfbox.pdfparser.PDFParser;
import org.apache.pdfbox.pdmodel.PDDocument;

/**
 * The PDF library's parser for the preparer's letter template, which counts
 * the template's pages before it reads the rest. The library's own parser
 * reads every object the catalog reaches as it opens a file: a template of
 * eight megabytes may hold a page tree of hundreds of thousands of pages in
 * object streams, which would take seconds and the engine's whole memory to
 * read, only for the letter to be refused for its page count. Here the page
 * tree's nodes are read one by one from the root and the walk stops at the
 * first page past the bound; only then is the rest read, as the library
 * reads it.
 */
final class TemplateParser extends PDFParser
{
    private final int maxPages;

    private TemplateParser(RandomAccessBufferedFileInputStream source, ScratchFile scratch, int maxPages)
        throws IOException
    {
        super(source, "", scratch);
        this.maxPages = maxPages;
    }

    /**
     * The file opened as PDDocument.load opens it, its decoded streams held
     * in at most memoryBytes at a time; ClientLetter.Refused when its page
     * tree holds more than maxPages pages or a node twice.
     */
    static PDDocument load(File file, long memoryBytes, int maxPages) throws IOException
    {
        final RandomAccessBufferedFileInputStream source = new RandomAccessBufferedFileInputStream(file);
        ScratchFile scratch = null;
        try {
            scratch = new ScratchFile(MemoryUsageSetting.setupMainMemoryOnly(memoryBytes));
            final TemplateParser parser = new TemplateParser(source, scratch, maxPages);
            parser.parse();
            return parser.getPDDocument();
        } catch (IOException | RuntimeException | Error e) {
            if (scratch != null)
                scratch.close();
            source.close();
            throw e;
        }
    }

    /** The library's first reading (PDFParser.initialParse), with the pages counted before the rest is read. */
    @Override
    protected void initialParse() throws IOException
    {
        final COSDictionary trailer = retrieveTrailer();
        final COSBase base = parseTrailerValuesDynamically(trailer);
        if (!(base instanceof COSDictionary))
            throw new IOException("Expected root dictionary, but got this: " + base);
        final COSDictionary root = (COSDictionary) base;
        countPages(resolve(root.getItem(COSName.PAGES)));
        if (isLenient() && !root.containsKey(COSName.TYPE))
            root.setItem(COSName.TYPE, COSName.CATALOG);
        parseDictObjects(root, (COSName[]) null);
        final COSBase info = trailer.getDictionaryObject(COSName.INFO);
        if (info instanceof COSDictionary)
            parseDictObjects((COSDictionary) info, (COSName[]) null);
        checkPages(root);
        if (!(root.getDictionaryObject(COSName.PAGES) instanceof COSDictionary))
            throw new IOException("Page tree root must be a dictionary");
        document.setDecrypted();
        initialParseDone = true;
    }

    /** The object itself, read from the file when it is a reference not read yet. */
    private COSBase resolve(COSBase base) throws IOException
    {
        if (!(base instanceof COSObject))
            return base;
        final COSObject reference = (COSObject) base;
        final COSBase read = reference.getObject();
        return read != null ? read : parseObjectDynamically(reference, false);
    }

    /** Counts the pages as the library walks them (ClientLetter.checkPageTree), no further than the bound. */
    private void countPages(COSBase treeRoot) throws IOException
    {
        if (!(treeRoot instanceof COSDictionary))
            return; // the library's own reading says what is wrong
        final IdentityHashMap<COSDictionary, Boolean> seen = new IdentityHashMap<>();
        final Deque<COSDictionary> nodes = new ArrayDeque<>();
        nodes.push((COSDictionary) treeRoot);
        seen.put((COSDictionary) treeRoot, Boolean.TRUE);
        int pages = 0;
        while (!nodes.isEmpty()) {
            final COSDictionary node = nodes.pop();
            final boolean treeNode =
                COSName.PAGES.equals(resolve(node.getItem(COSName.TYPE))) || node.containsKey(COSName.KIDS);
            if (!treeNode) {
                if (++pages > maxPages)
                    throw new ClientLetter.Refused("it has more than " + maxPages + " pages, more than a letter has");
                continue;
            }
            final COSBase kids = resolve(node.getItem(COSName.KIDS));
            if (!(kids instanceof COSArray))
                continue;
            final COSArray array = (COSArray) kids;
            for (int i = array.size() - 1; i >= 0; --i) {
                final COSBase kid = resolve(array.get(i));
                if (!(kid instanceof COSDictionary))
                    continue;
                if (seen.put((COSDictionary) kid, Boolean.TRUE) != null)
                    throw new ClientLetter.Refused("its page tree holds a node twice, a loop no letter has");
                nodes.push((COSDictionary) kid);
            }
        }
    }
}
