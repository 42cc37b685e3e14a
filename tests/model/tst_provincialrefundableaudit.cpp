// Every refundable credit of the twelve 2024 provincial and territorial
// forms (the 479 forms, the 428's Part D, Schedule NB(S12)) is in the table
// of companion/rules/provincialrefundablecredits2024.cpp with how this
// program takes it, and the table holds: a credit worked out shows on the
// province's page, a credit the return can hold an amount for is named
// when it does, and every credit not worked out is in the README's list
// of what the program does not do. A credit on a page and in no row fails.
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

#include <cstring>
#include <set>

#include "companion/forms/federal/credits.h"
#include "companion/rules/province.h"
#include "companion/rules/provincialformlines2024.h"
#include "companion/rules/provincialrefundablecredits2024.h"
#include "model/notcomputed.h"
#include "provincialformskit.h"

using namespace provincialformskit;
using taxrules::RefundableCreditRow;
using taxrules::RefundableCreditTaken;

Q_DECLARE_METATYPE(const RefundableCreditRow*)

namespace {

QString flowing(const QString& text)
{
    return QString(text).replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
}

void rowPerCredit(RefundableCreditTaken taken)
{
    QTest::addColumn<const RefundableCreditRow*>("row");
    for (const RefundableCreditRow& row : taxrules::provincialRefundableCredits2024())
        if (row.taken == taken)
            QTest::newRow((QByteArray(row.form) + " " + row.credit).constData()) << &row;
}

// The fields of a 479 page that are amounts a credit starts from, not credits.
// Manitoba's personal tax credit shows its lines 6 to 18 before the credit,
// and the others worked line by line theirs.
const std::set<QString> kNotCredits = {QStringLiteral("total"),
                                       QStringLiteral("transitCosts"),
                                       QStringLiteral("politicalContributions"),
                                       QStringLiteral("mbFamilyIncome"),
                                       QStringLiteral("mbBasic"),
                                       QStringLiteral("mbAgeSelf"),
                                       QStringLiteral("mbSpouse"),
                                       QStringLiteral("mbEligibleDependant"),
                                       QStringLiteral("mbDisability"),
                                       QStringLiteral("mbDisabledDependants"),
                                       QStringLiteral("mbDependentChildren"),
                                       QStringLiteral("mbCreditsTotal"),
                                       QStringLiteral("mbIncomeShare"),
                                       // British Columbia's sales tax credit's
                                       // lines 5 to 12 and its renter's
                                       // credit's reduction, the territories'
                                       // cost of living credits' lines.
                                       QStringLiteral("bcNetIncome"),
                                       QStringLiteral("bcSpouseNetIncome"),
                                       QStringLiteral("bcFamilyIncome"),
                                       QStringLiteral("bcSalesTaxThreshold"),
                                       QStringLiteral("bcSalesTaxIncome"),
                                       QStringLiteral("bcSalesTaxBasic"),
                                       QStringLiteral("bcSalesTaxSpouse"),
                                       QStringLiteral("bcSalesTaxReduction"),
                                       QStringLiteral("bcRenterIncomeAbove"),
                                       QStringLiteral("bcRenterReduction"),
                                       QStringLiteral("costOfLivingIncome"),
                                       QStringLiteral("ntBasic"),
                                       QStringLiteral("ntSupplementBase"),
                                       QStringLiteral("ntSpouseBasic"),
                                       QStringLiteral("ntSupplement"),
                                       QStringLiteral("nuBasic"),
                                       QStringLiteral("nuSupplement")};

} // namespace

class TestProvincialRefundableAudit : public QObject, private ProvincialFamily
{
    Q_OBJECT

    // The page a province shows its refundable credits on: its 479, or its
    // 428 where it has none (Prince Edward Island's Part D).
    const CTaxData_Form* creditsPage(int province)
    {
        const ENUMTYPE_FORM type479 = provincialFormOf(province, "479");
        const ENUMTYPE_FORM type = type479 ? type479 : taxFormOf(province);
        return person->GetFormData(type, true);
    }

    void typeOnInterview(const char* field, const QString& text)
    {
        CTaxData_Form* page = person->GetWizData(TAXWIZARD_PROVINCIAL, true);
        QVERIFY(page);
        CField* answer = page->findField(QString::fromLatin1(field));
        QVERIFY2(answer && !answer->isHidden(), field);
        QVERIFY(answer->setText(text));
        family->Calculate(FROM_TAXWIZARD, page);
    }
    void typeOnCreditsPage(int province, const char* field, double amount)
    {
        CTaxData_Form* page = person->GetFormData(provincialFormOf(province, "479"), true);
        QVERIFY(page);
        CFloatField* typed = amountField(*page, QString::fromLatin1(field));
        QVERIFY2(typed && !typed->isHidden() && !typed->isComputed(), field);
        typed->m_value = amount;
    }

    // A return that feeds the credit of the row as a user enters it: false
    // when the test knows no such return (a new row needs one here).
    bool feed(const RefundableCreditRow& row)
    {
        const int province = int(row.province);
        const QString key = QString::fromLatin1(getProvCode(province)) + QLatin1Char(' ') + QLatin1String(row.field);
        startFamily(province);
        t1->line13000NotOnSlip.m_value = 30000;
        const QDate senior(1950, 6, 1);
        if (key == QLatin1String("ON care")) {
            t1->line13000NotOnSlip.m_value = 0;
            employedAt55000(province);
            dependant(DEP_REL_CHILD, 2020, 0, 0);
            auto& t778 = static_cast<TaxData_T778New&>(*person->NewFormDataItem(FORM_T778, 0, true, 0, true)->data);
            t778.OwnAmount.m_value = 5000;
            t778.ChildrenUnder7.m_value = 1;
        } else if (key == QLatin1String("ON careAtHome")) {
            t1->BirthDate.m_value = senior;
            t1->MedicalOwn1.m_value = 5000;
        } else if (key == QLatin1String("ON seniorsTransit")) {
            t1->BirthDate.m_value = senior;
            family->Calculate(0, nullptr);
            typeOnInterview("transitCosts", QStringLiteral("1000"));
        } else if (key == QLatin1String("ON political") || key == QLatin1String("NU political")) {
            t1->line13000NotOnSlip.m_value = 60000;
            family->Calculate(0, nullptr);
            typeOnInterview("politicalContributions", QStringLiteral("500"));
        } else if (key == QLatin1String("BC salesTax") || key == QLatin1String("MB personal")) {
            t1->line13000NotOnSlip.m_value = 15000;
        } else if (key == QLatin1String("BC homeRenovation")) {
            t1->BirthDate.m_value = senior;
            typeOnCreditsPage(province, "homeRenovationExpenses", 4000);
        } else if (key == QLatin1String("NB homeRenovation")) {
            t1->BirthDate.m_value = senior;
            typeOnCreditsPage(province, "nbHomeRenovationExpenses", 4000);
        } else if (key == QLatin1String("BC renter")) {
            family->Calculate(0, nullptr);
            typeOnInterview("rentPaid", QStringLiteral("12000"));
            typeOnInterview("rentMonths", QStringLiteral("12"));
        } else if (key == QLatin1String("NS volunteerFirefighters")) {
            family->Calculate(0, nullptr);
            typeOnInterview("onVolunteerList", QStringLiteral("1"));
        } else if (key == QLatin1String("PE volunteerFirefighterCredit")) {
            t1->line31220VolunteerFirefighters.m_value = 6000;
        } else if (key == QLatin1String("NL physicalActivity")) {
            typeOnCreditsPage(province, "physicalActivityExpenses", 1500);
        } else if (key == QLatin1String("NT costOfLiving") || key == QLatin1String("NU costOfLiving")) {
            t1->line13000NotOnSlip.m_value = 27000;
        } else
            return false;
        family->Calculate(0, nullptr);
        return true;
    }

private slots:
    // Each credit worked out, fed by a return that holds what it starts
    // from, gives a figure on its line of the page, and line 47900 holds it.
    void computedCreditIsFedToItsLine_data() { rowPerCredit(RefundableCreditTaken::Computed); }
    void computedCreditIsFedToItsLine()
    {
        QFETCH(const RefundableCreditRow*, row);
        QVERIFY2(feed(*row), "no return feeds this credit in the test");
        const CTaxData_Form* page = creditsPage(int(row->province));
        QVERIFY(page);
        const QString field = QString::fromLatin1(row->field);
        QVERIFY2(page->findField(field) && !page->findField(field)->isHidden(), row->field);
        const double credit = amountOf(*page, field);
        QVERIFY2(credit > 0.005, qPrintable(field + QStringLiteral(" = ") + QString::number(credit)));
        QVERIFY2(t1->line47900ProvincialCredits.m_value >= credit - 0.005,
                 qPrintable(QString::number(t1->line47900ProvincialCredits.m_value)));
        QVERIFY(notComputedByThisProgram(*person).filter(QStringLiteral("line 47900")).isEmpty());
    }

    void computedCreditShowsOnThePage_data() { rowPerCredit(RefundableCreditTaken::Computed); }
    void computedCreditShowsOnThePage()
    {
        QFETCH(const RefundableCreditRow*, row);
        QVERIFY(*row->source);
        const int province = int(row->province);
        startFamily(province);
        const CTaxData_Form* page = creditsPage(province);
        QVERIFY(page);
        const CField* field = page->findField(QString::fromLatin1(row->field));
        QVERIFY2(field, row->field);
        QVERIFY2(!field->isHidden(), row->field);
        // In its form's words: a 479 page names no other jurisdiction's
        // credit ("Cost of living tax credit", not "... (Nunavut, Northwest
        // Territories)"); a credit of a 428's Part D stands among that
        // form's lines, under its part.
        if (QByteArray(row->form).startsWith("PE428"))
            QVERIFY2(field->label().contains(QString::fromUtf8(row->credit), Qt::CaseInsensitive), qPrintable(field->label()));
        else
            QCOMPARE(field->label(), QString::fromUtf8(row->credit));
    }

    // Every credit a 479 page shows for its province is a row of the table.
    void everyCreditOnAPageHasARow_data() { rowPerJurisdiction(); }
    void everyCreditOnAPageHasARow()
    {
        QFETCH(int, province);
        const ENUMTYPE_FORM type = provincialFormOf(province, "479");
        if (!type)
            return;
        startFamily(province);
        const CTaxData_Form* page = person->GetFormData(type, true);
        QVERIFY(page);
        for (const CField* field : page->fieldList()) {
            if (field->isHidden() || !field->isComputed() || field->kind() != FieldKind::Float
                || kNotCredits.count(field->name()))
                continue;
            bool inTable = false;
            for (const RefundableCreditRow& row : taxrules::provincialRefundableCredits2024())
                inTable = inTable
                          || (int(row.province) == province && row.taken == RefundableCreditTaken::Computed
                              && field->name() == QLatin1String(row.field));
            QVERIFY2(inTable, qPrintable(field->name()));
        }
        // And every credit the forms' table lists for the province.
        for (const taxrules::FormLine& credit : taxrules::provincialCreditLines2024(taxrules::Province(province))) {
            bool inTable = false;
            for (const RefundableCreditRow& row : taxrules::provincialRefundableCredits2024())
                inTable = inTable
                          || (int(row.province) == province && credit.shownIn
                              && std::strcmp(row.field, credit.shownIn) == 0);
            QVERIFY2(inTable, credit.what);
        }
    }

    // A credit fed by an answer of the province's page is named when the
    // answer holds an amount (Validate Return, and the list of what is not
    // computed, under line 47900), and not otherwise.
    void namedCreditIsNamedWhenFed_data() { rowPerCredit(RefundableCreditTaken::Named); }
    void namedCreditIsNamedWhenFed()
    {
        QFETCH(const RefundableCreditRow*, row);
        const int province = int(row->province);
        startFamily(province);
        t1->line13000NotOnSlip.m_value = 20000;
        family->Calculate(-1, nullptr);
        const QString credit = QString::fromUtf8(row->credit).toLower();
        auto named = [&]() {
            for (const QString& item : notComputedByThisProgram(*person))
                if (item.startsWith(QLatin1String("line 47900: the provincial ")) && item.contains(credit))
                    return true;
            return false;
        };
        QVERIFY(!named());
        CTaxData_Form* page = person->GetWizData(TAXWIZARD_PROVINCIAL, true);
        QVERIFY(page);
        CField* feed = page->findField(QString::fromLatin1(row->field));
        QVERIFY2(feed, row->field);
        QVERIFY(feed->setText(QStringLiteral("1200")));
        family->Calculate(FROM_TAXWIZARD, page);
        QVERIFY2(named(), qPrintable(notComputedByThisProgram(*person).join(QLatin1Char('\n'))));
    }

    // The README's list of what the program does not do names every credit
    // not worked out, by the form's words.
    void readmeNamesEveryCreditNotComputed()
    {
        QFile readme(QStringLiteral(VR_TESTS_SOURCE_DIR "/../README.md"));
        QVERIFY(readme.open(QIODevice::ReadOnly));
        const QString text = flowing(QString::fromUtf8(readme.readAll()));
        for (const RefundableCreditRow& row : taxrules::provincialRefundableCredits2024())
            if (row.taken != RefundableCreditTaken::Computed)
                QVERIFY2(text.contains(QString::fromUtf8(row.credit)), row.credit);
    }
};

QTEST_GUILESS_MAIN(TestProvincialRefundableAudit)
#include "tst_provincialrefundableaudit.moc"
