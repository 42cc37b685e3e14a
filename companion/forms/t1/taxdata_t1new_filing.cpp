// What the T1 keeps of its filing with the agency, and the question before a
// typed change undoes it.
#include "companion/forms/t1/taxdata_t1new.h"

namespace {

// The stored values of "Filing status".
constexpr int kFiled = 1;
constexpr int kAmended = 2;
constexpr int kReFiled = 3;

QString choiceText(const CField& field, int value)
{
    for (const auto& [stored, text] : field.choices())
        if (stored == value)
            return text;
    return QString::number(value);
}

} // namespace

bool TaxData_T1New::acceptedByAgency() const
{
    const int status = FilingStatus.m_value;
    if (status == kFiled || status == kReFiled)
        return true;
    // A ReFILE return keeps the confirmation of the return it amends while
    // it waits, "Amended", for its own filing.
    if (ReFileFlag.m_value != 0 && status == kAmended)
        return false;
    return !QString(FilingResultText.m_value).trimmed().isEmpty();
}

QString TaxData_T1New::entryQuestion(const CField& field, const QString& text) const
{
    if (&field != &FilingStatus || !acceptedByAgency())
        return QString();
    bool number = false;
    const int wanted = text.toInt(&number);
    if (!number || wanted == FilingStatus.m_value)
        return QString();
    const QString confirmation = QString(FilingResultText.m_value).trimmed();
    // The status is only what this program shows: the agency keeps the
    // return whatever it says, and a second filing is still asked about.
    const QString accepted = confirmation.isEmpty()
                                 ? tr("CRA has already accepted this return.")
                                 : tr("CRA has already accepted this return (confirmation %1).").arg(confirmation);
    return accepted + QLatin1Char(' ')
           + tr("Change its filing status from \"%1\" to \"%2\"? This does not withdraw the return from CRA; "
                "the confirmation stays with the return, and filing it again still asks first.")
                 .arg(choiceText(field, FilingStatus.m_value), choiceText(field, wanted));
}
