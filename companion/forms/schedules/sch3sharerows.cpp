// Schedule 3's share-disposition rows as the user keeps them: the table of
// its page (one row a sale, as the T5008 slip or the broker's statement
// gives it), the edits and what they do to a row Auto-fill made, and the
// electronic return's line 13200 from them.

#include <algorithm>
#include <cmath>
#include <set>

#include "companion/core/numbertext.h"
#include "companion/forms/direradlines.h"
#include "companion/forms/entrychecks.h"
#include "companion/forms/schedules/taxdata_sch3.h"
#include "companion/rules/money.h"

namespace {

// The columns of the page's table, in the order the agency's Schedule 3
// lists a sale: how many, what, then the three amounts and the gain.
enum ShareColumn { Quantity, Identification, Proceeds, Cost, Outlays, Gain };

const std::vector<FormRowTable::Column>& shareColumns()
{
    using Kind = FormRowTable::CellKind;
    static const std::vector<FormRowTable::Column> columns = {
        {"Quantity", "Number of shares or units", Kind::Number, true},
        {"Identification", "Name of fund or corporation and class of shares", Kind::Text, true},
        {"Proceeds", "Proceeds of disposition", Kind::Amount, true},
        {"Cost", "Adjusted cost base", Kind::Amount, true},
        {"Outlays", "Outlays and expenses", Kind::Amount, true},
        {"Gain", "Gain (or loss)", Kind::Amount, false},
    };
    return columns;
}

// Units of a fund are counted to four decimals on a broker's statement.
constexpr int kQuantityDecimals = 4;

QString quantityText(double quantity)
{
    QString shown = QString::fromStdString(taxrules::formatAmount(quantity, kQuantityDecimals));
    if (shown.contains(QLatin1Char('.'))) {
        while (shown.endsWith(QLatin1Char('0')))
            shown.chop(1);
        if (shown.endsWith(QLatin1Char('.')))
            shown.chop(1);
    }
    return shown == QLatin1String("0") ? QString() : shown;
}

QString amountText(double amount)
{
    return QString::fromStdString(taxrules::formatAmount(amount));
}

// What is wrong with one number of a row, the cell named by its title: the
// same words whichever way the number came.
QString cellNumberProblem(const char* title, double value)
{
    const QString cell = QString::fromLatin1(title);
    if (std::isnan(value))
        return QStringLiteral("%1 is not a number.").arg(cell);
    if (std::isinf(value))
        return QStringLiteral("%1 is infinite.").arg(cell);
    if (std::fabs(value) > entrycheck::kAmountBound)
        return QStringLiteral("%1 is above 100,000,000.00, more than any sale on a return holds.").arg(cell);
    // A sale has no negative count, price or cost: a loss is what the row
    // works out, never what is entered.
    if (value < 0)
        return QStringLiteral("%1 is negative (%2); a sale has no negative count, price or cost.")
            .arg(cell, QString::fromStdString(taxrules::formatAmount(value)));
    return QString();
}

bool sameEntry(const Sch3EquityEntry& a, const Sch3EquityEntry& b)
{
    return a.Quantity == b.Quantity && a.Identification == b.Identification && a.Proceeds == b.Proceeds &&
           a.Cost == b.Cost && a.Outlays == b.Outlays;
}

} // namespace

void TaxData_Sch3::countRows()
{
    EquityEntryCount.m_value = int(m_equity.size());
    EquityEntryCountAmount.m_value = double(m_equity.size());
}

int TaxData_Sch3::addEquityEntry()
{
    if (int(m_equity.size()) >= kMaxEquityRows)
        return -1;
    m_equity.emplace_back();
    countRows();
    return int(m_equity.size()) - 1;
}

bool TaxData_Sch3::removeEquityEntry(int row)
{
    if (row < 0 || row >= int(m_equity.size()))
        return false;
    m_equity.erase(m_equity.begin() + row);
    countRows();
    // The total was the rows': with none left there are no proceeds.
    if (m_equity.empty())
        line13100SharesProceeds.m_value = 0.0;
    return true;
}

QString TaxData_Sch3::equityEntryProblem(const Sch3EquityEntry& value)
{
    const auto& columns = shareColumns();
    const std::pair<int, double> numbers[] = {
        {Quantity, value.Quantity}, {Proceeds, value.Proceeds}, {Cost, value.Cost}, {Outlays, value.Outlays}};
    for (const auto& number : numbers) {
        const QString problem = cellNumberProblem(columns[size_t(number.first)].title, number.second);
        if (!problem.isEmpty())
            return problem;
    }
    if (QString(value.Identification).trimmed().size() > kLongestDescription)
        return QStringLiteral("A description of more than %1 characters is not accepted here.").arg(kLongestDescription);
    return QString();
}

bool TaxData_Sch3::equityEntryRefused(int row) const
{
    return row >= 0 && row < int(m_equity.size()) && !equityEntryProblem(m_equity[size_t(row)]).isEmpty();
}

bool TaxData_Sch3::setEquityEntry(int row, const Sch3EquityEntry& value, QString* problem)
{
    if (row < 0 || row >= int(m_equity.size()))
        return false;
    const QString refused = equityEntryProblem(value);
    if (problem)
        *problem = refused;
    if (!refused.isEmpty())
        return false;
    Sch3EquityEntry& entry = m_equity[size_t(row)];
    if (sameEntry(entry, value))
        return false;
    const CString agencyItem = entry.AgencyItem;
    entry = value;
    // Corrected by the user, the row is no longer the agency's copy: the
    // next Auto-fill must not replace the correction. Its tie to the
    // agency's slip stays, so that the slip is not added again beside it.
    entry.AutoFilled = false;
    entry.AgencyItem = agencyItem;
    return true;
}

int TaxData_Sch3::addEquityEntry(const Sch3EquityEntry& value, QString& problem)
{
    problem = equityEntryProblem(value);
    if (!problem.isEmpty())
        return -1;
    if (int(m_equity.size()) >= kMaxEquityRows) {
        problem = QStringLiteral("Schedule 3 already holds %1 sales, as many as it keeps.").arg(kMaxEquityRows);
        return -1;
    }
    m_equity.push_back(value);
    countRows();
    return int(m_equity.size()) - 1;
}

std::vector<CString> TaxData_Sch3::editedAgencyItems() const
{
    std::vector<CString> items;
    for (int row = 0; row < int(m_equity.size()); ++row)
        if (equityEntryEditedFromAgency(row))
            items.push_back(m_equity[size_t(row)].AgencyItem);
    return items;
}

bool TaxData_Sch3::equityEntryEditedFromAgency(int row) const
{
    if (row < 0 || row >= int(m_equity.size()))
        return false;
    const Sch3EquityEntry& entry = m_equity[size_t(row)];
    return !entry.AutoFilled && !entry.AgencyItem.isEmpty();
}

double TaxData_Sch3::equityGain(int row) const
{
    const Sch3EquityEntry& entry = equityEntry(row);
    return taxrules::roundCents(entry.Proceeds - entry.Cost - entry.Outlays);
}

bool TaxData_Sch3::hasProceedsWithoutRows() const
{
    return m_equity.empty() && taxrules::isPresentAmount(line13100SharesProceeds.m_value);
}

const std::vector<FormRowTable::Column>& TaxData_Sch3::rowColumns() const
{
    return shareColumns();
}

QString TaxData_Sch3::cellText(int row, int column) const
{
    if (row < 0 || row >= int(m_equity.size()))
        return QString();
    const Sch3EquityEntry& entry = m_equity[size_t(row)];
    switch (column) {
    case Quantity: return quantityText(entry.Quantity);
    case Identification: return QString(entry.Identification);
    case Proceeds: return amountText(entry.Proceeds);
    case Cost: return amountText(entry.Cost);
    case Outlays: return amountText(entry.Outlays);
    case Gain: return amountText(equityGain(row));
    default: return QString();
    }
}

QString TaxData_Sch3::rowNotCountedReason(int row) const
{
    if (!equityEntryRefused(row))
        return QString();
    return equityEntryProblem(m_equity[size_t(row)]) +
           QStringLiteral(" The sale is not counted until you correct or remove its row.");
}

bool TaxData_Sch3::setCellText(int row, int column, const QString& text, bool& changed, QString& problem)
{
    changed = false;
    problem.clear();
    if (row < 0 || row >= int(m_equity.size()) || column < 0 || column >= int(shareColumns().size()) ||
        !shareColumns()[size_t(column)].editable)
        return false;
    Sch3EquityEntry value = m_equity[size_t(row)];
    if (column == Identification) {
        const QString description = text.trimmed();
        if (description.size() > kLongestDescription) {
            problem = QStringLiteral("A description of more than %1 characters is not accepted here.")
                          .arg(kLongestDescription);
            return false;
        }
        value.Identification = CString(description);
    } else {
        double number = 0.0;
        if (!parseAmountText(text, &number)) {
            // Named by its column, as the row's other refusals are.
            problem = QStringLiteral("%1: %2").arg(QString::fromLatin1(shareColumns()[size_t(column)].title),
                                                    entrycheck::notAnAmountProblem(text));
            return false;
        }
        // The row's own rules say what a typed number may be.
        problem = cellNumberProblem(shareColumns()[size_t(column)].title, number);
        if (!problem.isEmpty())
            return false;
        switch (column) {
        case Quantity: value.Quantity = taxrules::roundAmount(number, kQuantityDecimals); break;
        case Proceeds: value.Proceeds = taxrules::roundCents(number); break;
        case Cost: value.Cost = taxrules::roundCents(number); break;
        case Outlays: value.Outlays = taxrules::roundCents(number); break;
        default: return false;
        }
    }
    changed = setEquityEntry(row, value, &problem);
    return problem.isEmpty();
}

bool TaxData_Sch3::rowFromAgency(int row) const
{
    return row >= 0 && row < int(m_equity.size()) && m_equity[size_t(row)].AutoFilled;
}

bool TaxData_Sch3::rowHasEntries(int row) const
{
    if (row < 0 || row >= int(m_equity.size()))
        return false;
    const Sch3EquityEntry& entry = m_equity[size_t(row)];
    return !QString(entry.Identification).trimmed().isEmpty() || entry.Quantity != 0.0 ||
           taxrules::isPresentAmount(entry.Proceeds) || taxrules::isPresentAmount(entry.Cost) ||
           taxrules::isPresentAmount(entry.Outlays);
}

QString TaxData_Sch3::rowCaption(int row) const
{
    if (row < 0 || row >= int(m_equity.size()))
        return QString();
    const QString description = QString(m_equity[size_t(row)].Identification).trimmed();
    return description.isEmpty() ? QStringLiteral("row %1").arg(row + 1) : description;
}

int TaxData_Sch3::WriteDireradData(unsigned char, DireradGenObjParamStru& param)
{
    // The table's lines in their order, except that line 13200 is one
    // figure: the rows' gain, or their loss as a negative amount (the form
    // keeps the two apart for the calculation).
    constexpr int kSharesGainLine = 13200;
    std::set<int> before, fromShares;
    for (const CField* field : fieldList()) {
        const int line = field->lineCode();
        if (line > 0)
            (line < kSharesGainLine ? before : fromShares).insert(line);
    }
    before.insert(kSharesGainLine);
    // Line 13199 is what the rows give: proceeds left from a file of before
    // the rows report no sale the agency could match with a gain.
    if (m_equity.empty()) {
        const int proceedsLine = line13100SharesProceeds.lineCode();
        before.insert(proceedsLine);
        fromShares.insert(proceedsLine);
    }
    // Each call leaves out the other's lines.
    int written = writeDireradLinesOfTable(*this, param, &fromShares);
    written += DIRERAD_DOLLAR_VALUE_Func(kSharesGainLine,
                                         line13200SharesGain.m_value + line13200SharesLoss.m_value, param);
    written += writeDireradLinesOfTable(*this, param, &before);
    return written;
}
