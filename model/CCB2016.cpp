#include "model/CCB2016.h"

#include <QtGlobal>
#include <algorithm>
#include <array>

#include "companion/rules/money.h"
#include "model/BenefitFigures.h"

double CalculateCCB2016(int province, int under6, int from6to17, int disabled, double familyIncome)
{
    Q_UNUSED(province);
    const BenefitFigures& f = benefitFigures();
    const int children = under6 + from6to17;
    if (children <= 0)
        return 0.0; // no child, no disability benefit either

    const int rateIndex = std::min(children, 4) - 1;
    double base = f.ccbPerChildUnder6 * under6 + f.ccbPerChild6To17 * from6to17;
    if (familyIncome > f.ccbFirstThreshold) {
        const double band = f.ccbSecondThreshold - f.ccbFirstThreshold;
        const double first = std::min(familyIncome - f.ccbFirstThreshold, band) * f.ccbFirstRates[rateIndex];
        const double second = familyIncome > f.ccbSecondThreshold
                                  ? (familyIncome - f.ccbSecondThreshold) * f.ccbSecondRates[rateIndex]
                                  : 0.0;
        base -= first + second;
    }
    double benefit = std::max(0.0, base);

    if (disabled > 0) {
        const double rate = disabled == 1 ? f.ccbDisabilityRateOne : f.ccbDisabilityRateMore;
        const double supplement = f.ccbDisabilityPerChild * disabled
                                  - std::max(0.0, familyIncome - f.ccbDisabilityThreshold) * rate;
        benefit += std::max(0.0, supplement);
    }
    return benefit;
}

namespace {

// Completed years at `day`; negative when the child is not yet born.
int ageOn(const QDate& birth, const QDate& day)
{
    if (day < birth)
        return -1;
    int age = day.year() - birth.year();
    if (day.month() < birth.month() || (day.month() == birth.month() && day.day() < birth.day()))
        --age;
    return age;
}

// The first day of each month of the benefit year of a 2024 return, July
// 2025 to June 2026; made once, as every calculation pass asks for them.
const std::array<QDate, 12>& benefitMonthStarts()
{
    static const std::array<QDate, 12> starts = [] {
        std::array<QDate, 12> out;
        for (int m = 0; m < 12; ++m)
            out[size_t(m)] = QDate(2025, 7, 1).addMonths(m);
        return out;
    }();
    return starts;
}

} // namespace

double estimateChildBenefitByMonth(const std::vector<ChildForBenefit>& children, double familyIncome)
{
    // The benefit year of a 2024 return. Source: canada.ca, "Canada child
    // benefit - How much you can get": payments from July 2025 to June 2026
    // on the 2024 adjusted family net income. The Income Tax Act counts a
    // month by the age "before the month" (s. 122.61(1): the under-6 amount
    // for each qualified dependant who "has not attained the age of six
    // years before the month"; s. 122.6: a qualified dependant has not
    // attained 18): the age is taken on the last day of the month before.
    // A child who turns six on the first of a month is still under six that
    // month; a child who turns 18 counts through the month of the birthday;
    // a child born on the first of a month counts from the month after.
    // No child with a birth date counts in any month: no benefit, and no
    // month worked through the calendar.
    if (std::none_of(children.begin(), children.end(), [](const ChildForBenefit& c) { return c.birth.isValid(); }))
        return 0.0;
    double total = 0.0;
    for (const QDate& start : benefitMonthStarts()) {
        const QDate beforeTheMonth = start.addDays(-1);
        // Every child of the month, and apart those not in shared custody.
        int under6 = 0, from6to17 = 0, disabled = 0;
        int ownUnder6 = 0, ownFrom6to17 = 0, ownDisabled = 0;
        bool anyShared = false;
        for (const ChildForBenefit& c : children) {
            if (!c.birth.isValid())
                continue;
            const int age = ageOn(c.birth, beforeTheMonth);
            if (age < 0 || age > 17)
                continue;
            anyShared = anyShared || c.sharedCustody;
            if (c.child) {
                ++(age < 6 ? under6 : from6to17);
                if (!c.sharedCustody)
                    ++(age < 6 ? ownUnder6 : ownFrom6to17);
            }
            if (c.disabled) {
                ++disabled;
                if (!c.sharedCustody)
                    ++ownDisabled;
            }
        }
        const double all = CalculateCCB2016(0, under6, from6to17, disabled, familyIncome);
        const double month =
            anyShared ? (all + CalculateCCB2016(0, ownUnder6, ownFrom6to17, ownDisabled, familyIncome)) / 2.0 : all;
        total += month / 12.0;
    }
    return taxrules::roundCents(total);
}
