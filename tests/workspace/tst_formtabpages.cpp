#include <QtTest>

#include "common/modalsteps.h"
#include "companion/forms/slips/slips_employment.h"
#include "companion/rules/money.h"
#include "companion/ui/scrolltaxform.h"
#include "returnpagefixture.h"

#include <QComboBox>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollBar>

using namespace returnpage;

// A form's tabs on the open-return page: each tab's page is built when the
// tab is first shown, and a page built late behaves as one built at once:
// it shows the return's figures, its edits are stored and recalculated, it
// takes the colour chosen before it was built, and a jump to one of its
// lines shows it with the line focused. A form gone back to shows the page
// kept from its last showing as a page built anew would look and behave,
// and one built anew when the kept page no longer fits.
class TestFormTabPages : public QObject
{
    Q_OBJECT
private slots:
    void openingBuildsOnlyTheShownTab();
    void secondTabShowsFiguresAndTakesEdits();
    void pageBuiltLateTakesTheChosenColour();
    void jumpToLineOnUnbuiltTab_data();
    void jumpToLineOnUnbuiltTab();
    void jumpToAbsentLineChangesNothing_data();
    void jumpToAbsentLineChangesNothing();
    void tabKeyWalksALateBuiltPage();
    void choiceListOpensInThePageFont_data();
    void choiceListOpensInThePageFont();
    void switchLaysOutAndPaintsThePageOnce();
    void returnToAFormShowsItsKeptPage();
    void keptPageBuiltAnewWhenItNoLongerFits_data();
    void keptPageBuiltAnewWhenItNoLongerFits();
    void keptPageOfAFreedSlipNeverShown();
    void dividingLineIsAnOrangeBar_data();
    void dividingLineIsAnOrangeBar();
};

namespace {

// Ann's T4: box 14 employment income goes to T1 line 10100 (T4 slip guide,
// box 14 "Employment income": report on line 10100).
constexpr double kT4Box14 = 40000.0;

QString amountText(double amount)
{
    return QString::fromStdString(taxrules::formatAmount(amount));
}

CFamilyTaxData* familyWithT4()
{
    CFamilyTaxData* family = newFamily(singleRecord());
    STRUCT_SLIPDATA_ITEM_2004* slip = family->getTaxpayer()->NewSlipData(kSlipT4, 0, 0);
    auto* t4 = slip ? dynamic_cast<TaxData_Slip_T4*>(slip->data) : nullptr;
    if (!t4)
        return family;
    t4->box14EmploymentIncome.m_value = kT4Box14;
    family->Calculate(-1, nullptr);
    return family;
}

TaxData_T1New* t1Of(Form_Return* page)
{
    return dynamic_cast<TaxData_T1New*>(page->familyData()->getTaxpayer()->GetFormData(FORM_T1, false));
}

// The tab whose page shows the field, found from the form's own plan of its
// pages (what the tabs were made from), or -1.
int tabOfField(CTaxData_Form* form, const QString& name)
{
    const std::vector<CTaxData_Form::PagePlan> plans = form->planPages();
    for (size_t i = 0; i < plans.size(); ++i)
        for (const CField* field : plans[i].fields)
            if (field->hasName(name))
                return int(i);
    return -1;
}

QWidget* contentOf(Form_Return* page, int tab)
{
    auto* frame = qobject_cast<ScrollTaxForm*>(tabs(page)->widget(tab));
    return frame ? frame->getCtntWgt() : nullptr;
}

int builtTabs(Form_Return* page)
{
    int built = 0;
    for (int i = 0; i < tabs(page)->count(); ++i)
        built += contentOf(page, i) ? 1 : 0;
    return built;
}

void keepPicture(WindowFixture& f, const QString& name)
{
    QApplication::processEvents();
    QVERIFY(f.window->grab().save(modalsteps::artefactPath("form-tabs-" + name + ".png")));
}

// The drop-down list a list box has built, a window among its children, or
// null when it has built none.
QWidget* dropDownOf(QComboBox* box)
{
    for (QObject* child : box->children())
        if (child->isWidgetType() && static_cast<QWidget*>(child)->isWindow())
            return static_cast<QWidget*>(child);
    return nullptr;
}

// True when the widget lies inside what its scrolling frame shows.
bool scrolledIntoView(QWidget* widget, int tab, Form_Return* page)
{
    auto* frame = qobject_cast<ScrollTaxForm*>(tabs(page)->widget(tab));
    if (!frame)
        return false;
    const QRect inView(widget->mapTo(frame->viewport(), QPoint(0, 0)), widget->size());
    return frame->viewport()->rect().contains(inView);
}

// Notes, for every tax page, how often it was painted and the widths it
// was given.
class PageWatch : public QObject
{
public:
    PageWatch() { qApp->installEventFilter(this); }
    ~PageWatch() override { qApp->removeEventFilter(this); }

    QHash<QObject*, int> paints;
    QHash<QObject*, QSet<int>> widths;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!qobject_cast<BaseTaxPage*>(watched))
            return false;
        if (event->type() == QEvent::Paint)
            ++paints[watched];
        else if (event->type() == QEvent::Resize)
            widths[watched].insert(static_cast<QResizeEvent*>(event)->size().width());
        return false;
    }
};

// Runs the event loop as the program's does, widgets given up included,
// until nothing is left to do.
void settle()
{
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace

void TestFormTabPages::openingBuildsOnlyTheShownTab()
{
    WindowFixture f;
    QVERIFY(f.ready);
    Form_Return* page = present(f, familyWithT4());
    QVERIFY(page);
    TaxData_T1New* t1 = t1Of(page);
    QVERIFY(t1);
    const int planned = int(t1->planPages().size());
    QVERIFY2(planned > 3, "the T1 should have many pages");
    QCOMPARE(tabs(page)->count(), planned);
    QCOMPARE(tabs(page)->currentIndex(), 0);
    // Only the shown tab has its page: the first, with the T1's first lines.
    QCOMPARE(builtTabs(page), 1);
    QVERIFY(contentOf(page, 0));
    QCOMPARE(page->pages().size(), size_t(1));
    QCOMPARE(static_cast<QWidget*>(page->pages().front()), contentOf(page, 0));
    QCOMPARE(page->pages().front()->getTitle(), tabs(page)->tabText(0));
    auto* firstName = qobject_cast<QLineEdit*>(page->pages().front()->editorFor(t1->findField("FirstName")));
    QVERIFY(firstName);
    QCOMPARE(firstName->text(), QString("Ann"));
    keepPicture(f, "opened-t1");
}

void TestFormTabPages::secondTabShowsFiguresAndTakesEdits()
{
    WindowFixture f;
    QVERIFY(f.ready);
    Form_Return* page = present(f, familyWithT4());
    QVERIFY(page);
    TaxData_T1New* t1 = t1Of(page);
    QVERIFY(t1);
    const int income = tabOfField(t1, "line10100EmploymentIncome");
    QVERIFY(income > 0);
    QCOMPARE(tabOfField(t1, "line12800SupportReceived"), income);
    QCOMPARE(tabOfField(t1, "line15000TotalIncome"), income);
    QVERIFY(!contentOf(page, income));

    // Shown as a click on its tab shows it.
    tabs(page)->setCurrentIndex(income);
    auto* shown = qobject_cast<BaseTaxPage*>(contentOf(page, income));
    QVERIFY(shown);
    QCOMPARE(shown->getTitle(), tabs(page)->tabText(income));
    QCOMPARE(builtTabs(page), 2);
    QCOMPARE(page->pages().size(), size_t(2));
    QCOMPARE(page->pages().back(), shown);
    auto* employment = qobject_cast<QLineEdit*>(shown->editorFor(t1->findField("line10100EmploymentIncome")));
    QVERIFY(employment);
    QCOMPARE(employment->text(), amountText(kT4Box14));
    keepPicture(f, "t1-total-income-tab");

    // Support payments received typed on the late page: stored into the T1
    // and recalculated. Line 15000 adds line 12800 to the employment income
    // of line 10100 (T1 2024, step 2): 40,000 + 1,500 = 41,500.
    auto* support = qobject_cast<QLineEdit*>(shown->editorFor(t1->findField("line12800SupportReceived")));
    auto* total = qobject_cast<QLineEdit*>(shown->editorFor(t1->findField("line15000TotalIncome")));
    QVERIFY(support && total);
    QCOMPARE(total->text(), amountText(kT4Box14));
    const QString statusBefore = statusText(f);
    QApplication::setActiveWindow(f.window);
    support->setFocus();
    QTRY_VERIFY(support->hasFocus());
    support->selectAll();
    QTest::keyClicks(support, "1500");
    QTest::keyClick(support, Qt::Key_Return);
    QCOMPARE(t1->line12800SupportReceived.m_value, 1500.0);
    QCOMPARE(t1->line15000TotalIncome.m_value, 41500.0);
    QCOMPARE(total->text(), amountText(41500.0));
    QVERIFY(statusText(f).startsWith("[Total Income]=41,500.00"));
    QVERIFY(statusText(f) != statusBefore);
    // Coming back to a tab shown before builds nothing again.
    tabs(page)->setCurrentIndex(0);
    tabs(page)->setCurrentIndex(income);
    QCOMPARE(contentOf(page, income), static_cast<QWidget*>(shown));
    QCOMPARE(builtTabs(page), 2);
}

void TestFormTabPages::pageBuiltLateTakesTheChosenColour()
{
    WindowFixture f;
    QVERIFY(f.ready);
    Form_Return* page = present(f, familyWithT4());
    QVERIFY(page);
    const int last = tabs(page)->count() - 1;
    QVERIFY(last > 0);
    QVERIFY(!contentOf(page, last));
    // The background colour chosen while the tab has no page yet.
    f.app->m_config.BKColor = "#123456";
    page->refreshViewForColorFontSize();
    QVERIFY(!contentOf(page, last));
    tabs(page)->setCurrentIndex(last);
    QWidget* built = contentOf(page, last);
    QVERIFY(built);
    QVERIFY(built->autoFillBackground());
    QCOMPARE(built->palette().color(QPalette::Window), QColor("#123456"));
}

void TestFormTabPages::jumpToLineOnUnbuiltTab_data()
{
    QTest::addColumn<QString>("field");
    // Lines on two pages, and a list far down a long page (scrolled to).
    QTest::newRow("support received") << QString("line12800SupportReceived");
    QTest::newRow("business investment loss") << QString("line21700BusinessInvestmentLoss");
    QTest::newRow("workers benefit flag") << QString("line55320Flag");
}

void TestFormTabPages::jumpToLineOnUnbuiltTab()
{
    QFETCH(QString, field);
    WindowFixture f;
    QVERIFY(f.ready);
    f.window->resize(1100, 700);
    Form_Return* page = present(f, familyWithT4());
    QVERIFY(page);
    QApplication::setActiveWindow(f.window);
    QApplication::processEvents();
    TaxData_T1New* t1 = t1Of(page);
    const int tab = tabOfField(t1, field);
    QVERIFY(tab > 0);
    QVERIFY(!contentOf(page, tab));

    QVERIFY(page->goToField(field));
    QCOMPARE(tabs(page)->currentIndex(), tab);
    auto* built = qobject_cast<BaseTaxPage*>(contentOf(page, tab));
    QVERIFY(built);
    QWidget* shown = built->editorFor(t1->findField(field));
    QVERIFY(shown);
    QTRY_VERIFY(shown->hasFocus());
    QTRY_VERIFY(shown->isVisible());
    QTRY_VERIFY(scrolledIntoView(shown, tab, page));
    QCOMPARE(builtTabs(page), 2);
    keepPicture(f, "jump-" + field);
}

void TestFormTabPages::jumpToAbsentLineChangesNothing_data()
{
    QTest::addColumn<QString>("field");
    QTest::newRow("no such field") << QString("line99999Nothing");
    // Stored, never shown on a page.
    QTest::newRow("hidden field") << QString("PensionPlanSelector");
}

void TestFormTabPages::jumpToAbsentLineChangesNothing()
{
    QFETCH(QString, field);
    WindowFixture f;
    QVERIFY(f.ready);
    Form_Return* page = present(f, familyWithT4());
    QVERIFY(page);
    QVERIFY(!page->goToField(field));
    QCOMPARE(tabs(page)->currentIndex(), 0);
    QCOMPARE(builtTabs(page), 1);
}

void TestFormTabPages::tabKeyWalksALateBuiltPage()
{
    WindowFixture f;
    QVERIFY(f.ready);
    Form_Return* page = present(f, familyWithT4());
    QVERIFY(page);
    QApplication::setActiveWindow(f.window);
    QVERIFY(page->goToField("line10100NotOnSlip"));
    QWidget* start = QApplication::focusWidget();
    QVERIFY(start);
    QCOMPARE(start->objectName(), QString("fld_line10100NotOnSlip"));
    // Lines 10105, 10120 and 10400 between them are computed: no focus, and
    // none of them leads to another form (no "Go to" button between).
    QTest::keyClick(start, Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), QString("fld_line10400NotOnSlip"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), start);
}

void TestFormTabPages::choiceListOpensInThePageFont_data()
{
    QTest::addColumn<int>("pointSize");
    QTest::newRow("small") << 9;
    QTest::newRow("large") << 16;
}

void TestFormTabPages::choiceListOpensInThePageFont()
{
    QFETCH(int, pointSize);
    WindowFixture f;
    QVERIFY(f.ready);
    Form_Return* page = present(f, familyWithT4());
    QVERIFY(page);
    page->changeFontSize(pointSize);
    QApplication::processEvents();
    QCOMPARE(page->pages().size(), size_t(1));
    const QList<QComboBox*> boxes = page->pages().front()->findChildren<QComboBox*>();
    QVERIFY2(boxes.size() > 1, "the T1's first page asks questions");
    // A page shows its questions without building their lists.
    for (QComboBox* box : boxes) {
        QCOMPARE(box->font().pointSize(), pointSize);
        QVERIFY2(!dropDownOf(box), qPrintable(box->objectName()));
    }
    // Opened, a list shows its choices in the box's font.
    QComboBox* box = boxes.front();
    QVERIFY(box->count() > 1);
    box->showPopup();
    QWidget* list = dropDownOf(box);
    QVERIFY(list);
    QTRY_VERIFY(list->isVisible());
    QCOMPARE(box->view()->font().pointSize(), pointSize);
    QCOMPARE(box->view()->model()->rowCount(), box->count());
    box->hidePopup();
    QTRY_VERIFY(!list->isVisible());
}

void TestFormTabPages::switchLaysOutAndPaintsThePageOnce()
{
    WindowFixture f;
    QVERIFY(f.ready);
    Form_Return* page = present(f, familyWithT4());
    QVERIFY(page);
    FolderView* tree = page->folderView();
    TreeItem* t1Row = rowOf(tree, FROM_FORM, FORM_T1);
    QVERIFY(t1Row);
    tree->setCurrentItem(tree->resultItem());
    settle();
    // The T1's pages kept from the opening go: its page is built anew.
    page->destroyFormTabs();
    settle();

    // Back to the T1: its first page is taller than its frame, and is
    // placed beside the frame's scroll bar at once. The old pages going,
    // after the new one was painted, leave it as it is.
    PageWatch watch;
    tree->setCurrentItem(t1Row);
    settle();
    QCOMPARE(page->shownType(), int(FORM_T1));
    BaseTaxPage* shown = page->pages().front();
    auto* frame = qobject_cast<ScrollTaxForm*>(tabs(page)->widget(0));
    QVERIFY(frame);
    QVERIFY(shown->isVisible());
    QVERIFY(frame->verticalScrollBar()->isVisible());
    QCOMPARE(shown->width(), frame->viewport()->width());
    QCOMPARE(watch.widths.value(shown), QSet<int>{shown->width()});
    QCOMPARE(watch.paints.value(shown), 1);
}

void TestFormTabPages::returnToAFormShowsItsKeptPage()
{
    WindowFixture f;
    QVERIFY(f.ready);
    Form_Return* page = present(f, familyWithT4());
    QVERIFY(page);
    settle();
    FolderView* tree = page->folderView();
    TreeItem* t1Row = rowOf(tree, FROM_FORM, FORM_T1);
    QVERIFY(t1Row);
    TaxData_T1New* t1 = t1Of(page);
    QVERIFY(t1);
    QPointer<BaseTaxPage> first = page->pages().front();
    auto* frame = qobject_cast<ScrollTaxForm*>(tabs(page)->widget(0));
    QVERIFY(first && frame);
    const QImage opened = frame->grab().toImage();
    // The person reads down the first page and opens the income tab.
    frame->verticalScrollBar()->setValue(frame->verticalScrollBar()->maximum());
    QVERIFY(frame->verticalScrollBar()->value() > 0);
    const int income = tabOfField(t1, "line10100EmploymentIncome");
    tabs(page)->setCurrentIndex(income);
    QPointer<BaseTaxPage> incomePage = qobject_cast<BaseTaxPage*>(contentOf(page, income));
    QVERIFY(incomePage);

    tree->setCurrentItem(tree->resultItem());
    settle();
    QCOMPARE(page->shownType(), 93);
    // Kept, and deaf while it waits: nothing typed reaches the T1 or asks
    // for a recalculation.
    QVERIFY(first && incomePage);
    QVERIFY(!first->isVisible());
    auto* firstName = qobject_cast<QLineEdit*>(first->editorFor(t1->findField("FirstName")));
    QVERIFY(firstName);
    QVERIFY(firstName->signalsBlocked());
    QVERIFY(!QObject::disconnect(first.data(), &BaseTaxPage::signalCalc, page, &Form_Return::onSignalCalc));

    tree->setCurrentItem(t1Row);
    settle();
    QCOMPARE(page->shownType(), int(FORM_T1));
    QCOMPARE(page->pages().front(), first.data());
    QCOMPARE(page->pages().size(), size_t(2));
    QCOMPARE(contentOf(page, income), static_cast<QWidget*>(incomePage.data()));
    QCOMPARE(builtTabs(page), 2);
    // As the page was first shown: the first tab, from its top, pixel for pixel.
    QCOMPARE(tabs(page)->currentIndex(), 0);
    QCOMPARE(frame->verticalScrollBar()->value(), 0);
    QCOMPARE(frame->grab().toImage(), opened);
    keepPicture(f, "t1-gone-back-to");

    // The figures of the moment: a name changed while the page waited.
    tree->setCurrentItem(tree->resultItem());
    settle();
    QVERIFY(t1->findField("FirstName")->setText("Beth"));
    tree->setCurrentItem(t1Row);
    settle();
    QCOMPARE(page->pages().front(), first.data());
    QCOMPARE(firstName->text(), QString("Beth"));
    QVERIFY(!firstName->signalsBlocked());

    // An edit on the kept income page is stored and recalculated. Line
    // 15000 adds line 12800 to line 10100 (T1 2024, step 2):
    // 40,000 + 2,500 = 42,500.
    tabs(page)->setCurrentIndex(income);
    auto* support = qobject_cast<QLineEdit*>(incomePage->editorFor(t1->findField("line12800SupportReceived")));
    QVERIFY(support);
    QVERIFY(!support->signalsBlocked());
    support->setText("2500");
    emit support->editingFinished();
    QCOMPARE(t1->line12800SupportReceived.m_value, 2500.0);
    QCOMPARE(t1->line15000TotalIncome.m_value, 42500.0);
    QVERIFY(statusText(f).startsWith("[Total Income]=42,500.00"));
}

void TestFormTabPages::keptPageBuiltAnewWhenItNoLongerFits_data()
{
    QTest::addColumn<int>("change");
    // A line became read-only (a coupled return's lines from the spouse
    // are locked): a page shows it so only when built from it.
    QTest::newRow("line locked") << 0;
    // The pages are in the page font's size.
    QTest::newRow("font size") << 1;
}

void TestFormTabPages::keptPageBuiltAnewWhenItNoLongerFits()
{
    QFETCH(int, change);
    WindowFixture f;
    QVERIFY(f.ready);
    Form_Return* page = present(f, familyWithT4());
    QVERIFY(page);
    FolderView* tree = page->folderView();
    TaxData_T1New* t1 = t1Of(page);
    QVERIFY(t1);
    CField* name = t1->findField("FirstName");
    QPointer<BaseTaxPage> first = page->pages().front();
    QVERIFY(first && !qobject_cast<QLineEdit*>(first->editorFor(name))->isReadOnly());
    const int pointSize = page->fontSize();

    tree->setCurrentItem(tree->resultItem());
    settle();
    if (change == 0)
        name->setFlags(name->flags() | FieldLocked);
    else
        page->changeFontSize(pointSize + 3);
    tree->setCurrentItem(rowOf(tree, FROM_FORM, FORM_T1));
    settle();
    QCOMPARE(page->shownType(), int(FORM_T1));
    BaseTaxPage* shown = page->pages().front();
    QVERIFY(shown != first.data());
    QTRY_VERIFY(!first); // the stale page went
    auto* editor = qobject_cast<QLineEdit*>(shown->editorFor(name));
    QVERIFY(editor);
    QCOMPARE(editor->isReadOnly(), change == 0);
    QCOMPARE(editor->font().pointSize(), change == 1 ? pointSize + 3 : pointSize);
}

void TestFormTabPages::keptPageOfAFreedSlipNeverShown()
{
    WindowFixture f;
    QVERIFY(f.ready);
    Form_Return* page = present(f, familyWithT4());
    QVERIFY(page);
    FolderView* tree = page->folderView();
    CFamilyTaxData* family = page->familyData();
    tree->setCurrentItem(rowOf(tree, FROM_SLIP, kSlipT4));
    settle();
    QPointer<BaseTaxPage> oldPage = page->pages().front();
    QVERIFY(oldPage);
    CTaxData_Form* oldSlip = oldPage->getFormData();
    QVERIFY(oldSlip && oldSlip->m_kind == FROM_SLIP);
    tree->setCurrentItem(rowOf(tree, FROM_FORM, FORM_T1));
    settle();

    // The slip is replaced behind the page's back (freed, and a new one
    // made, as likely as not in the freed one's memory and under its id).
    family->RemoveSlipData(oldSlip);
    STRUCT_SLIPDATA_ITEM_2004* made = family->getTaxpayer()->NewSlipData(kSlipT4, 0, 0);
    QVERIFY(made && made->data);
    page->syncFolderView(false, true);
    tree->setCurrentItem(rowOf(tree, FROM_SLIP, kSlipT4));
    settle();
    QCOMPARE(page->shownKind(), int(FROM_SLIP));
    BaseTaxPage* shown = page->pages().front();
    QVERIFY(shown != oldPage.data());
    QCOMPARE(shown->getFormData(), made->data);
    auto* box14 = qobject_cast<QLineEdit*>(shown->editorFor(made->data->findField("box14EmploymentIncome")));
    QVERIFY(box14);
    QCOMPARE(box14->text(), amountText(0));
    box14->setText("1234");
    emit box14->editingFinished();
    QCOMPARE(static_cast<TaxData_Slip_T4*>(made->data)->box14EmploymentIncome.m_value, 1234.0);
}

void TestFormTabPages::dividingLineIsAnOrangeBar_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("shape");
    QTest::addColumn<bool>("orange");
    QTest::newRow("across") << "pageDivider" << int(QFrame::HLine) << true;
    QTest::newRow("down") << "pageDivider" << int(QFrame::VLine) << true;
    // The bar is found by its name alone, not by the shape of every frame
    // of the page.
    QTest::newRow("line of another name") << "ruler" << int(QFrame::HLine) << false;
}

void TestFormTabPages::dividingLineIsAnOrangeBar()
{
    QFETCH(QString, name);
    QFETCH(int, shape);
    QFETCH(bool, orange);
    WindowFixture f;
    QVERIFY(f.ready);
    Form_Return* page = present(f, familyWithT4());
    QVERIFY(page);
    QCOMPARE(page->pages().size(), size_t(1));
    auto* line = new QFrame(page->pages().front());
    line->setObjectName(name);
    line->setFrameShape(QFrame::Shape(shape));
    line->setGeometry(0, 0, 40, 40);
    line->show();
    const QImage picture = line->grab().toImage();
    const QColor middle = picture.pixelColor(picture.width() / 2, picture.height() / 2);
    QCOMPARE(middle == QColor(0xE6, 0x71, 0x12), orange);
}

QTEST_APPLESS_MAIN(TestFormTabPages)
#include "tst_formtabpages.moc"
