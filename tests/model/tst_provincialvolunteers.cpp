// The provincial figures of volunteer firefighters and search and rescue
// volunteers, worked by hand from the 2024 forms and run through the
// family's calculation with the shipped plug-ins: the 428 lines that copy
// the return's volunteer amount at the province's own figure (the federal
// 6,000 of 2024 is not the provinces'), Nova Scotia's and Prince Edward
// Island's refundable volunteer credits, and Nunavut's political credit
// capped by its NU479, with the page saying by what.
//
// Employees of 80,000, single: T4 box 14 80,000, CPP 3,867.50 (the 2024
// maximum, 65,000 x 5.95 %), second CPP 188.00 ((73,200 - 68,500) x 4 %),
// EI 1,049.12 (63,200 x 1.66 %), 17,000 withheld, and the volunteer
// firefighters' amount of line 31220, 6,000:
//   CPP base 65,000 x 4.95 % = 3,217.50 (30800); line 22215 the enhanced
//   650.00 and the second 188.00: 838.00; net and taxable income 79,162.00.
//   Federal: 55,867 x 15 % = 8,380.05 + 23,295 x 20.5 % = 4,775.48 (4,775.475)
//   -> 13,155.53; credits (15,705 + 3,217.50 + 1,049.12 + 1,433 + 6,000) x
//   15 % = 27,404.62 x 15 % = 4,110.69; line 42000 9,044.84.
//   NB428 (9.4 % to 49,958, 14 % to 99,916; basic 13,044; 58315 at New
//   Brunswick's 5,000, s. 36.1 of its Income Tax Act): 4,696.05 + 29,204 x
//   14 % = 4,088.56 -> 8,784.61; credits (13,044 + 3,217.50 + 1,049.12 +
//   5,000) = 22,310.62 x 9.4 % = 2,097.20 (2,097.198); 42800 6,687.41 (at
//   the federal 6,000 it was 6,593.41: 94.00 too low). Refund 17,000 -
//   9,044.84 - 6,687.41 = 1,267.75.
//   NL428 (8.7 % to 43,198, 14.5 % to 86,395; basic 10,818; 58315 at 3,000):
//   3,758.23 + 35,964 x 14.5 % = 5,214.78 -> 8,973.01; credits 10,818 +
//   3,217.50 + 1,049.12 + 3,000 = 18,084.62 x 8.7 % = 1,573.36 (1,573.362);
//   no low-income reduction at this income; 42800 7,399.65 (261.00 more
//   than at 6,000). Refund 17,000 - 9,044.84 - 7,399.65 = 555.51.
//   MB428 (10.8 % to 47,000, 12.75 % to 100,000; basic 15,780; 58315 at
//   3,000): 5,076.00 + 32,162 x 12.75 % = 4,100.66 (4,100.655) -> 9,176.66;
//   credits 15,780 + 3,217.50 + 1,049.12 + 3,000 = 23,046.62 x 10.8 % =
//   2,489.03 (2,489.035); no family tax benefit at this income; 42800
//   6,687.63 (324.00 more than at 6,000). Refund 17,000 - 9,044.84 -
//   6,687.63 = 1,267.53.
#include <QDate>
#include <QtTest>

#include "companion/forms/slips/slips_employment.h"
#include "companion/forms/taxtypes.h"
#include "model/notcomputed.h"
#include "provincialformskit.h"

using namespace provincialformskit;

class TestProvincialVolunteers : public QObject, private ProvincialFamily
{
    Q_OBJECT

    void employee(int province)
    {
        startFamily(province);
        auto& t4 = static_cast<TaxData_Slip_T4&>(*person->NewSlipData(SLIP_T4, 0, 0)->data);
        t4.Province.m_value = province;
        t4.box14EmploymentIncome.m_value = 80000;
        t4.box16CppContributions.m_value = 3867.50;
        t4.box16ASecondCpp.m_value = 188.00;
        t4.box18EiPremiums.m_value = 1049.12;
        t4.box22IncomeTaxDeducted.m_value = 17000;
        t4.box24EiInsurableEarnings.m_value = 63200;
        t4.box26PensionableEarnings.m_value = 73200;
    }

    CTaxData_Form* interviewPage() const { return person->GetWizData(TAXWIZARD_PROVINCIAL, true); }

private slots:
    void employeeOfEightyThousand_data()
    {
        QTest::addColumn<int>("province");
        QTest::addColumn<bool>("searchRescue");
        QTest::addColumn<bool>("typedAfterCalculation");
        QTest::addColumn<double>("line58315");
        QTest::addColumn<double>("line42800");
        QTest::addColumn<double>("refund");
        QTest::newRow("NB firefighter") << int(PROV_NB) << false << false << 5000.0 << 6687.41 << 1267.75;
        QTest::newRow("NB search and rescue") << int(PROV_NB) << true << false << 5000.0 << 6687.41 << 1267.75;
        QTest::newRow("NB typed after a calculation") << int(PROV_NB) << false << true << 5000.0 << 6687.41
                                                      << 1267.75;
        QTest::newRow("NL firefighter") << int(PROV_NL) << false << false << 3000.0 << 7399.65 << 555.51;
        QTest::newRow("NL search and rescue") << int(PROV_NL) << true << false << 3000.0 << 7399.65 << 555.51;
        QTest::newRow("MB firefighter") << int(PROV_MB) << false << false << 3000.0 << 6687.63 << 1267.53;
        QTest::newRow("MB search and rescue") << int(PROV_MB) << true << false << 3000.0 << 6687.63 << 1267.53;
    }
    void employeeOfEightyThousand()
    {
        QFETCH(int, province);
        QFETCH(bool, searchRescue);
        QFETCH(bool, typedAfterCalculation);
        QFETCH(double, line58315);
        QFETCH(double, line42800);
        QFETCH(double, refund);
        employee(province);
        if (typedAfterCalculation)
            family->Calculate(-1, nullptr);
        (searchRescue ? t1->line31240SearchRescue : t1->line31220VolunteerFirefighters).m_value = 6000;
        family->Calculate(-1, nullptr);
        QCOMPARE(t1->line26000TaxableIncome.m_value, 79162.0);
        QCOMPARE(t1->line42000NetFederalTax.m_value, 9044.84);
        QCOMPARE(t1->line42800ProvincialTax.m_value, line42800);
        QCOMPARE(t1->line48400Refund.m_value, refund);
        // The province's 428 page shows its own figure on the volunteer line.
        const CTaxData_Form* form428 = taxFormInTree(person, province);
        QVERIFY(form428);
        const QString line = searchRescue ? QStringLiteral("searchRescue") : QStringLiteral("volunteerFirefighters");
        QVERIFY(!form428->findField(line)->isHidden());
        QCOMPARE(amountOf(*form428, line), line58315);
        QCOMPARE(amountOf(*form428, QStringLiteral("provincialTax")), line42800);
        QVERIFY2(leftOutMessages().isEmpty(), qPrintable(leftOutMessages().join(QLatin1Char('\n'))));
    }

    // Nova Scotia's volunteer firefighters and ground search and rescue tax
    // credit (NS479): 500 for a volunteer named on the fire chief's (or the
    // search and rescue president's) report to the province, whatever the
    // federal 200 hours; refundable, on line 47900. 40,000 of other income:
    // the 500 comes off the balance owing whole.
    void novaScotiaVolunteer_data()
    {
        QTest::addColumn<bool>("onList");
        QTest::addColumn<double>("federalAmount"); // line 31220
        QTest::addColumn<double>("credit");
        QTest::newRow("on the list, claiming line 31220") << true << 6000.0 << 500.0;
        QTest::newRow("on the list, without the federal hours") << true << 0.0 << 500.0;
        QTest::newRow("line 31220 but not on the list") << false << 6000.0 << 0.0;
    }
    void novaScotiaVolunteer()
    {
        QFETCH(bool, onList);
        QFETCH(double, federalAmount);
        QFETCH(double, credit);
        startFamily(PROV_NS);
        t1->line13000NotOnSlip.m_value = 40000;
        t1->line31220VolunteerFirefighters.m_value = federalAmount;
        family->Calculate(-1, nullptr);
        const double owingWithout = t1->line48500BalanceOwing.m_value;
        CTaxData_Form* page = interviewPage();
        QVERIFY(page);
        CField* question = page->findField(QStringLiteral("onVolunteerList"));
        QVERIFY(question);
        QVERIFY(!question->isHidden());
        QVERIFY(question->setText(onList ? QStringLiteral("1") : QStringLiteral("0")));
        family->Calculate(FROM_TAXWIZARD, page);
        QCOMPARE(t1->line47900ProvincialCredits.m_value, credit);
        QCOMPARE(t1->line48500BalanceOwing.m_value, owingWithout - credit);
        const CTaxData_Form* ns479 = formInTree(person, provincialFormOf(PROV_NS, "479"));
        if (credit > 0.0) {
            QVERIFY(ns479);
            QVERIFY(!ns479->findField(QStringLiteral("volunteerFirefighters"))->isHidden());
            QCOMPARE(amountOf(*ns479, QStringLiteral("volunteerFirefighters")), credit);
        }
        // The answer is kept with the return (its T1 copy).
        QCOMPARE(t1->ProvOnVolunteerList.m_value, onList ? 1 : 0);
    }

    // The question is Nova Scotia's alone.
    void volunteerListAskedOnlyInNovaScotia_data() { rowPerJurisdiction(); }
    void volunteerListAskedOnlyInNovaScotia()
    {
        QFETCH(int, province);
        if (province == PROV_QC)
            QSKIP("Quebec tax is on its own return");
        startFamily(province);
        const CTaxData_Form* page = interviewPage();
        QVERIFY(page);
        QCOMPARE(page->findField(QStringLiteral("onVolunteerList"))->isHidden(), province != PROV_NS);
    }

    // Prince Edward Island's volunteer firefighter tax credit (PE428 Part D,
    // refundable): 1,000 for a volunteer who meets the rules of line 31220,
    // or of line 31240 (ground search and rescue, from 2022). 40,000 of
    // other income: the 1,000 comes off the balance owing whole.
    void princeEdwardIslandVolunteer_data()
    {
        QTest::addColumn<bool>("searchRescue");
        QTest::addColumn<double>("federalAmount");
        QTest::addColumn<double>("credit");
        QTest::newRow("firefighter") << false << 6000.0 << 1000.0;
        QTest::newRow("search and rescue") << true << 6000.0 << 1000.0;
        QTest::newRow("no volunteer amount") << false << 0.0 << 0.0;
    }
    void princeEdwardIslandVolunteer()
    {
        QFETCH(bool, searchRescue);
        QFETCH(double, federalAmount);
        QFETCH(double, credit);
        startFamily(PROV_PE);
        t1->line13000NotOnSlip.m_value = 40000;
        family->Calculate(-1, nullptr);
        const double owingWithout = t1->line48500BalanceOwing.m_value;
        const double federalWithout = t1->line42000NetFederalTax.m_value;
        (searchRescue ? t1->line31240SearchRescue : t1->line31220VolunteerFirefighters).m_value = federalAmount;
        family->Calculate(-1, nullptr);
        QCOMPARE(t1->line47900ProvincialCredits.m_value, credit);
        // The federal credit (15 % of 6,000 = 900) and the province's.
        const double federalCredit = federalWithout - t1->line42000NetFederalTax.m_value;
        QCOMPARE(t1->line48500BalanceOwing.m_value, owingWithout - federalCredit - credit);
        const CTaxData_Form* pe428 = taxFormInTree(person, PROV_PE);
        QVERIFY(pe428);
        QVERIFY(!pe428->findField(QStringLiteral("volunteerFirefighterCredit"))->isHidden());
        QCOMPARE(amountOf(*pe428, QStringLiteral("volunteerFirefighterCredit")), credit);
        QVERIFY(leftOutMessages().isEmpty());
    }

    // Nunavut's political contribution credit is at most the territorial
    // tax the cost of living credit leaves (NU479 lines 17 to 20), and the
    // page's note quotes the territorial tax of line 42800 as it is. 500 of
    // contributions give 100 + 50 % x 400 = 300.00 before the cap (NU479
    // line 16). By hand from the 2024 NU428 (4 % on the first bracket,
    // basic personal amount 18,767 x 4 % = 750.68) and NU479 (cost of
    // living credit 2 % of adjusted net income, at most 1,500):
    //   43,271.50 of other income: tax 1,730.86 - 750.68 = 980.18; cost of
    //     living 865.43; left 114.75, the credit.
    //   30,000 of other income: tax 1,200.00 - 750.68 = 449.32; cost of
    //     living 600.00 is more than the tax, so nothing is left: the credit
    //     is 0.00 and the note says 449.32, not the credit it is less than.
    void nunavutPoliticalCreditCapped_data()
    {
        QTest::addColumn<double>("income");
        QTest::addColumn<double>("tax");
        QTest::addColumn<double>("costOfLiving");
        QTest::addColumn<double>("political");
        QTest::addColumn<QString>("note");
        QTest::newRow("tax left after the cost of living credit")
            << 43271.50 << 980.18 << 865.43 << 114.75
            << QStringLiteral("300.00 capped at 114.75: Nunavut tax 980.18 less cost of living credit 865.43");
        QTest::newRow("cost of living credit above the tax")
            << 30000.0 << 449.32 << 600.0 << 0.0
            << QStringLiteral("300.00 capped at 0.00: Nunavut tax 449.32 less cost of living credit 600.00");
    }
    void nunavutPoliticalCreditCapped()
    {
        QFETCH(double, income);
        QFETCH(double, tax);
        QFETCH(double, costOfLiving);
        QFETCH(double, political);
        QFETCH(QString, note);
        startFamily(PROV_NU);
        t1->line13000NotOnSlip.m_value = income;
        family->Calculate(-1, nullptr);
        CTaxData_Form* page = interviewPage();
        QVERIFY(page);
        QVERIFY(page->findField(QStringLiteral("politicalContributions"))->setText(QStringLiteral("500")));
        family->Calculate(FROM_TAXWIZARD, page);
        QCOMPARE(t1->line42800ProvincialTax.m_value, tax);
        QCOMPARE(t1->line47900ProvincialCredits.m_value, costOfLiving + political);
        const CTaxData_Form* nu479 = formInTree(person, provincialFormOf(PROV_NU, "479"));
        QVERIFY(nu479);
        QCOMPARE(amountOf(*nu479, QStringLiteral("political")), political);
        QCOMPARE(amountOf(*nu479, QStringLiteral("costOfLiving")), costOfLiving);
        const CField* why = nu479->findField(QStringLiteral("politicalCapped"));
        QVERIFY(why);
        QVERIFY(!why->isHidden());
        const QString text = why->text();
        QVERIFY2(text.contains(note), qPrintable(text));
    }

    // Contributions whose credit fits under the cap: nothing to explain.
    void nunavutPoliticalCreditUncapped()
    {
        startFamily(PROV_NU);
        t1->line13000NotOnSlip.m_value = 80000;
        family->Calculate(-1, nullptr);
        CTaxData_Form* page = interviewPage();
        QVERIFY(page->findField(QStringLiteral("politicalContributions"))->setText(QStringLiteral("500")));
        family->Calculate(FROM_TAXWIZARD, page);
        const CTaxData_Form* nu479 = formInTree(person, provincialFormOf(PROV_NU, "479"));
        QVERIFY(nu479);
        QCOMPARE(amountOf(*nu479, QStringLiteral("political")), 300.0);
        QVERIFY(nu479->findField(QStringLiteral("politicalCapped"))->isHidden());
    }
};

QTEST_GUILESS_MAIN(TestProvincialVolunteers)
#include "tst_provincialvolunteers.moc"
