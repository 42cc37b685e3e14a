// The 428 pages in the window, line by line as the forms print them: the
// CPP or QPP contributions (58240), the EI premiums (58300), Yukon's Canada
// employment amount (58310) and the interest on student loans (58520) each
// on a line of its own, read-only, with the figure the calculation gives.
#include <QtTest>

#include "common/modalsteps.h"
#include "provincialpagekit.h"

#include "companion/forms/fields.h"

#include <QScrollArea>
#include <utility>

using namespace returnpage;
using namespace provincialpage;

class TestProvincial428Lines : public QObject
{
    Q_OBJECT
private slots:
    void copiedLinesOnThePage_data();
    void copiedLinesOnThePage();
};

void TestProvincial428Lines::copiedLinesOnThePage_data()
{
    QTest::addColumn<int>("province");
    QTest::addColumn<int>("formType");
    QTest::addColumn<QString>("picture");
    QTest::newRow("Yukon") << 13 << 108 << "yt428-copied-lines.png";
    QTest::newRow("New Brunswick") << 4 << 98 << "nb428-copied-lines.png";
}

// Ann, a T4 of 45,000 (CPP 2,469.25, EI 747.00) and 300 of student loan
// interest: base CPP 2,054.25 on line 30800 and so 58240, EI 747.00 on
// 31200 and 58300, the interest on 31900 and 58520; in Yukon the Canada
// employment amount, the lesser of 1,433 and 45,000 (canada.ca, "Line 31260
// - Canada employment amount", 2024), on 58310 (the New Brunswick form has
// no such line).
void TestProvincial428Lines::copiedLinesOnThePage()
{
    QFETCH(int, province);
    QFETCH(int, formType);
    QFETCH(QString, picture);
    WindowFixture f;
    QVERIFY(f.exposed);
    NewReturnBasicData record = singleRecord();
    record.TaxPronv = province;
    CFamilyTaxData* family = newFamily(record);
    IndividualTaxData* person = family->getTaxpayer();
    STRUCT_SLIPDATA_ITEM_2004* slip = person->NewSlipData(kSlipT4, 0, 0);
    QVERIFY(slip);
    const std::pair<const char*, QString> boxes[] = {
        {"box14EmploymentIncome", "45000"}, {"box16CppContributions", "2469.25"}, {"box18EiPremiums", "747"},
        {"box24EiInsurableEarnings", "45000"}, {"box26PensionableEarnings", "45000"}};
    for (const auto& [box, text] : boxes)
        QVERIFY2(slip->data->findField(box)->setText(text), box);
    QVERIFY(person->GetT1()->findField("StudentLoanInterestPaid")->setText(QStringLiteral("300")));
    family->Calculate(-1, nullptr);

    Form_Return* page = openFormRow(f, family, formType);
    QVERIFY(page);
    const CTaxData_Form* form = person->GetFormData(formType, false);
    QVERIFY(form);
    const bool yukon = province == 13;
    const struct {
        const char* field;
        const char* line;
        const char* figure;
        bool shown;
    } lines[] = {
        {"pensionPlanEmployment", "58240", "2054.25", true},
        {"eiEmployment", "58300", "747.00", true},
        {"canadaEmployment", "58310", "1433.00", yukon},
        {"studentLoanInterest", "58520", "300.00", true},
    };
    QLineEdit* last = nullptr;
    for (const auto& line : lines) {
        const CField* field = form->findField(QString::fromLatin1(line.field));
        QVERIFY2(field, line.field);
        QCOMPARE(field->lineNumber(), QString::fromLatin1(line.line));
        QLineEdit* editor = lineEditorFor(page, field);
        QCOMPARE(editor != nullptr, line.shown);
        if (!editor)
            continue;
        QVERIFY(isLocked(editor));
        QCOMPARE(figureIn(editor), QString::fromLatin1(line.figure));
        last = editor;
    }
    QVERIFY(last);
    QTabWidget* tabs = tabsAround(last);
    QVERIFY(tabs);
    QVERIFY(showTabOf(tabs, last));
    // The copied lines in view, from 58240 down.
    QLineEdit* first = lineEditorFor(page, form->findField("pensionPlanEmployment"));
    for (QWidget* w = first; w; w = w->parentWidget())
        if (auto* scroll = qobject_cast<QScrollArea*>(w)) {
            scroll->ensureWidgetVisible(first, 0, 200);
            break;
        }
    QApplication::processEvents();
    QVERIFY(f.window->grab().save(modalsteps::artefactPath(picture)));
}

QTEST_APPLESS_MAIN(TestProvincial428Lines)
#include "tst_provincial428lines.moc"
