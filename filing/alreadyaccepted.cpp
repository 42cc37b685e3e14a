#include "filing/alreadyaccepted.h"

#include "companion/core/messages.h"
#include "companion/core/prompter.h"

#include <QCoreApplication>

namespace {

const int kFiled = 1;
const int kReFiled = 3;

QString tr(const char* text)
{
    return QCoreApplication::translate("AlreadyAccepted", text);
}

} // namespace

bool isAcceptedFilingStatus(int status)
{
    return status == kFiled || status == kReFiled;
}

bool agreeToFileAgain(unsigned char edition, const QString& filedWhat, const CString& confirmation, QWidget* parent)
{
    MessageBoxRequest question;
    question.icon = Prompt::Question;
    question.title = gMsgTitle(edition);
    // The agency would take a second filing as a second return or statement.
    question.text = tr("CRA has already accepted %1 (confirmation %2). Do you want to file it again?")
                        .arg(filedWhat, QString(confirmation));
    question.buttons = Prompt::Yes | Prompt::No;
    question.defaultButton = Prompt::No;
    question.buttonTexts.insert(Prompt::Yes, tr("File it again"));
    question.buttonTexts.insert(Prompt::No, tr("Don't file"));
    if (Prompter::instance().messageBox(parent, question) == Prompt::Yes)
        return true;
    // Said as every other stop before sending is: the user learns that the
    // choice was taken and nothing left the program.
    gMsgInformation(edition,
                    tr("Filing stopped: nothing was sent to CRA.\n\nYou chose not to file %1 again; CRA's acceptance "
                       "(confirmation %2) stands as it is.")
                        .arg(filedWhat, QString(confirmation)),
                    parent);
    return false;
}
