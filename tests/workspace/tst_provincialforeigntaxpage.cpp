// The provincial foreign tax credit on the tax form's page in the window:
// its line on the 428, read-only, with the plug-in's figure, on the row
// where the province's form prints it (the ON428 after its tax reduction,
// the BC428 before its tax reduction).
#include <QtTest>

#include "common/modalsteps.h"
#include "provincialpagekit.h"

#include "companion/forms/fields.h"
#include "companion/forms/taxtypes.h"

using namespace returnpage;
using namespace provincialpage;

class TestProvincialForeignTaxPage : public QObject
{
    Q_OBJECT
private slots:
    void creditLineShowsTheCalculation_data();
    void creditLineShowsTheCalculation();
};

// Ann, 40,000 of other income and a T5 with 10,000 of foreign income and
// 1,500 of foreign tax: the federal credit is 1,028.85; in Ontario the
// credit is 379.77 and line 42800 2,119.08, in British Columbia 389.58 and
// 1,558.33 (both worked in tests/model/tst_provincialforeigntax.cpp).
void TestProvincialForeignTaxPage::creditLineShowsTheCalculation_data()
{
    QTest::addColumn<int>("province");
    QTest::addColumn<int>("formType");
    QTest::addColumn<QString>("row");      // the field of the form's place
    QTest::addColumn<QString>("rowAfter"); // the line the form prints below it
    QTest::addColumn<QString>("credit");
    QTest::addColumn<double>("line42800");
    QTest::addColumn<QString>("picture");
    QTest::newRow("ON, after the tax reduction") << kOntario << 24 << "foreignTaxCredit" << "lowIncomeCredit"
                                                 << "379.77" << 2119.08 << "on428-foreign-tax.png";
    QTest::newRow("BC, before the tax reduction") << int(PROV_BC) << 41 << "foreignTaxCreditBeforeReductions" << "taxReduction"
                                                  << "389.58" << 1558.33 << "bc428-foreign-tax.png";
}

void TestProvincialForeignTaxPage::creditLineShowsTheCalculation()
{
    QFETCH(int, province);
    QFETCH(int, formType);
    QFETCH(QString, row);
    QFETCH(QString, rowAfter);
    QFETCH(QString, credit);
    QFETCH(double, line42800);
    QFETCH(QString, picture);
    WindowFixture f;
    QVERIFY(f.exposed);
    NewReturnBasicData record = singleRecord();
    record.TaxPronv = province;
    CFamilyTaxData* family = newFamily(record);
    IndividualTaxData* person = family->getTaxpayer();
    person->GetT1()->line13000NotOnSlip.m_value = 40000;
    constexpr int kSlipT5 = 8;
    STRUCT_SLIPDATA_ITEM_2004* slip = person->NewSlipData(kSlipT5, 0, 0);
    QVERIFY(slip);
    QVERIFY(slip->data->findField("box15Foreign")->setText(QStringLiteral("10000")));
    QVERIFY(slip->data->findField("box16ForeignTax")->setText(QStringLiteral("1500")));
    family->Calculate(-1, nullptr);
    QCOMPARE(person->GetT1()->line42800ProvincialTax.m_value, line42800);

    Form_Return* page = openFormRow(f, family, formType);
    QVERIFY(page);

    const CTaxData_Form* form = person->GetFormData(formType, false);
    QVERIFY(form);
    const CField* shown = form->findField(row);
    QVERIFY(shown);
    QLineEdit* editor = lineEditorFor(page, shown);
    QVERIFY(editor);
    QVERIFY(isLocked(editor));
    QCOMPARE(figureIn(editor), credit);
    // The line the form prints below it stands below it on the page.
    QLineEdit* below = lineEditorFor(page, form->findField(rowAfter));
    QVERIFY(below);
    QTabWidget* tabs = tabsAround(editor);
    QVERIFY(tabs);
    QVERIFY(showTabOf(tabs, editor));
    QVERIFY(below->mapTo(page, QPoint()).y() > editor->mapTo(page, QPoint()).y());
    QVERIFY(f.window->grab().save(modalsteps::artefactPath(picture)));
}

QTEST_APPLESS_MAIN(TestProvincialForeignTaxPage)
#include "tst_provincialforeigntaxpage.moc"
