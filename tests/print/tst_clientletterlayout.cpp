// The check a downloaded client-letter layout passes before the print engine
// may read it, and the thread it runs on: a layout the guard refuses is no
// layout, one of 100,000 elements is read on a thread of its own while the
// window's thread goes on.
#include <QtTest>

#include "common/hostilexml.h"
#include "print/esign/clientletterlayout.h"

#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

namespace {

QString written(const QTemporaryDir& dir, const QByteArray& text)
{
    const QString path = dir.filePath(QStringLiteral("t1_clientletter_own.xml"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        return QString();
    return path;
}

} // namespace

class TestClientLetterLayout : public QObject
{
    Q_OBJECT

private slots:
    void layouts_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("layout");
        QTest::newRow("a small layout") << QByteArray("<?xml version=\"1.0\"?><form name=\"letter\"/>\n") << true;
        QTest::newRow("100,000 prefixed elements under 64 declarations")
            << hostilexml::namespaceScopes(8, 8, 100000) << true;
        QTest::newRow("30,000 elements under 250 x 255 declarations")
            << hostilexml::namespaceScopes(250, 255, 30000) << false;
        QTest::newRow("100,000 elements under 250 x 255 declarations")
            << hostilexml::namespaceScopes(250, 255, 100000) << false;
        QTest::newRow("14 million empty elements") << "<r>" + hostilexml::emptySiblings() + "</r>" << false;
        QTest::newRow("nested 100,000 deep") << hostilexml::nesting() << false;
        QTest::newRow("not well-formed") << QByteArray("<form><a></form>") << false;
        QTest::newRow("no element") << QByteArray("<?xml version=\"1.0\"?>") << false;
        QTest::newRow("empty") << QByteArray() << false;
    }
    void layouts()
    {
        QFETCH(QByteArray, text);
        QTemporaryDir dir;
        const QString path = written(dir, text);
        QVERIFY(!path.isEmpty() || text.isEmpty());
        QTEST(isClientLetterLayout(dir.filePath(QStringLiteral("t1_clientletter_own.xml"))), "layout");
    }

    // The 100,000-element layout is read on another thread; the calling
    // thread's timers fire meanwhile, and the answer comes back.
    void checkedAside()
    {
        QTemporaryDir dir;
        const QString path = written(dir, hostilexml::namespaceScopes(8, 8, 100000));
        QVERIFY(!path.isEmpty());
        QThread* checkedOn = nullptr;
        bool checking = false;
        bool tickedWhileChecking = false;
        QTimer::singleShot(0, [&] { tickedWhileChecking = checking; });
        checking = true;
        const bool layout = checkAside([&] {
            checkedOn = QThread::currentThread();
            return isClientLetterLayout(path);
        });
        checking = false;
        QVERIFY(layout);
        QVERIFY(checkedOn && checkedOn != QThread::currentThread());
        QVERIFY(tickedWhileChecking);
    }

    // A refusal comes back from the other thread too.
    void refusalCheckedAside()
    {
        QTemporaryDir dir;
        const QString path = written(dir, hostilexml::namespaceScopes(250, 255, 100000));
        QVERIFY(!path.isEmpty());
        QVERIFY(!checkAside([&] { return isClientLetterLayout(path); }));
    }
};

QTEST_GUILESS_MAIN(TestClientLetterLayout)
#include "tst_clientletterlayout.moc"
