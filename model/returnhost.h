#pragma once

#include "companion/core/cstring.h"
#include "companion/forms/taxtypes.h"

#include <QString>

// What a feature needs of the open return's page while it runs a command:
// the page's checks, the saving and the file of the return, and the record
// of a filing (the filing log, the filing-record service, the taxpayer's
// history in the program's database, the run log). The page implements it;
// a test scripts it to see what a road asked. No widget is named here: a
// check shows its messages itself, as the page does.
class ReturnHost
{
public:
    virtual ~ReturnHost() = default;

    // ---- Checks ----
    // Checks the whole return; the errors found (the page has shown them).
    virtual int validateReturn() = 0;
    // Checks one form of the current person (only the T1135 has checks of
    // its own); the messages found (the page has shown them).
    virtual int validateForm(ENUMTYPE_FORM type) = 0;
    // Checks the whole return as before a print: when there are errors the
    // user is first asked whether to view them. The errors found.
    virtual int validateReturnAskingFirst() = 0;

    // ---- The return's file ----
    // Saves the open return to its file; false when it was not saved.
    virtual bool saveReturn() = 0;
    // Saves the open return as the user's own Save does, keeping the former
    // file as a backup when the preferences ask for one; false when it was
    // not saved (the page has told the user why).
    virtual bool saveReturnKeepingBackup() = 0;
    // Saves the open return under a file the user chooses, as the window's
    // Save As does; false when no file was chosen or it was not saved there
    // (the page has told the user why).
    virtual bool saveReturnAs() = 0;
    // The open return's file; empty when it was never saved.
    virtual QString returnFilePath() const = 0;
    // Moves the page to path, which holds the amended return already, and
    // saves the return there with the page's own state.
    virtual void moveReturnToFile(const QString& path) = 0;

    // ---- The return tree ----
    // The item selected in the return's tree, as the tree gives it: its
    // category, its type and its id (all 0 when nothing is selected).
    struct TreeSelection
    {
        int category = 0;
        int type = 0;
        int id = 0;
    };
    virtual TreeSelection selectedItem() const = 0;

    // ---- The record of a filing ----
    // Appends one line to the filing log at logPath (an accepted filing);
    // false when it was not written (the writer has told the user).
    virtual bool writeFilingLog(const QString& logPath, const CString& name, const CString& result,
                                const CString& confirmation, const CString& message) = 0;
    // Reports an answered filing to the filing-record service when the
    // user's settings ask for it: form type, accepted, confirmation and the
    // agency's message; its result code (0 when sent or not asked).
    virtual int reportFiling(int formType, bool accepted, const QString& confirmation, const QString& message) = 0;
    // The taxpayer's row in the program's database, made when missing: its
    // id, or 0 or less when there is none.
    virtual int findTaxpayer(const CString& sin, const CString& name) = 0;
    // One event of the taxpayer's history; false when it was not kept.
    virtual bool saveHistoryEvent(int taxpayerId, int eventId, const CString& text) = 0;
    // One line into the program's run log.
    virtual void runLog(const QString& line) = 0;
};
