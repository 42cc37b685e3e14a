#pragma once

#include "print/printreturnroad.h"

class QWidget;

// The print road's questions answered by the program's windows: the "still
// print?" box, the print options (DlgPrintOption_Info, whose static results
// stay as the last print left them), the after-print offer of e-delivery
// (DlgQuillorAfterPrint) and the wait cursor while the engine works.
class PrintWindows : public PrintQuestions
{
public:
    // context: its prompter asks the "still print?" question, its parent
    // (the return's page) carries the dialogs.
    explicit PrintWindows(const FeatureContext& context);
    ~PrintWindows() override;

    bool confirmPrintDespiteErrors() override;
    std::optional<PrintOptions> printOptions(const PrintOptions& defaults) override;
    std::optional<QString> offerDelivery(const QString& pdf, const QString& email) override;
    void busy(bool working) override;

private:
    FeatureContext m_context;
    int m_cursors = 0;
};
