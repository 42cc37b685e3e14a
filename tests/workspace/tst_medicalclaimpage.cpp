// The couple's choice of who claims the medical expenses, on the T1's
// Medical expenses page: asked of a couple in one file, answered in the
// page's box, and followed at once by both returns' line 33099.
#include <QtTest>

#include "common/modalsteps.h"
#include "returnpagefixture.h"

#include <QComboBox>

using namespace returnpage;

class TestMedicalClaimPage : public QObject
{
    Q_OBJECT
private slots:
    void spouseClaimsTheCouplesExpenses();
};

void TestMedicalClaimPage::spouseClaimsTheCouplesExpenses()
{
    WindowFixture f;
    QVERIFY(f.ready);
    f.window->resize(1280, 800);
    CFamilyTaxData* family = newFamily(coupledRecord());
    TaxData_T1New* mine = family->getTaxpayer()->GetT1();
    TaxData_T1New* theirs = family->getSpouse()->GetT1();
    // Ann: 60,000 of other income and 3,000 of her own medical expenses;
    // Bob: 20,000. Claimed by Bob, 3,000 - 600 (3 % of 20,000) = 2,400.
    mine->line13000NotOnSlip.m_value = 60000.0;
    mine->MedicalOwn1.m_value = 3000.0;
    theirs->line13000NotOnSlip.m_value = 20000.0;
    family->Calculate(-1, nullptr);
    QCOMPARE(mine->line33099MedicalExpenses.m_value, 3000.0);
    Form_Return* page = present(f, family);
    QVERIFY(page);
    QApplication::setActiveWindow(f.window);

    // Ann's page: the question, answered No.
    QVERIFY(page->goToField("MedicalClaimAll"));
    QComboBox* box = nullptr;
    for (BaseTaxPage* p : page->allPages())
        if (auto* c = p->findChild<QComboBox*>("fld_MedicalClaimAll"))
            box = c;
    QVERIFY(box);
    QTRY_VERIFY(box->isVisible());

    // Bob's page: Yes; his return claims both.
    auto* chooser = page->findChild<QComboBox*>("comboBox");
    QVERIFY(chooser);
    for (int i = 0; i < chooser->count(); ++i)
        if (chooser->itemData(i, Qt::UserRole).toInt() == CFamilyTaxData::kSpouse)
            chooser->setCurrentIndex(i);
    QApplication::processEvents();
    QCOMPARE(page->familyData()->getCurIndv(), CFamilyTaxData::kSpouse);
    QVERIFY(page->goToField("MedicalClaimAll"));
    box = nullptr;
    for (BaseTaxPage* p : page->allPages())
        if (auto* c = p->findChild<QComboBox*>("fld_MedicalClaimAll"); c && c->isVisible())
            box = c;
    QVERIFY(box);
    const int yes = box->findData(1);
    QVERIFY(yes >= 0);
    box->setCurrentIndex(yes);
    QTRY_COMPARE(theirs->MedicalClaimAll.m_value, 1);
    QTRY_COMPARE(theirs->line33099MedicalExpenses.m_value, 3000.0);
    QCOMPARE(theirs->line33200AllowableMedical.m_value, 2400.0);
    QCOMPARE(mine->line33099MedicalExpenses.m_value, 0.0);
    QApplication::processEvents();
    QVERIFY(f.window->grab().save(modalsteps::artefactPath("medical-claimed-by-spouse.png")));
}

QTEST_APPLESS_MAIN(TestMedicalClaimPage)
#include "tst_medicalclaimpage.moc"
