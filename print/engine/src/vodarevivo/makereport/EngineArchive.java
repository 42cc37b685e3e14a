package vodarevivo.makereport;

import java.nio.file.Path;
import java.security.CodeSource;

/** The engine's own archive, beside which the build puts the files a run looks for first. */
final class EngineArchive
{
    private EngineArchive()
    {
    }

    /** The archive the engine's classes were loaded from, or null when that is not a file. */
    static Path path()
    {
        try {
            final CodeSource source = EngineArchive.class.getProtectionDomain().getCodeSource();
            if (source == null || source.getLocation() == null)
                return null;
            return Path.of(source.getLocation().toURI());
        } catch (Exception | LinkageError e) {
            return null;
        }
    }
}
