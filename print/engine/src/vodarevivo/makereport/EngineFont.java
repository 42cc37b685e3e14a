package vodarevivo.makereport;

import java.io.ByteArrayInputStream;
import java.io.IOException;
import java.io.InputStream;
import org.apache.fontbox.ttf.TTFParser;
import org.apache.fontbox.ttf.TrueTypeFont;

/**
 * The engine's font, DejaVu Sans from the engine's archive, read and parsed
 * once for the run: every document embeds the subset of it that its own text
 * uses, so the parsed font is shared and never closed. A class of its own,
 * apart from the documents' (ReportPdf), so that the warm-up's thread that
 * reads it starts on the font straight away rather than first setting up the
 * page sizes and the rest of what a document's class holds.
 */
final class EngineFont
{
    private static TrueTypeFont font;

    private EngineFont()
    {
    }

    static synchronized TrueTypeFont get() throws IOException
    {
        if (font == null) {
            try (InputStream ttf = EngineFont.class.getResourceAsStream("/fonts/DejaVuSans.ttf")) {
                if (ttf == null)
                    throw new IOException("the engine's font is missing from its archive");
                // Read whole first, in a few large reads of the archive
                // rather than the parser's many small ones.
                font = new TTFParser(false, true).parse(new ByteArrayInputStream(ttf.readAllBytes()));
            }
        }
        return font;
    }

    /**
     * The font parsed and the tables of it that embedding reads read, once a
     * run, without the PDF library's document (so that the two can be made
     * ready side by side). Under the font's lock: a document takes the font
     * once its tables are read.
     */
    static synchronized void prepare() throws IOException
    {
        final TrueTypeFont ttf = get();
        ttf.getHeader();
        ttf.getHorizontalHeader();
        ttf.getHorizontalMetrics();
        ttf.getOS2Windows();
        ttf.getPostScript();
        ttf.getNaming();
        ttf.getUnicodeCmapLookup();
    }
}
