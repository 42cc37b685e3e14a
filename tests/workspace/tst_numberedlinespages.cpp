// Lines numbered as the 2024 return numbers them, and pages that ask only
// what applies, in the window: the T1's PPIP line on self-employment income
// (31215), Schedule 11's amount transferred (32700) and study months, and a
// British Columbia family's Provincial Information page. Each keeps a
// picture in build/artefacts.
#include <QScrollArea>
#include <QtTest>

#include "common/modalsteps.h"
#include "provincialpagekit.h"

#include "companion/forms/fields.h"
#include "companion/forms/schedules/taxdata_sch11.h"
#include "companion/forms/schedules/taxdata_sch2.h"
#include "companion/forms/slips/slips_employment.h"
#include "companion/forms/t1/taxdata_t1new.h"

using namespace returnpage;
using namespace provincialpage;

namespace {

constexpr int kProvincialInterview = 6;
constexpr int kBritishColumbia = 2;

// The text of the line-number label beside the field, empty without one.
QString lineLabelOf(Form_Return* page, const CField* field)
{
    for (BaseTaxPage* shown : page->allPages())
        if (auto* label = shown->findChild<QLabel*>(QStringLiteral("line_") + field->name()))
            return label->text();
    return QString();
}

// The captions of every field shown on the form's pages, in order.
QStringList captionsOf(Form_Return* page)
{
    QStringList captions;
    for (BaseTaxPage* shown : page->allPages())
        for (QLabel* label : shown->findChildren<QLabel*>())
            if (label->objectName().startsWith(QStringLiteral("label_")))
                captions << label->text();
    return captions;
}

// Brings the field's editor to the front and keeps a picture of the window.
void pictureOf(WindowFixture& f, Form_Return* page, const CField* field, const QString& name)
{
    QLineEdit* editor = lineEditorFor(page, field);
    QVERIFY(editor);
    QTabWidget* tabs = tabsAround(editor);
    QVERIFY(tabs);
    QVERIFY(showTabOf(tabs, editor));
    for (QWidget* up = editor->parentWidget(); up; up = up->parentWidget())
        if (auto* scroll = qobject_cast<QScrollArea*>(up)) {
            scroll->ensureWidgetVisible(editor);
            break;
        }
    QCoreApplication::processEvents();
    QVERIFY(f.window->grab().save(modalsteps::artefactPath(name)));
}

} // namespace

class TestNumberedLinesPages : public QObject
{
    Q_OBJECT
private slots:
    void t1CreditsNumberPpipOnSelfEmployment31215();
    void schedule11Line32700IsTheAmountTransferred();
    void schedule2AsksNothingBesideTheAgeAmount();
    void schedule2ShowsTheFiguresTheTransferUses();
    void provincialInformationAsksOnlyTheProvincesQuestions_data();
    void provincialInformationAsksOnlyTheProvincesQuestions();
};

// The PPIP premiums payable on self-employment income are line 31215 of the
// 2024 return; 31210 is those payable on employment income (canada.ca,
// "Step 5 - Federal tax - Part A - Federal non-refundable tax credits").
void TestNumberedLinesPages::t1CreditsNumberPpipOnSelfEmployment31215()
{
    WindowFixture f;
    QVERIFY(f.exposed);
    CFamilyTaxData* family = newFamily(singleRecord());
    TaxData_T1New* t1 = family->getTaxpayer()->GetT1();
    t1->line31215PpipSelfEmployed.m_value = 250.40;
    family->Calculate(-1, nullptr);
    Form_Return* page = openFormRow(f, family, FORM_T1);
    QVERIFY(page);
    QCOMPARE(lineLabelOf(page, &t1->line31215PpipSelfEmployed), QStringLiteral("31215"));
    QCOMPARE(figureIn(lineEditorFor(page, &t1->line31215PpipSelfEmployed)), QStringLiteral("250.40"));
    pictureOf(f, page, &t1->line31215PpipSelfEmployed, QStringLiteral("t1-line-31215.png"));
}

// Student Ann, no income, 6,000 of fees not on a slip, transferring to a
// parent with the amount left blank: she needs none of her 6,000, so the
// most she may transfer is 5,000 (canada.ca, "Line 32400 - Tuition amount
// transferred from a child or grandchild": $5,000 less what the student
// used). Line 32700 shows the 5,000; the entry has no line number of its
// own, and the study months show once: as typed, beside the slips' (none),
// never again in a total.
void TestNumberedLinesPages::schedule11Line32700IsTheAmountTransferred()
{
    WindowFixture f;
    QVERIFY(f.exposed);
    CFamilyTaxData* family = newFamily(singleRecord());
    auto* sch11 = qobject_cast<TaxData_Sch11*>(family->getTaxpayer()->GetFormData(FORM_SCH11, true));
    QVERIFY(sch11);
    sch11->EligibleFees.m_value = 6000;
    sch11->FullTimeMonths.m_value = 8;
    sch11->TransferTo.m_value = TaxData_Sch11::kTransferToParent;
    family->Calculate(-1, nullptr);
    Form_Return* page = openFormRow(f, family, FORM_SCH11);
    QVERIFY(page);
    QCOMPARE(lineLabelOf(page, &sch11->TransferredResult), QStringLiteral("32700"));
    QCOMPARE(figureIn(lineEditorFor(page, &sch11->TransferredResult)), QStringLiteral("5000.00"));
    QCOMPARE(lineLabelOf(page, &sch11->TransferAsked), QString());
    QStringList captions = captionsOf(page);
    QCOMPARE(captions.removeDuplicates(), 0);
    QCOMPARE(captions.filter("months of full-time study", Qt::CaseInsensitive),
             (QStringList{"Months of full-time study not on a T2202 slip",
                          "Months of full-time study from T2202 slips"}));
    QCOMPARE(captions.filter("months of part-time study", Qt::CaseInsensitive).size(), 2);
    pictureOf(f, page, &sch11->TransferredResult, QStringLiteral("s11-line-32700.png"));
}

// Ann's husband Bob, 74, files his own return apart with no income: his
// age amount transfers to Ann on Schedule 2 (line 35200 into line 32600).
// The page shows the amount and no question beside it that would read as
// "not claimed".
void TestNumberedLinesPages::schedule2AsksNothingBesideTheAgeAmount()
{
    WindowFixture f;
    QVERIFY(f.exposed);
    NewReturnBasicData record = singleRecord();
    record.MaritalStatus = 0;
    record.FirstNameSpouse = "Bob";
    record.LastNameSpouse = "Lee";
    record.dobSpouse = QDate(1950, 2, 3);
    CFamilyTaxData* family = newFamily(record);
    family->getTaxpayer()->GetT1()->line13000NotOnSlip.m_value = 60000;
    family->Calculate(-1, nullptr);
    auto* sch2 = qobject_cast<TaxData_Sch2*>(family->getTaxpayer()->GetFormData(FORM_SCH2, false));
    QVERIFY(sch2);
    QVERIFY(sch2->SpouseAgeAmount.m_value > 0);
    QVERIFY(sch2->line32600Total.m_value > 0);
    Form_Return* page = openFormRow(f, family, FORM_SCH2);
    QVERIFY(page);
    const QStringList captions = captionsOf(page);
    QVERIFY2(captions.contains("Spouse's age amount"), qPrintable(captions.join("|")));
    QVERIFY2(captions.filter("Claim the spouse's age amount").isEmpty(), qPrintable(captions.join("|")));
    pictureOf(f, page, &sch2->SpouseAgeAmount, QStringLiteral("s2-age-amount.png"));
}

// Ann and Bob file as a couple. Bob, 67 (born 1957), has 20,000 of pension
// from a T4A (box 16) and nothing else; Ann has 50,000 of other income.
// By hand, from the agency's 2024 figures:
//   Bob's age amount: net income 20,000 is under 44,325, so the whole
//     8,790 (canada.ca, "Line 30100 - Age amount", 2024 Federal Worksheet);
//   Bob's pension income amount: the lesser of 2,000 and his eligible
//     pension, 20,000: 2,000 (canada.ca, "Line 31400 - Pension income
//     amount: Completing your tax return");
//   so the amount Schedule 2 may move from Bob is 8,790 + 2,000 = 10,790;
//   Bob needs 20,000 - 15,705 (his basic personal amount) = 4,295 of it
//     himself (line 36100), and 10,790 - 4,295 = 6,495 moves (line 32600).
// Every row the calculation fills shows locked, as computed rows do on the
// rest of the return: a figure typed there would be put back or ignored.
void TestNumberedLinesPages::schedule2ShowsTheFiguresTheTransferUses()
{
    WindowFixture f;
    QVERIFY(f.exposed);
    NewReturnBasicData record = coupledRecord();
    record.dobSpouse = QDate(1957, 5, 20);
    CFamilyTaxData* family = newFamily(record);
    IndividualTaxData* ann = family->getTaxpayer();
    IndividualTaxData* bob = family->getSpouse();
    QVERIFY(bob);
    ann->GetT1()->line13000NotOnSlip.m_value = 50000;
    static_cast<TaxData_Slip_T4A&>(*bob->NewSlipData(SLIP_T4A, 0, 0)->data).box16Pension.m_value = 20000;
    auto* sch2 = qobject_cast<TaxData_Sch2*>(ann->GetFormData(FORM_SCH2, true));
    QVERIFY(sch2);
    family->Calculate(-1, nullptr);
    Form_Return* page = openFormRow(f, family, FORM_SCH2);
    QVERIFY(page);
    QCOMPARE(figureIn(lineEditorFor(page, &sch2->SpouseAgeAmount)), QStringLiteral("8790.00"));
    QCOMPARE(figureIn(lineEditorFor(page, &sch2->SpousePensionAmount)), QStringLiteral("2000.00"));
    QCOMPARE(figureIn(lineEditorFor(page, &sch2->TransferAmount1)), QStringLiteral("10790.00"));
    QCOMPARE(figureIn(lineEditorFor(page, &sch2->line36100AdjustedAmount)), QStringLiteral("4295.00"));
    QCOMPARE(figureIn(lineEditorFor(page, &sch2->line32600Total)), QStringLiteral("6495.00"));
    const std::initializer_list<const CField*> computed = {
        &sch2->SpouseAgeAmount, &sch2->SpouseCaregiverChildren, &sch2->SpousePensionAmount,
        &sch2->SpouseDisabilityAmount, &sch2->SpouseTuitionTransfer, &sch2->TransferAmount1,
        &sch2->TransferAmount2, &sch2->FurtherAmount1, &sch2->FurtherAmount2, &sch2->FurtherAmount3,
        &sch2->FurtherAmount4, &sch2->SpouseAmount, &sch2->WorkingValue, &sch2->SpouseAge65Flag,
        &sch2->SpouseAge18Flag, &sch2->CanClaimFlag, &sch2->DaysInYear, &sch2->DaysInCanada,
        &sch2->line36100AdjustedAmount, &sch2->line32600Total};
    for (const CField* field : computed) {
        QWidget* editor = nullptr;
        for (BaseTaxPage* shown : page->allPages())
            if (!editor)
                editor = shown->editorFor(field);
        QVERIFY2(editor, qPrintable(field->name()));
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            QVERIFY2(isLocked(line), qPrintable(field->name()));
        else
            QVERIFY2(!editor->isEnabled(), qPrintable(field->name()));
    }
    pictureOf(f, page, &sch2->TransferAmount1, QStringLiteral("s2-couple-transfer.png"));
}

void TestNumberedLinesPages::provincialInformationAsksOnlyTheProvincesQuestions_data()
{
    QTest::addColumn<int>("province");
    QTest::addColumn<bool>("transitAsked");
    QTest::newRow("Ontario") << kOntario << true;
    QTest::newRow("British Columbia") << kBritishColumbia << false;
}

// Only Ontario's 479 has a public transit credit (line 63100): a British
// Columbia family's page does not ask about Ontario public transit.
void TestNumberedLinesPages::provincialInformationAsksOnlyTheProvincesQuestions()
{
    QFETCH(int, province);
    QFETCH(bool, transitAsked);
    WindowFixture f;
    QVERIFY(f.exposed);
    NewReturnBasicData record = singleRecord();
    record.TaxPronv = province;
    CFamilyTaxData* family = newFamily(record);
    QVERIFY(family->getTaxpayer()->GetWizData(kProvincialInterview, true));
    Form_Return* page = present(f, family);
    QVERIFY(page);
    TreeItem* wizards = page->folderView()->wizardItem();
    QVERIFY(wizards);
    TreeItem* row = nullptr;
    for (int i = 0; i < wizards->childCount() && !row; ++i)
        if (static_cast<TreeItem*>(wizards->child(i))->itemType() == kProvincialInterview)
            row = static_cast<TreeItem*>(wizards->child(i));
    QVERIFY(row);
    page->folderView()->setCurrentItem(row);
    QCoreApplication::processEvents();
    QCOMPARE(editor(page, QStringLiteral("transitCosts")) != nullptr, transitAsked);
    // Neither province's caregiver amount is line 58400.
    QVERIFY(!editor(page, QStringLiteral("infirmDependantsLivedWithYou")));
    QVERIFY(editor(page, QStringLiteral("politicalContributions")));
    QVERIFY(f.window->grab().save(modalsteps::artefactPath(
        QStringLiteral("provincial-information-%1.png").arg(transitAsked ? "on" : "bc"))));
}

QTEST_APPLESS_MAIN(TestNumberedLinesPages)
#include "tst_numberedlinespages.moc"
