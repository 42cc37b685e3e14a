// Schedule 3's sales of shares as the table of its page: typed in place,
// each row's gain worked out as it is typed, rows added and removed (a row
// holding entries only after a question whose Enter answer keeps it), and
// the rows Auto-fill made shown as such until the user corrects them.
#include <QtTest>

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>

#include "common/scriptedprompter.h"
#include "companion/forms/schedules/taxdata_sch3.h"
#include "companion/ui/basetaxpage.h"
#include "companion/ui/rowtableeditor.h"

namespace {

enum Column { Quantity, Description, Proceeds, Cost, Outlays, Gain, MadeBy };

// The Schedule 3 page that shows the rows (the one with their total).
std::unique_ptr<BaseTaxPage> sharesPage(TaxData_Sch3& sch3)
{
    for (const CTaxData_Form::PagePlan& plan : sch3.planPages())
        for (CField* f : plan.fields)
            if (f == &sch3.line13100SharesProceeds)
                return std::unique_ptr<BaseTaxPage>(sch3.makePage(plan, nullptr));
    return nullptr;
}

void type(QTableWidget* table, int row, int column, const QString& text)
{
    table->item(row, column)->setText(text);
}

} // namespace

class TestRowTableEditor : public QObject
{
    Q_OBJECT
private slots:
    void theTableStandsAboveItsTotal();
    void typingARowWorksOutItsGain();
    void refusedTextIsToldAndNotKept_data();
    void refusedTextIsToldAndNotKept();
    void aRowThatDoesNotCountSaysSo();
    void rowsAreAddedAndRemoved();
    void agencyRowsAreShownUntilEdited();
    void addASaleTakesTheKeyboard();
};

void TestRowTableEditor::theTableStandsAboveItsTotal()
{
    TaxData_Sch3 sch3;
    std::unique_ptr<BaseTaxPage> page = sharesPage(sch3);
    QVERIFY(page);
    RowTableEditor* editor = page->rowTableEditor();
    QVERIFY(editor);
    QTableWidget* table = editor->table();
    QCOMPARE(table->columnCount(), 7);
    // Titles on short lines, so that the columns are as narrow as their amounts.
    QCOMPARE(table->horizontalHeaderItem(Proceeds)->text(), QStringLiteral("Proceeds of\ndisposition"));
    QCOMPARE(table->horizontalHeaderItem(Cost)->text(), QStringLiteral("Adjusted\ncost base"));
    QCOMPARE(table->horizontalHeaderItem(Gain)->text(), QStringLiteral("Gain (or\nloss)"));
    QCOMPARE(table->horizontalHeaderItem(Description)->text(),
             QStringLiteral("Name of fund or\ncorporation and\nclass of shares"));
    // The counts of rows are bookkeeping: no box of their own any more.
    QVERIFY(!page->editorFor(&sch3.EquityEntryCount));
    QVERIFY(!page->editorFor(&sch3.EquityEntryCountAmount));
    // The total is the rows' and cannot be typed; the form numbers it 13199.
    auto* total = qobject_cast<QLineEdit*>(page->editorFor(&sch3.line13100SharesProceeds));
    QVERIFY(total);
    QVERIFY(total->isReadOnly());
    auto* line = page->findChild<QWidget*>(QStringLiteral("line_line13100SharesProceeds"));
    QVERIFY(line);
    QCOMPARE(line->property("text").toString(), QStringLiteral("13199"));
    // Above it, across the page, right after the heading of its section.
    auto* grid = page->findChild<QGridLayout*>();
    QVERIFY(grid);
    int tableRow = -1, totalRow = -1, column = -1, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(grid->indexOf(editor), &tableRow, &column, &rowSpan, &columnSpan);
    QCOMPARE(column, 0);
    QVERIFY(columnSpan >= 3);
    grid->getItemPosition(grid->indexOf(total), &totalRow, &column, &rowSpan, &columnSpan);
    QCOMPARE(totalRow, tableRow + 1);
    auto* heading = qobject_cast<QLabel*>(grid->itemAtPosition(tableRow - 1, 0)->widget());
    QVERIFY(heading);
    QCOMPARE(heading->text(), QString::fromLatin1(TaxData_Sch3::kSharesSection));
}

void TestRowTableEditor::typingARowWorksOutItsGain()
{
    ScriptedPrompter prompter;
    TaxData_Sch3 sch3;
    std::unique_ptr<BaseTaxPage> page = sharesPage(sch3);
    QVERIFY(page);
    RowTableEditor* editor = page->rowTableEditor();
    QSignalSpy calc(page.get(), &BaseTaxPage::signalCalc);
    editor->findChild<QPushButton*>(QStringLiteral("btnAddRow"))->click();
    QCOMPARE(sch3.equityEntryRows(), 1);
    QCOMPARE(calc.count(), 1);
    QTableWidget* table = editor->table();
    QCOMPARE(table->rowCount(), 1);
    QCOMPARE(table->item(0, MadeBy)->text(), QStringLiteral("Typed"));

    type(table, 0, Quantity, "100");
    type(table, 0, Description, "ACME Corp common");
    type(table, 0, Proceeds, "10000");
    type(table, 0, Cost, "6,000");
    type(table, 0, Outlays, "49.99");
    QCOMPARE(calc.count(), 6);
    QCOMPARE(sch3.equityEntry(0).Quantity, 100.0);
    QCOMPARE(QString(sch3.equityEntry(0).Identification), QStringLiteral("ACME Corp common"));
    QCOMPARE(sch3.equityEntry(0).Proceeds, 10000.0);
    QCOMPARE(sch3.equityEntry(0).Cost, 6000.0);
    QCOMPARE(sch3.equityEntry(0).Outlays, 49.99);
    // Shown as the form keeps them; the gain worked out at once: 10,000 -
    // 6,000 - 49.99 = 3,950.01, and not typed.
    QCOMPARE(table->item(0, Proceeds)->text(), QStringLiteral("10000.00"));
    QCOMPARE(table->item(0, Cost)->text(), QStringLiteral("6000.00"));
    QCOMPARE(table->item(0, Gain)->text(), QStringLiteral("3950.01"));
    QVERIFY(!(table->item(0, Gain)->flags() & Qt::ItemIsEditable));
    QVERIFY(table->item(0, Proceeds)->flags() & Qt::ItemIsEditable);
    // The same text again changes nothing and recalculates nothing.
    type(table, 0, Proceeds, "10,000.00");
    QCOMPARE(calc.count(), 6);
    QVERIFY(prompter.records().isEmpty());
}

void TestRowTableEditor::refusedTextIsToldAndNotKept_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("told");
    QTest::newRow("letters") << "12abc" << "\"12abc\" is not an amount";
    QTest::newRow("infinity") << "inf" << "\"inf\" is not an amount";
    QTest::newRow("an exponent") << "1e308" << "\"1e308\" is not an amount";
    QTest::newRow("negative") << "-5" << "is negative";
    QTest::newRow("too large") << "200000000" << "is above 100,000,000.00";
}

// Whatever is wrong with the text, the message names the cell it was typed
// in, and nothing of it is kept.
void TestRowTableEditor::refusedTextIsToldAndNotKept()
{
    QFETCH(QString, typed);
    QFETCH(QString, told);
    ScriptedPrompter prompter;
    TaxData_Sch3 sch3;
    sch3.addEquityEntry();
    sch3.equityEntry(0).Cost = 500;
    std::unique_ptr<BaseTaxPage> page = sharesPage(sch3);
    QTableWidget* table = page->rowTableEditor()->table();
    QSignalSpy calc(page.get(), &BaseTaxPage::signalCalc);
    type(table, 0, Cost, typed);
    QCOMPARE(sch3.equityEntry(0).Cost, 500.0);
    QCOMPARE(table->item(0, Cost)->text(), QStringLiteral("500.00"));
    QCOMPARE(calc.count(), 0);
    QCOMPARE(prompter.records().size(), 1);
    QCOMPARE(prompter.records().first().title, QStringLiteral("Entry not accepted"));
    const QString text = prompter.records().first().texts.first();
    QVERIFY2(text.startsWith(QStringLiteral("Adjusted cost base")), qPrintable(text));
    QVERIFY2(text.contains(told), qPrintable(text));
}

// A row of an older file that the rows' rules refuse (a negative cost an
// earlier Auto-fill brought) counts for nothing in the totals: its gain
// cell says so, with the reason, instead of a figure that reads as counted.
// Proceeds 1,000, cost -400: the row would show a gain of 1,400.00.
void TestRowTableEditor::aRowThatDoesNotCountSaysSo()
{
    TaxData_Sch3 sch3;
    sch3.addEquityEntry();
    sch3.equityEntry(0).Identification = CString("Old fund units");
    sch3.equityEntry(0).Proceeds = 1000;
    sch3.equityEntry(0).Cost = -400;
    sch3.addEquityEntry();
    sch3.equityEntry(1).Proceeds = 500;
    sch3.equityEntry(1).Cost = 200;
    sch3.CalculateBeforeLine193();
    std::unique_ptr<BaseTaxPage> page = sharesPage(sch3);
    QTableWidget* table = page->rowTableEditor()->table();
    QCOMPARE(table->item(0, Gain)->text(), QStringLiteral("not counted"));
    QVERIFY(table->item(0, Gain)->toolTip().contains(QStringLiteral("is negative")));
    QVERIFY(table->item(0, Gain)->toolTip().contains(QStringLiteral("not counted until you correct or remove")));
    QVERIFY(table->item(0, MadeBy)->toolTip().contains(QStringLiteral("not counted")));
    // What was typed stays in sight, to be corrected.
    QCOMPARE(table->item(0, Cost)->text(), QStringLiteral("-400.00"));
    // The row that counts shows its gain: 500 - 200 = 300.
    QCOMPARE(table->item(1, Gain)->text(), QStringLiteral("300.00"));
    // Corrected, the row counts and shows its gain: 1,000 - 400 = 600.
    type(table, 0, Cost, "400");
    QCOMPARE(table->item(0, Gain)->text(), QStringLiteral("600.00"));
    QVERIFY(!table->item(0, Gain)->toolTip().contains(QStringLiteral("not counted")));
}

void TestRowTableEditor::rowsAreAddedAndRemoved()
{
    ScriptedPrompter prompter;
    TaxData_Sch3 sch3;
    std::unique_ptr<BaseTaxPage> page = sharesPage(sch3);
    RowTableEditor* editor = page->rowTableEditor();
    QTableWidget* table = editor->table();
    auto* remove = editor->findChild<QPushButton*>(QStringLiteral("btnRemoveRow"));
    QVERIFY(!remove->isEnabled());
    editor->addRow();
    editor->addRow();
    QCOMPARE(table->rowCount(), 2);
    type(table, 0, Description, "Keep me");
    type(table, 0, Proceeds, "700");

    // An empty row goes without a question.
    table->selectRow(1);
    QVERIFY(remove->isEnabled());
    remove->click();
    QCOMPARE(sch3.equityEntryRows(), 1);
    QVERIFY(prompter.records().isEmpty());

    // A row with entries asks first; Enter (No) keeps it.
    QVERIFY(!editor->removeRow(0));
    QCOMPARE(prompter.records().size(), 1);
    const PromptRecord& asked = prompter.records().first();
    QCOMPARE(asked.texts.first(), QStringLiteral("Remove the sale \"Keep me\" and everything typed in it?"));
    QCOMPARE(asked.buttons, Prompt::StandardButtons(Prompt::Yes | Prompt::No));
    QCOMPARE(asked.defaultButton, Prompt::No);
    QCOMPARE(sch3.equityEntryRows(), 1);
    QCOMPARE(table->rowCount(), 1);
    // Yes removes it; the total it made goes with it.
    sch3.line13100SharesProceeds.m_value = 700;
    prompter.queueButton(Prompt::Yes);
    QVERIFY(editor->removeRow(0));
    QCOMPARE(sch3.equityEntryRows(), 0);
    QCOMPARE(table->rowCount(), 0);
    QCOMPARE(sch3.line13100SharesProceeds.m_value, 0.0);
}

void TestRowTableEditor::agencyRowsAreShownUntilEdited()
{
    ScriptedPrompter prompter;
    TaxData_Sch3 sch3;
    sch3.AllocateMoreEquityEntries(2);
    sch3.equityEntry(0).Identification = CString("Typed in");
    sch3.equityEntry(1).Identification = CString("From the slip");
    sch3.equityEntry(1).Proceeds = 1800;
    sch3.equityEntry(1).AutoFilled = true;
    std::unique_ptr<BaseTaxPage> page = sharesPage(sch3);
    QTableWidget* table = page->rowTableEditor()->table();
    QCOMPARE(table->item(0, MadeBy)->text(), QStringLiteral("Typed"));
    QCOMPARE(table->item(1, MadeBy)->text(), QStringLiteral("Auto-fill"));
    QVERIFY(table->item(1, Description)->background() != table->item(0, Description)->background());
    // Editable like any other row; once corrected, the user's.
    QVERIFY(table->item(1, Cost)->flags() & Qt::ItemIsEditable);
    type(table, 1, Cost, "1500");
    QVERIFY(!sch3.equityEntry(1).AutoFilled);
    QCOMPARE(table->item(1, MadeBy)->text(), QStringLiteral("Typed"));
    QCOMPARE(table->item(1, Gain)->text(), QStringLiteral("300.00"));
}

// "Add a sale" pressed from the keyboard: the keys that follow go into the
// new row's cells, Tab from cell to cell, and none reaches the buttons (a
// space there would remove the row) or the page's lines below the table.
// (The window's picture of it: tests/e2e/tst_sharesales.cpp.)
void TestRowTableEditor::addASaleTakesTheKeyboard()
{
    ScriptedPrompter prompter;
    TaxData_Sch3 sch3;
    std::unique_ptr<BaseTaxPage> page = sharesPage(sch3);
    QVERIFY(page);
    page->resize(1000, 700);
    page->show();
    QApplication::setActiveWindow(page.get());
    QVERIFY(QTest::qWaitForWindowActive(page.get()));
    RowTableEditor* editor = page->rowTableEditor();
    QTableWidget* table = editor->table();
    auto* add = editor->findChild<QPushButton*>(QStringLiteral("btnAddRow"));
    add->setFocus();
    QTest::keyClick(add, Qt::Key_Space);
    QCOMPARE(sch3.equityEntryRows(), 1);
    QCOMPARE(table->currentRow(), 0);
    QCOMPARE(table->currentColumn(), int(Quantity));
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus);
    QVERIFY2(table->isAncestorOf(focus), focus->metaObject()->className());

    // A space lands in the cell being typed, not on a button.
    QTest::keyClick(focus, Qt::Key_Space);
    auto* cell = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(cell);
    QCOMPARE(cell->text(), QStringLiteral(" "));
    QCOMPARE(sch3.equityEntryRows(), 1);
    cell->clear();
    QTest::keyClicks(cell, QStringLiteral("12"));
    const struct
    {
        const char* text;
    } next[] = {{"Alpha Corp common"}, {"8000"}, {"6000"}};
    for (const auto& typed : next) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(typed.text));
    }
    // Return closes the last cell's editor once the event loop runs.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_COMPARE(sch3.equityEntry(0).Cost, 6000.0);
    QCOMPARE(sch3.equityEntryRows(), 1);
    QCOMPARE(sch3.equityEntry(0).Quantity, 12.0);
    QCOMPARE(QString(sch3.equityEntry(0).Identification), QStringLiteral("Alpha Corp common"));
    QCOMPARE(sch3.equityEntry(0).Proceeds, 8000.0);
    QCOMPARE(sch3.equityEntry(0).Cost, 6000.0);
    QCOMPARE(table->item(0, Gain)->text(), QStringLiteral("2000.00"));
    // Nothing went to the lines below the table.
    QCOMPARE(sch3.line15300BondsGain.m_value, 0.0);
    QCOMPARE(sch3.line15500OtherGain.m_value, 0.0);
    QVERIFY(prompter.records().isEmpty());
}

QTEST_MAIN(TestRowTableEditor)
#include "tst_rowtableeditor.moc"
