// Work run beside the window (a stored record read): the window goes on
// with its events, a busy box shows once the work lasts past a moment and
// never for a quick piece, and a failure of the work is told, never the end
// of the program.
#include <QtTest>

#include "agencydata/ui/workbesidewindow.h"
#include "companion/core/workerguard.h"

#include <QProgressDialog>
#include <QThread>
#include <QWidget>

#include <atomic>
#include <new>

namespace {

// Whether the busy box is on screen now.
bool busyBoxShown()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String("workBesideWindow") && widget->isVisible())
            return true;
    return false;
}

} // namespace

class TestWorkBesideWindow : public QObject
{
    Q_OBJECT

private slots:
    // Work that lasts shows the box after a moment, never before it, and
    // the box goes with the work; work done at once shows none. The long
    // work is held until the box shows, so that a busy machine only makes
    // it wait longer; the quick one returns at once, far within the moment.
    void busyBoxAfterAMoment_data()
    {
        QTest::addColumn<bool>("lasting");
        QTest::newRow("work done at once") << false;
        QTest::newRow("work held until the box shows") << true;
    }
    void busyBoxAfterAMoment()
    {
        QFETCH(bool, lasting);
        QWidget window;
        window.resize(300, 200);
        window.show();
        std::atomic<bool> boxSeen{false};
        qint64 firstSeenMs = -1;
        QTimer probe;
        QElapsedTimer clock;
        QObject::connect(&probe, &QTimer::timeout, [&] {
            if (busyBoxShown() && !boxSeen) {
                firstSeenMs = clock.elapsed();
                boxSeen = true;
            }
        });
        clock.start();
        probe.start(20);
        const auto work = [lasting, &boxSeen] {
            // Held until the box shows (a minute at most: a box that never
            // shows fails below instead of hanging the test).
            for (int waited = 0; lasting && !boxSeen && waited < 60000; waited += 10)
                QThread::msleep(10);
        };
        const bool ran = runBesideWindow(&window, QStringLiteral("Reading the stored tax data..."), work);
        probe.stop();
        QVERIFY(ran);
        QCOMPARE(bool(boxSeen), lasting);
        // Never before the moment (a timer may fire a little early).
        if (lasting)
            QVERIFY2(firstSeenMs >= 350, qPrintable(QString::number(firstSeenMs)));
        // Gone once the work is done.
        QVERIFY(!busyBoxShown());
    }

    // Work that throws (the test seam plays a read out of memory) is told
    // as failed, with why; the program goes on.
    void throwingWorkIsToldAsFailed()
    {
        QWidget window;
        setWorkerFaultForTests([](const char* worker) {
            if (qstrcmp(worker, "work beside the window") == 0)
                throw std::bad_alloc();
        });
        bool worked = false;
        QString why;
        const bool ran = runBesideWindow(&window, QStringLiteral("Reading..."), [&] { worked = true; }, &why);
        setWorkerFaultForTests(nullptr);
        QVERIFY(!ran);
        QVERIFY(!worked);
        QCOMPARE(why, QString("there was not enough memory."));
    }
};

QTEST_MAIN(TestWorkBesideWindow)
#include "tst_workbesidewindow.moc"
