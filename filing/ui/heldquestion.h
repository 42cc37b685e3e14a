#pragma once

class QDialog;
class QEventLoop;

// A dialog asked as a question whose OK keeps it up: ask() shows the dialog
// modal and waits until the user presses OK (answered()) or closes it; the
// road then does its work over the dialog, buttons off, and lets it go once
// done (takeYes() says whether there is a yes to let go of).
class HeldQuestion
{
public:
    explicit HeldQuestion(QDialog& dialog) : m_dialog(dialog) {}

    // Shows the dialog and waits for the answer; true when OK was pressed.
    bool ask();
    // Whether ask() is waiting: an OK then answers it instead of doing the
    // dialog's own work.
    bool isAsking() const { return m_waiting != nullptr; }
    // OK pressed while asking: the answer is yes, the dialog stays up.
    void answered();
    // True once after a yes: the caller lets the dialog go.
    bool takeYes();

private:
    QDialog& m_dialog;
    QEventLoop* m_waiting = nullptr;
    bool m_yes = false;
};
