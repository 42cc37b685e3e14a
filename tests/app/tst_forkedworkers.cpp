#include <QtTest>

#include <atomic>

#include <unistd.h>

#include "app/forkedworkers.h"

// Work spread over child processes: every answer comes back, in the list's
// order, whatever its size and however many children there are, and what a
// child did not answer (it ended early) is worked out by the parent.
class TestForkedWorkers : public QObject
{
    Q_OBJECT

private slots:
    void answersComeBackInOrder_data();
    void answersComeBackInOrder();
    void answersAChildDidNotGiveAreWorkedOutHere();
    void oneProcessWorksInTurnHere();
    void childrenFollowTheListsLength_data();
    void childrenFollowTheListsLength();
};

namespace {

// An answer of its own for each index; some far larger than a pipe holds at
// once, so that the parent must read while the children write.
QByteArray answerFor(int i)
{
    QByteArray answer = "answer " + QByteArray::number(i) + " from " + QByteArray::number(i * 7919 % 1009);
    if (i % 17 == 3)
        answer += QByteArray(200 * 1024 + i, char('a' + i % 26));
    return answer;
}

}  // namespace

void TestForkedWorkers::answersComeBackInOrder_data()
{
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("children");
    QTest::newRow("more items than children") << 101 << 3;
    QTest::newRow("as many children as items") << 4 << 4;
    QTest::newRow("more children than items") << 2 << 5;
    QTest::newRow("no items") << 0 << 3;
}

void TestForkedWorkers::answersComeBackInOrder()
{
    QFETCH(int, items);
    QFETCH(int, children);
    const pid_t parent = ::getpid();
    std::atomic<int> workedHere{0};
    const std::vector<QByteArray> answers = ForkedWorkers::run(items, children, [&](int i) {
        if (::getpid() == parent)
            ++workedHere;
        return answerFor(i);
    });
    QCOMPARE(int(answers.size()), items);
    for (int i = 0; i < items; ++i)
        QVERIFY2(answers[size_t(i)] == answerFor(i), qPrintable(QString::number(i)));
    // The children did the work: nothing was left to the parent.
    QCOMPARE(workedHere.load(), 0);
}

void TestForkedWorkers::answersAChildDidNotGiveAreWorkedOutHere()
{
    const pid_t parent = ::getpid();
    int workedHere = 0;
    const std::vector<QByteArray> answers = ForkedWorkers::run(60, 3, [&](int i) -> QByteArray {
        if (::getpid() != parent && i == 13)
            ::_exit(3);  // a child ends in the middle of its share
        if (::getpid() == parent)
            ++workedHere;
        return answerFor(i);
    });
    QCOMPARE(int(answers.size()), 60);
    for (int i = 0; i < 60; ++i)
        QVERIFY2(answers[size_t(i)] == answerFor(i), qPrintable(QString::number(i)));
    // The ended child's share from 13 on (13, 16, ..., 58) fell to the parent.
    QCOMPARE(workedHere, 16);
}

void TestForkedWorkers::oneProcessWorksInTurnHere()
{
    const pid_t parent = ::getpid();
    QList<int> order;
    const std::vector<QByteArray> answers = ForkedWorkers::run(5, 1, [&](int i) {
        if (::getpid() == parent)
            order << i;
        return answerFor(i);
    });
    QCOMPARE(order, (QList<int>{0, 1, 2, 3, 4}));
    QCOMPARE(answers.back(), answerFor(4));
}

void TestForkedWorkers::childrenFollowTheListsLength_data()
{
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("perChild");
    QTest::addColumn<int>("most");
    const int cores = std::min(8, std::max(1, QThread::idealThreadCount()));
    QTest::newRow("short list: this process alone") << 10 << 32 << 1;
    QTest::newRow("two children's worth") << 64 << 32 << std::min(cores, 2);
    QTest::newRow("long list: one a core, eight at most") << 100000 << 32 << cores;
}

void TestForkedWorkers::childrenFollowTheListsLength()
{
    QFETCH(int, items);
    QFETCH(int, perChild);
    QFETCH(int, most);
    QCOMPARE(ForkedWorkers::childrenFor(items, perChild), most);
}

QTEST_GUILESS_MAIN(TestForkedWorkers)
#include "tst_forkedworkers.moc"
