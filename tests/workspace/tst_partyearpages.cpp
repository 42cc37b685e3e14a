// The questions of a year that is not a whole one, in the window: the T1's
// residence section asks a newcomer's net world income of the months before
// the arrival, and the Dependants page asks, for each child, whether the
// child lived in shared custody. Each page is kept as a picture in
// build/artefacts.
#include <QApplication>
#include <QComboBox>
#include <QScrollArea>
#include <QtTest>

#include "common/modalsteps.h"
#include "provincialpagekit.h"

#include "companion/forms/fields.h"
#include "companion/forms/wizard/interviewdata.h"

using namespace returnpage;
using namespace provincialpage;

namespace {

// Scrolls the frame that holds the editor so that it shows.
void scrollTo(QWidget* editor)
{
    for (QWidget* up = editor->parentWidget(); up; up = up->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(up)) {
            area->ensureWidgetVisible(editor, 40, 120);
            break;
        }
    QCoreApplication::processEvents();
}

// The widget that edits the field on one of the page's tabs, or null.
QWidget* editorOf(Form_Return* page, const CField* field)
{
    for (BaseTaxPage* shown : page->allPages())
        if (QWidget* found = shown->editorFor(field))
            return found;
    return nullptr;
}

} // namespace

class TestPartYearPages : public QObject
{
    Q_OBJECT
private slots:
    void residenceSectionAsksWorldIncome();
    void dependantsPageAsksSharedCustody();
};

void TestPartYearPages::residenceSectionAsksWorldIncome()
{
    WindowFixture f;
    QVERIFY(f.exposed);
    CFamilyTaxData* family = newFamily(singleRecord());
    TaxData_T1New* t1 = family->getTaxpayer()->GetT1();
    t1->EntryDate.m_value = QDate(2024, 7, 1);
    QVERIFY(t1->NetWorldIncomeNonResident.setText(QStringLiteral("19735")));
    family->Calculate(-1, nullptr);

    Form_Return* page = openFormRow(f, family, FORM_T1);
    QVERIFY(page);
    QLineEdit* world = lineEditorFor(page, &t1->NetWorldIncomeNonResident);
    QVERIFY(world);
    QVERIFY(!isLocked(world));
    QCOMPARE(figureIn(world), QStringLiteral("19735.00"));
    QTabWidget* tabs = tabsAround(world);
    QVERIFY(tabs);
    QVERIFY(showTabOf(tabs, world));
    scrollTo(world);
    QVERIFY(f.window->grab().save(modalsteps::artefactPath(QStringLiteral("t1-residence-world-income.png"))));
}

void TestPartYearPages::dependantsPageAsksSharedCustody()
{
    WindowFixture f;
    QVERIFY(f.exposed);
    CFamilyTaxData* family = newFamily(singleRecord());
    IndividualTaxData* person = family->getTaxpayer();
    auto* dependants = qobject_cast<CWizData_Dependant*>(person->GetWizData(TAXWIZARD_DEPENDANT, true));
    QVERIFY(dependants);
    dependants->firstName(0).m_value = CString("Leo");
    dependants->lastName(0).m_value = CString("Lee");
    dependants->code(0).m_value = DEP_REL_CHILD;
    dependants->birthDate(0).m_value = QDate(2015, 4, 1);
    dependants->sharedCustody(0).m_value = 1;
    family->Calculate(FROM_TAXWIZARD, dependants);

    Form_Return* page = returnpage::present(f, family);
    QVERIFY(page);
    TreeItem* row = nullptr;
    TreeItem* wizards = page->folderView()->wizardItem();
    for (int i = 0; wizards && !row && i < wizards->childCount(); ++i)
        if (static_cast<TreeItem*>(wizards->child(i))->itemType() == TAXWIZARD_DEPENDANT)
            row = static_cast<TreeItem*>(wizards->child(i));
    QVERIFY(row);
    page->folderView()->setCurrentItem(row);
    QApplication::processEvents();
    auto* shared = qobject_cast<QComboBox*>(editorOf(page, &dependants->sharedCustody(0)));
    QVERIFY(shared);
    QCOMPARE(shared->currentText(), QStringLiteral("Yes"));
    QVERIFY(shared->isEnabled());
    QTabWidget* tabs = tabsAround(shared);
    QVERIFY(tabs);
    QVERIFY(showTabOf(tabs, shared));
    scrollTo(shared);
    QVERIFY(f.window->grab().save(modalsteps::artefactPath(QStringLiteral("dependants-shared-custody.png"))));
    // The answer reaches the family's table.
    QVERIFY(family->dependants().GetAt(0)->sharedCustody);
}

QTEST_APPLESS_MAIN(TestPartYearPages)
#include "tst_partyearpages.moc"
