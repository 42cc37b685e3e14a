#pragma once

#include "companion/core/cstring.h"
#include "companion/forms/taxtypes.h"
#include "model/featurecontext.h"

#include <QDateTime>
#include <QString>

#include <optional>

// The print road, headless: from the open return to a checked PDF, offered
// for e-delivery. It checks the return through the page (ReturnHost), asks
// the user through PrintQuestions, prints through the engine (PrintEngine)
// and reaches the e-signature service through PrintServices; what it tells
// goes through the context's prompter. The windows that answer the
// questions are the print ui part's.

// What the user chose in the print options.
struct PrintOptions
{
    bool condensed = false;       // the condensed barcode print, else a client copy
    bool currentFormOnly = false; // the tree's selected item alone
    bool clientLetter = false;
    bool invoice = false;
    bool fullSin = false; // the S.I.N. printed whole, not masked
};

// What the road asks the user. A question answers; it never runs a step.
class PrintQuestions
{
public:
    virtual ~PrintQuestions() = default;

    // The return has validation errors: print all the same?
    virtual bool confirmPrintDespiteErrors() = 0;
    // The print options, opened on defaults; nothing when cancelled.
    virtual std::optional<PrintOptions> printOptions(const PrintOptions& defaults) = 0;
    // The new PDF offered for e-delivery to email (the return's own e-mail
    // address, the user may change it): the address to deliver to, or
    // nothing when the user declined.
    virtual std::optional<QString> offerDelivery(const QString& pdf, const QString& email) = 0;
    // The engine is working (a wait cursor) or done.
    virtual void busy(bool working) = 0;
};

// The print engine as the road drives it (JavaVMEnv in the program).
class PrintEngine
{
public:
    virtual ~PrintEngine() = default;

    // Starts the engine unless it is ready; 0, else a start code.
    virtual int init() = 0;
    // One job; 0 with pdf set to the written PDF, else the job's code.
    virtual int doJob(CString& returnFile, bool spouse, int mode, int category, int formId, int flags,
                      const char* outputFolder, CString& pdf) = 0;
    // After a job stopped for want of a layout: what the engine named.
    virtual QString lastJobUnprinted() const = 0;
    // After a job that printed the client letter: why the engine printed its
    // built-in letter in place of the preparer's; empty when it did not.
    virtual QString lastJobBuiltInLetterReason() const = 0;
    // After a job that failed: what stopped it, as the engine says it;
    // empty when it did not say.
    virtual QString lastJobFailure() const { return QString(); }
};

// The e-signature service's part of a print, as the program keeps it (the
// page in the program: its busy indicator and the run's own state).
class PrintServices
{
public:
    virtual ~PrintServices() = default;

    // The preparer's customized client letter is looked for once a run,
    // even when that look failed.
    virtual bool clientLetterLookedFor() const = 0;
    virtual void markClientLetterLookedFor() = 0;
    // Installs the preparer's newer client letter into the two folders; a
    // QuillorClientLetter::Result. After Refused, *refusal (when given)
    // says why the service's letter was not deployed.
    virtual int fetchCustomizedClientLetter(CString pdfFolder, const CString& xmlFolder,
                                            QString* refusal = nullptr) = 0;
    // Sends the printed PDF to toEmail for e-delivery.
    virtual void _SubmitDocDelivery(ENUMTYPE_FORM form, const QString& toEmail, const CString& sin,
                                    const CString& firstName, const CString& pdfPath) = 0;
};

class PrintReturnRoad
{
public:
    // engine null: the program's Java print engine (JavaVMEnv).
    PrintReturnRoad(const FeatureContext& context, PrintQuestions& questions, PrintServices& services,
                    PrintEngine* engine = nullptr);
    ~PrintReturnRoad();
    PrintReturnRoad(const PrintReturnRoad&) = delete;
    PrintReturnRoad& operator=(const PrintReturnRoad&) = delete;

    // "Generate Print (.pdf) Files": the checks, the "still print?"
    // question, the print options, the client letter, then the job.
    void run();
    // Saves the return, prints it (mode 0 client copy, 1 condensed) and
    // offers the new PDF for e-delivery; the PDF's path (native separators),
    // or nothing when no new PDF was written.
    std::optional<QString> createPdf(int mode, int category, int formType, int formId, int flags);
    // Prints the form of that type alone (its first item) and offers it for
    // e-delivery; false when the return has no such form or nothing printed.
    bool printFormForSignature(int formType);

private:
    void tell(const QString& text, QWidget* parent) const;
    // Asks to save a return never saved before it is printed; true for Save.
    bool agreeToSaveFirst() const;

    FeatureContext m_context;
    PrintQuestions& m_questions;
    PrintServices& m_services;
    PrintEngine* m_engine;
    PrintEngine* m_ownEngine = nullptr;
};
