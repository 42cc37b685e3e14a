#include "companion/rules/northerndays.h"

#include <algorithm>

#include "companion/rules/money.h"

namespace taxrules {

NorthernDaysExcess northernDaysExcess(const NorthernDays& days)
{
    const double northern = positivePart(days.northern) + positivePart(days.northernShared);
    const double intermediate = positivePart(days.intermediate) + positivePart(days.intermediateShared);
    NorthernDaysExcess excess;
    excess.northern = positivePart(northern - kDaysInTaxYear);
    excess.intermediate = positivePart(intermediate - kDaysInTaxYear);
    excess.together = positivePart(northern + intermediate - kDaysInTaxYear);
    return excess;
}

NorthernDays northernDaysCounted(const NorthernDays& days)
{
    double left = kDaysInTaxYear;
    auto take = [&left](double typed) {
        const double counted = std::min(positivePart(typed), left);
        left -= counted;
        return counted;
    };
    NorthernDays counted;
    counted.northern = take(days.northern);
    counted.northernShared = take(days.northernShared);
    counted.intermediate = take(days.intermediate);
    counted.intermediateShared = take(days.intermediateShared);
    return counted;
}

} // namespace taxrules
