// Every line of Parts B and C of each jurisdiction's 2024 form 428 is either
// on the province's page as the calculation works it out (or copies it from
// the return) or in the list of lines this program names as not computed,
// with why; none is silently absent. The lines of the forms, and the list
// of those not computed, are the tables of
// companion/rules/provincialformlines2024.cpp; the page is the one the
// province's plug-in makes. The README's list of what is not computed
// provincially follows the table.
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

#include "companion/rules/province.h"
#include "companion/rules/provincialformlines2024.h"
#include "provincialformskit.h"

using namespace provincialformskit;
using taxrules::FormLine;
using taxrules::LineNotComputed;

namespace {

QString keyOf(const char* line, const char* what)
{
    return *line ? QString::fromLatin1(line) : QString::fromUtf8(what);
}

bool named(const FormLine& line, const std::vector<LineNotComputed>& missing)
{
    for (const LineNotComputed& m : missing)
        if (keyOf(m.line, m.what) == keyOf(line.line, line.what))
            return true;
    return false;
}

// Whether the page shows the line: the field it names, or a field of the
// page carrying the line's number, not hidden.
bool shownOn(const CTaxData_Form& page, const FormLine& line)
{
    if (line.shownIn) {
        const CField* field = page.findField(QString::fromLatin1(line.shownIn));
        return field && !field->isHidden();
    }
    for (const CField* field : page.fieldList())
        if (!field->isHidden() && field->lineNumber() == QLatin1String(line.line))
            return true;
    return false;
}

// The lines of the form neither on the page nor named as not computed.
QStringList linesInNeither(const CTaxData_Form& page, const std::vector<FormLine>& lines,
                           const std::vector<LineNotComputed>& missing)
{
    QStringList neither;
    for (const FormLine& line : lines)
        if (!shownOn(page, line) && !named(line, missing))
            neither << QStringLiteral("%1 %2").arg(QLatin1String(line.line), QString::fromUtf8(line.what));
    return neither;
}

QString flowing(const QString& text)
{
    return QString(text).replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
}

} // namespace

class TestProvincialFormLines : public QObject, private ProvincialFamily
{
    Q_OBJECT

    // The province's 428 as a return of 40,000 of other income has it.
    const CTaxData_Form* page428(int province)
    {
        startFamily(province);
        t1->line13000NotOnSlip.m_value = 40000;
        family->Calculate(0, nullptr);
        return formInTree(person, taxFormOf(province));
    }

private slots:
    void cleanup() { family.reset(); }

    void everyLineIsComputedOrNamed_data() { rowPerJurisdiction(); }
    void everyLineIsComputedOrNamed()
    {
        QFETCH(int, province);
        const taxrules::Province jurisdiction = taxrules::provinceFromNumber(province);
        const std::vector<FormLine>& lines = taxrules::provincialFormLines2024(jurisdiction);
        const std::vector<LineNotComputed>& missing = taxrules::provincialLinesNotComputed2024(jurisdiction);
        if (province == PROV_QC) {
            // Quebec files its own return.
            QVERIFY(lines.empty());
            QVERIFY(missing.empty());
            return;
        }
        QVERIFY(!lines.empty());
        const CTaxData_Form* page = page428(province);
        QVERIFY(page);
        const QStringList neither = linesInNeither(*page, lines, missing);
        QVERIFY2(neither.isEmpty(), qPrintable(neither.join(QStringLiteral("; "))));
        // Each line named is a line of the form, with its reason.
        for (const LineNotComputed& m : missing) {
            QVERIFY2(m.why && *m.why, m.what);
            const bool onForm = std::any_of(lines.begin(), lines.end(), [&m](const FormLine& line) {
                return keyOf(line.line, line.what) == keyOf(m.line, m.what);
            });
            QVERIFY2(onForm, m.what);
        }
        // The page shows no numbered line the form does not have.
        for (const CField* field : page->fieldList()) {
            if (field->isHidden() || field->lineNumber().isEmpty() || field->lineNumber() == QLatin1String("26000"))
                continue;
            const bool onForm = std::any_of(lines.begin(), lines.end(), [field](const FormLine& line) {
                return field->lineNumber() == QLatin1String(line.line);
            });
            QVERIFY2(onForm, qPrintable(field->name() + QLatin1Char(' ') + field->lineNumber()));
        }
    }

    // The walk finds a line in neither list: one the page does not show
    // and the list does not name, or one the page hides.
    void aLineInNeitherListIsFound()
    {
        const CTaxData_Form* page = page428(PROV_SK);
        QVERIFY(page);
        const std::vector<FormLine> lines = {{"58040", "Basic personal amount"},
                                             {"58999", "A line of no page"},
                                             {"58185", "Ontario caregiver amount"},
                                             {"", "Surtax", "surtax"}};
        QCOMPARE(linesInNeither(*page, lines, {}),
                 (QStringList{"58999 A line of no page", "58185 Ontario caregiver amount", " Surtax"}));
        const std::vector<LineNotComputed> missing = {{"58999", "A line of no page", "not on this page"}};
        QCOMPARE(linesInNeither(*page, lines, missing),
                 (QStringList{"58185 Ontario caregiver amount", " Surtax"}));
    }

    // The 479 credits this program works out are on the province's 479 page.
    void creditsAreOnThe479_data() { rowPerJurisdiction(); }
    void creditsAreOnThe479()
    {
        QFETCH(int, province);
        const std::vector<FormLine>& credits =
            taxrules::provincialCreditLines2024(taxrules::provinceFromNumber(province));
        if (credits.empty())
            return;
        startFamily(province);
        const ENUMTYPE_FORM type = provincialFormOf(province, "479");
        QVERIFY(type);
        const CTaxData_Form* page = person->GetFormData(type, true);
        QVERIFY(page);
        for (const FormLine& credit : credits)
            QVERIFY2(shownOn(*page, credit), credit.what);
    }

    // The README names every line the table names as not computed, by its
    // words (and its number, where it has one).
    void readmeFollowsTheTable_data() { rowPerJurisdiction(); }
    void readmeFollowsTheTable()
    {
        QFETCH(int, province);
        QFile readme(QStringLiteral(VR_TESTS_SOURCE_DIR "/../README.md"));
        QVERIFY(readme.open(QIODevice::ReadOnly));
        const QString text = flowing(QString::fromUtf8(readme.readAll()));
        for (const LineNotComputed& m : taxrules::provincialLinesNotComputed2024(taxrules::provinceFromNumber(province))) {
            const QString named = *m.line ? QStringLiteral("%1 (%2)").arg(QString::fromUtf8(m.what), QLatin1String(m.line))
                                           : QString::fromUtf8(m.what);
            QVERIFY2(text.contains(named), qPrintable(named));
        }
    }
};

QTEST_GUILESS_MAIN(TestProvincialFormLines)
#include "tst_provincialformlines.moc"
