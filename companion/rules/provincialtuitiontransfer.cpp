#include "companion/rules/provincialtuitiontransfer.h"

#include "companion/rules/money.h"

#include <algorithm>

namespace taxrules {

ProvincialTuitionTransfer provincialTuitionTransfer(double currentYear, double currentYearClaimed, double maximum,
                                                    bool designated, double asked)
{
    ProvincialTuitionTransfer t;
    t.transferable = roundCents(
        positivePart(std::min(positivePart(currentYear), positivePart(maximum)) - positivePart(currentYearClaimed)));
    if (!designated)
        return t;
    t.transferred = isPositiveAmount(asked) ? roundCents(std::min(asked, t.transferable)) : t.transferable;
    return t;
}

} // namespace taxrules
