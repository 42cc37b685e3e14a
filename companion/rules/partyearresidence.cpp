#include "companion/rules/partyearresidence.h"

#include "companion/rules/federalconstants2024.h"
#include "companion/rules/federalcredits.h"
#include "companion/rules/money.h"

#include <algorithm>

namespace taxrules {

double prorateByDays(double amount, const ResidentDays& resident)
{
    if (resident.wholeYear())
        return amount;
    return roundCents(amount * std::max(0, resident.days) / resident.daysInYear);
}

double ageAmountPartYear(double netIncome, const ResidentDays& resident)
{
    if (resident.wholeYear())
        return ageAmount(netIncome);
    const double maximum = prorateByDays(federalConstant(FedKey::AgeAmountMax), resident);
    const double base = prorateByDays(federalConstant(FedKey::AgeAmountThreshold), resident);
    const double reduction = roundCents(positivePart(netIncome - base) * federalConstant(FedKey::AgeAmountReductionRate));
    return roundCents(positivePart(maximum - reduction));
}

} // namespace taxrules
