#pragma once

#include "companion/core/cstring.h"
#include "model/returnhost.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>

// The open return's page as a feature sees it, scripted for a test: its
// checks answer the errors set here, its save the result set here, and
// every call is kept in order (calls) with what it carried, so a test can
// compare what a road asked of the page: its checks, its save, and the
// record of a filing (the filing log, the filing record, the taxpayer's
// history, the run log).
class ScriptedReturnHost : public ReturnHost
{
public:
    struct LogLine
    {
        QString name, result, confirmation, msg;
    };
    struct Record
    {
        int form = 0;
        bool accepted = false;
        QString confirmation, message;
    };
    struct HistoryEvent
    {
        int taxpayerId = 0;
        int eventId = 0;
        QString text;
    };

    // What the page answers.
    int returnErrors = 0;         // validateReturn
    QMap<int, int> formErrors;    // validateForm, by form type; 0 when absent
    bool saveSucceeds = true;     // saveReturn
    QString filePath;             // returnFilePath; moveReturnToFile sets it
    QString saveAsPath;           // saveReturnAs: the file chosen (empty: none), then filePath
    int taxpayerId = 7;           // findTaxpayer
    int recordResult = 0;         // reportFiling (0: the service kept the record)
    TreeSelection selection;         // selectedItem

    // What the page was asked, in order: "validateReturn", "validateForm <type>",
    // "save", "move", "filingLog", "report", "findTaxpayer", "history <event>",
    // "runLog", and before a print "validateReturnAskingFirst", "saveAs", "saveWithBackup".
    QStringList calls;
    bool saveAsked = false;
    QStringList movedTo;
    QStringList logPaths;
    QList<LogLine> log;
    QList<Record> records;
    QList<HistoryEvent> history;
    QStringList runLogLines;

    void clear()
    {
        calls.clear();
        saveAsked = false;
        movedTo.clear();
        logPaths.clear();
        log.clear();
        records.clear();
        history.clear();
        runLogLines.clear();
        recordResult = 0;
    }

    // The events of the taxpayer's history, by id.
    QList<int> historyIds() const
    {
        QList<int> ids;
        for (const HistoryEvent& event : history)
            ids << event.eventId;
        return ids;
    }

    // Makes this the host of a filing's settings (its log and its record).
    template <class Settings>
    void attachTo(Settings& settings)
    {
        settings.host = this;
    }

    // A page's filing-record seam that keeps the records here.
    std::function<int(int, bool, const QString&, const QString&)> recordSender()
    {
        return [this](int form, bool accepted, const QString& confirmation, const QString& message) {
            return reportFiling(form, accepted, confirmation, message);
        };
    }

    int validateReturn() override
    {
        calls << QStringLiteral("validateReturn");
        return returnErrors;
    }
    int validateForm(ENUMTYPE_FORM type) override
    {
        calls << QStringLiteral("validateForm %1").arg(int(type));
        return formErrors.value(int(type), 0);
    }
    bool saveReturn() override
    {
        calls << QStringLiteral("save");
        saveAsked = true;
        return saveSucceeds;
    }
    int validateReturnAskingFirst() override
    {
        calls << QStringLiteral("validateReturnAskingFirst");
        return returnErrors;
    }
    bool saveReturnKeepingBackup() override
    {
        calls << QStringLiteral("saveWithBackup");
        saveAsked = true;
        return saveSucceeds;
    }
    bool saveReturnAs() override
    {
        calls << QStringLiteral("saveAs");
        if (saveAsPath.isEmpty())
            return false;
        saveAsked = true;
        filePath = saveAsPath;
        return saveSucceeds;
    }
    TreeSelection selectedItem() const override { return selection; }
    QString returnFilePath() const override { return filePath; }
    void moveReturnToFile(const QString& path) override
    {
        calls << QStringLiteral("move");
        movedTo << path;
        filePath = path;
    }
    bool writeFilingLog(const QString& logPath, const CString& name, const CString& result,
                        const CString& confirmation, const CString& message) override
    {
        calls << QStringLiteral("filingLog");
        logPaths << logPath;
        log << LogLine{name, result, confirmation, message};
        return true;
    }
    int reportFiling(int formType, bool accepted, const QString& confirmation, const QString& message) override
    {
        calls << QStringLiteral("report");
        records << Record{formType, accepted, confirmation, message};
        return recordResult;
    }
    int findTaxpayer(const CString&, const CString&) override
    {
        calls << QStringLiteral("findTaxpayer");
        return taxpayerId;
    }
    bool saveHistoryEvent(int id, int eventId, const CString& text) override
    {
        calls << QStringLiteral("history %1").arg(eventId);
        history << HistoryEvent{id, eventId, text};
        return true;
    }
    void runLog(const QString& line) override
    {
        calls << QStringLiteral("runLog");
        runLogLines << line;
    }
};
