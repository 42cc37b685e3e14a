// Statements: each works out its gross and net income from its own lines.

#include "companion/forms/federal/statements.h"

#include "companion/forms/formeventcodes.h"

#include <algorithm>

#include "companion/rules/money.h"
#include "companion/rules/ownershare.h"

namespace {

// The part of a statement's figures a share in percent stands for; a share
// left blank is the whole, and one outside 0 to 100 counts at its nearest end.
double shareFraction(const CFloatField& percent)
{
    return taxrules::countedSharePercent(percent.m_value) / taxrules::kWholeShare;
}

} // namespace

int TaxData_T776New::Calculate01()
{
    const double gross = line8141GrossRents.m_value + line8230OtherIncome.m_value;
    const double expenses = line8521Advertising.m_value + line8690Insurance.m_value + line8710Interest.m_value +
                            line8960Repairs.m_value + line9180PropertyTaxes.m_value + line9220Utilities.m_value +
                            line9270OtherExpenses.m_value;
    // Capital cost allowance may not create or increase a rental loss.
    const double cca = std::min(line9936CCA.m_value, std::max(0.0, gross - expenses));
    CCADeducted.setAmount(std::max(0.0, cca));
    const double share = shareFraction(OwnershipPercent);
    GrossResult.m_value = gross;
    // The owner's share is rounded to the cent on the statement itself, so
    // line 12600 is exactly the sum of the nets the statements show.
    NetResult.setAmount((gross - expenses - cca) * share);
    return 0;
}

// Farming and fishing statements: the gross is the business's, as the
// return's gross lines take it; the net income is this person's share,
// rounded to the cent on the statement as the rental share is.
int TaxData_T1163New::Calculate01()
{
    GrossResult.m_value = line9659AllowableIncome.m_value;
    NetResult.setAmount((line9659AllowableIncome.m_value - line9898AllowableExpenses.m_value - line9936CCA.m_value) *
                        shareFraction(SharePercent));
    return 0;
}

// Their total expenses include the capital cost allowance, as the T2042's
// line 9898 and the T2121's line 9368 add it with the other expenses.
int TaxData_T2042New::Calculate01()
{
    GrossResult.m_value = line9659GrossIncome.m_value;
    NetResult.setAmount((line9659GrossIncome.m_value - line9898Expenses.m_value) * shareFraction(SharePercent));
    return 0;
}

// A statement stored by the first version held its total expenses without
// the capital cost allowance: the CCA joins the total once, as the form
// adds it, so the net income stays what it was.
void TaxData_T2042New::upgradeStoredValues(quint16 storedVersion)
{
    if (storedVersion < 2)
        line9898Expenses.setAmount(line9898Expenses.m_value + line9936CCA.m_value);
}

int TaxData_T2121New::Calculate01()
{
    GrossResult.m_value = line8299GrossIncome.m_value;
    NetResult.setAmount((line8299GrossIncome.m_value - line9368Expenses.m_value) * shareFraction(SharePercent));
    return 0;
}

void TaxData_T2121New::upgradeStoredValues(quint16 storedVersion)
{
    if (storedVersion < 2)
        line9368Expenses.setAmount(line9368Expenses.m_value + line9936CCA.m_value);
}

int TaxData_T2125_New::Calculate01()
{
    line8000Adjusted.m_value = GrossIncome.m_value;
    NetResult.m_value = GrossIncome.m_value - line8518CostOfGoods.m_value - line9368Expenses.m_value -
                        line9936CCA.m_value - line9945HomeUse.m_value;
    const double share = shareFraction(PartnershipPercent);
    // Rounded on the statement, as the rental share is: the business lines
    // add up the shares the statements show.
    PartnershipNet1.setAmount(PartnershipIndicator.m_value ? NetResult.m_value * share : 0.0);
    Result1.m_value = line9945HomeUse.m_value;
    Result2.m_value = line9936CCA.m_value;
    Result3.m_value = GrossIncome.m_value;
    return 0;
}

int TaxData_T2091::Calculate01()
{
    // The exempt part follows the years designated: (1 + years) / years owned.
    const double gain = Proceeds.m_value - AdjustedCost.m_value;
    double exempt = 0;
    if (gain > 0 && YearsOwned.m_value >= 1)
        exempt = gain * std::min(1.0, (1 + YearsDesignated.m_value) / YearsOwned.m_value);
    // A jointly held property: this person's part of the gain.
    Gain.m_value = (gain - exempt) * shareFraction(SharePercent);
    return 0;
}

bool TaxData_T2091::Validate(unsigned char purpose, std::list<CString>& messages)
{
    const bool ownRules = CTaxData_Form::Validate(purpose, messages);
    if (YearsDesignated.m_value > YearsOwned.m_value) {
        messages.push_back(CString("T2091: more years are designated as principal residence than the property was owned."));
        return true;
    }
    return ownRules;
}

int TaxData_T2017New::Calculate01()
{
    Reserves.m_value = (line66843.m_value - line66844.m_value) + (line66850.m_value - line66883.m_value) +
                       (line66905.m_value - OtherReserveClaimed.m_value);
    return 0;
}

// Source: canada.ca, "Line 21900 - Moving expenses" (2024): moving expenses
// may be claimed when the move was to work, run a business or study full
// time, and the new home is at least 40 km closer to the new work or school
// (by the shortest usual public route); they are deducted from the income
// earned at the new location, and what is left is carried forward.
int TaxData_T1MNew::Calculate01()
{
    // A move that is not 40 km closer has no eligible expenses: nothing is
    // deducted and nothing is carried to a later year. A form that has no
    // answer (an older file's) is worked as it always was, and Validate
    // asks for the answer.
    const bool qualifies = QualifyingDistance.m_value != choices::kNo;
    Available.m_value = qualifies ? TransportStorage.m_value + TravelExpenses.m_value + OtherCosts.m_value +
                                        CarriedForward.m_value
                                  : 0.0;
    // Deductible only from income earned at the new location.
    Claimed.m_value = std::min(Available.m_value, std::max(0.0, IncomeAtNewLocation.m_value));
    return 0;
}

bool TaxData_T1MNew::Validate(unsigned char purpose, std::list<CString>& messages)
{
    const bool ownRules = CTaxData_Form::Validate(purpose, messages);
    if (QualifyingDistance.m_value != choices::kNotAnswered)
        return ownRules;
    messages.push_back(CString("T1-M: answer whether the new home is at least 40 km closer to the new work or school. "
                               "Moving expenses are deductible only when it is."));
    return true;
}

QString TaxData_T776New::ccaLimitedNote() const
{
    if (!taxrules::isPositiveAmount(line9936CCA.m_value - CCADeducted.m_value))
        return QString();
    return QStringLiteral("Capital cost allowance deducted: %1 of the %2 claimed. Capital cost allowance cannot "
                          "create or increase a rental loss, and the rent left after the expenses is %3. This "
                          "program keeps no capital cost allowance schedule: the undepreciated capital cost to "
                          "carry forward is yours to work out.")
        .arg(QString::fromStdString(taxrules::formatAmountGrouped(CCADeducted.m_value)),
             QString::fromStdString(taxrules::formatAmountGrouped(line9936CCA.m_value)),
             QString::fromStdString(taxrules::formatAmountGrouped(CCADeducted.m_value)));
}

QString TaxData_T776New::boxNote(const CField& field) const
{
    if (&field == &line9936CCA)
        return ccaLimitedNote();
    return CTaxData_Form::boxNote(field);
}

QString TaxData_T1MNew::boxNote(const CField& field) const
{
    if (&field != &Claimed || QualifyingDistance.m_value != choices::kNotAnswered ||
        !taxrules::isPresentAmount(Claimed.m_value))
        return QString();
    return QStringLiteral("Deducted for now: this deduction waits on the answer to the 40 km question above. "
                          "Answered No, nothing is deducted; Validate asks for the answer before the return is "
                          "filed.");
}

int TaxData_T777New::Calculate01()
{
    Result.m_value = line9060Accounting.m_value + line9200Travel.m_value + line9224Supplies.m_value +
                     line9281MotorVehicle.m_value + line9945HomeOffice.m_value + line9270Other.m_value;
    return 0;
}

int TaxData_TL2_New::Calculate01()
{
    Result.m_value = std::max(0.0, Meals.m_value + Lodging.m_value - Reimbursed.m_value);
    return 0;
}

int TaxData_RC359::Calculate01()
{
    ResultExpenses.m_value = ExcessAmount.m_value;
    ResultTax.m_value = TaxOnExcess.m_value;
    return 0;
}

std::vector<CTaxData_Form::PageAction> TaxData_T2125_New::pageActions() const
{
    return {{"Province", "btnCopyT1Address", "Copy address from T1", FORMEVENT_T2125_ADDRESS, 0}};
}
