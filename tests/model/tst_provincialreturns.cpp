// Whole returns worked by hand from each province's 2024 form 428, entered
// the way a user enters them and run through the family's calculation with
// the shipped provincial plug-ins. Each row's working is in the comment of
// its table; only line 42800 is compared, the federal side having tests of
// its own.
//
// The returns (net income = taxable income in each):
//   worker    T4 of 45,000 with CPP 2,469.25 and EI 747.00 as due: base CPP
//             (30800) 2,054.25, enhanced 415.00 deducted, net income 44,585.
//   senior    born 1954: pension 25,000 (T4A box 16) and OAS 13,000; net
//             income 38,000; federal pension amount 2,000.
//   couple    married, T4 of 80,000 (CPP 3,867.50 + 188 second, EI 1,049.12):
//             30800 3,217.50, 838.00 deducted, net income 79,162; the
//             spouse has no income and the spouse amount is claimed.
//   parent    single, the worker's T4; two children born 2015 and 2018, the
//             elder claimed as an eligible dependant with no income.
//   investor  40,000 of other income and 10,000 of eligible dividends
//             (13,800 taxable): net income 53,800.
//   donor     60,000 of other income and 2,000 of donations.
#include <QtTest>
#include <memory>

#include "companion/forms/catalogue.h"
#include "companion/forms/dependantinfostruct.h"
#include "companion/forms/schedules/taxdata_sch2.h"
#include "companion/forms/schedules/taxdata_sch5.h"
#include "companion/forms/schedules/taxdata_sch6.h"
#include "companion/forms/schedules/taxdata_sch9.h"
#include "companion/forms/slips/slips_employment.h"
#include "companion/forms/slips/slips_investment.h"
#include "companion/forms/taxtypes.h"
#include "companion/forms/federal/credits.h"
#include "companion/rules/money.h"
#include "companion/rules/ontario2024.h"
#include "companion/rules/provincialcredits2024.h"
#include "companion/rules/provincialrefundable2024.h"
#include "provincialformskit.h"

using namespace provincialformskit;

namespace {

enum Scenario { Worker, Senior, Couple, Parent, Investor, Donor, Senior67, CoupleWithChild, Worker27 };

// Who brings Schedule MB428-A's lines 6 and 8.
enum ManitobaBenefitCase { InfirmSon, InfirmSonAtHome, DisabledSpouse, OlderSpouse };

} // namespace

Q_DECLARE_METATYPE(Scenario)

class TestProvincialReturns : public QObject, private ProvincialFamily
{
    Q_OBJECT
    template <typename Form>
    Form& form(ENUMTYPE_FORM type)
    {
        return static_cast<Form&>(*person->GetFormData(type, true));
    }
    template <typename Slip>
    Slip& slip(ENUMTYPE_SLIP type, IndividualTaxData* who = nullptr)
    {
        return static_cast<Slip&>(*(who ? who : person)->NewSlipData(type, 0, 0)->data);
    }
    // A T4 with CPP, the second CPP and EI withheld as due (the taxpayer's
    // unless another person is named).
    void employment(int province, double earnings, double cpp, double cpp2, double ei,
                    IndividualTaxData* who = nullptr)
    {
        auto& t4 = slip<TaxData_Slip_T4>(SLIP_T4, who);
        t4.Province.m_value = province;
        t4.box14EmploymentIncome.m_value = earnings;
        t4.box16CppContributions.m_value = cpp;
        t4.box16ASecondCpp.m_value = cpp2;
        t4.box18EiPremiums.m_value = ei;
        t4.box24EiInsurableEarnings.m_value = earnings;
        t4.box26PensionableEarnings.m_value = earnings;
    }
    void child(int index, int birthYear)
    {
        DependantInfo& d = *family->dependants().GetAt(index);
        d.firstName = CString(index == 0 ? "Mia" : "Leo");
        d.relationship = DEP_REL_CHILD;
        d.dateOfBirth = QDate(birthYear, 4, 1);
    }
    void enter(Scenario scenario, int province)
    {
        switch (scenario) {
        case Worker:
            startFamily(province);
            employment(province, 45000, 2469.25, 0, 747.00);
            break;
        case Senior: {
            startFamily(province);
            t1->BirthDate.m_value = QDate(1954, 6, 1);
            slip<TaxData_Slip_T4A>(SLIP_T4A).box16Pension.m_value = 25000;
            auto& oas = slip<CSlipData_T4AOAS>(SLIP_T4AOAS);
            oas.box18NetPension.m_value = 13000;
            oas.box19GrossPension.m_value = 13000;
            break;
        }
        case Couple:
            startFamily(province, kMarried);
            employment(province, 80000, 3867.50, 188.0, 1049.12);
            t1->SpouseNetIncome.m_value = 0;
            form<TaxData_Sch5>(FORM_SCH5).ClaimSpouseAmount.m_value = 1;
            break;
        case Parent: {
            startFamily(province);
            employment(province, 45000, 2469.25, 0, 747.00);
            family->dependants().AllocData(DependantInfoStruct::kStandardCount);
            child(0, 2015);
            child(1, 2018);
            auto& sch5 = form<TaxData_Sch5>(FORM_SCH5);
            sch5.ClaimEligibleDependant.m_value = 1;
            sch5.DependantNetIncome.m_value = 0;
            break;
        }
        case Investor: {
            startFamily(province);
            t1->line13000NotOnSlip.m_value = 40000;
            auto& t5 = slip<TaxData_Slip_T5>(SLIP_T5);
            t5.box24ActualEligible.m_value = 10000;
            t5.box25TaxableEligible.m_value = 13800;
            break;
        }
        case Donor:
            startFamily(province);
            t1->line13000NotOnSlip.m_value = 60000;
            form<TaxData_Sch9>(FORM_SCH9).InterviewDonations1.m_value = 2000;
            break;
        case Senior67: {
            startFamily(province);
            t1->BirthDate.m_value = QDate(1957, 6, 1);
            slip<TaxData_Slip_T4A>(SLIP_T4A).box16Pension.m_value = 22000;
            auto& oas = slip<CSlipData_T4AOAS>(SLIP_T4AOAS);
            oas.box18NetPension.m_value = 8000;
            oas.box19GrossPension.m_value = 8000;
            break;
        }
        case Worker27: {
            // One T4 of 27,000, box 14 only, and no Schedule 6: the
            // calculation finds the workers benefit.
            startFamily(province);
            auto& t4 = slip<TaxData_Slip_T4>(SLIP_T4);
            t4.Province.m_value = province;
            t4.box14EmploymentIncome.m_value = 27000;
            break;
        }
        case CoupleWithChild:
            startFamily(province, kMarried);
            employment(province, 70000, 3867.50, 60.0, 1049.12);
            t1->SpouseNetIncome.m_value = 0;
            form<TaxData_Sch5>(FORM_SCH5).ClaimSpouseAmount.m_value = 1;
            family->dependants().AllocData(DependantInfoStruct::kStandardCount);
            child(0, 2015);
            break;
        }
    }

private slots:
    void cleanup() { family.reset(); }

    // Ontario (ON428; rate 5.05 %, health premium, surtax nil throughout).
    //   worker    44,585 x 5.05 % = 2,251.54 less (12,399 + 2,054.25 + 747) x
    //             5.05 % = 767.61 -> 1,483.93; LIFT 875 less 5 % x (44,585 -
    //             32,500) = 270.75 -> 1,213.18; premium 450: 1,663.18.
    //   senior    1,919.00 less (12,399 + age 6,054 + pension 1,714) x 5.05 %
    //             = 1,018.43 -> 900.57; premium 300 + 6 % x 2,000 = 420: 1,320.57.
    //   couple    2,598.02 + 27,716 x 9.15 % = 2,536.01 -> 5,134.03 less
    //             (12,399 + spouse 10,528 + 3,217.50 + 1,049.12) x 5.05 % =
    //             1,373.28 -> 3,760.75; no LIFT above 50,000; premium 750: 4,510.75.
    //   parent    2,251.54 less (15,200.25 + eligible dependant 10,528) x 5.05 %
    //             = 1,299.28 -> 952.26; reduction 2 x (286 + 2 x 529) = 2,688
    //             less 952.26, at most the tax: nil; premium 450: 450.00.
    //   investor  2,598.02 + 2,354 x 9.15 % = 215.39 -> 2,813.41 less 626.15
    //             less the dividend credit 13,800 x 10 % = 1,380 -> 807.26;
    //             premium 600: 1,407.26.
    //   donor     2,598.02 + 8,554 x 9.15 % = 782.69 -> 3,380.71 less 626.15
    //             less donations 200 x 5.05 % + 1,800 x 11.16 % = 210.98 ->
    //             2,543.58; premium 600: 3,143.58.
    // British Columbia (BC428; 5.06 %; the BC reduction is nil above 39,703
    // of net income except for the senior).
    //   worker    2,256.00 less (12,580 + 2,054.25 + 747) x 5.06 % = 778.29: 1,477.71.
    //   senior    1,922.80 less (12,580 + age 5,641 + pension 1,000) x 5.06 %
    //             = 972.58 -> 950.22; reduction 547 - 3.56 % x 13,662 = 60.63: 889.59.
    //   couple    2,425.61 + 31,225 x 7.7 % = 2,404.33 -> 4,829.94 less
    //             (12,580 + 10,772 + 3,217.50 + 1,049.12) x 5.06 % = 1,397.50: 3,432.44.
    //   parent    2,256.00 less (15,381.25 + 10,772) x 5.06 % = 1,323.35: 932.65.
    //   investor  2,425.61 + 5,863 x 7.7 % = 451.45 -> 2,877.06 less 636.55
    //             less 13,800 x 12 % = 1,656 : 584.51.
    //   donor     2,425.61 + 12,063 x 7.7 % = 928.85 -> 3,354.46 less 636.55
    //             less 200 x 5.06 % + 1,800 x 16.8 % = 312.52: 2,405.39.
    // Alberta (AB428; 10 %).
    //   worker    4,458.50 less (21,885 + 2,054.25 + 747) x 10 % = 2,468.63: 1,989.87.
    //   senior    3,800.00 less (21,885 + age 6,099 + pension 1,685) x 10 %: 833.10.
    //   couple    7,916.20 less (21,885 + spouse 21,885 + 3,217.50 + 1,049.12)
    //             x 10 % = 4,803.66: 3,112.54.
    //   parent    4,458.50 less (24,686.25 + 21,885) x 10 % = 4,657.13: nil.
    //   investor  5,380.00 less 2,188.50 less 13,800 x 8.12 % = 1,120.56: 2,070.94.
    //   donor     6,000.00 less 2,188.50 less 200 x 60 % + 1,800 x 21 % = 498: 3,313.50.
    // Nova Scotia (NS428; 8.79 %; the additional amounts 3,000 less 6 % and
    // the age supplement 1,465 less 2.93 % of taxable income above 25,000).
    //   worker    2,600.96 + 14,995 x 14.95 % = 2,241.75 -> 4,842.71 less
    //             (8,481 + 1,824.90 + 2,054.25 + 747) x 8.79 % = 1,152.12: 3,690.59.
    //   senior    2,600.96 + 8,410 x 14.95 % = 1,257.30 -> 3,858.26 less
    //             (8,481 + 2,220 + age 4,141 - 15 % x 7,172 = 3,065.20 +
    //             supplement 1,465 - 2.93 % x 13,000 = 1,084.10 + pension
    //             1,173) x 8.79 % = 1,408.45: 2,449.81.
    //   couple    2,600.96 + 4,423.71 + 19,982 x 16.67 % = 3,331.00 ->
    //             10,355.67 less (8,481 + spouse 8,481 + 3,217.50 + 1,049.12)
    //             x 8.79 % = 1,866.00 (no additional amounts above 75,000): 8,489.67.
    //   parent    4,842.71 less (8,481 + 1,824.90 + eligible dependant 8,481 +
    //             its supplement 3,000 - 1,175.10 = 1,824.90 + 2,054.25 + 747
    //             + young children 3 x 100 = 300: the younger, born April 1,
    //             2018, under 6 on the first of January to March, the elder
    //             taken as the eligible dependant) x 8.79 % = 2,084.38: 2,758.33.
    //   investor  2,600.96 + 24,210 x 14.95 % = 3,619.40 -> 6,220.36 less
    //             (8,481 + 1,272) x 8.79 % = 857.29 less 13,800 x 8.85 % =
    //             1,221.30: 4,141.77.
    //   donor     2,600.96 + 4,423.71 + 820 x 16.67 % = 136.69 -> 7,161.36
    //             less (8,481 + 900) x 8.79 % = 824.59 less 200 x 8.79 % +
    //             1,800 x 21 % = 395.58: 5,941.19.
    // Yukon (YT428; 6.4 %; the basic, age, spouse, eligible dependant,
    // Canada employment and pension amounts are the return's own).
    //   worker    2,853.44 less (15,705 + 2,054.25 + 747 + employment 1,433)
    //             x 6.4 % = 1,276.11: 1,577.33.
    //   senior    2,432.00 less (15,705 + age 8,790 + pension 2,000) x 6.4 %
    //             = 1,695.68: 736.32.
    //   couple    3,575.49 + 23,295 x 9 % = 2,096.55 -> 5,672.04 less (15,705 +
    //             spouse 15,705 + 3,217.50 + 1,049.12 + 1,433) x 6.4 % =
    //             2,375.02: 3,297.02.
    //   parent    2,853.44 less (19,939.25 + eligible dependant 15,705) x 6.4 %
    //             = 2,281.23: 572.21.
    //   investor  3,443.20 less 1,005.12 less 13,800 x 12.02 % = 1,658.76: 779.32.
    //   donor     3,575.49 + 4,133 x 9 % = 371.97 -> 3,947.46 less 1,005.12
    //             less 200 x 6.4 % + 1,800 x 12.8 % = 243.20: 2,699.14.
    // New Brunswick (NB428; 9.4 %, 14 % above 49,958; the low-income
    // reduction 781 each for the person and a spouse or eligible dependant,
    // less 3 % of family income above 21,343).
    //   worker    4,190.99 less (13,044 + 2,054.25 + 747) x 9.4 % = 1,489.45
    //             -> 2,701.54; reduction 781 - 3 % x 23,242 = 697.26 ->
    //             83.74: 2,617.80.
    //   senior    3,572.00 less (13,044 + age 5,878 + pension 1,000) x 9.4 %
    //             = 1,872.67 -> 1,699.33; reduction 781 - 3 % x 16,657 =
    //             499.71 -> 281.29: 1,418.04.
    //   couple    4,696.05 + 29,204 x 14 % = 4,088.56 -> 8,784.61 less
    //             (13,044 + spouse 10,223 + 3,217.50 + 1,049.12) x 9.4 % =
    //             2,588.16: 6,196.45 (no reduction at 79,162).
    //   parent    4,190.99 less (15,845.25 + eligible dependant 10,223) x
    //             9.4 % = 2,450.42 -> 1,740.57; reduction 1,562 - 697.26 =
    //             864.74: 875.83.
    //   investor  4,696.05 + 3,842 x 14 % = 537.88 -> 5,233.93 less 1,226.14
    //             less 13,800 x 14 % = 1,932: 2,075.79.
    //   donor     4,696.05 + 10,042 x 14 % = 1,405.88 -> 6,101.93 less
    //             1,226.14 less 200 x 9.4 % + 1,800 x 17.95 % = 341.90: 4,533.89.
    void workedReturns_data()
    {
        QTest::addColumn<int>("province");
        QTest::addColumn<Scenario>("scenario");
        QTest::addColumn<double>("line42800");
        const struct {
            const char* name;
            int province;
            double figures[6];
        } rows[] = {
            {"ON", PROV_ON, {1663.18, 1320.57, 4510.75, 450.00, 1407.26, 3143.58}},
            {"BC", PROV_BC, {1477.71, 889.59, 3432.44, 932.65, 584.51, 2405.39}},
            {"AB", PROV_AB, {1989.87, 833.10, 3112.54, 0.00, 2070.94, 3313.50}},
            {"NS", PROV_NS, {3690.59, 2449.81, 8489.67, 2758.33, 4141.77, 5941.19}},
            {"YT", PROV_YT, {1577.33, 736.32, 3297.02, 572.21, 779.32, 2699.14}},
            {"NB", PROV_NB, {2617.80, 1418.04, 6196.45, 875.83, 2075.79, 4533.89}},
        };
        const char* const names[] = {"worker", "senior", "couple", "parent", "investor", "donor"};
        for (const auto& row : rows)
            for (int s = Worker; s <= Donor; ++s)
                QTest::addRow("%s %s", row.name, names[s]) << row.province << Scenario(s) << row.figures[s];
    }
    void workedReturns()
    {
        QFETCH(int, province);
        QFETCH(Scenario, scenario);
        QFETCH(double, line42800);
        enter(scenario, province);
        family->Calculate(0, nullptr);
        QCOMPARE(t1->line42800ProvincialTax.m_value, line42800);
        // A second calculation assigns the same figure.
        family->Calculate(0, nullptr);
        QCOMPARE(t1->line42800ProvincialTax.m_value, line42800);
    }

    // Saskatchewan (SK428; 10.5 %, 12.5 % above 52,057):
    //   worker    4,681.43 less (18,491 + 2,054.25 + 747) x 10.5 % = 2,235.69:
    //             2,445.74.
    //   couple    5,465.99 + 27,105 x 12.5 % = 3,388.13 -> 8,854.12 less
    //             (18,491 + spouse 18,491 + 3,217.50 + 1,049.12) x 10.5 % =
    //             4,331.11: 4,523.01.
    //   investor  5,465.99 + 1,743 x 12.5 % = 217.88 -> 5,683.87 less 18,491 x
    //             10.5 % = 1,941.56 less 13,800 x 11 % = 1,518: 2,224.31.
    void saskatchewan_data()
    {
        QTest::addColumn<Scenario>("scenario");
        QTest::addColumn<double>("line42800");
        QTest::newRow("worker") << Worker << 2445.74;
        QTest::newRow("couple") << Couple << 4523.01;
        QTest::newRow("investor") << Investor << 2224.31;
    }
    void saskatchewan()
    {
        QFETCH(Scenario, scenario);
        QFETCH(double, line42800);
        enter(scenario, PROV_SK);
        family->Calculate(0, nullptr);
        QCOMPARE(t1->line42800ProvincialTax.m_value, line42800);
    }

    // Prince Edward Island (PE428; 9.65 %, 13.63 % above 32,656, 16.65 %
    // above 64,313; no surtax from 2024; its donation rates are not in the
    // tables, so no donor here). The low-income reduction is used up at
    // each of these incomes (350 less 5 % above 21,500).
    //   worker    3,151.30 + 11,929 x 13.63 % = 1,625.92 -> 4,777.22 less
    //             (13,500 + 2,054.25 + 747) x 9.65 % = 1,573.07: 3,204.15.
    //   senior    3,151.30 + 5,344 x 13.63 % = 728.39 -> 3,879.69 less
    //             (13,500 + age 5,595 - 15 % x 4,260 = 4,956 + pension
    //             1,000) x 9.65 % = 1,877.50: 2,002.19.
    //   couple    3,151.30 + 4,314.85 + 14,849 x 16.65 % = 2,472.36 ->
    //             9,938.51 less (13,500 + spouse 11,466 + 3,217.50 +
    //             1,049.12) x 9.65 % = 2,820.95: 7,117.56.
    //   parent    4,777.22 less (16,301.25 + eligible dependant 11,466 +
    //             young children 3 x 100 = 300: the younger, born April 1,
    //             2018, was under 6 on the first of January, February and
    //             March) x 9.65 % = 2,708.49: 2,068.73.
    //   investor  3,151.30 + 21,144 x 13.63 % = 2,881.93 -> 6,033.23 less
    //             1,302.75 less 13,800 x 10.5 % = 1,449: 3,281.48.
    void princeEdwardIsland_data()
    {
        QTest::addColumn<Scenario>("scenario");
        QTest::addColumn<double>("line42800");
        QTest::newRow("worker") << Worker << 3204.15;
        QTest::newRow("senior") << Senior << 2002.19;
        QTest::newRow("couple") << Couple << 7117.56;
        QTest::newRow("parent") << Parent << 2068.73;
        QTest::newRow("investor") << Investor << 3281.48;
    }
    void princeEdwardIsland()
    {
        QFETCH(Scenario, scenario);
        QFETCH(double, line42800);
        enter(scenario, PROV_PE);
        family->Calculate(0, nullptr);
        QCOMPARE(t1->line42800ProvincialTax.m_value, line42800);
        QVERIFY2(leftOutMessages().empty(), qPrintable(leftOutMessages().join(QLatin1Char('\n'))));
    }

    // The amounts for young children (line 58230), claimed by the spouse
    // with the lower net income. Ann has 30,000 of other income.
    // Prince Edward Island: 100 for each month a child was under 6 on the
    // first day of the month; tax 30,000 x 9.65 % = 2,895.00; the low-income
    // reduction 350 (+ 350 with a spouse) + 300 for the child, less 5 % of
    // family income above 21,500.
    //   single, child born 2021-04-01: 12 months, 1,200; (13,500 + 1,200) x
    //     9.65 % = 1,418.55 -> 1,476.45; reduction 650 - 425 = 225: 1,251.45.
    //   single, child born 2018-04-01 (6 on April 1): January to March, 300;
    //     13,800 x 9.65 % = 1,331.70 -> 1,563.30; less 225: 1,338.30.
    //   single, child born 2024-04-01: April to December, 900; 14,400 x
    //     9.65 % = 1,389.60 -> 1,505.40; less 225: 1,280.40.
    //   married, the spouse's net income 50,000 (Ann's is the lower), child
    //     born 2021: 1,200 claimed -> 1,476.45; the reduction is the
    //     higher-income spouse's to claim (1,000 - 5 % x 58,500 is nil
    //     anyway): 1,476.45.
    //   married, the spouse's net income 10,000 (Ann's is the higher), child
    //     born 2021: nothing on line 58230; the spouse amount 11,466 + 1,147
    //     - 10,000 = 2,613; (13,500 + 2,613) x 9.65 % = 1,554.90 -> 1,340.10;
    //     reduction 1,000 - 5 % x 18,500 = 75: 1,265.10.
    // Nunavut: 1,200 for each child less than 6 at the end of the year; tax
    // 30,000 x 4 % = 1,200.00, the basic personal amount 18,767.
    //   single, child born 2021: (18,767 + 1,200) x 4 % = 798.68: 401.32.
    //   single, child born 2018 (6 in 2024): 18,767 x 4 % = 750.68: 449.32.
    //   married, the spouse's net income 50,000, child born 2021: 401.32.
    //   married, the spouse's net income 10,000, child born 2021: the spouse
    //     amount 18,767 - 10,000 = 8,767; 27,534 x 4 % = 1,101.36: 98.64;
    //     what the spouse's return cannot use of its 1,200 passes to Ann on
    //     Schedule NU(S2); the spouse's return is not in the file, so it is
    //     named.
    // Nova Scotia: 100 for each month a child was under 6 on the first day of
    // the month, but not for the child claimed as eligible dependant. Tax on
    // 30,000: 2,600.96 + 410 x 14.95 % = 61.30 -> 2,662.26; the basic
    // personal amount 8,481 + 3,000 - 6 % x 5,000 = 11,181; the low-income
    // reduction 300 (+ 300 for the eligible dependant) + 165 for each other
    // child, less 5 % x (30,000 - 15,000) = 750.
    //   single, child born 2021: (11,181 + 1,200) x 8.79 % = 1,088.29:
    //     1,573.97 (reduction 465 - 750, nil).
    //   single parent claiming Mia (born 2021) as eligible dependant, Leo
    //     born 2022: only Leo's 12 months, 1,200; the eligible dependant
    //     8,481 + 3,000 - 300 = 11,181; (11,181 + 11,181 + 1,200) x 8.79 % =
    //     2,071.10 -> 591.16; reduction 765 - 750 = 15: 576.16.
    void novaScotiaYoungChildrenNotTheEligibleDependant_data()
    {
        QTest::addColumn<bool>("claimsMia");
        QTest::addColumn<double>("line58230");
        QTest::addColumn<double>("line42800");
        QTest::newRow("one child") << false << 1200.0 << 1573.97;
        QTest::newRow("Mia claimed as eligible dependant") << true << 1200.0 << 576.16;
    }
    void novaScotiaYoungChildrenNotTheEligibleDependant()
    {
        QFETCH(bool, claimsMia);
        QFETCH(double, line58230);
        QFETCH(double, line42800);
        startFamily(PROV_NS);
        t1->line13000NotOnSlip.m_value = 30000;
        modelfixture::answerNoToEligibleDependant(person);
        family->dependants().AllocData(DependantInfoStruct::kStandardCount);
        child(0, 2021);
        if (claimsMia) {
            child(1, 2022);
            auto& sch5 = form<TaxData_Sch5>(FORM_SCH5);
            sch5.ClaimEligibleDependant.m_value = 1;
            sch5.DependantNetIncome.m_value = 0;
            sch5.DependantName.m_value = QStringLiteral("Mia");
        }
        family->Calculate(0, nullptr);
        QCOMPARE(t1->line42800ProvincialTax.m_value, line42800);
        const CTaxData_Form* ns428 = formInTree(person, taxFormOf(PROV_NS));
        QVERIFY(ns428);
        QCOMPARE(amountOf(*ns428, QStringLiteral("youngChildren")), line58230);
        QVERIFY2(leftOutMessages().empty(), qPrintable(leftOutMessages().join(QLatin1Char('\n'))));
    }

    void youngChildren_data()
    {
        QTest::addColumn<int>("province");
        QTest::addColumn<int>("marital");
        QTest::addColumn<double>("spouseNetIncome");
        QTest::addColumn<QDate>("born");
        QTest::addColumn<double>("line58230");
        QTest::addColumn<double>("line42800");
        QTest::addColumn<bool>("transferNamed");
        const int pe = PROV_PE;
        const int nu = PROV_NU;
        QTest::newRow("PE single, 3 all year") << pe << kSingle << 0.0 << QDate(2021, 4, 1) << 1200.0 << 1251.45
                                               << false;
        QTest::newRow("PE single, 6 on April 1") << pe << kSingle << 0.0 << QDate(2018, 4, 1) << 300.0 << 1338.30
                                                 << false;
        QTest::newRow("PE single, born April 1") << pe << kSingle << 0.0 << QDate(2024, 4, 1) << 900.0 << 1280.40
                                                 << false;
        QTest::newRow("PE married, lower income") << pe << kMarried << 50000.0 << QDate(2021, 4, 1) << 1200.0
                                                  << 1476.45 << false;
        QTest::newRow("PE married, higher income") << pe << kMarried << 10000.0 << QDate(2021, 4, 1) << 0.0
                                                   << 1265.10 << false;
        QTest::newRow("NU single, 3") << nu << kSingle << 0.0 << QDate(2021, 4, 1) << 1200.0 << 401.32 << false;
        QTest::newRow("NU single, 6 in 2024") << nu << kSingle << 0.0 << QDate(2018, 4, 1) << 0.0 << 449.32
                                              << false;
        QTest::newRow("NU married, lower income") << nu << kMarried << 50000.0 << QDate(2021, 4, 1) << 1200.0
                                                  << 401.32 << false;
        QTest::newRow("NU married, higher income") << nu << kMarried << 10000.0 << QDate(2021, 4, 1) << 0.0
                                                   << 98.64 << true;
    }
    void youngChildren()
    {
        QFETCH(int, province);
        QFETCH(int, marital);
        QFETCH(double, spouseNetIncome);
        QFETCH(QDate, born);
        QFETCH(double, line58230);
        QFETCH(double, line42800);
        QFETCH(bool, transferNamed);
        startFamily(province, marital);
        t1->line13000NotOnSlip.m_value = 30000;
        if (marital == kMarried)
            t1->SpouseNetIncome.m_value = spouseNetIncome;
        modelfixture::answerNoToEligibleDependant(person);
        family->dependants().AllocData(DependantInfoStruct::kStandardCount);
        child(0, born.year());
        family->dependants().GetAt(0)->dateOfBirth = born;
        family->Calculate(0, nullptr);
        QCOMPARE(t1->line42800ProvincialTax.m_value, line42800);
        const CTaxData_Form* form428 = formInTree(person, taxFormOf(province));
        QVERIFY(form428);
        QCOMPARE(amountOf(*form428, QStringLiteral("youngChildren")), line58230);
        QVERIFY(!form428->findField(QStringLiteral("youngChildren"))->isHidden());
        const QStringList messages = leftOutMessages();
        QCOMPARE(messages.filter(QStringLiteral("amount for young children the spouse cannot use")).size(),
                 transferNamed ? 1 : 0);
        QCOMPARE(messages.size(), transferNamed ? 1 : 0);
    }

    // Northwest Territories (NT428; 5.9 %, 8.6 % above 50,597):
    //   worker  2,630.52 less (17,373 + 2,054.25 + 747) x 5.9 % = 1,190.28: 1,440.24.
    //   couple  2,985.22 + 28,565 x 8.6 % = 2,456.59 -> 5,441.81 less (17,373 +
    //           spouse 17,373 + 3,217.50 + 1,049.12) x 5.9 % = 2,301.74: 3,140.07.
    //   donor   2,985.22 + 9,403 x 8.6 % = 808.66 -> 3,793.88 less 17,373 x
    //           5.9 % = 1,025.01 less 200 x 5.9 % + 1,800 x 14.05 % = 264.70:
    //           2,504.17.
    void northwestTerritories_data()
    {
        QTest::addColumn<Scenario>("scenario");
        QTest::addColumn<double>("line42800");
        QTest::newRow("worker") << Worker << 1440.24;
        QTest::newRow("couple") << Couple << 3140.07;
        QTest::newRow("donor") << Donor << 2504.17;
    }
    void northwestTerritories()
    {
        QFETCH(Scenario, scenario);
        QFETCH(double, line42800);
        enter(scenario, PROV_NT);
        family->Calculate(0, nullptr);
        QCOMPARE(t1->line42800ProvincialTax.m_value, line42800);
    }

    // British Columbia's donations above 200 at 20.5 % as far as taxable
    // income passes 252,752: 300,000 of other income and 60,200 of gifts
    // (limit 75 % of net income, 225,000). BC tax on 300,000: 2,425.61 +
    // 3,691.23 + 1,491.11 + 2,898.97 + 6,992.50 + 12,015.36 + 9,685.84 =
    // 39,200.62, less 12,580 x 5.06 % = 636.55, less donations 200 x 5.06 %
    // = 10.12 + 47,248 x 20.5 % = 9,685.84 + 12,752 x 16.8 % = 2,142.34:
    // 26,725.77.
    void britishColumbiaTopDonationRate()
    {
        startFamily(PROV_BC);
        t1->line13000NotOnSlip.m_value = 300000;
        form<TaxData_Sch9>(FORM_SCH9).InterviewDonations1.m_value = 60200;
        family->Calculate(0, nullptr);
        QCOMPARE(t1->line42800ProvincialTax.m_value, 26725.77);
    }

    // Nova Scotia's additional basic personal amount on other income alone:
    //   25,000: 2,197.50 less 11,481 x 8.79 % = 1,009.18: 1,188.32.
    //   50,000: 2,600.96 + 20,410 x 14.95 % = 3,051.30 -> 5,652.26 less
    //           (8,481 + 1,500) x 8.79 % = 877.33: 4,774.93.
    //   75,000: 2,600.96 + 4,423.71 + 15,820 x 16.67 % = 2,637.19 -> 9,661.86
    //           less 8,481 x 8.79 % = 745.48: 8,916.38.
    void novaScotiaAdditionalAmount_data()
    {
        QTest::addColumn<double>("income");
        QTest::addColumn<double>("line42800");
        QTest::newRow("25,000, the whole 3,000") << 25000.0 << 1188.32;
        QTest::newRow("50,000, half") << 50000.0 << 4774.93;
        QTest::newRow("75,000, none") << 75000.0 << 8916.38;
    }
    void novaScotiaAdditionalAmount()
    {
        QFETCH(double, income);
        QFETCH(double, line42800);
        startFamily(PROV_NS);
        t1->line13000NotOnSlip.m_value = income;
        family->Calculate(0, nullptr);
        QCOMPARE(t1->line26000TaxableIncome.m_value, income);
        QCOMPARE(t1->line42800ProvincialTax.m_value, line42800);
    }

    // Line 58840 is line 58800 times the lowest rate, to the cent, half a
    // cent up, as the form rounds every amount. Nova Scotia, 30,000 of other
    // income and medical expenses typed on the return:
    //   58040 8,481 + the additional 3,000 - 6 % x 5,000 = 2,700: 11,181;
    //   medical threshold the lesser of 3 % x 30,000 = 900 and 1,637: 900.
    //   5,369 of expenses: 58769 4,469; 58800 15,650.00; 58840 15,650 x
    //     8.79 % = 1,375.635: 1,375.64. Tax 29,590 x 8.79 % = 2,600.96 +
    //     410 x 14.95 % = 61.295, 61.30: 2,662.26 less 1,375.64 = 1,286.62
    //     (the low-income reduction, 300 less 5 % of 15,000, is nil).
    //   5,313.15 of expenses: 58800 15,594.15; 58840 15,594.15 x 8.79 % =
    //     1,370.725785: 1,370.73 (below the half: down); 42800 2,662.26 -
    //     1,370.73 = 1,291.53.
    void creditsAtTheRateRoundedAsTheForm_data()
    {
        QTest::addColumn<double>("medical");
        QTest::addColumn<double>("line58800");
        QTest::addColumn<double>("line58840");
        QTest::addColumn<double>("line42800");
        QTest::newRow("a half cent, up") << 5369.0 << 15650.0 << 1375.64 << 1286.62;
        QTest::newRow("below the half, down") << 5313.15 << 15594.15 << 1370.73 << 1291.53;
    }
    void creditsAtTheRateRoundedAsTheForm()
    {
        QFETCH(double, medical);
        QFETCH(double, line58800);
        QFETCH(double, line58840);
        QFETCH(double, line42800);
        startFamily(PROV_NS);
        t1->line13000NotOnSlip.m_value = 30000;
        t1->MedicalOwn1.m_value = medical;
        family->Calculate(0, nullptr);
        const CTaxData_Form* ns428 = formInTree(person, taxFormOf(PROV_NS));
        QVERIFY(ns428);
        QCOMPARE(amountOf(*ns428, QStringLiteral("totalAmounts")), line58800);
        QCOMPARE(amountOf(*ns428, QStringLiteral("creditRate")), 8.79);
        QCOMPARE(amountOf(*ns428, QStringLiteral("creditsAtRate")), line58840);
        QCOMPARE(amountOf(*ns428, QStringLiteral("nonRefundableCredits")), line58840);
        QCOMPARE(t1->line42800ProvincialTax.m_value, line42800);
    }

    // Ontario's LIFT credit for a single worker (T4 with CPP and EI as due):
    //   40,000: 30800 1,806.75, 365 deducted, net 39,635, EI 664. 2,001.57
    //           less (12,399 + 1,806.75 + 664) x 5.05 % = 750.92 -> 1,250.65;
    //           LIFT 875 - 5 % x 7,135 = 518.25 -> 732.40; premium 450: 1,182.40.
    //   50,600: 30800 2,331.45, 471 deducted, net 50,129, EI 839.96. 2,531.51
    //           less (12,399 + 2,331.45 + 839.96) x 5.05 % = 786.31 -> 1,745.20;
    //           LIFT 875 - 5 % x 17,629 is below 0: nil; premium 600: 2,345.20.
    void ontarioLiftPhaseOut_data()
    {
        QTest::addColumn<double>("earnings");
        QTest::addColumn<double>("cpp");
        QTest::addColumn<double>("ei");
        QTest::addColumn<double>("line42800");
        QTest::newRow("40,000, part of the credit") << 40000.0 << 2171.75 << 664.0 << 1182.40;
        QTest::newRow("50,600, past the phase-out") << 50600.0 << 2802.45 << 839.96 << 2345.20;
    }
    void ontarioLiftPhaseOut()
    {
        QFETCH(double, earnings);
        QFETCH(double, cpp);
        QFETCH(double, ei);
        QFETCH(double, line42800);
        startFamily(PROV_ON);
        employment(PROV_ON, earnings, cpp, 0, ei);
        family->Calculate(0, nullptr);
        QCOMPARE(t1->line42800ProvincialTax.m_value, line42800);
    }

    // A credit the province's calculation does not work out is never
    // silently nil: validation names it whenever the return holds an amount
    // for it, and says nothing when it does not.
    void creditsLeftOutAreReported_data()
    {
        QTest::addColumn<int>("province");
        QTest::addColumn<Scenario>("scenario");
        QTest::addColumn<QString>("credit");
        QTest::newRow("Prince Edward Island donor: donations") << int(PROV_PE) << Donor << "donations and gifts";
    }
    void creditsLeftOutAreReported()
    {
        QFETCH(int, province);
        QFETCH(Scenario, scenario);
        QFETCH(QString, credit);
        enter(scenario, province);
        family->Calculate(0, nullptr);
        const QStringList texts = leftOutMessages();
        QVERIFY2(texts.filter(credit).size() == 1, qPrintable(texts.join(QLatin1Char('\n'))));
        QVERIFY(texts.filter(QStringLiteral("line 42800")).size() == texts.size());

        // The same return in Ontario, which works out every one of them.
        enter(scenario, PROV_ON);
        family->Calculate(0, nullptr);
        QVERIFY(leftOutMessages().empty());
    }

    // The low-income reductions of the Atlantic provinces (Part C of their
    // 428), other income alone, so net income = taxable income = family
    // income:
    //   NS 18,000: 1,582.20 less (8,481 + 3,000) x 8.79 % = 1,009.18 ->
    //     573.02; reduction 300 - 5 % x (18,000 - 15,000) = 150: 423.02.
    //   NS 21,000: 1,845.90 - 1,009.18 = 836.72; 300 - 5 % x 6,000 = nil.
    //   NB 24,000: 2,256.00 less 13,044 x 9.4 % = 1,226.14 -> 1,029.86;
    //     reduction 781 - 3 % x (24,000 - 21,343) = 79.71 -> 701.29: 328.57.
    //   NL 25,000: 2,175.00 less 10,818 x 8.7 % = 941.17 -> 1,233.83;
    //     reduction 974 - 16 % x (25,000 - 23,390) = 257.60 -> 716.40: 517.43.
    //   PE 20,000: 1,930.00 less 13,500 x 9.65 % = 1,302.75 -> 627.25;
    //     reduction 350 (income under 21,500): 277.25.
    //   PE 24,000 at 70: 2,316.00 less (13,500 + age 5,595) x 9.65 % =
    //     1,842.67 -> 473.33; reduction 350 + 250 - 5 % x 2,500 = 475, more
    //     than the tax: nil.
    void lowIncomeReductions_data()
    {
        QTest::addColumn<int>("province");
        QTest::addColumn<double>("income");
        QTest::addColumn<bool>("senior");
        QTest::addColumn<double>("line42800");
        QTest::newRow("NS 18,000, part of it") << int(PROV_NS) << 18000.0 << false << 423.02;
        QTest::newRow("NS 21,000, used up") << int(PROV_NS) << 21000.0 << false << 836.72;
        QTest::newRow("NB 24,000") << int(PROV_NB) << 24000.0 << false << 328.57;
        QTest::newRow("NL 25,000") << int(PROV_NL) << 25000.0 << false << 517.43;
        QTest::newRow("PE 20,000, below the base") << int(PROV_PE) << 20000.0 << false << 277.25;
        QTest::newRow("PE 24,000 at 70, more than the tax") << int(PROV_PE) << 24000.0 << true << 0.0;
    }
    void lowIncomeReductions()
    {
        QFETCH(int, province);
        QFETCH(double, income);
        QFETCH(bool, senior);
        QFETCH(double, line42800);
        startFamily(province);
        if (senior)
            t1->BirthDate.m_value = QDate(1954, 6, 1);
        t1->line13000NotOnSlip.m_value = income;
        family->Calculate(0, nullptr);
        QCOMPARE(t1->line42800ProvincialTax.m_value, line42800);
        QVERIFY(leftOutMessages().empty());
    }

    // A couple claims the reduction once, on the return with the higher net
    // income; in New Brunswick the part its tax leaves unused passes to the
    // spouse. Ann 20,000 and Ben 19,000 of other income (neither can be
    // claimed as a spouse): family income 39,000, reduction 781 + 781 -
    // 3 % x (39,000 - 21,343) = 529.71 -> 1,032.29.
    //   Ann: 1,880.00 - 1,226.14 = 653.86, all of it reduced; 378.43 unused.
    //   Ben: 1,786.00 - 1,226.14 = 559.86 less Ann's 378.43: 181.43.
    // Ben in Nova Scotia instead, with 20,000 and Ann 19,000: Ann claims the
    // New Brunswick reduction whatever the incomes (1,786.00 - 1,226.14 =
    // 559.86, less 1,032.29: nil), and Ben's Nova Scotia reduction is used
    // up (600 - 5 % x 24,000 < 0): 1,758.00 - 1,009.18 = 748.82.
    void coupleLowIncomeReduction_data()
    {
        QTest::addColumn<int>("benProvince");
        QTest::addColumn<double>("annIncome");
        QTest::addColumn<double>("benIncome");
        QTest::addColumn<double>("annTax");
        QTest::addColumn<double>("benTax");
        QTest::newRow("both in New Brunswick") << int(PROV_NB) << 20000.0 << 19000.0 << 0.0 << 181.43;
        QTest::newRow("Ben in Nova Scotia") << int(PROV_NS) << 19000.0 << 20000.0 << 0.0 << 748.82;
    }
    void coupleLowIncomeReduction()
    {
        QFETCH(int, benProvince);
        QFETCH(double, annIncome);
        QFETCH(double, benIncome);
        QFETCH(double, annTax);
        QFETCH(double, benTax);
        startFamily(PROV_NB, kMarried, true, benProvince);
        IndividualTaxData* ann = family->getTaxpayer();
        IndividualTaxData* ben = family->getSpouse();
        QVERIFY(ann && ben);
        ann->GetT1()->line13000NotOnSlip.m_value = annIncome;
        ben->GetT1()->line13000NotOnSlip.m_value = benIncome;
        family->Calculate(0, nullptr);
        QCOMPARE(ann->GetT1()->line42800ProvincialTax.m_value, annTax);
        QCOMPARE(ben->GetT1()->line42800ProvincialTax.m_value, benTax);
        // Again: the same figures, nothing claimed twice.
        family->Calculate(0, nullptr);
        QCOMPARE(ann->GetT1()->line42800ProvincialTax.m_value, annTax);
        QCOMPARE(ben->GetT1()->line42800ProvincialTax.m_value, benTax);
    }

    // Manitoba's family tax benefit (Schedule MB428-A) is a credit amount
    // at 10.8 %:
    //   single 20,000 of other income: 2,065 - 9 % x 20,000 = 265; 2,160.00
    //     less (15,780 + 265) x 10.8 % = 1,732.86: 427.14.
    //   parent (T4 45,000, net 44,585, two children, the elder claimed as
    //     an eligible dependant 9,134): 2,065 + 2,065 (line 3, with the
    //     58160 claim) + 2,752 for the younger child alone (line 9 leaves out
    //     the child claimed on line 3) = 6,882 less 9 % x 44,585 = 4,012.65
    //     -> 2,869.35; 4,815.18 less (15,780 + 9,134 + 2,054.25 + 747 +
    //     2,869.35) x 10.8 % = 3,303.14: 1,512.04.
    void manitobaFamilyTaxBenefit()
    {
        startFamily(PROV_MB);
        t1->line13000NotOnSlip.m_value = 20000;
        family->Calculate(0, nullptr);
        QCOMPARE(t1->line42800ProvincialTax.m_value, 427.14);

        enter(Parent, PROV_MB);
        family->Calculate(0, nullptr);
        QCOMPARE(t1->line42800ProvincialTax.m_value, 1512.04);
        QCOMPARE(amountOf(*taxFormInTree(person, PROV_MB), "familyTaxBenefit"), 2869.35);
        QVERIFY(leftOutMessages().empty());
    }

    // MB428-A's line 9 leaves out only the child claimed on line 3: a single
    // worker (T4 45,000, net 44,585) who claims her mother (born 1954, no
    // income, in the dependant table) as eligible dependant keeps her son
    // (born 2015) on line 9, and the same return claiming the son instead
    // has no child left there.
    //   mother  2,065 + 2,065 + 2,752 = 6,882 less 4,012.65 = 2,869.35;
    //           4,815.18 less (15,780 + 9,134 + 2,054.25 + 747 + 2,869.35) x
    //           10.8 % = 3,303.14: 1,512.04.
    //   son     2,065 + 2,065 = 4,130 less 4,012.65 = 117.35; 4,815.18 less
    //           (27,715.25 + 117.35) x 10.8 % = 3,005.92: 1,809.26.
    void manitobaBenefitCountsTheChildrenNotClaimedOnLine3_data()
    {
        QTest::addColumn<QString>("claimed");
        QTest::addColumn<double>("benefit");
        QTest::addColumn<double>("line42800");
        QTest::newRow("mother claimed") << QStringLiteral("Rose  Lee") << 2869.35 << 1512.04;
        QTest::newRow("son claimed") << QStringLiteral("leo lee") << 117.35 << 1809.26;
    }
    void manitobaBenefitCountsTheChildrenNotClaimedOnLine3()
    {
        QFETCH(QString, claimed);
        QFETCH(double, benefit);
        QFETCH(double, line42800);
        startFamily(PROV_MB);
        employment(PROV_MB, 45000, 2469.25, 0, 747.00);
        DependantInfo& mother = dependant(DEP_REL_PARENT, 1954, 0.0, 0);
        mother.firstName = CString("Rose");
        DependantInfo& son = *family->dependants().GetAt(1);
        son.firstName = CString("Leo");
        son.lastName = CString("Lee");
        son.relationship = DEP_REL_CHILD;
        son.dateOfBirth = QDate(2015, 4, 1);
        auto& sch5 = form<TaxData_Sch5>(FORM_SCH5);
        sch5.ClaimEligibleDependant.m_value = 1;
        sch5.DependantNetIncome.m_value = 0;
        sch5.DependantName.m_value = CString(claimed.toUtf8().constData());
        family->Calculate(0, nullptr);
        QCOMPARE(amountOf(*taxFormInTree(person, PROV_MB), "familyTaxBenefit"), benefit);
        QCOMPARE(t1->line42800ProvincialTax.m_value, line42800);
    }

    // Schedule MB428-A's line 6 (the spouse's disability amount, claimed
    // with the MB(S2) transfer of it) and line 8 (each disabled dependant
    // 18 or older the MB428 claims for), 2,752 each: "Line 6 ... Disability
    // amount for spouse or common-law partner claim $2,752", "Line 8: Amount
    // for disabled dependants born in 1997 or earlier ... multiplied by
    // $2,752" (canada.ca, the agency's Schedule MB428-A text, 2015 edition;
    // the amounts unchanged since, the 2024 schedule's line 8 for those born
    // in 2006 or earlier, 18 or older at the end of the year).
    //   son 25  Ann (born 1980), 30,000 of other income; her son Leo (born
    //           1999, no income, infirm, not eligible for the disability
    //           amount, not claimed as eligible dependant). MB428 line 58200
    //           3,605 (manitoba.ca 2024 credit amounts: 3,605 less his
    //           income above 5,115), or line 58400 3,605 if he lived with
    //           her (less his income above 12,312); either way one claim.
    //           MB428-A: 2,065 + 2,752 (line 8) = 4,817 less 9 % x 30,000 =
    //           2,700: 2,117. MB428: 30,000 x 10.8 % = 3,240.00 less (15,780
    //           + 3,605 + 2,117 = 21,502) x 10.8 % = 2,322.216 -> 2,322.22:
    //           917.78 (without line 8 the benefit is nil, 2,065 < 2,700:
    //           19,385 x 10.8 % = 2,093.58, 1,146.42).
    //   spouse  A coupled return: Ann 60,000 of other income, Ben no income
    //           and eligible for the disability amount (his own 6,180 on his
    //           MB428, all of it unused: his taxable income is nil). Ann's
    //           MB428: spouse amount 9,134 (58120, Ben's income nil),
    //           MB(S2) 6,180 (58640). MB428-A: 2,065 + 2,065 (line 2) +
    //           2,752 (line 6) = 6,882 less 9 % x 60,000 = 5,400: 1,482.
    //           MB428: 47,000 x 10.8 % = 5,076.00 + 13,000 x 12.75 % =
    //           1,657.50 -> 6,733.50 less (15,780 + 9,134 + 6,180 + 1,482 =
    //           32,576) x 10.8 % = 3,518.208 -> 3,518.21: 3,215.29 (without
    //           line 6: 4,130 < 5,400, nil; 31,094 x 10.8 % = 3,358.15,
    //           3,375.35).
    //   older   The same couple, Ben born in 1950 (74) and not disabled: the
    //   spouse  schedule's line 5, "Age amount for spouse or common-law
    //           partner who was born in 1959 or earlier, claim $2,065" (the
    //           2015 5007-A text on canada.ca: "Line 5 and line 6070: Age
    //           amount for spouse or common-law partner claim $2,065").
    //           Ben's MB428 age amount 3,728 (his income nil, below 27,749),
    //           all unused: MB(S2) 3,728 (58640). MB428-A: 2,065 + 2,065
    //           (line 2) + 2,065 (line 5) = 6,195 less 5,400: 795. MB428:
    //           6,733.50 less (15,780 + 9,134 + 3,728 + 795 = 29,437) x
    //           10.8 % = 3,179.196 -> 3,179.20: 3,554.30 (without line 5:
    //           4,130 < 5,400, nil; 28,642 x 10.8 % = 3,093.34, 3,640.16).
    void manitobaBenefitTakesItsSpouseAndDisabilityLines_data()
    {
        QTest::addColumn<int>("scenario");
        QTest::addColumn<double>("benefit");
        QTest::addColumn<double>("line42800");
        QTest::newRow("line 8, infirm son 25 (58200)") << int(InfirmSon) << 2117.0 << 917.78;
        QTest::newRow("line 8, infirm son 25 at home (58400)") << int(InfirmSonAtHome) << 2117.0 << 917.78;
        QTest::newRow("line 6, coupled, spouse's disability amount") << int(DisabledSpouse) << 1482.0 << 3215.29;
        QTest::newRow("line 5, coupled, spouse born in 1950") << int(OlderSpouse) << 795.0 << 3554.30;
    }
    void manitobaBenefitTakesItsSpouseAndDisabilityLines()
    {
        QFETCH(int, scenario);
        QFETCH(double, benefit);
        QFETCH(double, line42800);
        if (scenario == DisabledSpouse || scenario == OlderSpouse) {
            startFamily(PROV_MB, kMarried, true, PROV_MB);
            IndividualTaxData* ben = family->getSpouse();
            QVERIFY(ben);
            t1->line13000NotOnSlip.m_value = 60000;
            if (scenario == DisabledSpouse)
                ben->GetT1()->Disabled.m_value = 1;
            else
                ben->GetT1()->BirthDate.m_value = QDate(1950, 6, 1);
        } else {
            startFamily(PROV_MB);
            t1->line13000NotOnSlip.m_value = 30000;
            QVERIFY(infirmAdultSon(scenario == InfirmSonAtHome));
        }
        for (int pass = 0; pass < 2; ++pass) {
            family->Calculate(0, nullptr);
            const CTaxData_Form* mb428 = taxFormInTree(person, PROV_MB);
            QVERIFY(mb428);
            if (scenario == DisabledSpouse || scenario == OlderSpouse) {
                QCOMPARE(amountOf(*mb428, "spouse"), 9134.0);
                QCOMPARE(amountOf(*mb428, "spouseTransfer"), scenario == DisabledSpouse ? 6180.0 : 3728.0);
            } else {
                QCOMPARE(amountOf(*mb428, "infirmDependants") + amountOf(*mb428, "inHomeCaregiver"), 3605.0);
            }
            QCOMPARE(amountOf(*mb428, "familyTaxBenefit"), benefit);
            QCOMPARE(t1->line42800ProvincialTax.m_value, line42800);
        }
    }

    // A Manitoba family entered as a new user enters it: a coupled return,
    // Ann's T4 of 78,000 and Ben's of 31,000 (CPP, the second CPP and EI
    // withheld as due, no income tax withheld), two children of 4 and 15 in
    // the dependant table.
    //   Ann  CPP 3,867.50 (base 65,000 x 4.95 % = 3,217.50, enhanced 650)
    //        + CPP2 4,700 x 4 % = 188; EI 1,049.12; net income 78,000 - 838
    //        = 77,162.
    //   Ben  CPP 27,500 x 5.95 % = 1,636.25 (base 1,361.25, enhanced 275);
    //        EI 31,000 x 1.66 % = 514.60; net income 30,725.
    // Schedule MB428-A (the children on Ann's return, the higher net income;
    // no spouse line on either, as neither MB428 has a spouse amount on line
    // 58120: 9,134 less the other's whole net income is nil):
    //   Ann  2,065 + 2 x 2,752 = 7,569 less 9 % x 77,162 = 6,944.58: 624.42.
    //   Ben  2,065 less 9 % x 30,725 = 2,765.25: nil.
    // MB428:
    //   Ann  47,000 x 10.8 % = 5,076.00 + 30,162 x 12.75 % = 3,845.66 ->
    //        8,921.66 less (15,780 + 3,217.50 + 1,049.12 + 624.42 = 20,671.04)
    //        x 10.8 % = 2,232.47: 6,689.19.
    //   Ben  30,725 x 10.8 % = 3,318.30 less (15,780 + 1,361.25 + 514.60 =
    //        17,655.85) x 10.8 % = 1,906.83: 1,411.47.
    // Federal (line 42000):
    //   Ann  8,380.05 + 21,295 x 20.5 % = 4,365.48 -> 12,745.53 less (15,705
    //        + 3,217.50 + 1,049.12 + employment 1,433 = 21,404.62) x 15 % =
    //        3,210.69: 9,534.84.
    //   Ben  30,725 x 15 % = 4,608.75 less (15,705 + 1,361.25 + 514.60 +
    //        1,433 = 19,013.85) x 15 % = 2,852.08: 1,756.67.
    // Balance owing (48500), nothing withheld: Ann 16,224.03, Ben 3,168.14.
    void manitobaFamilyAsNewUser()
    {
        startFamily(PROV_MB, kMarried, true, PROV_MB);
        IndividualTaxData* ann = family->getTaxpayer();
        IndividualTaxData* ben = family->getSpouse();
        QVERIFY(ann && ben);
        employment(PROV_MB, 78000, 3867.50, 188.0, 1049.12, ann);
        employment(PROV_MB, 31000, 1636.25, 0.0, 514.60, ben);
        family->dependants().AllocData(DependantInfoStruct::kStandardCount);
        child(0, 2020);
        child(1, 2009);
        for (int pass = 0; pass < 2; ++pass) {
            family->Calculate(0, nullptr);
            QCOMPARE(ann->GetT1()->line23600NetIncome.m_value, 77162.0);
            QCOMPARE(ben->GetT1()->line23600NetIncome.m_value, 30725.0);
            QCOMPARE(amountOf(*taxFormInTree(ann, PROV_MB), "familyTaxBenefit"), 624.42);
            QCOMPARE(amountOf(*taxFormInTree(ben, PROV_MB), "familyTaxBenefit"), 0.0);
            QCOMPARE(amountOf(*taxFormInTree(ann, PROV_MB), "spouse"), 0.0);
            QCOMPARE(ann->GetT1()->line42800ProvincialTax.m_value, 6689.19);
            QCOMPARE(ben->GetT1()->line42800ProvincialTax.m_value, 1411.47);
            QCOMPARE(ann->GetT1()->line42000NetFederalTax.m_value, 9534.84);
            QCOMPARE(ben->GetT1()->line42000NetFederalTax.m_value, 1756.67);
            QCOMPARE(ann->GetT1()->line48500BalanceOwing.m_value, 16224.03);
            QCOMPARE(ben->GetT1()->line48500BalanceOwing.m_value, 3168.14);
        }
    }

    // A Saskatchewan senior (born 1954) whose pension (T4A box 16) and OAS
    // make the net income, worked by the 2024 SK428 and its worksheet: the
    // age amount (line 58080) is 5,633 less 15 % of net income above
    // Saskatchewan's own threshold, 41,933, not the federal 44,325.
    //   47,600 (pension 34,600, OAS 13,000): 47,600 - 41,933 = 5,667 x 15 %
    //     = 850.05; age 5,633 - 850.05 = 4,782.95. Tax 47,600 x 10.5 % =
    //     4,998.00 less (18,491 + 4,782.95 + senior supplementary 1,488 +
    //     pension 1,000 = 25,761.95) x 10.5 % = 2,705.00: 2,293.00.
    //   45,000 (pension 32,000, OAS 13,000), between the two thresholds:
    //     45,000 - 41,933 = 3,067 x 15 % = 460.05; age 5,172.95. Tax
    //     4,725.00 less (18,491 + 5,172.95 + 1,488 + 1,000 = 26,151.95) x
    //     10.5 % = 2,745.95: 1,979.05.
    //   41,000 (pension 28,000, OAS 13,000), below the threshold: the whole
    //     5,633. Tax 4,305.00 less (18,491 + 5,633 + 1,488 + 1,000 = 26,612)
    //     x 10.5 % = 2,794.26: 1,510.74.
    void saskatchewanAgeAmount_data()
    {
        QTest::addColumn<double>("pension");
        QTest::addColumn<double>("age");
        QTest::addColumn<double>("line42800");
        QTest::newRow("47,600") << 34600.0 << 4782.95 << 2293.00;
        QTest::newRow("45,000, between the two thresholds") << 32000.0 << 5172.95 << 1979.05;
        QTest::newRow("41,000, below the threshold") << 28000.0 << 5633.0 << 1510.74;
    }
    void saskatchewanAgeAmount()
    {
        QFETCH(double, pension);
        QFETCH(double, age);
        QFETCH(double, line42800);
        startFamily(PROV_SK);
        t1->BirthDate.m_value = QDate(1954, 6, 1);
        slip<TaxData_Slip_T4A>(SLIP_T4A).box16Pension.m_value = pension;
        auto& oas = slip<CSlipData_T4AOAS>(SLIP_T4AOAS);
        oas.box18NetPension.m_value = 13000;
        oas.box19GrossPension.m_value = 13000;
        family->Calculate(0, nullptr);
        QCOMPARE(t1->line23600NetIncome.m_value, pension + 13000);
        QCOMPARE(amountOf(*taxFormInTree(person, PROV_SK), "age"), age);
        QCOMPARE(t1->line42800ProvincialTax.m_value, line42800);
    }

    // Saskatchewan's amount for a dependent child is claimed once by a couple
    // whose two returns are in the file (each return holds the family's
    // children): Ann, 60,000 of other income, claims it; Ben, 30,000, none.
    //   Ann  5,465.99 + 7,943 x 12.5 % = 992.88 -> 6,458.87 less (18,491 +
    //        child 7,015) x 10.5 % = 2,678.13: 3,780.74 (no spouse amount: nil
    //        from 20,340 of the spouse's income).
    //   Ben  3,150.00 less 18,491 x 10.5 % = 1,941.56: 1,208.44.
    void saskatchewanChildAmountOncePerCouple()
    {
        startFamily(PROV_SK, kMarried, true, PROV_SK);
        IndividualTaxData* ann = family->getTaxpayer();
        IndividualTaxData* ben = family->getSpouse();
        QVERIFY(ann && ben);
        ann->GetT1()->line13000NotOnSlip.m_value = 60000;
        ben->GetT1()->line13000NotOnSlip.m_value = 30000;
        family->dependants().AllocData(DependantInfoStruct::kStandardCount);
        child(0, 2015);
        for (int pass = 0; pass < 2; ++pass) {
            family->Calculate(0, nullptr);
            QCOMPARE(amountOf(*taxFormInTree(ann, PROV_SK), "dependentChildren"), 7015.0);
            QCOMPARE(amountOf(*taxFormInTree(ben, PROV_SK), "dependentChildren"), 0.0);
            QCOMPARE(ann->GetT1()->line42800ProvincialTax.m_value, 3780.74);
            QCOMPARE(ben->GetT1()->line42800ProvincialTax.m_value, 1208.44);
        }
    }

    // Nova Scotia's age tax credit: 1,000 off the tax at 65 or older with
    // taxable income under 24,000 (other income alone, no pension):
    //   65, 23,999: 23,999 x 8.79 % = 2,109.51 less (8,481 + 3,000 + age
    //     4,141 + supplement 1,465 = 17,087) x 8.79 % = 1,501.95 -> 607.56;
    //     low-income reduction 300 - 5 % x 8,999 < 0: nil; the credit takes
    //     the 607.56: 0.00.
    //   65, 24,000: 2,109.60 - 1,501.95 = 607.65, no credit at 24,000.
    //   64, 23,999: no age amounts, 2,109.51 less 11,481 x 8.79 % = 1,009.18:
    //     1,100.33.
    void novaScotiaAgeTaxCredit_data()
    {
        QTest::addColumn<int>("birthYear");
        QTest::addColumn<double>("income");
        QTest::addColumn<double>("credit");
        QTest::addColumn<double>("line42800");
        QTest::newRow("65, under 24,000") << 1959 << 23999.0 << 607.56 << 0.0;
        QTest::newRow("65, at 24,000") << 1959 << 24000.0 << 0.0 << 607.65;
        QTest::newRow("64, under 24,000") << 1960 << 23999.0 << 0.0 << 1100.33;
    }
    void novaScotiaAgeTaxCredit()
    {
        QFETCH(int, birthYear);
        QFETCH(double, income);
        QFETCH(double, credit);
        QFETCH(double, line42800);
        startFamily(PROV_NS);
        t1->BirthDate.m_value = QDate(birthYear, 3, 1);
        t1->line13000NotOnSlip.m_value = income;
        family->Calculate(0, nullptr);
        QCOMPARE(t1->line42800ProvincialTax.m_value, line42800);
        QCOMPARE(amountOf(*taxFormInTree(person, PROV_NS), "ageTaxCredit"), credit);
    }

    // Medical expenses of 3,000 (own) above the lesser of 3 % of net income
    // and the jurisdiction's threshold, other income alone. The form's line
    // 58689 copies line 33099 (3,000), the threshold comes off below it and
    // line 58769 holds what is left (the medical column):
    //   SK 40,000: 3,000 - 1,200 = 1,800; 4,200.00 less (18,491 + 1,800) x
    //     10.5 % = 2,130.56: 2,069.44.
    //   SK 100,000: 3,000 - 2,610 = 390; 5,465.99 + 47,943 x 12.5 % =
    //     5,992.88 -> 11,458.87 less (18,491 + 390) x 10.5 % = 1,982.51:
    //     9,476.36.
    //   NT 40,000: 1,800; 2,360.00 less (17,373 + 1,800) x 5.9 % = 1,131.21:
    //     1,228.79.
    //   NT 100,000: 3,000 - 2,759 = 241; 2,985.22 + 49,403 x 8.6 % =
    //     4,248.66 -> 7,233.88 less (17,373 + 241) x 5.9 % = 1,039.23:
    //     6,194.65.
    void medicalThresholds_data()
    {
        QTest::addColumn<int>("province");
        QTest::addColumn<double>("income");
        QTest::addColumn<double>("medical");
        QTest::addColumn<double>("line42800");
        QTest::newRow("SK, 3 % of income") << int(PROV_SK) << 40000.0 << 1800.0 << 2069.44;
        QTest::newRow("SK, its threshold") << int(PROV_SK) << 100000.0 << 390.0 << 9476.36;
        QTest::newRow("NT, 3 % of income") << int(PROV_NT) << 40000.0 << 1800.0 << 1228.79;
        QTest::newRow("NT, its threshold") << int(PROV_NT) << 100000.0 << 241.0 << 6194.65;
    }
    void medicalThresholds()
    {
        QFETCH(int, province);
        QFETCH(double, income);
        QFETCH(double, medical);
        QFETCH(double, line42800);
        startFamily(province);
        t1->line13000NotOnSlip.m_value = income;
        t1->MedicalOwn1.m_value = 3000;
        family->Calculate(0, nullptr);
        const CTaxData_Form& form = *taxFormInTree(person, province);
        QCOMPARE(amountOf(form, "medical"), 3000.0);
        QCOMPARE(amountOf(form, "medicalThreshold"), taxrules::roundCents(3000.0 - medical));
        QCOMPARE(amountOf(form, "medicalAboveThreshold"), medical);
        QCOMPARE(amountOf(form, "medicalTotal"), medical);
        QCOMPARE(t1->line42800ProvincialTax.m_value, line42800);
        QVERIFY2(leftOutMessages().empty(), qPrintable(leftOutMessages().join(QLatin1Char('\n'))));
    }

    // The senior of 67 (born 1957: pension 22,000 on a T4A and OAS 8,000, net
    // and taxable income 30,000) and the one-earner couple (married, T4 of
    // 70,000: CPP 3,867.50 with base 3,217.50, CPP2 1,500 x 4 % = 60, EI
    // 1,049.12, net 69,290; the spouse has no income; one child born 2015)
    // in each jurisdiction whose credits were completed here. Nothing is
    // withheld, so the balance is line 42000 plus line 42800 less the
    // province's refundable credits (line 47900):
    //   MB senior  personal tax credit 195 + 113 - 1 % x 30,000 = 8.00; the
    //              couple's 195 + 195 + 26 - 692.90 is nil.
    //   NU         cost of living 2 % x 30,000 = 600.00; 2 % x 69,290 =
    //              1,385.80.
    //   NT         cost of living 2.6 % x 12,000 = 312 + 1.25 % x 18,000 =
    //              225: 537.00 (the supplement 350 is less); at 69,290 the
    //              most, 942.00.
    // Federal:
    //   senior  30,000 x 15 % = 4,500.00 less (15,705 + age 8,790 + pension
    //           2,000) x 15 % = 3,974.25: 525.75.
    //   couple  8,380.05 + 13,423 x 20.5 % = 2,751.72 -> 11,131.77 less
    //           (15,705 + spouse 15,705 + 3,217.50 + 1,049.12 + employment
    //           1,433 = 37,109.62) x 15 % = 5,566.44: 5,565.33.
    // Manitoba (10.8 %, 12.75 % above 47,000):
    //   senior  3,240.00 less (15,780 + age 3,728 - 15 % x 2,251 = 3,390.35
    //           + pension 1,000 + family tax benefit 2,065 + 2,065 (age) -
    //           9 % x 30,000 = 1,430) x 10.8 % = 2,332.84: 907.16.
    //   couple  5,076.00 + 22,290 x 12.75 % = 2,841.98 -> 7,917.98 less
    //           (15,780 + spouse 9,134 + 3,217.50 + 1,049.12 + family tax
    //           benefit 2,065 + 2,065 + 2,752 - 9 % x 69,290 = 645.90 =
    //           29,826.52) x 10.8 % = 3,221.26: 4,696.72.
    // Nova Scotia (8.79 %, 14.95 % above 29,590, 16.67 % above 59,180):
    //   senior  2,600.96 + 410 x 14.95 % = 61.30 -> 2,662.26 less (8,481 +
    //           3,000 - 6 % x 5,000 = 2,700 + age 4,141 + supplement 1,465 -
    //           2.93 % x 5,000 = 1,318.50 + pension 1,173 = 17,813.50) x
    //           8.79 % = 1,565.81: 1,096.45 (no age tax credit at 30,000).
    //   couple  2,600.96 + 4,423.71 + 10,110 x 16.67 % = 1,685.34 -> 8,710.01
    //           less (8,481 + 3,000 - 6 % x 44,290 = 342.60, twice: for self
    //           and on the spouse amount, + 3,217.50 + 1,049.12 = 21,913.82)
    //           x 8.79 % = 1,926.22: 6,783.79.
    // Nunavut (4 %, 7 % above 53,268):
    //   senior  1,200.00 less (18,767 + age 11,980 + pension 2,000) x 4 % =
    //           1,309.88: nil.
    //   couple  2,130.72 + 16,022 x 7 % = 1,121.54 -> 3,252.26 less (18,767 +
    //           spouse 18,767 + 3,217.50 + 1,049.12 = 41,800.62) x 4 % =
    //           1,672.02: 1,580.24.
    // Northwest Territories (5.9 %, 8.6 % above 50,597):
    //   senior  1,770.00 less (17,373 + age 8,497 + pension 1,000) x 5.9 % =
    //           1,585.33: 184.67.
    //   couple  2,985.22 + 18,693 x 8.6 % = 1,607.60 -> 4,592.82 less (17,373
    //           + spouse 17,373 + 3,217.50 + 1,049.12 = 39,012.62) x 5.9 % =
    //           2,301.74: 2,291.08.
    // Saskatchewan (10.5 %, 12.5 % above 52,057):
    //   senior  3,150.00 less (18,491 + age 5,633 + senior supplementary
    //           1,488 + pension 1,000) x 10.5 % = 2,794.26: 355.74.
    //   couple  5,465.99 + 17,233 x 12.5 % = 2,154.13 -> 7,620.12 less (18,491
    //           + spouse 18,491 + child 7,015 + 3,217.50 + 1,049.12 =
    //           48,263.62) x 10.5 % = 5,067.68: 2,552.44.
    // Ontario (5.05 %, 9.15 % above 51,446):
    //   senior  1,515.00 less (12,399 + age 6,054 + pension 1,714) x 5.05 %
    //           = 1,018.43 -> 496.57; tax reduction 2 x 286 - 496.57 = 75.43
    //           -> 421.14; health premium 300: 721.14.
    //   couple  2,598.02 + 17,844 x 9.15 % = 1,632.73 -> 4,230.75 less
    //           (12,399 + spouse 10,528 + 3,217.50 + 1,049.12) x 5.05 % =
    //           1,373.28 -> 2,857.47 (no surtax; the reduction 2 x (286 +
    //           529) is less than the tax; no LIFT above 50,000); health
    //           premium 450 + 25 % above 48,000, at most 600: 3,457.47.
    // British Columbia (5.06 %, 7.7 % above 47,937):
    //   senior  1,518.00 less (12,580 + age 5,641 + pension 1,000) x 5.06 %
    //           = 972.58 -> 545.42; reduction 547 - 3.56 % x 5,662 = 201.57
    //           -> 345.43: 199.99.
    //   couple  2,425.61 + 21,353 x 7.7 % = 1,644.18 -> 4,069.79 less
    //           (12,580 + spouse 10,772 + 3,217.50 + 1,049.12) x 5.06 % =
    //           1,397.50: 2,672.29 (no reduction at 69,290).
    // Alberta (10 %):
    //   senior  3,000.00 less (21,885 + age 6,099 + pension 1,685) x 10 % =
    //           2,966.90: 33.10.
    //   couple  6,929.00 less (21,885 + spouse 21,885 + 3,217.50 + 1,049.12)
    //           x 10 % = 4,803.66: 2,125.34.
    // New Brunswick (9.4 %, 14 % above 49,958):
    //   senior  2,820.00 less (13,044 + age 5,878 + pension 1,000) x 9.4 % =
    //           1,872.67 -> 947.33; reduction 781 - 3 % x 8,657 = 521.29:
    //           426.04.
    //   couple  4,696.05 + 19,332 x 14 % = 2,706.48 -> 7,402.53 less (13,044
    //           + spouse 10,223 + 3,217.50 + 1,049.12) x 9.4 % = 2,588.16 ->
    //           4,814.37; reduction 781 x 2 - 3 % x (69,290 - 21,343) =
    //           1,438.41 -> 123.59: 4,690.78.
    // Newfoundland and Labrador (8.7 %, 14.5 % above 43,198):
    //   senior  2,610.00 less (10,818 + age 6,905 + pension 1,000) x 8.7 % =
    //           1,628.90: 981.10 (reduction 974 - 16 % x 6,610, nil).
    //   couple  3,758.23 + 26,092 x 14.5 % = 3,783.34 -> 7,541.57 less
    //           (10,818 + spouse 8,840 + 3,217.50 + 1,049.12) x 8.7 % =
    //           2,081.44: 5,460.13.
    // Prince Edward Island (9.65 %, 13.63 % above 32,656, 16.65 % above
    // 64,313):
    //   senior  2,895.00 less (13,500 + age 5,595 + pension 1,000) x 9.65 %
    //           = 1,939.17 -> 955.83; reduction 350 + 250 at 65 - 5 % x
    //           8,500 = 175: 780.83.
    //   couple  3,151.30 + 31,657 x 13.63 % = 4,314.85 + 4,977 x 16.65 % =
    //           828.67 -> 8,294.82 less (13,500 + spouse 11,466 + 3,217.50 +
    //           1,049.12) x 9.65 % = 2,820.95: 5,473.87 (the child is 9: no
    //           young children amount; the reduction is nil).
    // Yukon (6.4 %, 9 % above 55,867; the federal amounts):
    //   senior  1,920.00 less (15,705 + age 8,790 + pension 2,000) x 6.4 % =
    //           1,695.68: 224.32.
    //   couple  3,575.49 + 13,423 x 9 % = 1,208.07 -> 4,783.56 less (15,705 +
    //           spouse 15,705 + 3,217.50 + 1,049.12 + employment 1,433) x
    //           6.4 % = 2,375.02: 2,408.54.
    // Neither return has working income for the workers benefit (the
    // senior) or a family income below its end (the couple): 45300 nil.
    void seniorAndFamily_data()
    {
        QTest::addColumn<int>("province");
        QTest::addColumn<Scenario>("scenario");
        QTest::addColumn<double>("line42000");
        QTest::addColumn<double>("line42800");
        QTest::addColumn<QString>("leftOut");
        QTest::addColumn<double>("line47900");
        const double senior = 525.75;
        const double couple = 5565.33;
        const QString none;
        QTest::newRow("MB senior") << int(PROV_MB) << Senior67 << senior << 907.16 << none << 8.0;
        QTest::newRow("MB couple") << int(PROV_MB) << CoupleWithChild << couple << 4696.72 << none << 0.0;
        QTest::newRow("NS senior") << int(PROV_NS) << Senior67 << senior << 1096.45 << none << 0.0;
        QTest::newRow("NS couple") << int(PROV_NS) << CoupleWithChild << couple << 6783.79 << none << 0.0;
        QTest::newRow("NU senior") << int(PROV_NU) << Senior67 << senior << 0.0 << none << 600.0;
        QTest::newRow("NU couple") << int(PROV_NU) << CoupleWithChild << couple << 1580.24 << none << 1385.80;
        QTest::newRow("NT senior") << int(PROV_NT) << Senior67 << senior << 184.67 << none << 537.0;
        QTest::newRow("NT couple") << int(PROV_NT) << CoupleWithChild << couple << 2291.08 << none << 942.0;
        QTest::newRow("SK senior") << int(PROV_SK) << Senior67 << senior << 355.74 << none << 0.0;
        QTest::newRow("SK couple") << int(PROV_SK) << CoupleWithChild << couple << 2552.44 << none << 0.0;
        QTest::newRow("ON senior") << int(PROV_ON) << Senior67 << senior << 721.14 << none << 0.0;
        QTest::newRow("ON couple") << int(PROV_ON) << CoupleWithChild << couple << 3457.47 << none << 0.0;
        QTest::newRow("BC senior") << int(PROV_BC) << Senior67 << senior << 199.99 << none << 0.0;
        QTest::newRow("BC couple") << int(PROV_BC) << CoupleWithChild << couple << 2672.29 << none << 0.0;
        QTest::newRow("AB senior") << int(PROV_AB) << Senior67 << senior << 33.10 << none << 0.0;
        QTest::newRow("AB couple") << int(PROV_AB) << CoupleWithChild << couple << 2125.34 << none << 0.0;
        QTest::newRow("NB senior") << int(PROV_NB) << Senior67 << senior << 426.04 << none << 0.0;
        QTest::newRow("NB couple") << int(PROV_NB) << CoupleWithChild << couple << 4690.78 << none << 0.0;
        QTest::newRow("NL senior") << int(PROV_NL) << Senior67 << senior << 981.10 << none << 0.0;
        QTest::newRow("NL couple") << int(PROV_NL) << CoupleWithChild << couple << 5460.13 << none << 0.0;
        QTest::newRow("PE senior") << int(PROV_PE) << Senior67 << senior << 780.83 << none << 0.0;
        QTest::newRow("PE couple") << int(PROV_PE) << CoupleWithChild << couple << 5473.87 << none << 0.0;
        QTest::newRow("YT senior") << int(PROV_YT) << Senior67 << senior << 224.32 << none << 0.0;
        QTest::newRow("YT couple") << int(PROV_YT) << CoupleWithChild << couple << 2408.54 << none << 0.0;
    }
    void seniorAndFamily()
    {
        QFETCH(int, province);
        QFETCH(Scenario, scenario);
        QFETCH(double, line42000);
        QFETCH(double, line42800);
        QFETCH(QString, leftOut);
        QFETCH(double, line47900);
        enter(scenario, province);
        family->Calculate(0, nullptr);
        QCOMPARE(t1->line42000NetFederalTax.m_value, line42000);
        QCOMPARE(t1->line42800ProvincialTax.m_value, line42800);
        QCOMPARE(t1->line47900ProvincialCredits.m_value, line47900);
        QCOMPARE(t1->line45300WorkersBenefit.m_value, 0.0);
        const double balance = taxrules::roundCents(line42000 + line42800 - line47900);
        QCOMPARE(t1->line48500BalanceOwing.m_value, std::max(0.0, balance));
        QCOMPARE(t1->line48400Refund.m_value, std::max(0.0, -balance));
        // Only the credit the tables still lack is named; nothing else is
        // left out of these returns.
        const QStringList texts = leftOutMessages();
        QVERIFY2(texts.size() == (leftOut.isEmpty() ? 0 : 1) && texts.filter(leftOut).size() == texts.size(),
                 qPrintable(texts.join(QLatin1Char('\n'))));
    }

    // A worker at 27,000 in each jurisdiction (one T4, box 14 only, single,
    // born 1990), entered without Schedule 6. Federal lines, the same in
    // each (worked in tests/model/tst_federalreturns.cpp): 42000 = 15 % x
    // 27,000 = 4,050.00 less (15,705 + Canada employment 1,433) x 15 % =
    // 2,570.70: 1,479.30. Line 45300, the 2024 Schedule 6 on an adjusted net
    // income of 27,000: 1,590 - 15 % x (27,000 - 26,149) = 1,462.35, in
    // Alberta 1,590 - 15 % x (27,000 - 26,232) = 1,474.80, in Nunavut 1,578 -
    // 4 % x (27,000 - 26,127) = 1,543.08. Provincial tax on 27,000 of taxable
    // income with the basic personal amount (each 428 of 2024):
    //   ON  1,363.50 less 12,399 x 5.05 % = 626.15 -> 737.35; the tax
    //       reduction 2 x 286 = 572 < 737.35 gives none; LIFT 875 (5.05 % x
    //       27,000 = 1,363.50, no reduction below 32,500) takes the rest;
    //       health premium 300 (25,000 to 36,000): 300.00.
    //   BC  1,366.20 less 12,580 x 5.06 % = 636.55 -> 729.65; the B.C. tax
    //       reduction 547 - 3.56 % x (27,000 - 24,338) = 94.77 -> 452.23: 277.42.
    //   AB  2,700.00 less 21,885 x 10 % = 2,188.50: 511.50.
    //   MB  2,916.00 less (15,780 + family tax benefit 2,065 - 9 % x 27,000,
    //       nil) x 10.8 % = 1,704.24: 1,211.76.
    //   NB  2,538.00 less 13,044 x 9.4 % = 1,226.14 -> 1,311.86; low-income
    //       reduction 781 - 3 % x (27,000 - 21,343) = 169.71 -> 611.29: 700.57.
    //   NL  2,349.00 less 10,818 x 8.7 % = 941.17 -> 1,407.83; reduction 974 -
    //       16 % x (27,000 - 23,390) = 577.60 -> 396.40: 1,011.43.
    //   NS  2,373.30 less (8,481 + 3,000 - 6 % x 2,000 = 2,880) x 8.79 % =
    //       998.63: 1,374.67 (reduction 300 - 5 % x 12,000 is nil).
    //   NT  1,593.00 less 17,373 x 5.9 % = 1,025.01: 567.99.
    //   NU  1,080.00 less 18,767 x 4 % = 750.68: 329.32.
    //   PE  2,605.50 less 13,500 x 9.65 % = 1,302.75 -> 1,302.75; reduction
    //       350 - 5 % x 5,500 = 75: 1,227.75.
    //   SK  2,835.00 less 18,491 x 10.5 % = 1,941.56: 893.44.
    //   YT  1,728.00 less (15,705 + 1,433) x 6.4 % = 1,096.83: 631.17.
    // Line 47900: Nunavut's cost of living credit 2 % x 27,000 = 540.00; the
    // Northwest Territories' 2.6 % x 12,000 + 1.25 % x 15,000 = 499.50;
    // Manitoba's personal tax credit 195 - 270, nil. Nothing is withheld:
    // the balance is 1,479.30 + 42800 - 45300 - 47900, owing but in Nunavut
    // (1,479.30 + 329.32 - 1,543.08 - 540 = -274.46, a refund).
    void workerFindsTheBenefitEverywhere_data()
    {
        QTest::addColumn<int>("province");
        QTest::addColumn<double>("line42800");
        QTest::addColumn<double>("line45300");
        QTest::addColumn<double>("line47900");
        const double general = 1462.35;
        QTest::newRow("ON") << int(PROV_ON) << 300.00 << general << 0.0;
        QTest::newRow("BC") << int(PROV_BC) << 277.42 << general << 0.0;
        QTest::newRow("AB") << int(PROV_AB) << 511.50 << 1474.80 << 0.0;
        QTest::newRow("MB") << int(PROV_MB) << 1211.76 << general << 0.0;
        QTest::newRow("NB") << int(PROV_NB) << 700.57 << general << 0.0;
        QTest::newRow("NL") << int(PROV_NL) << 1011.43 << general << 0.0;
        QTest::newRow("NS") << int(PROV_NS) << 1374.67 << general << 0.0;
        QTest::newRow("NT") << int(PROV_NT) << 567.99 << general << 499.50;
        QTest::newRow("NU") << int(PROV_NU) << 329.32 << 1543.08 << 540.00;
        QTest::newRow("PE") << int(PROV_PE) << 1227.75 << general << 0.0;
        QTest::newRow("SK") << int(PROV_SK) << 893.44 << general << 0.0;
        QTest::newRow("YT") << int(PROV_YT) << 631.17 << general << 0.0;
    }
    void workerFindsTheBenefitEverywhere()
    {
        QFETCH(int, province);
        QFETCH(double, line42800);
        QFETCH(double, line45300);
        QFETCH(double, line47900);
        enter(Worker27, province);
        t1->BirthDate.m_value = QDate(1990, 6, 1);
        QVERIFY(!person->GetFormData(FORM_SCH6, false));
        family->Calculate(0, nullptr);
        QVERIFY(person->GetFormData(FORM_SCH6, false));
        QCOMPARE(t1->line42000NetFederalTax.m_value, 1479.30);
        QCOMPARE(t1->line42800ProvincialTax.m_value, line42800);
        QCOMPARE(t1->line45300WorkersBenefit.m_value, line45300);
        QCOMPARE(t1->line47900ProvincialCredits.m_value, line47900);
        const double balance = taxrules::roundCents(1479.30 + line42800 - line45300 - line47900);
        QCOMPARE(t1->line48500BalanceOwing.m_value, std::max(0.0, balance));
        QCOMPARE(t1->line48400Refund.m_value, std::max(0.0, -balance));
        QVERIFY2(leftOutMessages().empty(), qPrintable(leftOutMessages().join(QLatin1Char('\n'))));
    }

    // A worker of 15,000 has room for the Canada workers benefit and gets
    // Schedule 6 by the calculation; at 80,000 of employment income there
    // is no benefit, and the schedule the calculation added goes again. One
    // with something the user typed, or one the user added, stays.
    void workersBenefitScheduleFollowsTheIncome_data()
    {
        QTest::addColumn<bool>("userAdded");
        QTest::addColumn<bool>("typed");
        QTest::addColumn<bool>("kept");
        QTest::newRow("added by the calculation") << false << false << false;
        QTest::newRow("added by the calculation, an amount typed") << false << true << true;
        QTest::newRow("added by the user") << true << false << true;
    }
    void workersBenefitScheduleFollowsTheIncome()
    {
        QFETCH(bool, userAdded);
        QFETCH(bool, typed);
        QFETCH(bool, kept);
        startFamily(PROV_ON);
        t1->BirthDate.m_value = QDate(1990, 6, 1);
        if (userAdded)
            QVERIFY(person->GetFormData(FORM_SCH6, true));
        t1->line10100NotOnSlip.m_value = 15000;
        family->Calculate(0, nullptr);
        auto* sch6 = qobject_cast<TaxData_Sch6*>(person->GetFormData(FORM_SCH6, false));
        QVERIFY(sch6);
        QVERIFY(t1->line45300WorkersBenefit.m_value > 0);
        if (typed)
            sch6->Amount8.m_value = 100;
        t1->line10100NotOnSlip.m_value = 80000;
        family->Calculate(0, nullptr);
        QCOMPARE(person->GetFormData(FORM_SCH6, false) != nullptr, kept);
        QCOMPARE(t1->line45300WorkersBenefit.m_value, 0.0);
        // Back under the benefit, the calculation adds it again.
        t1->line10100NotOnSlip.m_value = 15000;
        family->Calculate(0, nullptr);
        QVERIFY(person->GetFormData(FORM_SCH6, false));
    }

    // Refundable credits of the 479 forms on line 47900, from the province's
    // interview data:
    //   ON, born 1954, 1,200 of transit: 15 % x 1,200 = 180.00.
    //   ON, born 1954, 4,000 of transit: 15 % x 3,000 (the most) = 450.00.
    //   ON, born 1959 (64 at the start of 2024), 1,200 of transit: nil.
    //   BC, 30,000 of other income, 12 months of rent: 400.00.
    //   BC, 70,000: 400 - 2 % x (70,000 - 63,000) = 140: 260.00.
    //   BC, 85,000: 400 - 2 % x 22,000 < 0: nil.
    //   BC, 30,000, rent for 5 months only: nil.
    void refundableCredits_data()
    {
        QTest::addColumn<int>("province");
        QTest::addColumn<int>("birthYear");
        QTest::addColumn<double>("income");
        QTest::addColumn<double>("transit");
        QTest::addColumn<int>("rentMonths");
        QTest::addColumn<double>("line47900");
        QTest::newRow("ON transit 1,200") << int(PROV_ON) << 1954 << 20000.0 << 1200.0 << 0 << 180.0;
        QTest::newRow("ON transit above 3,000") << int(PROV_ON) << 1954 << 20000.0 << 4000.0 << 0 << 450.0;
        QTest::newRow("ON transit, 64 at the start of 2024") << int(PROV_ON) << 1959 << 20000.0 << 1200.0 << 0 << 0.0;
        QTest::newRow("BC renter 30,000") << int(PROV_BC) << 1980 << 30000.0 << 0.0 << 12 << 400.0;
        QTest::newRow("BC renter 70,000") << int(PROV_BC) << 1980 << 70000.0 << 0.0 << 12 << 260.0;
        QTest::newRow("BC renter 85,000") << int(PROV_BC) << 1980 << 85000.0 << 0.0 << 12 << 0.0;
        QTest::newRow("BC renter, five months") << int(PROV_BC) << 1980 << 30000.0 << 0.0 << 5 << 0.0;
        QTest::newRow("ON transit in BC counts nothing") << int(PROV_BC) << 1954 << 30000.0 << 1200.0 << 0 << 0.0;
    }
    void refundableCredits()
    {
        QFETCH(int, province);
        QFETCH(int, birthYear);
        QFETCH(double, income);
        QFETCH(double, transit);
        QFETCH(int, rentMonths);
        QFETCH(double, line47900);
        startFamily(province);
        t1->BirthDate.m_value = QDate(birthYear, 6, 1);
        t1->line13000NotOnSlip.m_value = income;
        CTaxData_Form* interview = person->GetWizData(TAXWIZARD_PROVINCIAL, true);
        QVERIFY(interview);
        auto amount = [interview](const char* name) {
            return dynamic_cast<CFloatField*>(interview->findField(QString::fromLatin1(name)));
        };
        auto* months = dynamic_cast<CIntField*>(interview->findField(QStringLiteral("rentMonths")));
        QVERIFY(amount("transitCosts") && amount("rentPaid") && months);
        amount("transitCosts")->m_value = transit;
        amount("rentPaid")->m_value = rentMonths * 1500.0;
        months->m_value = rentMonths;
        family->Calculate(0, nullptr);
        QCOMPARE(t1->line47900ProvincialCredits.m_value, line47900);
    }

    // The names of the fields the Provincial Information page of the
    // family's person shows.
    QStringList provincialQuestionsAsked() const
    {
        QStringList shown;
        CTaxData_Form* interview = person->GetWizData(TAXWIZARD_PROVINCIAL, true);
        if (!interview)
            return shown;
        for (const CTaxData_Form::PagePlan& plan : interview->planPages())
            for (const CField* field : plan.fields)
                shown << field->name();
        return shown;
    }

    // The Provincial Information page asks about public transit only in
    // Ontario, the one province whose 479 has the seniors' public transit
    // credit (line 63100); elsewhere the question stays off the page.
    void transitQuestionOnlyInOntario_data()
    {
        QTest::addColumn<int>("province");
        QTest::addColumn<bool>("asked");
        QTest::newRow("Ontario") << int(PROV_ON) << true;
        QTest::newRow("British Columbia") << int(PROV_BC) << false;
        QTest::newRow("Manitoba") << int(PROV_MB) << false;
    }
    void transitQuestionOnlyInOntario()
    {
        QFETCH(int, province);
        QFETCH(bool, asked);
        startFamily(province);
        const QStringList shown = provincialQuestionsAsked();
        QCOMPARE(shown.contains("transitCosts"), asked);
        QVERIFY(shown.contains("politicalContributions"));
    }

    // Whether the infirm dependants lived with the claimant chooses between
    // lines 58200 and 58400, on the forms that have both (New Brunswick,
    // Nova Scotia and Alberta, whose figures the program has); British
    // Columbia's and Ontario's caregiver amounts are lines of their own,
    // and their pages do not ask.
    void caregiverQuestionOnlyWhereLine58400Is_data()
    {
        QTest::addColumn<int>("province");
        QTest::addColumn<bool>("asked");
        QTest::newRow("British Columbia") << int(PROV_BC) << false;
        QTest::newRow("Ontario") << int(PROV_ON) << false;
        QTest::newRow("New Brunswick") << int(PROV_NB) << true;
        QTest::newRow("Nova Scotia") << int(PROV_NS) << true;
        QTest::newRow("Alberta") << int(PROV_AB) << true;
    }
    void caregiverQuestionOnlyWhereLine58400Is()
    {
        QFETCH(int, province);
        QFETCH(bool, asked);
        startFamily(province);
        const QStringList shown = provincialQuestionsAsked();
        QVERIFY(!shown.isEmpty());
        QCOMPARE(shown.contains("infirmDependantsLivedWithYou"), asked);
    }

    // A coupled return whose spouses live in two provinces: each is taxed
    // by their own, with nothing to transfer between them.
    //   Ann, Ontario, 60,000 of other income: 3,380.71 less 626.15 =
    //   2,754.56 (no spouse amount: Ben's 30,000 is above 11,581); premium
    //   600: 3,354.56.
    //   Ben, Alberta, 30,000 of other income: 3,000.00 less 2,188.50 = 811.50.
    // A couple in two provinces: Ann in Prince Edward Island with 30,000 of
    // other income, Ben in Ontario with 60,000, a daughter born 2021. Ann has
    // the lower net income, so her PE428 claims the young child's 12 months,
    // 1,200: 2,895.00 less (13,500 + 1,200) x 9.65 % = 1,418.55: 1,476.45 (the
    // low-income reduction 1,000 less 5 % x 68,500 is nil).
    void youngChildrenWithTheSpouseInAnotherProvince()
    {
        startFamily(PROV_PE, kMarried, true, PROV_ON);
        IndividualTaxData* ann = family->getTaxpayer();
        IndividualTaxData* ben = family->getSpouse();
        QVERIFY(ann && ben);
        ann->GetT1()->line13000NotOnSlip.m_value = 30000;
        ben->GetT1()->line13000NotOnSlip.m_value = 60000;
        family->dependants().AllocData(DependantInfoStruct::kStandardCount);
        child(0, 2021);
        family->Calculate(0, nullptr);
        QCOMPARE(ann->GetT1()->line42800ProvincialTax.m_value, 1476.45);
        const CTaxData_Form* pe428 = formInTree(ann, taxFormOf(PROV_PE));
        QVERIFY(pe428);
        QCOMPARE(amountOf(*pe428, QStringLiteral("youngChildren")), 1200.0);
    }

    void spousesInTwoProvinces()
    {
        startFamily(PROV_ON, kMarried, true, PROV_AB);
        IndividualTaxData* ann = family->getTaxpayer();
        IndividualTaxData* ben = family->getSpouse();
        QVERIFY(ann && ben);
        ann->GetT1()->line13000NotOnSlip.m_value = 60000;
        ben->GetT1()->line13000NotOnSlip.m_value = 30000;
        family->Calculate(0, nullptr);
        QCOMPARE(ann->GetT1()->line42800ProvincialTax.m_value, 3354.56);
        QCOMPARE(ben->GetT1()->line42800ProvincialTax.m_value, 811.50);
    }

    // The edges of the credit amounts, by the forms' worksheets:
    //   ON age: 6,054 less 15 % of net income above 45,068: nil at 85,428,
    //   5,314.20 at 50,000. ON spouse: 10,528 up to 1,053 of the spouse's
    //   income, 11,581 - 5,000 = 6,581 at 5,000, nil at 12,000. AB spouse:
    //   21,885 - 5,000 = 16,885. ON medical: 3,000 above the lesser of 3 %
    //   of 40,000 (1,200) and 2,806 = 1,800; of 100,000 (3,000) and 2,806 =
    //   194. NS supplement to the spouse amount: 3,000 - 1,000 - 6 % x 5,000
    //   = 1,700. LIFT: 875 (5.05 % of 20,000 is more), less 5 % of the
    //   greater excess, family 70,000 over 65,000 = 250: 625.
    void creditAmountEdges()
    {
        using namespace taxrules;
        const ProvincialCreditTable& on = *provincialCredits2024(Province::ON);
        const ProvincialCreditTable& ab = *provincialCredits2024(Province::AB);
        QCOMPARE(provincialAgeAmount(on, 85428), 0.0);
        QCOMPARE(provincialAgeAmount(on, 50000), 5314.20);
        QCOMPARE(provincialSpouseAmount(on, 1053), 10528.0);
        QCOMPARE(provincialSpouseAmount(on, 5000), 6581.0);
        QCOMPARE(provincialSpouseAmount(on, 12000), 0.0);
        QCOMPARE(provincialSpouseAmount(ab, 5000), 16885.0);
        QCOMPARE(provincialMedicalAmount(on, 3000, 40000), 1800.0);
        QCOMPARE(provincialMedicalAmount(on, 3000, 100000), 194.0);
        QCOMPARE(novaScotiaAdditionalDependantAmount(30000, 1000), 1700.0);
        QCOMPARE(novaScotiaAgeSupplement(75000), 0.0);
        QCOMPARE(ontarioLiftCredit(20000, 30000, 70000), 625.0);
        QCOMPARE(ontarioTaxReduction(1000, 2), 1000.0);
        QCOMPARE(ontarioTaxReduction(2000, 2), 688.0);
        // Quebec has no table here: its tax is on its own return.
        QVERIFY(provincialCredits2024(Province::QC) == nullptr);
    }

    // The volunteer amounts where the province's form copies the federal
    // lines (58315 from 31220, 58316 from 31240: Manitoba, Saskatchewan,
    // British Columbia, New Brunswick and Newfoundland and Labrador, both),
    // 60,000 of other income and 3,000 on one federal line:
    //   MB  47,000 x 10.8 % = 5,076.00 + 13,000 x 12.75 % = 1,657.50 ->
    //       6,733.50 less (15,780 + 3,000) x 10.8 % = 2,028.24: 4,705.26,
    //       for either amount.
    //   NL  3,758.23 + 16,802 x 14.5 % = 2,436.29 -> 6,194.52 less (10,818 +
    //       3,000) x 8.7 % = 1,202.17: 4,992.35 (reduction nil), for either
    //       amount.
    //   SK  52,057 x 10.5 % = 5,465.99 + 7,943 x 12.5 % = 992.88 -> 6,458.87
    //       less (18,491 + 3,000) x 10.5 % = 2,256.56: 4,202.31. Saskatchewan's
    //       own amount is 3,000: a federal line of 6,000 still gives 3,000.
    //   BC  47,937 x 5.06 % = 2,425.61 + 12,063 x 7.7 % = 928.85 -> 3,354.46
    //       less (12,580 + 3,000) x 5.06 % = 788.35: 2,566.11 (the B.C. tax
    //       reduction, 547 less 3.56 % of 35,662, is nil).
    //   NB  49,958 x 9.4 % = 4,696.05 + 10,042 x 14 % = 1,405.88 -> 6,101.93
    //       less (13,044 + 3,000) x 9.4 % = 1,508.14: 4,593.79 (the low-income
    //       reduction, 781 less 3 % of 38,657, is nil).
    //   ON  the 2024 ON428 has neither amount: nothing is left out, nothing
    //       named. 2,598.02 + 8,554 x 9.15 % = 782.69 -> 3,380.71 less
    //       626.15, premium 600: 3,354.56.
    void volunteerAmounts_data()
    {
        QTest::addColumn<int>("province");
        QTest::addColumn<bool>("searchRescue");
        QTest::addColumn<double>("claimed");  // on the federal line
        QTest::addColumn<double>("line42800");
        QTest::addColumn<QString>("leftOut"); // empty: nothing named
        QTest::addColumn<double>("shown");    // on the form's line
        QTest::newRow("MB firefighter") << int(PROV_MB) << false << 3000.0 << 4705.26 << QString() << 3000.0;
        QTest::newRow("MB search and rescue") << int(PROV_MB) << true << 3000.0 << 4705.26 << QString() << 3000.0;
        QTest::newRow("NL firefighter") << int(PROV_NL) << false << 3000.0 << 4992.35 << QString() << 3000.0;
        QTest::newRow("NL search and rescue") << int(PROV_NL) << true << 3000.0 << 4992.35 << QString() << 3000.0;
        QTest::newRow("SK firefighter") << int(PROV_SK) << false << 3000.0 << 4202.31 << QString() << 3000.0;
        QTest::newRow("SK search and rescue") << int(PROV_SK) << true << 3000.0 << 4202.31 << QString() << 3000.0;
        QTest::newRow("SK firefighter, 6,000 federally")
            << int(PROV_SK) << false << 6000.0 << 4202.31 << QString() << 3000.0;
        QTest::newRow("BC firefighter") << int(PROV_BC) << false << 3000.0 << 2566.11 << QString() << 3000.0;
        QTest::newRow("BC search and rescue") << int(PROV_BC) << true << 3000.0 << 2566.11 << QString() << 3000.0;
        QTest::newRow("NB firefighter") << int(PROV_NB) << false << 3000.0 << 4593.79 << QString() << 3000.0;
        QTest::newRow("NB search and rescue") << int(PROV_NB) << true << 3000.0 << 4593.79 << QString() << 3000.0;
        QTest::newRow("ON firefighter") << int(PROV_ON) << false << 3000.0 << 3354.56 << QString() << 0.0;
        QTest::newRow("ON search and rescue") << int(PROV_ON) << true << 3000.0 << 3354.56 << QString() << 0.0;
    }
    void volunteerAmounts()
    {
        QFETCH(int, province);
        QFETCH(bool, searchRescue);
        QFETCH(double, claimed);
        QFETCH(double, line42800);
        QFETCH(QString, leftOut);
        QFETCH(double, shown);
        startFamily(province);
        t1->line13000NotOnSlip.m_value = 60000;
        (searchRescue ? t1->line31240SearchRescue : t1->line31220VolunteerFirefighters).m_value = claimed;
        family->Calculate(0, nullptr);
        QCOMPARE(t1->line42800ProvincialTax.m_value, line42800);
        const QStringList messages = leftOutMessages();
        QCOMPARE(messages.size(), leftOut.isEmpty() ? 0 : 1);
        if (!leftOut.isEmpty())
            QVERIFY2(messages.front().contains(leftOut), qPrintable(messages.front()));
        const CTaxData_Form* form428 = formInTree(person, taxFormOf(province));
        QVERIFY(form428);
        const QString line = searchRescue ? QStringLiteral("searchRescue") : QStringLiteral("volunteerFirefighters");
        QCOMPARE(amountOf(*form428, line), shown);
        QCOMPARE(form428->findField(line)->isHidden(), qFuzzyIsNull(shown));
        // The volunteer lines do not read "not computed" on the page, nor
        // does anything but the lines the province's form has and this
        // program never works out (Saskatchewan's 58200, 58317 and 58400,
        // Manitoba's 58325 and 58326, ...), each on its own line.
        const QString notComputed = form428->findField(QStringLiteral("notComputedLines"))->text();
        QVERIFY2(!notComputed.contains(QStringLiteral("volunteerFirefighters:"))
                     && !notComputed.contains(QStringLiteral("searchRescue:")),
                 qPrintable(notComputed));
        for (const QString& listed : notComputed.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            QVERIFY2(!listed.contains(QStringLiteral("out of line 42800")), qPrintable(listed));
    }

    // Saskatchewan's first-time homebuyers' amount (SK428 line 58357) is the
    // claim of the return's line 31270, up to 10,000, at 10.5 %. A single of
    // Saskatchewan, T4 55,000 (CPP 3,064.25, EI 913.00, 9,000 withheld):
    //   CPP: (55,000 - 3,500) x 4.95 % = 2,549.25 base (30800), 515.00
    //   enhanced (22215, deducted); EI 913.00 (31200). Net and taxable
    //   income 55,000 - 515 = 54,485.00.
    //   Federal: 54,485 x 15 % = 8,172.75; credits (15,705 + 2,549.25 + 913
    //   + 1,433 employment + home buyers) x 15 %.
    //   SK428: 52,057 x 10.5 % = 5,465.99 + 2,428 x 12.5 % = 303.50 ->
    //   5,769.49; credits (18,491 + 2,549.25 + 913 + 58357) x 10.5 %.
    //   10,000 claimed: 58357 10,000.00; 58800 31,953.25; 58840 3,355.09
    //     (3,355.09125); 42800 5,769.49 - 3,355.09 = 2,414.40. Federal
    //     credits 30,600.25 x 15 % = 4,590.04; 42000 3,582.71. Refund
    //     9,000 - 3,582.71 - 2,414.40 = 3,002.89 (without the SK amount it
    //     was 1,952.89: 1,050.00 less).
    //   4,000 claimed (a home shared with a spouse): 58357 4,000.00; 58800
    //     25,953.25; 58840 2,725.09; 42800 3,044.40; federal 24,600.25 x
    //     15 % = 3,690.04, 42000 4,482.71; refund 9,000 - 7,527.11 =
    //     1,472.89.
    //   12,000 typed: the return's line takes 10,000, and so does 58357.
    void saskatchewanHomeBuyers_data()
    {
        QTest::addColumn<double>("claimed");
        QTest::addColumn<bool>("typedAfterCalculation");
        QTest::addColumn<double>("line58357");
        QTest::addColumn<double>("line58800");
        QTest::addColumn<double>("line58840");
        QTest::addColumn<double>("line42800");
        QTest::addColumn<double>("line42000");
        QTest::addColumn<double>("refund");
        QTest::newRow("10,000") << 10000.0 << false << 10000.0 << 31953.25 << 3355.09 << 2414.40 << 3582.71
                                << 3002.89;
        QTest::newRow("10,000 typed after a calculation")
            << 10000.0 << true << 10000.0 << 31953.25 << 3355.09 << 2414.40 << 3582.71 << 3002.89;
        QTest::newRow("4,000") << 4000.0 << false << 4000.0 << 25953.25 << 2725.09 << 3044.40 << 4482.71
                               << 1472.89;
        QTest::newRow("12,000 typed") << 12000.0 << false << 10000.0 << 31953.25 << 3355.09 << 2414.40 << 3582.71
                                      << 3002.89;
    }
    void saskatchewanHomeBuyers()
    {
        QFETCH(double, claimed);
        QFETCH(bool, typedAfterCalculation);
        QFETCH(double, line58357);
        QFETCH(double, line58800);
        QFETCH(double, line58840);
        QFETCH(double, line42800);
        QFETCH(double, line42000);
        QFETCH(double, refund);
        startFamily(PROV_SK);
        employment(PROV_SK, 55000, 3064.25, 0, 913.00);
        static_cast<TaxData_Slip_T4&>(*person->m_slipList.front()->data).box22IncomeTaxDeducted.m_value = 9000;
        if (typedAfterCalculation)
            family->Calculate(0, nullptr);
        t1->line31270HomeBuyers.m_value = claimed;
        family->Calculate(0, nullptr);
        QCOMPARE(t1->line26000TaxableIncome.m_value, 54485.0);
        const CTaxData_Form* sk428 = formInTree(person, taxFormOf(PROV_SK));
        QVERIFY(sk428);
        const CField* line = sk428->findField(QStringLiteral("homeBuyers"));
        QVERIFY(line);
        QVERIFY(!line->isHidden());
        QCOMPARE(amountOf(*sk428, QStringLiteral("homeBuyers")), line58357);
        QCOMPARE(amountOf(*sk428, QStringLiteral("totalAmounts")), line58800);
        QCOMPARE(amountOf(*sk428, QStringLiteral("creditsAtRate")), line58840);
        QCOMPARE(amountOf(*sk428, QStringLiteral("provincialTax")), line42800);
        QCOMPARE(t1->line42800ProvincialTax.m_value, line42800);
        QCOMPARE(t1->line42000NetFederalTax.m_value, line42000);
        QCOMPARE(t1->line48400Refund.m_value, refund);
        QVERIFY2(leftOutMessages().isEmpty(), qPrintable(leftOutMessages().join(QLatin1Char('\n'))));
    }

    // Only Saskatchewan's form has line 58357: elsewhere the line stays
    // hidden and nil, and the claim of line 31270 is the federal one alone.
    void homeBuyersLineOnlyInSaskatchewan_data() { rowPerJurisdiction(); }
    void homeBuyersLineOnlyInSaskatchewan()
    {
        QFETCH(int, province);
        if (province == PROV_QC)
            QSKIP("Quebec tax is on its own return");
        startFamily(province);
        t1->line13000NotOnSlip.m_value = 40000;
        t1->line31270HomeBuyers.m_value = 10000;
        family->Calculate(0, nullptr);
        const CTaxData_Form* form428 = formInTree(person, taxFormOf(province));
        QVERIFY(form428);
        const bool saskatchewan = province == PROV_SK;
        const CField* line = form428->findField(QStringLiteral("homeBuyers"));
        QVERIFY(line);
        QCOMPARE(line->isHidden(), !saskatchewan);
        QCOMPARE(amountOf(*form428, QStringLiteral("homeBuyers")), saskatchewan ? 10000.0 : 0.0);
        QVERIFY(leftOutMessages().isEmpty());
    }

    // A provincial credits page names the Canada employment amount only
    // where the province has one (Yukon's YT428): no other form speaks of
    // an amount its province does not give.
    void employmentAmountNamedOnlyWhereTheProvinceHasOne_data() { rowPerJurisdiction(); }
    void employmentAmountNamedOnlyWhereTheProvinceHasOne()
    {
        QFETCH(int, province);
        if (province == PROV_QC)
            QSKIP("Quebec tax is on its own return");
        startFamily(province);
        t1->line13000NotOnSlip.m_value = 40000;
        family->Calculate(0, nullptr);
        const CTaxData_Form* form428 = formInTree(person, taxFormOf(province));
        QVERIFY(form428);
        const taxrules::ProvincialCreditTable* credits =
            taxrules::provincialCredits2024(taxrules::provinceFromNumber(province));
        QVERIFY(credits);
        for (const CTaxData_Form::PagePlan& plan : form428->planPages())
            for (const CField* field : plan.fields)
                if (!field->isHidden() && field->label().contains("employment amount", Qt::CaseInsensitive))
                    QVERIFY2(credits->canadaEmploymentAmount, qPrintable(field->label()));
    }

    // Amounts no province's calculation here works out are reported where
    // the province's form has a line for them: Nunavut's Part C has a
    // volunteer firefighters' tax credit of its own, which the return's
    // line 31220 does not settle.
    void creditOfNoProvinceIsReported()
    {
        startFamily(PROV_NU);
        t1->line13000NotOnSlip.m_value = 60000;
        t1->line31220VolunteerFirefighters.m_value = 3000;
        family->Calculate(0, nullptr);
        const QStringList messages = leftOutMessages();
        QCOMPARE(int(messages.size()), 1);
        // Named as the territory's own credit, not the federal amount.
        QVERIFY2(messages.front().contains(QStringLiteral(
                     "volunteer firefighters' tax credit of Part C of the NU428 (the volunteer's line 31220)")),
                 qPrintable(messages.front()));
        QVERIFY(!messages.front().contains(QStringLiteral("amount (line 31220)")));
        QVERIFY2(messages.front().startsWith(QStringLiteral("Nunavut tax")), qPrintable(messages.front()));
    }

    // The provincial Schedule 2 (line 58640): Ann, 60, has 80,000 of other
    // income and claims the spouse amount for Ben, 70, who has no income.
    // Ben's own return needs none of his age amount (taxable income nil),
    // so all of it moves, at his province's figure when both live there.
    //   Ontario: 2,598.02 + 28,554 x 9.15 % = 2,612.69 -> 5,210.71 less
    //     (12,399 + spouse 10,528 + Ben's age 6,054) x 5.05 % = 1,463.54 ->
    //     3,747.17; no surtax or reduction; premium 750: 4,497.17.
    //   Alberta: 8,000.00 less (21,885 + spouse 21,885 + Ben's age 6,099)
    //     x 10 % = 4,986.90: 3,013.10.
    //   Ann in Ontario, Ben in Alberta: Ben's amounts by Ontario's rules are
    //     not on his return, so nothing moves and validation says so:
    //     5,210.71 less (12,399 + 10,528) x 5.05 % = 1,157.81 -> 4,052.90;
    //     premium 750: 4,802.90.
    void spouseTransfer_data()
    {
        QTest::addColumn<int>("annProvince");
        QTest::addColumn<int>("benProvince");
        QTest::addColumn<double>("annTax");
        QTest::addColumn<bool>("leftOut");
        QTest::newRow("both in Ontario") << int(PROV_ON) << int(PROV_ON) << 4497.17 << false;
        QTest::newRow("both in Alberta") << int(PROV_AB) << int(PROV_AB) << 3013.10 << false;
        QTest::newRow("Ben in Alberta") << int(PROV_ON) << int(PROV_AB) << 4802.90 << true;
    }
    void spouseTransfer()
    {
        QFETCH(int, annProvince);
        QFETCH(int, benProvince);
        QFETCH(double, annTax);
        QFETCH(bool, leftOut);
        startFamily(annProvince, kMarried, true, benProvince);
        IndividualTaxData* ann = family->getTaxpayer();
        IndividualTaxData* ben = family->getSpouse();
        QVERIFY(ann && ben);
        ann->GetT1()->BirthDate.m_value = QDate(1964, 6, 1);
        ben->GetT1()->BirthDate.m_value = QDate(1954, 6, 1);
        ann->GetT1()->line13000NotOnSlip.m_value = 80000;
        static_cast<TaxData_Sch5&>(*ann->GetFormData(FORM_SCH5, true)).ClaimSpouseAmount.m_value = 1;
        QVERIFY(ann->GetFormData(FORM_SCH2, true));
        family->Calculate(0, nullptr);
        // The federal side moves Ben's age amount too.
        QVERIFY(ann->GetT1()->line32600TransferFromSpouse.m_value > 0);
        QCOMPARE(ann->GetT1()->line42800ProvincialTax.m_value, annTax);
        family->Calculate(0, nullptr);
        QCOMPARE(ann->GetT1()->line42800ProvincialTax.m_value, annTax);
        const QStringList messages = leftOutMessagesOf(ann);
        QCOMPARE(messages.filter(QStringLiteral("amounts transferred from the spouse (line 32600)")).size(),
                 leftOut ? 1 : 0);
        QVERIFY2(leftOut || messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
    }

    // A dependant's disability amount (line 58480), with 80,000 of other
    // income: the amount less what the dependant's own taxable income needs
    // above the province's basic personal amount.
    //   ON, child born 2015 with no income: 10,017 + supplement 5,843 =
    //     15,860. 5,210.71 less (12,399 + 15,860) x 5.05 % = 1,427.08 ->
    //     3,783.63; the reduction (2 x (286 + 529)) is nil; premium 750: 4,533.63.
    //   BC, adult child born 1994 with 10,000 (below 12,580): 9,435; being
    //     infirm and 18 or older, the child also brings the B.C. caregiver
    //     amount, whole below 18,629: 5,505. 2,425.61 + 32,063 x 7.7 % =
    //     2,468.85 -> 4,894.46 less (12,580 + 9,435 + 5,505) x 5.06 % =
    //     1,392.51: 3,501.95.
    //   AB, child born 2015: Alberta's 2024 supplement is not in the
    //     tables, so the disability amount passes without it, and the
    //     supplement is named: 80,000 x 10 % = 8,000.00 less (21,885 +
    //     16,882) x 10 % = 3,876.70: 4,123.30. (British
    //     Columbia's, which this row had, is now in the tables: its child is
    //     worked in tst_provincialcaregiver.)
    void dependantDisability_data()
    {
        QTest::addColumn<int>("province");
        QTest::addColumn<int>("birthYear");
        QTest::addColumn<double>("netIncome");
        QTest::addColumn<double>("line42800");
        QTest::addColumn<bool>("leftOut");
        QTest::newRow("ON child") << int(PROV_ON) << 2015 << 0.0 << 4533.63 << false;
        QTest::newRow("BC adult with income") << int(PROV_BC) << 1994 << 10000.0 << 3501.95 << false;
        QTest::newRow("AB child, no supplement") << int(PROV_AB) << 2015 << 0.0 << 4123.30 << true;
    }
    void dependantDisability()
    {
        QFETCH(int, province);
        QFETCH(int, birthYear);
        QFETCH(double, netIncome);
        QFETCH(double, line42800);
        QFETCH(bool, leftOut);
        startFamily(province);
        t1->line13000NotOnSlip.m_value = 80000;
        dependant(DEP_REL_CHILD, birthYear, netIncome, DependantInfo::kInfirmWithDisabilityAmount);
        family->Calculate(0, nullptr);
        QVERIFY(t1->line31800DisabilityTransferred.m_value > 0);
        QCOMPARE(t1->line42800ProvincialTax.m_value, line42800);
        const QStringList messages = leftOutMessages();
        QCOMPARE(messages.filter(QStringLiteral("disability amount transferred from a dependant")).size(),
                 leftOut ? 1 : 0);
        // Nothing else the dependant brings is left out where the
        // province has the figures (the BC adult child's caregiver amount).
        QVERIFY2(leftOut || messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
    }

    // Medical expenses for another dependant (line 58729): Nova Scotia,
    // 60,000 of other income, 3,000 paid for a parent whose own net income
    // is 60,000: 3,000 above the lesser of 3 % of 60,000 (1,800) and 1,637 =
    // 1,363 (the federal threshold, 1,800, is another). 7,161.36 less
    // (8,481 + 900 + 1,363) x 8.79 % = 944.40: 6,216.96.
    void otherDependantsMedical()
    {
        startFamily(PROV_NS);
        t1->line13000NotOnSlip.m_value = 60000;
        dependant(DEP_REL_PARENT, 1950, 60000, 0);
        t1->MedicalDependant1_1.m_value = 3000;
        family->Calculate(0, nullptr);
        QCOMPARE(t1->line33199MedicalOtherDependants.m_value, 1200.0);
        QCOMPARE(t1->line42800ProvincialTax.m_value, 6216.96);
        QVERIFY2(leftOutMessages().empty(), qPrintable(leftOutMessages().join(QLatin1Char('\n'))));
    }

    // Amounts now in the tables for the provinces that lacked them:
    //   NL donor  3,758.23 + 16,802 x 14.5 % = 2,436.29 -> 6,194.52 less
    //             10,818 x 8.7 % = 941.17 less 200 x 8.7 % + 1,800 x 21.8 %
    //             = 409.80: 4,843.55.
    //   SK donor  5,465.99 + 7,943 x 12.5 % = 992.88 -> 6,458.87 less
    //             18,491 x 10.5 % = 1,941.56 less 200 x 10.5 % + 1,800 x
    //             14.5 % = 282.00: 4,235.31.
    //   NU donor  2,130.72 + 6,732 x 7 % = 471.24 -> 2,601.96 less 18,767 x
    //             4 % = 750.68 less 200 x 4 % + 1,800 x 11.5 % = 215.00: 1,636.28.
    //   MB senior 38,000 x 10.8 % = 4,104.00 less (15,780 + age 3,728 - 15 %
    //             x 10,251 = 2,190.35 + pension 1,000 + family tax benefit
    //             2,065 x 2 - 9 % x 38,000 = 710) x 10.8 % = 2,125.48: 1,978.52.
    void amountsNowInTables_data()
    {
        QTest::addColumn<int>("province");
        QTest::addColumn<Scenario>("scenario");
        QTest::addColumn<double>("line42800");
        QTest::newRow("NL donor") << int(PROV_NL) << Donor << 4843.55;
        QTest::newRow("SK donor") << int(PROV_SK) << Donor << 4235.31;
        QTest::newRow("NU donor") << int(PROV_NU) << Donor << 1636.28;
        QTest::newRow("MB senior") << int(PROV_MB) << Senior << 1978.52;
    }
    void amountsNowInTables()
    {
        QFETCH(int, province);
        QFETCH(Scenario, scenario);
        QFETCH(double, line42800);
        enter(scenario, province);
        family->Calculate(0, nullptr);
        QCOMPARE(t1->line42800ProvincialTax.m_value, line42800);
        QVERIFY2(leftOutMessages().empty(), qPrintable(leftOutMessages().join(QLatin1Char('\n'))));
    }

    // The caregiver amount for an infirm parent (born 1950, no disability
    // amount) with a net income of their own, and 60,000 of other income:
    //   ON, parent with 21,000: 5,844 less (21,000 - 19,994) = 4,838.
    //     3,380.71 less (12,399 + 4,838) x 5.05 % = 870.47 -> 2,510.24;
    //     premium 600: 3,110.24.
    //   ON, parent with 26,000: nil from 25,838 (the federal amount is still
    //     8,375 - 6,334 = 2,041). 3,380.71 - 626.15 + 600: 3,354.56.
    //   BC (gov.bc.ca 2024 basic credits: the B.C. caregiver amount 5,505
    //     less income above 18,629, nil at 24,134; tax 47,937 x 5.06 % +
    //     12,063 x 7.7 % = 3,354.46; the low-income reduction is nil at
    //     60,000):
    //   BC, parent with 21,000: 5,505 - (21,000 - 18,629) = 3,134.
    //     3,354.46 less (12,580 + 3,134) x 5.06 % = 795.13: 2,559.33.
    //   BC, parent with 25,000: nil from 24,134 (the federal amount is still
    //     8,375 - 5,334 = 3,041). 3,354.46 - 12,580 x 5.06 % = 636.55:
    //     2,717.91.
    //   AB, parent with 21,000: line 58200, 12,669 less (21,000 - 8,369) =
    //     38: 6,000.00 less (21,885 + 38) x 10 % = 2,192.30: 3,807.70.
    //   MB (manitoba.ca 2024 credit amounts: the amount for infirm
    //     dependants 3,605 less income above 5,115, nil at 8,720; tax 47,000
    //     x 10.8 % = 5,076.00 + 13,000 x 12.75 % = 1,657.50 = 6,733.50):
    //   MB, parent with 21,000: nil: 6,733.50 less 15,780 x 10.8 % =
    //     1,704.24: 5,029.26.
    //   MB, parent with 7,000: 3,605 - (7,000 - 5,115) = 1,720. 6,733.50
    //     less (15,780 + 1,720) x 10.8 % = 1,890.00: 4,843.50.
    //   SK, PE, NL, NT, NU: their 2024 figures for the amount are not in the
    //     tables, so the amount is named and left out: line 42800 is that of
    //     the same return without the parent.
    void caregiver_data()
    {
        QTest::addColumn<int>("province");
        QTest::addColumn<double>("parentIncome");
        QTest::addColumn<double>("line42800");
        QTest::addColumn<bool>("leftOut");
        QTest::newRow("ON, parent with 21,000") << int(PROV_ON) << 21000.0 << 3110.24 << false;
        QTest::newRow("ON, parent with 26,000") << int(PROV_ON) << 26000.0 << 3354.56 << false;
        QTest::newRow("BC, parent with 21,000") << int(PROV_BC) << 21000.0 << 2559.33 << false;
        QTest::newRow("BC, parent with 25,000") << int(PROV_BC) << 25000.0 << 2717.91 << false;
        QTest::newRow("AB, parent with 21,000") << int(PROV_AB) << 21000.0 << 3807.70 << false;
        QTest::newRow("MB, parent with 21,000") << int(PROV_MB) << 21000.0 << 5029.26 << false;
        QTest::newRow("MB, parent with 7,000") << int(PROV_MB) << 7000.0 << 4843.50 << false;
        QTest::newRow("SK, no figure") << int(PROV_SK) << 21000.0 << -1.0 << true;
        QTest::newRow("PE, no figure") << int(PROV_PE) << 21000.0 << -1.0 << true;
        QTest::newRow("NL, no figure") << int(PROV_NL) << 21000.0 << -1.0 << true;
        QTest::newRow("NT, no figure") << int(PROV_NT) << 21000.0 << -1.0 << true;
        QTest::newRow("NU, no figure") << int(PROV_NU) << 21000.0 << -1.0 << true;
    }
    void caregiver()
    {
        QFETCH(int, province);
        QFETCH(double, parentIncome);
        QFETCH(double, line42800);
        QFETCH(bool, leftOut);
        startFamily(province);
        t1->line13000NotOnSlip.m_value = 60000;
        family->Calculate(0, nullptr);
        // A credit left out leaves line 42800 as it is without the parent.
        const double withoutParent = t1->line42800ProvincialTax.m_value;
        dependant(DEP_REL_PARENT, 1950, parentIncome, 1);
        family->Calculate(0, nullptr);
        QVERIFY(t1->line30450CaregiverOther.m_value > 0);
        QCOMPARE(t1->line42800ProvincialTax.m_value, leftOut ? withoutParent : line42800);
        const QStringList messages = leftOutMessages();
        const QString named = QStringLiteral("amount for infirm dependants 18 or older (line 58200, or the caregiver "
                                             "amount of line 58400 for one who lived with you; line 30450 of the "
                                             "return)");
        QCOMPARE(messages.filter(named).size(), leftOut ? 1 : 0);
        QVERIFY2(leftOut || messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
    }

    // Ontario's adoption expenses, each child's up to 15,127: 60,000 of
    // other income, 20,000 paid for one child and 5,000 for another:
    // 15,127 + 5,000 = 20,127. 3,380.71 less (12,399 + 20,127) x 5.05 % =
    // 1,642.56 -> 1,738.15; premium 600: 2,338.15. In Newfoundland and
    // Labrador, whose 2024 maximum is not in the tables, the expenses are
    // named instead (Alberta's are worked out: tst_provincialcaregiver).
    void ontarioAdoption()
    {
        startFamily(PROV_ON);
        t1->line13000NotOnSlip.m_value = 60000;
        t1->line31300Adoption1.m_value = 20000;
        t1->line31300Adoption2.m_value = 5000;
        family->Calculate(0, nullptr);
        QCOMPARE(t1->line42800ProvincialTax.m_value, 2338.15);
        QVERIFY2(leftOutMessages().empty(), qPrintable(leftOutMessages().join(QLatin1Char('\n'))));

        startFamily(PROV_NL);
        t1->line13000NotOnSlip.m_value = 60000;
        t1->line31300Adoption1.m_value = 20000;
        family->Calculate(0, nullptr);
        QCOMPARE(leftOutMessages().filter(QStringLiteral("adoption expenses (line 31300)")).size(), 1);
    }

    // Manitoba's adoption expenses (MB428 line 58330), each child's up to
    // 10,000: 60,000 of other income, 12,000 paid for one child and 3,000
    // for another: 10,000 + 3,000 = 13,000. Tax 47,000 x 10.8 % = 5,076.00
    // + 13,000 x 12.75 % = 1,657.50 -> 6,733.50 less (15,780 + 13,000) x
    // 10.8 % = 3,108.24 (the family tax benefit 2,065 - 9 % x 60,000 is
    // nil): 3,625.26. Without the expenses it would be 5,029.26.
    void manitobaAdoption()
    {
        startFamily(PROV_MB);
        t1->line13000NotOnSlip.m_value = 60000;
        t1->line31300Adoption1.m_value = 12000;
        t1->line31300Adoption2.m_value = 3000;
        family->Calculate(0, nullptr);
        QCOMPARE(t1->line42800ProvincialTax.m_value, 3625.26);
        const CTaxData_Form* mb428 = formInTree(person, taxFormOf(PROV_MB));
        QVERIFY(mb428);
        QCOMPARE(amountOf(*mb428, QStringLiteral("adoption")), 13000.0);
        QVERIFY2(leftOutMessages().empty(), qPrintable(leftOutMessages().join(QLatin1Char('\n'))));
    }

    // Ontario's CARE credit (ON479-A) on line 47900: the single parent at
    // 45,000 with two children (born 2015 and 2018) paying 6,000 of child
    // care: the deduction is 6,000 (within 5,000 + 8,000 and two thirds of
    // 45,000), net income 44,585 - 6,000 = 38,585; the rate is 75 % less
    // 2 points for each 2,500 or part above 20,000 (18,585 / 2,500 = 7.4,
    // 8 steps): 59 %; 6,000 x 59 % = 3,540.00.
    void ontarioCareCredit()
    {
        enter(Parent, PROV_ON);
        static_cast<TaxData_T778New&>(*person->GetFormData(FORM_T778, true)).OwnAmount.m_value = 6000;
        family->Calculate(0, nullptr);
        QCOMPARE(t1->line21400ChildCare.m_value, 6000.0);
        QCOMPARE(t1->line23600NetIncome.m_value, 38585.0);
        QCOMPARE(t1->line47900ProvincialCredits.m_value, 3540.0);
        // Without child care expenses there is no credit.
        enter(Parent, PROV_ON);
        family->Calculate(0, nullptr);
        QCOMPARE(t1->line47900ProvincialCredits.m_value, 0.0);
    }

    // The CARE rate at the edges of its bands (Ontario Taxation Act, 2007,
    // s. 103.0.2): 75 % to 20,000; 73 % just above; 59 % at 40,000; 59 % -
    // 3 x 2 = 53 % at 51,000; 51 % at 60,000; 51 % - 25 x 2 = 1 % at 150,000;
    // nil above.
    void ontarioCareRates_data()
    {
        QTest::addColumn<double>("income");
        QTest::addColumn<double>("rate");
        QTest::newRow("20,000") << 20000.0 << 0.75;
        QTest::newRow("20,000.01") << 20000.01 << 0.73;
        QTest::newRow("40,000") << 40000.0 << 0.59;
        QTest::newRow("51,000") << 51000.0 << 0.53;
        QTest::newRow("60,000") << 60000.0 << 0.51;
        QTest::newRow("150,000") << 150000.0 << 0.01;
        QTest::newRow("150,000.01") << 150000.01 << 0.0;
    }
    void ontarioCareRates()
    {
        QFETCH(double, income);
        QFETCH(double, rate);
        QCOMPARE(taxrules::ontarioCareCredit(income, 10000) / 10000, rate);
    }
};

QTEST_GUILESS_MAIN(TestProvincialReturns)
#include "tst_provincialreturns.moc"
