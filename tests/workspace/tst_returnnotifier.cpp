// The open-return page follows the return through what the return
// announces: a change made on the model alone shows in the tree and the
// result lines, and an edit typed on a page reaches them only that way.
#include <QtTest>

#include "e2e/usersteps.h"
#include "model/returnchanges.h"
#include "returnpagefixture.h"

using namespace returnpage;

namespace {

constexpr int kSchedule7 = 7;

QString resultLine(Form_Return* page)
{
    auto* line = page->findChild<QLabel*>("lblResultLine1");
    return line ? line->text() : QString();
}

} // namespace

class TestReturnNotifier : public QObject
{
    Q_OBJECT
private slots:
    void aChangeOnTheModelShowsInTreeAndResultLines();
    void anEditTypedReachesTheResultLinesThroughTheNotifierAlone();
    void sharingASlipReachesBothTreesThroughTheNotifierAlone();
};

void TestReturnNotifier::aChangeOnTheModelShowsInTreeAndResultLines()
{
    WindowFixture f;
    Form_Return* page = present(f, newFamily(singleRecord()));
    QVERIFY(page);
    CFamilyTaxData* family = page->familyData();
    QVERIFY(!rowOf(page->folderView(), FROM_FORM, kSchedule7));
    QCOMPARE(rowLabels(page->folderView()->slipsItem()).size(), 0);
    const QString before = resultLine(page);

    // Nobody tells the page: the return itself announces the operation, once.
    QSignalSpy calculated(&family->changes(), &ReturnChangeNotifier::calculated);
    {
        ReturnChangeGuard change(family->changes());
        STRUCT_SLIPDATA_ITEM_2004* t4 = family->NewSlipData(kSlipT4, 0, 0);
        QVERIFY(t4 && t4->data);
        // 50,000 of employment income with no tax withheld: tax is owed
        // (the income is far above the basic personal amount).
        t4->data->findField("box14EmploymentIncome")->setText("50000");
        family->NewFormDataItem(kSchedule7, 0, true, 0, true);
        family->Calculate(FROM_SLIP, t4->data);
        // Nothing shows before the operation ends.
        QCOMPARE(rowLabels(page->folderView()->slipsItem()).size(), 0);
        QCOMPARE(resultLine(page), before);
    }
    QCOMPARE(calculated.count(), 1);
    QCOMPARE(rowLabels(page->folderView()->slipsItem()).size(), 1);
    QVERIFY(rowOf(page->folderView(), FROM_FORM, kSchedule7));
    QVERIFY(resultLine(page) != before);
    QVERIFY2(usersteps::balanceOf(resultLine(page)) > 0, qPrintable(resultLine(page)));
    QVERIFY(usersteps::keepPicture(f.window, "returnnotifier", "tree-and-results-after-model-change"));
}

void TestReturnNotifier::anEditTypedReachesTheResultLinesThroughTheNotifierAlone()
{
    WindowFixture f;
    Form_Return* page = present(f, newFamily(singleRecord()));
    QVERIFY(page);
    CFamilyTaxData* family = page->familyData();
    page->addTaxSlip(kSlipT4);
    const QString before = resultLine(page);
    const QStringList slipRows = rowLabels(page->folderView()->slipsItem());
    QCOMPARE(slipRows.size(), 1);

    // With the return's announcements held back, an edit is stored and
    // calculated, but the page learns nothing of it.
    family->changes().blockSignals(true);
    QVERIFY(usersteps::typeInto(page, "box14EmploymentIncome", "50000"));
    family->changes().blockSignals(false);
    QCOMPARE(resultLine(page), before);

    // The next edit is announced, and the page shows where the return is.
    QVERIFY(usersteps::typeInto(page, "box22IncomeTaxDeducted", "1000"));
    QVERIFY(resultLine(page) != before);
    QVERIFY2(usersteps::balanceOf(resultLine(page)) > 0, qPrintable(resultLine(page)));
    QCOMPARE(rowLabels(page->folderView()->slipsItem()), slipRows);
}

void TestReturnNotifier::sharingASlipReachesBothTreesThroughTheNotifierAlone()
{
    WindowFixture f;
    Form_Return* page = present(f, newFamily(coupledRecord()));
    QVERIFY(page);
    CFamilyTaxData* family = page->familyData();
    const int taxpayer = family->getCurIndv();
    // A joint investment slip, one a couple may share.
    page->addTaxSlip(SLIP_T5);
    // The new slip's row is the tree's current one: the commands act on it.
    const QStringList before = rowLabels(page->folderView()->slipsItem());
    QCOMPARE(before.size(), 1);
    QVERIFY(!before.first().startsWith("S-"));
    const auto& slips = family->getCurIndvTaxData()->m_slipList;
    QCOMPARE(int(slips.size()), 1);
    CTaxData_Form* t5 = slips.front()->data;
    QVERIFY(t5);

    // Shared: the return announces both persons' slips, and the tree marks
    // the slip shared.
    QSignalSpy items(&family->changes(), &ReturnChangeNotifier::itemsChanged);
    f.action("actionShare_slip_with_spouse")->trigger();
    QVERIFY2(family->IsTaxSlipSharedWithSpouse(t5), qPrintable(f.promptTexts().join('|')));
    QList<QPair<int, int>> announced;
    for (const QList<QVariant>& args : items)
        announced << qMakePair(args.at(0).toInt(), args.at(1).toInt());
    QVERIFY(announced.contains(qMakePair(int(CFamilyTaxData::kTaxpayer), int(FROM_SLIP))));
    QVERIFY(announced.contains(qMakePair(int(CFamilyTaxData::kSpouse), int(FROM_SLIP))));
    const QStringList shared = rowLabels(page->folderView()->slipsItem());
    QCOMPARE(shared.size(), 1);
    QVERIFY2(shared.first().startsWith("S-"), qPrintable(shared.first()));
    QCOMPARE(f.promptTexts().last(),
             QString("Tax form/slip is shared to spouse's return, make sure shared tax forms are claimed properly."));

    // The spouse's tree holds the copy, marked shared too.
    QVERIFY(usersteps::switchTo(page, CFamilyTaxData::kSpouse));
    const QStringList spouseRows = rowLabels(page->folderView()->slipsItem());
    QCOMPARE(spouseRows.size(), 1);
    QVERIFY2(spouseRows.first().startsWith("S-"), qPrintable(spouseRows.first()));
    QVERIFY(usersteps::switchTo(page, taxpayer));
    TreeItem* row = static_cast<TreeItem*>(page->folderView()->slipsItem()->child(0));
    page->folderView()->setCurrentItem(row);

    // With the announcements held back, un-sharing is done but the page
    // refreshes nothing by itself: only the notifier moves the tree.
    family->changes().blockSignals(true);
    f.action("actionUn_share_slip_with_spouse")->trigger();
    family->changes().blockSignals(false);
    QVERIFY(!family->IsTaxSlipSharedWithSpouse(t5));
    QCOMPARE(f.promptTexts().last(), QString("Tax slip is unshared from spouse's return."));
    QCOMPARE(rowLabels(page->folderView()->slipsItem()), shared);
}

QTEST_APPLESS_MAIN(TestReturnNotifier)
#include "tst_returnnotifier.moc"
