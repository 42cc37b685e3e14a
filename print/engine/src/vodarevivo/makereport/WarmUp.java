package vodarevivo.makereport;

import java.nio.file.Files;
import java.nio.file.Path;
import java.util.List;
import java.util.concurrent.CountDownLatch;
import org.apache.commons.logging.LogFactory;
import org.apache.pdfbox.pdmodel.PDDocument;

/**
 * What every print job of a run needs once, made ready in the background
 * from the moment the program starts its Java VM. The program starts the VM
 * at its first print and calls the job's steps right after; this work would
 * otherwise wait for the job's write step and add to the first PDF. It goes
 * on beside the job's own first steps instead, on seven threads:
 *
 * - the layouts: the program's layout folders listed and the T1's layout
 *   read (every job reads the person's T1 through it). The folders are those
 *   the program's configuration names by default, "xml" beside the engine's
 *   archive; a job given other folders lists and reads its own, as it would
 *   have.
 * - the layout parser, made meanwhile, unless the build's digest of the
 *   layouts is beside the engine's archive (LayoutDigest): then the folders'
 *   listings and the T1's layout are taken from it, and the parser is made
 *   only for a file that changed since.
 * - the locale and time zone data: the calendar the font's header reads its
 *   dates with, the number formats amounts print with and the time zone of
 *   the job's date (the first of them sets the locale data up for all).
 * - the engine's font: parsed, and its tables read as embedding reads them.
 * - the PDF library: its document set up, then the first job's document
 *   made with the engine's font loaded, then a scratch document with a line
 *   of text in the engine's font written to nowhere (the font's embedding,
 *   the page, compression and writer set up).
 * - the runtime's services that the PDF library's setup calls on, set up
 *   ahead of it on two threads of their own, since they would otherwise
 *   take their turns on the library's thread, which the job waits for: the
 *   runtime's logging (the library logs through it) with the loggers of the
 *   library's classes that every print sets up (the logging facade makes
 *   each by reflection, and past its sixteenth the runtime generates and
 *   loads an accessor class for the logger's constructor), and the imaging
 *   library with its colour spaces (the document's class converts a pixel
 *   as it loads), the XPath factory (the image filters' class makes one)
 *   and the MD5 digest (the writer's document id). Each of these sets
 *   itself up once for the whole VM, under its own locks, whichever thread
 *   comes first.
 *
 * Nothing is written to a file and nothing a job prints depends on it: the
 * run's caches it fills are the ones a job fills (and checks) itself, under
 * the same locks, and a failure here leaves the job to do the same work
 * itself and report it. A job waits for the first job's document (or the
 * library's setup having failed) before its own first use of the library,
 * and for the whole PDF library part before it saves its PDF, so that only
 * one thread at a time sets the library's document and writer up. Between
 * the two, the job's pages and the scratch document share only the parsed
 * font, whose tables are read by then and whose data the font reads under
 * its own lock.
 */
public final class WarmUp
{
    private static final String DEFAULT_LAYOUT_FOLDER = "xml";

    private static List<Thread> threads;
    private static Thread pdfLibrary;
    // Opened once the first job's document is made, or its making failed.
    private static final CountDownLatch firstDocument = new CountDownLatch(1);

    private WarmUp()
    {
    }

    /** Starts the work once a run; later calls do nothing. */
    public static synchronized void start()
    {
        if (threads != null)
            return;
        // Each part a plain class rather than a lambda: the program's thread
        // starts them as it starts the VM, and a lambda's first use would
        // have it set up the runtime's method handle machinery first.
        pdfLibrary = part(Part.PDF_LIBRARY);
        // The font first: the first job's document waits for it the longest.
        threads = List.of(part(Part.FONT), part(Part.LAYOUT_PARSER), part(Part.LAYOUTS), part(Part.LOCALE_DATA),
                          pdfLibrary, part(Part.RUNTIME_LOGGING), part(Part.RUNTIME_IMAGING_AND_DIGEST));
        for (Thread t : threads) {
            // The VM never waits for them: the program may end before they are done.
            t.setDaemon(true);
            t.start();
        }
    }

    private enum Part
    {
        LAYOUTS("layouts") {
            @Override
            void run() throws Exception
            {
                layouts();
            }
        },
        LAYOUT_PARSER("layout parser") {
            @Override
            void run()
            {
                // With the build's digest of the layouts a job parses none
                // that has not changed since, and the parser is made only
                // when one has.
                if (LayoutDigest.besideEngine() == null)
                    Layouts.parser();
            }
        },
        LOCALE_DATA("file channels and locale data") {
            @Override
            void run() throws Exception
            {
                localeData();
            }
        },
        FONT("font") {
            @Override
            void run() throws Exception
            {
                EngineFont.prepare();
            }
        },
        RUNTIME_LOGGING("runtime logging") {
            @Override
            void run()
            {
                runtimeLogging();
            }
        },
        RUNTIME_IMAGING_AND_DIGEST("imaging, XPath and digest") {
            @Override
            void run() throws Exception
            {
                runtimeImagingAndDigest();
            }
        },
        PDF_LIBRARY("PDF library") {
            @Override
            void run() throws Exception
            {
                pdfLibrary();
            }
        };

        final String title;

        Part(String title)
        {
            this.title = title;
        }

        abstract void run() throws Exception;
    }

    private static Thread part(Part part)
    {
        return new Thread(new Quietly(part), "print engine warm-up: " + part.title);
    }

    /** Runs a part; a failure leaves the job to do the same work itself and report it. */
    private static final class Quietly implements Runnable
    {
        private final Part part;

        Quietly(Part part)
        {
            this.part = part;
        }

        @Override
        public void run()
        {
            try {
                part.run();
            } catch (Exception | LinkageError e) {
                // The job itself does the same work and reports what fails.
            }
        }
    }

    /** Waits until the work is done (tests); false when it was never started. */
    public static boolean awaitDone() throws InterruptedException
    {
        final List<Thread> started;
        synchronized (WarmUp.class) {
            started = threads;
        }
        if (started == null)
            return false;
        for (Thread t : started)
            t.join();
        return true;
    }

    /** Waits until the PDF library's part is done, when it was started (by a job, before its first use of the library). */
    static void awaitPdfLibrary()
    {
        final Thread started;
        synchronized (WarmUp.class) {
            started = pdfLibrary;
        }
        if (started == null)
            return;
        boolean interrupted = false;
        for (;;) {
            try {
                started.join();
                break;
            } catch (InterruptedException e) {
                interrupted = true;
            }
        }
        if (interrupted)
            Thread.currentThread().interrupt();
    }

    /**
     * Waits until the first job's document is made, or could not be, when the
     * warm-up was started (by a job, before its first use of the library).
     */
    static void awaitFirstDocument()
    {
        synchronized (WarmUp.class) {
            if (pdfLibrary == null)
                return;
        }
        boolean interrupted = false;
        for (;;) {
            try {
                firstDocument.await();
                break;
            } catch (InterruptedException e) {
                interrupted = true;
            }
        }
        if (interrupted)
            Thread.currentThread().interrupt();
    }

    private static void layouts() throws Exception
    {
        final Path xml = defaultLayoutFolder();
        if (xml != null && Files.isDirectory(xml))
            Layouts.load(PrintJob.layoutFolders(xml)).find(ReturnFile.KIND_FORM, PersonInfo.T1);
    }

    private static void localeData() throws Exception
    {
        fileChannels();
        java.util.Calendar.getInstance(java.util.TimeZone.getTimeZone("UTC"));
        Amounts.format(0.0, 2, true);
        Amounts.format(0.0, 0, false);
        Amounts.format(0.0, 1, false);
        Amounts.format(0.0, 2, false);
        java.time.LocalDate.now();
    }

    /**
     * A file channel opened and closed: the run's first one loads the
     * runtime's network and I/O libraries and sets its channel classes up,
     * which the job's write step (its file made and written through
     * channels) would otherwise do. The runtime's own module image is a file
     * every runtime has.
     */
    private static void fileChannels() throws Exception
    {
        final Path modules = Path.of(System.getProperty("java.home"), "lib", "modules");
        if (Files.isRegularFile(modules))
            java.nio.channels.FileChannel.open(modules).close();
    }

    /**
     * The library's classes that ask the logging facade for their logger as
     * a print sets them up: more than the sixteen calls after which the
     * runtime stops reflecting through its native code and generates an
     * accessor class instead.
     */
    private static Class<?>[] libraryLoggers()
    {
        return new Class<?>[] {
            org.apache.pdfbox.cos.COSDocument.class,
            org.apache.pdfbox.cos.COSStream.class,
            org.apache.pdfbox.cos.COSString.class,
            org.apache.pdfbox.filter.Filter.class,
            org.apache.pdfbox.io.ScratchFile.class,
            org.apache.pdfbox.pdfwriter.COSWriter.class,
            PDDocument.class,
            org.apache.pdfbox.pdmodel.PDDocumentCatalog.class,
            org.apache.pdfbox.pdmodel.PDPage.class,
            org.apache.pdfbox.pdmodel.PDPageContentStream.class,
            org.apache.pdfbox.pdmodel.PDPageTree.class,
            org.apache.pdfbox.pdmodel.common.PDStream.class,
            org.apache.pdfbox.pdmodel.font.PDCIDFont.class,
            org.apache.pdfbox.pdmodel.font.PDCIDFontType2.class,
            org.apache.pdfbox.pdmodel.font.PDFont.class,
            org.apache.pdfbox.pdmodel.font.PDType0Font.class,
            org.apache.fontbox.ttf.CmapSubtable.class,
            org.apache.fontbox.ttf.PostScriptTable.class,
            org.apache.fontbox.ttf.TTFParser.class,
            org.apache.fontbox.ttf.TTFSubsetter.class,
        };
    }

    /**
     * The logger the PDF library's logging facade settles on, the runtime's
     * own, and the facade's loggers of the library's classes: each is the
     * one the class's setup then finds made.
     */
    private static void runtimeLogging()
    {
        java.util.logging.Logger.getLogger(PDDocument.class.getName());
        for (Class<?> c : libraryLoggers())
            LogFactory.getLog(c);
    }

    private static void runtimeImagingAndDigest() throws Exception
    {
        java.awt.image.ColorModel.getRGBdefault();
        java.awt.color.ColorSpace.getInstance(java.awt.color.ColorSpace.CS_sRGB);
        javax.xml.xpath.XPathFactory.newInstance();
        java.security.MessageDigest.getInstance("MD5");
    }

    private static void pdfLibrary() throws Exception
    {
        try {
            new PDDocument().close();
            ReportPdf.prepareSpare();
        } finally {
            firstDocument.countDown();
        }
        ReportPdf.prepare();
    }

    /** The layout folder beside the engine's archive, or null when the archive's place is not known. */
    private static Path defaultLayoutFolder()
    {
        final Path archive = EngineArchive.path();
        return archive == null || archive.getParent() == null ? null : archive.getParent().resolve(DEFAULT_LAYOUT_FOLDER);
    }
}
