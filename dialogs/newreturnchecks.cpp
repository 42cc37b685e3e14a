#include "dialogs/newreturnchecks.h"

#include "companion/core/sincheck.h"
#include "companion/core/sinmessage.h"
#include "companion/core/typeddate.h"
#include "companion/forms/catalogue.h"
#include "companion/forms/entrychecks.h"
#include "companion/forms/fields.h"
#include "companion/ui/cyesnocontinuedlg.h"
#include "companion/ui/styleddateedit.h"
#include "companion/core/messages.h"
#include "dialogs/datanewreturnbasic.h"

#include <QLabel>
#include <QLineEdit>

namespace NewReturnChecks {

namespace {

void tell(QWidget* page, const QString& text)
{
    promptWarning(page, QString::fromUtf8(kTitle), text);
}

} // namespace

bool nothingMissing(QWidget* page, const QStringList& missing)
{
    if (missing.isEmpty())
        return true;
    tell(page, QStringLiteral("Please enter: ") + missing.join(QStringLiteral(", ")) + QLatin1Char('.'));
    return false;
}

bool provinceSupported(QWidget* page, int province)
{
    if (IsProvinceSupported(province))
        return true;
    tell(page, QStringLiteral("Tax Province is not supported!"));
    return false;
}

bool maritalStatusChosen(QWidget* page, int status)
{
    if (status >= 0 && status <= 5)
        return true;
    tell(page, QStringLiteral("Please choose the marital status."));
    return false;
}

bool sinAcceptable(QWidget* page, const CStringField& sin, const QString& whose)
{
    if (sin.IsEmptyIfRemoveBlank())
        return true;
    const char* problem = nullptr;
    if (CheckSIN(sin.m_value.trimmed().toUtf8().constData(), &problem))
        return true;
    // The number itself is never repeated in the message.
    tell(page, sinNotValidMessage(whose, problem));
    return false;
}

void followSinNote(QLineEdit* sin, QLabel* note, const QString& whose)
{
    const auto follow = [sin, note, whose] {
        const QString text = entrycheck::sinNotIssuedNote(sin->text(), whose);
        note->setText(text);
        note->setVisible(!text.isEmpty());
    };
    QObject::connect(sin, &QLineEdit::textChanged, note, follow);
    follow();
}

bool sinsDiffer(QWidget* page, const CStringField& own, const CStringField& spouse)
{
    const QString problem = entrycheck::sameSinProblem(own.m_value, spouse.m_value);
    if (problem.isEmpty())
        return true;
    tell(page, problem);
    return false;
}

bool birthDateAccepted(QWidget* page, const CDateField& dob, const QString& whose, QDate& confirmed)
{
    // A refused text still in the field is not the date held: going on
    // would take the old date while the page shows another text.
    for (StyledDateEdit* edit : page->findChildren<StyledDateEdit*>()) {
        if (edit->refusal().isEmpty())
            continue;
        tell(page, edit->refusal());
        edit->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (!dob.IsValid()) {
        tell(page, QStringLiteral("Please enter the ") + whose + QStringLiteral(" date of birth."));
        return false;
    }
    const QString afterYear = entrycheck::birthDateProblem(dob.m_value, whose);
    if (!afterYear.isEmpty()) {
        tell(page, afterYear);
        return false;
    }
    if (dob.m_value != DataNewReturnBasic::presetBirthDate() || dob.m_value == confirmed)
        return true;
    const QString question = QStringLiteral("The ") + whose + QStringLiteral(" date of birth is still ")
                             + dob.m_value.toString(typeddate::programFormat())
                             + QStringLiteral(", the date the wizard starts from. Is this the right date of birth?");
    if (!CYesNoContinueDlg::warnYesNoMsg(page, QString::fromUtf8(kTitle), question))
        return false;
    confirmed = dob.m_value;
    return true;
}

} // namespace NewReturnChecks
