// The tax form of a calculated return in the window: a row of the return
// tree, whose page shows the provincial plug-in's figures, read-only.
#include <QtTest>

#include "common/modalsteps.h"
#include "provincialpagekit.h"
#include "model/modelfixture.h"
#include "common/newcomerreturn.h"

#include "companion/forms/dependantinfostruct.h"
#include "companion/forms/fields.h"

#include <utility>

using namespace returnpage;
using namespace provincialpage;

class TestProvincialTaxPage : public QObject
{
    Q_OBJECT
private slots:
    void taxFormPageShowsTheCalculation();
    void youngChildrenLineOnTheNovaScotiaForm();
    void homeBuyersLineOnTheSaskatchewanForm();
    void newcomersAmountsProratedOnScreen();
};

// Ann, Ontario, a T4 of 45,000 (CPP 2,469.25, EI 747.00): her ON428 is a
// row of the tree and its last tab shows line 42800 as the T1 has it
// (1,663.18, worked in tests/model/tst_provincialforms.cpp), not editable.
void TestProvincialTaxPage::taxFormPageShowsTheCalculation()
{
    WindowFixture f;
    QVERIFY(f.exposed);
    CFamilyTaxData* family = newFamily(singleRecord());
    IndividualTaxData* person = family->getTaxpayer();
    STRUCT_SLIPDATA_ITEM_2004* slip = person->NewSlipData(kSlipT4, 0, 0);
    QVERIFY(slip);
    const std::pair<const char*, const char*> boxes[] = {
        {"box14EmploymentIncome", "45000"}, {"box16CppContributions", "2469.25"}, {"box18EiPremiums", "747"},
        {"box24EiInsurableEarnings", "45000"}, {"box26PensionableEarnings", "45000"}};
    for (const auto& [box, text] : boxes)
        QVERIFY(slip->data->findField(box)->setText(QString::fromUtf8(text)));
    family->Calculate(-1, nullptr);
    QCOMPARE(person->GetT1()->line42800ProvincialTax.m_value, 1663.18);

    constexpr int kOn428 = 24;
    Form_Return* page = openFormRow(f, family, kOn428);
    QVERIFY(page);

    const CTaxData_Form* form = person->GetFormData(kOn428, false);
    QVERIFY(form);
    const CField* line42800 = form->findField("provincialTax");
    QVERIFY(line42800);
    QLineEdit* editor = lineEditorFor(page, line42800);
    QVERIFY(editor);
    QVERIFY(isLocked(editor));
    QCOMPARE(figureIn(editor), QStringLiteral("1663.18"));

    // Pictures of the credits tab and of the tab with line 42800.
    QTabWidget* tabs = tabsAround(editor);
    QVERIFY(tabs);
    const CField* credits = form->findField("nonRefundableCredits");
    QWidget* creditsEditor = nullptr;
    for (BaseTaxPage* shown : page->allPages())
        if (!creditsEditor)
            creditsEditor = shown->editorFor(credits);
    QVERIFY(creditsEditor);
    QVERIFY(showTabOf(tabs, creditsEditor));
    QVERIFY(f.window->grab().save(modalsteps::artefactPath(QStringLiteral("on428-credits.png"))));
    QVERIFY(showTabOf(tabs, editor));
    QVERIFY(f.window->grab().save(modalsteps::artefactPath(QStringLiteral("on428-page.png"))));
}

// Ann, Nova Scotia, 30,000 of other income and a daughter born in 2021:
// 12 months under 6, 1,200 on the NS428's line 58230 (1,573.97 on line
// 42800, worked in tests/model/tst_provincialreturns.cpp), read-only.
void TestProvincialTaxPage::youngChildrenLineOnTheNovaScotiaForm()
{
    WindowFixture f;
    QVERIFY(f.exposed);
    constexpr int kNovaScotia = 6;
    constexpr int kNs428 = 70;
    NewReturnBasicData record = singleRecord();
    record.TaxPronv = kNovaScotia;
    CFamilyTaxData* family = newFamily(record);
    IndividualTaxData* person = family->getTaxpayer();
    QVERIFY(person->GetT1()->findField("line13000NotOnSlip")->setText(QStringLiteral("30000")));
    family->dependants().AllocData(DependantInfoStruct::kStandardCount);
    DependantInfo& mia = *family->dependants().GetAt(0);
    mia.firstName = CString("Mia");
    mia.lastName = CString("Lee");
    mia.relationship = DEP_REL_CHILD;
    mia.dateOfBirth = QDate(2021, 4, 1);
    // The figure below was worked without the amount for an eligible
    // dependant, which the return would otherwise claim for Mia by itself.
    family->Calculate(-1, nullptr);
    modelfixture::answerNoToEligibleDependant(person);
    family->Calculate(-1, nullptr);
    QCOMPARE(person->GetT1()->line42800ProvincialTax.m_value, 1573.97);

    Form_Return* page = openFormRow(f, family, kNs428);
    QVERIFY(page);
    const CTaxData_Form* form = person->GetFormData(kNs428, false);
    QVERIFY(form);
    const CField* line58230 = form->findField("youngChildren");
    QVERIFY(line58230);
    QCOMPARE(line58230->lineNumber(), QStringLiteral("58230"));
    QLineEdit* editor = lineEditorFor(page, line58230);
    QVERIFY(editor);
    QVERIFY(isLocked(editor));
    QCOMPARE(figureIn(editor), QStringLiteral("1200.00"));
    QTabWidget* tabs = tabsAround(editor);
    QVERIFY(tabs);
    QVERIFY(showTabOf(tabs, editor));
    QVERIFY(f.window->grab().save(modalsteps::artefactPath(QStringLiteral("ns428-young-children.png"))));
}

// Jean, Saskatchewan, a T4 of 55,000 (CPP 3,064.25, EI 913.00) and 10,000
// on line 31270 of the T1: the SK428's line 58357 shows the first-time
// homebuyers' amount, 10,000.00, and line 42800 2,414.40 (worked in
// tests/model/tst_provincialreturns.cpp); the SK428 has no adoption line,
// and its page shows none.
void TestProvincialTaxPage::homeBuyersLineOnTheSaskatchewanForm()
{
    WindowFixture f;
    QVERIFY(f.exposed);
    constexpr int kSaskatchewan = 12;
    constexpr int kSk428 = 81;
    NewReturnBasicData record = singleRecord();
    record.TaxPronv = kSaskatchewan;
    CFamilyTaxData* family = newFamily(record);
    IndividualTaxData* person = family->getTaxpayer();
    STRUCT_SLIPDATA_ITEM_2004* slip = person->NewSlipData(kSlipT4, 0, 0);
    QVERIFY(slip);
    const std::pair<const char*, const char*> boxes[] = {
        {"box14EmploymentIncome", "55000"}, {"box16CppContributions", "3064.25"}, {"box18EiPremiums", "913"},
        {"box24EiInsurableEarnings", "55000"}, {"box26PensionableEarnings", "55000"}};
    for (const auto& [box, text] : boxes)
        QVERIFY(slip->data->findField(box)->setText(QString::fromUtf8(text)));
    QVERIFY(person->GetT1()->findField("line31270HomeBuyers")->setText(QStringLiteral("10000")));
    family->Calculate(-1, nullptr);
    QCOMPARE(person->GetT1()->line42800ProvincialTax.m_value, 2414.40);

    Form_Return* page = openFormRow(f, family, kSk428);
    QVERIFY(page);
    const CTaxData_Form* form = person->GetFormData(kSk428, false);
    QVERIFY(form);
    const CField* line58357 = form->findField("homeBuyers");
    QVERIFY(line58357);
    QCOMPARE(line58357->lineNumber(), QStringLiteral("58357"));
    QLineEdit* editor = lineEditorFor(page, line58357);
    QVERIFY(editor);
    QVERIFY(isLocked(editor));
    QCOMPARE(figureIn(editor), QStringLiteral("10000.00"));
    QVERIFY(!lineEditorFor(page, form->findField("adoption")));
    QTabWidget* tabs = tabsAround(editor);
    QVERIFY(tabs);
    QVERIFY(showTabOf(tabs, editor));
    QVERIFY(f.window->grab().save(modalsteps::artefactPath(QStringLiteral("sk428-home-buyers.png"))));
}

// The Manitoba newcomer of tests/common/newcomerreturn.h (date of entry
// 1 July 2024, 184 days): the MB428's line 58040 shows 15,780 x 184 / 366 =
// 7,933.11 and line 42800 2,159.15; the T1's line 30000 shows 15,705 x 184 /
// 366 = 7,895.41 with the note that the 90 % rule's full credits are not
// worked out beside it.
void TestProvincialTaxPage::newcomersAmountsProratedOnScreen()
{
    WindowFixture f;
    QVERIFY(f.exposed);
    auto* family = new CFamilyTaxData(MULTIPROVS_MODE_RESIDENCE);
    newcomerreturn::makeReturn(*family);
    family->Calculate(-1, nullptr);
    IndividualTaxData* person = family->getTaxpayer();
    QCOMPARE(person->GetT1()->line48500BalanceOwing.m_value, newcomerreturn::kBalanceOwing);

    constexpr int kMb428 = 86;
    Form_Return* page = openFormRow(f, family, kMb428);
    QVERIFY(page);
    const CTaxData_Form* form = person->GetFormData(kMb428, false);
    QVERIFY(form);
    const struct {
        const char* field;
        const char* figure;
    } mbLines[] = {{"basicPersonal", "7933.11"}, {"pensionPlanEmployment", "1311.75"},
                   {"eiEmployment", "498.00"}, {"provincialTax", "2159.15"}};
    QLineEdit* basic = nullptr;
    for (const auto& line : mbLines) {
        QLineEdit* editor = lineEditorFor(page, form->findField(line.field));
        QVERIFY2(editor, line.field);
        QCOMPARE(figureIn(editor), QString::fromLatin1(line.figure));
        if (!basic)
            basic = editor;
    }
    QTabWidget* tabs = tabsAround(basic);
    QVERIFY(tabs);
    QVERIFY(showTabOf(tabs, basic));
    QVERIFY(f.window->grab().save(modalsteps::artefactPath(QStringLiteral("mb428-newcomer.png"))));

    // The T1's row of the same page (presenting the family again would
    // open a second page on it).
    TreeItem* t1Row = returnpage::rowOf(page->folderView(), FROM_FORM, FORM_T1);
    QVERIFY(t1Row);
    page->folderView()->setCurrentItem(t1Row);
    QCOMPARE(page->shownType(), int(FORM_T1));
    const CField* line30000 = person->GetT1()->findField("line30000BasicPersonal");
    QLineEdit* editor = lineEditorFor(page, line30000);
    QVERIFY(editor);
    QCOMPARE(figureIn(editor), QStringLiteral("7895.41"));
    QLabel* note = nullptr;
    for (BaseTaxPage* shown : page->allPages())
        if (!note)
            note = shown->lineNoteFor(line30000);
    QVERIFY(note);
    QVERIFY2(note->toolTip().contains(QLatin1String("90 %")), qPrintable(note->toolTip()));
    tabs = tabsAround(editor);
    QVERIFY(tabs);
    QVERIFY(showTabOf(tabs, editor));
    QVERIFY(f.window->grab().save(modalsteps::artefactPath(QStringLiteral("t1-newcomer-line30000.png"))));
}

QTEST_APPLESS_MAIN(TestProvincialTaxPage)
#include "tst_provincialtaxpage.moc"
