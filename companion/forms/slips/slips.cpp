// Slip recalculation: what each slip derives before the slip totals take it.

#include <algorithm>
#include <cmath>

#include "companion/forms/slips/slips_employment.h"
#include "companion/forms/slips/slips_investment.h"
#include "companion/forms/slips/slips_other.h"
#include "companion/rules/federalconstants2024.h"
#include "companion/rules/money.h"
#include "companion/rules/ownershare.h"

namespace {
using taxrules::isPresentAmount;

// The recipient's part of an amount for a sharing percentage; a slip with no
// percentage entered is the recipient's whole, and a percentage outside 0 to
// 100 counts at its nearest end. Each part is rounded to the cent here, so
// the totals add up exactly the shares the slip shows.
double share(double amount, double percent)
{
    return taxrules::roundCents(amount * taxrules::countedSharePercent(percent) / 100.0);
}
}  // namespace

// ---- T4

double TaxData_Slip_T4::cppPensionableEarnings() const
{
    return isPresentAmount(box26PensionableEarnings.m_value) ? box26PensionableEarnings.m_value
                                                              : box14EmploymentIncome.m_value;
}

bool TaxData_Slip_T4::containIndianItem() const
{
    return isPresentAmount(box71IndianExempt.m_value) || isPresentAmount(box88IndianSelfEmployed.m_value);
}

int TaxData_Slip_T4::Calculate01()
{
    // The flags say whether boxes 24 and 26 were given at all.
    box24Flag.m_value = isPresentAmount(box24EiInsurableEarnings.m_value) ? 1 : box24Flag.m_value;
    box26Flag.m_value = isPresentAmount(box26PensionableEarnings.m_value) ? 1 : box26Flag.m_value;
    return 0;
}

void TaxData_Slip_T4::AnyMsgBeforeDirerad(std::list<CString>& messages)
{
    // Second CPP contributions are withheld only on pensionable earnings
    // above the year's maximum pensionable earnings (68,500 in 2024, the
    // agency's "Canada Revenue Agency announces maximum pensionable earnings
    // and contributions for 2024"). A slip with box 16A and earnings at most
    // that was withheld in excess: the agency takes the return as the
    // employer's slip reads and refunds box 16A as a CPP overpayment (line
    // 44800), which the calculation already claims. The preparer cannot
    // change the employer's slip, so this is worth a look, not a stop.
    const double maximumEarnings = taxrules::federalConstant(taxrules::FedKey::CppMaxPensionableEarnings);
    if (!taxrules::isPositiveAmount(box16ASecondCpp.m_value) ||
        taxrules::isPositiveAmount(cppPensionableEarnings() - maximumEarnings))
        return;
    const QString employer = QString(EmployerName.m_value).simplified();
    const QString slip = employer.isEmpty() ? QStringLiteral("The T4 slip with no employer's name")
                                            : QStringLiteral("The T4 slip from ") + employer;
    messages.push_back(
        CString(slip + QStringLiteral(" has $") + QString::fromStdString(taxrules::formatAmountGrouped(box16ASecondCpp.m_value)) +
                QStringLiteral(" of second CPP contributions in box 16A, but its CPP pensionable earnings (box 26, or "
                               "box 14 when box 26 is blank) are not above $") +
                QString::fromStdString(taxrules::formatAmountGrouped(maximumEarnings)) +
                QStringLiteral(", the 2024 maximum pensionable earnings, so nothing was due. CRA refunds the "
                               "overpayment: the return claims box 16A on line 44800 (CPP overpayment). Enter the "
                               "slip as the employer issued it; if box 16A or box 26 was typed wrong, correct it.")));
}

bool TaxData_Slip_T4::Validate(unsigned char purpose, std::list<CString>& messages)
{
    Q_UNUSED(purpose);
    const size_t before = messages.size();
    const double slipIncome =
        box14EmploymentIncome.m_value + box66EligibleRetiring.m_value + box67NonEligibleRetiring.m_value;
    if (taxrules::isPositiveAmount(box22IncomeTaxDeducted.m_value - slipIncome) &&
        isPresentAmount(box14EmploymentIncome.m_value))
        messages.push_back(CString("T4 slip: income tax deducted (box 22) is more than the income on the slip."));
    if (Province.m_value < 0 || Province.m_value > 13)
        messages.push_back(CString("T4 slip: the province of employment (box 10) is not valid."));
    amountsPastTypedBound(messages);
    return messages.size() != before;
}

// ---- T4RSP and T4RIF

int TaxData_Slip_T4RSP::Calculate01()
{
    box24SpousalFlag.m_value = box24SpousalFlag.m_value ? 1 : 0;
    return 0;
}

int TaxData_Slip_T4RIF::Calculate01()
{
    box26SpousalRrif.m_value = box26SpousalRrif.m_value ? 1 : 0;
    return 0;
}

// ---- T5 and T3: the recipient's share

int TaxData_Slip_T5::Calculate01()
{
    const double pct = SharePercent.m_value;
    const struct { CFloatField* to; const CFloatField* from; } pairs[] = {
        {&shareBox10, &box10ActualOther}, {&shareBox11, &box11TaxableOther}, {&shareBox12, &box12CreditOther},
        {&shareInterestPart1, &box13Interest}, {&shareInterestPart2, &interestPart2},
        {&shareInterestPart3, &interestPart3}, {&shareInterestPart4, &interestPart4},
        {&shareBox14, &box14OtherCanadian}, {&shareBox15, &box15Foreign}, {&shareBox16, &box16ForeignTax},
        {&shareBox17, &box17Royalties}, {&shareBox18, &box18CapitalGainsDividends},
        {&shareBox19, &box19AccruedAnnuity}, {&shareBox24, &box24ActualEligible},
        {&shareBox25, &box25TaxableEligible}, {&shareBox26, &box26CreditEligible},
    };
    for (const auto& p : pairs)
        p.to->m_value = share(p.from->m_value, pct);
    shareInterest.m_value = shareInterestPart1.m_value + shareInterestPart2.m_value + shareInterestPart3.m_value +
                            shareInterestPart4.m_value;
    return 0;
}

int TaxData_Slip_T3::Calculate01()
{
    // Each box as issued and the recipient's share of it (ids b and 2000 + b).
    using Box = CFloatField TaxData_Slip_T3::*;
    static constexpr struct { Box to, from; } kShares[] = {
        {&TaxData_Slip_T3::shareBox21, &TaxData_Slip_T3::box21CapitalGains},
        {&TaxData_Slip_T3::shareBox22, &TaxData_Slip_T3::box22LumpSumPension},
        {&TaxData_Slip_T3::shareBox23, &TaxData_Slip_T3::box23ActualOther},
        {&TaxData_Slip_T3::shareBox24, &TaxData_Slip_T3::box24ForeignBusiness},
        {&TaxData_Slip_T3::shareBox25, &TaxData_Slip_T3::box25ForeignNonBusiness},
        {&TaxData_Slip_T3::shareBox26, &TaxData_Slip_T3::box26OtherIncome},
        {&TaxData_Slip_T3::shareBox30, &TaxData_Slip_T3::box30EligibleGains},
        {&TaxData_Slip_T3::shareBox31, &TaxData_Slip_T3::box31PensionIncome},
        {&TaxData_Slip_T3::shareBox32, &TaxData_Slip_T3::box32TaxableOther},
        {&TaxData_Slip_T3::shareBox33, &TaxData_Slip_T3::box33ForeignBusinessTax},
        {&TaxData_Slip_T3::shareBox34, &TaxData_Slip_T3::box34ForeignNonBusinessTax},
        {&TaxData_Slip_T3::shareBox35, &TaxData_Slip_T3::box35DeathBenefits},
        {&TaxData_Slip_T3::shareBox37, &TaxData_Slip_T3::box37SegregatedLosses},
        {&TaxData_Slip_T3::shareBox38, &TaxData_Slip_T3::box38PartXII2Credit},
        {&TaxData_Slip_T3::shareBox39, &TaxData_Slip_T3::box39CreditOther},
        {&TaxData_Slip_T3::shareBox49, &TaxData_Slip_T3::box49ActualEligible},
        {&TaxData_Slip_T3::shareBox50, &TaxData_Slip_T3::box50TaxableEligible},
        {&TaxData_Slip_T3::shareBox51, &TaxData_Slip_T3::box51CreditEligible},
    };
    const double pct = SharePercent.m_value;
    for (const auto& s : kShares)
        (this->*s.to).m_value = share((this->*s.from).m_value, pct);
    return 0;
}

// ---- T5013 slip

CFloatField& TaxData_Slip_T5013::amount(int n)
{
    CFloatField* const amounts[] = {
        &amount01Box128, &amount02Box129, &amount03Box101, &amount04Box104, &amount05Box107,
        &amount06Box110, &amount07Box113, &amount08Box116, &amount09Box118, &amount10Box135,
        &amount11Box120, &amount12Box132, &amount13Box122, &amount14Box146, &amount15Box151,
        &amount16Box133, &amount17Box159, &amount18Box124, &amount19Box130, &amount20Box126,
        &amount21Box137, &amount22Box171, &amount23Box172, &amount24Box173, &amount25Box210,
    };
    return *amounts[std::min(std::max(n, 1), 25) - 1];
}

double TaxData_Slip_T5013::reportedFraction() const
{
    // The partnership has already allocated each amount to this partner:
    // the slip's boxes are the partner's own (the agency's instructions to
    // the slip's recipient report them as shown). Box 5, the partner's share
    // of the partnership, is information and scales nothing, blank included.
    // Only a couple's split of the slip applies, counted within 0 to 100 as
    // every share is.
    return taxrules::countedSharePercent(SharePercent.m_value) / taxrules::kWholeShare;
}

// ---- T4A

double TaxData_Slip_T4A::lumpSumPayments() const
{
    // Box 018 includes the amounts of codes 102, 108, 110, 158, 180 and 190
    // (the agency's RC4157, "Box 018 - Lump-sum payments"): a slip copied
    // as printed holds each lump sum twice, once in box 018 and once under
    // its code, and is counted once.
    const double parts = other3Box102.m_value + other4Box108.m_value + other5Box110.m_value +
                         box158LumpSumNotTransferable.m_value + box180LumpSumDpsp.m_value +
                         box190LumpSumUnregistered.m_value;
    return std::max(box18LumpSum.m_value, parts);
}

// ---- T4A-RCA slip

void TaxData_Slip_T4ARCA::upgradeStoredValues(quint16 storedVersion)
{
    if (storedVersion >= 2)
        return;
    // The first version's ids are the box numbers it gave: each amount goes
    // to the agency's box that means what it meant. Amounts paid out of the
    // arrangement and its lump sums are distributions (box 16); the refund
    // of contributions is box 14; income tax deducted moves from 20 to 22
    // and other amounts from 22 to 20; the recipient's contributions are no
    // box of the slip and keep a field of their own. Box 17 kept its number.
    const double paidOut = amount2Box14.m_value, lumpSums = firstVersionBox15.m_value,
                 refund = amount3Box16.m_value, contributions = amount5Box18.m_value,
                 taxDeducted = amount6Box20.m_value, other = amount7Box22.m_value;
    amount1Box12.m_value = 0;
    amount2Box14.m_value = refund;
    amount3Box16.m_value = paidOut + lumpSums;
    amount5Box18.m_value = 0;
    amount6Box20.m_value = other;
    amount7Box22.m_value = taxDeducted;
    contributionsMade.m_value = contributions;
    firstVersionBox15.m_value = 0;
}

// ---- T2202

CFloatField& TaxData_Slip_T2202::partTimeMonths(int session)
{
    return *static_cast<CFloatField*>(findFieldById(100 * std::min(std::max(session, 1), kSessions) + 21));
}

CFloatField& TaxData_Slip_T2202::fullTimeMonths(int session)
{
    return *static_cast<CFloatField*>(findFieldById(100 * std::min(std::max(session, 1), kSessions) + 22));
}

CFloatField& TaxData_Slip_T2202::eligibleFees(int session)
{
    return *static_cast<CFloatField*>(findFieldById(100 * std::min(std::max(session, 1), kSessions) + 23));
}

void TaxData_Slip_T2202::GetCaption(CString& caption) const
{
    caption = InstitutionName.text().trimmed();
    if (caption.isEmpty())
        caption = box10School.text().trimmed();
}

int TaxData_Slip_T2202::Calculate01()
{
    box24PartTimeTotal.m_value = box25FullTimeTotal.m_value = box26FeesTotal.m_value = 0;
    for (int s = 1; s <= kSessions; ++s) {
        box24PartTimeTotal.m_value += partTimeMonths(s).m_value;
        box25FullTimeTotal.m_value += fullTimeMonths(s).m_value;
        box26FeesTotal.m_value += eligibleFees(s).m_value;
    }
    return 0;
}
