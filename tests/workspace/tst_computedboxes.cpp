// A box the calculation fills on every pass takes no typing: it is shown
// read-only, says so in its tool tip, and a figure typed at it changes
// nothing (a box that looked editable and put the figure back on Tab would
// throw the preparer's entry away without a word).
#include <QtTest>

#include "common/modalsteps.h"
#include "companion/forms/schedules/taxdata_sch2.h"
#include "returnpagefixture.h"

using namespace returnpage;

class TestComputedBoxes : public QObject
{
    Q_OBJECT
private slots:
    void calculatedBoxIsReadOnly_data();
    void calculatedBoxIsReadOnly();
};

void TestComputedBoxes::calculatedBoxIsReadOnly_data()
{
    QTest::addColumn<int>("formType");
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("coupled");
    QTest::addColumn<QString>("tip");
    // Schedule 2, line 35200: the spouse's age amount, worked out from the
    // spouse's age and net income (nil for a spouse under 65).
    QTest::newRow("Schedule 2, 35200") << int(FORM_SCH2) << QString("SpouseAgeAmount") << false << QString("computed");
    // Line 32600: the schedule's total.
    QTest::newRow("Schedule 2, 32600") << int(FORM_SCH2) << QString("line32600Total") << false << QString("computed");
    // A couple in one file: the spouse's pension income amount (35500)
    // comes from the spouse's own return.
    QTest::newRow("Schedule 2, 35500, couple") << int(FORM_SCH2) << QString("SpousePensionAmount") << true
                                               << QString("filled in from elsewhere in the return");
}

void TestComputedBoxes::calculatedBoxIsReadOnly()
{
    QFETCH(int, formType);
    QFETCH(QString, field);
    QFETCH(bool, coupled);
    QFETCH(QString, tip);
    WindowFixture f;
    QVERIFY(f.ready);
    // A married person filing alone, the spouse (born 1980) under 65.
    NewReturnBasicData record = coupled ? coupledRecord() : singleRecord();
    record.MaritalStatus = 0;
    record.FirstNameSpouse = "Bob";
    record.LastNameSpouse = "Roy";
    record.dobSpouse = QDate(1980, 2, 1);
    CFamilyTaxData* family = newFamily(record);
    IndividualTaxData* person = family->getTaxpayer();
    CTaxData_Form* form = person->GetFormData(formType, true);
    QVERIFY(form);
    family->Calculate(-1, nullptr);
    Form_Return* page = present(f, family);
    page->showTaxForm(0, form);
    QApplication::processEvents();

    QLineEdit* box = editor(page, field);
    QVERIFY2(box, qPrintable(field));
    QVERIFY(box->isReadOnly());
    QCOMPARE(box->focusPolicy(), Qt::NoFocus);
    QCOMPARE(box->toolTip(), tip);

    // Typing at it and leaving it changes neither the box nor the return.
    const QString shown = box->text();
    QTest::keyClicks(box, "1000");
    QTest::keyClick(box, Qt::Key_Tab);
    QApplication::processEvents();
    QCOMPARE(box->text(), shown);
    auto* amount = dynamic_cast<CFloatField*>(form->findField(field));
    QVERIFY(amount);
    QCOMPARE(amount->m_value, 0.0);
    page->window()->grab().save(modalsteps::artefactPath("computed-" + field + ".png"));
}

QTEST_APPLESS_MAIN(TestComputedBoxes)
#include "tst_computedboxes.moc"
