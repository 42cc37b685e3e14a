#include "companion/forms/entrychecks.h"

#include <cmath>

#include "companion/core/numbertext.h"
#include "companion/core/sincheck.h"
#include "companion/core/sinmessage.h"
#include "companion/forms/taxtypes.h"

namespace entrycheck {

namespace {

QString digitsOf(const QString& sin)
{
    return QString::fromStdString(normaliseSIN(sin.trimmed().toUtf8().constData()));
}

} // namespace

QString birthDateProblem(const QDate& birth, const QString& whose)
{
    if (birth.isValid() && birth > QDate(TAX_YEAR, 12, 31))
        return QStringLiteral("The %1date of birth, %2, is after the end of the tax year %3.")
            .arg(whose.isEmpty() ? QString() : whose + QLatin1Char(' '), birth.toString(Qt::ISODate))
            .arg(TAX_YEAR);
    return QString();
}

QString deathDateProblem(const QDate& birth, const QDate& death)
{
    if (birth.isValid() && death.isValid() && death < birth)
        return QStringLiteral("The date of death, %1, is before the date of birth, %2.")
            .arg(death.toString(Qt::ISODate), birth.toString(Qt::ISODate));
    return QString();
}

QString amountProblem(double value, bool mayBeNegative)
{
    if (std::fabs(value) > kAmountBound)
        return QStringLiteral("An amount above 100,000,000.00 is not accepted here.");
    if (!mayBeNegative && value < 0)
        return QStringLiteral("This box cannot hold a negative amount.");
    return QString();
}

QString notAnAmountProblem(const QString& text)
{
    return QStringLiteral("\"%1\" is not an amount. Type digits, with a decimal point for cents.").arg(text.trimmed());
}

QString shareProblem(const QString& text, const QString& kept)
{
    double value = 0.0;
    if (parseAmountText(text, &value) && value >= 0.0 && value <= 100.0)
        return QString();
    // Short: the note sits beside the box.
    return QStringLiteral("\"%1\" is not taken: a share is a number from 0 to 100. The share stays %2 %.")
        .arg(text.trimmed(), kept);
}

namespace {

// Which of T2222's limits the counts pass first: a zone's own days, then the
// two zones together. Empty when none.
QString northernDaysOverflow(const taxrules::NorthernDays& days)
{
    const taxrules::NorthernDaysExcess excess = taxrules::northernDaysExcess(days);
    const auto positive = [](double d) { return d > 0.0 ? d : 0.0; };
    const double northern = positive(days.northern) + positive(days.northernShared);
    const double intermediate = positive(days.intermediate) + positive(days.intermediateShared);
    const QString days2024 = QStringLiteral("and %1 has %2 days").arg(TAX_YEAR).arg(taxrules::kDaysInTaxYear);
    if (excess.northern > 0.0)
        return QStringLiteral("the days in the northern zone come to %1, %2").arg(northern).arg(days2024);
    if (excess.intermediate > 0.0)
        return QStringLiteral("the days in the intermediate zone come to %1, %2").arg(intermediate).arg(days2024);
    if (excess.together > 0.0)
        return QStringLiteral("the days in the two zones together come to %1, %2")
            .arg(northern + intermediate)
            .arg(days2024);
    return QString();
}

} // namespace

QString northernDaysProblem(const QString& text, double typed, const taxrules::NorthernDays& withText,
                            const QString& kept)
{
    if (typed < 0.0)
        return QStringLiteral("\"%1\" is not taken: a number of days is not below 0. The box stays %2.")
            .arg(text.trimmed(), kept);
    const QString overflow = northernDaysOverflow(withText);
    if (overflow.isEmpty())
        return QString();
    // Short: the note sits under the box.
    return QStringLiteral("\"%1\" is not taken: %2. The box stays %3.").arg(text.trimmed(), overflow, kept);
}

QString northernDaysHeldProblem(const taxrules::NorthernDays& days)
{
    const QString overflow = northernDaysOverflow(days);
    if (overflow.isEmpty())
        return QString();
    return QStringLiteral("T2222: %1; the deduction counts %2 days at most. Correct the number of days.")
        .arg(overflow)
        .arg(taxrules::kDaysInTaxYear);
}

QString sinProblem(const QString& sin, const QString& whose)
{
    if (sin.trimmed().isEmpty())
        return QString();
    const char* problem = nullptr;
    if (CheckSIN(sin.trimmed().toUtf8().constData(), &problem))
        return QString();
    return sinNotValidMessage(whose, problem);
}

QString sinNotIssuedNote(const QString& sin, const QString& whose)
{
    const QString digits = digitsOf(sin);
    if (!digits.startsWith(QLatin1Char('0')) || !CheckSIN(digits.toUtf8().constData()))
        return QString();
    // The agency issues no S.I.N. beginning with 0 to a person (its published
    // sample 046 454 286 is one); its EFILE exclusions list a return whose
    // "social insurance number begins with 0" among those it does not take
    // (CRA, "EFILE On-Line: Exclusions", www.efile.cra.gc.ca/eol-exclusions-e.html).
    // The filing roads refuse such a number as the eligibility rules say
    // (model/efileeligibility.cpp: DirErad one beginning with 08 or 09, EFILE
    // any other), and the archive builder makes no 2D barcode for any of them.
    const bool direradRefuses = digits.startsWith(QLatin1String("08")) || digits.startsWith(QLatin1String("09"));
    // Short enough for three lines under the wizard's boxes.
    return QStringLiteral("The %1 S.I.N. begins with 0, which the agency does not issue to a person. It is kept, but a "
                          "return with it cannot be filed through %2 nor printed with a 2D barcode for paper filing.")
        .arg(whose, direradRefuses ? QStringLiteral("DirErad") : QStringLiteral("EFILE"));
}

QString sameSinProblem(const QString& own, const QString& spouse)
{
    const QString a = digitsOf(own);
    if (!a.isEmpty() && a == digitsOf(spouse))
        return QStringLiteral("The spouse's Social Insurance Number cannot be the taxpayer's own.");
    return QString();
}

} // namespace entrycheck
