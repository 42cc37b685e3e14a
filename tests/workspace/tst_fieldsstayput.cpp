// Nothing moves under the mouse of a user filling a page: the list of
// amounts this program does not compute comes with the calculation after an
// entry (often the first one), and a refused date says so under its box;
// neither may move a field the user is about to click, lie over one, or take
// its click.
#include <QtTest>

#include "common/modalsteps.h"
#include "companion/ui/scrolltaxform.h"
#include "companion/ui/styleddateedit.h"
#include "e2e/usersteps.h"
#include "returnpagefixture.h"

#include <QComboBox>
#include <QLabel>
#include <QScrollBar>

using namespace returnpage;

namespace {

constexpr int kNovaScotia = 6;
constexpr int kSlipT2202 = 25;

// Every editor of the shown page, by name, with its place in the window.
QMap<QString, QRect> editorPlaces(Form_Return* page)
{
    QMap<QString, QRect> places;
    QTabWidget* tabWidget = tabs(page);
    QWidget* shown = tabWidget ? tabWidget->currentWidget() : nullptr;
    if (!shown)
        return places;
    for (QWidget* editor : shown->findChildren<QWidget*>(QRegularExpression("^fld_")))
        if (editor->isVisible())
            places.insert(editor->objectName(),
                          QRect(editor->mapTo(page->window(), QPoint(0, 0)), editor->size()));
    return places;
}

bool keep(QWidget* window, const QString& name)
{
    return usersteps::keepPicture(window, "fields-stay-put", name);
}

ScrollTaxForm* frameOf(QWidget* editor)
{
    for (QWidget* w = editor; w; w = w->parentWidget())
        if (auto* frame = qobject_cast<ScrollTaxForm*>(w))
            return frame;
    return nullptr;
}

// A new slip of the kind on a single person's return, in a window short
// enough that its page scrolls; null when the window or page is not shown.
Form_Return* newSlipInShortWindow(WindowFixture& f, int slip)
{
    if (!f.exposed)
        return nullptr;
    f.window->resize(1100, 520);
    Form_Return* page = present(f, newFamily(singleRecord()));
    if (!page)
        return nullptr;
    page->addTaxSlip(slip);
    QApplication::processEvents();
    QTabWidget* tabWidget = tabs(page);
    return tabWidget && tabWidget->currentWidget() ? page : nullptr;
}

// The amount boxes the user can type in on the shown tab, from the top down.
QList<QLineEdit*> amountBoxesTopDown(QTabWidget* tabWidget)
{
    QList<QLineEdit*> boxes;
    for (auto* edit : tabWidget->currentWidget()->findChildren<QLineEdit*>(QRegularExpression("^fld_")))
        if (edit->isVisibleTo(tabWidget->currentWidget()) && !edit->isReadOnly() && edit->validator())
            boxes << edit;
    std::sort(boxes.begin(), boxes.end(), [&](QLineEdit* a, QLineEdit* b) {
        return a->mapTo(tabWidget, QPoint()).y() < b->mapTo(tabWidget, QPoint()).y();
    });
    return boxes;
}

} // namespace

class TestFieldsStayPut : public QObject
{
    Q_OBJECT
private slots:
    void notComputedListMovesNoField_data();
    void notComputedListMovesNoField();
    void refusedDateNoteSitsUnderItsBox();
    void slipPageKeepsItsScrollAfterAnEdit_data();
    void slipPageKeepsItsScrollAfterAnEdit();
    void boxesFromTheNextOneDownStayWhenANoteComes_data();
    void boxesFromTheNextOneDownStayWhenANoteComes();
};

void TestFieldsStayPut::slipPageKeepsItsScrollAfterAnEdit_data()
{
    QTest::addColumn<int>("slip");
    QTest::newRow("T4") << kSlipT4;
    QTest::newRow("T4A") << 2;
    QTest::newRow("T5") << 8;
}

// A slip's page scrolled down to its last box: an amount typed there and
// the recalculation after it leave the page where the user had it, so the
// next click lands in the box the user aimed at, not one the page brought
// back from its top.
void TestFieldsStayPut::slipPageKeepsItsScrollAfterAnEdit()
{
    QFETCH(int, slip);
    WindowFixture f;
    Form_Return* page = newSlipInShortWindow(f, slip);
    QVERIFY(page);
    QTabWidget* tabWidget = tabs(page);
    // The lowest amount box of the first tab, and the one above it.
    const QList<QLineEdit*> boxes = amountBoxesTopDown(tabWidget);
    QVERIFY(boxes.size() >= 2);
    QLineEdit* last = boxes.last();
    ScrollTaxForm* frame = frameOf(last);
    QVERIFY(frame);
    frame->ensureWidgetVisible(last);
    QApplication::processEvents();
    QScrollBar* bar = frame->verticalScrollBar();
    QVERIFY2(bar->value() > 0, "the page is taller than its frame and scrolled down");
    const int scrolled = bar->value();
    const QMap<QString, QRect> before = editorPlaces(page);
    QVERIFY(keep(f.window, QString("slip %1 - before").arg(QTest::currentDataTag())));

    QVERIFY(usersteps::typeInto(page, last->objectName().mid(4), "1234"));
    QApplication::processEvents();
    QVERIFY(keep(f.window, QString("slip %1 - after").arg(QTest::currentDataTag())));
    QScrollBar* barAfter = frameOf(usersteps::editorOf(page, last->objectName().mid(4)))->verticalScrollBar();
    QCOMPARE(barAfter->value(), scrolled);
    // The box typed in and every box above it stay where they were (a note
    // the entry brings sits under its box).
    const QMap<QString, QRect> after = editorPlaces(page);
    const int typedTop = before.value(last->objectName()).top();
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        if (it.value().top() <= typedTop)
            QVERIFY2(after.value(it.key()) == it.value(), qPrintable(it.key()));
}

void TestFieldsStayPut::boxesFromTheNextOneDownStayWhenANoteComes_data()
{
    QTest::addColumn<int>("slip");
    QTest::addColumn<bool>("scrolled");
    QTest::newRow("T4, from its top") << kSlipT4 << false;
    QTest::newRow("T4, scrolled down") << kSlipT4 << true;
    QTest::newRow("T5, from its top") << 8 << false;
}

// An amount typed in a slip's first amount box brings a note under it (the
// line the box reaches). The user has moved on with Tab: the box now in
// hand and every box below it stay where they were on the screen, so the
// next click lands where the user aims; the page scrolls by the note instead.
void TestFieldsStayPut::boxesFromTheNextOneDownStayWhenANoteComes()
{
    QFETCH(int, slip);
    QFETCH(bool, scrolled);
    WindowFixture f;
    Form_Return* page = newSlipInShortWindow(f, slip);
    QVERIFY(page);
    QTabWidget* tabWidget = tabs(page);
    const QList<QLineEdit*> boxes = amountBoxesTopDown(tabWidget);
    QVERIFY(boxes.size() >= 3);
    QLineEdit* typed = boxes.first();
    ScrollTaxForm* frame = frameOf(typed);
    QVERIFY(frame);
    QVERIFY2(frame->verticalScrollBar()->maximum() > 0, "the page is taller than its frame");
    if (scrolled) {
        frame->verticalScrollBar()->setValue(typed->mapTo(frame->widget(), QPoint()).y() / 2);
        QApplication::processEvents();
    }
    QApplication::setActiveWindow(page->window());
    typed->setFocus();
    QApplication::processEvents();
    const QMap<QString, QRect> before = editorPlaces(page);
    QVERIFY(keep(f.window, QString("note %1 - before").arg(QTest::currentDataTag())));
    typed->selectAll();
    QTest::keyClicks(typed, "1234");
    QTest::keyClick(typed, Qt::Key_Tab);
    QApplication::processEvents();
    QVERIFY(keep(f.window, QString("note %1 - after").arg(QTest::currentDataTag())));

    QWidget* next = QApplication::focusWidget();
    QVERIFY(next && next != typed && next->objectName().startsWith(QLatin1String("fld_")));
    // The entry brought its note (else nothing could move).
    QLabel* note = tabWidget->currentWidget()->findChild<QLabel*>(QStringLiteral("boxNote_") + typed->objectName());
    QVERIFY2(note && note->isVisible(), qPrintable(typed->objectName()));
    // Its sentence or two stands on as many lines across the page, not in
    // a frame as tall as the box's narrow column once needed.
    QVERIFY2(note->height() < 4 * note->fontMetrics().lineSpacing(),
             qPrintable(QStringLiteral("%1 high: %2").arg(note->height()).arg(note->text())));
    const QMap<QString, QRect> after = editorPlaces(page);
    const int nextTop = before.value(next->objectName()).top();
    QVERIFY(nextTop > before.value(typed->objectName()).top());
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        if (it.value().top() >= nextTop)
            QVERIFY2(after.value(it.key()) == it.value(),
                     qPrintable(QStringLiteral("%1 moved from %2 to %3").arg(it.key()).arg(it.value().top()).arg(after.value(it.key()).top())));
}

void TestFieldsStayPut::notComputedListMovesNoField_data()
{
    QTest::addColumn<int>("province");
    QTest::addColumn<bool>("t2202");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("next");
    // A Nova Scotia student's months of study: the province's education
    // amount for them is one this program leaves out.
    QTest::newRow("Nova Scotia, T2202") << kNovaScotia << true << "session1FullTime" << "8" << "session1Fees";
    QTest::newRow("T1 credits, line 32400") << kOntario << false << "line32400TuitionFromChild" << "2000"
                                            << "ChildTuitionCurrentYear";
}

void TestFieldsStayPut::notComputedListMovesNoField()
{
    QFETCH(int, province);
    QFETCH(bool, t2202);
    QFETCH(QString, field);
    QFETCH(QString, amount);
    QFETCH(QString, next);
    WindowFixture f;
    QVERIFY(f.exposed);
    f.window->resize(1100, 760);
    // The T1's row: a couple, as the tuition transferred from a child is
    // told as not computed on such a return.
    NewReturnBasicData record = t2202 ? singleRecord() : coupledRecord();
    record.TaxPronv = province;
    record.TaxPronvSpouse = province;
    Form_Return* page = present(f, newFamily(record));
    QVERIFY(page);
    if (t2202)
        page->addTaxSlip(kSlipT2202);
    else
        QVERIFY(usersteps::showForm(page, FORM_T1));
    QWidget* editor = usersteps::editorOf(page, field);
    QVERIFY2(editor, qPrintable(field));
    usersteps::bringToFront(page, editor);
    QApplication::processEvents();
    // The box to fill and the next one in sight, as the user has them.
    ScrollTaxForm* frame = frameOf(editor);
    QVERIFY(frame);
    frame->ensureWidgetVisible(usersteps::editorOf(page, next));
    frame->ensureWidgetVisible(editor);
    QApplication::processEvents();
    auto* banner = page->findChild<QLabel*>("lblNotComputed");
    QVERIFY(banner);
    QVERIFY(!banner->isVisible());
    const QMap<QString, QRect> before = editorPlaces(page);
    QVERIFY2(before.contains("fld_" + field) && before.contains("fld_" + next), qPrintable(QStringList(before.keys()).join(' ')));
    QVERIFY(keep(f.window, QString(QTest::currentDataTag()) + " - before"));

    QVERIFY(usersteps::typeInto(page, field, amount));
    QApplication::processEvents();
    QVERIFY2(banner->isVisible(), "the first entry brings what is not computed");
    QVERIFY(keep(f.window, QString(QTest::currentDataTag()) + " - after"));

    // Every field is where it was, and the next click lands on the box the
    // user aimed at.
    const QMap<QString, QRect> after = editorPlaces(page);
    QCOMPARE(after.keys(), before.keys());
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        QVERIFY2(after.value(it.key()) == it.value(), qPrintable(it.key()));
    const QPoint aimed = before.value("fld_" + next).center();
    QWidget* hit = f.window->childAt(aimed);
    QWidget* nextEditor = usersteps::editorOf(page, next);
    QVERIFY(hit && nextEditor && (hit == nextEditor || nextEditor->isAncestorOf(hit)));
    // The list is whole on the screen, under the pages.
    QVERIFY(banner->mapTo(f.window, QPoint(0, 0)).y() >= tabs(page)->mapTo(f.window, QPoint(0, tabs(page)->height())).y());
}

// The T1's date of birth refuses "1994/02/30": the note saying so sits in
// the page under the box, moves with it when the page scrolls, and covers
// nothing: "Surname changed since last return", the row under it, still
// takes a click.
void TestFieldsStayPut::refusedDateNoteSitsUnderItsBox()
{
    WindowFixture f;
    QVERIFY(f.exposed);
    f.window->resize(1100, 520);
    Form_Return* page = present(f, newFamily(singleRecord()));
    QVERIFY(page && usersteps::showForm(page, FORM_T1));
    auto* born = qobject_cast<StyledDateEdit*>(usersteps::editorOf(page, "BirthDate"));
    auto* surname = qobject_cast<QComboBox*>(usersteps::editorOf(page, "SurnameChanged"));
    QVERIFY(born && surname);
    usersteps::bringToFront(page, born);
    QApplication::processEvents();

    const QSize windowBefore = f.window->size();
    QApplication::setActiveWindow(f.window);
    born->setFocus();
    born->selectAll();
    QTest::keyClicks(born, "1994/02/30");
    QTest::keyClick(born, Qt::Key_Tab);
    QApplication::processEvents();
    QVERIFY(born->refusal().startsWith("\"1994/02/30\" is not a date."));
    auto* note = qobject_cast<QLabel*>(born->refusalNote());
    QVERIFY(note && note->isVisible());
    QCOMPARE(note->text(), born->refusal());
    QVERIFY(keep(f.window, "refused date of birth"));
    // The page makes room for it; the window stays as it was.
    QCOMPARE(f.window->size(), windowBefore);

    // In the page, not a window over it: under the box, as wide.
    QVERIFY(!note->isWindow());
    QCOMPARE(note->parentWidget(), born->parentWidget());
    QCOMPARE(note->x(), born->x());
    QCOMPARE(note->width(), born->width());
    QVERIFY(note->y() >= born->geometry().bottom());
    // Over no other field of the page.
    BaseTaxPage* t1Page = nullptr;
    for (QWidget* w = born->parentWidget(); w && !t1Page; w = w->parentWidget())
        t1Page = qobject_cast<BaseTaxPage*>(w);
    QVERIFY(t1Page);
    for (QWidget* other : t1Page->findChildren<QWidget*>(QRegularExpression("^(fld_|label_|line_)")))
        if (other->isVisible() && other->parentWidget() == note->parentWidget())
            QVERIFY2(!other->geometry().intersects(note->geometry()), qPrintable(other->objectName()));

    // The row under it takes its click.
    QVERIFY(surname->geometry().top() > note->geometry().bottom());
    const QPoint onSurname = surname->mapTo(f.window, surname->rect().center());
    QWidget* hit = f.window->childAt(onSurname);
    QVERIFY2(hit == surname || surname->isAncestorOf(hit), hit ? qPrintable(hit->objectName()) : "nothing");
    QTest::mouseClick(surname, Qt::LeftButton, Qt::NoModifier, surname->rect().center());
    QApplication::processEvents();
    QVERIFY(surname->hasFocus() || surname->view()->isVisible());
    surname->hidePopup();

    // Scrolled, the page takes the note along with its box.
    ScrollTaxForm* frame = frameOf(born);
    QVERIFY(frame);
    QScrollBar* bar = frame->verticalScrollBar();
    QVERIFY2(bar->maximum() > 0, "the page is taller than its frame");
    const QPoint boxBefore = born->mapTo(f.window, QPoint(0, 0));
    const QPoint noteBefore = note->mapTo(f.window, QPoint(0, 0));
    bar->setValue(bar->value() + 40);
    QApplication::processEvents();
    const QPoint boxMoved = born->mapTo(f.window, QPoint(0, 0)) - boxBefore;
    QVERIFY(boxMoved.y() != 0);
    QCOMPARE(note->mapTo(f.window, QPoint(0, 0)) - noteBefore, boxMoved);
    QVERIFY(keep(f.window, "refused date of birth, scrolled"));

    // Corrected, the note goes and the rows close up again.
    born->setFocus();
    born->selectAll();
    QTest::keyClicks(born, "1994/02/28");
    QTest::keyClick(born, Qt::Key_Tab);
    QApplication::processEvents();
    QVERIFY(!note->isVisible());
    QCOMPARE(page->familyData()->getTaxpayer()->GetT1()->BirthDate.m_value, QDate(1994, 2, 28));
}

QTEST_APPLESS_MAIN(TestFieldsStayPut)
#include "tst_fieldsstayput.moc"
