// The family recalculation: which forms it adds and removes by itself, what
// it copies into the filing forms, the return summary, the foreign tax
// credit, and that the same return always gives the same figures.
#include <QtTest>

#include "calcfixture.h"
#include "companion/core/appclock.h"
#include "companion/forms/dependantinfostruct.h"
#include "companion/forms/federal/credits.h"
#include "companion/forms/federal/minimumtax_split.h"
#include "companion/forms/federal/mirroring.h"
#include "companion/forms/federal/statements.h"
#include "companion/forms/schedules/taxdata_sch3.h"
#include "companion/forms/schedules/taxdata_sch5.h"
#include "companion/forms/schedules/taxdata_sch7.h"
#include "companion/forms/slips/slips_investment.h"
#include "model/preparerinfo.h"

using namespace calcfixture;

class TestCalcDriver : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void pensionPlanSelectorRemovesTheOtherSchedule_data();
    void pensionPlanSelectorRemovesTheOtherSchedule();
    void secondCalculationAfterAnAutomaticAdditionReturnsZero();
    void singleReturnCalculatesTheTaxpayerWhoeverIsCurrent();
    void withoutInstalmentFormTheSummaryInstalmentsAreZero();
    void filingFormsNeverHoldThePreparersPassword();
    void changedSlipIsNotTakenForTheFormOfTheSameNumber();
    void slipTotalsFollowEveryCalculation();
    void rrspRoom_data();
    void rrspRoom();
    void nextYearEstimatesOnlyForTheLiving_data();
    void nextYearEstimatesOnlyForTheLiving();
    void marginalRate_data();
    void marginalRate();
    void quebecSummaryRateIsTheFederalAfterTheAbatement();
    void summaryShowsSelfEmploymentOnItsOwnLine_data();
    void summaryShowsSelfEmploymentOnItsOwnLine();
    void gstApplicantOfferedToCouplesOnly();
    void capitalLossCarryForwardFromSchedule3();
    void unchangedReturnComparesEqualToItsSavedCopy();
    void t1aDateIsStampedWhenTheT1AIsEdited();
    void foreignTaxTotalsRound_data();
    void foreignTaxTotalsRound();
    void foreignTaxCreditSumsEveryCountryAndIsCapped();
    void foreignTaxCreditKeepsTheNetIncomeTypedByHand();
    void missingT1OrSummaryIsNoCrash_data();
    void missingT1OrSummaryIsNoCrash();
};

void TestCalcDriver::cleanup()
{
    AppClock::reset();
    setPreparerInfo(PreparerInfo());
}

void TestCalcDriver::pensionPlanSelectorRemovesTheOtherSchedule_data()
{
    QTest::addColumn<int>("selector");
    QTest::addColumn<bool>("keepsSchedule8");
    QTest::addColumn<bool>("keepsRC381");
    QTest::addColumn<int>("removed");
    QTest::newRow("CPP: RC381 goes") << 1 << true << false << 1;
    QTest::newRow("QPP: Schedule 8 goes") << 2 << false << true << 1;
    QTest::newRow("none: both stay") << 0 << true << true << 0;
}

void TestCalcDriver::pensionPlanSelectorRemovesTheOtherSchedule()
{
    QFETCH(int, selector);
    QFETCH(bool, keepsSchedule8);
    QFETCH(bool, keepsRC381);
    QFETCH(int, removed);
    auto family = makeFamily(false);
    IndividualTaxData* taxpayer = family->getTaxpayer();
    taxpayer->GetFormData(150, true);
    taxpayer->GetFormData(148, true);
    // The selector follows the T4s: CPP withheld in Ontario, QPP in Quebec.
    if (selector == 1)
        addT4(taxpayer, 40000).box16CppContributions.m_value = 2000;
    else if (selector == 2)
        addT4(taxpayer, 40000, 0, 11).box17QppContributions.m_value = 2200;

    QCOMPARE(family->Calculate(-1, nullptr), removed);
    QCOMPARE(taxpayer->GetT1()->PensionPlanSelector.m_value, selector);
    QCOMPARE(taxpayer->HasForm(150), keepsSchedule8);
    QCOMPARE(taxpayer->HasForm(148), keepsRC381);
    QCOMPARE(family->Calculate(-1, nullptr), 0);
}

void TestCalcDriver::secondCalculationAfterAnAutomaticAdditionReturnsZero()
{
    auto family = makeFamily(true);
    IndividualTaxData* spouse = family->getSpouse();
    QVERIFY(!spouse->HasForm(148));
    // A T4 from a Quebec employer with QPP withheld calls for RC381; its
    // 30,000 (the couple's only income, below the family end point 48,093)
    // leaves room for the workers benefit, so the spouse's Schedule 6 comes
    // too. The taxpayer, without working income, gets none.
    addT4(spouse, 30000, 0, 11).box17QppContributions.m_value = 1700;

    QCOMPARE(family->Calculate(-1, nullptr), 2);
    QVERIFY(spouse->HasForm(148));
    QVERIFY(spouse->HasForm(119));
    QVERIFY(!family->getTaxpayer()->HasForm(119));
    QCOMPARE(spouse->GetT1()->PensionPlanSelector.m_value, 2);
    QCOMPARE(family->Calculate(-1, nullptr), 0);
}

void TestCalcDriver::singleReturnCalculatesTheTaxpayerWhoeverIsCurrent()
{
    auto family = makeFamily(false);
    family->setCurIndv(CFamilyTaxData::kSpouse);
    IndividualTaxData* taxpayer = family->getTaxpayer();
    addT4(taxpayer, 41000);
    family->Calculate(-1, nullptr);
    QCOMPARE(taxpayer->GetT1()->line15000TotalIncome.m_value, 41000.0);
    QCOMPARE(summary(taxpayer)->line15000.m_value, 41000.0);
}

void TestCalcDriver::withoutInstalmentFormTheSummaryInstalmentsAreZero()
{
    auto family = makeFamily(false);
    TaxData_T1KSNew* sheet = summary(family->getTaxpayer());
    QVERIFY(sheet);
    sheet->InstalmentAmount1.m_value = 10;
    sheet->InstalmentAmount4.m_value = 40;
    family->Calculate(-1, nullptr);
    QCOMPARE(sheet->InstalmentAmount1.m_value, 0.0);
    QCOMPARE(sheet->InstalmentAmount4.m_value, 0.0);
}

void TestCalcDriver::filingFormsNeverHoldThePreparersPassword()
{
    PreparerInfo preparer;
    preparer.BusinessName = CString("North Tax Services");
    preparer.BusinessEFileNum = CString("A1234");
    preparer.EfileSoftwareCode = CString("0877");
    setPreparerInfo(preparer);
    auto family = makeFamily(false);
    IndividualTaxData* taxpayer = family->getTaxpayer();
    auto* t183 = form<TaxData_T183New>(taxpayer, 96, true);
    auto* t185 = form<TaxData_T185>(taxpayer, 181, true);
    auto* t1013 = form<TaxData_T1013New>(taxpayer, 117, true);
    // A file saved by an earlier edition still carries it.
    t183->EFilePassword.m_value = CString("s3cret");
    t185->EFilePassword.m_value = CString("s3cret");

    family->Calculate(-1, nullptr);
    QVERIFY(t183->EFilePassword.m_value.isEmpty());
    QVERIFY(t185->EFilePassword.m_value.isEmpty());
    QCOMPARE(QString(t183->PreparerName.m_value), QStringLiteral("North Tax Services"));
    QCOMPARE(QString(t183->EFileNumber.m_value), QStringLiteral("A1234"));
    QCOMPARE(QString(t183->SoftwareCode.m_value), QStringLiteral("0877"));
    QCOMPARE(QString(t185->EFileNumber.m_value), QStringLiteral("A1234"));
    QCOMPARE(QString(t1013->SoftwareCode.m_value), QStringLiteral("0877H"));
}

void TestCalcDriver::changedSlipIsNotTakenForTheFormOfTheSameNumber()
{
    auto family = makeFamily(false);
    IndividualTaxData* taxpayer = family->getTaxpayer();
    auto* sch5 = form<TaxData_Sch5>(taxpayer, 6, true);
    QVERIFY(sch5);
    sch5->FirstAmount.m_value = 750;
    CTaxData_Form* slip6 = taxpayer->GetSlipData(6, taxpayer->GetNextUniqueID(), true);
    QVERIFY(slip6);
    QCOMPARE(slip6->getType(), 6);

    family->Calculate(slip6->getKind(), slip6);
    QCOMPARE(taxpayer->GetT1()->Sch5Amount1.m_value, 0.0);
    family->Calculate(sch5->getKind(), sch5);
    QCOMPARE(taxpayer->GetT1()->Sch5Amount1.m_value, 750.0);
}

// The slips are summed once for all the passes of one calculation; the
// next calculation sums them afresh, for either spouse: a box edited in
// between and a slip added.
void TestCalcDriver::slipTotalsFollowEveryCalculation()
{
    auto family = makeFamily(true);
    IndividualTaxData* taxpayer = family->getTaxpayer();
    IndividualTaxData* spouse = family->getSpouse();
    TaxData_Slip_T4& own = addT4(taxpayer, 40000);
    addT4(spouse, 30000);
    family->Calculate(-1, nullptr);
    QCOMPARE(taxpayer->GetT1()->line10100EmploymentIncome.m_value, 40000.0);
    QCOMPARE(spouse->GetT1()->line10100EmploymentIncome.m_value, 30000.0);

    own.box14EmploymentIncome.m_value = 52000.37;
    addT4(spouse, 1000);
    family->Calculate(-1, nullptr);
    QCOMPARE(taxpayer->GetT1()->line10100EmploymentIncome.m_value, 52000.37);
    QCOMPARE(spouse->GetT1()->line10100EmploymentIncome.m_value, 31000.0);
    // The net income the spouse's figures draw on moved with the slip.
    QCOMPARE(spouse->GetT1()->SpouseNetIncome.m_value, taxpayer->GetT1()->line23600NetIncome.m_value);
}

// Next year's deduction limit as the notice of assessment works it out:
// this year's limit less this year's deduction, plus 18 % of earned income
// up to 2025's dollar limit of 32,490 (canada.ca, "MP, DB, RRSP, DPSP, ALDA,
// TFSA limits, YMPE and the YAMPE"), less the pension adjustment.
void TestCalcDriver::rrspRoom_data()
{
    QTest::addColumn<double>("employment");
    QTest::addColumn<double>("rental");
    QTest::addColumn<double>("pensionAdjustment");
    QTest::addColumn<double>("limit");
    QTest::addColumn<double>("contribution");
    QTest::addColumn<double>("expected");
    QTest::newRow("earned 200,000, no pension adjustment") << 200000.0 << 0.0 << 0.0 << 0.0 << 0.0 << 32490.0;
    QTest::newRow("earned 100,000") << 100000.0 << 0.0 << 0.0 << 0.0 << 0.0 << 18000.0;
    QTest::newRow("less the pension adjustment") << 100000.0 << 0.0 << 5000.0 << 0.0 << 0.0 << 13000.0;
    QTest::newRow("pension adjustment above the limit") << 10000.0 << 0.0 << 5000.0 << 0.0 << 0.0 << 0.0;
    QTest::newRow("negative earned income") << 0.0 << -5000.0 << 0.0 << 0.0 << 0.0 << 0.0;
    // 12,000 - 5,000 = 7,000 unused, plus 18 % x 90,000 = 16,200: 23,200.
    QTest::newRow("12,000 of limit, 5,000 deducted, earned 90,000")
        << 90000.0 << 0.0 << 0.0 << 12000.0 << 5000.0 << 23200.0;
    // A limit of 9,360 (as Auto-fill brings it) left whole, plus 18 % x
    // 52,000 = 9,360: 18,720.
    QTest::newRow("9,360 of limit unused, earned 52,000") << 52000.0 << 0.0 << 0.0 << 9360.0 << 0.0 << 18720.0;
    // Contributions above the limit: the limit is used up, 18 % x 60,000.
    QTest::newRow("contributions above the limit") << 60000.0 << 0.0 << 0.0 << 4000.0 << 6000.0 << 10800.0;
}

void TestCalcDriver::rrspRoom()
{
    QFETCH(double, employment);
    QFETCH(double, rental);
    QFETCH(double, pensionAdjustment);
    QFETCH(double, limit);
    QFETCH(double, contribution);
    QFETCH(double, expected);
    auto family = makeFamily(false);
    IndividualTaxData* taxpayer = family->getTaxpayer();
    // Employment and the pension adjustment come from the T4, the rental
    // loss from a rental statement with expenses and no rents.
    if (employment != 0.0 || pensionAdjustment != 0.0)
        addT4(taxpayer, employment).box52PensionAdjustment.m_value = pensionAdjustment;
    if (rental < 0.0)
        form<TaxData_T776New>(taxpayer, 12, true)->line9270OtherExpenses.m_value = -rental;
    if (limit != 0.0 || contribution != 0.0) {
        auto* sch7 = form<TaxData_Sch7>(taxpayer, FORM_SCH7, true);
        QVERIFY(sch7);
        sch7->RRSPDeductionLimit.m_value = limit;
        sch7->OwnPriorYearContributions.m_value = contribution;
    }
    family->Calculate(-1, nullptr);
    TaxData_T1New* t1 = taxpayer->GetT1();
    QCOMPARE(t1->line10100EmploymentIncome.m_value, employment);
    QCOMPARE(t1->line12600NetRental.m_value, rental);
    QCOMPARE(t1->line20600PensionAdjustment.m_value, pensionAdjustment);
    QCOMPARE(t1->line20800RrspDeduction.m_value, std::min(limit, contribution));
    QCOMPARE(summary(family->getTaxpayer())->RRSPRoom.m_value, expected);
}

void TestCalcDriver::nextYearEstimatesOnlyForTheLiving_data()
{
    QTest::addColumn<QDate>("death");
    QTest::newRow("living") << QDate();
    QTest::newRow("died on June 15, 2024") << QDate(2024, 6, 15);
}

// The Result page's estimates of what comes after the year, the Canada
// child benefit and next year's RRSP deduction limit, are for a person who
// lives on: a deceased person's return shows neither. Ann earns 52,000 and
// has a daughter born 2018; alive, the limit is 18 % x 52,000 = 9,360
// (canada.ca, "RRSP/PRPP deduction limit statement") and some child benefit
// is estimated.
void TestCalcDriver::nextYearEstimatesOnlyForTheLiving()
{
    QFETCH(QDate, death);
    auto family = makeFamily(false);
    IndividualTaxData* taxpayer = family->getTaxpayer();
    addT4(taxpayer, 52000);
    family->dependants().AllocData(DependantInfoStruct::kStandardCount);
    DependantInfo& daughter = *family->dependants().GetAt(0);
    daughter.firstName = CString("Eva");
    daughter.lastName = CString("Lee");
    daughter.relationship = DEP_REL_CHILD;
    daughter.dateOfBirth = QDate(2018, 3, 1);
    daughter.count = 12;
    taxpayer->GetT1()->DateOfDeath.m_value = death;
    family->Calculate(-1, nullptr);
    TaxData_T1KSNew* result = summary(taxpayer);
    QVERIFY(result);
    const bool living = !death.isValid();
    QCOMPARE(result->RRSPRoom.m_value, living ? 9360.0 : 0.0);
    QCOMPARE(result->CCB.m_value > 0.0, living);
    QCOMPARE(result->RRSPRoom.isHidden(), !living);
    QCOMPARE(result->CCB.isHidden(), !living);
}

// The marginal rate: the federal and provincial rates on a further dollar
// of taxable income, with the surtax the provincial tax is in.
//   Ontario, 84,162 of interest: federal 20.5 % (55,867 to 111,733) and
//   Ontario 9.15 % (51,446 to 102,894), Ontario tax after credits about
//   4,900, under the 5,554 where the surtax starts: 29.65 %.
//   Ontario, 130,000: federal 26 % (111,733 to 173,205), Ontario 11.16 %
//   (102,894 to 150,000); Ontario tax 2,598.02 + 4,707.49 + 3,025.03 less
//   credits well under 2,000 is above 7,108, so both surtaxes, 20 % and
//   36 %: 11.16 % x 1.56 = 17.4096 %; 43.41 %.
//   New Brunswick, 23,755: federal 15 %, New Brunswick 9.4 % (to 49,958):
//   24.40 %. (2024 Schedule 1, ON428 and NB428 rate charts; ON428 Part C.)
void TestCalcDriver::marginalRate_data()
{
    QTest::addColumn<int>("province");
    QTest::addColumn<double>("interest");
    QTest::addColumn<double>("expected");
    QTest::newRow("Ontario, 84,162") << int(kOntario) << 84162.0 << 29.65;
    QTest::newRow("Ontario, 130,000, with the surtax") << int(kOntario) << 130000.0 << 43.41;
    QTest::newRow("New Brunswick, 23,755") << 4 << 23755.0 << 24.40;
}

void TestCalcDriver::marginalRate()
{
    QFETCH(int, province);
    QFETCH(double, interest);
    QFETCH(double, expected);
    auto family = makeFamily(false, ENUMTYPE_PROVINCE(province));
    IndividualTaxData* taxpayer = family->getTaxpayer();
    auto& t5 = static_cast<TaxData_Slip_T5&>(*taxpayer->NewSlipData(8, 0, 0)->data);
    t5.box13Interest.m_value = interest;
    family->Calculate(-1, nullptr);
    QCOMPARE(taxpayer->GetT1()->line26000TaxableIncome.m_value, interest);
    const TaxData_T1KSNew* s = summary(taxpayer);
    QCOMPARE(s->MarginalTaxRate.m_value, expected);
    QVERIFY(!s->MarginalTaxRate.isHidden());
    // The average rate, to two decimals as well.
    const double average = (s->line42000.m_value + s->line42800.m_value) / s->line15000.m_value * 100.0;
    QCOMPARE(s->AverageTaxRate.m_value, std::round(average * 100.0) / 100.0);
}

// A Quebec resident's summary shows the federal rate after the refundable
// Quebec abatement, not a "federal and provincial" rate without Quebec tax.
//   50,000 of interest: federal tax 15 % x 50,000 = 7,500.00, less the basic
//   personal amount 15,705 x 15 % = 2,355.75: 5,144.25 (line 42000); the
//   abatement 16.5 % of it = 848.80 (line 44000); (5,144.25 - 848.80) /
//   50,000 = 8.59 %. (2024 Schedule 1; canada.ca, "Line 44000 - Refundable
//   Quebec abatement".)
void TestCalcDriver::quebecSummaryRateIsTheFederalAfterTheAbatement()
{
    auto family = makeFamily(false, ENUMTYPE_PROVINCE(11));
    IndividualTaxData* taxpayer = family->getTaxpayer();
    auto& t5 = static_cast<TaxData_Slip_T5&>(*taxpayer->NewSlipData(8, 0, 0)->data);
    t5.box13Interest.m_value = 50000;
    family->Calculate(-1, nullptr);
    const TaxData_T1KSNew* s = summary(taxpayer);
    QCOMPARE(s->line42000.m_value, 5144.25);
    QCOMPARE(s->line44000.m_value, 848.80);
    QCOMPARE(s->AverageFederalTaxRate.m_value, 8.59);
    QVERIFY(!s->AverageFederalTaxRate.isHidden());
    QVERIFY(!s->line44000.isHidden());
    QVERIFY(s->AverageTaxRate.isHidden());
    // Elsewhere the rate is the federal and provincial one, as before.
    auto ontario = makeFamily(false, kOntario);
    auto& t5on = static_cast<TaxData_Slip_T5&>(*ontario->getTaxpayer()->NewSlipData(8, 0, 0)->data);
    t5on.box13Interest.m_value = 50000;
    ontario->Calculate(-1, nullptr);
    const TaxData_T1KSNew* on = summary(ontario->getTaxpayer());
    QVERIFY(!on->AverageTaxRate.isHidden());
    QVERIFY(on->AverageFederalTaxRate.isHidden());
    QVERIFY(on->line44000.isHidden());
}

// Who of a couple applies for the GST/HST credit is offered to a couple
// only.
// The summary shows each kind of self-employment income on the return's
// line for it: a farmer's net income (T2042 gross 30,000.00 less expenses
// 20,000.00 = 10,000.00) on line 14100, a business's (T2125 20,000.00 less
// 5,000.00 = 15,000.00) on line 13500; nothing of one on the other's line.
void TestCalcDriver::summaryShowsSelfEmploymentOnItsOwnLine_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<double>("line13500");
    QTest::addColumn<double>("line14100");
    QTest::newRow("farming") << int(FORM_T2042) << 0.0 << 10000.0;
    QTest::newRow("business") << int(FORM_T2125) << 15000.0 << 0.0;
}

void TestCalcDriver::summaryShowsSelfEmploymentOnItsOwnLine()
{
    QFETCH(int, form);
    QFETCH(double, line13500);
    QFETCH(double, line14100);
    auto family = makeFamily(false, kOntario);
    IndividualTaxData* taxpayer = family->getTaxpayer();
    CTaxData_Form* statement = taxpayer->NewFormDataItem(form, 0, true, 0, true)->data;
    if (auto* t2042 = qobject_cast<TaxData_T2042New*>(statement)) {
        t2042->line9659GrossIncome.m_value = 30000;
        t2042->line9898Expenses.m_value = 20000;
    } else if (auto* t2125 = qobject_cast<TaxData_T2125_New*>(statement)) {
        t2125->GrossIncome.m_value = 20000;
        t2125->line9368Expenses.m_value = 5000;
    }
    family->Calculate(-1, nullptr);
    const TaxData_T1KSNew* s = summary(taxpayer);
    QVERIFY(s);
    QCOMPARE(s->line13500.m_value, line13500);
    QCOMPARE(s->line14100.m_value, line14100);
    QCOMPARE(s->line15000.m_value, line13500 + line14100);
}

void TestCalcDriver::gstApplicantOfferedToCouplesOnly()
{
    for (bool coupled : {false, true}) {
        auto family = makeFamily(coupled);
        family->Calculate(-1, nullptr);
        QCOMPARE(summary(family->getTaxpayer())->GSTApplicantChoice.isHidden(), !coupled);
        QVERIFY(summary(family->getTaxpayer())->ProvincialBenefit1.isHidden());
        QVERIFY(summary(family->getTaxpayer())->ProvincialBenefit2.isHidden());
        QVERIFY(summary(family->getTaxpayer())->ProvincialBenefit1.label()
                != summary(family->getTaxpayer())->ProvincialBenefit2.label());
    }
}

void TestCalcDriver::capitalLossCarryForwardFromSchedule3()
{
    auto family = makeFamily(false);
    IndividualTaxData* taxpayer = family->getTaxpayer();
    auto* sch3 = form<TaxData_Sch3>(taxpayer, 4, true);
    QVERIFY(sch3);
    // The summary reads Schedule 3's result as the last step left it.
    sch3->Result.m_value = -1200;
    taxpayer->UpdateT1KS(true, nullptr);
    QCOMPARE(summary(taxpayer)->CapitalLossCarryForward.m_value, 1200.0);
}

void TestCalcDriver::unchangedReturnComparesEqualToItsSavedCopy()
{
    auto family = makeFamily(true);
    IndividualTaxData* taxpayer = family->getTaxpayer();
    addT4(taxpayer, 52000, 7000);
    form<TaxData_T1ANew>(taxpayer, 39, true)->CapitalLoss.m_value = 800;
    AppClock::setFixed(QDateTime(QDate(2025, 3, 1), QTime(9, 0)));
    family->Calculate(-1, nullptr);

    CFamilyTaxData saved;
    saved = *family;
    // Opened on another day and recalculated without an edit.
    AppClock::setFixed(QDateTime(QDate(2025, 4, 2), QTime(9, 0)));
    family->Calculate(-1, nullptr);
    QVERIFY(*family == saved);
}

void TestCalcDriver::t1aDateIsStampedWhenTheT1AIsEdited()
{
    auto family = makeFamily(false);
    IndividualTaxData* taxpayer = family->getTaxpayer();
    auto* t1a = form<TaxData_T1ANew>(taxpayer, 39, true);
    AppClock::setFixed(QDateTime(QDate(2025, 3, 1), QTime(9, 0)));
    family->Calculate(-1, nullptr);
    QVERIFY(!summary(taxpayer)->T1ADate.m_value.isValid());

    family->Calculate(t1a->getKind(), t1a);
    QCOMPARE(summary(taxpayer)->T1ADate.m_value, QDate(2025, 3, 1));
    AppClock::setFixed(QDateTime(QDate(2025, 4, 2), QTime(9, 0)));
    family->Calculate(-1, nullptr);
    QCOMPARE(summary(taxpayer)->T1ADate.m_value, QDate(2025, 3, 1));

    taxpayer->RemoveFormData(t1a, true);
    family->Calculate(-1, nullptr);
    QVERIFY(!summary(taxpayer)->T1ADate.m_value.isValid());
}

void TestCalcDriver::foreignTaxTotalsRound_data()
{
    QTest::addColumn<QList<double>>("businessCredits");
    QTest::addColumn<double>("expected");
    QTest::newRow("10.4") << QList<double>{10.4} << 10.0;
    QTest::newRow("10.5") << QList<double>{10.5} << 11.0;
    QTest::newRow("-10.5") << QList<double>{-10.5} << -11.0;
    QTest::newRow("each form rounded on its own") << QList<double>{10.4, 10.5} << 21.0;
}

void TestCalcDriver::foreignTaxTotalsRound()
{
    QFETCH(QList<double>, businessCredits);
    QFETCH(double, expected);
    auto family = makeFamily(false);
    IndividualTaxData* taxpayer = family->getTaxpayer();
    for (double credit : businessCredits) {
        STRUCT_FORMDATA_ITEM_2004* item = taxpayer->NewFormDataItem(35, taxpayer->GetNextUniqueID(), true, 0, true);
        qobject_cast<TaxData_T2209_2036*>(item->data)->Result2.m_value = credit;
    }
    taxpayer->CalculateT2209FedPart();
    QCOMPARE(taxpayer->GetT1()->FtcTotal2.m_value, expected);
}

void TestCalcDriver::foreignTaxCreditSumsEveryCountryAndIsCapped()
{
    auto family = makeFamily(false);
    IndividualTaxData* taxpayer = family->getTaxpayer();
    TaxData_T1New* t1 = taxpayer->GetT1();
    t1->line23600NetIncome.m_value = 100000;
    t1->line42900BasicFederalTax.m_value = 10000;
    auto* t691 = form<TaxData_T691New>(taxpayer, 31, true);
    QVERIFY(t691);
    const std::pair<double, double> countries[] = {{10000, 1000}, {5000, 300}};
    for (auto [income, paid] : countries) {
        STRUCT_FORMDATA_ITEM_2004* item = taxpayer->NewFormDataItem(35, taxpayer->GetNextUniqueID(), true, 0, true);
        auto* t2209 = qobject_cast<TaxData_T2209_2036*>(item->data);
        t2209->ForeignNonBusinessIncome.m_value = income;
        t2209->ForeignTaxPaid.m_value = paid;
    }
    taxpayer->CalculateT2209FedPart();
    QCOMPARE(t1->line40500ForeignTaxCredit.m_value, 1300.0);
    QCOMPARE(t691->ForeignTaxCredit1.m_value, 1300.0); // every country, not the last one only

    // Special taxes keep the tax available for the credit; the credit
    // itself never exceeds the basic federal tax.
    t1->line42900BasicFederalTax.m_value = 1000;
    t1->line41800SpecialTaxes.m_value = 9000;
    taxpayer->CalculateT2209FedPart();
    QCOMPARE(t1->line40500ForeignTaxCredit.m_value, 1000.0);
}

void TestCalcDriver::foreignTaxCreditKeepsTheNetIncomeTypedByHand()
{
    auto family = makeFamily(false);
    IndividualTaxData* taxpayer = family->getTaxpayer();
    taxpayer->GetT1()->line23600NetIncome.m_value = 100000;
    auto* t2209 = form<TaxData_T2209_2036>(taxpayer, 35, true);
    t2209->OverrideNetIncome.m_value = 1;
    t2209->NetIncome.m_value = 64000;
    taxpayer->CalculateT2209FedPart();
    QCOMPARE(t2209->NetIncome.m_value, 64000.0);
    t2209->OverrideNetIncome.m_value = 0;
    taxpayer->CalculateT2209FedPart();
    QCOMPARE(t2209->NetIncome.m_value, 100000.0);
}

QTEST_GUILESS_MAIN(TestCalcDriver)
#include "tst_calcdriver.moc"

namespace {

// Takes every form of the type out of the person's list, as a damaged or
// hand-edited return may lack it.
void dropForms(IndividualTaxData* person, ENUMTYPE_FORM type)
{
    for (auto it = person->m_formList.begin(); it != person->m_formList.end();) {
        if ((*it)->type == type) {
            person->RemoveFormData((*it)->data, false);
            delete *it;
            it = person->m_formList.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace

void TestCalcDriver::missingT1OrSummaryIsNoCrash_data()
{
    QTest::addColumn<bool>("coupled");
    QTest::addColumn<bool>("spouseSide"); // take the forms from the spouse
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("current"); // the spouse is on screen
    QTest::newRow("single without T1") << false << false << 1 << false;
    QTest::newRow("single without summary") << false << false << 93 << false;
    QTest::newRow("coupled, taxpayer without T1") << true << false << 1 << true;
    QTest::newRow("coupled, taxpayer without summary") << true << false << 93 << true;
    QTest::newRow("coupled, spouse without summary") << true << true << 93 << true;
    QTest::newRow("coupled, spouse without summary, taxpayer on screen") << true << true << 93 << false;
}

void TestCalcDriver::missingT1OrSummaryIsNoCrash()
{
    QFETCH(bool, coupled);
    QFETCH(bool, spouseSide);
    QFETCH(int, type);
    QFETCH(bool, current);
    auto family = makeFamily(coupled);
    addT4(family->getTaxpayer(), 40000.0, 6000.0);
    if (coupled)
        addT4(family->getSpouse(), 30000.0, 4000.0);
    family->setCurIndv(current ? -1 : -2);
    IndividualTaxData* person = spouseSide ? family->getSpouse() : family->getTaxpayer();
    dropForms(person, type);
    QVERIFY(!person->HasForm(type));

    family->Calculate(-1, nullptr);
    family->Calculate(0, person->m_slipList.empty() ? nullptr : person->m_slipList.front()->data);
    CString a, b, c;
    family->getFamilyResult(a, b, c);
    QVERIFY(!QString(family->GetFamilyReturnStatusString()).isEmpty());
    QVERIFY(!QString(family->GetReturnStatusString(0)).isEmpty());
    // An empty family too.
    CFamilyTaxData empty;
    QCOMPARE(empty.Calculate(-1, nullptr) >= 0, true);
    QVERIFY(!QString(empty.GetFamilyReturnStatusString()).isEmpty());
}
