// The caregiver amount on the tax form page of the province that works it
// out, on the line of that province's own form.
#include <QComboBox>
#include <QtTest>

#include "common/modalsteps.h"
#include "provincialpagekit.h"

#include "companion/forms/dependantinfostruct.h"
#include "companion/forms/fields.h"

using namespace returnpage;
using namespace provincialpage;

namespace {

constexpr int kAlberta = 1;
constexpr int kAb428 = 45;
constexpr int kProvincialInterview = TAXWIZARD_PROVINCIAL;

// Ann, Alberta, single, 60,000 of other income, and her father Sam (born
// 1950, net income 15,000, not infirm) on the Dependants page with the
// months given.
CFamilyTaxData* albertaDaughterWithFather(int monthsLivedWith)
{
    NewReturnBasicData record = singleRecord();
    record.TaxPronv = kAlberta;
    CFamilyTaxData* family = newFamily(record);
    IndividualTaxData* person = family->getTaxpayer();
    if (!person->GetT1()->findField("line13000NotOnSlip")->setText(QStringLiteral("60000")))
        return nullptr;
    family->dependants().AllocData(DependantInfoStruct::kStandardCount);
    DependantInfo& father = *family->dependants().GetAt(0);
    father.firstName = CString("Sam");
    father.lastName = CString("Lee");
    father.relationship = DEP_REL_PARENT;
    father.dateOfBirth = QDate(1950, 4, 1);
    father.netIncome = 15000;
    father.count = monthsLivedWith;
    return family;
}

// The Provincial Information page's row of the return tree.
TreeItem* provincialInterviewRow(Form_Return* page)
{
    TreeItem* wizards = page->folderView()->wizardItem();
    if (!wizards)
        return nullptr;
    for (int i = 0; i < wizards->childCount(); ++i)
        if (static_cast<TreeItem*>(wizards->child(i))->itemType() == kProvincialInterview)
            return static_cast<TreeItem*>(wizards->child(i));
    return nullptr;
}

} // namespace

class TestProvincialCaregiverPage : public QObject
{
    Q_OBJECT
private slots:
    void britishColumbiaLine();
    void ontarioLineForAnInfirmEligibleDependant();
    void albertaLineForAParentAtHome();
    void livedWithYouStartsFromTheDependantsMonths_data();
    void livedWithYouStartsFromTheDependantsMonths();
    void t1CountsTheInfirmChildBesideLine30500();
};

// Ann, British Columbia, 60,000 of other income, with an infirm parent
// (born 1950) whose net income is 21,000: the B.C. caregiver amount, 5,505
// less (21,000 - 18,629) = 3,134 (gov.bc.ca, "2024 Basic personal income
// tax credits"; 42800 2,559.33, worked in tests/model/tst_provincialreturns),
// shows on the BC428 page as line 58175, read-only; Ontario's line 58185
// has no editor there.
void TestProvincialCaregiverPage::britishColumbiaLine()
{
    WindowFixture f;
    QVERIFY(f.exposed);
    constexpr int kBritishColumbia = 2;
    constexpr int kBc428 = 41;
    NewReturnBasicData record = singleRecord();
    record.TaxPronv = kBritishColumbia;
    CFamilyTaxData* family = newFamily(record);
    IndividualTaxData* person = family->getTaxpayer();
    QVERIFY(person->GetT1()->findField("line13000NotOnSlip")->setText(QStringLiteral("60000")));
    family->dependants().AllocData(DependantInfoStruct::kStandardCount);
    DependantInfo& parent = *family->dependants().GetAt(0);
    parent.firstName = CString("Rose");
    parent.lastName = CString("Lee");
    parent.relationship = DEP_REL_PARENT;
    parent.dateOfBirth = QDate(1950, 4, 1);
    parent.netIncome = 21000;
    parent.infirm = 1;
    family->Calculate(-1, nullptr);
    QCOMPARE(person->GetT1()->line42800ProvincialTax.m_value, 2559.33);

    Form_Return* page = openFormRow(f, family, kBc428);
    QVERIFY(page);

    const CTaxData_Form* form = person->GetFormData(kBc428, false);
    QVERIFY(form);
    const CField* line58175 = form->findField("bcCaregiver");
    QVERIFY(line58175);
    QCOMPARE(line58175->lineNumber(), QStringLiteral("58175"));
    QLineEdit* editor = lineEditorFor(page, line58175);
    QVERIFY(editor);
    QVERIFY(isLocked(editor));
    QCOMPARE(figureIn(editor), QStringLiteral("3134.00"));
    const CField* line58185 = form->findField("caregiver");
    QVERIFY(line58185);
    for (BaseTaxPage* shown : page->allPages()) {
        QWidget* other = shown->editorFor(line58185);
        QVERIFY(!other || !other->isVisibleTo(shown));
    }

    QTabWidget* tabs = tabsAround(editor);
    QVERIFY(tabs);
    QVERIFY(showTabOf(tabs, editor));
    QVERIFY(f.window->grab().save(modalsteps::artefactPath(QStringLiteral("bc428-caregiver.png"))));
}

// Ann, Ontario, 60,000 of other income, whose infirm son (born 1990, net
// income 15,000) is in the dependant table: the return claims him as
// eligible dependant by itself (federally 30400 3,321 and 30425 5,054), and
// the ON428 takes him on line 58185: 5,844 (his income is under 19,994)
// less line 58160 (nil: 11,581 is below 15,000); 42800 3,059.44, worked in
// tests/model/tst_provincialcaregiver.
void TestProvincialCaregiverPage::ontarioLineForAnInfirmEligibleDependant()
{
    WindowFixture f;
    QVERIFY(f.exposed);
    constexpr int kOn428 = 24;
    CFamilyTaxData* family = newFamily(singleRecord());
    IndividualTaxData* person = family->getTaxpayer();
    QVERIFY(person->GetT1()->findField("line13000NotOnSlip")->setText(QStringLiteral("60000")));
    family->dependants().AllocData(DependantInfoStruct::kStandardCount);
    DependantInfo& son = *family->dependants().GetAt(0);
    son.firstName = CString("Tom");
    son.lastName = CString("Lee");
    son.relationship = DEP_REL_CHILD;
    son.dateOfBirth = QDate(1990, 4, 1);
    son.netIncome = 15000;
    son.infirm = 1;
    family->Calculate(-1, nullptr);
    QCOMPARE(person->GetT1()->line30425CaregiverSpouse.m_value, 5054.0);
    QCOMPARE(person->GetT1()->line42800ProvincialTax.m_value, 3059.44);

    Form_Return* page = openFormRow(f, family, kOn428);
    QVERIFY(page);
    const CTaxData_Form* form = person->GetFormData(kOn428, false);
    QVERIFY(form);
    const CField* line58185 = form->findField("caregiver");
    QVERIFY(line58185);
    QCOMPARE(line58185->lineNumber(), QStringLiteral("58185"));
    QLineEdit* editor = lineEditorFor(page, line58185);
    QVERIFY(editor);
    QVERIFY(isLocked(editor));
    QCOMPARE(figureIn(editor), QStringLiteral("5844.00"));
    QLineEdit* line58160 = lineEditorFor(page, form->findField("eligibleDependant"));
    QVERIFY(line58160);
    QCOMPARE(figureIn(line58160), QStringLiteral("0.00"));

    QTabWidget* tabs = tabsAround(editor);
    QVERIFY(tabs);
    QVERIFY(showTabOf(tabs, editor));
    QVERIFY(f.window->grab().save(modalsteps::artefactPath(QStringLiteral("on428-caregiver-eligible-dependant.png"))));
}

// Ann, Alberta, single, 60,000 of other income, whose father (born 1950,
// net income 15,000, not infirm) lived with her: the Provincial Information
// page asks whether he lived with her. The return claims him as eligible
// dependant by itself (AB428 line 58160: 21,885 - 15,000 = 6,885), and line
// 58400 takes the caregiver amount less that, as the worksheet's line 4
// does: 12,669 (under 20,143) - 6,885 = 5,784. 42800: 6,000.00 less
// (21,885 + 6,885 + 5,784) x 10 % = 3,455.40: 2,544.60.
void TestProvincialCaregiverPage::albertaLineForAParentAtHome()
{
    WindowFixture f;
    QVERIFY(f.exposed);
    // The father's months are left to the question (none given).
    CFamilyTaxData* family = albertaDaughterWithFather(0);
    QVERIFY(family);
    IndividualTaxData* person = family->getTaxpayer();
    CTaxData_Form* answers = person->GetWizData(kProvincialInterview, true);
    QVERIFY(answers);
    QVERIFY(answers->findField("infirmDependantsLivedWithYou")->setText(QStringLiteral("1")));
    family->Calculate(FROM_TAXWIZARD, answers);
    QCOMPARE(person->GetT1()->line42800ProvincialTax.m_value, 2544.60);

    Form_Return* page = present(f, family);
    QVERIFY(page);
    TreeItem* row = provincialInterviewRow(page);
    QVERIFY(row);
    page->folderView()->setCurrentItem(row);
    QCoreApplication::processEvents();
    QVERIFY(f.window->grab().save(modalsteps::artefactPath(QStringLiteral("provincial-information-ab-parent.png"))));

    TreeItem* ab428 = rowOf(page->folderView(), FROM_FORM, kAb428);
    QVERIFY(ab428);
    page->folderView()->setCurrentItem(ab428);
    QCOMPARE(page->shownType(), kAb428);
    const CTaxData_Form* form = person->GetFormData(kAb428, false);
    QVERIFY(form);
    const CField* line58400 = form->findField("inHomeCaregiver");
    QVERIFY(line58400);
    QCOMPARE(line58400->lineNumber(), QStringLiteral("58400"));
    QLineEdit* editor = lineEditorFor(page, line58400);
    QVERIFY(editor);
    QVERIFY(isLocked(editor));
    QCOMPARE(figureIn(editor), QStringLiteral("5784.00"));
    QLineEdit* line58160 = lineEditorFor(page, form->findField("eligibleDependant"));
    QVERIFY(line58160);
    QCOMPARE(figureIn(line58160), QStringLiteral("6885.00"));
    QTabWidget* tabs = tabsAround(editor);
    QVERIFY(tabs);
    QVERIFY(showTabOf(tabs, editor));
    QVERIFY(f.window->grab().save(modalsteps::artefactPath(QStringLiteral("ab428-caregiver-parent.png"))));
}

void TestProvincialCaregiverPage::livedWithYouStartsFromTheDependantsMonths_data()
{
    QTest::addColumn<int>("months");
    QTest::addColumn<bool>("livedWith");
    QTest::addColumn<QString>("line58400");
    QTest::newRow("12 months") << 12 << true << QStringLiteral("5784.00");
    QTest::newRow("no months") << 0 << false << QStringLiteral("0.00");
}

// The same Alberta family, with nothing answered on the Provincial
// Information page: the Dependants page's "Months lived with you" for Sam
// (12) already says he lived with Ann, so the page's question starts at Yes
// and line 58400 takes his caregiver amount (5,784, worked above); without
// months it starts at No and line 58400 is nil. A No typed over the Yes
// given is the user's answer from then on.
void TestProvincialCaregiverPage::livedWithYouStartsFromTheDependantsMonths()
{
    QFETCH(int, months);
    QFETCH(bool, livedWith);
    QFETCH(QString, line58400);
    WindowFixture f;
    QVERIFY(f.exposed);
    CFamilyTaxData* family = albertaDaughterWithFather(months);
    QVERIFY(family);
    IndividualTaxData* person = family->getTaxpayer();
    CTaxData_Form* answers = person->GetWizData(kProvincialInterview, true);
    QVERIFY(answers);
    family->Calculate(-1, nullptr);
    const CField* question = answers->findField("infirmDependantsLivedWithYou");
    QVERIFY(question);
    QCOMPARE(question->text() == QLatin1String("1"), livedWith);

    Form_Return* page = present(f, family);
    QVERIFY(page);
    TreeItem* row = provincialInterviewRow(page);
    QVERIFY(row);
    page->folderView()->setCurrentItem(row);
    QCoreApplication::processEvents();
    QWidget* editor = nullptr;
    for (BaseTaxPage* shown : page->allPages())
        if (!editor)
            editor = shown->editorFor(question);
    auto* choice = qobject_cast<QComboBox*>(editor);
    QVERIFY(choice);
    QCOMPARE(choice->currentText() == QLatin1String("Yes"), livedWith);
    QVERIFY(f.window->grab().save(modalsteps::artefactPath(
        QStringLiteral("provincial-information-ab-months-%1.png").arg(months))));

    TreeItem* ab428 = rowOf(page->folderView(), FROM_FORM, kAb428);
    QVERIFY(ab428);
    page->folderView()->setCurrentItem(ab428);
    const CTaxData_Form* form = person->GetFormData(kAb428, false);
    QVERIFY(form);
    QLineEdit* amount = lineEditorFor(page, form->findField("inHomeCaregiver"));
    QVERIFY(amount);
    QCOMPARE(figureIn(amount), line58400);

    // The user's No over the Yes the months gave stands through the next
    // calculation.
    if (livedWith) {
        QVERIFY(answers->findField("infirmDependantsLivedWithYou")->setText(QStringLiteral("0")));
        family->Calculate(FROM_TAXWIZARD, answers);
        QCOMPARE(question->text(), QStringLiteral("0"));
    }
}

// Ann, Alberta, 60,000 of other income, with an infirm son of 9 on the
// Dependants page: the T1 claims 2,616 on line 30500 (canada.ca, "Line
// 30500 - Canada caregiver amount for infirm children under 18 years of
// age", 2024) and says beside it, on line 30499, that it is for one child.
void TestProvincialCaregiverPage::t1CountsTheInfirmChildBesideLine30500()
{
    WindowFixture f;
    QVERIFY(f.exposed);
    NewReturnBasicData record = singleRecord();
    record.TaxPronv = kAlberta;
    CFamilyTaxData* family = newFamily(record);
    IndividualTaxData* person = family->getTaxpayer();
    QVERIFY(person->GetT1()->findField("line13000NotOnSlip")->setText(QStringLiteral("60000")));
    family->dependants().AllocData(DependantInfoStruct::kStandardCount);
    DependantInfo& son = *family->dependants().GetAt(0);
    son.firstName = CString("Leo");
    son.lastName = CString("Lee");
    son.relationship = DEP_REL_CHILD;
    son.dateOfBirth = QDate(2015, 6, 1);
    son.count = 12;
    son.infirm = 1;
    family->Calculate(-1, nullptr);

    Form_Return* page = openFormRow(f, family, FORM_T1);
    QVERIFY(page);
    const TaxData_T1New* t1 = person->GetT1();
    QLineEdit* amount = lineEditorFor(page, &t1->line30500CaregiverChildren);
    QLineEdit* count = lineEditorFor(page, &t1->line30499ChildrenClaimed);
    QVERIFY(amount && count);
    QCOMPARE(figureIn(amount), QStringLiteral("2616.00"));
    QCOMPARE(count->text().trimmed(), QStringLiteral("1"));
    QVERIFY(isLocked(count));
    QTabWidget* tabs = tabsAround(count);
    QVERIFY(tabs);
    QVERIFY(showTabOf(tabs, count));
    QVERIFY(f.window->grab().save(modalsteps::artefactPath(QStringLiteral("t1-line30499-infirm-child.png"))));
}

QTEST_APPLESS_MAIN(TestProvincialCaregiverPage)
#include "tst_provincialcaregiverpage.moc"
