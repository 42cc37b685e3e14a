// A child's disability supplement on the provincial forms (line 58480 of
// the 428) is reduced by the child care and attendant care expenses claimed
// for the child above the province's threshold, as the federal line 31800
// is ("Threshold for child and attendant care expenses" on each worksheet
// 428). British Columbia's 2024 figures: "Disability amount for child under
// 18 $5,505 ... Credit reduced by attendant care and child care expenses in
// excess of $3,196" (gov.bc.ca, "2024 Basic personal income tax credits"),
// beside the disability amount of 9,435. Where a province's 2024 threshold
// is not confirmed (Ontario's, the Atlantic provinces', Saskatchewan's), a
// child for whom such expenses are claimed transfers the disability amount
// without the supplement, which is named; with no such expenses the whole
// supplement passes, as before.
#include <QtTest>

#include "companion/forms/dependantinfostruct.h"
#include "companion/forms/federal/credits.h"
#include "companion/forms/schedules/taxdata_sch5.h"
#include "companion/forms/slips/slips_employment.h"
#include "companion/rules/money.h"
#include "companion/rules/province.h"
#include "companion/rules/provincialcalc.h"
#include "provincialformskit.h"

using namespace provincialformskit;

Q_DECLARE_METATYPE(taxrules::Province)

class TestProvincialSupplementCare : public QObject, private ProvincialFamily
{
    Q_OBJECT

private slots:
    void cleanup() { family.reset(); }

    // The 428 alone: a parent with 40,000 of taxable and net income (60,000
    // in Saskatchewan, where 40,000 owes less than the credit) and a child
    // under 18 with no income, eligible for the disability amount,
    // with these care expenses claimed for the child. The child's taxable
    // income needs none of the amount, so line 58480 is the amount and the
    // supplement left after the care expenses; the parent's tax falls by
    // that much at the lowest rate.
    //   BC, no care:        9,435 + 5,505 = 14,940 x 5.06 % = 755.96
    //   BC, 3,196 of care:  nothing above the threshold:     14,940
    //   BC, 5,000 of care:  5,505 - (5,000 - 3,196 = 1,804) = 3,701;
    //                       9,435 + 3,701 = 13,136 x 5.06 % = 664.68
    //   BC, 10,000 of care: 5,505 - 6,804 < 0, no supplement: 9,435
    //                       x 5.06 % = 477.41
    //   ON, no care:        10,017 + 5,843 = 15,860 x 5.05 % = 800.93
    //   ON, 5,000 of care:  Ontario's 2024 threshold is not in the tables:
    //                       10,017 x 5.05 % = 505.86, the supplement named
    //   MB, no care:        6,180 + 3,605 = 9,785 x 10.8 % = 1,056.78
    //   MB, 5,000 of care:  Manitoba's 2024 threshold 2,112 (manitoba.ca
    //                       2024 credit amounts): 3,605 - (5,000 - 2,112)
    //                       = 717; 6,897 x 10.8 % = 744.876 -> 744.88
    //   and in Manitoba the family tax benefit (Schedule MB428-A) counts the
    //   child's disability claim on its line 7: 2,065 + 2,752 = 4,817 less
    //   9 % x 40,000 = 3,600 -> 1,217 more on line 61470 (nil without it),
    //   the form's credits taken at 10.8 % together: (9,785 + 1,217) x
    //   10.8 % = 1,188.216 -> 1,188.22 and (6,897 + 1,217) x 10.8 % =
    //   876.312 -> 876.31
    //   SK, no care:        10,894 + 10,894 (Saskatchewan's supplement is
    //                       its disability amount: saskatchewan.ca, "Personal
    //                       Income Tax Structure") = 21,788 x 10.5 %
    //                       = 2,287.74; the parent's tax at 60,000, 5,465.99
    //                       + 7,943 x 12.5 % = 992.88 -> 6,458.87 less
    //                       18,491 x 10.5 % = 1,941.56: 4,517.31 before it
    //   SK, 5,000 of care:  Saskatchewan's 2024 threshold is not in the
    //                       tables: 10,894 x 10.5 % = 1,143.87, the
    //                       supplement named
    // (At 40,000 British Columbia's tax reduction, 547 less 3.56 % of the
    // net income above 24,338, is nil; Ontario's reduction is nil beside a
    // tax above 572, and the health premium is the same 450 either way.)
    void supplementAfterCare_data()
    {
        QTest::addColumn<taxrules::Province>("province");
        QTest::addColumn<double>("income");
        QTest::addColumn<double>("care");
        QTest::addColumn<double>("transferred");
        QTest::addColumn<double>("credit");
        QTest::addColumn<bool>("named");
        using P = taxrules::Province;
        QTest::newRow("BC no care") << P::BC << 40000.0 << 0.0 << 14940.0 << 755.96 << false;
        QTest::newRow("BC care at the threshold") << P::BC << 40000.0 << 3196.0 << 14940.0 << 755.96 << false;
        QTest::newRow("BC care 5,000") << P::BC << 40000.0 << 5000.0 << 13136.0 << 664.68 << false;
        QTest::newRow("BC care 10,000") << P::BC << 40000.0 << 10000.0 << 9435.0 << 477.41 << false;
        QTest::newRow("ON no care") << P::ON << 40000.0 << 0.0 << 15860.0 << 800.93 << false;
        QTest::newRow("ON care 5,000") << P::ON << 40000.0 << 5000.0 << 10017.0 << 505.86 << true;
        QTest::newRow("MB no care") << P::MB << 40000.0 << 0.0 << 9785.0 << 1188.22 << false;
        QTest::newRow("MB care 5,000") << P::MB << 40000.0 << 5000.0 << 6897.0 << 876.31 << false;
        QTest::newRow("SK no care") << P::SK << 60000.0 << 0.0 << 21788.0 << 2287.74 << false;
        QTest::newRow("SK care 5,000") << P::SK << 60000.0 << 5000.0 << 10894.0 << 1143.87 << true;
    }
    void supplementAfterCare()
    {
        QFETCH(taxrules::Province, province);
        QFETCH(double, income);
        QFETCH(double, care);
        QFETCH(double, transferred);
        QFETCH(double, credit);
        QFETCH(bool, named);
        taxrules::ProvincialInput in;
        in.taxableIncome = income;
        in.netIncome = income;
        const taxrules::ProvincialResult without = taxrules::computeProvincial(province, in);
        // Each return here owes more than the credit, so line 42800 falls by
        // exactly the credit.
        QVERIFY(without.provincialTax > credit);
        taxrules::ProvincialDependant child;
        child.under18 = true;
        child.transfersDisability = true;
        child.careExpenses = care;
        in.dependants.push_back(child);
        const taxrules::ProvincialResult with = taxrules::computeProvincial(province, in);
        QCOMPARE(with.disabilityTransferred, transferred);
        QCOMPARE(with.provincialTax, taxrules::roundCents(without.provincialTax - credit));
        QCOMPARE(namesSupplement(with), named);
    }

    // An adult dependant has no supplement to reduce: care expenses change
    // nothing, and nothing is named.
    void adultDependantKeepsAmount()
    {
        taxrules::ProvincialInput in;
        in.taxableIncome = 40000;
        in.netIncome = 40000;
        taxrules::ProvincialDependant adult;
        adult.transfersDisability = true;
        adult.careExpenses = 5000;
        in.dependants.push_back(adult);
        const taxrules::ProvincialResult r = taxrules::computeProvincial(taxrules::Province::ON, in);
        QCOMPARE(r.disabilityTransferred, 10017.0);
        QVERIFY(!namesSupplement(r));
    }

    // The British Columbia single parent: T4 55,000 (CPP 3,064.25 of which
    // 515.00 is the enhanced part deducted on line 22215, EI 913.00, tax
    // withheld 8,000.00), 5,000 of child care for her son born 2015,
    // eligible for the disability amount, whom she claims as eligible
    // dependant.
    //   Net and taxable income: 55,000 - 515 - 5,000 = 49,485.
    //   BC428 Part A: 47,937 x 5.06 % = 2,425.61, plus 1,548 x 7.70 %
    //     = 119.20: 2,544.81.
    //   Part B: 12,580 + 10,772 (eligible dependant, no income) + 2,549.25
    //     (base CPP) + 913.00 + line 58480 13,136 (9,435 and the supplement
    //     5,505 less the 1,804 of child care above 3,196) = 39,950.25
    //     x 5.06 % = 2,021.48.
    //   BC tax 2,544.81 - 2,021.48 = 523.33 (the BC tax reduction, 547 less
    //     3.56 % of 25,147, is nil). With the whole supplement it would be
    //     432.05, 91.28 too little.
    // Federally the credits pass the tax on 49,485 (7,422.75): 15,705 +
    // 15,705 + 2,549.25 + 913 + 1,433 + 14,003 (9,872 and the supplement
    // 5,758 less 1,627) = 50,308.25 x 15 % = 7,546.24: federal tax nil; the
    // Canada workers benefit ends below 49,485. Refund 8,000.00 - 523.33 =
    // 7,476.67.
    // The same family in Ontario: Ontario's threshold is not in the tables,
    // so line 58480 is the 10,017 without the supplement, which is named.
    void parentWithChildCare_data()
    {
        QTest::addColumn<int>("province");
        QTest::addColumn<double>("transferred");
        QTest::addColumn<int>("namedTimes");
        QTest::newRow("BC") << int(PROV_BC) << 13136.0 << 0;
        QTest::newRow("ON") << int(PROV_ON) << 10017.0 << 1;
    }
    void parentWithChildCare()
    {
        QFETCH(int, province);
        QFETCH(double, transferred);
        QFETCH(int, namedTimes);
        startFamily(province);
        disabledSon();
        employedAt55000(province);
        auto& t778 = static_cast<TaxData_T778New&>(*person->NewFormDataItem(FORM_T778, 0, true, 0, true)->data);
        t778.OwnAmount.m_value = 5000;
        auto& sch5 = static_cast<TaxData_Sch5&>(*person->GetFormData(FORM_SCH5, true));
        sch5.ClaimEligibleDependant.m_value = 1;
        sch5.DependantNetIncome.m_value = 0;
        family->Calculate(0, nullptr);
        QCOMPARE(t1->line26000TaxableIncome.m_value, 49485.0);
        QCOMPARE(t1->line31800DisabilityTransferred.m_value, 14003.0);
        QCOMPARE(t1->DisabledChildCare.m_value, 5000.0);
        const CTaxData_Form* form = taxFormInTree(person, province);
        QVERIFY(form);
        QCOMPARE(amountOf(*form, QStringLiteral("disabilityTransferred")), transferred);
        if (province == PROV_BC) {
            QCOMPARE(t1->line42800ProvincialTax.m_value, 523.33);
            QCOMPARE(t1->line48400Refund.m_value, 7476.67);
        }
        QCOMPARE(leftOutMessages().filter(QStringLiteral("supplement for a child under 18")).size(), namedTimes);
    }

    // The same parent with no child care: nothing reduces the supplement,
    // the whole 5,505 passes (9,435 + 5,505 = 14,940) and the T1 carries no
    // child care for the child.
    void parentWithoutChildCare()
    {
        startFamily(PROV_BC);
        family->dependants().AllocData(DependantInfoStruct::kStandardCount);
        DependantInfo& son = *family->dependants().GetAt(0);
        son.firstName = CString("Leo");
        son.relationship = DEP_REL_CHILD;
        son.dateOfBirth = QDate(2015, 4, 1);
        son.infirm = DependantInfo::kInfirmWithDisabilityAmount;
        auto& t4 = static_cast<TaxData_Slip_T4&>(*person->NewSlipData(SLIP_T4, 0, 0)->data);
        t4.Province.m_value = PROV_BC;
        t4.box14EmploymentIncome.m_value = 55000;
        family->Calculate(0, nullptr);
        QCOMPARE(t1->DisabledChildCare.m_value, 0.0);
        const CTaxData_Form* form = taxFormInTree(person, PROV_BC);
        QVERIFY(form);
        QCOMPARE(amountOf(*form, QStringLiteral("disabilityTransferred")), 14940.0);
        QVERIFY(leftOutMessages().filter(QStringLiteral("supplement for a child under 18")).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestProvincialSupplementCare)
#include "tst_provincialsupplementcare.moc"
