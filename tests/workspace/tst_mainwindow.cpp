/*
 * Drives the real main window offscreen under QtTest, with FakeReturnPage objects presented as
 * return pages and a fixture prompter that queues answers and records every question. A
 * FakeReturnPage lists in `calls` each page operation the window invoked, and its `changed`,
 * `status` and `facts` fields set what the window reads from it. Each test builds its own
 * WindowFixture, so nothing carries from one test to the next except inside a loop that builds
 * several. Menus and the toolbar are checked as "objectName|text" strings in order, enabled states
 * before and after a page opens, and closing, quitting, font, colour and the routing of commands
 * to the current page. The sharing and slip tests set `facts` before a menu is built or its
 * aboutToShow is emitted, so the menu is updated from those values.
 */
#include <QtTest>

#include "common/promptpicture.h"

#include "fakereturnpage.h"
#include "returnpagefixture.h"
#include "windowfixture.h"
#include "workspace/actionshowreturn.h"
#include "workspace/viewintroduction.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStackedWidget>
#include <QToolBar>

namespace {

// A menu text as read, without its mnemonic mark.
QString shownText(const QString& text)
{
    // The text arrives as a const reference and QString::remove works in place, so a copy is
    // stripped: "Save &Return As" gives "Save Return As", and "&Save Return" gives "Save Return".
    QString plain = text;
    return plain.remove(QLatin1Char('&'));
}

} // namespace

// The real main window offscreen: title, menus and toolbar, enabled states,
// the page stack with the Windows menu, closing and quitting with changed
// returns, the View commands and the routing of commands to the open return.
class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void startPageTitleAndStatus();
    void menuBarOrder();
    void menusHaveMnemonics();
    // QtTest runs each row added by a _data slot through the test slot of the same name, with the
    // row's tag naming the case in the output.
    void menuEntries_data();
    void menuEntries();
    void efileEditionKeepsEfileItems();
    void toolBar();
    void standardShortcuts_data();
    void standardShortcuts();
    void enabledStates_data();
    void enabledStates();
    void helpMenuEnd_data();
    void helpMenuEnd();
    void atMostTwoReturns();
    void returnNumbersReuseTheLowestFree();
    void windowsMenuSwitchesPages();
    void closeReturnAsksWhenChanged_data();
    void closeReturnAsksWhenChanged();
    void quitWithChangedReturnAsks();
    void closeShowsEachChangedReturnInTurn();
    void closeWithUnchangedReturnsEnds();
    void closeAsksAboutReturnNeverSaved_data();
    void closeAsksAboutReturnNeverSaved();
    void fontSizeFromSetting_data();
    void fontSizeFromSetting();
    void fontSizeStaysInRange();
    void backgroundColour();
    void maximizeViewToggles();
    void routing_data();
    void routing();
    void commandsDoNothingOnStartPage();
    void agencyCommandsOpenTheStoredRecords_data();
    void agencyCommandsOpenTheStoredRecords();
    void pdfFolderCheck();
    void contextMenus_data();
    void contextMenus();
    void contextMenusOfferWhatApplies_data();
    void contextMenusOfferWhatApplies();
    void menuBarSharingIsEnabledAsTheTreeOffersIt_data();
    void menuBarSharingIsEnabledAsTheTreeOffersIt();
    void slipBranchOffersOnlyTheProvincesSlips();
    void menuBarSlipsFollowTheTree_data();
    void menuBarSlipsFollowTheTree();
    void slipsMenuRowsStayPutWhateverTheProvince();

private:
    // Builds a FakeReturnPage numbered by the window and presents it, so the new page becomes the
    // current page of the stack.
    static FakeReturnPage* openPage(WindowFixture& f, const QString& path = QString());
    // Flattens a menu into comparable strings so whole menus can be checked for order, names and
    // texts with one QCOMPARE.
    static QStringList entriesOf(const QMenu* menu);
};

FakeReturnPage* TestMainWindow::openPage(WindowFixture& f, const QString& path)
{
    // The number is read from the window before presenting, so the page takes the lowest number
    // that is free at that moment (after a close that can be lower than a number already in use).
    auto* page = new FakeReturnPage(f.window->nextReturnNumber(), path);
    f.window->presentReturnPage(page);
    return page;
}

// "objectName|text" per entry, "-" per separator.
QStringList TestMainWindow::entriesOf(const QMenu* menu)
{
    QStringList entries;
    for (const QAction* action : menu->actions())
        entries << (action->isSeparator() ? QString("-") : action->objectName() + "|" + shownText(action->text()));
    return entries;
}

void TestMainWindow::startPageTitleAndStatus()
{
    WindowFixture f;
    QVERIFY(f.ready);
    // On the start page the title ends in the release-date suffix; once a return page is current
    // that suffix gives way to the page's file path, and it comes back with the start page.
    QVERIFY(f.window->windowTitle().endsWith(" - Release date: 2024-12-13"));
    QCOMPARE(f.window->windowTitle(), QString("voDarevivo 2024 for DirErad - Testing - Release date: 2024-12-13"));
    // The status label is empty on the start page and shows the current return page's `status`
    // text while that page is current.
    auto* result = f.window->findChild<QLabel*>("lblResult");
    QVERIFY(result);
    QVERIFY(result->text().isEmpty());
    // Before any return is opened the Windows menu holds only the Welcome entry, and the stack
    // shows the start page.
    QCOMPARE(entriesOf(f.window->widgets()->menuWindows), QStringList{"actionWelcome|Welcome"});
    QCOMPARE(f.window->widgets()->stackedWidget->currentWidget(), static_cast<QWidget*>(f.window->startPage()));

    // The title follows the current page.
    FakeReturnPage* page = openPage(f, "/r/Ann_Lee.r24");
    QCOMPARE(f.window->windowTitle(), QString("voDarevivo 2024 for DirErad - Testing - /r/Ann_Lee.r24"));
    QCOMPARE(result->text(), page->status);
    // Welcome only switches the stack back to the start page; the return stays open, yet the title
    // and the status label revert as if none were open.
    f.action("actionWelcome")->trigger();
    QVERIFY(f.window->windowTitle().endsWith(" - Release date: 2024-12-13"));
    QVERIFY(result->text().isEmpty());
}

void TestMainWindow::menuBarOrder()
{
    WindowFixture f;
    QStringList titles;
    // The bar's menus are read left to right with their mnemonic marks removed, so the check is on
    // what the user reads.
    for (QAction* action : f.window->menuBar()->actions())
        titles << shownText(action->text());
    QCOMPARE(titles, (QStringList{"Start", "Slips/Notes", "Forms", "View", "Windows", "Planning/Optimize",
                                  "Filing/Print", "Help"}));
}

// Alt and a letter open each menu of the bar, and within a menu no two
// entries answer to the same letter.
void TestMainWindow::menusHaveMnemonics()
{
    WindowFixture f;
    // Gives the lower-cased letter after the first '&', or a null QChar when there is no mark or
    // it ends the text; "Save &Return As" gives 'r', and lower-casing makes "&S" and "&s" count as
    // the same letter.
    const auto mnemonicOf = [](const QString& text) {
        const int at = text.indexOf(QLatin1Char('&'));
        return at >= 0 && at + 1 < text.size() ? text.at(at + 1).toLower() : QChar();
    };
    QString barLetters;
    for (QAction* menuAction : f.window->menuBar()->actions()) {
        const QChar letter = mnemonicOf(menuAction->text());
        QVERIFY2(!letter.isNull(), qPrintable(menuAction->text()));
        // Letters are gathered across the whole bar, so two menus answering to the same Alt letter
        // fail on the second of them.
        QVERIFY2(!barLetters.contains(letter), qPrintable(menuAction->text()));
        barLetters += letter;
        QString entryLetters;
        int marked = 0;
        for (QAction* entry : menuAction->menu()->actions()) {
            // Separators and unmarked entries are skipped rather than failed; only letters that
            // are present must be unique within their menu.
            const QChar entryLetter = entry->isSeparator() ? QChar() : mnemonicOf(entry->text());
            if (entryLetter.isNull())
                continue;
            ++marked;
            QVERIFY2(!entryLetters.contains(entryLetter), qPrintable(entry->text()));
            entryLetters += entryLetter;
        }
        // Each menu must still carry at least one marked entry, so a menu whose every mark was
        // dropped is caught.
        QVERIFY2(marked > 0, qPrintable(menuAction->text()));
    }
    // Save and Save As must answer to different letters in the Start menu: S for the first, R for
    // the second.
    QCOMPARE(f.action("actionSave_Return")->text(), QStringLiteral("&Save Return"));
    QCOMPARE(f.action("actionSave_Return_As")->text(), QStringLiteral("Save &Return As"));
}

void TestMainWindow::menuEntries_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QStringList>("entries");
    // Each row names the menu by its object name and lists the whole expected menu top down, with
    // "-" for each separator, as entriesOf builds it.
    QTest::newRow("Start") << "menuvoDarevivo"
                           << QStringList{"actionNew|New Return",
                                          "actionOpen_File|Open Return",
                                          "actionImport_Prior_Year_s_Return|Import Prior Year's Return",
                                          "actionSave_Return|Save Return",
                                          "actionSave_Return_As|Save Return As",
                                          "actionFind_Return_Files|Find Return Files",
                                          "actionClose_Return|Close Return",
                                          "-",
                                          "actionPreference|Preference",
                                          "-",
                                          "actionSet_Return_for_ReFile|Set Return for ReFile",
                                          "actionUn_set_Return_for_ReFile|Un-set Return for ReFile",
                                          "-",
                                          "actionAuto_Fill_AFR|Auto-Fill (AFR)",
                                          "actionExpress_NOA|Express NOA",
                                          "-",
                                          "actionChange_Tax_Province|Change Tax Province",
                                          "actionCouple_Returns_2to1|Couple Returns (2to1)",
                                          "actionDe_Couple_Return_1to2|De-Couple Return",
                                          "-",
                                          "actionQuit|Quit"};
    QTest::newRow("Slips/Notes")
        << "menuSlips"
        << QStringList{"actionRemove_Selected_Slip|Remove Selected Tax Slip/Note",
                       "-",
                       "actionShare_slip_with_spouse|Share slip with spouse",
                       "actionUn_share_slip_with_spouse|Un-share slip with spouse",
                       "-",
                       "actionAdd_a_tax_note|Add a tax note",
                       "actionSlip_summary|Slip Summary",
                       "-",
                       "actionAdd_PRPP_slip|Add PRPP slip",
                       "actionAdd_RC62_slip|Add RC62 slip",
                       "actionAdd_RC210_slip|Add RC210 slip",
                       "-",
                       "actionAdd_T3_slip|Add T3 slip",
                       "actionAdd_T4_slip|Add T4 slip",
                       "actionAdd_T4A_slip|Add T4A slip",
                       "actionAdd_T4A_OAS_slip|Add T4A(OAS) slip",
                       "actionAdd_T4A_P_slip|Add T4A(P) slip",
                       "actionAdd_T4A_RCA_slip|Add T4A-RCA slip",
                       "actionAdd_T4E_slip|Add T4E slip",
                       "actionAdd_T4FHSA_slip|Add T4FHSA slip",
                       "actionAdd_T4PS_slip|Add T4PS slip",
                       "actionAdd_T4RIF_slip|Add T4RIF slip",
                       "actionAdd_T4RSP_slip|Add T4RSP slip",
                       "actionAdd_T5_slip|Add T5 slip",
                       "actionAdd_T1204_slip|Add T1204 slip",
                       "actionAdd_T2202_slip|Add T2202 slip",
                       "actionAdd_T5003_slip|Add T5003 slip",
                       "actionAdd_T5006_slip|Add T5006 slip",
                       "actionAdd_T5007|Add T5007",
                       "actionAdd_T5008_slip|Add T5008 slip",
                       "actionAdd_T5013_slip|Add T5013 slip",
                       "actionAdd_NR4_slip|Add NR4 slip",
                       "actionAdd_Manitoba_shelter_benefit_slip|Add Manitoba shelter benefit slip"};
    QTest::newRow("Forms") << "menuForms"
                           << QStringList{"actionRemove_Selected_Form_Schedule|Remove Selected Form/Schedule",
                                          "actionAdd_a_Tax_Form|Add a Tax Form ...",
                                          "actionArrange_Order_of_Tax_Forms|Arrange Order of Tax Forms ...",
                                          "-",
                                          "actionShare_Form_to_Spouse|Share form to spouse's return",
                                          "actionUn_share_form_with_spouse|Un-share form with spouse's return"};
    QTest::newRow("View") << "menuView"
                          << QStringList{"actionBackground_Color|Background Color ...",
                                         "actionSmall|Make Font Smaller", "actionLarge|Make Font Larger", "-",
                                         "actionMaximize_View|Maximize View"};
    QTest::newRow("Planning/Optimize") << "menuPlanning_Optimize"
                                       << QStringList{"actionTax_Planning|Tax Planning", "actionOptimize|Optimize"};
    // Edition 2: no E-Auth and no PAD.
    QTest::newRow("Filing/Print") << "menuFiling_Print"
                                  << QStringList{"actionValidate_Return|Validate Return",
                                                 "actionInternetFiling|DirErad to CRA",
                                                 "actionFind_Returns_Not_Filed_Online|Find Returns Not-Filed-Online",
                                                 "actionGenerate_Print_pdf_Files|Generate Print (.pdf) Files",
                                                 "-",
                                                 "actionFile_T1135_Online|File T1135 Online",
                                                 "-",
                                                 "actionSend_T183_for_E_Signature|Send T183 for E-Signature",
                                                 "actionSend_E_Auth_for_E_Signature|Send E-Auth for E-Signature"};
    QTest::newRow("Help") << "menuHelp"
                          << QStringList{"actionFind_Industry_Code|Find Industry Code",
                                         "actionDirect_deposit_form|Direct deposit form",
                                         "actionSend_Return_File_to_Brannock|Send Return File to voDarevivo",
                                         "-",
                                         "actionAbout_Brannock|About voDarevivo",
                                         "actionUpdate_voDarevivo|Update voDarevivo"};
}

void TestMainWindow::menuEntries()
{
    QFETCH(QString, menu);
    QFETCH(QStringList, entries);
    WindowFixture f;
    auto* found = f.window->findChild<QMenu*>(menu);
    QVERIFY(found);
    // The comparison is exact, so an entry moved, renamed, added or a separator shifted each fails
    // the row.
    QCOMPARE(entriesOf(found), entries);
    // Only the standard desktop commands have keys; every other entry has none.
    static const QHash<QString, QString> standardKeys = {
        {"actionNew", "Ctrl+N"},          {"actionOpen_File", "Ctrl+O"}, {"actionSave_Return", "Ctrl+S"},
        {"actionSave_Return_As", "Ctrl+Shift+S"}, {"actionClose_Return", "Ctrl+W"}, {"actionQuit", "Ctrl+Q"},
        {"actionAbout_Brannock", "F1"}};
    // QHash::value gives an empty QString for any name not in the table, so each other entry must
    // have an empty shortcut; no entry of any menu may be checkable.
    for (QAction* action : found->actions()) {
        QCOMPARE(action->shortcut().toString(QKeySequence::PortableText), standardKeys.value(action->objectName()));
        QVERIFY(!action->isCheckable());
    }
}

void TestMainWindow::efileEditionKeepsEfileItems()
{
    // With the fixture's second argument set to 1, the Filing/Print menu must carry the EFile
    // wording and the E-Auth and PAD rows that the default fixture's menu lacks.
    WindowFixture f(QByteArray(), 1);
    const QStringList filing = entriesOf(f.window->widgets()->menuFiling_Print);
    QCOMPARE(filing.at(1), QString("actionInternetFiling|EFile to CRA"));
    QVERIFY(filing.contains("actionSubmit_E_Auth_former_T1013|EFile E-Auth (former T1013)"));
    QVERIFY(filing.contains("actionSubmit_PAD_Pre_authorized_Debit|EFile PAD (Pre-authorized Debit)"));
    // The toolbar button shows iconText, which is checked on its own because it differs from the
    // menu text.
    QCOMPARE(f.action("actionInternetFiling")->iconText(), QString("EFile Return"));
    // Opening a return does not enable the E-Auth and PAD rows: they stay disabled with a return
    // current.
    openPage(f);
    QVERIFY(!f.action("actionSubmit_E_Auth_former_T1013")->isEnabled());
    QVERIFY(!f.action("actionSubmit_PAD_Pre_authorized_Debit")->isEnabled());
}

void TestMainWindow::standardShortcuts_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("keys");
    QTest::newRow("new") << "actionNew" << "Ctrl+N";
    QTest::newRow("open") << "actionOpen_File" << "Ctrl+O";
    QTest::newRow("save") << "actionSave_Return" << "Ctrl+S";
    QTest::newRow("save as") << "actionSave_Return_As" << "Ctrl+Shift+S";
    QTest::newRow("close") << "actionClose_Return" << "Ctrl+W";
    QTest::newRow("quit") << "actionQuit" << "Ctrl+Q";
    QTest::newRow("help") << "actionAbout_Brannock" << "F1";
}

void TestMainWindow::standardShortcuts()
{
    QFETCH(QString, action);
    QFETCH(QString, keys);
    WindowFixture f;
    auto* found = f.window->findChild<QAction*>(action);
    QVERIFY(found);
    // PortableText gives the same string on every platform, so "Ctrl+Shift+S" compares the same
    // everywhere.
    QCOMPARE(found->shortcut().toString(QKeySequence::PortableText), keys);
    // No two commands answer to the same keys.
    int holders = 0;
    for (QAction* other : f.window->findChildren<QAction*>())
        holders += other->shortcut() == found->shortcut() ? 1 : 0;
    QCOMPARE(holders, 1);
}

void TestMainWindow::toolBar()
{
    WindowFixture f;
    auto* bar = f.window->findChild<QToolBar*>("toolBar");
    QVERIFY(bar);
    QStringList buttons;
    for (QAction* action : bar->actions()) {
        // iconText is compared as set, mnemonic marks included ("&New"), since the toolbar shows
        // its own texts rather than the menu's.
        buttons << (action->isSeparator() ? QString("-") : action->objectName() + "|" + action->iconText());
        // Every button must draw an icon at 32 by 32, so a missing resource fails by name instead
        // of leaving a text-only button.
        if (!action->isSeparator())
            QVERIFY2(!action->icon().pixmap(32, 32).isNull(), qPrintable(action->objectName()));
    }
    QCOMPARE(buttons, (QStringList{"actionNew|&New", "actionOpen_File|&Open", "actionImport_Prior_Year_s_Return|&Import",
                                   "actionFind_Return_Files|&Find Return", "actionSave_Return|&Save",
                                   "actionClose_Return|&Close", "actionMaximize_View|&Toggle", "actionOptimize|&Optimize",
                                   "-", "actionAdd_a_Tax_Form|+&Form", "actionValidate_Return|&Validate",
                                   "actionInternetFiling|DirErad Return", "actionGenerate_Print_pdf_Files|Generate &Print",
                                   "-", "actionPreference|&Preference", "actionAbout_Brannock|&About"}));
    // Text under the icon is needed for the short toolbar texts checked above to show with their
    // icons.
    QCOMPARE(f.window->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
}

void TestMainWindow::enabledStates_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("onStartPage");
    QTest::addColumn<bool>("withReturn");
    // Each row gives an action's enabled state on the start page (`start`) and with a return page
    // current (`ret`).
    const struct { const char* name; bool start; bool ret; } rows[] = {
        {"actionSave_Return", false, true},
        {"actionValidate_Return", false, true},
        {"actionFile_T1135_Online", false, true},
        {"actionFind_Returns_Not_Filed_Online", true, true},
        {"actionClose_Return", false, true},
        {"actionSave_Return_As", false, true},
        // The stand-in page is a single person's: nothing to share with a spouse.
        {"actionUn_share_slip_with_spouse", false, false},
        {"actionAdd_T4A_slip", false, true},
        {"actionChange_Tax_Province", false, true},
        {"actionSlip_summary", false, true},
        {"actionMaximize_View", false, true},
        {"actionSend_Return_File_to_Brannock", false, true},
        {"actionAdd_T5008_slip", true, true},
        {"actionNew", true, true},
        {"actionOpen_File", true, true},
        {"actionPreference", true, true},
        {"actionAuto_Fill_AFR", true, true},
        {"actionLarge", true, true},
        {"actionWelcome", true, true},
        {"actionQuit", true, true},
        {"actionAbout_Brannock", true, true},
        {"actionSend_T183_for_E_Signature", false, false},
        {"actionSend_E_Auth_for_E_Signature", false, false},
    };
    // The action name serves as the data tag, so a failing row names its action directly.
    for (const auto& row : rows)
        QTest::newRow(row.name) << QString(row.name) << row.start << row.ret;
}

void TestMainWindow::enabledStates()
{
    QFETCH(QString, action);
    QFETCH(bool, onStartPage);
    QFETCH(bool, withReturn);
    WindowFixture f;
    QAction* a = f.window->widgets()->action(action);
    QVERIFY(a);
    // Three states in order: no return, a return current, and a return open but the start page
    // current; the last must match the first.
    QCOMPARE(a->isEnabled(), onStartPage);
    openPage(f);
    QCOMPARE(a->isEnabled(), withReturn);
    // With the return still open but the start page current, the state is
    // the start page's again.
    f.action("actionWelcome")->trigger();
    // The open-return count shows the return is still open, so the enabled state follows the
    // current page and not how many returns are open.
    QCOMPARE(f.window->openReturnCount(), 1);
    QCOMPARE(a->isEnabled(), onStartPage);
}

void TestMainWindow::helpMenuEnd_data()
{
    // Config bytes are handed to the fixture as the settings text the window starts with.
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<QString>("last");
    QTest::newRow("plain") << QByteArray() << "Update voDarevivo";
    // With EnableGenPrint=1 set, the Help menu ends with a Generate Print Files entry instead of
    // the update entry.
    QTest::newRow("EnableGenPrint") << QByteArray("EnableGenPrint=1\n") << "Generate Print Files";
}

void TestMainWindow::helpMenuEnd()
{
    QFETCH(QByteArray, config);
    QFETCH(QString, last);
    WindowFixture f(config);
    const QList<QAction*> actions = f.window->widgets()->menuHelp->actions();
    QCOMPARE(shownText(actions.last()->text()), last);
    if (last == "Generate Print Files") {
        // It asks on the start page too; No goes to the export of the print
        // engine's tables, which tells the user nothing.
        f.prompter->queueYes(false);
        actions.last()->trigger();
        QCOMPARE(f.promptTexts(), (QStringList{"Creat test data file?"}));
    }
}

void TestMainWindow::atMostTwoReturns()
{
    WindowFixture f;
    // Two returns may be open at once; the third would go past the limit.
    QVERIFY(f.window->canOpenMoreReturn());
    openPage(f);
    QVERIFY(f.window->canOpenMoreReturn());
    openPage(f);
    // Opening the second return asked nothing, so the message recorded next comes from
    // canOpenMoreReturn itself: the check shows the limit message when the window is full.
    QVERIFY(f.prompter->records().isEmpty());
    QVERIFY(!f.window->canOpenMoreReturn());
    QCOMPARE(f.promptTexts(), QStringList{"Maximum number of returns are opened already. Please click 'Close' "
                                          "button on top to close a return first!"});
    // New and Open go no further than the limit's message.
    f.prompter->clear();
    f.action("actionNew")->trigger();
    f.action("actionOpen_File")->trigger();
    // New and Open each stop at one message box, so nothing past the limit check (wizard, file
    // chooser) is asked.
    QCOMPARE(f.prompter->records().size(), 2);
    for (const PromptRecord& record : f.prompter->records())
        QCOMPARE(record.kind, PromptKind::MessageBox);
    // Find Return Files has its own message.
    f.prompter->clear();
    f.action("actionFind_Return_Files")->trigger();
    QCOMPARE(f.promptTexts(), QStringList{"Please close a return file to proceed!"});
}

void TestMainWindow::returnNumbersReuseTheLowestFree()
{
    WindowFixture f;
    // The first return takes number 1 and the second number 2, as the Windows menu then shows.
    FakeReturnPage* first = openPage(f, "/r/a.r24");
    openPage(f, "/r/b.r24");
    QCOMPARE(entriesOf(f.window->widgets()->menuWindows),
             (QStringList{"actionWelcome|Welcome", "|Return 1 - /r/a.r24", "|Return 2 - /r/b.r24"}));
    // Close Return acts on the current page, which is the last opened, so the first page is made
    // current before closing it.
    f.window->showReturnPage(first);
    f.action("actionClose_Return")->trigger();
    QCOMPARE(f.window->openReturnCount(), 1);
    // Closing return 1 frees its number, so the next number is 1 again although 2 is still in use.
    QCOMPARE(f.window->nextReturnNumber(), 1);
    openPage(f, "/r/c.r24");
    // The third return takes number 1 but is listed after return 2: the menu keeps the order of
    // opening, not of numbers.
    QCOMPARE(entriesOf(f.window->widgets()->menuWindows),
             (QStringList{"actionWelcome|Welcome", "|Return 2 - /r/b.r24", "|Return 1 - /r/c.r24"}));
}

void TestMainWindow::windowsMenuSwitchesPages()
{
    WindowFixture f;
    FakeReturnPage* a = openPage(f, "/r/a.r24");
    FakeReturnPage* b = openPage(f, "/r/b.r24");
    QStackedWidget* stack = f.window->widgets()->stackedWidget;
    // The page opened last is the current one in the stack.
    QCOMPARE(stack->currentWidget(), static_cast<QWidget*>(b));
    // The entry of a page in the Windows menu switches the stack to that page and sets the title
    // from its path.
    f.window->showReturnAction(a)->trigger();
    QCOMPARE(stack->currentWidget(), static_cast<QWidget*>(a));
    QVERIFY(f.window->windowTitle().endsWith(" - /r/a.r24"));
    // A page's new file shows in its entry.
    a->setFilePath("/r/new.r24");
    // The entry's text is rebuilt from the page's number and its new path, giving "Return 1 -
    // /r/new.r24".
    f.window->refreshReturnEntry(a);
    QCOMPARE(f.window->showReturnAction(a)->text(), QString("Return 1 - /r/new.r24"));
    // Closing the current one of two shows the other; closing the last shows the start page.
    f.action("actionClose_Return")->trigger();
    QCOMPARE(stack->currentWidget(), static_cast<QWidget*>(b));
    f.action("actionClose_Return")->trigger();
    QCOMPARE(stack->currentWidget(), static_cast<QWidget*>(f.window->startPage()));
    QCOMPARE(entriesOf(f.window->widgets()->menuWindows), QStringList{"actionWelcome|Welcome"});
}

void TestMainWindow::closeReturnAsksWhenChanged_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    // Save and Discard both let the return close; Cancel keeps it open and current.
    QTest::newRow("Save") << int(Prompt::Save) << true;
    QTest::newRow("Discard") << int(Prompt::Discard) << true;
    QTest::newRow("Cancel") << int(Prompt::Cancel) << false;
}

void TestMainWindow::closeReturnAsksWhenChanged()
{
    QFETCH(int, answer);
    QFETCH(bool, closed);
    WindowFixture f;
    FakeReturnPage* page = openPage(f, "/r/a.r24");
    // Marking the page changed is what makes Close Return ask before closing.
    page->changed = true;
    f.prompter->queueButton(Prompt::StandardButton(answer));
    f.action("actionClose_Return")->trigger();
    // Exactly one question is asked whatever the answer.
    QCOMPARE(f.prompter->records().size(), 1);
    QCOMPARE(f.window->openReturnCount(), closed ? 0 : 1);
    if (!closed) {
        // The visible form page was stored before the question.
        QCOMPARE(page->calls.mid(page->calls.indexOf("save")), (QStringList{"save", "close?"}));
        QCOMPARE(f.window->currentReturnPage(), static_cast<ReturnPageInterface*>(page));
    }
}

void TestMainWindow::quitWithChangedReturnAsks()
{
    WindowFixture f;
    FakeReturnPage* page = openPage(f, "/r/a.r24");
    page->changed = true;
    bool quitting = false;
    // aboutToQuit fires only if the application starts quitting, so the flag shows whether Cancel
    // really stopped the quit.
    connect(f.app, &QCoreApplication::aboutToQuit, [&quitting]() { quitting = true; });

    f.prompter->queueButton(Prompt::Cancel);
    f.action("actionQuit")->trigger();
    // Queued events get their chance to run, so a quit posted by the window would have set the
    // flag before it is checked.
    QCoreApplication::processEvents();
    QCOMPARE(f.promptTexts(),
             QStringList{"This return has changes that are not saved.\n\nDo you want to save them before closing?"});
    QVERIFY(f.window->isVisible());
    QVERIFY(!quitting);
    QCOMPARE(f.window->openReturnCount(), 1);

    // Discard: the return is closed without saving and the window closes.
    f.prompter->queueButton(Prompt::Discard);
    // With Discard queued the changed return is closed without a save and the window is no longer
    // visible.
    f.action("actionQuit")->trigger();
    QVERIFY(!f.window->isVisible());
    QCOMPARE(f.window->openReturnCount(), 0);
}

void TestMainWindow::closeShowsEachChangedReturnInTurn()
{
    WindowFixture f;
    FakeReturnPage* a = openPage(f, "/r/a.r24");
    FakeReturnPage* b = openPage(f, "/r/b.r24");
    a->changed = true;
    b->changed = true;
    // The start page is current: the changed returns are shown one by one.
    f.action("actionWelcome")->trigger();
    // Two answers are queued, one per changed return: Save for the first shown, Cancel for the
    // second.
    f.prompter->queueButton(Prompt::Save);
    f.prompter->queueButton(Prompt::Cancel);
    // The Cancel on the second return makes close() refuse, so the window stays up.
    QVERIFY(!f.window->close());
    QCOMPARE(f.prompter->records().size(), 2);
    QVERIFY(f.window->isVisible());
    // The first was saved and closed; the second stays open and current.
    QCOMPARE(f.window->openReturnCount(), 1);
    QCOMPARE(f.window->currentReturnPage(), static_cast<ReturnPageInterface*>(b));
    QVERIFY(f.window->windowTitle().endsWith(" - /r/b.r24"));
    QVERIFY(b->changed);
}

void TestMainWindow::closeWithUnchangedReturnsEnds()
{
    WindowFixture f;
    FakeReturnPage* a = openPage(f, "/r/a.r24");
    // With no changed return the close goes through without any question.
    QVERIFY(f.window->close());
    QVERIFY(f.prompter->records().isEmpty());
    // What was typed on the visible page counted before deciding.
    QVERIFY(a->calls.contains("save"));
}

void TestMainWindow::closeAsksAboutReturnNeverSaved_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("chooseFile");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("written");
    // Rows: Cancel keeps the page open; Discard closes it with no file; Save with a chosen file
    // writes it and closes; Save with the chooser cancelled writes nothing and keeps the page
    // open.
    QTest::newRow("Cancel keeps the page") << int(Prompt::Cancel) << false << false << false;
    QTest::newRow("Discard closes unsaved") << int(Prompt::Discard) << false << true << false;
    QTest::newRow("Save asks for a file and writes it") << int(Prompt::Save) << true << true << true;
    QTest::newRow("Save with no file chosen keeps the page") << int(Prompt::Save) << false << false << false;
}

void TestMainWindow::closeAsksAboutReturnNeverSaved()
{
    QFETCH(int, answer);
    QFETCH(bool, chooseFile);
    QFETCH(bool, closed);
    QFETCH(bool, written);
    WindowFixture f;
    // A new return just made by the wizard: no file, nothing changed since.
    Form_Return* page = returnpage::present(f, returnpage::newFamily(returnpage::singleRecord()));
    QVERIFY(page && !page->isChanged() && !page->hasFileToSave());
    // The file goes under the fixture's home folder, so its existence afterwards shows whether a
    // save wrote it.
    const QString file = f.home.path() + "/Ann_Lee.r24";
    f.prompter->queueButton(Prompt::StandardButton(answer));
    // Save leads to a file chooser, which either gets the file queued or is cancelled.
    if (answer == Prompt::Save)
        chooseFile ? f.prompter->queueFile(file) : f.prompter->queueCancel();
    f.action("actionClose_Return")->trigger();

    // The first record is the close question; for Save, the second is the file chooser.
    const PromptRecord& question = f.prompter->records().front();
    QCOMPARE(question.texts.join("\n"),
             QString("This return has never been saved.\n\nDo you want to save it before closing?"));
    QCOMPARE(question.buttons, Prompt::StandardButtons(Prompt::Save | Prompt::Discard | Prompt::Cancel));
    if (answer == Prompt::Cancel)
        QVERIFY(promptpicture::keep(question, "save-questions", "close-never-saved"));
    if (answer == Prompt::Save) {
        // Save goes to Save As: the file chooser of the Save command.
        QCOMPARE(f.prompter->records().size(), 2);
        QCOMPARE(f.prompter->records().at(1).kind, PromptKind::SaveFile);
        QCOMPARE(f.prompter->records().at(1).title, QString("Save Return File"));
    } else {
        QCOMPARE(f.prompter->records().size(), 1);
    }
    // No queued answer may be left over, so each row's answers were all asked for, the chooser's
    // included.
    QCOMPARE(f.prompter->pendingAnswers(), 0);
    QCOMPARE(f.window->openReturnCount(), closed ? 0 : 1);
    if (!closed)
        QCOMPARE(f.window->currentReturnPage(), static_cast<ReturnPageInterface*>(page));
    QCOMPARE(QFileInfo::exists(file), written);
    if (written) {
        // What was written is the return: it opens again with its taxpayer.
        f.window->openReturnFile(file);
        auto* reopened = dynamic_cast<Form_Return*>(f.window->currentReturnPage());
        QVERIFY(reopened);
        QCOMPARE(QString(reopened->familyData()->getTaxpayer()->GetFirstName()), QString("Ann"));
    }
}

void TestMainWindow::fontSizeFromSetting_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<int>("size");
    // Settings from 6 to 20 are taken as they are; 5, 21, letters, empty and negative settings all
    // fall back to 12.
    QTest::newRow("5") << "5" << 12;
    QTest::newRow("6") << "6" << 6;
    QTest::newRow("14") << "14" << 14;
    QTest::newRow("20") << "20" << 20;
    QTest::newRow("21") << "21" << 12;
    QTest::newRow("letters") << "abc" << 12;
    QTest::newRow("empty") << "" << 12;
    QTest::newRow("negative") << "-8" << 12;
}

void TestMainWindow::fontSizeFromSetting()
{
    QFETCH(QString, setting);
    QFETCH(int, size);
    QCOMPARE(MainWindow::fontSizeFromSetting(setting), size);
}

void TestMainWindow::fontSizeStaysInRange()
{
    // The lambda sets the font setting before the window reads it, so the window starts at 18.
    WindowFixture f(QByteArray(), 0, [](TabWndApp* app) { app->m_config.FontSize = "18"; });
    QCOMPARE(f.window->fontSize(), 18);
    FakeReturnPage* page = openPage(f);
    f.action("actionLarge")->trigger();
    QCOMPARE(f.window->fontSize(), 20);
    QCOMPARE(QString(f.app->m_config.FontSize), QString("20"));
    // The visible page is stored before it is rebuilt.
    QCOMPARE(page->calls, (QStringList{"save", "font 20"}));
    // At 20 Make Font Larger changes nothing: the size and setting stay at 20 and the page gets no
    // further calls.
    f.action("actionLarge")->trigger();
    QCOMPARE(f.window->fontSize(), 20);
    QCOMPARE(QString(f.app->m_config.FontSize), QString("20"));
    QCOMPARE(page->calls.size(), 2);

    // From 20, ten presses of Make Font Smaller must end at 6, the lowest size the setting
    // accepts, with the page last told "font 6".
    for (int i = 0; i < 10; ++i)
        f.action("actionSmall")->trigger();
    QCOMPARE(f.window->fontSize(), 6);
    QCOMPARE(QString(f.app->m_config.FontSize), QString("6"));
    QCOMPARE(page->calls.last(), QString("font 6"));
}

void TestMainWindow::backgroundColour()
{
    WindowFixture f;
    QColor next;
    // The colour dialog is replaced by a lambda returning `next`; a default QColor is invalid and
    // counts as a cancelled choice, so the setting stays as it was.
    f.window->setColorChooser([&next]() { return next; });
    const QString before = f.app->m_config.BKColor;
    f.action("actionBackground_Color")->trigger(); // cancelled
    QCOMPARE(QString(f.app->m_config.BKColor), before);

    FakeReturnPage* page = openPage(f);
    next = QColor(0x12, 0xAB, 0xEF);
    f.action("actionBackground_Color")->trigger();
    // The chosen colour is stored as its lowercase #rrggbb name: red 0x12, green 0xAB and blue
    // 0xEF give "#12abef".
    QCOMPARE(QString(f.app->m_config.BKColor), QString("#12abef"));
    // The visible page is saved first, then asked to redraw in the new colour.
    QCOMPARE(page->calls, (QStringList{"save", "refreshView"}));
}

void TestMainWindow::maximizeViewToggles()
{
    WindowFixture f;
    openPage(f);
    QAction* view = f.action("actionMaximize_View");
    // The same action toggles, and its text names what the next press does.
    view->trigger();
    QCOMPARE(view->text(), QString("Restore View"));
    view->trigger();
    QCOMPARE(view->text(), QString("Maximize View"));
}

void TestMainWindow::routing_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("call");
    // Each row pairs an action with the single call the page must record for it; any argument
    // follows the call's name after a space.
    const struct { const char* action; const char* call; } rows[] = {
        {"actionRemove_Selected_Slip", "removeSelected"},
        {"actionRemove_Selected_Form_Schedule", "removeSelected"},
        {"actionShare_slip_with_spouse", "shareSelectedSlip"},
        {"actionUn_share_slip_with_spouse", "unshareSelectedSlip"},
        {"actionShare_Form_to_Spouse", "shareSelectedForm"},
        {"actionUn_share_form_with_spouse", "unshareSelectedForm"},
        {"actionAdd_a_tax_note", "addTaxNote"},
        {"actionSlip_summary", "getSlipSummary"},
        {"actionAdd_a_Tax_Form", "addTaxForm"},
        {"actionArrange_Order_of_Tax_Forms", "changeFormsOrder"},
        {"actionChange_Tax_Province", "taxReturnChangeProvince"},
        {"actionDe_Couple_Return_1to2", "deCoupleReturn"},
        {"actionOptimize", "optimizeReturn"},
        {"actionTax_Planning", "taxPlanning"},
        {"actionValidate_Return", "ValidateTaxReturn 2 1 0"},
        {"actionUn_set_Return_for_ReFile", "UnsetReFile"},
        // The filing commands that ask questions build their roads on the
        // real page's return: their routing is tested there
        // (tests/workspace/filing: tst_direradroad, tst_t1135road,
        // tst_refilesetup).
        {"actionGenerate_Print_pdf_Files", "OnFileCreatePdfFile"},
        {"actionAdd_T4_slip", "addTaxSlip 1"},
        {"actionAdd_T4A_slip", "addTaxSlip 2"},
        {"actionAdd_T4A_P_slip", "addTaxSlip 3"},
        {"actionAdd_T4RSP_slip", "addTaxSlip 4"},
        {"actionAdd_T4E_slip", "addTaxSlip 5"},
        {"actionAdd_T4A_OAS_slip", "addTaxSlip 6"},
        {"actionAdd_T4RIF_slip", "addTaxSlip 7"},
        {"actionAdd_T5_slip", "addTaxSlip 8"},
        {"actionAdd_T3_slip", "addTaxSlip 9"},
        {"actionAdd_T5003_slip", "addTaxSlip 10"},
        {"actionAdd_T5007", "addTaxSlip 11"},
        {"actionAdd_T5013_slip", "addTaxSlip 13"},
        {"actionAdd_T4PS_slip", "addTaxSlip 14"},
        {"actionAdd_T4A_RCA_slip", "addTaxSlip 15"},
        {"actionAdd_T5006_slip", "addTaxSlip 16"},
        {"actionAdd_RC62_slip", "addTaxSlip 17"},
        {"actionAdd_RC210_slip", "addTaxSlip 18"},
        {"actionAdd_Manitoba_shelter_benefit_slip", "addTaxSlip 21"},
        {"actionAdd_PRPP_slip", "addTaxSlip 22"},
        {"actionAdd_T1204_slip", "addTaxSlip 23"},
        {"actionAdd_NR4_slip", "addTaxSlip 24"},
        {"actionAdd_T2202_slip", "addTaxSlip 25"},
        {"actionAdd_T4FHSA_slip", "addTaxSlip 26"},
    };
    for (const auto& row : rows)
        QTest::newRow(row.action) << QString(row.action) << QString(row.call);
}

void TestMainWindow::routing()
{
    QFETCH(QString, action);
    QFETCH(QString, call);
    WindowFixture f;
    FakeReturnPage* page = openPage(f, "/r/a.r24");
    // A Manitoba resident's return, so every slip row applies.
    page->facts.province = 3;
    // Emitting aboutToShow runs the menu's update, so the slip rows are set for this province
    // before the trigger; the calls are cleared after it, so only what the trigger causes is
    // compared.
    emit f.window->widgets()->menuSlips->aboutToShow();
    page->calls.clear();
    f.window->widgets()->action(action)->trigger();
    // The visible form page is stored first, then the one operation runs.
    QCOMPARE(page->calls, (QStringList{"save", call}));
    QVERIFY(f.prompter->records().isEmpty());
}

void TestMainWindow::commandsDoNothingOnStartPage()
{
    WindowFixture f;
    FakeReturnPage* page = openPage(f);
    // Welcome makes the start page current while the return stays open, which is the case these
    // slots must ignore.
    f.action("actionWelcome")->trigger();
    page->calls.clear();
    // The slots themselves (the actions are disabled here) find no return.
    for (const char* slot : {"on_actionUn_share_slip_with_spouse_triggered", "on_actionValidate_Return_triggered",
                             "on_actionAdd_T4_slip_triggered", "on_actionMaximize_View_triggered",
                             "actionSaveReturn", "actionCloseReturn", "on_actionGenerate_Print_pdf_Files_triggered"})
        QVERIFY(QMetaObject::invokeMethod(f.window, slot));
    // None of the slots reached the open return, asked anything or closed it.
    QVERIFY(page->calls.isEmpty());
    QVERIFY(f.prompter->records().isEmpty());
    QCOMPARE(f.window->openReturnCount(), 1);
}

void TestMainWindow::agencyCommandsOpenTheStoredRecords_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QString>("title");
    QTest::newRow("auto-fill") << "on_actionAuto_Fill_AFR_triggered" << "Auto Fill Tax Data";
    QTest::newRow("express NOA") << "on_actionExpress_NOA_triggered" << "Express Notice of Assessment";
}

void TestMainWindow::agencyCommandsOpenTheStoredRecords()
{
    QFETCH(QString, slot);
    QFETCH(QString, title);
    WindowFixture f;
    QString shown;
    QTimer timer;
    // The slot opens a modal dialog and blocks in its loop; this timer fires inside that loop
    // every 50 ms, notes the active modal dialog's title and closes it, so the invoke returns and
    // the test cannot hang.
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            shown = dialog->windowTitle();
            dialog->close();
        }
    });
    timer.start(50);
    QVERIFY(QMetaObject::invokeMethod(f.window, qPrintable(slot)));
    QCOMPARE(shown, title);
    // The dialog is opened directly and not through the prompter, so the prompter records nothing.
    QVERIFY(f.prompter->records().isEmpty());
}


void TestMainWindow::pdfFolderCheck()
{
    WindowFixture f;
    // A PDF folder below a plain file cannot be made.
    QFile blocker(f.home.filePath("blocker"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    f.app->m_config.RetPdfPath = f.home.filePath("blocker/pdf");
    // The window rereads its feature settings, so the new PDF path is the one checked.
    f.app->refreshFeatureSettings();
    FakeReturnPage* page = openPage(f);
    page->calls.clear();
    f.action("actionGenerate_Print_pdf_Files")->trigger();
    QCOMPARE(f.promptTexts(),
             QStringList{"voDarevivo cannot open or create the file folder for printable tax form (.pdf) file."});
    // The page is saved and then nothing else: the folder check stops the command before the page
    // is asked to make PDF files.
    QCOMPARE(page->calls, QStringList{"save"});
}

void TestMainWindow::contextMenus_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("texts");
    // Each row gives the menu type passed to setupContextMenu and the texts expected in order;
    // types 2, 12 and 22 give empty menus, and here no return is open.
    QTest::newRow("slips") << 0
                           << QStringList{"Add T3 slip", "Add T4 slip", "Add T4A slip", "Add T4A(P) slip",
                                          "Add T4A(OAS) slip", "Add T4A-RCA slip", "Add T4E slip", "Add T4FHSA slip",
                                          "Add T4PS slip", "Add T4RIF slip", "Add T4RSP slip", "Add T5 slip",
                                          "Add T5003 slip", "Add T5006 slip", "Add T5007", "Add T5008 slip",
                                          "Add T5013 slip", "Add RC62 slip", "Add RC210 slip", "Add NR4 slip",
                                          "Add PRPP slip", "Add T1204 slip", "Add T2202 slip",
                                          "Add Manitoba shelter benefit slip"};
    QTest::newRow("slip") << 1
                          << QStringList{"Remove Selected Tax Slip/Note", "Share slip with spouse",
                                         "Un-share slip with spouse"};
    QTest::newRow("forms") << 10 << QStringList{"Add a Tax Form ..."};
    QTest::newRow("form") << 11
                          << QStringList{"Remove Selected Form/Schedule", "Share form to spouse's return",
                                         "Un-share form with spouse's return"};
    QTest::newRow("notes") << 20 << QStringList{"Add a tax note"};
    QTest::newRow("note") << 21 << QStringList{"Remove Selected Tax Slip/Note"};
    QTest::newRow("2") << 2 << QStringList();
    QTest::newRow("12") << 12 << QStringList();
    QTest::newRow("22") << 22 << QStringList();
}

void TestMainWindow::contextMenus()
{
    QFETCH(int, type);
    QFETCH(QStringList, texts);
    WindowFixture f;
    QMenu menu;
    // The window fills the menu it is given, so the test owns the QMenu and reads back its
    // actions.
    f.window->setupContextMenu(type, &menu);
    QStringList shown;
    for (QAction* action : menu.actions())
        shown << shownText(action->text());
    QCOMPARE(shown, texts);
}

void TestMainWindow::contextMenusOfferWhatApplies_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("coupled");
    QTest::addColumn<int>("province");
    QTest::addColumn<bool>("sharable");
    QTest::addColumn<bool>("shared");
    QTest::addColumn<QStringList>("texts");
    const QString remove = "Remove Selected Tax Slip/Note";
    // All rows use province 9: only a couple's items can be shared, and Un-share is offered only
    // for an item already shared.
    QTest::newRow("slip of a single return") << 1 << false << 9 << true << false << QStringList{remove};
    QTest::newRow("joint slip of a couple")
        << 1 << true << 9 << true << false << QStringList{remove, "Share slip with spouse"};
    QTest::newRow("shared slip") << 1 << true << 9 << true << true << QStringList{remove, "Un-share slip with spouse"};
    // A sharable flag of false keeps Share off the menu even inside a couple.
    QTest::newRow("slip that is never shared") << 1 << true << 9 << false << false << QStringList{remove};
    QTest::newRow("shared form")
        << 11 << true << 9 << true << true
        << QStringList{"Remove Selected Form/Schedule", "Un-share form with spouse's return"};
    QTest::newRow("form of a single return")
        << 11 << false << 9 << true << false << QStringList{"Remove Selected Form/Schedule"};
}

// The tree's menus offer only what applies: sharing inside a couple, the
// undo of a share only on a shared item, and no other province's slips.
void TestMainWindow::contextMenusOfferWhatApplies()
{
    QFETCH(int, type);
    QFETCH(bool, coupled);
    QFETCH(int, province);
    QFETCH(bool, sharable);
    QFETCH(bool, shared);
    QFETCH(QStringList, texts);
    WindowFixture f;
    FakeReturnPage* page = openPage(f);
    page->facts.coupled = coupled;
    page->facts.province = province;
    page->facts.itemSharable = sharable;
    page->facts.itemShared = shared;
    QMenu menu;
    f.window->setupContextMenu(type, &menu);
    QStringList shown;
    for (QAction* action : menu.actions())
        shown << shownText(action->text());
    QCOMPARE(shown, texts);
}

void TestMainWindow::menuBarSharingIsEnabledAsTheTreeOffersIt_data()
{
    QTest::addColumn<bool>("coupled");
    QTest::addColumn<bool>("sharable");
    QTest::addColumn<bool>("shared");
    QTest::addColumn<QStringList>("enabled"); // of the four sharing rows
    QTest::newRow("a couple's slip that is never shared") << true << false << false << QStringList();
    QTest::newRow("a couple's joint slip") << true << true << false
                                           << QStringList{"actionShare_slip_with_spouse", "actionShare_Form_to_Spouse"};
    QTest::newRow("a couple's shared slip")
        << true << true << true << QStringList{"actionUn_share_slip_with_spouse", "actionUn_share_form_with_spouse"};
    QTest::newRow("a single return's slip") << false << true << false << QStringList();
}

// The Slips/Notes and Forms menus enable their sharing rows as the tree's
// menu offers them for the selected item: never a row that then refuses.
void TestMainWindow::menuBarSharingIsEnabledAsTheTreeOffersIt()
{
    QFETCH(bool, coupled);
    QFETCH(bool, sharable);
    QFETCH(bool, shared);
    QFETCH(QStringList, enabled);
    WindowFixture f;
    FakeReturnPage* page = openPage(f);
    page->facts.coupled = coupled;
    page->facts.itemSharable = sharable;
    page->facts.itemShared = shared;
    // aboutToShow is emitted on both menus so each updates its sharing rows from the page's facts.
    for (QMenu* menu : {f.window->widgets()->menuSlips, f.window->widgets()->menuForms})
        emit menu->aboutToShow();
    // The four sharing rows are checked in this fixed order, so `enabled` lists them in the same
    // order.
    const QStringList rows{"actionShare_slip_with_spouse", "actionUn_share_slip_with_spouse",
                           "actionShare_Form_to_Spouse", "actionUn_share_form_with_spouse"};
    QStringList shown;
    for (const QString& id : rows)
        if (f.action(qPrintable(id))->isEnabled())
            shown << id;
    QCOMPARE(shown, enabled);
    // The tree's menu of the same slip agrees, and shows its rows enabled.
    QMenu menu;
    // Type 1 is built from the same facts; every row it offers must be enabled, so the bar and the
    // tree agree for the selected slip.
    f.window->setupContextMenu(1, &menu);
    for (QAction* action : menu.actions())
        QVERIFY2(action->isEnabled(), qPrintable(action->objectName()));
}

// The Manitoba shelter benefit slip is offered to Manitoba residents only.
void TestMainWindow::slipBranchOffersOnlyTheProvincesSlips()
{
    const QString manitoba = "Add Manitoba shelter benefit slip";
    // A fresh fixture is built for each province, so nothing from the Manitoba pass leaks into the
    // Ontario pass.
    for (int province : {3 /* Manitoba */, 9 /* Ontario */}) {
        WindowFixture f;
        FakeReturnPage* page = openPage(f);
        page->facts.province = province;
        QMenu menu;
        f.window->setupContextMenu(0, &menu);
        QStringList shown;
        for (QAction* action : menu.actions())
            shown << shownText(action->text());
        QCOMPARE(shown.contains(manitoba), province == 3);
        // The T4 row is offered for either province.
        QVERIFY(shown.contains("Add T4 slip"));
    }
}

// The menu bar's Slips/Notes menu shows the Manitoba shelter benefit slip
// where the tree offers it, and lists it nowhere else (not even greyed).
void TestMainWindow::menuBarSlipsFollowTheTree_data()
{
    QTest::addColumn<int>("province");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("Manitoba") << 3 << true;
    QTest::newRow("Ontario") << 9 << false;
    QTest::newRow("British Columbia") << 2 << false;
    QTest::newRow("Newfoundland and Labrador") << 5 << false;
}

void TestMainWindow::menuBarSlipsFollowTheTree()
{
    QFETCH(int, province);
    QFETCH(bool, enabled);
    WindowFixture f;
    FakeReturnPage* page = openPage(f);
    page->facts.province = province;
    emit f.window->widgets()->menuSlips->aboutToShow();
    QAction* shelter = f.action("actionAdd_Manitoba_shelter_benefit_slip");
    // After the update the shelter row is both enabled and visible for Manitoba only, while the T4
    // row is always both.
    QCOMPARE(shelter->isEnabled(), enabled);
    QCOMPARE(shelter->isVisible(), enabled);
    QVERIFY(f.action("actionAdd_T4_slip")->isEnabled());
    QVERIFY(f.action("actionAdd_T4_slip")->isVisible());
    QMenu menu;
    f.window->setupContextMenu(0, &menu);
    // contains compares action pointers, so a true result shows the tree's menu reuses the bar's
    // own shelter action.
    QCOMPARE(menu.actions().contains(shelter), enabled);
    // The menu bar's row stays as the tree's rule set it.
    QCOMPARE(f.window->widgets()->menuSlips->actions().contains(shelter), true);
    QCOMPARE(shelter->isEnabled(), enabled);
    QCOMPARE(shelter->isVisible(), enabled);
}

// The row offered to Manitoba residents only comes and goes with the
// province: it stands last, so every other row of the Slips/Notes menu is
// at the same place for a Manitoba resident as for anyone else, and a click
// learned on one return lands on the same command on the next.
void TestMainWindow::slipsMenuRowsStayPutWhateverTheProvince()
{
    QStringList rows[2];
    int province[2] = {3 /* Manitoba */, 9 /* Ontario */};
    for (int i = 0; i < 2; ++i) {
        WindowFixture f;
        FakeReturnPage* page = openPage(f);
        page->facts.province = province[i];
        QMenu* menu = f.window->widgets()->menuSlips;
        // Popping the menu up emits aboutToShow, as a click would, so the rows read below are
        // those the user sees.
        menu->popup(QPoint(0, 0));
        QApplication::processEvents();
        // The rows as the menu shows them, separators included, top down.
        for (QAction* action : menu->actions())
            if (action->isVisible())
                rows[i] << (action->isSeparator() ? QStringLiteral("-") : action->objectName());
        // A picture of each menu is saved as an artefact for inspection, named by province.
        QVERIFY(menu->grab().save(modalsteps::artefactPath(
            QStringLiteral("slips-menu-%1.png").arg(province[i] == 3 ? "manitoba" : "ontario"))));
        menu->hide();
    }
    // Manitoba's menu is Ontario's with the shelter benefit row added last.
    QCOMPARE(rows[0].last(), QStringLiteral("actionAdd_Manitoba_shelter_benefit_slip"));
    QVERIFY(!rows[1].contains("actionAdd_Manitoba_shelter_benefit_slip"));
    // Dropping Manitoba's last row must leave exactly Ontario's rows, separators included, so
    // every other row keeps its place.
    QCOMPARE(rows[0].mid(0, rows[0].size() - 1), rows[1]);
}

// QTEST_APPLESS_MAIN constructs no QApplication of its own before running the slots.
QTEST_APPLESS_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
