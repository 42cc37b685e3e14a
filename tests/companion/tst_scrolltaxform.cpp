#include <QtTest>

#include <QScrollArea>
#include <QScrollBar>
#include <set>

#include "companion/ui/scrolltaxform.h"

// The frame of a form page places a page taller than itself beside its
// scroll bar at once, so that the page is laid out at one width only; what
// it then shows (the bar or none, the page's size) is what a plain scrolling
// frame shows of the same page, whichever way the page's height goes with
// its width.
class TestScrollTaxForm : public QObject
{
    Q_OBJECT
private slots:
    void pageTakesItsPlaceOnce_data();
    void pageTakesItsPlaceOnce();
};

namespace {

constexpr QSize kFrameSize(400, 300);

// A page whose height follows its width as the test says: `tall` high
// below `wideFrom` pixels of width, `short` high from there. Without height
// for width it asks for `tall` high whatever its width. It notes every
// width it is given.
class StepPage : public QWidget
{
public:
    StepPage(bool heightForWidth, int wideFrom, int tallHeight, int shortHeight)
        : m_wideFrom(wideFrom), m_tall(tallHeight), m_short(shortHeight)
    {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(heightForWidth);
        setSizePolicy(policy);
        if (!heightForWidth)
            setMinimumHeight(tallHeight);
    }

    QSize sizeHint() const override { return QSize(200, m_tall); }
    QSize minimumSizeHint() const override { return QSize(100, 20); }
    int heightForWidth(int width) const override { return width >= m_wideFrom ? m_short : m_tall; }

    std::set<int> widths;

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        widths.insert(event->size().width());
        QWidget::resizeEvent(event);
    }

private:
    int m_wideFrom;
    int m_tall;
    int m_short;
};

void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
    }
}

} // namespace

void TestScrollTaxForm::pageTakesItsPlaceOnce_data()
{
    QTest::addColumn<bool>("heightForWidth");
    QTest::addColumn<int>("wideFrom");  // width from which the page is short
    QTest::addColumn<int>("tallHeight");
    QTest::addColumn<int>("shortHeight");
    QTest::addColumn<bool>("barShown");
    QTest::addColumn<bool>("oneWidth");  // laid out at the width it is shown at only

    // The frame's viewport is 400 wide without a bar, less with one.
    QTest::newRow("taller than the frame") << true << 0 << 900 << 900 << true << true;
    QTest::newRow("shorter than the frame") << true << 0 << 120 << 120 << false << true;
    // Fits at the whole width, would not beside a bar: as a plain frame,
    // which measures it at the whole width first, no bar.
    QTest::newRow("fits only without the bar") << true << kFrameSize.width() << 900 << 200 << false << true;
    // No height for width: left to the frame itself.
    QTest::newRow("fixed height, taller") << false << 0 << 900 << 900 << true << false;
    QTest::newRow("fixed height, shorter") << false << 0 << 120 << 120 << false << true;
}

void TestScrollTaxForm::pageTakesItsPlaceOnce()
{
    QFETCH(bool, heightForWidth);
    QFETCH(int, wideFrom);
    QFETCH(int, tallHeight);
    QFETCH(int, shortHeight);
    QFETCH(bool, barShown);
    QFETCH(bool, oneWidth);

    QScrollArea plain;
    plain.setWidgetResizable(true);
    plain.setFrameShape(QFrame::NoFrame);
    plain.resize(kFrameSize);
    plain.show();
    auto* plainPage = new StepPage(heightForWidth, wideFrom, tallHeight, shortHeight);
    plain.setWidget(plainPage);
    settle();

    ScrollTaxForm frame(QString(), nullptr, nullptr);
    frame.resize(kFrameSize);
    frame.show();
    settle();
    auto* page = new StepPage(heightForWidth, wideFrom, tallHeight, shortHeight);
    frame.setContent(page);
    settle();

    QCOMPARE(plain.verticalScrollBar()->isVisible(), barShown);
    QCOMPARE(frame.verticalScrollBar()->isVisible(), barShown);
    QCOMPARE(frame.verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    QCOMPARE(frame.viewport()->size(), plain.viewport()->size());
    QCOMPARE(page->geometry(), plainPage->geometry());
    QCOMPARE(frame.getCtntWgt(), static_cast<QWidget*>(page));
    if (oneWidth)
        QCOMPARE(page->widths, std::set<int>{page->width()});
}

QTEST_MAIN(TestScrollTaxForm)
#include "tst_scrolltaxform.moc"
