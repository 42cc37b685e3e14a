// Line 31900, interest paid on student loans: claimed only as far as it
// lowers a tax this year. The rest is credit the year cannot use; the agency
// advises carrying it forward instead (canada.ca, "Line 31900 - Interest paid
// on your student loans", 2024: interest paid in the year or the preceding
// five years may be claimed, and "if you have no tax payable for the year the
// interest is paid, it is better for you to carry the interest forward and
// apply it on your return for any of the next 5 years"). The provincial form
// copies the claim (line 58520), so a claim that lowers only the provincial
// tax is kept as well.
#include "model/individualtaxdata.h"
#include "model/personcalculation.h"

#include <algorithm>

#include "companion/forms/provincialtaxmanager.h"
#include "companion/forms/t1/taxdata_t1new.h"
#include "companion/rules/federalconstants2024.h"
#include "companion/rules/leastclaim.h"
#include "companion/rules/money.h"

void PersonCalculation::studentLoanInterestClaim(TaxData_T1New* t1)
{
    const double paid = taxrules::roundCents(taxrules::positivePart(t1->StudentLoanInterestPaid.m_value));
    // The first pass claims it all and finds what the taxes need of it; the
    // next claims that much (a larger claim would lower neither tax).
    const double claimed = m_studentLoanInterestNeeded ? std::min(paid, *m_studentLoanInterestNeeded) : paid;
    t1->line31900StudentLoanInterest.setAmount(claimed);
    t1->StudentLoanInterestCarriedForward.setAmount(paid - claimed);
}

void PersonCalculation::studentLoanInterestNeed(const TaxData_T1New& t1)
{
    const double claimed = t1.line31900StudentLoanInterest.m_value;
    // No claim needs nothing: no trial of either tax (most returns).
    if (!taxrules::isPresentAmount(claimed)) {
        if (m_slipTotalsHeld)
            m_studentLoanInterestNeeded = 0.0;
        return;
    }
    // Federal: the part that lowers basic federal tax (line 42900), worked
    // as the T1 works it (credit amounts at the rate, donations, the dividend
    // credit and the minimum tax carryover): all of it while that tax is
    // left, else the least claim that keeps it nil. Minimum tax counts the
    // credits too: a return under it keeps the whole claim.
    double federal = claimed;
    if (!taxrules::isPresentAmount(t1.MinimumTaxPayable.m_value)) {
        const double otherAmounts = t1.line33500TotalCreditAmounts.m_value - claimed;
        const double rate = taxrules::federalConstant(taxrules::FedKey::CreditRate);
        federal = taxrules::claimThatLowers(claimed, [&](double claim) {
            const double atRate = taxrules::roundCents(taxrules::roundCents(otherAmounts + claim) * rate);
            const double credits = taxrules::roundCents(atRate + t1.line34900Donations.m_value);
            return taxrules::roundCents(taxrules::positivePart(
                t1.line40400FederalTaxOnIncome.m_value + t1.line40424TaxOnSplitIncome.m_value - credits -
                t1.line40425DividendTaxCredit.m_value - t1.line40427MinimumTaxCarryover.m_value));
        });
    }
    // Provincial: what the plug-in found its tax needs of the claim; all of
    // it when the province does not say (its tax is not on this return).
    double provincial = claimed;
    if (!m_person.m_provMgr.getProvAmountClaimed(PROVAMT_STUDENT_LOAN_INTEREST_NEEDED, provincial))
        provincial = claimed;
    // Only within one calculation: the next one starts from the whole claim.
    if (m_slipTotalsHeld)
        m_studentLoanInterestNeeded = std::min(claimed, std::max(federal, provincial));
}
