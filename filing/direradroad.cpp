#include "filing/direradroad.h"

#include "filing/GenerateElectronicFile.h"
#include "filing/alreadyaccepted.h"
#include "filing/direradsending.h"
#include "filing/efileeligibilitycheck.h"
#include "filing/lastpromptwatch.h"
#include "filing/leftoutquestion.h"

#include "companion/core/filemodes.h"
#include "companion/core/messages.h"
#include "companion/core/prompter.h"
#include "companion/forms/t1/taxdata_t1new.h"
#include "companion/forms/taxtypes.h"
#include "model/cfamilytaxdata.h"
#include "model/returnhost.h"
#include "model/individualtaxdata.h"
#include "model/notcomputed.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>

#include <list>

const char* const kFilingSeasonStart = "2025-02-24";

namespace {

const char* const kSeasonHelpPage = "https://www.vodarevivo.example/help/filing-season.html";
const int kHistoryFilingStatus = 1018;
const int kHistoryFilingResult = 1019;

QString tr(const char* text)
{
    return QCoreApplication::translate("DireradRoad", text);
}

// Closes the submission dialog on every way out of sending.
class SubmissionUp
{
public:
    explicit SubmissionUp(DireradRoadDialogs& dialogs) : m_dialogs(dialogs) {}
    ~SubmissionUp() { m_dialogs.submissionEnded(); }
    SubmissionUp(const SubmissionUp&) = delete;
    SubmissionUp& operator=(const SubmissionUp&) = delete;

private:
    DireradRoadDialogs& m_dialogs;
};

// Removes the test-mode copy of the electronic return, which holds the
// whole return with the S.I.N., on every way out of the road.
class TestCopy
{
public:
    ~TestCopy()
    {
        if (!m_path.isEmpty())
            QFile::remove(m_path);
    }
    bool write(const QString& path, const CString& xml)
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        m_path = path;
        keepToOwner(file);
        return file.write(xml.toUtf8()) >= 0;
    }

private:
    QString m_path;
};

} // namespace

DireradRoad::DireradRoad(FeatureContext context, DireradRoadEnvironment environment, DireradRoadDialogs& dialogs)
    : m_context(std::move(context)), m_env(std::move(environment)), m_dialogs(dialogs), m_family(m_context.family)
{
}

void DireradRoad::tell(const QString& text)
{
    gMsgInformation(m_context.edition, text, nullptr);
}

bool DireradRoad::seasonOpen()
{
    if (m_env.submission.exchange.testMode)
        return true;
    const QDate start = QDate::fromString(QLatin1String(kFilingSeasonStart), QStringLiteral("yyyy-MM-dd"));
    if (m_context.currentTime().date() >= start)
        return true;
    PromptContent content;
    content.kind = PromptKind::MessageWithLink;
    content.title = QStringLiteral("voDarevivo 2024");
    content.setLine(1, tr("CRA DirErad/EFile for new tax season starts on (%1). Please try again when this day "
                          "arrives.")
                           .arg(QLatin1String(kFilingSeasonStart)));
    content.setLine(2, tr("Please refer the following URL:"));
    content.link = QLatin1String(kSeasonHelpPage);
    QString unused;
    m_context.prompterToUse().prompt(m_context.dialogParent, content, unused);
    return false;
}

bool DireradRoad::eligible(int isReFile)
{
    // The ReFILE and online-filing refusals, and first what a test run
    // leaves out of the return (the direct deposit form).
    if (!checkOnlineFilingEligibility(m_context, m_context.edition, isReFile != 0))
        return false;
    if (m_context.returnHost && m_context.returnHost->validateReturn() > 0)
        return false;
    // What the program leaves out of the person's figures passed validation
    // as a note: it is asked about once here, before anything is sent.
    if (IndividualTaxData* person = m_family->getCurIndvTaxData())
        if (!agreeToFileWithAmountsLeftOut(m_context.edition, notComputedNotes(*person), nullptr)) {
            // Said as every other stop before sending is.
            tell(tr("Filing stopped: nothing was sent to CRA.") + QLatin1String("\n\n")
                 + tr("You chose to stop at the question about the amounts this program leaves out of line 42800 "
                      "(provincial tax). The return is unchanged; choose \"DirErad to CRA\" again when you want to "
                      "file it as it is, or file on paper with those amounts worked out."));
            return false;
        }
    std::list<CString> messages;
    if (isReFile && (m_family->DoSurveyBeforeReFile(messages), !messages.empty())) {
        tell(messages.front());
        return false;
    }
    return true;
}

bool DireradRoad::notFiledAlreadyOrAgreed()
{
    IndividualTaxData* person = m_family->getCurIndvTaxData();
    const TaxData_T1New* t1 = person ? person->GetT1() : nullptr;
    // Filed or refiled, or holding the confirmation of an acceptance whatever
    // its status was set to since. An amended return set up for ReFILE is
    // "Amended" until the agency accepts it, so its first filing is not asked.
    if (!t1 || !t1->acceptedByAgency())
        return true;
    return agreeToFileAgain(m_context.edition, tr("this return"), t1->FilingResultText.m_value);
}

bool DireradRoad::confirmedBeforeFiling(int isReFile)
{
    QString stoppedAt;
    {
        LastPromptWatch watch;
        if (m_family->AnyMsgBeforeDirerad(2, isReFile != 0))
            return true;
        stoppedAt = watch.lastText();
    }
    // The series ends at the first box the user stops at: it was asked last.
    QString text = tr("Filing stopped: nothing was sent to CRA.");
    if (!stoppedAt.isEmpty())
        text += QLatin1String("\n\n")
                + tr("You chose to stop at this message:\n\n%1\n\nChange the return as it says (or file on paper "
                     "where it says so), then choose \"DirErad to CRA\" again.")
                      .arg(stoppedAt);
    tell(text);
    return false;
}

bool DireradRoad::offerSignupAndMultiYear()
{
    int hasEmail = 0;
    m_family->getFedAmountClaimed(10, hasEmail);
    if (hasEmail == 0) {
        const int choice = m_dialogs.askOnlineMailSignup(m_context.dialogParent);
        if (choice == DireradRoadDialogs::SignupCancelled)
            return false;
        if (choice == DireradRoadDialogs::SignMeUp) {
            tell(tr("Please enter your email on page 1 of T1, Identification area, then do DirErad again."));
            return false;
        }
    }
    const QString question =
        tr("<h3>DirErad accepts the current year (%1) and up to six prior-year returns. If you intend to file more "
           "than one of these returns today or within next two days, click 'Yes' button on every return you "
           "file.</h3><br><br>In order to accurately assess tax returns, please file your return in order, oldest "
           "return first.<br><br>Click 'No' button if you only file this year's return.")
            .arg(QStringLiteral("2024"));
    // Yes only when the user chooses it: Enter answers No, and the answer
    // given now replaces one given at an earlier filing.
    MessageBoxRequest request;
    request.icon = Prompt::Question;
    request.title = gMsgTitle(m_context.edition);
    request.text = question;
    request.buttons = Prompt::Yes | Prompt::No;
    request.defaultButton = Prompt::No;
    const bool severalYears = Prompter::instance().messageBox(nullptr, request) == Prompt::Yes;
    m_family->setFedAmount(3, severalYears ? 1 : 0, 0.0);
    return true;
}

void DireradRoad::keepAnswerTime(const QDateTime& answeredAt)
{
    // The time the agency answered, as the result showed it; recorded only
    // now, after the result and the after-filing page were read.
    IndividualTaxData* person = m_family->getCurIndvTaxData();
    TaxData_T1New* t1 = person ? person->GetT1() : nullptr;
    if (t1 && answeredAt.isValid())
        t1->FilingTime.m_value = CString(QLocale::c().toString(answeredAt, QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

void DireradRoad::recordOutcome(const DireradSubmissionResult& result, int uid)
{
    switch (result.outcome) {
    case DireradOutcome::Accepted:
        m_family->updateFilingStatus(FORM_T1, 1, result.confirmation);
        keepAnswerTime(result.acceptedAt);
        // Saved as the user's own Save does, with the backup the
        // preferences ask for.
        if (!m_context.returnHost || !m_context.returnHost->saveReturnKeepingBackup()) {
            tell(tr("CRA accepted the return (confirmation %1), but the return file could not be saved. Please "
                    "save the return, under another name or in another folder if need be, so that the filing "
                    "status is kept.")
                     .arg(result.confirmation));
        }
        if (uid > 0 && m_context.returnHost)
            m_context.returnHost->saveHistoryEvent(uid, kHistoryFilingResult, result.agencyMessage);
        break;
    case DireradOutcome::Refused:
    case DireradOutcome::NotSent:
    case DireradOutcome::OutcomeUnknown:
        // The return stays as it was, with nothing new to save: a refusal's
        // words were shown and are in the filing result file, and an earlier
        // acceptance keeps its confirmation; otherwise the agency decided
        // nothing.
        break;
    }
}

void DireradRoad::run()
{
    if (!m_family)
        return;
    if (!m_env.submission.exchange.direradHostConfigured()) {
        tell(tr("The agency's filing host is not configured: set DIRERADSERVER in gr_path.ini."));
        return;
    }
    int isReFile = 0;
    m_family->getFedAmountClaimed(2, isReFile);
    if (!seasonOpen())
        return;
    if (!eligible(isReFile))
        return;
    CString sin, name;
    m_family->getFedStringClaimed(1, sin);
    m_family->getFedStringClaimed(17, name);
    if (!notFiledAlreadyOrAgreed())
        return;
    if (!isReFile && !offerSignupAndMultiYear())
        return;

    TestCopy copy;
    const bool testMode = m_env.submission.exchange.testMode;
    CString xml;
    CString problem;
    // A return that could not be built whole is never offered for sending,
    // and nothing of the filing is recorded.
    if (CreateElectronicFile(*m_family, xml, 2, &problem) != ElectronicFileBuilt) {
        tell(problem);
        return;
    }
    if (testMode
        && !copy.write(m_env.runFolder + QLatin1Char('/') + m_family->GetDireradNameWithoutSuffix() + "_2024.ws", xml)) {
        tell(tr("Direrad or EFile can NOT be created. Check firewall program or anti-virus software settings."));
        return;
    }
    if (!m_env.noWarningMsg && !confirmedBeforeFiling(isReFile))
        return;
    if (isReFile
        && !warnYesNo(m_context.dialogParent, m_env.appTitle,
                      tr("Please note that this is an Amended Return for Re-File purpose.")))
        return;

    ReturnHost* host = m_context.returnHost;
    const int uid = host ? host->findTaxpayer(sin, name) : 0;
    const CString status = m_family->GetReturnStatusString(0);
    if (uid > 0 && host)
        host->saveHistoryEvent(uid, kHistoryFilingStatus, status);
    else if (host)
        host->runLog(QStringLiteral("DirErad: no taxpayer row (%1); filing history not written").arg(uid));

    DireradSubmissionRequest request;
    request.family = m_family;
    request.isReFile = isReFile;
    request.xml = &xml;
    request.status = status;
    request.name = name;
    request.parent = m_context.dialogParent;
    request.settings = m_env.submission;
    // The filing is recorded on the context's page, stamped by its clock.
    if (!request.settings.host)
        request.settings.host = m_context.returnHost;
    if (!request.settings.fixedTime.isValid())
        request.settings.fixedTime = m_context.fixedTime;
    DireradSubmissionResult result;
    if (m_dialogs.confirmSubmission(request)) {
        SubmissionUp up(m_dialogs);
        result = sendDireradReturn(request, m_dialogs.sendingQuestions());
    }
    recordOutcome(result, uid);
}
