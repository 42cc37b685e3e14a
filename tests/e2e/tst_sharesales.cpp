// Sales of shares on the real window, as a user meets them: Schedule 3's
// page lists them as a table (one the agency's, by Auto-fill, two typed), an
// edit there recalculates the return, a row goes only after a question;
// an old file with proceeds typed on line 13100 and no rows opens with the
// figure in view and Validate names it; "Add T5008 slip" says where the slip
// goes and offers to go there. Pictures in build/artefacts/share-sales.
#include <QtTest>

#include "agencydata/records/dataafr.h"
#include "agencydata/records/taxslipkinds.h"
#include "agencydata/records/tddtaxdataoneperson.h"
#include "common/modalsteps.h"
#include "companion/forms/schedules/taxdata_sch3.h"
#include "companion/ui/basetaxpage.h"
#include "companion/ui/rowtableeditor.h"
#include "dialogs/dlgvalidationmsgs.h"
#include "usersteps.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace returnpage;

namespace {

const QString kPictures = QStringLiteral("share-sales");
enum Column { Quantity, Description, Proceeds, Cost, Outlays, Gain, MadeBy };

TaxData_Sch3* schedule3(Form_Return* page)
{
    return qobject_cast<TaxData_Sch3*>(page->familyData()->getTaxpayer()->GetFormData(FORM_SCH3, false));
}

// The table of the return's Schedule 3 on its page, null when the page was
// not built.
RowTableEditor* shownTable(Form_Return* page)
{
    for (BaseTaxPage* p : page->pages())
        if (p->rowTableEditor() && p->getFormData() == schedule3(page))
            return p->rowTableEditor();
    return nullptr;
}

// A return whose Schedule 3 holds one sale the agency's T5008 brought (its
// cost left out) and two the user typed.
CFamilyTaxData* returnWithThreeSales()
{
    CFamilyTaxData* family = newFamily(singleRecord());
    family->getTaxpayer()->GetT1()->line13000NotOnSlip.m_value = 30000;
    TDDTaxDataOnePerson record(2024);
    auto t5008 = std::make_unique<TaxSlipT5008>();
    t5008->m_box16 = "40";
    t5008->m_box17 = "Northern Rail Ltd";
    t5008->m_box21 = "2400.00";
    record.slips.add(std::move(t5008));
    DataAFR options;
    options.fld_iFillOption.m_value = DataAFR::kAllElements;
    family->AutoFillReturn(record, &options);
    auto* sch3 = qobject_cast<TaxData_Sch3*>(family->getTaxpayer()->GetFormData(FORM_SCH3, true));
    const Sch3EquityEntry typed[] = {{100, CString("ACME Corp common"), 10000, 6000, 0, false},
                                     {250.5, CString("Prairie Growth Fund units"), 3000, 4400, 100, false}};
    for (const Sch3EquityEntry& entry : typed)
        sch3->setEquityEntry(sch3->addEquityEntry(), entry);
    family->Calculate(-1, nullptr);
    return family;
}

} // namespace

class TestShareSalesWindow : public QObject
{
    Q_OBJECT
private slots:
    void schedule3ListsTheSales();
    void rowsAddedAndRemovedOnThePage();
    void oldFileWithProceedsAndNoRows();
    void t5008CommandGoesToSchedule3();
    void addASaleTakesTheKeyboard();
};

void TestShareSalesWindow::schedule3ListsTheSales()
{
    WindowFixture f;
    QVERIFY(f.ready);
    f.window->resize(1200, 860);
    Form_Return* page = present(f, returnWithThreeSales());
    QVERIFY(page);
    QVERIFY(usersteps::showForm(page, FORM_SCH3));
    RowTableEditor* editor = shownTable(page);
    QVERIFY(editor);
    QTableWidget* table = editor->table();
    QCOMPARE(table->rowCount(), 3);
    QCOMPARE(table->item(0, Description)->text(), QStringLiteral("Northern Rail Ltd"));
    QCOMPARE(table->item(0, MadeBy)->text(), QStringLiteral("Auto-fill"));
    QCOMPARE(table->item(1, MadeBy)->text(), QStringLiteral("Typed"));
    // 2,400 + 10,000 + 3,000 of proceeds; 2,400 + 4,000 - 1,500 = 4,900.
    QCOMPARE(table->item(2, Gain)->text(), QStringLiteral("-1500.00"));
    QCOMPARE(usersteps::shownText(page, "line13100SharesProceeds"), QStringLiteral("15400.00"));
    QCOMPARE(usersteps::shownText(page, "line13200SharesGain"), QStringLiteral("4900.00"));
    QVERIFY(usersteps::keepPicture(f.window, kPictures, "1-schedule3-three-sales"));

    // The cost the slip left out, typed on the page: the row is the user's,
    // and the return is worked out again at once (the gain drops by 1,900).
    table->item(0, Cost)->setText(QStringLiteral("1900"));
    QApplication::processEvents();
    QCOMPARE(table->item(0, MadeBy)->text(), QStringLiteral("Auto-fill, edited"));
    QVERIFY(!schedule3(page)->rowFromAgency(0));
    QVERIFY(schedule3(page)->equityEntryEditedFromAgency(0));
    QCOMPARE(usersteps::shownText(page, "line13200SharesGain"), QStringLiteral("3000.00"));
    QCOMPARE(page->familyData()->getTaxpayer()->GetT1()->line12700TaxableCapitalGains.m_value, 1500.0);
    QVERIFY(page->isChanged());
    QVERIFY(usersteps::keepPicture(f.window, kPictures, "2-cost-typed"));
}

void TestShareSalesWindow::rowsAddedAndRemovedOnThePage()
{
    WindowFixture f;
    QVERIFY(f.ready);
    Form_Return* page = present(f, returnWithThreeSales());
    QVERIFY(usersteps::showForm(page, FORM_SCH3));
    RowTableEditor* editor = shownTable(page);
    QVERIFY(editor);
    QTableWidget* table = editor->table();
    editor->findChild<QPushButton*>(QStringLiteral("btnAddRow"))->click();
    QCOMPARE(table->rowCount(), 4);
    table->item(3, Description)->setText(QStringLiteral("Maple Bank"));
    table->item(3, Proceeds)->setText(QStringLiteral("500"));
    QCOMPARE(usersteps::shownText(page, "line13100SharesProceeds"), QStringLiteral("15900.00"));

    // Removing it asks first; Enter keeps it.
    f.prompter->clear();
    table->selectRow(3);
    editor->findChild<QPushButton*>(QStringLiteral("btnRemoveRow"))->click();
    QCOMPARE(f.prompter->records().size(), 1);
    QCOMPARE(f.prompter->records().first().defaultButton, Prompt::No);
    QCOMPARE(table->rowCount(), 4);
    f.prompter->queueButton(Prompt::Yes);
    table->selectRow(3);
    editor->findChild<QPushButton*>(QStringLiteral("btnRemoveRow"))->click();
    QCOMPARE(table->rowCount(), 3);
    QCOMPARE(usersteps::shownText(page, "line13100SharesProceeds"), QStringLiteral("15400.00"));
}

void TestShareSalesWindow::oldFileWithProceedsAndNoRows()
{
    WindowFixture f;
    QVERIFY(f.ready);
    QTemporaryDir dir;
    const QString path = dir.filePath("old.r24");
    {
        // As every file written before the rows could be typed: 10,000 on
        // line 13100 and no row.
        std::unique_ptr<CFamilyTaxData> family(newFamily(singleRecord()));
        family->getTaxpayer()->GetT1()->line13000NotOnSlip.m_value = 30000;
        qobject_cast<TaxData_Sch3*>(family->getTaxpayer()->GetFormData(FORM_SCH3, true))
            ->line13100SharesProceeds.m_value = 10000;
        QCOMPARE(family->saveToFile(CString(path), TabWndApp::s_appPurpose), 0);
        family->FreeData();
    }
    f.window->openReturnFile(path);
    auto* page = dynamic_cast<Form_Return*>(f.window->currentReturnPage());
    QVERIFY2(page, qPrintable(f.promptTexts().join(" | ")));
    QVERIFY(usersteps::showForm(page, FORM_SCH3));
    QCOMPARE(usersteps::shownText(page, "line13100SharesProceeds"), QStringLiteral("10000.00"));
    QCOMPARE(shownTable(page)->table()->rowCount(), 0);
    QVERIFY(usersteps::keepPicture(f.window, kPictures, "3-old-file"));

    QStringList rows;
    modalsteps::whenModal<DlgValidationMsgs>([&](DlgValidationMsgs* dialog) {
        for (QListWidget* list : dialog->findChildren<QListWidget*>())
            for (int r = 0; r < list->count(); ++r)
                rows << list->item(r)->text();
        dialog->grab().save(modalsteps::artefactPath(kPictures + "/4-old-file-validated.png"));
        dialog->accept();
    });
    f.action("actionValidate_Return")->trigger();
    const QString expected = QStringLiteral("proceeds of 10,000.00 on line 13100 have no share rows: type each sale "
                                            "with its cost, or the gain is not reported");
    bool named = false;
    for (const QString& row : rows)
        named = named || row.endsWith(expected);
    QVERIFY2(named, qPrintable(rows.join("\n")));
}

void TestShareSalesWindow::t5008CommandGoesToSchedule3()
{
    WindowFixture f;
    QVERIFY(f.ready);
    Form_Return* page = present(f, newFamily(singleRecord()));
    QVERIFY(page);
    QVERIFY(!page->familyData()->getTaxpayer()->HasForm(FORM_SCH3));
    f.prompter->clear();
    f.prompter->queueYes(true);
    f.action("actionAdd_T5008_slip")->trigger();
    QApplication::processEvents();
    QCOMPARE(f.prompter->records().size(), 2);
    const PromptRecord& message = f.prompter->records().at(0);
    QCOMPARE(message.title, QStringLiteral("T5008 Tax Slip Information"));
    // The slip's own words, then where to go when the FAQ cannot be reached.
    QCOMPARE(message.texts.value(0), QStringLiteral("T5008 tax slip is NOT used directly in tax return."));
    QCOMPARE(message.texts.value(1), QStringLiteral("Capital gain is calculated from Schedule 3, you need to enter "
                                                    "T5008 data into schedule 3.\nRead the following FAQ link:"));
    QVERIFY2(message.texts.value(2).startsWith(QStringLiteral("If the FAQ page cannot be reached: open Schedule 3 "
                                                              "and type each sale in its share rows")),
             qPrintable(message.texts.value(2)));
    QVERIFY(message.link.contains(QStringLiteral("/faq/index.php")));
    // Then the offer to go there, which adds Schedule 3 and shows it.
    QVERIFY2(f.prompter->records().at(1).texts.value(0).startsWith(QStringLiteral("Do you want to go to form [")),
             qPrintable(f.prompter->records().at(1).texts.join(" | ")));
    QVERIFY(page->familyData()->getTaxpayer()->HasForm(FORM_SCH3));
    QVERIFY(shownTable(page));
}

// "Add a sale" pressed from the keyboard on the window: the new row's first
// cell takes the keys, a space lands in it (not on "Remove the sale"), and
// Tab carries the sale from cell to cell, never to lines 15300 and 15500.
// 8,000 - 6,000 = 2,000 more gain: 13200 = 4,900 + 2,000 = 6,900.
void TestShareSalesWindow::addASaleTakesTheKeyboard()
{
    WindowFixture f;
    QVERIFY(f.ready);
    f.window->resize(1200, 860);
    Form_Return* page = present(f, returnWithThreeSales());
    QVERIFY(usersteps::showForm(page, FORM_SCH3));
    RowTableEditor* editor = shownTable(page);
    QVERIFY(editor);
    QTableWidget* table = editor->table();
    QApplication::setActiveWindow(f.window);
    auto* add = editor->findChild<QPushButton*>(QStringLiteral("btnAddRow"));
    add->setFocus();
    QTest::keyClick(add, Qt::Key_Space);
    QCOMPARE(table->rowCount(), 4);
    QCOMPARE(table->currentRow(), 3);
    QCOMPARE(table->currentColumn(), int(Quantity));
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus);
    QVERIFY2(table->isAncestorOf(focus), focus->metaObject()->className());
    // The page lays the taller table out on its next turns of the loop.
    for (int turn = 0; turn < 3; ++turn)
        QApplication::processEvents();
    QVERIFY(usersteps::keepPicture(f.window, kPictures, "5-add-a-sale-first-cell-focused"));
    QCOMPARE(QApplication::focusWidget(), focus);

    QTest::keyClick(focus, Qt::Key_Space);
    auto* cell = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(cell);
    QVERIFY(table->isAncestorOf(cell));
    QCOMPARE(cell->text(), QStringLiteral(" "));
    QCOMPARE(table->rowCount(), 4);
    QVERIFY(f.prompter->records().isEmpty());
    cell->clear();
    QTest::keyClicks(cell, QStringLiteral("80"));
    for (const char* typed : {"Maple Bank common", "8000", "6000"}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(typed));
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    TaxData_Sch3* sch3 = schedule3(page);
    QTRY_COMPARE(sch3->equityEntry(3).Cost, 6000.0);
    QCOMPARE(sch3->equityEntry(3).Quantity, 80.0);
    QCOMPARE(QString(sch3->equityEntry(3).Identification), QStringLiteral("Maple Bank common"));
    QCOMPARE(sch3->equityEntry(3).Proceeds, 8000.0);
    QCOMPARE(sch3->line15300BondsGain.m_value, 0.0);
    QCOMPARE(sch3->line15500OtherGain.m_value, 0.0);
    QCOMPARE(usersteps::shownText(page, "line13200SharesGain"), QStringLiteral("6900.00"));
    QVERIFY(usersteps::keepPicture(f.window, kPictures, "6-sale-typed-from-the-keyboard"));
}

QTEST_APPLESS_MAIN(TestShareSalesWindow)
#include "tst_sharesales.moc"
