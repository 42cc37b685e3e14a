#pragma once

#include <QString>

#include "companion/rules/money.h"

// Contributions (or last year's unused contributions) deduct on line 20800
// only up to the RRSP deduction limit for 2024, which the 2023 notice of
// assessment gives: with the limit nil or not typed they deduct nothing and
// the page and Validate say why. Empty when the limit is there or nothing
// was contributed.
inline QString rrspNilLimitNote(double contributionsAndUnused, double limit)
{
    if (!taxrules::isPositiveAmount(contributionsAndUnused) || taxrules::isPositiveAmount(limit))
        return QString();
    return QStringLiteral("The RRSP contributions deduct nothing on line 20800: the RRSP deduction limit for 2024 "
                          "is nil or not typed. Type the limit from your 2023 notice of assessment (or bring it "
                          "with Auto-fill); what is not deducted is carried forward as unused contributions.");
}
