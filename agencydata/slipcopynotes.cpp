// What the copy of a slip into the return leaves for the user, for the two
// kinds whose copy does not bring everything in as the agency sent it.
#include "agencydata/records/slipkindparts.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("TaxSlip", text);
}

} // namespace

void appendForeignCurrencyNote(const DeclaredTaxSlip& slip, std::list<CString>& notes)
{
    const CString currency = slip.getNumberedBoxCStrValue("27");
    if (currency.isEmpty() || currency.compare(QLatin1String("CAD"), Qt::CaseInsensitive) == 0)
        return;
    const std::string& payer = static_cast<const TaxSlipT5&>(slip).m_payerName;
    notes.push_back(tr("The T5 slip from %1 reports its amounts in %2 (box 27). They were copied as they are: "
                       "please convert them to Canadian dollars.")
                        .arg(QString::fromStdString(payer), currency));
}

void appendUncopiedBoxesNote(const DeclaredTaxSlip& slip, std::list<CString>& notes)
{
    // The slip's totals do not say which lines of the partnership's
    // statement they come from, so the user enters them where they belong.
    QStringList boxes;
    for (const char* key : {"10", "20", "30", "40"}) {
        if (!slip.getNumberedBoxCStrValue(key).isEmpty())
            boxes << QString::fromLatin1(key);
    }
    if (boxes.isEmpty())
        return;
    const std::string& payer = static_cast<const TaxSlipT5013&>(slip).m_payerName;
    notes.push_back(tr("The T5013 slip from %1: box(es) %2 were not copied into the return. "
                       "Please enter these amounts yourself.")
                        .arg(QString::fromStdString(payer), boxes.join(QStringLiteral(", "))));
}
