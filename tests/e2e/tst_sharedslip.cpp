// A joint account's T5 on the real window of a coupled Ontario return: shared
// with the spouse from the Slips menu, its share typed on either side, the
// family reports its interest once.
#include <QtTest>

#include "companion/forms/slips/slips_investment.h"
#include "usersteps.h"

using namespace usersteps;

namespace {

constexpr int kSlipT5 = SLIP_T5;

double shownShare(Form_Return* page)
{
    bool ok = false;
    const double value = shownText(page, "SharePercent").toDouble(&ok);
    return ok ? value : -1;
}

double line12100(Form_Return* page, int person)
{
    CFamilyTaxData* family = page->familyData();
    IndividualTaxData* side = person == CFamilyTaxData::kSpouse ? family->getSpouse() : family->getTaxpayer();
    return side->GetT1()->line12100InterestIncome.m_value;
}

} // namespace

class TestSharedSlip : public QObject
{
    Q_OBJECT
private slots:
    // Box 13 interest of 1,000.00: shared as a joint account is, half each
    // (500.00 + 500.00); 60 % typed on the taxpayer's slip gives 600.00 and
    // 400.00; 30 % typed on the spouse's slip gives 700.00 and 300.00.
    void jointT5IsReportedOnce()
    {
        WindowFixture f;
        QVERIFY(f.ready);
        CFamilyTaxData* family = newFamily(coupledRecord());
        auto* t5 = static_cast<TaxData_Slip_T5*>(family->getTaxpayer()->NewSlipData(kSlipT5, 0, 0)->data);
        t5->PayerName.m_value = CString("Caisse Populaire");
        t5->box13Interest.m_value = 1000;
        family->Calculate(-1, nullptr);
        Form_Return* page = present(f, family);
        QVERIFY(page);

        QVERIFY(select(page, rowOf(page->folderView(), FROM_SLIP, kSlipT5)));
        QCOMPARE(shownShare(page), 100.0);
        f.action("actionShare_slip_with_spouse")->trigger();
        QApplication::processEvents();
        QVERIFY(family->IsTaxSlipSharedWithSpouse(t5));
        QCOMPARE(shownShare(page), 50.0);
        QCOMPARE(line12100(page, CFamilyTaxData::kTaxpayer), 500.0);
        QCOMPARE(line12100(page, CFamilyTaxData::kSpouse), 500.0);

        QVERIFY(typeInto(page, "SharePercent", "60"));
        QCOMPARE(line12100(page, CFamilyTaxData::kTaxpayer), 600.0);
        QCOMPARE(line12100(page, CFamilyTaxData::kSpouse), 400.0);

        QVERIFY(switchTo(page, CFamilyTaxData::kSpouse));
        QVERIFY(select(page, rowOf(page->folderView(), FROM_SLIP, kSlipT5)));
        QCOMPARE(shownShare(page), 40.0);
        QVERIFY(typeInto(page, "SharePercent", "30"));
        QVERIFY(page->goToField("SharePercent"));
        QVERIFY(keepPicture(f.window, "e2e_sharedslip", "spouse-t5-share-box"));
        QCOMPARE(line12100(page, CFamilyTaxData::kTaxpayer), 700.0);
        QCOMPARE(line12100(page, CFamilyTaxData::kSpouse), 300.0);
        QVERIFY(page->goToField("shareInterest"));
        QCOMPARE(shownText(page, "shareInterest"), QString("300.00"));
        QVERIFY(keepPicture(f.window, "e2e_sharedslip", "spouse-t5-30-percent"));

        QVERIFY(switchTo(page, CFamilyTaxData::kTaxpayer));
        QVERIFY(select(page, rowOf(page->folderView(), FROM_SLIP, kSlipT5)));
        QCOMPARE(shownShare(page), 70.0);
    }
};

QTEST_APPLESS_MAIN(TestSharedSlip)
#include "tst_sharedslip.moc"
