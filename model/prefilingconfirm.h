#pragma once

#include <QString>

struct PromptContent;
class QWidget;

// The boxes asked before a return is filed. Most of them remind the user of
// something rather than ask a question one answers Yes or No, so their
// buttons say what each does: go on with the filing, or stop to change the
// return.
extern const char* const kContinueFilingText; // "Continue filing"
extern const char* const kStopFilingText;     // "Stop and change the return"

// The same boxes looked through after a clean validation, when nothing is
// being filed: their buttons go to the next warning or stop looking.
extern const char* const kNextWarningText; // "Next warning"
extern const char* const kStopLookingText; // "Stop here"

// While one lives, the boxes are a review of the warnings, not a filing
// (the validation command's "View the warning message"). User-interface
// thread only; scopes may nest.
class PreFilingReview
{
public:
    PreFilingReview();
    ~PreFilingReview();
    PreFilingReview(const PreFilingReview&) = delete;
    PreFilingReview& operator=(const PreFilingReview&) = delete;
    static bool active();
};

// A continue-or-stop box titled title, with those button words.
PromptContent preFilingConfirmation(const QString& title);
// Asks content through the program's prompter; true to go on filing.
bool confirmBeforeFiling(QWidget* parent, const PromptContent& content);
// The same with text as the box's message (line 2).
bool confirmBeforeFiling(QWidget* parent, const QString& title, const QString& text);
