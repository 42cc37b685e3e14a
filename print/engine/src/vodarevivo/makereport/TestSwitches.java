package vodarevivo.makereport;

import java.io.IOException;
import java.io.InputStream;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Properties;

/**
 * Switches that let tests make the engine fail in each way its caller has to
 * handle. They come from "engine-test.properties" in the PDF folder and are
 * read anew by every job, since the virtual machine outlives the jobs. Without
 * the file every switch is off.
 */
final class TestSwitches
{
    static final String FILE_NAME = "engine-test.properties";
    static final String TRACE_FILE_NAME = "engine-trace.txt";

    boolean trace;
    Integer readResult;   // forced answer of the read step
    Integer writeResult;  // forced non-zero answer of the write step, nothing written
    String throwStep;     // method name, or name and descriptor, that throws
    String pdf = "";      // "empty": a zero-byte PDF; "none": no PDF but its path reported
    boolean noPath;       // the path getter answers null
    boolean facts;        // a last page with the job's facts (file, digest, arguments, folders)
    // The client letter's check waits for this file to be made anew (the
    // test's window makes it whenever it paints) and says whether it was.
    String letterCheckWaitsFor;

    static TestSwitches readFrom(Path pdfFolder)
    {
        final TestSwitches s = new TestSwitches();
        if (pdfFolder == null)
            return s;
        final Path file = pdfFolder.resolve(FILE_NAME);
        if (!Files.isRegularFile(file))
            return s;
        final Properties p = new Properties();
        try (InputStream in = Files.newInputStream(file)) {
            p.load(in);
        } catch (IOException | IllegalArgumentException e) {
            return s;
        }
        s.trace = "1".equals(p.getProperty("trace", "").trim());
        s.readResult = integer(p.getProperty("read"));
        s.writeResult = integer(p.getProperty("write"));
        if (s.writeResult != null && s.writeResult == 0)
            s.writeResult = null;
        final String step = p.getProperty("throw", "").trim();
        s.throwStep = step.isEmpty() ? null : step;
        s.pdf = p.getProperty("pdf", "").trim();
        s.noPath = "none".equals(p.getProperty("path", "").trim());
        s.facts = "1".equals(p.getProperty("facts", "").trim());
        final String waits = p.getProperty("letterCheckWaitsFor", "").trim();
        s.letterCheckWaitsFor = waits.isEmpty() ? null : waits;
        return s;
    }

    /**
     * With letterCheckWaitsFor: the file taken away, then waited for (at most
     * thirty seconds), and "seen" or "not seen" written beside it with
     * ".seen" added, so that a test learns whether its window painted while
     * the check ran.
     */
    void waitForPaintDuringLetterCheck()
    {
        if (letterCheckWaitsFor == null)
            return;
        final Path file = Path.of(letterCheckWaitsFor);
        try {
            Files.deleteIfExists(file);
            boolean seen = false;
            for (int i = 0; i < 300 && !seen; ++i) {
                Thread.sleep(100);
                seen = Files.exists(file);
            }
            Files.writeString(file.resolveSibling(file.getFileName() + ".seen"), seen ? "seen" : "not seen");
        } catch (IOException | InterruptedException e) {
            // The test finds no answer and fails.
        }
    }

    boolean throwsAt(String name, String descriptor)
    {
        return throwStep != null && (throwStep.equals(name) || throwStep.equals(name + descriptor));
    }

    private static Integer integer(String text)
    {
        if (text == null)
            return null;
        try {
            return Integer.valueOf(text.trim());
        } catch (NumberFormatException e) {
            return null;
        }
    }
}
