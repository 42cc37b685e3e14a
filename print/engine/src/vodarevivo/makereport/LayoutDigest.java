package vodarevivo.makereport;

import java.io.ByteArrayInputStream;
import java.io.ByteArrayOutputStream;
import java.io.DataInputStream;
import java.io.DataOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;
import java.nio.file.attribute.BasicFileAttributes;
import java.nio.file.attribute.FileTime;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.concurrent.TimeUnit;
import java.util.zip.CRC32;

/**
 * The program's layout folders as the build read them, kept beside the
 * engine's archive ("mr.jar" -> "mr.layouts"): each folder's files in its
 * listing order with the kind and type their heads name, and each file's
 * layout as reading it in full gave, with the size and modification time the
 * file had then. The run's first print would otherwise list the folders,
 * read some two hundred file heads, set the XML parser up and parse the T1's
 * layout before its first page, all of it in code the VM had not run yet.
 *
 * The digest only fills the run's caches as a job of an earlier run would
 * have (Layouts): a folder's listing is taken while the folder's own time is
 * the one recorded, a file's layout while its size and time are, and a
 * folder or file that moved since is listed or parsed from its XML as
 * before. A digest that is missing, of another format or damaged anywhere
 * (its checksum) is not used at all.
 *
 * Usage (the build): LayoutDigest RESOURCE_FOLDER OUTPUT, the layouts read
 * from the folders a job given RESOURCE_FOLDER/xml looks in.
 */
public final class LayoutDigest
{
    static final String SUFFIX = ".layouts";
    private static final int MAGIC = 0x4c41594f; // "LAYO"
    private static final int FORMAT = 1;

    /** One file of a folder as the build found it. */
    static final class Entry
    {
        final String name;
        final String head; // null: the head is not plainly a layout's
        final long size;
        final FileTime modified;
        // Where the file's reading lies in the digest: decoded when a job asks for it.
        private final byte[] data;
        private final int offset;
        private final int length;

        Entry(String name, String head, long size, FileTime modified, byte[] data, int offset, int length)
        {
            this.name = name;
            this.head = head;
            this.size = size;
            this.modified = modified;
            this.data = data;
            this.offset = offset;
            this.length = length;
        }

        /** The file's reading: its key ("kind:type", null when it is no layout) and its layout. */
        Layouts.Reading reading() throws IOException
        {
            final DataInputStream in = new DataInputStream(new ByteArrayInputStream(data, offset, length));
            if (!in.readBoolean())
                return new Layouts.Reading(null, null);
            final String key = in.readUTF();
            final Layouts.Layout layout = new Layouts.Layout();
            layout.info = new InfoFileItem(in.readInt(), in.readUTF(), in.readUTF(), in.readUTF());
            for (int n = in.readInt(); n > 0; --n) {
                final Layouts.Field f = new Layouts.Field();
                f.id = in.readInt();
                f.name = in.readUTF();
                f.line = in.readUTF();
                f.caption = in.readUTF();
                f.kind = in.readUTF();
                f.format = in.readUTF();
                f.decimals = in.readInt();
                f.shown = in.readBoolean();
                f.role = in.readUTF();
                f.section = in.readUTF();
                f.namesItem = in.readBoolean();
                f.start = in.readInt();
                for (int c = in.readInt(); c > 0; --c) {
                    final int number = in.readInt();
                    f.choices.put(number, in.readUTF());
                }
                layout.fields.add(f);
            }
            return new Layouts.Reading(key, layout);
        }
    }

    /** One folder as the build listed it. */
    static final class Folder
    {
        final FileTime modified;
        final List<Entry> entries = new ArrayList<>();

        Folder(FileTime modified)
        {
            this.modified = modified;
        }
    }

    private final Map<Path, Folder> folders = new HashMap<>();
    private final Map<Path, Entry> files = new HashMap<>();

    private LayoutDigest()
    {
    }

    /** The folder's listing as the build made it, or null when the folder is not in the digest. */
    Folder folder(Path folder)
    {
        return folders.get(folder);
    }

    /** The file's entry, or null when the file is not in the digest. */
    Entry file(Path file)
    {
        return files.get(file);
    }

    private static LayoutDigest engines;
    private static boolean enginesRead;

    /** The digest beside the engine's archive, read once a run; null when there is none that can be used. */
    static synchronized LayoutDigest besideEngine()
    {
        if (!enginesRead) {
            enginesRead = true;
            engines = read(besideArchive());
        }
        return engines;
    }

    private static Path besideArchive()
    {
        final Path archive = EngineArchive.path();
        final String name = archive == null || archive.getFileName() == null ? "" : archive.getFileName().toString();
        if (!name.endsWith(".jar"))
            return null;
        return archive.resolveSibling(name.substring(0, name.length() - ".jar".length()) + SUFFIX);
    }

    /** The digest in the file, or null when it is missing, of another format or damaged. */
    static LayoutDigest read(Path file)
    {
        if (file == null)
            return null;
        final byte[] bytes;
        // A plain file stream: the run's first channel loads the runtime's
        // network and I/O libraries, which the warm-up does on another thread.
        try (InputStream in = new java.io.FileInputStream(file.toFile())) {
            bytes = in.readAllBytes();
        } catch (IOException | RuntimeException e) {
            return null;
        }
        if (bytes.length < 12)
            return null;
        final int body = bytes.length - 8;
        final CRC32 crc = new CRC32();
        crc.update(bytes, 0, body);
        try {
            final DataInputStream in = new DataInputStream(new ByteArrayInputStream(bytes));
            if (in.readInt() != MAGIC || in.readInt() != FORMAT)
                return null;
            final LayoutDigest digest = new LayoutDigest();
            for (int f = in.readInt(); f > 0; --f) {
                final Path folderPath = Path.of(in.readUTF());
                final Folder folder = new Folder(FileTime.from(in.readLong(), TimeUnit.NANOSECONDS));
                for (int n = in.readInt(); n > 0; --n) {
                    final String name = in.readUTF();
                    final String head = in.readUTF();
                    final long size = in.readLong();
                    final FileTime modified = FileTime.from(in.readLong(), TimeUnit.NANOSECONDS);
                    final int length = in.readInt();
                    final int offset = bytes.length - in.available();
                    if (length < 0 || offset + length > body)
                        return null;
                    in.skipBytes(length);
                    final Entry entry = new Entry(name, head.isEmpty() ? null : head, size, modified, bytes, offset,
                                                  length);
                    folder.entries.add(entry);
                    digest.files.put(folderPath.resolve(name), entry);
                }
                digest.folders.put(folderPath, folder);
            }
            if (in.available() != 8 || in.readLong() != crc.getValue())
                return null;
            return digest;
        } catch (IOException | RuntimeException e) {
            return null;
        }
    }

    /**
     * Writes the digest of the folders: each one listed and each of its
     * files read as a job reads them. A folder that is not there is left out.
     */
    static void write(List<Path> folders, Path output) throws IOException
    {
        final ByteArrayOutputStream buffer = new ByteArrayOutputStream();
        final DataOutputStream out = new DataOutputStream(buffer);
        out.writeInt(MAGIC);
        out.writeInt(FORMAT);
        final List<Path> present = new ArrayList<>();
        for (Path folder : folders)
            if (folder != null && Files.isDirectory(folder))
                present.add(folder.toAbsolutePath());
        out.writeInt(present.size());
        for (Path folder : present) {
            final Layouts.Listing listing = Layouts.listFresh(folder);
            if (listing == null)
                throw new IOException("the layout folder " + folder + " could not be listed");
            out.writeUTF(folder.toString());
            out.writeLong(listing.modified.to(TimeUnit.NANOSECONDS));
            out.writeInt(listing.files.size());
            for (int i = 0; i < listing.files.size(); ++i) {
                final Path file = listing.files.get(i);
                final BasicFileAttributes attributes = Files.readAttributes(file, BasicFileAttributes.class);
                final String head = listing.heads.get(i);
                final byte[] reading = encode(Layouts.readFresh(file));
                out.writeUTF(file.getFileName().toString());
                out.writeUTF(head == null ? "" : head);
                out.writeLong(attributes.size());
                out.writeLong(attributes.lastModifiedTime().to(TimeUnit.NANOSECONDS));
                out.writeInt(reading.length);
                out.write(reading);
            }
        }
        out.flush();
        final CRC32 crc = new CRC32();
        crc.update(buffer.toByteArray());
        out.writeLong(crc.getValue());
        out.flush();
        final Path part = output.resolveSibling(output.getFileName() + ".part");
        Files.write(part, buffer.toByteArray());
        Files.move(part, output, StandardCopyOption.REPLACE_EXISTING, StandardCopyOption.ATOMIC_MOVE);
    }

    private static byte[] encode(Layouts.Reading reading) throws IOException
    {
        final ByteArrayOutputStream buffer = new ByteArrayOutputStream();
        final DataOutputStream out = new DataOutputStream(buffer);
        out.writeBoolean(reading.key != null);
        if (reading.key != null) {
            final Layouts.Layout layout = reading.layout;
            out.writeUTF(reading.key);
            out.writeInt(layout.info.nFormType);
            out.writeUTF(layout.info.strCode);
            out.writeUTF(layout.info.strTitle);
            out.writeUTF(layout.info.strLayoutFile);
            out.writeInt(layout.fields.size());
            for (Layouts.Field f : layout.fields) {
                out.writeInt(f.id);
                out.writeUTF(f.name);
                out.writeUTF(f.line);
                out.writeUTF(f.caption);
                out.writeUTF(f.kind);
                out.writeUTF(f.format);
                out.writeInt(f.decimals);
                out.writeBoolean(f.shown);
                out.writeUTF(f.role);
                out.writeUTF(f.section);
                out.writeBoolean(f.namesItem);
                out.writeInt(f.start);
                // In the map's own order, which the reading's puts give back.
                out.writeInt(f.choices.size());
                for (Map.Entry<Integer, String> c : f.choices.entrySet()) {
                    out.writeInt(c.getKey());
                    out.writeUTF(c.getValue());
                }
            }
        }
        out.flush();
        return buffer.toByteArray();
    }

    public static void main(String[] args) throws Exception
    {
        if (args.length != 2) {
            System.err.println("usage: LayoutDigest RESOURCE_FOLDER OUTPUT");
            System.exit(2);
        }
        write(PrintJob.layoutFolders(Path.of(args[0]).toAbsolutePath().resolve("xml")), Path.of(args[1]));
    }
}
