// The return tree follows changes that a script makes on the return alone,
// with the return's own operations and without a word to the page: the rows
// come from the tree's model, which listens to the return.
#include <QtTest>
#include <QAbstractItemModelTester>

#include "model/pages/treerows.h"
#include "agencydata/records/dataafr.h"
#include "agencydata/records/taxslipkinds.h"
#include "agencydata/records/tddtaxdataoneperson.h"
#include "companion/forms/catalogue.h"
#include "companion/forms/slips/slips_investment.h"
#include "companion/forms/wizard/taxnote.h"
#include "e2e/usersteps.h"
#include "model/returnchanges.h"
#include "model/ui/returntreemodel.h"
#include "returnpagefixture.h"

#include <QComboBox>

#include <memory>

using namespace returnpage;

using namespace treerows;

namespace {

} // namespace

class TestReturnTreeScript : public QObject
{
    Q_OBJECT
private slots:
    void aScriptsChangesShowInThePagesTree();
    void anAutoFillApplyReachesTheTreeModel();
};

void TestReturnTreeScript::aScriptsChangesShowInThePagesTree()
{
    WindowFixture f;
    QVERIFY(f.ready);
    Form_Return* page = present(f, newFamily(coupledRecord()));
    QVERIFY(page);
    CFamilyTaxData* family = page->familyData();
    FolderView* tree = page->folderView();
    TreeItem* t1 = rowOf(tree, FROM_FORM, FORM_T1);
    QVERIFY(t1);
    tree->setCurrentItem(t1);
    QCOMPARE(page->shownType(), int(FORM_T1));
    const int t1Id = t1->itemId();

    // The script: a slip with its payer, a note with its title and a form
    // put ahead of the T1, as one operation; then the slip is shared.
    STRUCT_SLIPDATA_ITEM_2004* t5 = nullptr;
    {
        ReturnChangeGuard change(family->changes());
        t5 = family->NewSlipData(SLIP_T5, 0, 0);
        static_cast<TaxData_Slip_T5*>(t5->data)->PayerName.setText("Joint Bank");
        static_cast<TaxData_TaxNote*>(family->NewNoteData(0)->data)->Title.setText("Ask about the T5");
        STRUCT_FORMDATA_ITEM_2004* sch7 = family->NewFormDataItem(FORM_SCH7, 0, true, 0, true);
        IndividualTaxData* person = family->getCurIndvTaxData();
        person->m_formList.remove(sch7);
        person->m_formList.push_front(sch7);
        family->Calculate(-1, nullptr);
    }
    QVERIFY(family->ShareTaxSlipWithSpouse(t5->data, 0));

    IndividualTaxData* taxpayer = family->getCurIndvTaxData();
    QCOMPARE(keys(tree->slipsItem()), listedSlips(*taxpayer));
    QCOMPARE(rowLabels(tree->slipsItem()), QStringList{"S-" + slipName(SLIP_T5) + " - Joint Bank"});
    QCOMPARE(rowLabels(tree->notesItem()), QStringList{"Ask about the T5"});
    QCOMPARE(keys(tree->formsItem()), listedForms(*taxpayer));
    QCOMPARE(static_cast<TreeItem*>(tree->formsItem()->child(0))->itemType(), int(FORM_SCH7));
    // The user's row and page stay where they were.
    QCOMPARE(tree->currentItem(), t1);
    QCOMPARE(tree->formsItem()->indexOfChild(t1), 1);
    QCOMPARE(page->shownType(), int(FORM_T1));
    QCOMPARE(page->shownId(), t1Id);
    QVERIFY(usersteps::keepPicture(f.window, "returntree", "page-after-a-scripted-share"));
    QVERIFY(usersteps::keepPicture(tree, "returntree", "tree-after-a-scripted-share"));

    // The script switches to the spouse: the tree and the person chooser
    // show the spouse, whose copy of the slip is marked shared.
    family->setCurIndv(CFamilyTaxData::kSpouse);
    IndividualTaxData* spouse = family->getSpouse();
    QCOMPARE(keys(tree->slipsItem()), listedSlips(*spouse));
    QCOMPARE(rowLabels(tree->slipsItem()), QStringList{"S-" + slipName(SLIP_T5) + " - Joint Bank"});
    QVERIFY(rowLabels(tree->notesItem()).isEmpty());
    QCOMPARE(keys(tree->formsItem()), listedForms(*spouse));
    auto* chooser = page->findChild<QComboBox*>("comboBox");
    QVERIFY(chooser);
    QCOMPARE(chooser->currentData(Qt::UserRole).toInt(), int(CFamilyTaxData::kSpouse));
    // The page shows one of the spouse's forms.
    QVERIFY(!page->pages().empty());
    const CTaxData_Form* shown = page->pages().front()->getFormData();
    bool spousesForm = false;
    for (const STRUCT_FORMDATA_ITEM_2004* item : spouse->m_formList)
        spousesForm = spousesForm || item->data == shown;
    QVERIFY(spousesForm);

    // Removed by the script, the spouse's copy leaves the tree.
    family->RemoveSlipData(spouse->m_slipList.front()->data);
    QVERIFY(rowLabels(tree->slipsItem()).isEmpty());
}

void TestReturnTreeScript::anAutoFillApplyReachesTheTreeModel()
{
    WindowFixture f;
    QVERIFY(f.ready);
    Form_Return* page = present(f, newFamily(singleRecord()));
    QVERIFY(page);
    CFamilyTaxData* family = page->familyData();
    // A second model on the same return, with no view at all.
    ReturnTreeModel bare;
    QAbstractItemModelTester tester(&bare, QAbstractItemModelTester::FailureReportingMode::QtTest);
    bare.showReturn(family);

    TDDTaxDataOnePerson record(2024);
    auto t4 = std::make_unique<TaxSlipT4>();
    t4->m_employerName = "Acme";
    t4->m_province = "ON";
    t4->m_boxValues["14"] = CString("52000.00");
    record.slips.add(std::move(t4));
    DataAFR options;
    options.fld_iFillOption.m_value = DataAFR::kAllElements;
    QCOMPARE(family->AutoFillReturn(record, &options), 0);

    // The slip made by the apply is marked so, in both trees.
    const QStringList expected{slipName(SLIP_T4) + " - Acme by Auto-Fill"};
    QCOMPARE(rowLabels(bare.slipsItem()), expected);
    QCOMPARE(rowLabels(page->folderView()->slipsItem()), expected);
    QCOMPARE(keys(bare.slipsItem()), listedSlips(*family->getCurIndvTaxData()));
    QCOMPARE(keys(bare.formsItem()), listedForms(*family->getCurIndvTaxData()));
    QCOMPARE(keys(page->folderView()->formsItem()), listedForms(*family->getCurIndvTaxData()));
}

QTEST_APPLESS_MAIN(TestReturnTreeScript)
#include "tst_returntreescript.moc"
