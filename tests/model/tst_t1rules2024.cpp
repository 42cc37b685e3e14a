#include <QtTest>

#include <functional>
#include <memory>

#include "companion/forms/federal/credits.h"
#include "companion/forms/federal/statements.h"
#include "companion/forms/provincialt1amounts.h"
#include "companion/forms/schedules/taxdata_sch11.h"
#include "companion/forms/schedules/taxdata_sch3.h"
#include "companion/forms/schedules/taxdata_sch5.h"
#include "companion/forms/schedules/taxdata_sch8.h"
#include "companion/forms/schedules/taxdata_sch9.h"
#include "companion/forms/slips/slips_employment.h"
#include "companion/forms/slips/slips_investment.h"
#include "companion/forms/t1/taxdata_t1ksnew.h"
#include "companion/forms/t1/taxdata_t1new.h"
#include "companion/forms/taxtypes.h"
#include "model/cfamilytaxdata.h"

// Worked 2024 returns entered as a user enters them (slips, schedules and
// the lines the user types) and calculated by the family's calculation
// driver, with the provincial plug-in of the return's province. The figures
// are the hand-worked ones of the rules' own tests (tst_rules2024).
namespace {

constexpr int kSingle = 5;

// A single person's return in a province, made the way the new-return
// wizard makes one.
struct Return
{
    std::unique_ptr<CFamilyTaxData> family = std::make_unique<CFamilyTaxData>();
    IndividualTaxData* person = nullptr;
    TaxData_T1New* t1 = nullptr;
    int province = 0;

    explicit Return(int prov) : province(prov)
    {
        NewReturnBasicData record;
        record.FirstName = CString("Ada");
        record.LastName = CString("Tremblay");
        record.sin = CString("046454286");
        record.dob = QDate(1984, 5, 1);
        record.TaxPronv = prov;
        record.MaritalStatus = kSingle;
        family->NewData(&record);
        person = family->getTaxpayer();
        t1 = person->GetT1();
    }

    template <typename Slip>
    Slip& slip(ENUMTYPE_SLIP type)
    {
        return static_cast<Slip&>(*person->NewSlipData(type, 0, 0)->data);
    }
    template <typename Form>
    Form& form(ENUMTYPE_FORM type)
    {
        return static_cast<Form&>(*person->GetFormData(type, true));
    }
    // Tax deducted at source, as a T4A carries it.
    void taxDeducted(double amount)
    {
        if (amount > 0)
            slip<TaxData_Slip_T4A>(SLIP_T4A).box22IncomeTaxDeducted.m_value = amount;
    }
};

using Setup = std::function<void(Return&)>;

void calculate(Return& r) { r.family->Calculate(0, nullptr); }

Setup otherIncome(double income, double taxDeducted, const Setup& more = {})
{
    return [=](Return& r) {
        r.t1->BirthDate.m_value = QDate(1984, 5, 1);
        r.t1->line13000NotOnSlip.m_value = income;
        r.taxDeducted(taxDeducted);
        if (more)
            more(r);
    };
}

// One T4 with the contributions its employer withheld.
Setup employee(double earnings, double cppWithheld, double cpp2Withheld, double eiWithheld, double taxDeducted)
{
    return [=](Return& r) {
        r.t1->BirthDate.m_value = QDate(1989, 3, 1);
        auto& t4 = r.slip<TaxData_Slip_T4>(SLIP_T4);
        t4.Province.m_value = r.province;
        t4.box14EmploymentIncome.m_value = earnings;
        t4.box16CppContributions.m_value = cppWithheld;
        t4.box16ASecondCpp.m_value = cpp2Withheld;
        t4.box18EiPremiums.m_value = eiWithheld;
        t4.box22IncomeTaxDeducted.m_value = taxDeducted;
        t4.box24EiInsurableEarnings.m_value = earnings;
        t4.box26PensionableEarnings.m_value = earnings;
    };
}

bool sameCents(double a, double b) { return qAbs(a - b) < 0.005; }

// Every line the steps own, to compare two passes.
QVector<double> computedLines(const TaxData_T1New& t1)
{
    QVector<double> values;
    for (const CFloatField* f :
         {&t1.line14700NonTaxableAdded, &t1.line15000TotalIncome, &t1.line23300TotalDeductions,
          &t1.line23400NetIncomeBeforeAdjustments, &t1.line23500SocialBenefitsRepayment, &t1.line23600NetIncome,
          &t1.line25000OtherPaymentsDeduction, &t1.line25300NetCapitalLosses, &t1.line25700TotalTaxableDeductions,
          &t1.line26000TaxableIncome, &t1.line30000BasicPersonal, &t1.line30100AgeAmount,
          &t1.line31260CanadaEmployment, &t1.line31270HomeBuyers, &t1.line31400PensionIncomeAmount,
          &t1.line31600DisabilitySelf, &t1.line32300Tuition, &t1.line33200AllowableMedical,
          &t1.line33500TotalCreditAmounts, &t1.line33800CreditsAtRate, &t1.line34900Donations,
          &t1.line35000NonRefundableCredits, &t1.line40400FederalTaxOnIncome, &t1.line40425DividendTaxCredit,
          &t1.line42900BasicFederalTax, &t1.line42000NetFederalTax, &t1.line42200SocialBenefitsRepayment,
          &t1.line42800ProvincialTax, &t1.line43500TotalPayable, &t1.line44000QuebecAbatement,
          &t1.line48200TotalCredits, &t1.line48300Balance, &t1.line48400Refund, &t1.line48500BalanceOwing})
        values << f->m_value;
    return values;
}

} // namespace

Q_DECLARE_METATYPE(Setup)

class TestT1Rules2024 : public QObject
{
    Q_OBJECT

private slots:
    void t1HoldsWhatThePluginReads();
    void workedReturns_data();
    void workedReturns();
    void studentLoanInterestClaimedAsFarAsItLowersATax_data();
    void studentLoanInterestClaimedAsFarAsItLowersATax();
    void studentLoanInterestBeyondWhatCreditsReach_data();
    void studentLoanInterestBeyondWhatCreditsReach();
    void movingExpensesOnlyForAQualifyingMove_data();
    void movingExpensesOnlyForAQualifyingMove();
};

// The provincial plug-ins reach the T1 by field name: every name must be an
// amount of the real T1, or the province would silently compute on zeros.
void TestT1Rules2024::t1HoldsWhatThePluginReads()
{
    TaxData_T1New t1;
    QList<const char*> names{ProvincialT1Amounts::kTaxTotalField, ProvincialT1Amounts::kCreditTotalField};
    for (const char* name : ProvincialT1Amounts::kInputFields)
        names << name;
    for (const char* name : names) {
        auto* field = dynamic_cast<CFloatField*>(t1.findField(QString::fromLatin1(name)));
        QVERIFY2(field, name);
        field->m_value = 123.45;
        QCOMPARE(ProvincialT1Amounts::lineAmount(&t1, name), 123.45);
    }
}

void TestT1Rules2024::workedReturns_data()
{
    QTest::addColumn<int>("province");
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<double>("line15000");
    QTest::addColumn<double>("line23600");
    QTest::addColumn<double>("line26000");
    QTest::addColumn<double>("federalTax"); // 42000
    QTest::addColumn<double>("provincialTax"); // 42800
    QTest::addColumn<double>("refund");  // 48400
    QTest::addColumn<double>("owing");   // 48500

    QTest::newRow("AB at 55,867") << int(PROV_AB) << otherIncome(55867, 8000)
        << 55867.0 << 55867.0 << 55867.0 << 6024.30 << 3398.20 << 0.0 << 1422.50;
    QTest::newRow("AB at 200,000, basic amount reduced") << int(PROV_AB) << otherIncome(200000, 60000)
        << 200000.0 << 200000.0 << 200000.0 << 41314.75 << 19066.90 << 0.0 << 381.65;
    QTest::newRow("ON surtax at 150,000") << int(PROV_ON) << otherIncome(150000, 45000)
        << 150000.0 << 150000.0 << 150000.0 << 27426.25 << 15701.09 << 1872.66 << 0.0;
    QTest::newRow("BC tax reduction at 30,000") << int(PROV_BC) << otherIncome(30000, 2500)
        << 30000.0 << 30000.0 << 30000.0 << 2144.25 << 536.02 << 0.0 << 180.27;
    // NS: 29,590 x 8.79 % = 2,600.96 + 29,590 x 14.95 % = 4,423.71 + 15,820 x
    // 16.67 % = 2,637.19 -> 9,661.86, less the 2024 basic personal amount
    // 8,481 x 8.79 % = 745.48 -> 8,916.38. Owing 9,946.57 + 8,916.38 - 15,000.
    QTest::newRow("NS at 75,000") << int(PROV_NS) << otherIncome(75000, 15000)
        << 75000.0 << 75000.0 << 75000.0 << 9946.57 << 8916.38 << 0.0 << 3862.95;

    // CPP from Schedule 8: base 2,796.75 credited, 565 deducted; EI 996 credited.
    QTest::newRow("ON employee at 60,000") << int(PROV_ON) << employee(60000, 3361.75, 0, 996, 9000)
        << 60000.0 << 59435.0 << 59435.0 << 5971.88 << 3111.33 << 0.0 << 83.21;
    // CPP 632.50 and CPP2 112 overpaid (Schedule 8); EI 1,300 withheld on
    // earnings above the 63,200 maximum: 1,049.12 credited, 250.88 refunded.
    QTest::newRow("ON two employers, CPP overpaid") << int(PROV_ON)
        << employee(90000, 4500, 300, 1300, 20000)
        << 90000.0 << 89162.0 << 89162.0 << 11994.84 << 5957.42 << 3043.12 << 0.0;
    QTest::newRow("AB self-employed") << int(PROV_AB)
        << Setup([](Return& r) {
               r.t1->BirthDate.m_value = QDate(1979, 1, 1);
               r.person->NewFormDataItem(FORM_T2125, 0, true, 0, true);
               r.form<TaxData_T2125_New>(FORM_T2125).GrossIncome.m_value = 50000;
               // Schedule 8 works out CPP on the self-employment.
               r.form<TaxData_Sch8_14>(FORM_SCH8);
               r.t1->InstalmentsPaid.m_value = 5000;
           })
        << 50000.0 << 46768.25 << 46768.25 << 4314.23 << 2258.15 << 0.0 << 7105.88;
    // QPP 3,616 withheld as due (3,051 base, 565 enhanced), Quebec EI 792 and
    // PPIP 296.40 as the T4 gives them; the abatement is refundable.
    QTest::newRow("QC employee, abatement") << int(PROV_QC)
        << Setup([](Return& r) {
               r.t1->BirthDate.m_value = QDate(1989, 3, 1);
               auto& t4 = r.slip<TaxData_Slip_T4>(SLIP_T4);
               t4.Province.m_value = PROV_QC;
               t4.box14EmploymentIncome.m_value = 60000;
               t4.box17QppContributions.m_value = 3616;
               t4.box18EiPremiums.m_value = 792;
               t4.box22IncomeTaxDeducted.m_value = 6000;
               t4.box24EiInsurableEarnings.m_value = 60000;
               t4.box26PensionableEarnings.m_value = 60000;
               t4.box55PpipPremiums.m_value = 296.40;
               t4.box56PpipEarnings.m_value = 60000;
           })
        << 60000.0 << 59435.0 << 59435.0 << 5919.88 << 0.0 << 1056.90 << 0.0;

    // A T5 with taxable dividends of 19,550: 13,800 eligible (10,000 actual)
    // and 5,750 other (5,000 actual); and 20,000 of interest.
    // AB428: 10 % x 39,550 = 3,955.00 less 2,188.50 (21,885 x 10 %) less the
    // dividend credit on eligible dividends 13,800 x 8.12 % = 1,120.56 and
    // on other dividends 5,750 x 2.18 % = 125.35: 520.59; owing 984.79 +
    // 520.59 - 1,000 = 505.38.
    QTest::newRow("AB eligible and other dividends") << int(PROV_AB)
        << otherIncome(0, 0, [](Return& r) {
               auto& t5 = r.slip<TaxData_Slip_T5>(SLIP_T5);
               t5.box24ActualEligible.m_value = 10000;
               t5.box25TaxableEligible.m_value = 13800;
               t5.box10ActualOther.m_value = 5000;
               t5.box11TaxableOther.m_value = 5750;
               t5.box13Interest.m_value = 20000;
               r.t1->InstalmentsPaid.m_value = 1000;
           })
        << 39550.0 << 39550.0 << 39550.0 << 984.79 << 520.59 << 0.0 << 505.38;
    // Schedule 3: 30,000 of gains less 10,000 of losses on shares; 3,000 of old losses.
    QTest::newRow("AB capital gains, half taxable") << int(PROV_AB)
        << otherIncome(40000, 7000, [](Return& r) {
               auto& sch3 = r.form<TaxData_Sch3>(FORM_SCH3);
               sch3.line13800RealEstateGain.m_value = 30000;
               sch3.AllocateMoreEquityEntries(1);
               sch3.equityEntry(0).Cost = 10000;
               r.t1->NetCapitalLossCarryForward.m_value = 3000;
           })
        << 50000.0 << 50000.0 << 47000.0 << 4694.25 << 2511.50 << 0.0 << 205.75;
    QTest::newRow("AB social assistance not taxed") << int(PROV_AB)
        << otherIncome(20000, 0, [](Return& r) {
               auto& t5007 = r.slip<CSlipData_T5007>(SLIP_T5007);
               t5007.box10WorkersCompensation.m_value = 6000;
               t5007.box11SocialAssistance.m_value = 4000;
           })
        << 30000.0 << 30000.0 << 20000.0 << 644.25 << 0.0 << 0.0 << 644.25;
    // AB428: 25,694.60 before donations; donations 200 x 60 % + 10,000 x 21 %
    // = 2,220.00, so 23,474.60; refund 80,000 - 53,032.45 - 23,474.60 = 3,492.95.
    QTest::newRow("AB donations at 33 %") << int(PROV_AB)
        << otherIncome(250000, 80000, [](Return& r) {
               r.form<TaxData_Sch9>(FORM_SCH9).InterviewDonations1.m_value = 10200;
           })
        << 250000.0 << 250000.0 << 250000.0 << 53032.45 << 23474.60 << 3492.95 << 0.0;
    // AB428: 7,811.50 before medical expenses; 5,000 above the lesser of
    // 3 % x 100,000 and 2,828 = 2,172 x 10 % = 217.20, so 7,594.30; owing
    // 14,735.42 + 7,594.30 - 22,000 = 329.72.
    QTest::newRow("AB medical over 2,759") << int(PROV_AB)
        << otherIncome(100000, 22000, [](Return& r) { r.t1->MedicalOwn1.m_value = 5000; })
        << 100000.0 << 100000.0 << 100000.0 << 14735.42 << 7594.30 << 0.0 << 329.72;
    // AB428: 5,000.00 less (21,885 + spouse amount 21,885 - 5,000) x 10 % =
    // 5,000.00 - 3,877.00 = 1,123.00; refund 6,000 - 3,538.50 - 1,123.00 = 1,338.50.
    QTest::newRow("AB spouse amount") << int(PROV_AB)
        << otherIncome(50000, 6000, [](Return& r) {
               r.t1->MaritalStatus.m_value = 0;
               auto& sch5 = r.form<TaxData_Sch5>(FORM_SCH5);
               sch5.ClaimSpouseAmount.m_value = 1;
               sch5.ClaimEligibleDependant.m_value = 1; // not with a spouse
               r.t1->SpouseNetIncome.m_value = 5000;
           })
        << 50000.0 << 50000.0 << 50000.0 << 3538.50 << 1123.00 << 1338.50 << 0.0;
    // AB428: 10 % x 55,000 = 5,500.00 less (21,885 basic + 21,885 eligible
    // dependant + 16,882 disability + 500 student loans) x 10 % = 6,115.20:
    // nil. Refund 4,000 - 482.70 = 3,517.30.
    QTest::newRow("AB single parent with a disability") << int(PROV_AB)
        << Setup([](Return& r) {
               // Taxable scholarships count as earned income for the child
               // care limit (two thirds of earned income) and carry no credit.
               r.t1->MaritalStatus.m_value = 5;
               auto& t4a = r.slip<TaxData_Slip_T4A>(SLIP_T4A);
               t4a.box105Scholarships.m_value = 60000;
               t4a.box105Code.m_value = 2;
               t4a.box22IncomeTaxDeducted.m_value = 4000;
               r.slip<TaxData_Slip_T4>(SLIP_T4).box44UnionDues.m_value = 1000;
               auto& t778 = r.form<TaxData_T778New>(FORM_T778);
               t778.OwnAmount.m_value = 4000;
               t778.ChildrenUnder7.m_value = 1;
               r.t1->Disabled.m_value = 1;
               r.t1->line31270HomeBuyers.m_value = 12000;
               r.t1->StudentLoanInterestPaid.m_value = 500;
               r.form<TaxData_Sch5>(FORM_SCH5).ClaimEligibleDependant.m_value = 1;
           })
        << 60000.0 << 55000.0 << 55000.0 << 482.70 << 0.0 << 3517.30 << 0.0;
    QTest::newRow("AB tuition claimed only as needed") << int(PROV_AB)
        << otherIncome(30000, 1000, [](Return& r) {
               r.form<TaxData_Sch11>(FORM_SCH11).EligibleFees.m_value = 20000;
           })
        << 30000.0 << 30000.0 << 30000.0 << 0.0 << 811.50 << 188.50 << 0.0;
    // ON428: 5.05 % x 48,500 = 2,449.25; credits (12,399 + age 6,054 - 15 % x
    // (48,500 - 45,068) = 5,539.20 + pension 1,714) x 5.05 % = 992.44;
    // 1,456.81, no surtax or reduction, health premium 575: 2,031.81.
    // Owing 3,394.69 + 2,031.81 - 5,000 = 426.50.
    QTest::newRow("ON senior, age and pension amounts") << int(PROV_ON)
        << Setup([](Return& r) {
               r.t1->BirthDate.m_value = QDate(1954, 6, 1);
               auto& oas = r.slip<CSlipData_T4AOAS>(SLIP_T4AOAS);
               oas.box18NetPension.m_value = 8500;
               oas.box19GrossPension.m_value = 8500;
               r.slip<TaxData_Slip_T4AP>(SLIP_T4AP).box20Taxable.m_value = 10000;
               r.slip<TaxData_Slip_T4A>(SLIP_T4A).box16Pension.m_value = 30000;
               r.taxDeducted(5000);
           })
        << 48500.0 << 48500.0 << 48500.0 << 3394.69 << 2031.81 << 0.0 << 426.50;
    // ON428 on 105,874.55: 7,638.14; credits (12,399 + pension 1,714; the
    // age amount is nil above 85,428) x 5.05 % = 712.71; 6,925.43; surtax
    // 20 % x (6,925.43 - 5,554) = 274.29; health premium 750: 7,949.72.
    // Refund 3,345.11 + (8,053.59 - 7,949.72) = 3,448.98.
    QTest::newRow("ON OAS clawback") << int(PROV_ON)
        << Setup([](Return& r) {
               r.t1->BirthDate.m_value = QDate(1952, 6, 1);
               auto& oas = r.slip<CSlipData_T4AOAS>(SLIP_T4AOAS);
               oas.box18NetPension.m_value = 8500;
               oas.box19GrossPension.m_value = 8500;
               auto& t4a = r.slip<TaxData_Slip_T4A>(SLIP_T4A);
               t4a.box16Pension.m_value = 100000;
               t4a.box22IncomeTaxDeducted.m_value = 30000;
           })
        << 108500.0 << 105874.55 << 105874.55 << 15975.85 << 7949.72 << 3448.98 << 0.0;
}

void TestT1Rules2024::workedReturns()
{
    QFETCH(int, province);
    QFETCH(Setup, setup);
    QFETCH(double, line15000);
    QFETCH(double, line23600);
    QFETCH(double, line26000);
    QFETCH(double, federalTax);
    QFETCH(double, provincialTax);
    QFETCH(double, refund);
    QFETCH(double, owing);

    Return r(province);
    setup(r);
    calculate(r);
    const TaxData_T1New& t1 = *r.t1;
    const struct {
        const char* what;
        double actual;
        double expected;
    } checks[] = {
        {"15000", t1.line15000TotalIncome.m_value, line15000},
        {"23600", t1.line23600NetIncome.m_value, line23600},
        {"26000", t1.line26000TaxableIncome.m_value, line26000},
        {"42000", t1.line42000NetFederalTax.m_value, federalTax},
        {"42800", t1.line42800ProvincialTax.m_value, provincialTax},
        {"48400", t1.line48400Refund.m_value, refund},
        {"48500", t1.line48500BalanceOwing.m_value, owing},
        // The signed balance read by amount code 483.
        {"48300", t1.line48300Balance.m_value, owing - refund},
    };
    for (const auto& c : checks)
        QVERIFY2(sameCents(c.actual, c.expected), qPrintable(QStringLiteral("line %1 is %2, expected %3")
                                                                 .arg(QLatin1String(c.what))
                                                                 .arg(c.actual, 0, 'f', 2)
                                                                 .arg(c.expected, 0, 'f', 2)));

    // The driver runs every step again: the same figures, nothing added twice.
    const QVector<double> first = computedLines(t1);
    calculate(r);
    QCOMPARE(computedLines(t1), first);
}

// Line 31900 claims the interest typed only as far as it lowers a tax; the
// rest is carried forward (canada.ca, "Line 31900 - Interest paid on your
// student loans", 2024: interest of 2024 and the five years before may be
// claimed, and without tax payable it is better carried forward to one of
// the next five years). Alberta, other income only (no payroll credits):
// federal 15 % up to 55,867 less (15,705 + other amounts) x 15 %; AB428
// 10 % less (21,885 + line 58520) x 10 %, with no home buyers' amount. Each
// credit is rounded to the cent (half away from zero), so the least claim
// is the least one whose credit rounds up to the tax.
void TestT1Rules2024::studentLoanInterestClaimedAsFarAsItLowersATax_data()
{
    QTest::addColumn<double>("income");
    QTest::addColumn<double>("homeBuyers"); // line 31270, federal only
    QTest::addColumn<double>("paid");
    QTest::addColumn<double>("line31900");
    QTest::addColumn<double>("carriedForward");
    QTest::addColumn<double>("federalTax");    // 42000
    QTest::addColumn<double>("provincialTax"); // 42800

    // Federal 4,500.00 - 16,205 x 15 % = 2,430.75 -> 2,069.25; AB 3,000.00 -
    // 22,385 x 10 % = 2,238.50 -> 761.50. All of it lowers both taxes.
    QTest::newRow("both taxes take it all") << 30000.0 << 0.0 << 500.0 << 500.0 << 0.0 << 2069.25 << 761.50;
    // Federal 1,800.00 - 2,355.75 and AB 1,200.00 - 2,188.50: nil without
    // it; all of it is carried forward.
    QTest::newRow("no tax to lower") << 12000.0 << 0.0 << 500.0 << 0.0 << 500.0 << 0.0 << 0.0;
    // Federal 2,400.00 - 2,355.75 = 44.25 left; (15,705 + x) x 15 % reaches
    // 2,399.995 (rounded 2,400.00) at x = 294.97 (294.96 gives 2,399.99).
    // AB 1,600.00 - 2,188.50: nil. Carried 500 - 294.97 = 205.03.
    QTest::newRow("the federal tax needs part of it") << 16000.0 << 0.0 << 500.0 << 294.97 << 205.03 << 0.0 << 0.0;
    // Federal 3,750.00 - 25,705 x 15 % = 3,855.75: nil without it. AB
    // 2,500.00 - 22,885 x 10 % = 2,288.50 -> 211.50: all of it lowers AB tax.
    QTest::newRow("only the provincial tax needs it") << 25000.0 << 10000.0 << 1000.0 << 1000.0 << 0.0 << 0.0
                                                      << 211.50;
    // AB 2,500.00 - 2,188.50 = 311.50 left; (21,885 + x) x 10 % reaches
    // 2,499.995 (rounded 2,500.00) at x = 3,114.95. Carried 1,885.05.
    QTest::newRow("the provincial tax needs part of it") << 25000.0 << 10000.0 << 5000.0 << 3114.95 << 1885.05
                                                         << 0.0 << 0.0;
}

// Ontario: what no credit reaches stays. Other income 25,000 and the home
// buyers' amount: federal 3,750.00 - 25,705 x 15 % = 3,855.75, nil. ON428
// 25,000 x 5.05 % = 1,262.50 less (12,399 + x) x 5.05 %; the tax reduction
// (2 x 286 less that tax) takes all of a tax up to 286, so the tax is nil once
// the credit reaches 976.50: (12,399 + x) x 5.05 % rounds to 976.50 from x =
// 6,937.54 (19,336.54 x 5.05 % = 976.495; 6,937.53 gives 976.49, a tax of
// 286.01 less a reduction of 285.99). The health premium on 25,000 taxable
// income, 6 % of 5,000 = 300, is no tax a credit lowers: 300.00 remains, and
// of 20,000 of interest 13,062.46 is carried forward. With 1,000 of interest
// the tax left, 1,262.50 - 13,399 x 5.05 % = 676.65 -> 585.85 (above 286: no
// reduction), takes it all.
void TestT1Rules2024::studentLoanInterestBeyondWhatCreditsReach_data()
{
    QTest::addColumn<double>("paid");
    QTest::addColumn<double>("line31900");
    QTest::addColumn<double>("carriedForward");
    QTest::addColumn<double>("provincialTax"); // 42800
    QTest::newRow("Ontario, the premium remains") << 20000.0 << 6937.54 << 13062.46 << 300.0;
    QTest::newRow("Ontario, all of it lowers the tax") << 1000.0 << 1000.0 << 0.0 << 885.85;
}

void TestT1Rules2024::studentLoanInterestBeyondWhatCreditsReach()
{
    QFETCH(double, paid);
    QFETCH(double, line31900);
    QFETCH(double, carriedForward);
    QFETCH(double, provincialTax);
    Return r(PROV_ON);
    otherIncome(25000, 0)(r);
    r.t1->line31270HomeBuyers.m_value = 10000;
    r.t1->StudentLoanInterestPaid.m_value = paid;
    calculate(r);
    QVERIFY2(sameCents(r.t1->line31900StudentLoanInterest.m_value, line31900),
             qPrintable(QString::number(r.t1->line31900StudentLoanInterest.m_value, 'f', 2)));
    QVERIFY(sameCents(r.t1->StudentLoanInterestCarriedForward.m_value, carriedForward));
    QVERIFY(sameCents(r.t1->line42000NetFederalTax.m_value, 0.0));
    QVERIFY2(sameCents(r.t1->line42800ProvincialTax.m_value, provincialTax),
             qPrintable(QString::number(r.t1->line42800ProvincialTax.m_value, 'f', 2)));
}

void TestT1Rules2024::studentLoanInterestClaimedAsFarAsItLowersATax()
{
    QFETCH(double, income);
    QFETCH(double, homeBuyers);
    QFETCH(double, paid);
    QFETCH(double, line31900);
    QFETCH(double, carriedForward);
    QFETCH(double, federalTax);
    QFETCH(double, provincialTax);

    Return r(PROV_AB);
    otherIncome(income, 0)(r);
    r.t1->line31270HomeBuyers.m_value = homeBuyers;
    r.t1->StudentLoanInterestPaid.m_value = paid;
    calculate(r);
    const TaxData_T1New& t1 = *r.t1;
    QCOMPARE(t1.StudentLoanInterestPaid.m_value, paid);
    QVERIFY2(sameCents(t1.line31900StudentLoanInterest.m_value, line31900),
             qPrintable(QString::number(t1.line31900StudentLoanInterest.m_value, 'f', 2)));
    QVERIFY(sameCents(t1.StudentLoanInterestCarriedForward.m_value, carriedForward));
    QVERIFY2(sameCents(t1.line42000NetFederalTax.m_value, federalTax),
             qPrintable(QString::number(t1.line42000NetFederalTax.m_value, 'f', 2)));
    QVERIFY2(sameCents(t1.line42800ProvincialTax.m_value, provincialTax),
             qPrintable(QString::number(t1.line42800ProvincialTax.m_value, 'f', 2)));
    // The credit amounts hold the claim, not the interest typed.
    QVERIFY(sameCents(t1.line33500TotalCreditAmounts.m_value, 15705 + homeBuyers + line31900));

    // Calculated again (as every edit does), the claim stays what it was.
    const QVector<double> first = computedLines(t1);
    calculate(r);
    QCOMPARE(computedLines(t1), first);
    QVERIFY(sameCents(t1.line31900StudentLoanInterest.m_value, line31900));
}

// T1-M asks whether the new home is at least 40 km closer to the new work
// or school (canada.ca, "Line 21900 - Moving expenses", 2024): a move that
// is not is deducted in no year. A qualifying move's expenses are deducted
// from the income earned at the new location and the rest carried forward
// (the return summary's carry-forward). Alberta, other income 40,000;
// expenses 2,000 transport and 1,000 travel.
void TestT1Rules2024::movingExpensesOnlyForAQualifyingMove_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<double>("incomeAtNewLocation");
    QTest::addColumn<double>("line21900");
    QTest::addColumn<double>("line23600");
    QTest::addColumn<double>("carriedForward");
    QTest::newRow("40 km closer") << int(choices::kYes) << 40000.0 << 3000.0 << 37000.0 << 0.0;
    // 1,200 earned at the new place: 1,200 deducted, 1,800 carried.
    QTest::newRow("40 km closer, little earned there yet") << int(choices::kYes) << 1200.0 << 1200.0 << 38800.0
                                                           << 1800.0;
    QTest::newRow("not 40 km closer") << int(choices::kNo) << 40000.0 << 0.0 << 40000.0 << 0.0;
    QTest::newRow("not 40 km closer, little earned there") << int(choices::kNo) << 1200.0 << 0.0 << 40000.0 << 0.0;
    // An older file has no answer: worked as it was, and Validate asks.
    QTest::newRow("not answered") << int(choices::kNotAnswered) << 40000.0 << 3000.0 << 37000.0 << 0.0;
}

void TestT1Rules2024::movingExpensesOnlyForAQualifyingMove()
{
    QFETCH(int, answer);
    QFETCH(double, incomeAtNewLocation);
    QFETCH(double, line21900);
    QFETCH(double, line23600);
    QFETCH(double, carriedForward);

    Return r(PROV_AB);
    otherIncome(40000, 0)(r);
    auto& t1m = r.form<TaxData_T1MNew>(FORM_T1M);
    QCOMPARE(t1m.QualifyingDistance.m_value, choices::kNotAnswered); // a new form asks
    t1m.QualifyingDistance.m_value = answer;
    t1m.TransportStorage.m_value = 2000;
    t1m.TravelExpenses.m_value = 1000;
    t1m.IncomeAtNewLocation.m_value = incomeAtNewLocation;
    calculate(r);
    QCOMPARE(r.t1->line21900MovingExpenses.m_value, line21900);
    QCOMPARE(r.t1->line23600NetIncome.m_value, line23600);
    auto* summary = qobject_cast<TaxData_T1KSNew*>(r.person->GetFormData(FORM_T1KS, false));
    QVERIFY(summary);
    QCOMPARE(summary->MovingCarryForward.m_value, carriedForward);
}

QTEST_GUILESS_MAIN(TestT1Rules2024)
#include "tst_t1rules2024.moc"
