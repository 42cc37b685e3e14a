// The T2202 page in the window has the educational institution's name and
// address, typed like any box; the name is what the return tree shows the
// slip by, not the program's name.
#include <QtTest>

#include "common/modalsteps.h"
#include "e2e/usersteps.h"
#include "returnpagefixture.h"

#include "companion/forms/slips/slips_other.h"

using namespace returnpage;

namespace {

constexpr int kSlipT2202 = 25;

} // namespace

class TestT2202Page : public QObject
{
    Q_OBJECT
private slots:
    void institutionIsTypedAndNamesTheSlip();
};

void TestT2202Page::institutionIsTypedAndNamesTheSlip()
{
    WindowFixture f;
    QVERIFY(f.exposed);
    CFamilyTaxData* family = newFamily(singleRecord());
    Form_Return* page = present(f, family);
    QVERIFY(page);
    page->addTaxSlip(kSlipT2202);
    QApplication::processEvents();

    // The program first, as a person fills the slip from its top: the row
    // names the program while the slip has no institution.
    QVERIFY(usersteps::typeInto(page, "box10School", QStringLiteral("BSc Biology")));
    FolderView* tree = page->folderView();
    QVERIFY(tree);
    TreeItem* row = rowOf(tree, FROM_SLIP, kSlipT2202);
    QVERIFY(row);
    QCOMPARE(row->text(0), QStringLiteral("T2202 Tuition and Enrolment Certificate - BSc Biology"));

    QVERIFY(usersteps::typeInto(page, "InstitutionName", QStringLiteral("Carleton University")));
    QVERIFY(usersteps::typeInto(page, "InstitutionAddress", QStringLiteral("1125 Colonel By Drive, Ottawa ON K1S 5B6")));
    row = rowOf(tree, FROM_SLIP, kSlipT2202);
    QVERIFY(row);
    QCOMPARE(row->text(0), QStringLiteral("T2202 Tuition and Enrolment Certificate - Carleton University"));

    const STRUCT_SLIPDATA_ITEM_2004* item = family->getTaxpayer()->m_slipList.empty()
                                                ? nullptr
                                                : family->getTaxpayer()->m_slipList.front();
    QVERIFY(item);
    auto* slip = dynamic_cast<TaxData_Slip_T2202*>(item->data);
    QVERIFY(slip);
    QCOMPARE(QString(slip->InstitutionName.m_value), QStringLiteral("Carleton University"));
    QCOMPARE(QString(slip->InstitutionAddress.m_value), QStringLiteral("1125 Colonel By Drive, Ottawa ON K1S 5B6"));
    QCOMPARE(QString(slip->box10School.m_value), QStringLiteral("BSc Biology"));

    QLineEdit* name = editor(page, "InstitutionName");
    QVERIFY(name);
    usersteps::bringToFront(page, name);
    QApplication::processEvents();
    // The name and the address show whole, as typed: their boxes take the
    // page's width rather than a figure's.
    for (const char* field : {"InstitutionName", "InstitutionAddress"}) {
        QLineEdit* box = editor(page, field);
        QVERIFY(box);
        const int needed = box->fontMetrics().horizontalAdvance(box->text()) + 2 * box->fontMetrics().averageCharWidth();
        QVERIFY2(box->contentsRect().width() >= needed,
                 qPrintable(QString("%1: %2 wide for %3").arg(field).arg(box->contentsRect().width()).arg(needed)));
    }
    QVERIFY(f.window->grab().save(modalsteps::artefactPath(QStringLiteral("t2202-page.png"))));
}

QTEST_APPLESS_MAIN(TestT2202Page)
#include "tst_t2202page.moc"
