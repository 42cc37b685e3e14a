// The Result page of the real window: next year's RRSP deduction limit as
// the agency works it out, the marginal rate, rates to two decimals, and
// captions that name what each line holds. A picture is kept of each.
#include <QtTest>

#include "companion/forms/federal/credits.h"
#include "companion/forms/schedules/taxdata_sch5.h"
#include "companion/forms/schedules/taxdata_sch7.h"
#include "companion/forms/schedules/taxdata_sch9.h"
#include "companion/forms/slips/slips_employment.h"
#include "usersteps.h"

using namespace usersteps;

namespace {

// The caption beside a field's editor on the shown pages, empty when none.
QString captionOf(Form_Return* page, const QString& field)
{
    for (BaseTaxPage* p : page->allPages())
        if (auto* label = p->findChild<QLabel*>("label_" + field))
            return label->text();
    return QString();
}

QStringList captionsShown(Form_Return* page)
{
    QStringList out;
    for (BaseTaxPage* p : page->allPages())
        for (QLabel* label : p->findChildren<QLabel*>())
            if (label->objectName().startsWith(QLatin1String("label_")) && label->isVisibleTo(p))
                out << label->text();
    return out;
}

} // namespace

class TestResultPage : public QObject
{
    Q_OBJECT
private slots:
    // Ontario, a T4 of 90,000, 12,000 of RRSP deduction limit on Schedule 7
    // and 5,000 contributed. Taxable income 90,000 - 5,000 (20800) - 838
    // (22215: 1 % x 65,000 + 4 % x (73,200 - 68,500)) = 84,162.
    //   RRSP deduction limit for 2025: 12,000 - 5,000 = 7,000 unused, plus
    //   18 % x 90,000 = 16,200 (under 2025's 32,490): 23,200.00.
    //   Marginal rate at 84,162: federal 20.5 % + Ontario 9.15 %, the
    //   Ontario tax after credits (2,598.02 + 2,993.51 less about 1,000 of
    //   credits) under the 5,554 where the surtax starts: 29.65.
    void resultShowsTrueFigures()
    {
        WindowFixture f;
        QVERIFY(f.ready);
        f.window->resize(1100, 800);
        CFamilyTaxData* family = newFamily(singleRecord());
        IndividualTaxData* person = family->getTaxpayer();
        auto& t4 = static_cast<TaxData_Slip_T4&>(*person->NewSlipData(kSlipT4, 0, 0)->data);
        t4.Province.m_value = kOntario;
        t4.box14EmploymentIncome.m_value = 90000;
        t4.box16CppContributions.m_value = 3867.50; // (68,500 - 3,500) x 5.95 %
        t4.box16ASecondCpp.m_value = 188.0;         // (73,200 - 68,500) x 4 %
        t4.box22IncomeTaxDeducted.m_value = 20000;
        auto* sch7 = qobject_cast<TaxData_Sch7*>(person->GetFormData(FORM_SCH7, true));
        QVERIFY(sch7);
        sch7->RRSPDeductionLimit.m_value = 12000;
        sch7->OwnPriorYearContributions.m_value = 5000;
        family->Calculate(-1, nullptr);
        Form_Return* page = present(f, family);
        QVERIFY(page);
        QCOMPARE(person->GetT1()->line26000TaxableIncome.m_value, 84162.0);

        QVERIFY(select(page, page->folderView()->resultItem()));
        QCOMPARE(shownText(page, "RRSPRoom"), QString("23200.00"));
        QCOMPARE(captionOf(page, "RRSPRoom"), QString("RRSP deduction limit for 2025"));
        QCOMPARE(shownText(page, "MarginalTaxRate"), QString("29.65"));
        // The average rate, always to two decimals.
        const QString average = shownText(page, "AverageTaxRate");
        QVERIFY2(QRegularExpression("^[0-9]+\\.[0-9]{2}$").match(average).hasMatch(), qPrintable(average));
        // No line twice under one caption, no couple's choice for one
        // person, no provincial benefit nobody works out.
        const QStringList captions = captionsShown(page);
        QCOMPARE(captions.count("Provincial benefit"), 0);
        QVERIFY(!captions.contains("GST/HST credit applicant"));
        // The picture shows the rates and the limit.
        QVERIFY(page->goToField("MarginalTaxRate"));
        QVERIFY(usersteps::keepPicture(f.window, "result-page", "single-ontario"));
    }

    // A Home Buyers' Plan withdrawal of 20,000 in 2024 (T4RSP box 27), with
    // nothing owed before and nothing repaid: 0 + 20,000 - 0 = 20,000.00 is
    // owed back, and the Result page carries it forward; nothing is owed to
    // the Lifelong Learning Plan.
    void homeBuyersPlanBalanceCarriedForward()
    {
        WindowFixture f;
        QVERIFY(f.ready);
        f.window->resize(1100, 800);
        CFamilyTaxData* family = newFamily(singleRecord());
        IndividualTaxData* person = family->getTaxpayer();
        auto& t4 = static_cast<TaxData_Slip_T4&>(*person->NewSlipData(kSlipT4, 0, 0)->data);
        t4.Province.m_value = kOntario;
        t4.box14EmploymentIncome.m_value = 60000;
        auto& rsp = static_cast<TaxData_Slip_T4RSP&>(*person->NewSlipData(SLIP_T4RSP, 0, 0)->data);
        rsp.box27Hbp.m_value = 20000;
        family->Calculate(-1, nullptr);
        Form_Return* page = present(f, family);
        QVERIFY(page);

        QVERIFY(select(page, page->folderView()->resultItem()));
        QCOMPARE(shownText(page, "HbpBalance"), QString("20000.00"));
        QCOMPARE(captionOf(page, "HbpBalance"), QString("Home Buyers' Plan balance"));
        QCOMPARE(shownText(page, "LlpBalance"), QString("0.00"));
        QVERIFY(page->goToField("HbpBalance"));
        QVERIFY(usersteps::keepPicture(f.window, "result-page", "home-buyers-plan-balance"));
    }

    // The divorced New Brunswick mother on the window: her slip and forms
    // first, then her daughter typed on the Dependants page. Schedule 5 comes by
    // itself with its claim answered Yes and the daughter on it, and the
    // refund is 5,260.84 (worked by hand in tests/model/tst_eligibledependant.cpp).
    void singleParentClaimTypedOnTheWindow()
    {
        WindowFixture f;
        QVERIFY(f.ready);
        f.window->resize(1100, 800);
        NewReturnBasicData record = singleRecord();
        record.TaxPronv = 4;
        record.MaritalStatus = 3;
        record.dob = QDate(1990, 2, 2);
        CFamilyTaxData* family = newFamily(record);
        IndividualTaxData* person = family->getTaxpayer();
        auto& t4 = static_cast<TaxData_Slip_T4&>(*person->NewSlipData(kSlipT4, 0, 0)->data);
        t4.Province.m_value = 4;
        t4.box14EmploymentIncome.m_value = 28000;
        t4.box16CppContributions.m_value = 1457.75;
        t4.box18EiPremiums.m_value = 464.80;
        t4.box22IncomeTaxDeducted.m_value = 2100;
        person->GetT1()->MedicalOwn1.m_value = 2400;
        auto* t778 = qobject_cast<TaxData_T778New*>(person->GetFormData(FORM_T778, true));
        QVERIFY(t778);
        t778->OwnAmount.m_value = 4000;
        auto* sch9 = qobject_cast<TaxData_Sch9*>(person->GetFormData(FORM_SCH9, true));
        QVERIFY(sch9);
        sch9->InterviewDonations1.m_value = 300;
        family->Calculate(-1, nullptr);
        Form_Return* page = present(f, family);
        QVERIFY(page);

        QVERIFY(showInterview(page, "Dependants"));
        QVERIFY(typeInto(page, "FirstName1", "Mia"));
        QVERIFY(typeInto(page, "LastName1", "Lee"));
        QVERIFY(choose(page, "Relationship1", "Son or daughter"));
        QVERIFY(setDate(page, "BirthDate1", QDate(2019, 5, 20)));

        QVERIFY(person->HasForm(FORM_SCH5));
        QVERIFY(showForm(page, FORM_SCH5));
        QCOMPARE(shownText(page, "DependantName"), QString("Mia Lee"));
        auto* claim = qobject_cast<QComboBox*>(editorOf(page, "ClaimEligibleDependant"));
        QVERIFY(claim);
        QCOMPARE(claim->currentText(), QString("Yes"));
        QCOMPARE(shownText(page, "EligibleDependantResult"), QString("15705.00"));
        QVERIFY(usersteps::keepPicture(f.window, "result-page", "schedule5-from-dependants"));

        QCOMPARE(person->GetT1()->line48400Refund.m_value, 5260.84);
        QVERIFY(select(page, page->folderView()->resultItem()));
        QCOMPARE(shownText(page, "line48400"), QString("5260.84"));
        QVERIFY(page->goToField("line48400"));
        QVERIFY(usersteps::keepPicture(f.window, "result-page", "single-parent-new-brunswick"));
    }
};

QTEST_APPLESS_MAIN(TestResultPage)
#include "tst_resultpage.moc"
