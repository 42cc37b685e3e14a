// The provincial forms in the return tree, made by each province's shipped
// plug-in: the tax form (the 428) of every jurisdiction but Quebec, the
// credits form (the 479) and the provincial Schedule 2, each showing the
// figures its calculation worked out. The returns are those of
// tst_provincialreturns, whose 42800 figures are worked there from each
// province's 2024 form; the lines before 42800 are worked here.
#include <QtTest>
#include <memory>

#include "companion/forms/federal/credits.h"
#include "companion/forms/fields.h"
#include "companion/forms/provincialcreditsform.h"
#include "companion/forms/schedules/taxdata_sch5.h"
#include "companion/forms/schedules/taxdata_sch9.h"
#include "companion/rules/provincialcredits2024.h"
#include "companion/rules/provincialformlines2024.h"
#include "companion/forms/slips/slips_employment.h"
#include "companion/forms/slips/slips_investment.h"
#include "companion/forms/taxtypes.h"
#include "provincialformskit.h"

using namespace modelfixture;
using namespace provincialformskit;

class TestProvincialForms : public QObject, private ProvincialFamily
{
    Q_OBJECT
    // The worker of tst_provincialreturns: a T4 of 45,000 with CPP 2,469.25
    // and EI 747.00 as due (base CPP 2,054.25, enhanced 415.00 deducted, net
    // and taxable income 44,585).
    void worker(int province)
    {
        startFamily(province);
        auto& t4 = static_cast<TaxData_Slip_T4&>(*person->NewSlipData(SLIP_T4, 0, 0)->data);
        t4.Province.m_value = province;
        t4.box14EmploymentIncome.m_value = 45000;
        t4.box16CppContributions.m_value = 2469.25;
        t4.box18EiPremiums.m_value = 747.00;
        t4.box24EiInsurableEarnings.m_value = 45000;
        t4.box26PensionableEarnings.m_value = 45000;
    }

private slots:
    void cleanup() { family.reset(); }

    // Every jurisdiction's worker return holds its tax form once
    // calculated, and the form's line 42800 is the T1's (never nil for the
    // worker: every province taxes 44,585). Quebec's return holds none.
    void everyJurisdictionHoldsItsTaxForm_data()
    {
        rowPerJurisdiction();
    }
    void everyJurisdictionHoldsItsTaxForm()
    {
        QFETCH(int, province);
        worker(province);
        family->Calculate(0, nullptr);
        const ENUMTYPE_FORM type = taxFormOf(province);
        if (province == PROV_QC) {
            QCOMPARE(type, 0);
            for (int other = 1; other < PROVINCE_COUNT; ++other)
                QVERIFY(!taxFormInTree(person, other));
            return;
        }
        QVERIFY(QString::fromUtf8(getFormCode(type)).startsWith(QString::fromUtf8(getProvCode(province))));
        const CTaxData_Form* form = formInTree(person, type);
        QVERIFY2(form, getFormName(type));
        QVERIFY(t1->line42800ProvincialTax.m_value > 0.0);
        QCOMPARE(amountOf(*form, "provincialTax"), t1->line42800ProvincialTax.m_value);
        QVERIFY(form->findField("provincialTax")->isReadOnly());
        QCOMPARE(form->findField("provincialTax")->lineNumber(), QStringLiteral("42800"));
        // A second calculation shows the same figure.
        family->Calculate(0, nullptr);
        QCOMPARE(amountOf(*form, "provincialTax"), t1->line42800ProvincialTax.m_value);
    }

    // The worker's 428 line by line.
    //   Ontario (ON428, rate 5.05 %): tax on 44,585 at 5.05 % = 2,251.54;
    //     amounts 12,399 + CPP 2,054.25 (line 58240) + EI 747 (line 58300)
    //     = 15,200.25, x 5.05 % = 767.61; 2,251.54 - 767.61 = 1,483.93; no
    //     surtax (below 5,710); the reduction 2 x 286 = 572 less 1,483.93 is
    //     nil; LIFT 875 less 5 % x (44,585 - 32,500) = 604.25: 270.75;
    //     1,213.18 plus the health premium 450 (300 + 25 % above 36,000, at
    //     most 450): 1,663.18.
    //   Nova Scotia (NS428, rate 8.79 %): tax 2,600.96 on the first 29,590
    //     + 14,995 x 14.95 % = 2,241.75: 4,842.71; basic 8,481 plus the additional amount
    //     3,000 less 6 % x (44,585 - 25,000) = 1,175.10: 1,824.90, so
    //     10,305.90; amounts 10,305.90 + 2,801.25 = 13,107.15 x 8.79 % =
    //     1,152.12; 4,842.71 - 1,152.12 = 3,690.59, no reduction at this
    //     income.
    void taxFormLineByLine_data()
    {
        QTest::addColumn<int>("province");
        QTest::addColumn<QString>("field");
        QTest::addColumn<double>("amount");
        const struct {
            const char* field;
            double amount;
        } ontario[] = {
            {"taxableIncome", 44585.00}, {"taxOnTaxableIncome", 2251.54}, {"basicPersonal", 12399.00},
            {"pensionPlanEmployment", 2054.25}, {"eiEmployment", 747.00},  {"totalAmounts", 15200.25},
            {"creditRate", 5.05},
            {"creditsAtRate", 767.61},   {"nonRefundableCredits", 767.61}, {"taxAfterCredits", 1483.93},
            {"surtax", 0.00},            {"taxReduction", 0.00},          {"lowIncomeCredit", 270.75},
            {"healthPremium", 450.00},   {"provincialTax", 1663.18},
        };
        for (const auto& row : ontario)
            QTest::addRow("ON %s", row.field) << int(PROV_ON) << QString::fromUtf8(row.field) << row.amount;
        const struct {
            const char* field;
            double amount;
        } novaScotia[] = {
            {"taxOnTaxableIncome", 4842.71}, {"basicPersonal", 10305.90}, {"additionalPersonal", 1824.90},
            {"totalAmounts", 13107.15},      {"creditRate", 8.79},        {"nonRefundableCredits", 1152.12},
            {"lowIncomeReduction", 0.00},    {"provincialTax", 3690.59},
        };
        for (const auto& row : novaScotia)
            QTest::addRow("NS %s", row.field) << int(PROV_NS) << QString::fromUtf8(row.field) << row.amount;
    }
    void taxFormLineByLine()
    {
        QFETCH(int, province);
        QFETCH(QString, field);
        QFETCH(double, amount);
        worker(province);
        family->Calculate(0, nullptr);
        const CTaxData_Form* form = taxFormInTree(person, province);
        QVERIFY(form);
        QVERIFY2(form->findField(field), qPrintable(field));
        QCOMPARE(amountOf(*form, field.toUtf8().constData()), amount);
    }

    // Each tax form shows the lines of its own province's form and hides
    // those of others (still stored, nil): Ontario's health premium only
    // on the ON428, the low-income reduction where the province has one.
    // Nova Scotia's additional personal amount is part of line 58040, as
    // the NS428 has it: a row on no page.
    void linesOfOtherProvincesHidden_data()
    {
        QTest::addColumn<int>("province");
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("shown");
        QTest::newRow("ON health premium") << int(PROV_ON) << "healthPremium" << true;
        QTest::newRow("BC health premium") << int(PROV_BC) << "healthPremium" << false;
        QTest::newRow("BC tax reduction") << int(PROV_BC) << "taxReduction" << true;
        QTest::newRow("AB tax reduction") << int(PROV_AB) << "taxReduction" << false;
        QTest::newRow("NS additional amount") << int(PROV_NS) << "additionalPersonal" << false;
        QTest::newRow("ON additional amount") << int(PROV_ON) << "additionalPersonal" << false;
        QTest::newRow("NB low-income reduction") << int(PROV_NB) << "lowIncomeReduction" << true;
        QTest::newRow("AB low-income reduction") << int(PROV_AB) << "lowIncomeReduction" << false;
        // Lines shown on the row where the province's form prints them.
        QTest::newRow("NL low-income reduction, in Part D") << int(PROV_NL) << "lowIncomeReductionPartD" << true;
        QTest::newRow("NL low-income reduction, before Part C's credits") << int(PROV_NL) << "lowIncomeReduction" << false;
        QTest::newRow("NB low-income reduction, in Part D") << int(PROV_NB) << "lowIncomeReductionPartD" << false;
        QTest::newRow("BC foreign tax credit, before the reduction") << int(PROV_BC) << "foreignTaxCreditBeforeReductions" << true;
        QTest::newRow("BC foreign tax credit, after the reduction") << int(PROV_BC) << "foreignTaxCredit" << false;
        QTest::newRow("ON foreign tax credit, after the reduction") << int(PROV_ON) << "foreignTaxCredit" << true;
        QTest::newRow("ON foreign tax credit, before the reduction") << int(PROV_ON) << "foreignTaxCreditBeforeReductions" << false;
        QTest::newRow("MB foreign tax credit, after line 60800") << int(PROV_MB) << "foreignTaxCreditAfterLabourFunds" << true;
        QTest::newRow("MB foreign tax credit, before line 61794") << int(PROV_MB) << "foreignTaxCredit" << false;
        QTest::newRow("SK foreign tax credit, after line 60800") << int(PROV_SK) << "foreignTaxCreditAfterLabourFunds" << false;
        QTest::newRow("AB age amount") << int(PROV_AB) << "age" << true;
        // Saskatchewan's first-time homebuyers' amount (58357) is the
        // SK428's alone; a line the province's 2024 form does not have is
        // off its page (the SK428 has no adoption expenses, 58330).
        QTest::newRow("SK home buyers") << int(PROV_SK) << "homeBuyers" << true;
        QTest::newRow("ON home buyers") << int(PROV_ON) << "homeBuyers" << false;
        QTest::newRow("SK adoption") << int(PROV_SK) << "adoption" << false;
        QTest::newRow("AB adoption") << int(PROV_AB) << "adoption" << true;
        QTest::newRow("SK volunteer firefighters") << int(PROV_SK) << "volunteerFirefighters" << true;
        QTest::newRow("AB volunteer firefighters") << int(PROV_AB) << "volunteerFirefighters" << false;
    }
    void linesOfOtherProvincesHidden()
    {
        QFETCH(int, province);
        QFETCH(QString, field);
        QFETCH(bool, shown);
        worker(province);
        const CTaxData_Form* form = taxFormInTree(person, province);
        QVERIFY(form);
        QVERIFY(form->findField(field));
        QCOMPARE(!form->findField(field)->isHidden(), shown);
    }

    // A line of another jurisdiction's form is off this one's: hidden, and
    // nil after every calculation, so no pass need reset or round it. The
    // worker has foreign tax as well, whose credit some forms show on
    // another row than others.
    void linesOffTheFormStayNil_data() { rowPerJurisdiction(); }
    void linesOffTheFormStayNil()
    {
        QFETCH(int, province);
        if (province == PROV_QC)
            return;
        worker(province);
        auto& t5 = static_cast<TaxData_Slip_T5&>(*person->NewSlipData(SLIP_T5, 0, 0)->data);
        t5.box15Foreign.m_value = 10000;
        t5.box16ForeignTax.m_value = 1500;
        int offForm = 0;
        for (int pass = 0; pass < 2; ++pass) {
            family->Calculate(0, nullptr);
            for (const char* ending : {"428", "479"}) {
                const ENUMTYPE_FORM type = provincialFormOf(province, ending);
                const CTaxData_Form* form = type ? formInTree(person, type) : nullptr;
                if (!form)
                    continue;
                for (const CField* field : form->fieldList()) {
                    if (!field->hasFlag(FieldOffForm))
                        continue;
                    ++offForm;
                    QVERIFY2(field->isHidden(), qPrintable(field->name()));
                    QVERIFY2(field->kind() != FieldKind::Float
                                 || static_cast<const CFloatField*>(field)->holdsStartValue(),
                             qPrintable(field->name()));
                }
            }
        }
        QVERIFY(offForm > 0);
    }

    // Ontario's CARE credit on the ON479: the single parent of
    // tst_provincialreturns (45,000, children born 2015 and 2018, the elder
    // an eligible dependant) paying 6,000 of child care. Deduction 6,000,
    // net income 38,585; rate 75 % less 2 points for each 2,500 or part
    // above 20,000 (18,585 / 2,500 = 7.4, 8 steps): 59 %; 6,000 x 59 % =
    // 3,540.00. The child care form brings the 479 into the tree.
    void ontarioCreditsForm()
    {
        worker(PROV_ON);
        family->dependants().AllocData(DependantInfoStruct::kStandardCount);
        for (int i : {0, 1}) {
            DependantInfo& d = *family->dependants().GetAt(i);
            d.firstName = CString(i == 0 ? "Mia" : "Leo");
            d.relationship = DEP_REL_CHILD;
            d.dateOfBirth = QDate(i == 0 ? 2015 : 2018, 4, 1);
        }
        auto& sch5 = static_cast<TaxData_Sch5&>(*person->GetFormData(FORM_SCH5, true));
        sch5.ClaimEligibleDependant.m_value = 1;
        sch5.DependantNetIncome.m_value = 0;
        static_cast<TaxData_T778New&>(*person->GetFormData(FORM_T778, true)).OwnAmount.m_value = 6000;
        family->Calculate(0, nullptr);
        const CTaxData_Form* on479 = formInTree(person, provincialFormOf(PROV_ON, "479"));
        QVERIFY(on479);
        QCOMPARE(amountOf(*on479, "care"), 3540.00);
        QCOMPARE(amountOf(*on479, "seniorsTransit"), 0.00);
        QCOMPARE(amountOf(*on479, "total"), 3540.00);
        QCOMPARE(t1->line47900ProvincialCredits.m_value, 3540.00);
        // Without a child care form nothing brings the 479.
        worker(PROV_ON);
        family->Calculate(0, nullptr);
        QVERIFY(!formInTree(person, provincialFormOf(PROV_ON, "479")));
    }

    // A retired person living alone, born in `birthYear`, whose only income
    // is a pension of `pension` (a T4A, box 16) and who paid `medical` of
    // medical expenses.
    void pensioner(int province, int birthYear, double pension, double medical = 0.0)
    {
        startFamily(province);
        t1->BirthDate.m_value = QDate(birthYear, 3, 1);
        auto& t4a = static_cast<TaxData_Slip_T4A&>(*person->NewSlipData(SLIP_T4A, 0, 0)->data);
        t4a.box16Pension.m_value = pension;
        t1->MedicalOwn1.m_value = medical;
    }

    CTaxData_Form* creditsFormInTree(int province) const
    {
        return formInTree(person, ProvincialCreditsFormRules::creditsFormType(province));
    }

    // The calculation puts the province's credits on line 47900 and brings
    // the province's 479 with them, as it brings Schedule 6 for the workers
    // benefit: the form's credit line and its total are line 47900's amount.
    // Each expected credit is worked from the province's 2024 479:
    //   Ontario, ON479 lines 2 to 12 (seniors care at home, line 63095): born
    //     in 1950, 74 and so 70 or older; net income 40,000 of pension; the
    //     ON428's allowable medical expenses (line 58769) 5,000 less the
    //     lesser of 2,806 and 3 % of 40,000 (1,200): 3,800; x 25 % = 950.00
    //     (at most 1,500); family net income 40,000 less the base 35,000 =
    //     5,000, x 5 % = 250.00; 950.00 - 250.00 = 700.00.
    //   Manitoba, MB479 lines 6 to 19 (personal tax credit): basic credit 195
    //     plus the age credit for self, born in 1959 or earlier, 113: 308;
    //     less 1 % of family income 20,000 (the pension alone): 200.00;
    //     108.00.
    //   Nunavut, NU479 cost of living tax credit: 2 % of adjusted net income
    //     30,000 = 600.00 (at most 1,500); no spouse, no child.
    //   Northwest Territories, NT479 cost of living tax credit: 2.6 % of the
    //     first 12,000 (312.00) plus 1.25 % of the next 18,000 (225.00) =
    //     537.00 (at most 942); the supplement for self, 350, is less than
    //     that basic credit, so none.
    //   Ontario, ON479 line 17 (political contribution tax credit, on the
    //     contributions of line 63110, Worksheet ON479): 600 of
    //     contributions, 75 % of the first 487 = 365.25 plus 50 % of the
    //     next 113 = 56.50: 421.75.
    //   Nunavut, NU479: the cost of living credit of 75,000, 2 % = 1,500.00
    //     (its maximum), and the political contribution credit on 600, 100 %
    //     of the first 100 plus 50 % of the next 500 = 350.00 (at most the
    //     territorial tax the cost of living credit leaves, some 1,300
    //     here): 1,850.00 in all.
    void creditsOnLine47900BringThe479_data()
    {
        QTest::addColumn<int>("province");
        QTest::addColumn<int>("birthYear");
        QTest::addColumn<double>("pension");
        QTest::addColumn<double>("medical");
        QTest::addColumn<QString>("line");
        QTest::addColumn<double>("credit");
        QTest::addColumn<double>("contributions"); // political, in the interview
        QTest::addColumn<double>("total");         // line 47900
        QTest::newRow("ON senior of 74, medical expenses") << int(PROV_ON) << 1950 << 40000.0 << 5000.0
                                                           << "careAtHome" << 700.00 << 0.0 << 700.00;
        QTest::newRow("MB senior, pension only")
            << int(PROV_MB) << 1950 << 20000.0 << 0.0 << "personal" << 108.00 << 0.0 << 108.00;
        QTest::newRow("NU pensioner") << int(PROV_NU) << 1960 << 30000.0 << 0.0 << "costOfLiving" << 600.00 << 0.0
                                      << 600.00;
        QTest::newRow("NT pensioner") << int(PROV_NT) << 1960 << 30000.0 << 0.0 << "costOfLiving" << 537.00 << 0.0
                                      << 537.00;
        QTest::newRow("ON political contribution")
            << int(PROV_ON) << 1960 << 150000.0 << 0.0 << "political" << 421.75 << 600.0 << 421.75;
        QTest::newRow("NU cost of living and political")
            << int(PROV_NU) << 1960 << 75000.0 << 0.0 << "political" << 350.00 << 600.0 << 1850.00;
    }
    void creditsOnLine47900BringThe479()
    {
        QFETCH(int, province);
        QFETCH(int, birthYear);
        QFETCH(double, pension);
        QFETCH(double, medical);
        QFETCH(QString, line);
        QFETCH(double, credit);
        QFETCH(double, contributions);
        QFETCH(double, total);
        pensioner(province, birthYear, pension, medical);
        if (contributions > 0.0) {
            CTaxData_Form* interview = person->GetWizData(TAXWIZARD_PROVINCIAL, true);
            QVERIFY(interview);
            amountField(*interview, QStringLiteral("politicalContributions"))->m_value = contributions;
        }
        // A new return of Manitoba or the Northwest Territories has it at
        // once: their credits start above nil at no income.
        const bool heldBefore = creditsFormInTree(province) != nullptr;
        QCOMPARE(heldBefore, province == PROV_MB || province == PROV_NT);
        const int changed = family->Calculate(0, nullptr);
        if (!heldBefore)
            QVERIFY(changed > 0); // the form set changed
        QCOMPARE(t1->line23600NetIncome.m_value, pension);
        QCOMPARE(t1->line47900ProvincialCredits.m_value, total);
        const CTaxData_Form* form = creditsFormInTree(province);
        QVERIFY2(form, "the 479 is not in the return");
        QCOMPARE(amountOf(*form, line), credit);
        QCOMPARE(amountOf(*form, "total"), t1->line47900ProvincialCredits.m_value);
        QVERIFY(!form->findField(line)->isHidden());
        QVERIFY(ProvincialCreditsFormRules::addedByCalculation(form));
        // Ontario's form carries the contributions on its own line 63110.
        QCOMPARE(amountOf(*form, "politicalContributions"), province == PROV_ON ? contributions : 0.0);
        QCOMPARE(form->findField("politicalContributions")->isHidden(), province != PROV_ON);
        // Once there it stays, alone, through the next calculations.
        QCOMPARE(family->Calculate(0, nullptr), 0);
        QCOMPARE(creditsFormInTree(province), form);
        int held = 0;
        for (const STRUCT_FORMDATA_ITEM_2004* item : person->m_formList)
            held += item->type == form->getType() ? 1 : 0;
        QCOMPARE(held, 1);
    }

    // It goes with what brought it: once nothing is left on line 47900, the
    // 479 the calculation added is taken out again; saved and read back, the
    // form still knows it was added by the calculation.
    void creditsFormAddedByTheCalculationGoesWhenNothingIsLeft()
    {
        pensioner(PROV_ON, 1950, 40000, 5000);
        family->Calculate(0, nullptr);
        QVERIFY(creditsFormInTree(PROV_ON));
        int code = -1;
        family.reset(modelfixture::savedAndReadBack(*family, code));
        QCOMPARE(code, 0);
        person = family->getTaxpayer();
        t1 = person->GetT1();
        QVERIFY(ProvincialCreditsFormRules::addedByCalculation(creditsFormInTree(PROV_ON)));
        // Without the medical expenses the credit is nil.
        t1->MedicalOwn1.m_value = 0;
        QVERIFY(family->Calculate(0, nullptr) > 0);
        QCOMPARE(t1->line47900ProvincialCredits.m_value, 0.0);
        QVERIFY(!creditsFormInTree(PROV_ON));
        // And back with them.
        t1->MedicalOwn1.m_value = 5000;
        family->Calculate(0, nullptr);
        QVERIFY(creditsFormInTree(PROV_ON));
    }

    // A 479 the user added stays, empty or not; one the calculation added
    // stays while something typed on it is left. British Columbia's 479
    // holds the home renovation expenses, typed; the renter's credit comes
    // from the interview's rent (400 below 63,000 of family income, gov.bc.ca
    // "B.C. renter's tax credit", six months or more).
    void creditsFormTypedOnOrAddedByTheUserStays()
    {
        pensioner(PROV_BC, 1984, 30000);
        // A new return without income claims British Columbia's sales tax
        // credit (75), which brought the 479; with the pension it goes.
        family->Calculate(0, nullptr);
        QVERIFY(!creditsFormInTree(PROV_BC));
        const ENUMTYPE_FORM type = ProvincialCreditsFormRules::creditsFormType(PROV_BC);
        QVERIFY(person->GetFormData(type, true)); // as "Add a Tax Form" does
        family->Calculate(0, nullptr);
        QCOMPARE(t1->line47900ProvincialCredits.m_value, 0.0);
        QVERIFY(creditsFormInTree(PROV_BC));
        QVERIFY(!ProvincialCreditsFormRules::addedByCalculation(creditsFormInTree(PROV_BC)));
        person->RemoveFormData(creditsFormInTree(PROV_BC), true);

        CTaxData_Form* interview = person->GetWizData(TAXWIZARD_PROVINCIAL, true);
        QVERIFY(interview);
        auto* rent = amountField(*interview, QStringLiteral("rentPaid"));
        auto* months = dynamic_cast<CIntField*>(interview->findField(QStringLiteral("rentMonths")));
        QVERIFY(rent && months);
        rent->m_value = 12000;
        months->m_value = 12;
        family->Calculate(0, nullptr);
        QCOMPARE(t1->line47900ProvincialCredits.m_value, 400.00);
        CTaxData_Form* form = creditsFormInTree(PROV_BC);
        QVERIFY(form);
        QCOMPARE(amountOf(*form, "renter"), 400.00);
        // Renovation expenses of someone of 40 give no credit, but they were typed.
        amountField(*form, QStringLiteral("homeRenovationExpenses"))->m_value = 3000;
        rent->m_value = 0;
        family->Calculate(0, nullptr);
        QCOMPARE(t1->line47900ProvincialCredits.m_value, 0.0);
        QCOMPARE(creditsFormInTree(PROV_BC), form);
        amountField(*form, QStringLiteral("homeRenovationExpenses"))->m_value = 0;
        family->Calculate(0, nullptr);
        QVERIFY(!creditsFormInTree(PROV_BC));
    }

    // In every jurisdiction the return holds its 479 exactly when line 47900
    // has an amount, whose form total it is: at 150,000 of pension the
    // income-tested credits are nil, but the cost of living credits of
    // Nunavut (2 % of income, at most 1,500) and the Northwest Territories
    // (at most 942, reached from 66,000) are at their most. Alberta, Prince
    // Edward Island, Quebec and Saskatchewan have no 479.
    void creditsFormExactlyWithAClaim_data()
    {
        rowPerJurisdiction();
    }
    void creditsFormExactlyWithAClaim()
    {
        QFETCH(int, province);
        pensioner(province, 1960, 150000);
        family->Calculate(0, nullptr);
        const ENUMTYPE_FORM type = ProvincialCreditsFormRules::creditsFormType(province);
        if (province == PROV_AB || province == PROV_QC || province == PROV_PE || province == PROV_SK) {
            QCOMPARE(type, 0);
            return;
        }
        QVERIFY(QString::fromUtf8(getFormCode(type)).endsWith(QLatin1String("479")));
        const double expected = province == PROV_NU ? 1500.00 : province == PROV_NT ? 942.00 : 0.0;
        QCOMPARE(t1->line47900ProvincialCredits.m_value, expected);
        const CTaxData_Form* form = creditsFormInTree(province);
        QCOMPARE(form != nullptr, expected > 0.0);
        if (form)
            QCOMPARE(amountOf(*form, "total"), expected);
    }

    // The provincial Schedule 2 of tst_provincialreturns: Ann, 60, 80,000 of
    // other income, claims the spouse amount for Ben, 70, with no income.
    // Ben's return needs none of his age amount, so all of it moves at his
    // province's figure: Ontario 6,054 (line 58640), Alberta 6,099. Ann's
    // tax: Ontario 4,497.17, Alberta 3,013.10 (worked there).
    void spouseSchedule_data()
    {
        QTest::addColumn<int>("province");
        QTest::addColumn<double>("transferred");
        QTest::addColumn<double>("line42800");
        QTest::newRow("ON") << int(PROV_ON) << 6054.00 << 4497.17;
        QTest::newRow("AB") << int(PROV_AB) << 6099.00 << 3013.10;
    }
    void spouseSchedule()
    {
        QFETCH(int, province);
        QFETCH(double, transferred);
        QFETCH(double, line42800);
        startFamily(province, kMarried, true, province);
        IndividualTaxData* ben = family->getSpouse();
        t1->BirthDate.m_value = QDate(1964, 6, 1);
        ben->GetT1()->BirthDate.m_value = QDate(1954, 6, 1);
        t1->line13000NotOnSlip.m_value = 80000;
        static_cast<TaxData_Sch5&>(*person->GetFormData(FORM_SCH5, true)).ClaimSpouseAmount.m_value = 1;
        QVERIFY(person->GetFormData(FORM_SCH2, true));
        family->Calculate(0, nullptr);
        QCOMPARE(t1->line42800ProvincialTax.m_value, line42800);
        // The federal Schedule 2 brings the province's into the tree.
        const CTaxData_Form* s2 = formInTree(person, provincialFormOf(province, "(S2)"));
        QVERIFY(s2);
        QCOMPARE(amountOf(*s2, "spouseUnused"), transferred);
        QCOMPARE(amountOf(*s2, "claimed"), transferred);
        const CTaxData_Form* tax = taxFormInTree(person, province);
        QVERIFY(tax);
        QCOMPARE(amountOf(*tax, "spouseTransfer"), transferred);
        QCOMPARE(amountOf(*tax, "provincialTax"), line42800);
    }

    // A line of the 428 that copies a line of the return shows it, whether
    // or not the province's credit is worked out: line 58689 is the amount
    // of line 33099. A credit the province's 2024 figures are missing for
    // does not read 0.00 on its lines but "not computed", with the reason,
    // and the form keeps the note the prints put beside line 42800; Validate
    // says what is left out and what it does to line 42800 and the refund.
    // The rows come from the credit table: every jurisdiction without its
    // medical figures for this income (Nunavut; Newfoundland and Labrador's
    // are known up to 63,666.67 of net income) and without its
    // donation rates (Prince Edward Island), and Ontario, which has both.
    //   Worker of 44,585 of net income: 3,000 of medical expenses copied to
    //   58689; in Ontario less the lesser of 3 % x 44,585 = 1,337.55 and
    //   2,806: 1,662.45 on 58769.
    void creditLeftOutReadsNotComputed_data()
    {
        QTest::addColumn<int>("province");
        QTest::addColumn<QString>("credit");
        QTest::addColumn<QStringList>("notComputed");
        QTest::addColumn<QString>("computed");
        QTest::addColumn<double>("computedAmount");
        const QStringList medicalLines{QStringLiteral("medicalThreshold"), QStringLiteral("medicalAboveThreshold"),
                                       QStringLiteral("medicalTotal")};
        for (int province = 1; province < PROVINCE_COUNT; ++province) {
            const taxrules::ProvincialCreditTable* credits =
                taxrules::provincialCredits2024(taxrules::provinceFromNumber(province));
            if (!credits || credits->amountsAsFederal)
                continue;
            if (!taxrules::provincialMedicalThresholdKnown(*credits, 44585))
                QTest::addRow("%s medical", getProvCode(province))
                    << province << QStringLiteral("medical expenses") << medicalLines << QStringLiteral("medical")
                    << 3000.00;
            if (!credits->donationFirstRate)
                QTest::addRow("%s donations", getProvCode(province))
                    << province << QStringLiteral("donations and gifts") << QStringList{QStringLiteral("donations")}
                    << QStringLiteral("taxableIncome") << 44585.00;
        }
        QTest::newRow("ON medical") << int(PROV_ON) << QString() << QStringList() << QStringLiteral("medicalTotal")
                                    << 1662.45;
        // The NL428's 2024 cap is not in the tables, but it is at least the
        // 2015 form's 1,910: 3 % x 44,585 = 1,337.55 is within it, so the
        // same 1,662.45.
        QTest::newRow("NL medical") << int(PROV_NL) << QString() << QStringList() << QStringLiteral("medicalTotal")
                                    << 1662.45;
    }
    void creditLeftOutReadsNotComputed()
    {
        QFETCH(int, province);
        QFETCH(QString, credit);
        QFETCH(QStringList, notComputed);
        QFETCH(QString, computed);
        QFETCH(double, computedAmount);
        worker(province);
        t1->MedicalOwn1.m_value = 3000;
        auto* sch9 = dynamic_cast<TaxData_Sch9*>(person->GetFormData(FORM_SCH9, true));
        QVERIFY(sch9);
        sch9->InterviewDonations1.m_value = 1000;
        family->Calculate(0, nullptr);
        QCOMPARE(t1->line33099MedicalExpenses.m_value, 3000.00);
        QCOMPARE(sch9->line34000AllowableDonations.m_value, 1000.00);

        CTaxData_Form* form = taxFormInTree(person, province);
        QVERIFY(form);
        QCOMPARE(amountOf(*form, "medical"), 3000.00);
        QCOMPARE(amountOf(*form, computed), computedAmount);
        const CField* lines = form->findField("notComputedLines");
        const CField* note = form->findField("notComputedNote");
        QVERIFY(lines && note);
        QVERIFY(lines->isHidden() && note->isHidden());
        // The lines of the form the program never works out read "not
        // computed" whatever the return holds: not this credit's.
        QStringList never;
        for (const taxrules::LineNotComputed& m :
             taxrules::provincialLinesNotComputed2024(taxrules::provinceFromNumber(province)))
            if (m.always)
                for (const CField* field : form->fieldList())
                    if (!field->isHidden() && field->lineNumber() == QLatin1String(m.line))
                        never << field->name();
        QStringList listed;
        QStringList names;
        for (const QString& line : lines->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QString name = line.section(QStringLiteral(": "), 0, 0);
            if (never.contains(name) && !line.contains(QStringLiteral("out of line 42800")))
                continue;
            listed << line;
            names << name;
        }
        QCOMPARE(names, notComputed);
        for (const QString& line : listed)
            QVERIFY2(line.contains(QStringLiteral("not computed: this program leaves the provincial ") + credit
                                   + QStringLiteral(" out of line 42800 (this program does not have the "
                                                    "province's 2024 figures for this credit)")),
                     qPrintable(line));
        const QStringList messages = leftOutMessages();
        if (credit.isEmpty()) {
            QVERIFY2(note->text().isEmpty(), qPrintable(note->text()));
            QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('|'))));
            return;
        }
        QCOMPARE(note->text(), QStringLiteral("Not computed by this program: the provincial ") + credit
                                   + QStringLiteral(". Line 42800 does not include it, so line 42800 is higher than "
                                                    "the province's form gives by what the credit is worth, and the "
                                                    "refund lower (or the balance owing higher) by as much."));
        const QString message = messages.filter(credit).value(0);
        QVERIFY2(message.contains(QStringLiteral(" tax (line 42800) does not include the provincial ") + credit
                                  + QStringLiteral(", for which the return has an amount: this program does not "
                                                   "compute it, so line 42800 is higher than the province's form "
                                                   "gives by what the credit is worth, and the refund lower (or the "
                                                   "balance owing higher) by as much.")),
                 qPrintable(messages.join(QLatin1Char('|'))));
        QVERIFY(!message.contains(QStringLiteral("Work it out")));

        // Saved and read back, the form says the same before any calculation.
        const QString listedText = lines->text();
        const QString noteText = note->text();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("left-out.r24"));
        QCOMPARE(family->saveToFile(CString(path), 2), 0);
        int code = -1;
        family.reset(CFamilyTaxData::serializeFromFile(CString(path), code));
        QCOMPARE(code, 0);
        person = family->getTaxpayer();
        const CTaxData_Form* read = taxFormInTree(person, province);
        QVERIFY(read);
        QCOMPARE(read->findField("notComputedLines")->text(), listedText);
        QCOMPARE(read->findField("notComputedNote")->text(), noteText);
        QCOMPARE(amountOf(*read, "medical"), 3000.00);
    }

    // The tax form goes into the return file like any form and comes back
    // with it; a file without it (written before the plug-ins made it) reads
    // as before and is given one as it is read, filled at the calculation.
    void storedWithTheReturn()
    {
        worker(PROV_ON);
        family->Calculate(0, nullptr);
        const ENUMTYPE_FORM type = taxFormOf(PROV_ON);
        QTemporaryDir dir;
        const QString with = dir.filePath(QStringLiteral("with.r24"));
        QCOMPARE(family->saveToFile(CString(with), 2), 0);
        person->RemoveFormData(person->GetFormData(type, false), true);
        QVERIFY(!formInTree(person, type));
        const QString without = dir.filePath(QStringLiteral("without.r24"));
        QCOMPARE(family->saveToFile(CString(without), 2), 0);

        int code = -1;
        family.reset(CFamilyTaxData::serializeFromFile(CString(with), code));
        QCOMPARE(code, 0);
        person = family->getTaxpayer();
        QVERIFY(formInTree(person, type));
        QCOMPARE(amountOf(*formInTree(person, type), "provincialTax"), 1663.18);

        family.reset(CFamilyTaxData::serializeFromFile(CString(without), code));
        QCOMPARE(code, 0);
        person = family->getTaxpayer();
        t1 = person->GetT1();
        QVERIFY(formInTree(person, type));
        family->Calculate(0, nullptr);
        QCOMPARE(t1->line42800ProvincialTax.m_value, 1663.18);
        QCOMPARE(amountOf(*formInTree(person, type), "provincialTax"), 1663.18);

        // Read where the plug-in does not make the tax form (an older or a
        // test plug-in making only ON(S11)): the return reads without it,
        // its own figures whole.
        PluginSettings plugin;
        plugin.use({QStringLiteral("form=27")});
        family.reset(CFamilyTaxData::serializeFromFile(CString(with), code));
        QCOMPARE(code, 0);
        person = family->getTaxpayer();
        QVERIFY(!formInTree(person, type));
        QCOMPARE(person->GetT1()->line42800ProvincialTax.m_value, 1663.18);
        QCOMPARE(person->m_slipList.size(), size_t(1));
        family.reset();
    }
};

QTEST_GUILESS_MAIN(TestProvincialForms)
#include "tst_provincialforms.moc"
