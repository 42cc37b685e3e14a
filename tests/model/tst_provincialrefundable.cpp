// Refundable credits of the provinces' 479 forms that every resident claims
// from the return itself (no answer of the interview needed), on line
// 47900. Worked by hand from the 2024 forms, entered as a user enters them
// and run through the family's calculation with the shipped plug-ins.
//
// Manitoba's personal tax credit (MB479 lines 7 to 19): 195 for the
// claimant, 195 for a spouse, 113 at 65 or older (born in 1959 or earlier),
// 26 for each dependent child, less 1 % of family net income:
//   single, 40, 15,000 of other income: 195 - 150 = 45.00.
//   single, 40, 27,000: 195 - 270 < 0: nil.
//   single, born 1957, 30,000: 195 + 113 - 300 = 8.00.
//   married, 40, 18,000, the spouse without income, a child born 2015:
//     195 + 195 + 26 - 180 = 236.00.
//   the same couple in Saskatchewan, whose forms have no such credit: nil.
// Nunavut's cost of living tax credit (NU479 lines 1 to 14): 2 % of
// adjusted net income, at most 1,500, and for a single parent 2 % above
// 60,000, at most 255.12:
//   single, 27,000: 540.00.
//   single parent (a child born 2015), 70,000: 1,400 + 2 % x 10,000 = 200:
//     1,600.00.
//   married, 90,000: 1,800, at most 1,500.00.
// The Northwest Territories' cost of living tax credit (NT479): the basic
// credit 2.6 % of adjusted net income to 12,000 (312), 1.25 % to 48,000, 1 %
// to 66,000 (at most 942); the supplement 350, 350 more with a spouse, less
// both basic credits; the two at most 942:
//   single, 27,000: 312 + 1.25 % x 15,000 = 187.50: 499.50, no supplement.
//   single, 10,000: 260.00 + the supplement 350 - 260 = 90: 350.00.
//   married, 18,000, the spouse without income: 312 + 75 = 387.00 + the
//     supplement 700 - 387 - 0 = 313: 700.00.
//   single, 80,000: 942.00.
// British Columbia's home renovation tax credit for seniors and persons with
// disabilities (BC479 line 60480, Schedule BC(S12); gov.bc.ca: 10 % of the
// eligible expenses, at most 10,000 of them, for someone 65 or older or
// eligible for the disability amount, or living with such a family member),
// typed on the BC479; 30,000 of other income, no rent:
//   born 1957 (67), 4,000 of expenses: 10 % x 4,000 = 400.00.
//   born 1957, 15,000: 10 % x 10,000 = 1,000.00.
//   born 1984 (40), 4,000, living with no senior: nil.
//   born 1984, 4,000, living with a senior: 400.00.
// New Brunswick's seniors' home renovation tax credit (Schedule NB(S12),
// line 60360; gnb.ca: 10 % of at most 10,000 of eligible expenses, for
// someone 65 or older or living with a family member who is):
//   born 1957, 4,000: 400.00.
//   born 1984, living with a senior, 12,000: 10 % x 10,000 = 1,000.00.
//   born 1984, alone, 4,000: nil.
// Newfoundland and Labrador's physical activity tax credit (NL479 line 62000;
// 17.4 % of at most 2,000 of the family's fees):
//   1,500: 17.4 % x 1,500 = 261.00.
//   3,000: 17.4 % x 2,000 = 348.00.
// Ontario's seniors care at home tax credit (ON479 line 63095; ontario.ca:
// 25 % of the ON428's allowable medical expenses, line 58769, at most 1,500,
// less 5 % of family net income above 35,000, at 70 or older or with a
// spouse who is, family net income under 65,000), 5,000 of own medical
// expenses unless said:
//   born 1950, 30,000 of other income: threshold the lesser of 2,806 and
//     3 % x 30,000 = 900: 4,100; 25 % = 1,025.00, no reduction: 1,025.00.
//   born 1950, 50,000, 8,000 of expenses: 8,000 - 1,500 = 6,500; 25 % =
//     1,625, at most 1,500, less 5 % x 15,000 = 750: 750.00.
//   born 1959 (65), 30,000: nil.
//   born 1959, married to a spouse born 1950 whose net income is 10,000:
//     1,025 less 5 % x (40,000 - 35,000) = 250: 775.00.
//   born 1950, 70,000: family income above 65,000, nil.
#include <QDate>
#include <QtTest>
#include <list>
#include <utility>

#include "companion/forms/dependantinfostruct.h"
#include "companion/forms/schedules/taxdata_sch2.h"
#include "companion/forms/schedules/taxdata_sch5.h"
#include "companion/forms/taxtypes.h"
#include "provincialformskit.h"

using namespace provincialformskit;

namespace {
bool isPositiveCredit(double credit) { return credit > 0.005; }
} // namespace

class TestProvincialRefundable : public QObject, private ProvincialFamily
{
    Q_OBJECT

private slots:
    void cleanup() { family.reset(); }

    void creditsFromTheReturn_data()
    {
        QTest::addColumn<int>("province");
        QTest::addColumn<int>("marital");
        QTest::addColumn<int>("birthYear");
        QTest::addColumn<double>("income");
        QTest::addColumn<bool>("child");
        QTest::addColumn<double>("line47900");
        QTest::addColumn<QString>("field"); // the 479's line for the credit
        QTest::newRow("MB single 15,000") << int(PROV_MB) << kSingle << 1984 << 15000.0 << false << 45.0
                                          << "personal";
        QTest::newRow("MB single 27,000") << int(PROV_MB) << kSingle << 1984 << 27000.0 << false << 0.0
                                          << "personal";
        QTest::newRow("MB senior 30,000") << int(PROV_MB) << kSingle << 1957 << 30000.0 << false << 8.0
                                          << "personal";
        QTest::newRow("MB couple and child") << int(PROV_MB) << kMarried << 1984 << 18000.0 << true << 236.0
                                             << "personal";
        QTest::newRow("SK couple and child") << int(PROV_SK) << kMarried << 1984 << 18000.0 << true << 0.0
                                             << "";
        QTest::newRow("NU single 27,000") << int(PROV_NU) << kSingle << 1984 << 27000.0 << false << 540.0
                                          << "costOfLiving";
        QTest::newRow("NU single parent 70,000") << int(PROV_NU) << kSingle << 1984 << 70000.0 << true << 1600.0
                                                 << "costOfLiving";
        QTest::newRow("NT single 27,000") << int(PROV_NT) << kSingle << 1984 << 27000.0 << false << 499.5
                                          << "costOfLiving";
        QTest::newRow("NT single 10,000") << int(PROV_NT) << kSingle << 1984 << 10000.0 << false << 350.0
                                          << "costOfLiving";
        QTest::newRow("NT couple 18,000") << int(PROV_NT) << kMarried << 1984 << 18000.0 << false << 700.0
                                          << "costOfLiving";
        QTest::newRow("NT single 80,000") << int(PROV_NT) << kSingle << 1984 << 80000.0 << false << 942.0
                                          << "costOfLiving";
        QTest::newRow("NU couple 90,000") << int(PROV_NU) << kMarried << 1984 << 90000.0 << false << 1500.0
                                          << "costOfLiving";
    }
    void creditsFromTheReturn()
    {
        QFETCH(int, province);
        QFETCH(int, marital);
        QFETCH(int, birthYear);
        QFETCH(double, income);
        QFETCH(bool, child);
        QFETCH(double, line47900);
        QFETCH(QString, field);
        startFamily(province, marital);
        t1->BirthDate.m_value = QDate(birthYear, 6, 1);
        t1->line13000NotOnSlip.m_value = income;
        if (marital == kMarried)
            t1->SpouseNetIncome.m_value = 0;
        if (child) {
            DependantInfo& d = dependant(DEP_REL_CHILD, 2015, 0, 0);
            d.firstName = CString("Leo");
        }
        family->Calculate(0, nullptr);
        QCOMPARE(t1->line47900ProvincialCredits.m_value, line47900);
        if (!field.isEmpty()) {
            const CTaxData_Form* credits = person->GetFormData(provincialFormOf(province, "479"), true);
            QVERIFY(credits);
            QCOMPARE(amountOf(*credits, field), line47900);
            QVERIFY(!credits->findField(field)->isHidden());
            QCOMPARE(amountOf(*credits, QStringLiteral("total")), line47900);
        }
    }

    // Manitoba's personal tax credit line by line, on the MB479 page. The
    // 2024 MB479 (lines 6 to 19): family income (line 6); 195 basic credit
    // (line 7); 113 age credit for self (line 8); the spouse's 195, age 113
    // and disability 113 (lines 9 to 12, 60900); 195 for an eligible
    // dependant claimed on line 58160 of the MB428 (line 13); 113 for each
    // disability claim for self or a dependant other than the spouse (line
    // 14); 62 for each disabled dependant born in 2006 or earlier (line 15);
    // 26 for each dependent child born in 2006 or later (line 16), the one
    // claimed as eligible dependant being on line 13 (as on the MB428-A's
    // line 9); line 17 their total, line 18 1 % of line 6, line 19 the
    // credit. Other income only, no spouse:
    //   A single parent of 44,485.00 claiming his son Leo (born 2015, no
    //   income, eligible for the disability amount, which the MB428 takes on
    //   line 58480) as eligible dependant: 195 + 195 + 1 x 113 = 503.00;
    //   less 444.85: 58.15.
    //   A parent of 15,000.00 whose child (born 2015, no impairment) is not
    //   claimed as eligible dependant: 195 + 1 x 26 = 221.00; less 150.00:
    //   71.00.
    //   A married person of 20,000.00 whose spouse, without income, is
    //   eligible for the disability amount (the spouse's 9,872 on the
    //   federal Schedule 2): 195; the spouse's 195 + 113 (line 11,
    //   "Disability credit for spouse or common-law partner") = 308.00 on
    //   line 12; 195 + 308 = 503.00; less 1 % of 20,000 = 200.00: 303.00.
    //   A parent of 5,000.00 whose infirm son (born 1999, no income, not
    //   eligible for the disability amount) lives with him: the MB428 takes
    //   him on line 58400 (on 58200 when he lives elsewhere), a disabled
    //   dependant born in 2006 or earlier either way, as the MB428-A's line 8
    //   counts him: 195 + 1 x 62 = 257.00; less 50.00: 207.00.
    void manitobaPersonalCreditLineByLine_data()
    {
        QTest::addColumn<double>("income");
        QTest::addColumn<bool>("disabledSpouse");
        QTest::addColumn<double>("spouse");            // line 12 (lines 9 to 11)
        QTest::addColumn<bool>("disabledSonAsEligibleDependant");
        QTest::addColumn<double>("eligibleDependant"); // line 13
        QTest::addColumn<int>("disabilityClaims");     // line 14
        QTest::addColumn<int>("disabledDependants");   // line 15
        QTest::addColumn<int>("children");             // line 16
        QTest::addColumn<double>("total");             // line 17
        QTest::addColumn<double>("incomeShare");       // line 18
        QTest::addColumn<double>("credit");            // line 19
        QTest::newRow("disabled son as eligible dependant")
            << 44485.0 << false << 0.0 << true << 195.0 << 1 << 0 << 0 << 503.0 << 444.85 << 58.15;
        QTest::newRow("child not claimed as eligible dependant")
            << 15000.0 << false << 0.0 << false << 0.0 << 0 << 0 << 1 << 221.0 << 150.0 << 71.0;
        QTest::newRow("spouse eligible for the disability amount")
            << 20000.0 << true << 308.0 << false << 0.0 << 0 << 0 << 0 << 503.0 << 200.0 << 303.0;
        QTest::newRow("infirm son 25 living with his parent")
            << 5000.0 << false << 0.0 << false << 0.0 << 0 << 1 << 0 << 257.0 << 50.0 << 207.0;
    }
    void manitobaPersonalCreditLineByLine()
    {
        QFETCH(double, income);
        QFETCH(bool, disabledSpouse);
        QFETCH(double, spouse);
        QFETCH(bool, disabledSonAsEligibleDependant);
        QFETCH(double, eligibleDependant);
        QFETCH(int, disabilityClaims);
        QFETCH(int, disabledDependants);
        QFETCH(int, children);
        QFETCH(double, total);
        QFETCH(double, incomeShare);
        QFETCH(double, credit);
        startFamily(PROV_MB, disabledSpouse ? kMarried : kSingle);
        t1->line13000NotOnSlip.m_value = income;
        if (disabledSpouse) {
            t1->SpouseNetIncome.m_value = 0;
            auto& sch2 = static_cast<TaxData_Sch2&>(*person->GetFormData(FORM_SCH2, true));
            sch2.SpouseDisabilityAmount.m_value = 9872;
        } else if (disabledSonAsEligibleDependant) {
            disabledSon();
            auto& sch5 = static_cast<TaxData_Sch5&>(*person->GetFormData(FORM_SCH5, true));
            sch5.ClaimEligibleDependant.m_value = 1;
            sch5.DependantNetIncome.m_value = 0;
        } else if (disabledDependants > 0) {
            QVERIFY(infirmAdultSon(true));
        } else {
            DependantInfo& d = dependant(DEP_REL_CHILD, 2015, 0, 0);
            d.firstName = CString("Leo");
        }
        family->Calculate(0, nullptr);
        QCOMPARE(t1->line23600NetIncome.m_value, income);
        if (disabledSonAsEligibleDependant)
            QVERIFY(t1->line31800DisabilityTransferred.m_value > 0);
        QCOMPARE(t1->line47900ProvincialCredits.m_value, credit);
        const CTaxData_Form* mb479 = formInTree(person, provincialFormOf(PROV_MB, "479"));
        QVERIFY(mb479);
        const struct {
            const char* field;
            double value;
        } lines[] = {{"mbFamilyIncome", income},      {"mbBasic", 195.0},
                     {"mbAgeSelf", 0.0},              {"mbSpouse", spouse},
                     {"mbEligibleDependant", eligibleDependant},
                     {"mbDisability", 113.0 * disabilityClaims},
                     {"mbDisabledDependants", 62.0 * disabledDependants},   {"mbDependentChildren", 26.0 * children},
                     {"mbCreditsTotal", total},       {"mbIncomeShare", incomeShare},
                     {"personal", credit},            {"total", credit}};
        for (const auto& line : lines) {
            const QString name = QString::fromLatin1(line.field);
            QVERIFY2(!mb479->findField(name)->isHidden(), line.field);
            QVERIFY2(qFuzzyCompare(1.0 + amountOf(*mb479, name), 1.0 + line.value),
                     qPrintable(name + QStringLiteral(": ") + QString::number(amountOf(*mb479, name))));
        }
        QCOMPARE(mb479->findField(QStringLiteral("mbDisabilityClaims"))->text(), QString::number(disabilityClaims));
        QCOMPARE(mb479->findField(QStringLiteral("mbDependentChildClaims"))->text(), QString::number(children));
        QVERIFY(!mb479->findField(QStringLiteral("mbDisabilityClaims"))->isHidden());
    }

    // British Columbia's sales tax and renter's credits and the territories'
    // cost of living credits line by line, on the province's 479 page, each
    // line worked by hand from the forms' rules (other income only, born in
    // 1984, the spouse's net income as typed on the T1):
    // The BC479's sales tax credit (lines 5 to 13; gov.bc.ca, 2024: 75 and 75
    // for a spouse, less 2 % of adjusted family net income above 15,000, or
    // 18,000 with a spouse):
    //   single, 15,000: line 5 15,000; line 6 15,000; line 7 15,000; line 8
    //     nil; line 9 75; line 12 nil; line 13 75.00.
    //   single, 17,000: line 8 2,000; line 12 2 % x 2,000 = 40.00; line 13
    //     75 - 40 = 35.00.
    //   married, 20,000, the spouse 3,000: line 5 20,000 and 3,000; line 6
    //     23,000; line 7 18,000; line 8 5,000; lines 9 and 10 75 each; line
    //     12 100.00; line 13 150 - 100 = 50.00.
    //   single, 70,000, 12,000 of rent for 12 months: line 8 55,000, line 12
    //     1,100.00, no sales tax credit; the renter's credit (gov.bc.ca,
    //     2024: 400 less 2 % of adjusted family net income above 63,000):
    //     7,000 above, 140.00 off: 260.00.
    // The NT479 (2.6 % of adjusted net income to 12,000, 1.25 % to 48,000, 1 %
    // to 66,000, at most 942; the supplement 350, and 350 for a spouse, less
    // both basic credits; the two at most 942):
    //   single, 27,000: basic 312 + 1.25 % x 15,000 = 187.50: 499.50; the
    //     supplement 350 - 499.50 < 0: nil; 499.50.
    //   single, 10,000: basic 260.00; supplement 350 - 260 = 90.00; 350.00.
    //   married, 18,000, the spouse without income: basic 312 + 75 = 387.00;
    //     700 - 387 - 0 = 313.00; 700.00.
    // The NU479 (2 % of adjusted net income, at most 1,500; a single parent's
    // supplement 2 % above 60,000, at most 255.12):
    //   single parent (a child born 2015), 70,000: 1,400.00 + 2 % x 10,000 =
    //     200.00: 1,600.00.
    //   married, 90,000: 1,800, at most 1,500.00; no supplement.
    void creditLinesOnThePage_data()
    {
        QTest::addColumn<int>("province");
        QTest::addColumn<int>("marital");
        QTest::addColumn<double>("income");
        QTest::addColumn<double>("spouseIncome");
        QTest::addColumn<bool>("child");
        QTest::addColumn<double>("rent"); // for twelve months
        QTest::addColumn<double>("line47900");
        QTest::addColumn<QString>("lines"); // "field=amount" each, space apart
        QTest::newRow("BC single 15,000")
            << int(PROV_BC) << kSingle << 15000.0 << 0.0 << false << 0.0 << 75.0
            << "bcNetIncome=15000 bcSpouseNetIncome=0 bcFamilyIncome=15000 bcSalesTaxThreshold=15000 "
               "bcSalesTaxIncome=0 bcSalesTaxBasic=75 bcSalesTaxSpouse=0 bcSalesTaxReduction=0 salesTax=75 "
               "bcRenterIncomeAbove=0 bcRenterReduction=0 renter=0";
        QTest::newRow("BC single 17,000")
            << int(PROV_BC) << kSingle << 17000.0 << 0.0 << false << 0.0 << 35.0
            << "bcFamilyIncome=17000 bcSalesTaxThreshold=15000 bcSalesTaxIncome=2000 bcSalesTaxBasic=75 "
               "bcSalesTaxReduction=40 salesTax=35";
        QTest::newRow("BC couple 20,000 and 3,000")
            << int(PROV_BC) << kMarried << 20000.0 << 3000.0 << false << 0.0 << 50.0
            << "bcNetIncome=20000 bcSpouseNetIncome=3000 bcFamilyIncome=23000 bcSalesTaxThreshold=18000 "
               "bcSalesTaxIncome=5000 bcSalesTaxBasic=75 bcSalesTaxSpouse=75 bcSalesTaxReduction=100 salesTax=50";
        QTest::newRow("BC renter 70,000")
            << int(PROV_BC) << kSingle << 70000.0 << 0.0 << false << 12000.0 << 260.0
            << "bcFamilyIncome=70000 bcSalesTaxIncome=55000 bcSalesTaxReduction=1100 salesTax=0 "
               "bcRenterIncomeAbove=7000 bcRenterReduction=140 renter=260";
        QTest::newRow("NT single 27,000")
            << int(PROV_NT) << kSingle << 27000.0 << 0.0 << false << 0.0 << 499.5
            << "costOfLivingIncome=27000 ntBasic=499.5 ntSupplementBase=350 ntSpouseBasic=0 ntSupplement=0 "
               "costOfLiving=499.5";
        QTest::newRow("NT single 10,000")
            << int(PROV_NT) << kSingle << 10000.0 << 0.0 << false << 0.0 << 350.0
            << "costOfLivingIncome=10000 ntBasic=260 ntSupplementBase=350 ntSupplement=90 costOfLiving=350";
        QTest::newRow("NT couple 18,000")
            << int(PROV_NT) << kMarried << 18000.0 << 0.0 << false << 0.0 << 700.0
            << "costOfLivingIncome=18000 ntBasic=387 ntSupplementBase=700 ntSpouseBasic=0 ntSupplement=313 "
               "costOfLiving=700";
        QTest::newRow("NU single parent 70,000")
            << int(PROV_NU) << kSingle << 70000.0 << 0.0 << true << 0.0 << 1600.0
            << "costOfLivingIncome=70000 nuBasic=1400 nuSupplement=200 costOfLiving=1600";
        QTest::newRow("NU couple 90,000")
            << int(PROV_NU) << kMarried << 90000.0 << 0.0 << false << 0.0 << 1500.0
            << "costOfLivingIncome=90000 nuBasic=1500 nuSupplement=0 costOfLiving=1500";
    }
    void creditLinesOnThePage()
    {
        QFETCH(int, province);
        QFETCH(int, marital);
        QFETCH(double, income);
        QFETCH(double, spouseIncome);
        QFETCH(bool, child);
        QFETCH(double, rent);
        QFETCH(double, line47900);
        QFETCH(QString, lines);
        startFamily(province, marital);
        t1->BirthDate.m_value = QDate(1984, 6, 1);
        t1->line13000NotOnSlip.m_value = income;
        if (marital == kMarried)
            t1->SpouseNetIncome.m_value = spouseIncome;
        if (child)
            dependant(DEP_REL_CHILD, 2015, 0, 0).firstName = CString("Leo");
        if (rent > 0) {
            family->Calculate(0, nullptr);
            CTaxData_Form* interview = person->GetWizData(TAXWIZARD_PROVINCIAL, true);
            QVERIFY(interview);
            QVERIFY(interview->findField(QStringLiteral("rentPaid"))->setText(QString::number(rent)));
            QVERIFY(interview->findField(QStringLiteral("rentMonths"))->setText(QStringLiteral("12")));
        }
        family->Calculate(0, nullptr);
        QCOMPARE(t1->line47900ProvincialCredits.m_value, line47900);
        const CTaxData_Form* page = formInTree(person, provincialFormOf(province, "479"));
        QVERIFY(page);
        for (const QString& line : lines.split(QLatin1Char(' '))) {
            const QString name = line.section(QLatin1Char('='), 0, 0);
            const double expected = line.section(QLatin1Char('='), 1).toDouble();
            const CField* field = page->findField(name);
            QVERIFY2(field && !field->isHidden(), qPrintable(name));
            QVERIFY2(qFuzzyCompare(1.0 + amountOf(*page, name), 1.0 + expected),
                     qPrintable(name + QStringLiteral(": ") + QString::number(amountOf(*page, name))));
        }
        QCOMPARE(amountOf(*page, QStringLiteral("total")), line47900);
    }

    // The lines of one province's credits stay off the others' pages.
    void creditLinesOnlyOnTheirProvincesPage_data()
    {
        QTest::addColumn<int>("province");
        QTest::addColumn<QString>("offThePage");
        QTest::newRow("MB") << int(PROV_MB)
                            << "bcFamilyIncome bcSalesTaxReduction bcRenterReduction costOfLivingIncome ntBasic nuBasic";
        QTest::newRow("BC") << int(PROV_BC) << "costOfLivingIncome ntSupplement nuSupplement mbFamilyIncome";
        QTest::newRow("NT") << int(PROV_NT) << "nuBasic nuSupplement bcFamilyIncome bcSalesTaxThreshold";
        QTest::newRow("NU") << int(PROV_NU) << "ntBasic ntSupplementBase ntSpouseBasic ntSupplement bcNetIncome";
    }
    void creditLinesOnlyOnTheirProvincesPage()
    {
        QFETCH(int, province);
        QFETCH(QString, offThePage);
        startFamily(province);
        const CTaxData_Form* page = person->GetFormData(provincialFormOf(province, "479"), true);
        QVERIFY(page);
        for (const QString& name : offThePage.split(QLatin1Char(' '))) {
            const CField* field = page->findField(name);
            QVERIFY2(field && field->isHidden(), qPrintable(name));
        }
    }

    void homeRenovation_data()
    {
        QTest::addColumn<int>("province");
        QTest::addColumn<int>("birthYear");
        QTest::addColumn<double>("expenses");
        QTest::addColumn<bool>("livesWithSenior");
        QTest::addColumn<double>("credit");
        QTest::newRow("BC 67, 4,000") << int(PROV_BC) << 1957 << 4000.0 << false << 400.0;
        QTest::newRow("BC 67, 15,000: the first 10,000") << int(PROV_BC) << 1957 << 15000.0 << false << 1000.0;
        QTest::newRow("BC 40, alone") << int(PROV_BC) << 1984 << 4000.0 << false << 0.0;
        QTest::newRow("BC 40, living with a senior") << int(PROV_BC) << 1984 << 4000.0 << true << 400.0;
        QTest::newRow("NB 67, 4,000") << int(PROV_NB) << 1957 << 4000.0 << false << 400.0;
        QTest::newRow("NB 40, living with a senior, 12,000") << int(PROV_NB) << 1984 << 12000.0 << true << 1000.0;
        QTest::newRow("NB 40, alone") << int(PROV_NB) << 1984 << 4000.0 << false << 0.0;
    }
    void homeRenovation()
    {
        QFETCH(int, province);
        QFETCH(int, birthYear);
        QFETCH(double, expenses);
        QFETCH(bool, livesWithSenior);
        QFETCH(double, credit);
        startFamily(province, kSingle);
        t1->BirthDate.m_value = QDate(birthYear, 6, 1);
        t1->line13000NotOnSlip.m_value = 30000;
        CTaxData_Form* form479 = person->GetFormData(provincialFormOf(province, "479"), true);
        QVERIFY(form479);
        // Each province's schedule has its own line for the expenses.
        const QString own = province == PROV_BC ? QStringLiteral("homeRenovationExpenses")
                                                : QStringLiteral("nbHomeRenovationExpenses");
        const QString other = province == PROV_BC ? QStringLiteral("nbHomeRenovationExpenses")
                                                  : QStringLiteral("homeRenovationExpenses");
        CFloatField* typed = amountField(*form479, own);
        QVERIFY(typed);
        QVERIFY(!typed->isHidden() && !typed->isComputed());
        QVERIFY(form479->findField(other)->isHidden());
        typed->m_value = expenses;
        auto* living = dynamic_cast<CBoolField*>(form479->findField(QStringLiteral("livesWithSeniorOrDisabled")));
        QVERIFY(living && !living->isHidden());
        living->m_value = livesWithSenior ? 1 : 0;
        family->Calculate(0, nullptr);
        QCOMPARE(amountOf(*form479, QStringLiteral("homeRenovation")), credit);
        QCOMPARE(amountOf(*form479, QStringLiteral("total")), credit);
        QCOMPARE(t1->line47900ProvincialCredits.m_value, credit);
        // What was typed stays as typed through the calculation.
        QCOMPARE(typed->m_value, expenses);
        // Expenses that give nothing are named by Validate Return.
        const QStringList named = leftOutMessages().filter(QStringLiteral("home renovation expenses"));
        QCOMPARE(named.size(), isPositiveCredit(credit) ? 0 : 1);
        if (!named.isEmpty())
            QVERIFY2(named.front().startsWith(QStringLiteral("The home renovation expenses on the %1 give no credit")
                                                  .arg(province == PROV_BC ? "BC479" : "NB479")),
                     qPrintable(named.front()));
    }

    void nlPhysicalActivity_data()
    {
        QTest::addColumn<double>("expenses");
        QTest::addColumn<double>("credit");
        QTest::newRow("1,500") << 1500.0 << 261.0;
        QTest::newRow("3,000: the first 2,000") << 3000.0 << 348.0;
    }
    void nlPhysicalActivity()
    {
        QFETCH(double, expenses);
        QFETCH(double, credit);
        startFamily(PROV_NL, kSingle);
        t1->line13000NotOnSlip.m_value = 30000;
        CTaxData_Form* nl479 = person->GetFormData(provincialFormOf(PROV_NL, "479"), true);
        QVERIFY(nl479);
        CFloatField* typed = amountField(*nl479, QStringLiteral("physicalActivityExpenses"));
        QVERIFY(typed && !typed->isHidden() && !typed->isComputed());
        typed->m_value = expenses;
        family->Calculate(0, nullptr);
        QCOMPARE(amountOf(*nl479, QStringLiteral("physicalActivity")), credit);
        QCOMPARE(amountOf(*nl479, QStringLiteral("total")), credit);
        QCOMPARE(t1->line47900ProvincialCredits.m_value, credit);
        QCOMPARE(typed->m_value, expenses);
    }

    void ontarioSeniorsCareAtHome_data()
    {
        QTest::addColumn<int>("birthYear");
        QTest::addColumn<double>("income");
        QTest::addColumn<double>("medical");
        QTest::addColumn<int>("spouseBirthYear"); // 0: single
        QTest::addColumn<double>("credit");
        QTest::newRow("74, 30,000") << 1950 << 30000.0 << 5000.0 << 0 << 1025.0;
        QTest::newRow("74, 50,000, at most 1,500") << 1950 << 50000.0 << 8000.0 << 0 << 750.0;
        QTest::newRow("65") << 1959 << 30000.0 << 5000.0 << 0 << 0.0;
        QTest::newRow("65, spouse of 74") << 1959 << 30000.0 << 5000.0 << 1950 << 775.0;
        QTest::newRow("74, 70,000") << 1950 << 70000.0 << 5000.0 << 0 << 0.0;
    }
    void ontarioSeniorsCareAtHome()
    {
        QFETCH(int, birthYear);
        QFETCH(double, income);
        QFETCH(double, medical);
        QFETCH(int, spouseBirthYear);
        QFETCH(double, credit);
        startFamily(PROV_ON, spouseBirthYear ? kMarried : kSingle);
        t1->BirthDate.m_value = QDate(birthYear, 6, 1);
        t1->line13000NotOnSlip.m_value = income;
        t1->MedicalOwn1.m_value = medical;
        if (spouseBirthYear) {
            t1->SpouseBirthDate.m_value = QDate(spouseBirthYear, 6, 1);
            t1->SpouseNetIncome.m_value = 10000;
        }
        family->Calculate(0, nullptr);
        const CTaxData_Form* on479 = person->GetFormData(provincialFormOf(PROV_ON, "479"), true);
        QVERIFY(on479);
        family->Calculate(0, nullptr);
        QCOMPARE(amountOf(*on479, QStringLiteral("careAtHome")), credit);
        QCOMPARE(t1->line47900ProvincialCredits.m_value, credit);
    }

    // A couple of one province shares one limit: 10,000 of home renovation
    // expenses (Schedules BC(S12) and NB(S12): "The combined amount that you
    // and your spouse or common-law partner can claim cannot be more than
    // $10,000"), 2,000 of physical activity fees for the family (NL479).
    // Validation between the spouses names the limit when the two returns
    // claim more together, and not when they claim it exactly.
    void sharedLimitsBetweenSpouses_data()
    {
        QTest::addColumn<int>("province");
        QTest::addColumn<double>("annClaims");
        QTest::addColumn<double>("benClaims");
        QTest::addColumn<QString>("message"); // empty: none
        QTest::newRow("BC 5,000 + 5,000") << int(PROV_BC) << 5000.0 << 5000.0 << QString();
        QTest::newRow("BC 6,000 + 5,000")
            << int(PROV_BC) << 6000.0 << 5000.0
            << QString("The home renovation expenses claimed on the BC479 of both returns (11,000.00) are more "
                       "than the couple's limit of 10,000.");
        QTest::newRow("NB 10,000 + 0.01")
            << int(PROV_NB) << 10000.0 << 0.01
            << QString("The home renovation expenses claimed on the NB479 of both returns (10,000.01) are more "
                       "than the couple's limit of 10,000.");
        QTest::newRow("NL 1,500 + 1,000")
            << int(PROV_NL) << 1500.0 << 1000.0
            << QString("The physical activity expenses claimed on the NL479 of both returns (2,500.00) are more "
                       "than the couple's limit of 2,000.");
        QTest::newRow("NL 1,000 + 1,000") << int(PROV_NL) << 1000.0 << 1000.0 << QString();
    }
    void sharedLimitsBetweenSpouses()
    {
        QFETCH(int, province);
        QFETCH(double, annClaims);
        QFETCH(double, benClaims);
        QFETCH(QString, message);
        startFamily(province, kMarried, true, province);
        const QString field = province == PROV_NL  ? QStringLiteral("physicalActivityExpenses")
                              : province == PROV_BC ? QStringLiteral("homeRenovationExpenses")
                                                    : QStringLiteral("nbHomeRenovationExpenses");
        const std::pair<IndividualTaxData*, double> claims[] = {{family->getTaxpayer(), annClaims},
                                                                {family->getSpouse(), benClaims}};
        for (const auto& [who, amount] : claims) {
            QVERIFY(who);
            who->GetT1()->BirthDate.m_value = QDate(1950, 6, 1);
            who->GetT1()->line13000NotOnSlip.m_value = 30000;
            CTaxData_Form* form479 = who->GetFormData(provincialFormOf(province, "479"), true);
            QVERIFY(form479);
            amountField(*form479, field)->m_value = amount;
        }
        family->Calculate(0, nullptr);
        std::list<CString> found;
        family->ValidateWithCoupled(2, found, false);
        QStringList texts;
        for (const CString& m : found)
            texts << m;
        const QStringList named = texts.filter(QStringLiteral("couple's limit"));
        if (message.isEmpty())
            QVERIFY2(named.isEmpty(), qPrintable(named.join('\n')));
        else
            QCOMPARE(named, QStringList{message});
    }

    // The typed inputs belong to the provinces whose forms have them:
    // another province's 479 hides them.
    void homeRenovationOnlyWhereTheFormHasIt()
    {
        startFamily(PROV_ON, kSingle);
        CTaxData_Form* on479 = person->GetFormData(provincialFormOf(PROV_ON, "479"), true);
        QVERIFY(on479);
        for (const char* name :
             {"homeRenovationExpenses", "nbHomeRenovationExpenses", "livesWithSeniorOrDisabled", "homeRenovation",
              "physicalActivityExpenses", "physicalActivity"}) {
            const CField* field = on479->findField(QLatin1String(name));
            QVERIFY2(field && field->isHidden(), name);
        }
    }
};

QTEST_GUILESS_MAIN(TestProvincialRefundable)
#include "tst_provincialrefundable.moc"
