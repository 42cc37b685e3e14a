#pragma once

#include "companion/core/cstring.h"
#include "companion/core/regularfile.h"

#include <QString>

// Results of writing and reading a return file. The family level gives 0 on
// success; a person record gives its file version on success (always at
// least 0x10000), so every code below is told apart from a version.
enum ReturnFileLoadCode : int {
    RFL_SUCCESS = 0,
    RFL_TAXPAYER_NO_PROVINCE = -1, // the taxpayer's record has no province
    RFL_UNKNOWN_FORM = -3,         // a form type that no factory knows
    RFL_UNKNOWN_SLIP = -4,         // a slip type that no factory knows
    RFL_NOTE_NOT_MADE = -5,        // a note item that was not made
    RFL_FILE_NOT_OPENED = 107,     // the file cannot be opened
    RFL_DAMAGED_OR_NEWER = 111,    // damaged, truncated or written by a later version
    RFL_PASSWORD_REFUSED = 112,    // wrong password, or the prompt was cancelled
    RFL_PROVINCE_OUT_OF_RANGE = 119,
    // A record holds forms but its province's plug-in cannot be loaded (or it
    // has no province): opening it would lose every form, so it is refused.
    RFL_PROVINCE_PLUGIN_MISSING = 120,
    // Writing: the file could not be written completely; an earlier file
    // with that name is left as it was.
    RFL_WRITE_FAILED = 121,
    // Writing: the family lost forms when it was read, so writing it would
    // destroy the return on disk; nothing is written.
    RFL_FORMS_LOST_ON_READING = 122,
    // Writing: the spouse's return holds forms but no province; a record
    // like that cannot be read back, so nothing is written.
    RFL_SPOUSE_NO_PROVINCE = 123,
};

// A person record's result is a success when it is a file version.
inline bool isPersonRecordVersion(int result) { return result >= 0x10000; }

// Texts the person record shows itself (information boxes titled
// returnFileMessageTitle()).
QString returnFileMessageTitle();
QString damagedReturnFileText();
QString laterVersionReturnFileText();
QString missingPluginReturnFileText(int province);

// The text for a code that a caller (the workspace, a batch run) reports
// after a failed open or save; empty for success.
QString returnFileLoadMessage(int code);

// Shows one of the texts above through the program's prompter; no window
// is opened when a quiet or scripted prompter is installed.
void showReturnFileMessage(const QString& text);

// Why a return file was not read, beside its code: told to the user once by
// whoever asked for the file (the open command, a batch run).
struct ReturnFileFault
{
    enum Kind {
        None,
        NotOpened,     // see `opening`: missing, unreadable, not a regular file
        NotReturnFile, // it does not start as a return file of this program does
        Damaged,       // it starts as one but is damaged or cut short
        LaterVersion,  // written by a later version of the program
        PluginMissing, // a province's tax module cannot be loaded
        Other          // any other code (a password refused, a province out of range)
    };
    Kind kind = None;
    RegularFileRefusal opening;
    // The reader's own sentence for LaterVersion and PluginMissing.
    QString sentence;
    // For Damaged, the part found damaged when the reader can name it ("a
    // form in the taxpayer's return is of a type this program does not
    // know (type 177)"); empty when the file is cut short or malformed.
    QString part;
};

// The fault in words that follow "the file": "is not a return file of this
// program", "is damaged or cut short", "is damaged: " and the damaged part,
// "cannot be read (permission denied)",
// "is not a regular file", "does not exist", "was written by a later version
// of this program", ...; empty for None and Other.
QString returnFileFaultWords(const ReturnFileFault& fault);

// The one sentence the open command shows for a failed read: the reader's
// own sentence where it has one, else "Open return file failed: the file "
// and the words above, else returnFileLoadMessage(code).
QString returnFileOpenFailureText(int code, const ReturnFileFault& fault);

// While one lives on a thread, a return file read on that thread shows no
// message of its own: the caller tells the fault (ReturnFileFault) once.
class QuietReturnFileRead
{
public:
    QuietReturnFileRead();
    ~QuietReturnFileRead();
    QuietReturnFileRead(const QuietReturnFileRead&) = delete;
    QuietReturnFileRead& operator=(const QuietReturnFileRead&) = delete;

private:
    bool m_wasQuiet;
};

// The reader's side: notes the fault of the read under way on this thread
// and, unless the read is quiet, shows its sentence (showReturnFileMessage).
void noteReturnFileFault(ReturnFileFault::Kind kind, const QString& sentence);
// The same for a damaged part the reader can name: a form's or a slip's
// type that no version of the program writes, a province out of range.
// The words name whose record it is in (ReturnFileRecordBeingRead).
enum class DamagedPart { FormType, SlipType, Province };
void noteDamagedPart(DamagedPart part, int value);
// A form whose own data its class refused, with the class's words for why
// (CFieldOwner::takeReadProblem).
void noteDamagedForm(const QString& formName, const QString& problem);

// While one lives on a thread, the person records read on it are the one
// it names ("the taxpayer's return"), for the words of a damaged part.
class ReturnFileRecordBeingRead
{
public:
    explicit ReturnFileRecordBeingRead(const QString& whose);
    ~ReturnFileRecordBeingRead();
    ReturnFileRecordBeingRead(const ReturnFileRecordBeingRead&) = delete;
    ReturnFileRecordBeingRead& operator=(const ReturnFileRecordBeingRead&) = delete;

private:
    QString m_previous;
};
// The fault noted since the last take on this thread, cleared.
ReturnFileFault takeReturnFileFault();
