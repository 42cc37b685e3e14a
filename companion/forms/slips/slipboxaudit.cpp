#include "companion/forms/slips/slipboxaudit.h"

#include <QHash>

#include "companion/forms/catalogue.h"
#include "companion/forms/cfield.h"
#include "companion/forms/ctaxdata_form.h"
#include "companion/forms/fields.h"
#include "companion/rules/money.h"

namespace slipboxaudit {
namespace {

// A box whose amount reaches a field of the T1.
constexpr Row line(ENUMTYPE_SLIP slip, const char* box, const char* t1Field) { return {slip, box, 0, t1Field, nullptr}; }
// A box whose amount reaches a field of another form (by its type).
constexpr Row onForm(ENUMTYPE_SLIP slip, const char* box, int form, const char* field)
{
    return {slip, box, form, field, nullptr};
}
// A box the program names instead of carrying.
constexpr Row noted(ENUMTYPE_SLIP slip, const char* box, const char* note) { return {slip, box, 0, nullptr, note}; }

// The T5013's boxes go where the agency's "Statement of partnership income -
// Instructions for Recipient" (T5013-INST) and its line 12200 page send them
// (canada.ca, "Line 12200 - Net partnership income: limited or non-active
// partners only"): a limited partner's business income (box 104) on line
// 12200, rental (107) on 12600, farming (101) on 14100, fishing (103) on
// 14300; an active partner's business (116, gross 118), professional (120),
// commission (122), farming (124) and fishing (126) income on the
// self-employment lines 13499 to 14300, and rental (110) on 12600.
const std::vector<Row> kRows = {
    line(SLIP_T5013, "amount01Box128", "line12100InterestIncome"),
    line(SLIP_T5013, "amount02Box129", "line12010OtherThanEligibleDividends"),
    line(SLIP_T5013, "amount03Box101", "line14100FarmingNet"),
    line(SLIP_T5013, "box103", "line14300FishingNet"),
    line(SLIP_T5013, "amount04Box104", "line12200PartnershipIncome"),
    line(SLIP_T5013, "amount05Box107", "line12600NetRental"),
    line(SLIP_T5013, "amount06Box110", "line12600NetRental"),
    noted(SLIP_T5013, "amount07Box113",
          "a return of capital is not income: it lowers the adjusted cost base of the partnership interest, "
          "which this program does not keep"),
    line(SLIP_T5013, "amount08Box116", "line13500BusinessNet"),
    line(SLIP_T5013, "amount09Box118", "line13499BusinessGross"),
    line(SLIP_T5013, "amount10Box135", "line12100InterestIncome"),
    line(SLIP_T5013, "amount11Box120", "line13700ProfessionalNet"),
    line(SLIP_T5013, "amount12Box132", "line12000TaxableDividends"),
    line(SLIP_T5013, "amount13Box122", "line13900CommissionNet"),
    line(SLIP_T5013, "amount14Box146", "line12100InterestIncome"),
    line(SLIP_T5013, "amount15Box151", "line12700TaxableCapitalGains"),
    line(SLIP_T5013, "amount16Box133", "line12000TaxableDividends"),
    noted(SLIP_T5013, "amount17Box159",
          "a capital gains reserve is claimed on form T2017, which the slip's amount does not fill: type it there"),
    line(SLIP_T5013, "amount18Box124", "line14100FarmingNet"),
    line(SLIP_T5013, "amount19Box130", "line12010OtherThanEligibleDividends"),
    line(SLIP_T5013, "amount20Box126", "line14300FishingNet"),
    line(SLIP_T5013, "amount21Box137", "line40425DividendTaxCredit"),
    noted(SLIP_T5013, "amount22Box171",
          "foreign tax paid is claimed on form T2209 (line 40500) with the foreign income it was paid on: "
          "type both there"),
    noted(SLIP_T5013, "amount23Box172",
          "foreign tax paid on business income is claimed on form T2209 (line 40500) with that income: "
          "type both there"),
    noted(SLIP_T5013, "amount24Box173",
          "a business investment loss is claimed on lines 21699 and 21700 with the details the agency asks "
          "for: type it there"),
    noted(SLIP_T5013, "amount25Box210",
          "carrying charges are claimed on Schedule 4 (line 22100): type them there"),
};

QHash<QString, const Row*> indexed()
{
    QHash<QString, const Row*> out;
    for (const Row& row : kRows)
        out.insert(QString::number(int(row.slip)) + QLatin1Char('.') + QLatin1String(row.box), &row);
    return out;
}

const QHash<QString, const Row*>& index()
{
    static const QHash<QString, const Row*> byKey = indexed();
    return byKey;
}

} // namespace

const std::vector<Row>& rows() { return kRows; }

const Row* rowFor(ENUMTYPE_SLIP slip, const QString& box)
{
    return index().value(QString::number(int(slip)) + QLatin1Char('.') + box, nullptr);
}

QString noteFor(const CTaxData_Form& slip, const CField& box)
{
    if (slip.getKind() != FROM_SLIP || box.kind() != FieldKind::Float)
        return QString();
    if (!taxrules::isPresentAmount(static_cast<const CFloatField&>(box).m_value))
        return QString();
    const Row* row = rowFor(ENUMTYPE_SLIP(slip.getType()), box.name());
    if (!row || !row->note)
        return QString();
    return QStringLiteral("Not carried to the return: ") + QString::fromUtf8(row->note) + QLatin1Char('.');
}

QStringList notesOf(const CTaxData_Form& slip)
{
    QStringList out;
    if (slip.getKind() != FROM_SLIP)
        return out;
    for (const CField* box : slip.fieldList()) {
        const QString note = noteFor(slip, *box);
        if (!note.isEmpty())
            out << QStringLiteral("%1 slip, box %2 (%3): %4")
                       .arg(QString::fromUtf8(getSlipName(ENUMTYPE_SLIP(slip.getType()))), box->lineNumber(),
                            box->label(), note);
    }
    return out;
}

} // namespace slipboxaudit
