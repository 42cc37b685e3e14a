#pragma once

#include <QtGlobal>

class QByteArray;
class QFile;
class QString;

// Why a path was not opened as a regular file for reading.
struct RegularFileRefusal
{
    enum Kind {
        None,
        Missing,      // no such file (or a folder on its way is missing)
        NoPermission, // the system refused to open it for this user
        NotRegular,   // a FIFO, a device, a socket or a folder
        OtherError    // another failure of the system; error holds it
    };
    Kind kind = None;
    int error = 0; // the system's error number, 0 for NotRegular
};
// The refusal in words that follow "the file" or "the list": "does not
// exist", "cannot be read (permission denied)", "is not a regular file",
// "cannot be read (<the system's words>)"; empty for None.
QString regularFileRefusalWords(const RegularFileRefusal& refusal);

// Opens path read-only when, and only when, it is a regular file. The type is
// checked on the opened descriptor, before any read, so that a FIFO, a
// device, a socket or a directory given a return file's name can neither
// block the program nor feed it endless bytes, and a name swapped between a
// check and the open changes nothing. False (file left closed) otherwise,
// with *why set when given.
bool openRegularFileForReading(QFile& file, const QString& path, RegularFileRefusal* why = nullptr);
// The same for a path given as the file system's own bytes, which need not
// be valid in the locale's encoding (a name written under another one).
bool openRegularFileForReading(QFile& file, const QByteArray& nativePath, RegularFileRefusal* why = nullptr);

// What readRegularFileWhole made of a path.
enum class WholeFileRead {
    Read,      // the bytes are in `bytes` (fewer than the size when the file shrank meanwhile)
    NotOpened, // missing, unreadable or not a regular file
    TooLarge,  // a regular file of more than maxBytes: nothing was read
    ReadFailed // the read itself failed
};
// A regular file of at most maxBytes read whole into bytes, with the same
// check on the opened descriptor as above and no more calls to the system
// than the open, the check, the reads and the close: return files are read
// this way, and the file object's own checks cost more than the read.
// The memory bytes holds already is used again when the file fits in it.
// *why (when given) says why on NotOpened, and holds the error of a failed
// read on ReadFailed.
WholeFileRead readRegularFileWhole(const QByteArray& nativePath, qint64 maxBytes, QByteArray& bytes,
                                   RegularFileRefusal* why = nullptr);
