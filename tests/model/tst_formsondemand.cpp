// Forms made on demand, by the user (+Form) or by the calculation, and the
// figures the other forms of the return already hold: a new form takes last
// year's amounts for itself and changes nothing typed or applied elsewhere,
// before the first calculation as after it.
#include <QMap>
#include <algorithm>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "companion/forms/federal/credits.h"
#include "companion/forms/schedules/taxdata_sch11.h"
#include "companion/forms/schedules/taxdata_sch7.h"
#include "companion/forms/slips/slips_employment.h"
#include "companion/forms/slips/slips_other.h"
#include "companion/forms/wizard/interviewdata.h"
#include "modelfixture.h"

using namespace modelfixture;

namespace {

constexpr int kSingle = 5;

// What the return holds before a form is made: figures typed on the three
// forms that own last year's amounts and on the T1, and, in the last-year
// interview, other figures (the interview shows the forms' figures only
// after a calculation, so before one it may hold anything).
struct Typed {
    static constexpr double rrspLimit = 12000, unusedRrsp = 3000, contributions = 5000;
    static constexpr double fedTuition = 2500, t1212 = 700;
    static constexpr double hbp = 600, llp = 400, capitalLoss = 1500, minimumTax = 300;
};
struct Interview {
    static constexpr double rrspLimit = 8000, unusedRrsp = 900, fedTuition = 1000, t1212 = 200;
};

template <typename Form>
Form* formOf(IndividualTaxData& person, ENUMTYPE_FORM type, bool create = false)
{
    return qobject_cast<Form*>(person.GetFormData(type, create));
}

std::unique_ptr<CFamilyTaxData> newFamily()
{
    auto family = std::make_unique<CFamilyTaxData>();
    const NewReturnBasicData data = newReturn(kSingle, false);
    family->NewData(&data);
    return family;
}

void fillInterview(IndividualTaxData& person)
{
    auto* w = qobject_cast<TaxData_LastYearAmounts*>(person.GetWizData(TAXWIZARD_LASTYEAR, true));
    QVERIFY(w);
    w->RRSPDeductionLimit.m_value = Interview::rrspLimit;
    w->UnusedRRSPContributions.m_value = Interview::unusedRrsp;
    w->FedTuitionCarryForward.m_value = Interview::fedTuition;
    w->T1212CarryForward.m_value = Interview::t1212;
}

// Makes every owner of last year's amounts but `skipped` (the form about
// to be made) the way the user adds it, then types the figures on them and
// on the T1.
void typeFigures(CFamilyTaxData& family, ENUMTYPE_FORM skipped)
{
    IndividualTaxData& person = *family.getTaxpayer();
    for (ENUMTYPE_FORM owner : {FORM_SCH7, FORM_SCH11, FORM_T1212})
        if (owner != skipped)
            family.NewFormDataItem(owner, 0, true, 0, true);
    TaxData_T1New* t1 = person.GetT1();
    t1->HBPRequiredRepayment.m_value = Typed::hbp;
    t1->LLPRequiredRepayment.m_value = Typed::llp;
    t1->NetCapitalLossCarryForward.m_value = Typed::capitalLoss;
    t1->MinimumTaxCarryForward.m_value = Typed::minimumTax;
    if (auto* sch7 = formOf<TaxData_Sch7>(person, FORM_SCH7)) {
        sch7->RRSPDeductionLimit.m_value = Typed::rrspLimit;
        sch7->UnusedRRSPContributions.m_value = Typed::unusedRrsp;
        sch7->OwnCurrentYearContributions.m_value = Typed::contributions;
    }
    if (auto* sch11 = formOf<TaxData_Sch11>(person, FORM_SCH11))
        sch11->FedTuitionCarryForward.m_value = Typed::fedTuition;
    if (auto* t1212 = formOf<TaxData_T1212New>(person, FORM_T1212))
        t1212->FirstAmount.m_value = Typed::t1212;
}

using Snapshot = QMap<const STRUCT_FORMDATA_ITEM_2004*, QMap<QString, QString>>;

Snapshot snapshot(const IndividualTaxData& person)
{
    Snapshot shot;
    for (const STRUCT_FORMDATA_ITEM_2004* item : person.m_formList) {
        QMap<QString, QString>& fields = shot[item];
        for (const CField* field : item->data->fieldList())
            fields.insert(field->name(), field->text());
    }
    return shot;
}

// Every field of every form held before that no longer has its value.
QStringList changesSince(const Snapshot& before, const IndividualTaxData& person)
{
    QStringList changes;
    for (const STRUCT_FORMDATA_ITEM_2004* item : person.m_formList) {
        const auto held = before.constFind(item);
        if (held == before.constEnd())
            continue; // the new form
        for (const CField* field : item->data->fieldList()) {
            const QString was = held->value(field->name());
            if (field->text() != was)
                changes << QStringLiteral("%1.%2: %3 -> %4")
                               .arg(QString::fromUtf8(getFormName(item->type)), field->name(), was, field->text());
        }
    }
    return changes;
}

} // namespace

class TestFormsOnDemand : public QObject
{
    Q_OBJECT

private slots:
    // Every form this return may be given, made the way the user adds it
    // (+Form) and the way the calculation asks for it, in a return whose
    // other forms hold typed figures and whose last-year interview holds
    // other ones: no field of a form held before changes.
    void newFormChangesNoOtherForm_data()
    {
        QTest::addColumn<bool>("byUser");
        QTest::newRow("added by the user") << true;
        QTest::newRow("asked for by the calculation") << false;
    }
    void newFormChangesNoOtherForm()
    {
        QFETCH(bool, byUser);
        QStringList changes;
        QList<int> made;
        for (ENUMTYPE_FORM type = 1; type <= FORMTYPE_LAST; ++type) {
            std::unique_ptr<CFamilyTaxData> family = newFamily();
            IndividualTaxData& person = *family->getTaxpayer();
            fillInterview(person);
            typeFigures(*family, type);
            if (!IsMultipleForm(type) && person.HasForm(type))
                continue;
            const Snapshot before = snapshot(person);
            const STRUCT_FORMDATA_ITEM_2004* item = byUser ? family->NewFormDataItem(type, 0, true, 0, true)
                                                           : person.GetFormDataItem(type, true);
            if (!item)
                continue;
            made << type;
            for (const QString& change : changesSince(before, person))
                changes << QStringLiteral("making %1 changed %2").arg(QString::fromUtf8(getFormName(type)), change);
        }
        QVERIFY2(changes.isEmpty(), qPrintable(changes.join(QLatin1Char('\n'))));
        // The walk reached the owners of last year's amounts and forms of
        // the province as well.
        for (int owner : {FORM_SCH7, FORM_SCH11, FORM_T1212})
            QVERIFY(made.contains(owner));
        QVERIFY(std::any_of(made.begin(), made.end(), [](int type) { return getFormProv(type) == kOntario; }));
    }

    // The form made takes last year's amounts from the interview for
    // itself.
    void newFormTakesLastYearsAmounts_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("Schedule 7") << int(FORM_SCH7);
        QTest::newRow("Schedule 11") << int(FORM_SCH11);
        QTest::newRow("T1212") << int(FORM_T1212);
    }
    void newFormTakesLastYearsAmounts()
    {
        QFETCH(int, type);
        std::unique_ptr<CFamilyTaxData> family = newFamily();
        IndividualTaxData& person = *family->getTaxpayer();
        fillInterview(person);
        family->NewFormDataItem(type, 0, true, 0, true);
        if (type == FORM_SCH7) {
            auto* sch7 = formOf<TaxData_Sch7>(person, FORM_SCH7);
            QCOMPARE(sch7->RRSPDeductionLimit.m_value, Interview::rrspLimit);
            QCOMPARE(sch7->UnusedRRSPContributions.m_value, Interview::unusedRrsp);
        } else if (type == FORM_SCH11) {
            QCOMPARE(formOf<TaxData_Sch11>(person, FORM_SCH11)->FedTuitionCarryForward.m_value, Interview::fedTuition);
        } else {
            QCOMPARE(formOf<TaxData_T1212New>(person, FORM_T1212)->FirstAmount.m_value, Interview::t1212);
        }
    }

    // After the calculation the forms' figures reach the T1's copies and
    // the last-year interview, whichever form was made last.
    void typedFiguresReachTheCopiesAfterTheCalculation()
    {
        std::unique_ptr<CFamilyTaxData> family = newFamily();
        IndividualTaxData& person = *family->getTaxpayer();
        fillInterview(person);
        typeFigures(*family, 0);
        family->Calculate(0, nullptr);
        const TaxData_T1New* t1 = person.GetT1();
        QCOMPARE(t1->RRSPDeductionLimit.m_value, Typed::rrspLimit);
        QCOMPARE(t1->UnusedRRSPContributions.m_value, Typed::unusedRrsp);
        QCOMPARE(t1->FedTuitionCarryForward.m_value, Typed::fedTuition);
        QCOMPARE(t1->T1212CarryForward.m_value, Typed::t1212);
        QCOMPARE(t1->HBPRequiredRepayment.m_value, Typed::hbp);
        QCOMPARE(t1->NetCapitalLossCarryForward.m_value, Typed::capitalLoss);
        auto* w = qobject_cast<TaxData_LastYearAmounts*>(person.GetWizData(TAXWIZARD_LASTYEAR, false));
        QCOMPARE(w->RRSPDeductionLimit.m_value, Typed::rrspLimit);
        QCOMPARE(w->FedTuitionCarryForward.m_value, Typed::fedTuition);
        QCOMPARE(w->T1212CarryForward.m_value, Typed::t1212);
    }

    // A T4 of 60,000 (box 14 only), Schedule 7 typed with a deduction limit
    // of 12,000 and 5,000 of contributions, then a T2202 of 1,800 whose
    // Schedule 11 the calculation makes; one calculation:
    //   20800 = the contributions, 5,000, under the limit 12,000; nothing
    //   left unused;
    //   23600 = 60,000 - 5,000 = 55,000 (no pension plan contributions on
    //   the slip, so no 22215).
    // Saved and opened again, Schedule 7 still holds 12,000 and the next
    // calculation gives the same deduction.
    void typedScheduleSevenSurvivesTheTuitionSlip()
    {
        std::unique_ptr<CFamilyTaxData> family = newFamily();
        IndividualTaxData& person = *family->getTaxpayer();
        auto& t4 = static_cast<TaxData_Slip_T4&>(*person.NewSlipData(1, 0, 0)->data);
        t4.Province.m_value = kOntario;
        t4.box14EmploymentIncome.m_value = 60000;
        auto* sch7 = qobject_cast<TaxData_Sch7*>(family->NewFormDataItem(FORM_SCH7, 0, true, 0, true)->data);
        QVERIFY(sch7);
        sch7->RRSPDeductionLimit.m_value = 12000;
        sch7->OwnCurrentYearContributions.m_value = 5000;
        auto& t2202 = static_cast<TaxData_Slip_T2202&>(*person.NewSlipData(SLIP_T2202, 0, 0)->data);
        t2202.session1Fees.m_value = 1800;
        QVERIFY(!person.HasForm(FORM_SCH11));
        family->Calculate(0, nullptr);
        QVERIFY(person.HasForm(FORM_SCH11));
        const TaxData_T1New* t1 = person.GetT1();
        QCOMPARE(sch7->RRSPDeductionLimit.m_value, 12000.0);
        QCOMPARE(t1->line20800RrspDeduction.m_value, 5000.0);
        QCOMPARE(sch7->UnusedCarryForward.m_value, 0.0);
        QCOMPARE(t1->line23600NetIncome.m_value, 55000.0);
        QCOMPARE(t1->RRSPDeductionLimit.m_value, 12000.0);

        int code = -1;
        std::unique_ptr<CFamilyTaxData> reopened(modelfixture::savedAndReadBack(*family, code));
        QCOMPARE(code, 0);
        QVERIFY(reopened);
        IndividualTaxData& again = *reopened->getTaxpayer();
        QCOMPARE(formOf<TaxData_Sch7>(again, FORM_SCH7)->RRSPDeductionLimit.m_value, 12000.0);
        reopened->Calculate(0, nullptr);
        QCOMPARE(formOf<TaxData_Sch7>(again, FORM_SCH7)->RRSPDeductionLimit.m_value, 12000.0);
        QCOMPARE(again.GetT1()->line20800RrspDeduction.m_value, 5000.0);
        QCOMPARE(again.GetT1()->line23600NetIncome.m_value, 55000.0);
    }
};

QTEST_GUILESS_MAIN(TestFormsOnDemand)
#include "tst_formsondemand.moc"
