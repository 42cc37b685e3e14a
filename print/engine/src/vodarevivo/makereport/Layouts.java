package vodarevivo.makereport;

import java.io.FileInputStream;
import java.io.IOException;
import java.io.InputStream;
import java.nio.file.DirectoryStream;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.attribute.BasicFileAttributes;
import java.nio.file.attribute.FileTime;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.HashSet;
import java.util.List;
import java.util.Map;
import java.util.Set;
import javax.xml.XMLConstants;
import javax.xml.parsers.SAXParser;
import javax.xml.parsers.SAXParserFactory;
import org.xml.sax.Attributes;
import org.xml.sax.helpers.DefaultHandler;

/**
 * The layout files the program exports for every form and slip class: for
 * each type its title and, field by field, the id, line or box, caption, kind
 * and how the window shows it. Looked up by kind and type number.
 */
final class Layouts
{
    static final class Field
    {
        int id;
        String name;
        String line;
        String caption;
        String kind;     // int, bool, amount, text, date
        String format;   // money, or number with its decimals
        int decimals;
        boolean shown;
        String role;     // line, entry, spouse or no: what the printed form makes of the field
        String section;  // the heading the field stands under
        boolean namesItem; // names the slip's issuer or the form's instance
        int start;                                   // int fields: the value of an empty form
        final Map<Integer, String> choices = new HashMap<>(); // int fields shown as a list
    }

    static final class Layout
    {
        InfoFileItem info;
        final List<Field> fields = new ArrayList<>();

        Field named(String name)
        {
            for (Field f : fields)
                if (f.name.equals(name))
                    return f;
            return null;
        }
    }

    /**
     * What the run knows of one layout folder: its files in the order the
     * folder lists them, each with the kind and type its root element names
     * (read from the head of the file only). Listed again when the folder's
     * modification time moves, as it does when a file is added, removed or
     * replaced by a rename; a file rewritten in place is read in full again
     * when its size or time moved, under the type it was listed with.
     */
    private static final class FolderIndex
    {
        final FileTime listed;
        final List<Path> files = new ArrayList<>();
        // Parallel to files: the "kind:type" its head names, or null when its
        // head is not plainly a layout's (such a file is read in full for
        // any type asked, where it stands in the folder's order).
        final List<String> heads = new ArrayList<>();
        final Set<String> named = new HashSet<>();
        boolean anyUnread;

        FolderIndex(FileTime listed)
        {
            this.listed = listed;
        }

        void add(Path file, String head)
        {
            files.add(file);
            heads.add(head);
            if (head == null)
                anyUnread = true;
            else
                named.add(head);
        }
    }

    /** A layout file read in full, with the size and time it had then. */
    private static final class ParsedFile
    {
        final long size;
        final FileTime modified;
        final String key; // null: not a layout file
        final Layout layout;

        ParsedFile(long size, FileTime modified, String key, Layout layout)
        {
            this.size = size;
            this.modified = modified;
            this.key = key;
            this.layout = layout;
        }
    }

    // The layout files are the program's own export and are read by every
    // job of the run: a folder is listed once and a file parsed once, not
    // every file of every folder for every job.
    private static final Map<Path, FolderIndex> folderIndexes = new HashMap<>();
    private static final Map<Path, ParsedFile> parsedFiles = new HashMap<>();
    // Made once a run under a lock of its own, so that it can be made while
    // a folder is listed; it reads one document at a time, under the class's
    // lock like the maps above.
    private static final Object parserLock = new Object();
    private static SAXParser fullParser;

    private final List<FolderIndex> folders = new ArrayList<>();
    private final Map<String, Layout> byType = new HashMap<>();

    /** The layouts of the folders, looked up by type; the first folder that describes a type wins. */
    static Layouts load(List<Path> folders)
    {
        final Layouts layouts = new Layouts();
        synchronized (Layouts.class) {
            for (Path folder : folders) {
                final FolderIndex index = indexOf(folder);
                if (index != null)
                    layouts.folders.add(index);
            }
        }
        return layouts;
    }

    Layout find(int kind, int type)
    {
        final String key = kind + ":" + type;
        if (byType.containsKey(key))
            return byType.get(key);
        Layout found = null;
        synchronized (Layouts.class) {
            for (FolderIndex folder : folders) {
                found = findIn(folder, key);
                if (found != null)
                    break;
            }
        }
        byType.put(key, found);
        return found;
    }

    /**
     * The first file of the folder, in its listing order, that reads in full
     * as the layout of key: a file whose head names the key or could not be
     * read, so that a file is taken exactly when reading every file of the
     * folder in that order would have taken it.
     */
    private static Layout findIn(FolderIndex folder, String key)
    {
        if (!folder.named.contains(key) && !folder.anyUnread)
            return null;
        for (int i = 0; i < folder.files.size(); ++i) {
            final String head = folder.heads.get(i);
            if (head != null && !head.equals(key))
                continue;
            final ParsedFile parsed = parsed(folder.files.get(i));
            if (parsed != null && key.equals(parsed.key))
                return parsed.layout;
        }
        return null;
    }

    private static FolderIndex indexOf(Path folder)
    {
        if (folder == null)
            return null;
        final FileTime modified;
        try {
            if (!Files.isDirectory(folder))
                return null;
            modified = Files.getLastModifiedTime(folder);
        } catch (IOException | RuntimeException e) {
            return null;
        }
        final FolderIndex known = folderIndexes.get(folder);
        if (known != null && known.listed.equals(modified))
            return known;
        FolderIndex index = known == null ? digestedIndex(folder, modified) : null;
        if (index == null) {
            index = new FolderIndex(modified);
            final Listing listing = list(folder, modified);
            for (int i = 0; i < listing.files.size(); ++i)
                index.add(listing.files.get(i), listing.heads.get(i));
        }
        folderIndexes.put(folder, index);
        return index;
    }

    /** The folder's index as the digest beside the engine has it, when the folder has not moved since; else null. */
    private static FolderIndex digestedIndex(Path folder, FileTime modified)
    {
        final LayoutDigest digest = LayoutDigest.besideEngine();
        final LayoutDigest.Folder digested = digest == null ? null : digest.folder(folder);
        if (digested == null || !digested.modified.equals(modified))
            return null;
        final FolderIndex index = new FolderIndex(modified);
        for (LayoutDigest.Entry entry : digested.entries)
            index.add(folder.resolve(entry.name), entry.head);
        return index;
    }

    /** A folder's layout files in the order it lists them, each with the key its head names (or null). */
    static final class Listing
    {
        final FileTime modified;
        final List<Path> files = new ArrayList<>();
        final List<String> heads = new ArrayList<>();

        Listing(FileTime modified)
        {
            this.modified = modified;
        }
    }

    private static Listing list(Path folder, FileTime modified)
    {
        final Listing listing = new Listing(modified);
        try (DirectoryStream<Path> files = Files.newDirectoryStream(folder, "*.xml")) {
            for (Path file : files) {
                listing.files.add(file);
                listing.heads.add(headKey(file));
            }
        } catch (IOException | RuntimeException e) {
            // An unreadable folder leaves its types without captions.
        }
        return listing;
    }

    /** The folder listed from the disk, whatever the run or the digest knows of it; null when it cannot be. */
    static Listing listFresh(Path folder) throws IOException
    {
        if (!Files.isDirectory(folder))
            return null;
        return list(folder, Files.getLastModifiedTime(folder));
    }

    /** A file's reading in full: its key, "kind:type", and its layout; a null key when it is no layout. */
    static final class Reading
    {
        final String key;
        final Layout layout;

        Reading(String key, Layout layout)
        {
            this.key = key;
            this.layout = layout;
        }
    }

    /** The file parsed from its XML, whatever the run or the digest knows of it. */
    static Reading readFresh(Path file) throws IOException
    {
        final SAXParser parser = parser();
        if (parser == null)
            throw new IOException("no XML parser for the layouts");
        final BasicFileAttributes attributes = Files.readAttributes(file, BasicFileAttributes.class);
        final ParsedFile parsed;
        synchronized (Layouts.class) {
            parsed = parse(parser, file, attributes.size(), attributes.lastModifiedTime());
        }
        return new Reading(parsed.key, parsed.layout);
    }

    /** The file read in full, again only when its size or time changed since. */
    private static ParsedFile parsed(Path file)
    {
        final long size;
        final FileTime modified;
        try {
            final BasicFileAttributes attributes = Files.readAttributes(file, BasicFileAttributes.class);
            size = attributes.size();
            modified = attributes.lastModifiedTime();
        } catch (IOException | RuntimeException e) {
            return null;
        }
        final ParsedFile known = parsedFiles.get(file);
        if (known != null && known.size == size && known.modified.equals(modified))
            return known;
        final ParsedFile digested = digested(file, size, modified);
        if (digested != null) {
            parsedFiles.put(file, digested);
            return digested;
        }
        final SAXParser parser = parser();
        if (parser == null)
            return null;
        final ParsedFile read = parse(parser, file, size, modified);
        parsedFiles.put(file, read);
        return read;
    }

    /** The file's reading as the digest beside the engine has it, when the file has not moved since; else null. */
    private static ParsedFile digested(Path file, long size, FileTime modified)
    {
        final LayoutDigest digest = LayoutDigest.besideEngine();
        final LayoutDigest.Entry entry = digest == null ? null : digest.file(file);
        if (entry == null || entry.size != size || !entry.modified.equals(modified))
            return null;
        try {
            final Reading reading = entry.reading();
            return new ParsedFile(size, modified, reading.key, reading.layout);
        } catch (IOException | RuntimeException e) {
            return null;
        }
    }

    /**
     * The kind and type the root element of the file names, "kind:type",
     * read from the head of the file only; null when the head is not plainly
     * a layout's: an ASCII-compatible text whose root element "dataType"
     * comes first, after at most a byte order mark, the XML declaration and
     * white space, with plain attribute values (no references). It only
     * chooses which files are read in full for a type: the full reading
     * decides, and a file whose head is not plain is read in full for any
     * type asked.
     */
    static String headKey(Path file)
    {
        final byte[] head = new byte[HEAD_BYTES];
        int length = 0;
        // A plain file stream: a folder's every file is opened once a run, and
        // the channel a path's own stream opens costs several times more.
        try (InputStream in = new FileInputStream(file.toFile())) {
            for (int n; length < head.length && (n = in.read(head, length, head.length - length)) > 0;)
                length += n;
        } catch (IOException | RuntimeException e) {
            return null;
        }
        final HeadScanner scan = new HeadScanner(head, length);
        scan.skip("\u00ef\u00bb\u00bf"); // the UTF-8 byte order mark
        if (scan.skip("<?xml")) {
            final int end = scan.indexOf("?>");
            if (end < 0)
                return null;
            final String encoding = declaredEncoding(scan.text(scan.at, end));
            if (encoding != null && !encoding.equalsIgnoreCase("UTF-8") && !encoding.equalsIgnoreCase("US-ASCII"))
                return null;
            scan.at = end + 2;
        }
        scan.skipSpace();
        if (!scan.skip("<dataType") || !scan.space())
            return null;
        String kind = null;
        String type = null;
        for (;;) {
            scan.skipSpace();
            if (scan.skip(">") || scan.skip("/>"))
                break;
            final String name = scan.name();
            if (name == null)
                return null;
            scan.skipSpace();
            if (!scan.skip("="))
                return null;
            scan.skipSpace();
            final String value = scan.quoted();
            if (value == null)
                return null;
            if (name.equals("kind") || name.equals("type")) {
                if ((name.equals("kind") ? kind : type) != null)
                    return null; // named twice: not well-formed
                if (name.equals("kind"))
                    kind = value;
                else
                    type = value;
            }
        }
        final int kindNumber = intValue(kind);
        final int typeNumber = intValue(type);
        return kindNumber < 0 || typeNumber < 0 ? null : kindNumber + ":" + typeNumber;
    }

    /** The encoding an XML declaration's text names, "" when it cannot be read, null when it names none. */
    private static String declaredEncoding(String declaration)
    {
        final int at = declaration.indexOf("encoding");
        if (at < 0)
            return null;
        int i = at + "encoding".length();
        while (i < declaration.length() && declaration.charAt(i) <= ' ')
            ++i;
        if (i >= declaration.length() || declaration.charAt(i) != '=')
            return "";
        ++i;
        while (i < declaration.length() && declaration.charAt(i) <= ' ')
            ++i;
        if (i >= declaration.length() || declaration.charAt(i) != '"' && declaration.charAt(i) != '\'')
            return "";
        final int close = declaration.indexOf(declaration.charAt(i), i + 1);
        return close < 0 ? "" : declaration.substring(i + 1, close);
    }

    // A layout's root element stands on its second line.
    private static final int HEAD_BYTES = 2048;

    /** A cursor over the head's bytes, taken one character a byte. */
    private static final class HeadScanner
    {
        final byte[] bytes;
        final int length;
        int at;

        HeadScanner(byte[] bytes, int length)
        {
            this.bytes = bytes;
            this.length = length;
        }

        char charAt(int i)
        {
            return (char) (bytes[i] & 0xff);
        }

        boolean skip(String text)
        {
            if (at + text.length() > length)
                return false;
            for (int i = 0; i < text.length(); ++i)
                if (charAt(at + i) != text.charAt(i))
                    return false;
            at += text.length();
            return true;
        }

        boolean space()
        {
            return at < length && isSpace(charAt(at));
        }

        void skipSpace()
        {
            while (space())
                ++at;
        }

        int indexOf(String text)
        {
            for (int i = at; i + text.length() <= length; ++i) {
                boolean match = true;
                for (int j = 0; j < text.length() && match; ++j)
                    match = charAt(i + j) == text.charAt(j);
                if (match)
                    return i;
            }
            return -1;
        }

        String text(int from, int to)
        {
            return new String(bytes, from, to - from, java.nio.charset.StandardCharsets.ISO_8859_1);
        }

        /** An attribute name of ASCII letters, digits, "_", "-", "." and ":"; null for anything else. */
        String name()
        {
            final int from = at;
            while (at < length) {
                final char c = charAt(at);
                if (!(c >= 'a' && c <= 'z' || c >= 'A' && c <= 'Z' || c >= '0' && c <= '9' || c == '_' || c == '-'
                      || c == '.' || c == ':'))
                    break;
                ++at;
            }
            return at > from ? text(from, at) : null;
        }

        /** A quoted value without references or markup; null for anything else. */
        String quoted()
        {
            if (at >= length)
                return null;
            final char quote = charAt(at);
            if (quote != '"' && quote != '\'')
                return null;
            final int from = ++at;
            while (at < length && charAt(at) != quote) {
                final char c = charAt(at);
                if (c == '&' || c == '<')
                    return null;
                ++at;
            }
            if (at >= length)
                return null;
            return text(from, at++);
        }

        private static boolean isSpace(char c)
        {
            return c == ' ' || c == '\t' || c == '\n' || c == '\r';
        }
    }

    private static int intValue(String text)
    {
        if (text == null)
            return -1;
        try {
            return Integer.parseInt(text.trim());
        } catch (NumberFormatException ex) {
            return -1;
        }
    }

    private static ParsedFile parse(SAXParser parser, Path file, long size, FileTime modified)
    {
        final ParsedFile notALayout = new ParsedFile(size, modified, null, null);
        final LayoutReader reader = new LayoutReader();
        try {
            parser.parse(file.toFile(), reader);
        } catch (Exception e) {
            return notALayout;
        }
        if (!reader.isLayout)
            return notALayout;
        final int kind = intValue(reader.kind, -1);
        final int type = intValue(reader.type, -1);
        if (kind < 0 || type < 0)
            return notALayout;
        final Layout layout = reader.layout;
        layout.info = new InfoFileItem(type, reader.code, reader.title, file.getFileName().toString());
        return new ParsedFile(size, modified, kind + ":" + type, layout);
    }

    /**
     * What a layout file says, taken from the parser's events as it reads: the
     * root element "dataType" with its kind, type, code and title, and every
     * element "field" inside it, in document order, with its attributes (an
     * attribute the file does not give reads as ""). A file the parser
     * refuses anywhere is no layout, whatever was taken before.
     */
    private static final class LayoutReader extends DefaultHandler
    {
        final Layout layout = new Layout();
        boolean rootSeen;
        boolean isLayout;
        String kind;
        String type;
        String code;
        String title;

        @Override
        public void startElement(String uri, String localName, String qName, Attributes attributes)
        {
            if (!rootSeen) {
                rootSeen = true;
                isLayout = "dataType".equals(qName);
                kind = value(attributes, "kind");
                type = value(attributes, "type");
                code = value(attributes, "code");
                title = value(attributes, "title");
                return;
            }
            if (!isLayout || !"field".equals(qName))
                return;
            final Field f = new Field();
            f.id = intValue(value(attributes, "id"), 0);
            f.name = value(attributes, "name");
            f.line = value(attributes, "line");
            f.caption = value(attributes, "label");
            f.kind = value(attributes, "kind");
            f.format = value(attributes, "format");
            f.decimals = intValue(value(attributes, "decimals"), 2);
            f.shown = !"0".equals(value(attributes, "shown"));
            final String print = attributes.getValue("print");
            f.role = print != null ? print : (f.shown ? "entry" : "no");
            f.section = value(attributes, "section");
            f.namesItem = "1".equals(value(attributes, "caption"));
            f.start = intValue(value(attributes, "start"), 0);
            for (String choice : value(attributes, "choices").split("\\|")) {
                final int colon = choice.indexOf(':');
                if (colon > 0) {
                    try {
                        f.choices.put(Integer.parseInt(choice.substring(0, colon).trim()), choice.substring(colon + 1));
                    } catch (NumberFormatException ex) {
                        // an entry without a number is no choice
                    }
                }
            }
            layout.fields.add(f);
        }

        private static String value(Attributes attributes, String name)
        {
            final String v = attributes.getValue(name);
            return v == null ? "" : v;
        }
    }

    private static int intValue(String text, int fallback)
    {
        try {
            return Integer.parseInt(text.trim());
        } catch (NumberFormatException ex) {
            return fallback;
        }
    }

    /** The parser every layout is read with, made at its first use; null when none can be made. */
    static SAXParser parser()
    {
        synchronized (parserLock) {
            if (fullParser == null)
                fullParser = newParser();
            return fullParser;
        }
    }

    private static SAXParser newParser()
    {
        try {
            // The JDK's own parser, named: the lookup of a configured one
            // (system property, configuration file, service providers)
            // finds none in the engine's VM, and cost the first print its time.
            // Its events rather than a document of nodes: a layout's fields
            // are read once, straight away, and building a node for every
            // element and attribute only to read them back cost the first
            // print as much again as the reading.
            final SAXParserFactory f = SAXParserFactory.newDefaultInstance();
            // Layout files are plain data: no external entities, no DTDs.
            f.setFeature(XMLConstants.FEATURE_SECURE_PROCESSING, true);
            f.setFeature("http://apache.org/xml/features/disallow-doctype-decl", true);
            return f.newSAXParser();
        } catch (Exception e) {
            return null;
        }
    }
}
