// A newcomer's or an emigrant's return, worked by hand from the agency's 2024
// rules and run through the family's calculation with the shipped plug-ins.
//
// canada.ca, "Federal non-refundable tax credits for newcomers and
// emigrants": CPP and EI, the Canada employment amount, the pension income
// amount, student loan interest, tuition, medical expenses, donations (and
// the page's other listed amounts) are claimed in full for the resident
// part; "the other remaining federal non-refundable tax credits" by the days
// resident over the 366 days of 2024. Each province's 428 prorates its own
// amounts of the same kind.
//   Example 1 (line 30000): arrived 6 May 2024, 240 days (26 of May, 30,
//   31, 31, 30, 31, 30, 31): 15,705 x 240 / 366 = 10,298.36.
//   Example 2 (line 30100): 70 years old, arrived 31 March, 276 days, net
//   income 35,000: maximum 8,790 x 276 / 366 = 6,628.52 (A); base 44,325 x
//   276 / 366 = 33,425.41 (B); 15 % x (35,000 - 33,425.41) = 236.19 (C,
//   236.1885); A - C = 6,392.33. Line 30000 15,705 x 276 / 366 = 11,843.11.
//   An emigrant who left on 27 August: 1 January to 27 August is 240 days
//   (213 to the end of July and 27), the same 10,298.36.
//   The disability amount 9,872 over 240 days: 6,473.44 (6,473.4426).
//   Entered on 1 January: 366 days, the whole 15,705.
#include <QDate>
#include <QtTest>

#include "common/newcomerreturn.h"
#include "companion/forms/schedules/taxdata_sch6.h"
#include "companion/forms/slips/slips_employment.h"
#include "companion/forms/slips/slips_other.h"
#include "model/notcomputed.h"
#include "provincialformskit.h"

using namespace provincialformskit;

class TestPartYearResidence : public QObject, private ProvincialFamily
{
    Q_OBJECT

    // The Manitoba newcomer of tests/common/newcomerreturn.h.
    void manitobaNewcomer()
    {
        family = std::make_unique<CFamilyTaxData>();
        newcomerreturn::makeReturn(*family);
        person = family->getTaxpayer();
        t1 = person->GetT1();
    }

private slots:
    void cleanup() { family.reset(); }

    void federalAmountsProratedByTheDays_data()
    {
        QTest::addColumn<QDate>("entry");
        QTest::addColumn<QDate>("departure");
        QTest::addColumn<QDate>("birth");
        QTest::addColumn<bool>("disabled");
        QTest::addColumn<double>("income");
        QTest::addColumn<double>("days");
        QTest::addColumn<double>("line30000");
        QTest::addColumn<double>("line30100");
        QTest::addColumn<double>("line31600");
        const QDate none;
        const QDate adult(1980, 1, 1);
        QTest::newRow("agency example 1, arrived 6 May")
            << QDate(2024, 5, 6) << none << adult << false << 50000.0 << 240.0 << 10298.36 << 0.0 << 0.0;
        QTest::newRow("agency example 2, aged 70, arrived 31 March")
            << QDate(2024, 3, 31) << none << QDate(1954, 2, 1) << false << 35000.0 << 276.0 << 11843.11
            << 6392.33 << 0.0;
        QTest::newRow("emigrant, left 27 August")
            << none << QDate(2024, 8, 27) << adult << false << 50000.0 << 240.0 << 10298.36 << 0.0 << 0.0;
        QTest::newRow("disabled newcomer, arrived 6 May")
            << QDate(2024, 5, 6) << none << adult << true << 50000.0 << 240.0 << 10298.36 << 0.0 << 6473.44;
        QTest::newRow("entered on 1 January: the whole year")
            << QDate(2024, 1, 1) << none << adult << false << 50000.0 << 366.0 << 15705.0 << 0.0 << 0.0;
        QTest::newRow("resident all year") << none << none << adult << true << 50000.0 << 366.0 << 15705.0 << 0.0
                                           << 9872.0;
    }
    void federalAmountsProratedByTheDays()
    {
        QFETCH(QDate, entry);
        QFETCH(QDate, departure);
        QFETCH(QDate, birth);
        QFETCH(bool, disabled);
        QFETCH(double, income);
        QFETCH(double, days);
        QFETCH(double, line30000);
        QFETCH(double, line30100);
        QFETCH(double, line31600);
        startFamily(PROV_AB);
        t1->EntryDate.m_value = entry;
        t1->DepartureDate.m_value = departure;
        t1->BirthDate.m_value = birth;
        t1->Disabled.m_value = disabled ? 1 : 0;
        t1->line13000NotOnSlip.m_value = income;
        family->Calculate(-1, nullptr);
        QCOMPARE(t1->line23600NetIncome.m_value, income);
        QCOMPARE(t1->DaysInCanada.m_value, days);
        QCOMPARE(t1->line30000BasicPersonal.m_value, line30000);
        QCOMPARE(t1->line30100AgeAmount.m_value, line30100);
        QCOMPARE(t1->line31600DisabilitySelf.m_value, line31600);
        // The 90 % rule (full credits on net world income) is named beside
        // line 30000 of a part-year return only.
        const bool partYear = days < 366.0;
        const QStringList notes = notComputedByThisProgram(*person);
        QCOMPARE(notComputedByLine(notes).value(QStringLiteral("30000")).contains(QLatin1String("90 %")), partYear);
    }

    // The Manitoba newcomer by hand (federal and MB428 2024), worked in
    // tests/common/newcomerreturn.h: CPP, EI and the Canada employment
    // amount in full, lines 30000 and 58040 by 184 days over 366, no
    // workers benefit, 1,948.68 owing.
    void manitobaNewcomerByHand()
    {
        manitobaNewcomer();
        family->Calculate(-1, nullptr);
        QCOMPARE(t1->DaysInCanada.m_value, 184.0);
        QCOMPARE(t1->line26000TaxableIncome.m_value, 29735.0);
        QCOMPARE(t1->line30000BasicPersonal.m_value, newcomerreturn::kLine30000);
        QCOMPARE(t1->line30800CppEmployment.m_value, 1311.75);
        QCOMPARE(t1->line31200EiPremiums.m_value, 498.0);
        QCOMPARE(t1->line31260CanadaEmployment.m_value, 1433.0);
        QCOMPARE(t1->line33500TotalCreditAmounts.m_value, 11138.16);
        QCOMPARE(t1->line42000NetFederalTax.m_value, newcomerreturn::kNetFederalTax);
        const CTaxData_Form* mb428 = taxFormInTree(person, PROV_MB);
        QVERIFY(mb428);
        QCOMPARE(amountOf(*mb428, QStringLiteral("basicPersonal")), newcomerreturn::kLine58040);
        QCOMPARE(amountOf(*mb428, QStringLiteral("pensionPlanEmployment")), 1311.75);
        QCOMPARE(amountOf(*mb428, QStringLiteral("eiEmployment")), 498.0);
        QCOMPARE(amountOf(*mb428, QStringLiteral("provincialTax")), newcomerreturn::kManitobaTax);
        QCOMPARE(t1->line42800ProvincialTax.m_value, newcomerreturn::kManitobaTax);
        QVERIFY(!person->HasForm(FORM_SCH6));
        QCOMPARE(t1->line45300WorkersBenefit.m_value, 0.0);
        QCOMPARE(t1->line48400Refund.m_value, 0.0);
        QCOMPARE(t1->line48500BalanceOwing.m_value, newcomerreturn::kBalanceOwing);
    }

    // Schedule 6 is neither added nor paid for a person not resident
    // throughout the year: one the calculation added while the return had
    // no date goes when the date of entry is typed; one the user keeps pays
    // nothing, and advances received are repaid whole (line 41500).
    void noWorkersBenefitForAPartYear_data()
    {
        QTest::addColumn<bool>("userSchedule");
        QTest::addColumn<double>("advance");
        QTest::newRow("added by the calculation before the date") << false << 0.0;
        QTest::newRow("the user's own schedule") << true << 0.0;
        QTest::newRow("the user's own, with 300 received in advance") << true << 300.0;
    }
    void noWorkersBenefitForAPartYear()
    {
        QFETCH(bool, userSchedule);
        QFETCH(double, advance);
        manitobaNewcomer();
        t1->EntryDate.m_value = QDate();
        if (userSchedule)
            person->NewFormDataItem(FORM_SCH6, 0, true, 0, true);
        if (advance > 0)
            static_cast<TaxData_Slip_RC210&>(*person->NewSlipData(SLIP_RC210, 0, 0)->data).box10BasicAdvance.m_value =
                advance;
        family->Calculate(-1, nullptr);
        // Resident all year, the worker has the benefit: 1,590 - 15 % x
        // (29,735 - 26,149) = 1,052.10, less what was received in advance.
        QVERIFY(person->HasForm(FORM_SCH6));
        QCOMPARE(t1->line45300WorkersBenefit.m_value, 1052.10 - advance);
        t1->EntryDate.m_value = QDate(2024, 7, 1);
        family->Calculate(-1, nullptr);
        QCOMPARE(person->HasForm(FORM_SCH6), userSchedule);
        QCOMPARE(t1->line45300WorkersBenefit.m_value, 0.0);
        QCOMPARE(t1->line41500WorkersBenefitRepayment.m_value, advance);
        QCOMPARE(t1->line48500BalanceOwing.m_value, newcomerreturn::kBalanceOwing + advance);
    }

    // An emigrant of Alberta who left on 27 August (240 days), 40,000 of
    // other income. Federal: 40,000 x 15 % = 6,000.00 less 10,298.36 x 15 %
    // = 1,544.75 (1,544.754): 4,455.25. AB428 2024 (5009-C, basic personal
    // amount 21,885, 10 % to 148,269): 40,000 x 10 % = 4,000.00; line 58040
    // 21,885 x 240 / 366 = 14,350.82 (14,350.8197) x 10 % = 1,435.08;
    // line 42800 2,564.92.
    void albertaEmigrantByHand()
    {
        startFamily(PROV_AB);
        t1->DepartureDate.m_value = QDate(2024, 8, 27);
        t1->line13000NotOnSlip.m_value = 40000;
        family->Calculate(-1, nullptr);
        QCOMPARE(t1->line30000BasicPersonal.m_value, 10298.36);
        QCOMPARE(t1->line42000NetFederalTax.m_value, 4455.25);
        const CTaxData_Form* ab428 = taxFormInTree(person, PROV_AB);
        QVERIFY(ab428);
        QCOMPARE(amountOf(*ab428, QStringLiteral("basicPersonal")), 14350.82);
        QCOMPARE(t1->line42800ProvincialTax.m_value, 2564.92);
        QCOMPARE(t1->line48500BalanceOwing.m_value, 4455.25 + 2564.92);
    }
};

QTEST_GUILESS_MAIN(TestPartYearResidence)
#include "tst_partyearresidence.moc"
