package vodarevivo.makereport;

import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.nio.file.Files;
import java.nio.file.Path;
import java.time.LocalDate;
import java.util.ArrayDeque;
import java.util.ArrayList;
import java.util.Deque;
import java.util.HashMap;
import java.util.IdentityHashMap;
import java.util.List;
import java.util.Map;
import javax.xml.XMLConstants;
import javax.xml.parsers.DocumentBuilder;
import javax.xml.parsers.DocumentBuilderFactory;
import org.apache.pdfbox.cos.COSArray;
import org.apache.pdfbox.cos.COSBase;
import org.apache.pdfbox.cos.COSDictionary;
import org.apache.pdfbox.cos.COSName;
import org.apache.pdfbox.cos.COSStream;
import org.apache.pdfbox.pdmodel.PDDocument;
import org.apache.pdfbox.pdmodel.PDPage;
import org.apache.pdfbox.pdmodel.common.PDRectangle;
import org.w3c.dom.Element;
import org.w3c.dom.NodeList;

/**
 * The client letter printed with the client copy. The preparer's own
 * template is a PDF and an XML layout that says where each of the letter's
 * facts goes: &lt;field name="clientName" page="1" x="72" y="640" size="11"/&gt;
 * (x and y in points from the page's bottom left). The names are
 * clientName, address (one line under the other), refundOrBalance, date,
 * preparer and taxYear. A template without its layout prints as it is; no
 * template, or a layout that cannot be read, prints the built-in letter, and
 * the job tells why when the preparer's own letter was there.
 */
final class ClientLetter
{
    static final String OWN_PDF = "t1_clientletter_own.pdf";
    static final String OWN_XML = "t1_clientletter_own.xml";

    static final class Placed
    {
        String name;
        int page;
        float x;
        float y;
        float size;
    }

    private ClientLetter()
    {
    }

    /**
     * The facts the letter can hold, by name; address lines joined with line
     * breaks. A fact is drawn in as many lines as the program's check of a
     * layout counts on: the address in at most its five parts, every other
     * fact on one line. A line break within a name or an address part (a
     * return file or a download may hold one) is a space, so that a field
     * the check placed on the page stays there whoever the client is.
     */
    static Map<String, String> facts(PersonInfo client, String refundOrBalance, Preparer preparer, LocalDate date)
    {
        final Map<String, String> facts = new HashMap<>();
        facts.put("clientName", oneLine(client.name()));
        final List<String> address = new ArrayList<>();
        for (String part : client.addressLines())
            address.add(oneLine(part));
        facts.put("address", String.join("\n", address));
        facts.put("refundOrBalance", oneLine(refundOrBalance));
        facts.put("date", date.toString());
        facts.put("preparer", oneLine(PersonInfo.join(", ", preparer.name, preparer.firm)));
        facts.put("taxYear", Integer.toString(ReturnFile.TAX_YEAR));
        return facts;
    }

    /** The text on one line: each run of line breaks within it a space. */
    static String oneLine(String text)
    {
        return text == null ? "" : text.replaceAll("\\R+", " ");
    }

    /** Whether a layout file stands at xml (readable or not). */
    static boolean present(Path xml)
    {
        return xml != null && Files.isRegularFile(xml);
    }

    /** What reading the template's layout gave: the fields placed, or why there are none. */
    static final class Layout
    {
        /** Null when there is no layout or it cannot be read. */
        final List<Placed> placed;
        /** Why a layout that is there cannot be read; null otherwise. */
        final String refusal;

        Layout(List<Placed> placed, String refusal)
        {
            this.placed = placed;
            this.refusal = refusal;
        }
    }

    /**
     * The largest page a PDF may have is 14,400 units (200 inches) a side:
     * a position beyond it, or below 0, is on no page.
     */
    static final float MAX_POSITION = 14400f;
    /** Largest type size a field may ask for: two inches, larger than any letter's heading. */
    static final float MAX_SIZE = 144f;
    /** A letter is a few pages: a template of more is not a letter, and its pages would fill the memory. */
    static final int MAX_TEMPLATE_PAGES = 20;
    /** Largest template file, in bytes: a letter with its letterhead's pictures is far smaller. */
    static final long MAX_TEMPLATE_BYTES = 8L << 20;
    /** Distance between the lines of a field of several lines, in sizes. */
    static final float LINE_SPACING = 1.3f;
    /**
     * Most bytes the template's page contents come to once decoded, all
     * pages together: a letter's text and lines are some kilobytes, while a
     * stream of one megabyte may inflate to a gigabyte. The same bound holds
     * the memory the library decodes a stream into.
     */
    static final long MAX_CONTENT_BYTES = 16L << 20;
    /** Most content streams one page lists: a page's drawing comes in a few. */
    static final int MAX_CONTENT_PARTS = 1000;
    /** Deepest a page may sit in the page tree: a letter's tree is one or two levels. */
    static final int MAX_TREE_DEPTH = 64;

    /** A letter the engine will not print, with the reason in words for the user. */
    static final class Refused extends IOException
    {
        private static final long serialVersionUID = 1L;

        Refused(String reason)
        {
            super(reason);
        }
    }

    /** Longest reason of a refused layout told to the user. */
    private static final int MAX_REASON_LENGTH = 300;

    /** The template's layout; its placed fields are null when there is none or it cannot be read. */
    static Layout layout(Path xml)
    {
        if (xml == null || !Files.isRegularFile(xml))
            return new Layout(null, null);
        try {
            final DocumentBuilderFactory f = DocumentBuilderFactory.newInstance();
            f.setFeature(XMLConstants.FEATURE_SECURE_PROCESSING, true);
            f.setFeature("http://apache.org/xml/features/disallow-doctype-decl", true);
            f.setExpandEntityReferences(false);
            final DocumentBuilder builder = f.newDocumentBuilder();
            // The refusal is told to the user with the print; the parser's
            // own handler would only write it to the standard error.
            builder.setErrorHandler(null);
            final NodeList nodes = builder.parse(xml.toFile()).getElementsByTagName("field");
            final List<Placed> placed = new ArrayList<>();
            for (int i = 0; i < nodes.getLength(); ++i) {
                final Element e = (Element) nodes.item(i);
                final Placed p = new Placed();
                p.name = e.getAttribute("name");
                p.page = Integer.parseInt(e.getAttribute("page").isEmpty() ? "1" : e.getAttribute("page").trim());
                p.x = Float.parseFloat(e.getAttribute("x").trim());
                p.y = Float.parseFloat(e.getAttribute("y").trim());
                p.size = e.getAttribute("size").isEmpty() ? 11f : Float.parseFloat(e.getAttribute("size").trim());
                final String fault = placingFault(p);
                if (fault != null)
                    return new Layout(null, fault);
                placed.add(p);
            }
            return new Layout(placed, null);
        } catch (Exception e) {
            return new Layout(null, reason(e)); // a damaged layout: the built-in letter prints instead
        }
    }

    /**
     * Why a field's numbers place it on no page: a position that is not a
     * finite number from 0 to the largest page, or a size that is not one
     * from above 0 to the largest; null when they can.
     */
    static String placingFault(Placed p)
    {
        final String field = "its field \"" + shortName(p.name) + "\"";
        if (!(p.x >= 0f && p.x <= MAX_POSITION))
            return field + " has x " + p.x + ", outside any page (0 to " + (int) MAX_POSITION + ")";
        if (!(p.y >= 0f && p.y <= MAX_POSITION))
            return field + " has y " + p.y + ", outside any page (0 to " + (int) MAX_POSITION + ")";
        if (!(p.size > 0f && p.size <= MAX_SIZE))
            return field + " has size " + p.size + ", not a type size (above 0, at most " + (int) MAX_SIZE + ")";
        return null;
    }

    private static String shortName(String name)
    {
        return name.length() > 40 ? name.substring(0, 40) : name;
    }

    /**
     * The preparer's template opened, when it is one the engine prints: a
     * PDF of at most MAX_TEMPLATE_BYTES bytes and MAX_TEMPLATE_PAGES pages,
     * whose page tree holds no loop. Throws Refused (or the library's own
     * failure) otherwise. Its streams decode into at most MAX_CONTENT_BYTES
     * of memory at a time.
     */
    static PDDocument openTemplate(Path pdf) throws IOException
    {
        final long bytes = Files.size(pdf);
        if (bytes > MAX_TEMPLATE_BYTES)
            throw new Refused("it is " + bytes + " bytes, and a letter's template is at most " + MAX_TEMPLATE_BYTES
                              + " bytes");
        final PDDocument document = TemplateParser.load(pdf.toFile(), MAX_CONTENT_BYTES, MAX_TEMPLATE_PAGES);
        try {
            checkPageTree(document);
            return document;
        } catch (IOException | RuntimeException | Error e) {
            document.close();
            throw e;
        }
    }

    /**
     * Counts the template's pages as the library walks them, stopping past
     * the bound: a tree of hundreds of thousands of pages is refused after
     * MAX_TEMPLATE_PAGES + 1 of them, not read whole first. A node met twice
     * in the tree, or a page whose chain of /Parent entries loops or runs
     * deeper than any letter's tree, is refused: the library would walk it
     * without end when it looks up what a page inherits.
     */
    static void checkPageTree(PDDocument document) throws Refused
    {
        final COSDictionary root = document.getDocumentCatalog().getCOSObject().getCOSDictionary(COSName.PAGES);
        if (root == null)
            throw new Refused("it has no page");
        final IdentityHashMap<COSDictionary, Boolean> seen = new IdentityHashMap<>();
        final Deque<COSDictionary> nodes = new ArrayDeque<>();
        nodes.push(root);
        seen.put(root, Boolean.TRUE);
        int pages = 0;
        while (!nodes.isEmpty()) {
            final COSDictionary node = nodes.pop();
            if (!isTreeNode(node)) {
                if (++pages > MAX_TEMPLATE_PAGES)
                    throw new Refused("it has more than " + MAX_TEMPLATE_PAGES + " pages, more than a letter has");
                checkParents(node, pages);
                continue;
            }
            final COSArray kids = node.getCOSArray(COSName.KIDS);
            if (kids == null)
                continue;
            // In reverse onto the stack, so that pages are met in their order.
            for (int i = kids.size() - 1; i >= 0; --i) {
                final COSBase kid = kids.getObject(i);
                if (!(kid instanceof COSDictionary))
                    continue;
                if (seen.put((COSDictionary) kid, Boolean.TRUE) != null)
                    throw new Refused("its page tree holds a node twice, a loop no letter has");
                nodes.push((COSDictionary) kid);
            }
        }
        if (pages == 0)
            throw new Refused("it has no page");
    }

    /** What the library takes for a node of the page tree rather than a page. */
    private static boolean isTreeNode(COSDictionary node)
    {
        return COSName.PAGES.equals(node.getCOSName(COSName.TYPE)) || node.containsKey(COSName.KIDS);
    }

    private static void checkParents(COSDictionary page, int number) throws Refused
    {
        final IdentityHashMap<COSDictionary, Boolean> chain = new IdentityHashMap<>();
        COSDictionary node = page;
        for (int depth = 0; node != null; ++depth) {
            if (chain.put(node, Boolean.TRUE) != null)
                throw new Refused("its page " + number + " is its own ancestor (its /Parent entries loop)");
            if (depth > MAX_TREE_DEPTH)
                throw new Refused("its page " + number + " lies more than " + MAX_TREE_DEPTH
                                  + " levels deep in the page tree");
            final COSBase parent = node.getDictionaryObject(COSName.PARENT, COSName.P);
            node = parent instanceof COSDictionary ? (COSDictionary) parent : null;
        }
    }

    /**
     * Why the engine would not print the template at pdf, in words; null when
     * it would. Asked before a template is put in place.
     */
    static String templateRefusal(Path pdf)
    {
        try {
            openTemplate(pdf).close();
            return null;
        } catch (IOException | RuntimeException | OutOfMemoryError | StackOverflowError e) {
            return reason(e);
        }
    }

    /** The facts a trial print places: as long as a client's may be, made up. */
    static Map<String, String> madeUpFacts()
    {
        final Map<String, String> facts = new HashMap<>();
        facts.put("clientName", "Marie-Josephine Tremblay-Fitzgerald");
        facts.put("address", String.join("\n", "Apartment 1204", "c/o Jean-Baptiste Tremblay",
                                         "12345 Boulevard Saint-Laurent Ouest", "Montreal QC  H2X 1Y9", "Canada"));
        facts.put("refundOrBalance", "Your refund is $12,345.67.");
        facts.put("date", LocalDate.of(ReturnFile.TAX_YEAR + 1, 4, 30).toString());
        facts.put("preparer", "Alexandre Bouchard-Cote, Bouchard Tax Services");
        facts.put("taxYear", Integer.toString(ReturnFile.TAX_YEAR));
        return facts;
    }

    /**
     * Why a print with the template at pdf and its layout at xml would put
     * the built-in letter in its place, in the words the print gives; null
     * when the preparer's letter would print. Prints the pair once, as a job
     * does, into a scratch document with made-up facts that is written to
     * nowhere: a template that opens may still fail when its pages are
     * copied (a content stream that inflates past the bound, a damaged
     * stream, a page that is its own parent).
     */
    static String trialPrintRefusal(Path pdf, Path xml)
    {
        final PDDocument template;
        try {
            template = openTemplate(pdf);
        } catch (IOException | RuntimeException | OutOfMemoryError | StackOverflowError e) {
            return "its PDF " + OWN_PDF + " cannot be read (" + reason(e) + ")";
        }
        try (PDDocument letter = template; ReportPdf scratch = new ReportPdf(null)) {
            final Layout layout = layout(xml);
            if (layout.placed == null && present(xml))
                return "its layout " + OWN_XML + " cannot be read (" + layout.refusal + ")";
            final String failed = printOwnOrSayWhy(scratch, letter, layout.placed, madeUpFacts());
            if (failed != null)
                return failed;
            scratch.save(OutputStream.nullOutputStream());
            return null;
        } catch (IOException | RuntimeException | OutOfMemoryError | StackOverflowError e) {
            return "it cannot be printed (" + reason(e) + ")";
        }
    }

    /** An exception in words, on one line and not too long. */
    static String reason(Throwable e)
    {
        // What the engine's own failures mean for the letter: the message
        // alone ("Java heap space") says nothing to a preparer.
        if (e instanceof OutOfMemoryError)
            return "it is too large for the print engine: " + message(e);
        if (e instanceof StackOverflowError)
            return "it is nested too deeply for the print engine";
        if (e instanceof IOException && String.valueOf(e.getMessage()).contains("scratch file memory exceeded"))
            return "it is too large for the print engine: it comes to more than " + MAX_CONTENT_BYTES
                + " bytes once decoded";
        return message(e);
    }

    /** The exception's own message, on one line and not too long. */
    static String message(Throwable e)
    {
        String text = e.getMessage();
        if (text == null || text.isBlank())
            text = e.getClass().getSimpleName();
        // One line, without the closing full stop: the program puts it in
        // a sentence of its own.
        text = text.replaceAll("\\s+", " ").trim().replaceAll("\\.+$", "");
        return text.length() > MAX_REASON_LENGTH ? text.substring(0, MAX_REASON_LENGTH) + "..." : text;
    }

    /**
     * The template's pages with the facts, as printOwn; when anything of it
     * fails, the pages it added are taken out again and the reason is
     * returned ("its layout ... places ..."), for the built-in letter to
     * print instead. Null when the preparer's letter printed.
     */
    static String printOwnOrSayWhy(ReportPdf pdf, PDDocument template, List<Placed> layout, Map<String, String> facts)
    {
        final int before = pdf.document().getNumberOfPages();
        try {
            printOwn(pdf, template, layout, facts);
            return null;
        } catch (Refused e) {
            takeOutPagesFrom(pdf, before);
            return "its layout " + OWN_XML + " cannot be used (" + reason(e) + ")";
        } catch (IOException | RuntimeException | OutOfMemoryError | StackOverflowError e) {
            takeOutPagesFrom(pdf, before);
            return "it cannot be printed (" + reason(e) + ")";
        }
    }

    private static void takeOutPagesFrom(ReportPdf pdf, int from)
    {
        final PDDocument document = pdf.document();
        for (int i = document.getNumberOfPages() - 1; i >= from; --i)
            document.removePage(i);
    }

    /**
     * The template's pages into the document, each with the facts its layout
     * places on it. A field's x and y are points from the page's bottom left
     * corner, wherever the page's MediaBox puts that corner.
     */
    static void printOwn(ReportPdf pdf, PDDocument template, List<Placed> layout, Map<String, String> facts)
        throws IOException
    {
        int number = 0;
        final long[] decoded = {0};
        for (PDPage page : template.getPages()) {
            ++number;
            if (number > MAX_TEMPLATE_PAGES)
                throw new Refused("its PDF has more than " + MAX_TEMPLATE_PAGES + " pages");
            final PDPage imported = importPage(pdf.document(), page, number, decoded);
            if (layout == null)
                continue;
            final PDRectangle box = page.getMediaBox();
            final List<ReportPdf.PlacedText> texts = new ArrayList<>();
            for (Placed p : layout) {
                if (p.page != number)
                    continue;
                final String value = facts.getOrDefault(p.name, "");
                int lineNumber = 0;
                for (String line : value.split("\n")) {
                    // Each line below the one before, in floats as drawn:
                    // every one must lie on the page.
                    final float y = p.y - lineNumber * p.size * LINE_SPACING;
                    ++lineNumber;
                    if (!onPage(p.x, y, box))
                        throw new Refused("its field \"" + shortName(p.name) + "\" puts line " + lineNumber
                                          + " at x " + p.x + ", y " + y + ", outside page " + number + " ("
                                          + box.getWidth() + " by " + box.getHeight() + ")");
                    texts.add(new ReportPdf.PlacedText(box.getLowerLeftX() + p.x, box.getLowerLeftY() + y, p.size,
                                                       line));
                }
            }
            pdf.overlay(imported, texts);
        }
    }

    /**
     * The page copied into the document, its content decoded within the
     * bounds: the library's copy reads every content stream the page lists,
     * decoded, into one new stream. What the page inherits from the tree
     * (its resources, as its boxes and rotation) comes along with it.
     */
    private static PDPage importPage(PDDocument into, PDPage page, int number, long[] decoded) throws IOException
    {
        final COSBase contents = page.getCOSObject().getDictionaryObject(COSName.CONTENTS);
        final List<COSStream> parts = new ArrayList<>();
        if (contents instanceof COSStream) {
            parts.add((COSStream) contents);
        } else if (contents instanceof COSArray) {
            final COSArray array = (COSArray) contents;
            if (array.size() > MAX_CONTENT_PARTS)
                throw new IOException("its page " + number + " lists " + array.size() + " content streams, and a page"
                                  + " of a letter has at most " + MAX_CONTENT_PARTS);
            for (int i = 0; i < array.size(); ++i) {
                final COSBase part = array.getObject(i);
                if (part instanceof COSStream)
                    parts.add((COSStream) part);
            }
        }
        for (COSStream part : parts) {
            decoded[0] += decodedSize(part, MAX_CONTENT_BYTES - decoded[0], number);
            if (decoded[0] > MAX_CONTENT_BYTES)
                throw contentTooLarge(number);
        }
        final PDPage imported = into.importPage(page);
        if (!imported.getCOSObject().containsKey(COSName.RESOURCES) && page.getResources() != null)
            imported.setResources(page.getResources());
        return imported;
    }

    /**
     * The part's size once decoded, read no further than one byte past the
     * room left. The library decodes a stream whole into memory of the
     * template's bound and says only that the bound was passed.
     */
    private static long decodedSize(COSStream part, long room, int number) throws IOException
    {
        final byte[] buffer = new byte[64 * 1024];
        long size = 0;
        try (InputStream in = part.createInputStream()) {
            for (int read; size <= room && (read = in.read(buffer)) > 0;)
                size += read;
            return size;
        } catch (IOException e) {
            if (String.valueOf(e.getMessage()).contains("Maximum allowed scratch file memory exceeded"))
                throw contentTooLarge(number);
            throw new IOException("its page " + number + "'s content cannot be decoded: " + message(e), e);
        }
    }

    /** Not a layout's fault: the template's own, told as a print that failed. */
    private static IOException contentTooLarge(int number)
    {
        return new IOException("its page " + number + "'s content comes to more than " + MAX_CONTENT_BYTES
                               + " bytes once decoded, more than a letter's");
    }

    private static boolean onPage(float x, float y, PDRectangle box)
    {
        return Float.isFinite(x) && Float.isFinite(y) && x >= 0f && x <= box.getWidth() && y >= 0f
            && y <= box.getHeight();
    }

    static void printBuiltIn(ReportPdf pdf, Map<String, String> facts) throws IOException
    {
        pdf.newPage();
        pdf.title("Client letter");
        pdf.line(facts.get("date"));
        pdf.line(facts.get("clientName"));
        for (String line : facts.get("address").split("\n"))
            pdf.line(line);
        pdf.skip(1);
        final String name = facts.get("clientName");
        pdf.line("Dear " + (name.isEmpty() ? "client" : name) + ",");
        pdf.paragraph("Enclosed is your " + ReturnFile.TAX_YEAR + " income tax and benefit return as prepared. "
                      + facts.get("refundOrBalance"));
        pdf.paragraph("Please review it, sign where indicated and keep a copy for your records.");
        if (!facts.get("preparer").isEmpty()) {
            pdf.skip(1);
            pdf.line(facts.get("preparer"));
        }
    }
}
