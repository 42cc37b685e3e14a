#include "model/prefilingconfirm.h"

#include "companion/core/messages.h"
#include "companion/core/prompter.h"

const char* const kContinueFilingText = "Continue filing";
const char* const kStopFilingText = "Stop and change the return";
const char* const kNextWarningText = "Next warning";
const char* const kStopLookingText = "Stop here";

namespace {
int reviewDepth = 0;
} // namespace

PreFilingReview::PreFilingReview() { ++reviewDepth; }
PreFilingReview::~PreFilingReview() { --reviewDepth; }
bool PreFilingReview::active() { return reviewDepth > 0; }

PromptContent preFilingConfirmation(const QString& title)
{
    PromptContent content = continueQuestion(title);
    const bool review = PreFilingReview::active();
    content.continueText = QLatin1String(review ? kNextWarningText : kContinueFilingText);
    content.stopText = QLatin1String(review ? kStopLookingText : kStopFilingText);
    return content;
}

bool confirmBeforeFiling(QWidget* parent, const PromptContent& content)
{
    return askToContinue(parent, content);
}

bool confirmBeforeFiling(QWidget* parent, const QString& title, const QString& text)
{
    PromptContent content = preFilingConfirmation(title);
    content.setLine(2, text);
    return askToContinue(parent, content);
}
