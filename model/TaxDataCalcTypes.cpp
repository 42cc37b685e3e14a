#include "model/TaxDataCalcTypes.h"

#include <algorithm>
#include <cmath>
#include "companion/rules/money.h"
#include "companion/forms/t1/taxdata_t1new.h"

int GetDaysInYear(int year) { return QDate(year, 1, 1).daysInYear(); }

int DaysInCanadaInTaxYear(int year, const QDate& arrival, const QDate& departure)
{
    // The T1 counts them for the credits it prorates itself; one count.
    return TaxData_T1New::daysInCanadaInYear(year, arrival, departure);
}

double div(double a, double b, double fallback) { return b == 0.0 ? fallback : a / b; }

double roundHalfAwayFromZero(double value)
{
    return taxrules::isNegativeAmount(value) ? std::trunc(value - 0.5) : std::trunc(value + 0.5);
}
