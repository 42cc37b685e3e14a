// The return tree's model on its own, with no view: given a return it builds
// the six branches from the current person's lists and follows what the
// return announces, branch by branch, keeping the rows of items that stay.
// Every change is made through the return's own operations, as a script or
// another window would make it. (An Auto-fill apply, whose records belong to
// the agency data, is followed in tests/workspace/tst_returntreescript.cpp.)
#include <QtTest>
#include <QAbstractItemModelTester>
#include <QItemSelectionModel>

#include "model/pages/treerows.h"
#include "companion/forms/slips/slips_employment.h"
#include "companion/forms/slips/slips_investment.h"
#include "companion/forms/wizard/taxnote.h"
#include "model/formorder.h"
#include "model/modelfixture.h"
#include "model/returnchanges.h"
#include "model/ui/returntreemodel.h"

#include <memory>

using namespace modelfixture;

using namespace treerows;

namespace {

constexpr int kSingle = 5;
constexpr int kMarried = 0;

// A return shown by a tree model, checked by Qt's model tester at every
// change.
struct Shown
{
    explicit Shown(bool coupled)
    {
        NewReturnBasicData data = newReturn(coupled ? kMarried : kSingle, coupled);
        family.NewData(&data);
        family.Calculate(-1, nullptr);
        model.showReturn(&family);
    }
    CFamilyTaxData family;
    ReturnTreeModel model;
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::QtTest};
    IndividualTaxData* person() const { return family.getCurIndvTaxData(); }
};

QStringList labels(const TreeItem* branch)
{
    QStringList out;
    for (int i = 0; i < branch->childCount(); ++i)
        out << branch->child(i)->text(0);
    return out;
}

QList<TreeItem*> rows(const TreeItem* branch)
{
    QList<TreeItem*> out;
    for (int i = 0; i < branch->childCount(); ++i)
        out << static_cast<TreeItem*>(branch->child(i));
    return out;
}

// What the branch of that kind should list.
QStringList listed(const IndividualTaxData& person, int kind)
{
    return kind == FROM_SLIP ? listedSlips(person) : kind == FROM_NOTE ? listedNotes(person) : listedForms(person);
}

QString formName(int type)
{
    return QString::fromUtf8(getFormName(ENUMTYPE_FORM(type)));
}

STRUCT_SLIPDATA_ITEM_2004* addT5(CFamilyTaxData& family, const QString& payer)
{
    STRUCT_SLIPDATA_ITEM_2004* slip = family.NewSlipData(SLIP_T5, 0, 0);
    static_cast<TaxData_Slip_T5*>(slip->data)->PayerName.setText(payer);
    family.Calculate(FROM_SLIP, slip->data);
    return slip;
}

} // namespace

class TestReturnTreeFollows : public QObject
{
    Q_OBJECT
private slots:
    void branchesAreBuiltFromTheReturn();
    void addingAndRemovingAnItemChangesOnlyItsBranch_data();
    void addingAndRemovingAnItemChangesOnlyItsBranch();
    void theCurrentRowStaysOnItsItem();
    void aNewOrderOfTheFormsMovesTheRows();
    void sharingMarksTheSlipInBothPersonsTrees();
    void aPersonSwitchShowsTheOtherPersonOnly();
    void aRecalculationOfALargeReturnOnlyRelabels();
    void aReturnClosedFirstLeavesNothingToReadBack();
};

void TestReturnTreeFollows::branchesAreBuiltFromTheReturn()
{
    Shown s(false);
    QStringList heads;
    for (int i = 0; i < s.model.topLevelItemCount(); ++i)
        heads << s.model.topLevelItem(i)->text(0);
    QCOMPARE(heads, (QStringList{"Start", "Tax Slips", "Express Wizard", "Tax Notes", "Tax Forms", "Result"}));
    QCOMPARE(s.model.slipsItem()->toolTip(0), QString("Right click to add more tax slips"));
    QVERIFY(!listedForms(*s.person()).isEmpty());
    QCOMPARE(keys(s.model.formsItem()), listedForms(*s.person()));
    QCOMPARE(s.model.formsItem()->child(0)->text(0), formName(FORM_T1));
    QVERIFY(labels(s.model.slipsItem()).isEmpty());
    // Shown again, nothing is doubled.
    s.model.showReturn(&s.family);
    QCOMPARE(s.model.topLevelItemCount(), 6);
    QCOMPARE(keys(s.model.formsItem()), listedForms(*s.person()));
}

void TestReturnTreeFollows::addingAndRemovingAnItemChangesOnlyItsBranch_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("a slip") << int(FROM_SLIP);
    QTest::newRow("a note") << int(FROM_NOTE);
    QTest::newRow("a form") << int(FROM_FORM);
}

void TestReturnTreeFollows::addingAndRemovingAnItemChangesOnlyItsBranch()
{
    QFETCH(int, kind);
    Shown s(false);
    // A slip and a note there already: their rows must outlive the change.
    addT5(s.family, "First Bank");
    STRUCT_NOTEDATA_ITEM_2004* oldNote = s.family.NewNoteData(0);
    static_cast<TaxData_TaxNote*>(oldNote->data)->Title.setText("Receipts");
    s.family.Calculate(-1, nullptr);
    TreeItem* branch = kind == FROM_SLIP ? s.model.slipsItem() : kind == FROM_NOTE ? s.model.notesItem() : s.model.formsItem();
    QList<TreeItem*> others;
    for (TreeItem* b : {s.model.slipsItem(), s.model.notesItem(), s.model.formsItem()})
        if (b != branch)
            others << rows(b);
    const QList<TreeItem*> before = rows(branch);
    const QStringList labelsBefore = labels(branch);

    CTaxData_Form* added = nullptr;
    QString label;
    {
        ReturnChangeGuard change(s.family.changes());
        if (kind == FROM_SLIP) {
            added = addT5(s.family, "Second Bank")->data;
            label = slipName(SLIP_T5) + " - Second Bank";
        } else if (kind == FROM_NOTE) {
            added = s.family.NewNoteData(0)->data;
            static_cast<TaxData_TaxNote*>(added)->Title.setText("Call the bank");
            label = "Call the bank";
        } else {
            added = s.family.NewFormDataItem(FORM_T778, 0, true, 0, true)->data;
            label = formName(FORM_T778);
        }
        s.family.Calculate(-1, nullptr);
        // Nothing moves before the operation ends.
        QCOMPARE(rows(branch), before);
    }
    // The recalculation may bring forms of its own: the branch lists what
    // the person's list holds, the new item among them.
    QVERIFY(branch->childCount() > before.size());
    QCOMPARE(keys(branch), listed(*s.person(), kind));
    QVERIFY2(labels(branch).contains(label), qPrintable(labels(branch).join('|')));
    // The rows there before are the same rows, with the same labels.
    for (TreeItem* row : before)
        QVERIFY(rows(branch).contains(row));
    QList<TreeItem*> othersAfter;
    for (TreeItem* b : {s.model.slipsItem(), s.model.notesItem(), s.model.formsItem()})
        if (b != branch)
            othersAfter << rows(b);
    QCOMPARE(othersAfter, others);

    // Removed, its row goes and the others stay.
    if (kind == FROM_SLIP)
        s.family.RemoveSlipData(added);
    else if (kind == FROM_NOTE)
        s.family.RemoveNoteData(added);
    else
        s.family.RemoveFormData(added);
    s.family.Calculate(-1, nullptr);
    QCOMPARE(keys(branch), listed(*s.person(), kind));
    QVERIFY(!labels(branch).contains(label));
    for (TreeItem* row : before)
        QVERIFY(rows(branch).contains(row));
    if (kind != FROM_FORM) {
        QCOMPARE(rows(branch), before);
        QCOMPARE(labels(branch), labelsBefore);
    }
}

void TestReturnTreeFollows::theCurrentRowStaysOnItsItem()
{
    Shown s(false);
    QItemSelectionModel selection(&s.model);
    TreeItem* t1 = rows(s.model.formsItem()).first();
    QCOMPARE(t1->itemType(), int(FORM_T1));
    selection.setCurrentIndex(s.model.indexOf(t1), QItemSelectionModel::ClearAndSelect);
    // A form that lands ahead of the T1 in the person's list.
    {
        ReturnChangeGuard change(s.family.changes());
        STRUCT_FORMDATA_ITEM_2004* added = s.family.NewFormDataItem(FORM_SCH7, 0, true, 0, true);
        s.person()->m_formList.remove(added);
        s.person()->m_formList.push_front(added);
    }
    QCOMPARE(rows(s.model.formsItem()).first()->itemType(), int(FORM_SCH7));
    QCOMPARE(keys(s.model.formsItem()), listedForms(*s.person()));
    QCOMPARE(s.model.itemAt(selection.currentIndex()), t1);
    QCOMPARE(selection.currentIndex().row(), 1);
    QVERIFY(selection.isSelected(s.model.indexOf(t1)));
}

void TestReturnTreeFollows::aNewOrderOfTheFormsMovesTheRows()
{
    Shown s(false);
    s.family.NewFormDataItem(FORM_SCH7, 0, true, 0, true);
    s.family.NewFormDataItem(FORM_T778, 0, true, 0, true);
    s.family.Calculate(-1, nullptr);
    QItemSelectionModel selection(&s.model);
    std::vector<STRUCT_FORMDATA_ITEM_2004*> order = movableForms(*s.person());
    QVERIFY(order.size() >= 2);
    TreeItem* lastRow = s.model.findRow(FROM_FORM, order.back()->id);
    QVERIFY(lastRow);
    selection.setCurrentIndex(s.model.indexOf(lastRow), QItemSelectionModel::ClearAndSelect);
    std::reverse(order.begin(), order.end());
    QVERIFY(applyFormOrder(s.family, order));
    QCOMPARE(keys(s.model.formsItem()), listedForms(*s.person()));
    // The selected row moved with its form.
    QCOMPARE(s.model.itemAt(selection.currentIndex()), lastRow);
    QCOMPARE(selection.currentIndex().row(), s.model.formsItem()->indexOfChild(lastRow));
}

void TestReturnTreeFollows::sharingMarksTheSlipInBothPersonsTrees()
{
    Shown s(true);
    const int taxpayer = s.family.getCurIndv();
    STRUCT_SLIPDATA_ITEM_2004* t5 = addT5(s.family, "Joint Bank");
    const QString name = slipName(SLIP_T5) + " - Joint Bank";
    QCOMPARE(labels(s.model.slipsItem()), QStringList{name});
    TreeItem* row = rows(s.model.slipsItem()).first();

    QVERIFY(s.family.ShareTaxSlipWithSpouse(t5->data, 0));
    // The same row, marked shared.
    QCOMPARE(rows(s.model.slipsItem()), QList<TreeItem*>{row});
    QCOMPARE(labels(s.model.slipsItem()), QStringList{"S-" + name});
    // The spouse's tree holds the copy, marked too.
    s.family.setCurIndv(CFamilyTaxData::kSpouse);
    QCOMPARE(keys(s.model.slipsItem()), listedSlips(*s.person()));
    QCOMPARE(labels(s.model.slipsItem()), QStringList{"S-" + name});
    CTaxData_Form* copy = s.person()->m_slipList.front()->data;

    // Un-shared from the spouse's side: neither tree marks it any more.
    s.family.UnShareTaxSlipWithSpouse(copy);
    QVERIFY(!s.family.IsTaxSlipSharedWithSpouse(copy));
    QCOMPARE(keys(s.model.slipsItem()), listedSlips(*s.person()));
    for (const QString& label : labels(s.model.slipsItem()))
        QVERIFY2(!label.startsWith("S-"), qPrintable(label));
    s.family.setCurIndv(taxpayer);
    QCOMPARE(labels(s.model.slipsItem()), QStringList{name});
}

void TestReturnTreeFollows::aPersonSwitchShowsTheOtherPersonOnly()
{
    Shown s(true);
    // The taxpayer has a Schedule 7 and a slip; the spouse has neither.
    s.family.NewFormDataItem(FORM_SCH7, 0, true, 0, true);
    addT5(s.family, "Her Bank");
    QVERIFY(s.model.findRow(FROM_FORM, s.person()->m_formList.back()->id));
    QItemSelectionModel selection(&s.model);
    selection.setCurrentIndex(s.model.indexOf(rows(s.model.slipsItem()).first()), QItemSelectionModel::ClearAndSelect);
    QSignalSpy switched(&s.family.changes(), &ReturnChangeNotifier::personSwitched);

    s.family.setCurIndv(CFamilyTaxData::kSpouse);
    QCOMPARE(switched.count(), 1);
    IndividualTaxData* spouse = s.family.getSpouse();
    QCOMPARE(keys(s.model.formsItem()), listedForms(*spouse));
    QVERIFY(labels(s.model.slipsItem()).isEmpty());
    for (const TreeItem* row : rows(s.model.formsItem()))
        QVERIFY(row->itemType() != FORM_SCH7);
    // The taxpayer's row went with her; nothing of hers is current.
    QVERIFY(!selection.currentIndex().isValid() || !s.model.itemAt(selection.currentIndex())->parent());

    s.family.setCurIndv(CFamilyTaxData::kTaxpayer);
    QCOMPARE(keys(s.model.formsItem()), listedForms(*s.family.getTaxpayer()));
    QCOMPARE(labels(s.model.slipsItem()), QStringList{slipName(SLIP_T5) + " - Her Bank"});
}

void TestReturnTreeFollows::aRecalculationOfALargeReturnOnlyRelabels()
{
    Shown s(false);
    for (int i = 0; i < 150; ++i) {
        STRUCT_SLIPDATA_ITEM_2004* slip = s.family.NewSlipData(SLIP_T4, 0, 0);
        static_cast<TaxData_Slip_T4*>(slip->data)->box14EmploymentIncome.m_value = 1000;
    }
    s.family.Calculate(-1, nullptr);
    QCOMPARE(s.model.slipsItem()->childCount(), 150);
    QSignalSpy inserted(&s.model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&s.model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(&s.model, &QAbstractItemModel::modelReset);
    int layouts = 0;
    connect(&s.model, &QAbstractItemModel::layoutChanged, this, [&layouts] { ++layouts; });
    QSignalSpy relabelled(&s.model, &QAbstractItemModel::dataChanged);
    // One slip gets its employer's name, and the return is recalculated.
    auto* seventh = *std::next(s.person()->m_slipList.begin(), 6);
    static_cast<TaxData_Slip_T4*>(seventh->data)->EmployerName.setText("Acme");
    s.family.Calculate(FROM_SLIP, seventh->data);
    QCOMPARE(inserted.count() + removed.count() + reset.count() + layouts, 0);
    QCOMPARE(relabelled.count(), 1);
    QCOMPARE(s.model.itemAt(relabelled.first().at(0).toModelIndex())->itemId(), seventh->id);
    QCOMPARE(s.model.slipsItem()->child(6)->text(0), slipName(SLIP_T4) + " - Acme");
}

void TestReturnTreeFollows::aReturnClosedFirstLeavesNothingToReadBack()
{
    // The page frees its return before its widgets go: the tree's model must
    // not read the freed return afterwards.
    ReturnTreeModel model;
    {
        auto family = std::make_unique<CFamilyTaxData>();
        NewReturnBasicData data = newReturn(kSingle, false);
        family->NewData(&data);
        family->Calculate(-1, nullptr);
        model.showReturn(family.get());
        QVERIFY(model.formsItem()->childCount() > 0);
        QCOMPARE(model.family(), family.get());
    }
    QVERIFY(!model.family());
    model.followAll();
    QCOMPARE(model.formsItem()->childCount(), 0);
    QVERIFY(!model.dataObject(model.resultItem()));
}

QTEST_MAIN(TestReturnTreeFollows)
#include "tst_returntreefollows.moc"
