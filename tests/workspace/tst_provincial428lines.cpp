// The 428 pages in the window, line by line as the forms print them: the
// CPP or QPP contributions (58240), the EI premiums (58300), Yukon's Canada
// employment amount (58310) and the interest on student loans (58520) each
// on a line of its own, read-only, with the figure the calculation gives.
#include <QtTest>

#include "common/modalsteps.h"
#include "provincialpagekit.h"

#include "companion/forms/fields.h"
#include "companion/rules/province.h"
#include "companion/rules/provincialformlines2024.h"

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
    void formLinesInOrderOnThePage_data();
    void formLinesInOrderOnThePage();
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

void TestProvincial428Lines::formLinesInOrderOnThePage_data()
{
    QTest::addColumn<int>("province");
    QTest::addColumn<int>("formType");
    QTest::addColumn<QString>("shownLine");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("throughLine");
    // The line each picture shows in view (a row of Part C the form leaves
    // unnumbered by its field): one the page did not have, or had in another
    // place or other words. The rows below go through Part B
    // (to line 61500); the Part C rows after them through to line 42800.
    QTest::newRow("Saskatchewan") << 12 << 81 << "58200" << "sk428-form-lines.png" << "61500";
    QTest::newRow("Prince Edward Island") << 10 << 78 << "58365" << "pe428-form-lines.png" << "61500";
    QTest::newRow("Manitoba") << 3 << 86 << "58325" << "mb428-form-lines.png" << "61500";
    QTest::newRow("Nova Scotia") << 6 << 70 << "58040" << "ns428-form-lines.png" << "61500";
    QTest::newRow("Ontario") << 9 << 24 << "58185" << "on428-form-lines.png" << "61500";
    QTest::newRow("Alberta") << 1 << 45 << "58360" << "ab428-form-lines.png" << "61500";
    QTest::newRow("British Columbia") << 2 << 41 << "58175" << "bc428-form-lines.png" << "61500";
    QTest::newRow("New Brunswick") << 4 << 98 << "58360" << "nb428-form-lines.png" << "61500";
    QTest::newRow("Newfoundland and Labrador") << 5 << 62 << "58320" << "nl428-form-lines.png" << "61500";
    QTest::newRow("Northwest Territories") << 7 << 66 << "58200" << "nt428-form-lines.png" << "61500";
    QTest::newRow("Nunavut") << 8 << 74 << "58200" << "nu428-form-lines.png" << "61500";
    QTest::newRow("Yukon") << 13 << 108 << "58326" << "yt428-form-lines.png" << "61500";
    QTest::newRow("Ontario Part C") << 9 << 24 << "60969" << "on428-part-c.png" << "42800";
    QTest::newRow("Alberta Part C") << 1 << 45 << "60030" << "ab428-part-c.png" << "42800";
    QTest::newRow("Saskatchewan Part C") << 12 << 81 << "61499" << "sk428-part-c.png" << "42800";
    QTest::newRow("Manitoba Part C") << 3 << 86 << "60830" << "mb428-part-c.png" << "42800";
    QTest::newRow("Northwest Territories Part C") << 7 << 66 << "62550" << "nt428-part-c.png" << "42800";
    QTest::newRow("Yukon Part C") << 13 << 108 << "63811" << "yt428-part-c.png" << "42800";
    QTest::newRow("British Columbia Part C") << 2 << 41 << "61520" << "bc428-part-c.png" << "42800";
    QTest::newRow("New Brunswick Part C") << 4 << 98 << "61560" << "nb428-part-c.png" << "42800";
    QTest::newRow("Nova Scotia Part C") << 6 << 70 << "61950" << "ns428-part-c.png" << "42800";
    QTest::newRow("Prince Edward Island Part C") << 10 << 78 << "63370" << "pe428-part-c.png" << "42800";
    QTest::newRow("Newfoundland and Labrador Part C")
        << 5 << 62 << "lowIncomeReductionPartD" << "nl428-part-c.png" << "42800";
    QTest::newRow("Nunavut Part C") << 8 << 74 << "61520" << "nu428-part-c.png" << "42800";
}

// Ann, with 40,000 of other income: every numbered line of Part B of her
// province's 2024 form (and of Part C, through to line 42800, on the rows
// that go so far) stands on the page, one below the other in the form's
// order (a later tab, or lower on the same one); a line this program never
// works out reads "not computed", with why in its tool tip.
void TestProvincial428Lines::formLinesInOrderOnThePage()
{
    QFETCH(int, province);
    QFETCH(int, formType);
    QFETCH(QString, shownLine);
    QFETCH(QString, picture);
    QFETCH(QString, throughLine);
    WindowFixture f;
    QVERIFY(f.exposed);
    NewReturnBasicData record = singleRecord();
    record.TaxPronv = province;
    CFamilyTaxData* family = newFamily(record);
    IndividualTaxData* person = family->getTaxpayer();
    QVERIFY(person->GetT1()->findField("line13000NotOnSlip")->setText(QStringLiteral("40000")));
    family->Calculate(-1, nullptr);

    Form_Return* page = openFormRow(f, family, formType);
    QVERIFY(page);
    const CTaxData_Form* form = person->GetFormData(formType, false);
    QVERIFY(form);
    const taxrules::Province jurisdiction = taxrules::provinceFromNumber(province);
    QPair<int, int> last(-1, -1);
    QString lastLine;
    QLineEdit* shown = nullptr;
    int lines = 0;
    bool inPartC = false;
    for (const taxrules::FormLine& line : taxrules::provincialFormLines2024(jurisdiction)) {
        // A row of Part C the form leaves without a number (the foreign tax
        // credit, a reduction, a credit worked on contributions) stands in
        // the form's order too, named by its field; Part C's first row is
        // the tax worked out above it, shown once, where it is worked out.
        const bool unnumbered = !*line.line;
        if (unnumbered
            && (!inPartC || !line.shownIn || QLatin1String(line.shownIn) == QLatin1String("taxOnTaxableIncome")))
            continue;
        const QString row = unnumbered ? QString::fromLatin1(line.shownIn) : QString::fromLatin1(line.line);
        const CField* field = nullptr;
        if (unnumbered)
            field = form->findField(row);
        else
            for (const CField* candidate : form->fieldList())
                if (!candidate->isHidden() && candidate->lineNumber() == QLatin1String(line.line))
                    field = candidate;
        QVERIFY2(field && !field->isHidden(), qPrintable(row));
        QLineEdit* editor = lineEditorFor(page, field);
        QVERIFY2(editor, qPrintable(row));
        QTabWidget* tabs = tabsAround(editor);
        QVERIFY(tabs);
        // A tab not shown yet has its rows laid out when it shows.
        QVERIFY(showTabOf(tabs, editor));
        int tab = -1;
        for (int i = 0; i < tabs->count() && tab < 0; ++i)
            if (tabs->widget(i)->isAncestorOf(editor))
                tab = i;
        const QPair<int, int> place(tab, editor->mapTo(tabs, QPoint(0, 0)).y());
        QVERIFY2(last < place, qPrintable(QStringLiteral("%1 is not below %2").arg(row, lastLine)));
        last = place;
        lastLine = row;
        inPartC = inPartC || lastLine == QLatin1String("61500");
        bool never = false;
        for (const taxrules::LineNotComputed& m : taxrules::provincialLinesNotComputed2024(jurisdiction))
            if (m.always && !unnumbered && lastLine == QLatin1String(m.line)) {
                never = true;
                QCOMPARE(editor->text(), QStringLiteral("not computed"));
                QVERIFY2(editor->toolTip().contains(QString::fromUtf8(m.why)), line.line);
            }
        if (!never)
            QVERIFY2(editor->text() != QLatin1String("not computed"), qPrintable(row));
        if (lastLine == shownLine)
            shown = editor;
        ++lines;
        if (lastLine == throughLine)
            break;
    }
    QCOMPARE(lastLine, throughLine);
    QVERIFY(lines > 20);
    QVERIFY(shown);
    QVERIFY(showTabOf(tabsAround(shown), shown));
    for (QWidget* w = shown; w; w = w->parentWidget())
        if (auto* scroll = qobject_cast<QScrollArea*>(w)) {
            scroll->ensureWidgetVisible(shown, 0, 150);
            break;
        }
    QApplication::processEvents();
    QVERIFY(f.window->grab().save(modalsteps::artefactPath(picture)));
}

QTEST_APPLESS_MAIN(TestProvincial428Lines)
#include "tst_provincial428lines.moc"
