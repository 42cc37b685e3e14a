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

#include "companion/forms/slips/slips_employment.h"
#include "companion/rules/money.h"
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

// Whether the page shows the line: a field of the page carrying the line's
// number, not hidden; a line the form leaves without a number, by the field
// it names. A numbered line of Part B (the credit amounts, 58xxx) folded
// into another row is not shown: the preparer ticks the page off against
// the form by its numbers. Part C's credits and reductions are fields the
// pages share, whose numbers differ from form to form: those are shown by
// the field the table names.
bool shownOn(const CTaxData_Form& page, const FormLine& line)
{
    const bool partBAmount = QLatin1String(line.line).startsWith(QLatin1String("58"));
    if (!*line.line || (line.shownIn && !partBAmount)) {
        if (!line.shownIn)
            return false;
        const CField* field = page.findField(QString::fromLatin1(line.shownIn));
        return field && !field->isHidden();
    }
    for (const CField* field : page.fieldList())
        if (!field->isHidden() && field->lineNumber() == QLatin1String(line.line))
            return true;
    return false;
}

// Whether the 479 page shows a credit: the field the table names, else a
// field carrying the credit's number.
bool creditShownOn(const CTaxData_Form& page, const FormLine& credit)
{
    if (credit.shownIn) {
        const CField* field = page.findField(QString::fromLatin1(credit.shownIn));
        return field && !field->isHidden();
    }
    return shownOn(page, credit);
}

// The page's field carrying the line's number, not hidden; null when none.
const CField* fieldOfLine(const CTaxData_Form& page, const char* line)
{
    for (const CField* field : page.fieldList())
        if (!field->isHidden() && field->lineNumber() == QLatin1String(line))
            return field;
    return nullptr;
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

// The jurisdictions whose 2024 form 428 has each numbered line of Part C
// (61510 through 42800) on the page as a field of its own, in the form's
// words: their Part C lines are rows of the order-and-words table too.
const int kPartCOnPage[] = {PROV_ON, PROV_AB, PROV_SK, PROV_MB, PROV_NT, PROV_YT,
                            PROV_BC, PROV_NB, PROV_NS, PROV_PE, PROV_NL, PROV_NU};

bool partCOnPage(int province)
{
    return std::find(std::begin(kPartCOnPage), std::end(kPartCOnPage), province) != std::end(kPartCOnPage);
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

    // Every row of Part C the page shows, numbered or not (the foreign tax
    // credit, the tax reductions, the political contribution credit), stands
    // where the form prints it among the others: the page's rows, top to
    // bottom, follow the form's list.
    void partCRowsInFormOrder_data()
    {
        QTest::addColumn<int>("province");
        for (int province : kPartCOnPage)
            QTest::addRow("%s", getProvCode(province)) << province;
    }
    void partCRowsInFormOrder()
    {
        QFETCH(int, province);
        const CTaxData_Form* page = page428(province);
        QVERIFY(page);
        const auto& table = page->fieldList();
        const std::vector<FormLine>& lines = taxrules::provincialFormLines2024(taxrules::provinceFromNumber(province));
        const auto partC = std::find_if(lines.begin(), lines.end(),
                                        [](const FormLine& line) { return QLatin1String(line.line) == QLatin1String("61500"); });
        QVERIFY(partC != lines.end());
        QString previous;
        std::ptrdiff_t previousAt = -1;
        for (auto line = partC; line != lines.end(); ++line) {
            const CField* field = *line->line ? fieldOfLine(*page, line->line)
                                  : line->shownIn ? page->findField(QString::fromLatin1(line->shownIn))
                                                  : nullptr;
            // Part C starts from the tax on taxable income worked out above
            // it, which the page shows once, where it is worked out.
            if (!field || field->isHidden() || field->hasName(QLatin1String("taxOnTaxableIncome")))
                continue;
            const std::ptrdiff_t at = std::find(table.begin(), table.end(), field) - table.begin();
            const QString row = QStringLiteral("%1 %2").arg(QLatin1String(line->line), QString::fromUtf8(line->what));
            QVERIFY2(at > previousAt, qPrintable(row + QStringLiteral(" stands above ") + previous));
            previous = row;
            previousAt = at;
        }
    }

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

    // Every numbered line of Part B of each jurisdiction's 2024 form 428
    // (lines 58040 to 61500, as companion/rules/provincialformlines2024.cpp
    // transcribes each form), and of Part C (from line 61500 through to
    // line 42800) for the jurisdictions whose Part C lines each stand on
    // the page (kPartCOnPage), a row each: the line stands on the
    // province's page (a field carrying its number, not hidden), after the
    // line the form prints before it, in the form's words; a line the
    // program never works out reads "not computed" there, with why, and no
    // other line does on a plain return.
    void partBAndCLinesInFormOrderAndWords_data()
    {
        QTest::addColumn<int>("province");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("words");
        QTest::addColumn<QString>("lineBefore");
        for (int province = 1; province < PROVINCE_COUNT; ++province) {
            if (province == PROV_QC)
                continue;
            QString before;
            for (const FormLine& line : taxrules::provincialFormLines2024(taxrules::provinceFromNumber(province))) {
                if (!*line.line)
                    continue;
                QTest::addRow("%s %s", getProvCode(province), line.line)
                    << province << QString::fromLatin1(line.line) << QString::fromUtf8(line.what) << before;
                before = QString::fromLatin1(line.line);
                if (before == QLatin1String("61500") && !partCOnPage(province))
                    break;
            }
        }
    }
    void partBAndCLinesInFormOrderAndWords()
    {
        QFETCH(int, province);
        QFETCH(QString, line);
        QFETCH(QString, words);
        QFETCH(QString, lineBefore);
        const CTaxData_Form* page = page428(province);
        QVERIFY(page);
        const QByteArray number = line.toLatin1();
        const CField* field = fieldOfLine(*page, number.constData());
        QVERIFY2(field, "the line is not on the page");
        QCOMPARE(field->label(), words);
        if (!lineBefore.isEmpty()) {
            const CField* previous = fieldOfLine(*page, lineBefore.toLatin1().constData());
            QVERIFY(previous);
            const auto& table = page->fieldList();
            const auto at = [&table](const CField* f) { return std::find(table.begin(), table.end(), f) - table.begin(); };
            QVERIFY2(at(previous) < at(field), qPrintable(lineBefore + QStringLiteral(" comes after it")));
        }
        const LineNotComputed* never = nullptr;
        for (const LineNotComputed& m :
             taxrules::provincialLinesNotComputed2024(taxrules::provinceFromNumber(province)))
            if (m.always && line == QLatin1String(m.line))
                never = &m;
        const QString notComputed = page->findField(QStringLiteral("notComputedLines"))->text();
        const QString named = field->name() + QStringLiteral(": not computed");
        QCOMPARE(notComputed.contains(named), never != nullptr);
        if (never)
            QVERIFY(notComputed.contains(named + QStringLiteral(": ") + QString::fromUtf8(never->why)));
    }

    // A line of Part C the program works out shows its figure on the
    // province's page, on the form's line: the political contributions
    // made in the year, with the credit worked on them beside, and the
    // dependants Ontario's tax reduction counts. Ann has 40,000 of other
    // income, so the credit is whole within her tax.
    //
    // Alberta, 500 contributed: 75 % of the first 200 (150.00) and 50 % of
    // the next 300 (150.00) make 300.00 (Elections Alberta, "Tax Credits":
    // 75 % up to 200, 50 % of the next 900, 33.3 % of the next 1,200, at
    // most 1,000; the AB428's line 60030 and its Worksheet AB428). Yukon,
    // 500 contributed: 75 % of the first 400 (300.00) and 50 % of the next
    // 100 (50.00) make 350.00 (Worksheet YT428, "Yukon political
    // contribution tax credit": 75 % up to 400, 50 % to 750, 33.33 % above,
    // at most 650; the YT428's line 63850). Ontario, two children born in
    // 2012 living with her and none with an impairment: line 60969 counts
    // 2, line 60970 none (the ON428's "Reduction for dependent children
    // born in 2006 or later").
    //
    // New Brunswick, 500 contributed: 75 % of the first 200 (150.00) and
    // 50 % of the next 300 (150.00) make 300.00 (Worksheet NB428: 75 % up
    // to 200, 50 % to 550, 33 1/3 % to 1,075, at most 500; the NB428's line
    // 61550). Nova Scotia, 500 contributed: 75 % of 500 makes 375.00 (75 %
    // up to 1,000, at most 750; the NS428's line 62100). Prince Edward
    // Island, 500 contributed: 75 % of the first 100 (75.00) and 50 % of the
    // next 400 (200.00) make 275.00 (Worksheet PE428: 75 % up to 100, 50 %
    // to 550, 33 1/3 % to 1,150, at most 500; the PE428's line 63420).
    // Ann, single, claims the low-income tax reductions' basic amounts on
    // their lines: 781 on the NB428's line 61570, 300 on the NS428's line
    // 61950, 350 on the PE428's line 63370 (each form's "Basic reduction
    // Claim $..."), whatever her family income then takes off them (40,000:
    // 3 % of 40,000 - 21,343, 559.71, leaves New Brunswick's reduction at
    // 221.29; Nova Scotia's 5 % of 25,000 and Prince Edward Island's 5 % of
    // 18,500 leave none). No spouse: nothing on the spouse's lines (61580,
    // 63390) nor from a spouse's unused reduction (61560).
    void partCLinesShowTheirFigures_data()
    {
        QTest::addColumn<int>("province");
        QTest::addColumn<double>("contributions");
        QTest::addColumn<int>("children");
        QTest::addColumn<QString>("line");
        QTest::addColumn<double>("figure");
        QTest::addColumn<double>("credit"); // the political contribution credit beside
        QTest::newRow("AB contributions") << int(PROV_AB) << 500.0 << 0 << "60030" << 500.00 << 300.00;
        QTest::newRow("YT contributions") << int(PROV_YT) << 500.0 << 0 << "63850" << 500.00 << 350.00;
        QTest::newRow("ON children") << int(PROV_ON) << 0.0 << 2 << "60969" << 2.0 << 0.0;
        QTest::newRow("ON impaired dependants") << int(PROV_ON) << 0.0 << 2 << "60970" << 0.0 << 0.0;
        QTest::newRow("NB contributions") << int(PROV_NB) << 500.0 << 0 << "61550" << 500.00 << 300.00;
        QTest::newRow("NS contributions") << int(PROV_NS) << 500.0 << 0 << "62100" << 500.00 << 375.00;
        QTest::newRow("PE contributions") << int(PROV_PE) << 500.0 << 0 << "63420" << 500.00 << 275.00;
        QTest::newRow("NB basic reduction") << int(PROV_NB) << 0.0 << 0 << "61570" << 781.00 << 0.0;
        QTest::newRow("NS basic reduction") << int(PROV_NS) << 0.0 << 0 << "61950" << 300.00 << 0.0;
        QTest::newRow("PE basic reduction") << int(PROV_PE) << 0.0 << 0 << "63370" << 350.00 << 0.0;
        QTest::newRow("NB spouse reduction") << int(PROV_NB) << 0.0 << 0 << "61580" << 0.00 << 0.0;
        QTest::newRow("NB reduction from spouse") << int(PROV_NB) << 0.0 << 0 << "61560" << 0.00 << 0.0;
        QTest::newRow("PE children") << int(PROV_PE) << 0.0 << 2 << "60999" << 1.0 << 0.0;
        QTest::newRow("PE dependant reduction") << int(PROV_PE) << 0.0 << 2 << "63410" << 350.00 << 0.0;
    }
    void partCLinesShowTheirFigures()
    {
        QFETCH(int, province);
        QFETCH(double, contributions);
        QFETCH(int, children);
        QFETCH(QString, line);
        QFETCH(double, figure);
        QFETCH(double, credit);
        startFamily(province);
        t1->line13000NotOnSlip.m_value = 40000;
        if (contributions > 0.0) {
            CTaxData_Form* interview = person->GetWizData(TAXWIZARD_PROVINCIAL, true);
            QVERIFY(interview);
            amountField(*interview, QStringLiteral("politicalContributions"))->m_value = contributions;
        }
        if (children > 0) {
            family->dependants().AllocData(DependantInfoStruct::kStandardCount);
            for (int i = 0; i < children; ++i) {
                DependantInfo& child = *family->dependants().GetAt(i);
                child.firstName = CString(i == 0 ? "Mia" : "Leo");
                child.lastName = CString("Lee");
                child.relationship = DEP_REL_CHILD;
                child.dateOfBirth = QDate(2012, 4, 1);
                child.netIncome = 0;
                child.count = 12; // months lived with her
            }
        }
        family->Calculate(0, nullptr);
        const CTaxData_Form* page = formInTree(person, taxFormOf(province));
        QVERIFY(page);
        const CField* field = fieldOfLine(*page, line.toLatin1().constData());
        QVERIFY2(field, "the line is not on the page");
        const double shown = field->kind() == FieldKind::Int ? double(static_cast<const CIntField*>(field)->m_value)
                                                              : static_cast<const CFloatField*>(field)->m_value;
        QCOMPARE(shown, figure);
        QCOMPARE(amountOf(*page, "politicalCredit"), credit);
        QVERIFY(!page->findField(QStringLiteral("notComputedLines"))->text().contains(field->name()));
    }

    // The walk finds a line in neither list: one the page does not show
    // and the list does not name, one the page hides, or a numbered line
    // folded into a row of the page that does not carry its number.
    void aLineInNeitherListIsFound()
    {
        const CTaxData_Form* page = page428(PROV_SK);
        QVERIFY(page);
        const std::vector<FormLine> lines = {{"58040", "Basic personal amount"},
                                             {"58999", "A line of no page"},
                                             {"58185", "Ontario caregiver amount"},
                                             {"", "Surtax", "surtax"},
                                             {"58310", "Canada employment amount (line 31260)", "totalAmounts"}};
        QCOMPARE(linesInNeither(*page, lines, {}),
                 (QStringList{"58999 A line of no page", "58185 Ontario caregiver amount", " Surtax",
                              "58310 Canada employment amount (line 31260)"}));
        const std::vector<LineNotComputed> missing = {{"58999", "A line of no page", "not on this page"}};
        QCOMPARE(linesInNeither(*page, lines, missing),
                 (QStringList{"58185 Ontario caregiver amount", " Surtax",
                              "58310 Canada employment amount (line 31260)"}));
    }

    // The lines every form copies from the return are each on the page
    // with the form's number and words and the return's amount, and the
    // lines of Part B add up to line 58800: nothing is folded into a row
    // the form does not have.
    //
    // The worker: a T4 of 45,000 with CPP 2,469.25 and EI 747.00 as due,
    // and 300 of student loan interest paid in 2024. Base CPP 4.95 % x
    // (45,000 - 3,500) = 2,054.25 (line 30800; the enhanced 1 % x 41,500 =
    // 415.00 is deducted at line 22215); EI 1.66 % x 45,000 = 747.00 (line
    // 31200); nothing on lines 31000 and 31217 (no self-employment); the
    // Canada employment amount is the lesser of 1,433 and the employment
    // income (canada.ca, "Line 31260 - Canada employment amount", 2024):
    // 1,433, on the YT428 only (line 58310); the 300 lowers both taxes and
    // is claimed whole on line 31900, copied on line 58520 where the
    // province credits it.
    //
    // The forms' lines, as each 2024 form 428 prints them in Part B ("CPP
    // or QPP contributions: Amount from line 30800 of your return 58240",
    // and so on): ON428 (5006-C), BC428 (5010-C), AB428 (5009-C), MB428
    // (5007-C), SK428 (5008-C), NB428 (5004-C), NS428 (5003-C), PE428
    // (5002-C), NL428 (5001-C), NT428 (5012-C), NU428 (5014-C), each with
    // 58240, 58280, 58300, 58305 and 58520; the YT428 (5011-C) with 58310,
    // "Canada employment amount (amount from line 31260 of your return)",
    // besides (the agency's "Yukon tax information", line 58310).
    void copiedLinesByNumberWordsAndAmount_data()
    {
        QTest::addColumn<int>("province");
        for (int province = 1; province < PROVINCE_COUNT; ++province)
            if (province != PROV_QC)
                QTest::newRow(getProvCode(province)) << province;
    }
    void copiedLinesByNumberWordsAndAmount()
    {
        QFETCH(int, province);
        startFamily(province);
        auto& t4 = static_cast<TaxData_Slip_T4&>(*person->NewSlipData(SLIP_T4, 0, 0)->data);
        t4.Province.m_value = province;
        t4.box14EmploymentIncome.m_value = 45000;
        t4.box16CppContributions.m_value = 2469.25;
        t4.box18EiPremiums.m_value = 747.00;
        t4.box24EiInsurableEarnings.m_value = 45000;
        t4.box26PensionableEarnings.m_value = 45000;
        t1->StudentLoanInterestPaid.m_value = 300;
        family->Calculate(0, nullptr);
        const CTaxData_Form* page = formInTree(person, taxFormOf(province));
        QVERIFY(page);
        QCOMPARE(t1->line31900StudentLoanInterest.m_value, 300.0);

        const bool yukon = province == PROV_YT;
        // Nunavut's 2024 credit on student loans is not in the tables: its
        // line shows "not computed" rather than a nil that reads as worked.
        const bool loansCredited = province != PROV_NU;
        const struct {
            const char* line;
            const char* words;
            double amount;
            bool onForm;
        } rows[] = {
            {"58240", "CPP or QPP contributions: amount from line 30800 of your return", 2054.25, true},
            {"58280", "CPP or QPP contributions: amount from line 31000 of your return", 0.00, true},
            {"58300", "Employment insurance premiums: amount from line 31200 of your return", 747.00, true},
            {"58305", "Employment insurance premiums: amount from line 31217 of your return", 0.00, true},
            {"58310", "Canada employment amount (amount from line 31260 of your return)", 1433.00, yukon},
            {"58520", "Interest paid on your student loans (amount from line 31900 of your return)",
             loansCredited ? 300.00 : 0.00, true},
        };
        for (const auto& row : rows) {
            QCOMPARE(taxrules::provincialFormHasLine2024(taxrules::provinceFromNumber(province), row.line),
                     row.onForm);
            const CField* field = fieldOfLine(*page, row.line);
            if (!row.onForm) {
                QVERIFY2(!field, row.line);
                continue;
            }
            QVERIFY2(field, row.line);
            QCOMPARE(field->label(), QString::fromUtf8(row.words));
            QVERIFY(field->kind() == FieldKind::Float);
            QCOMPARE(static_cast<const CFloatField*>(field)->m_value, row.amount);
        }
        const QString notComputed = page->findField(QStringLiteral("notComputedLines"))->text();
        QCOMPARE(notComputed.contains(QStringLiteral("studentLoanInterest: not computed")), !loansCredited);

        // Part B's lines add up to line 58800 (line 58689 and the threshold
        // lines below it are the working of line 58769; Nova Scotia's
        // additional personal amount is part of line 58040).
        const QStringList working = {"additionalPersonal", "medical", "medicalThreshold", "medicalAboveThreshold",
                                     "otherDependantsMedical"};
        double sum = 0.0;
        bool inPartB = false;
        for (const CField* field : page->fieldList()) {
            if (field->name() == QLatin1String("basicPersonal"))
                inPartB = true;
            if (field->name() == QLatin1String("totalAmounts"))
                break;
            if (inPartB && !field->isHidden() && field->kind() == FieldKind::Float && !working.contains(field->name()))
                sum += static_cast<const CFloatField*>(field)->m_value;
        }
        QVERIFY(inPartB);
        QCOMPARE(taxrules::roundCents(sum), amountOf(*page, "totalAmounts"));
        QVERIFY(!page->findField(QStringLiteral("otherAmounts")));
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
            QVERIFY2(creditShownOn(*page, credit), credit.what);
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
