// The queue of callbacks that wait for the data service to check their
// token: which goes first, which are refused, and how many checks a login
// can cost at most.
#include <QtTest>

#include "agencydata/tddcallbackqueue.h"

using Offer = TddCallbackQueue::Offer;
using Choice = TddCallbackQueue::Choice;

class TestTddCallbackQueue : public QObject
{
    Q_OBJECT
private slots:
    void orderAndRefusals_data();
    void orderAndRefusals();
    void oneCheckAtATime();
    void budgetsBoundTheChecksOfALogin();
    void clearStartsANewLogin();
    void heldTokenIsCheckedForItsCodeOnly();
    void heldTokensAreBounded();
    void codeOfATokenIsTheSameInALoginOnly();
    void typedCodeOutlastsAnyFlood_data();
    void typedCodeOutlastsAnyFlood();
};

void TestTddCallbackQueue::orderAndRefusals_data()
{
    // Each step offers a token ("+" before it: marked as a navigation), or
    // takes the next ("take") and ends its check.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("outcomes"); // per step: the offer's outcome or the token taken

    QTest::newRow("arrival order") << QStringList{"a11111", "b22222", "take", "take", "take"}
                                   << QStringList{"waiting", "waiting", "a11111", "b22222", "none"};
    QTest::newRow("a navigation first") << QStringList{"a11111", "b22222", "+c33333", "take", "take", "take"}
                                        << QStringList{"waiting", "waiting", "waiting", "c33333", "a11111", "b22222"};
    QTest::newRow("the same token again")
        << QStringList{"a11111", "a11111", "+a11111", "take", "a11111"}
        << QStringList{"waiting", "came before", "came before", "a11111", "came before"};
    QTest::newRow("places of a kind") << QStringList{"a1xxxx", "a2xxxx", "a3xxxx", "a4xxxx", "a5xxxx", "+m1xxxx"}
                                      << QStringList{"waiting", "waiting", "waiting", "waiting", "no place", "waiting"};
    QTest::newRow("a refused place is free again") << QStringList{"a1xxxx", "a2xxxx", "a3xxxx", "a4xxxx", "take",
                                                                  "a5xxxx"}
                                                   << QStringList{"waiting", "waiting", "waiting", "waiting", "a1xxxx",
                                                                  "waiting"};
}

void TestTddCallbackQueue::orderAndRefusals()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, outcomes);
    TddCallbackQueue queue;
    QStringList got;
    for (const QString& step : steps) {
        if (step == QLatin1String("take")) {
            std::string token;
            if (queue.takeNext(token)) {
                got << QString::fromStdString(token);
                queue.checkEnded();
            } else {
                got << "none";
            }
            continue;
        }
        const bool marked = step.startsWith('+');
        switch (queue.offer((marked ? step.mid(1) : step).toStdString(), marked)) {
        case Offer::Waiting: got << "waiting"; break;
        case Offer::Chosen: got << "chosen"; break;
        case Offer::CameBefore: got << "came before"; break;
        case Offer::NoPlace: got << "no place"; break;
        case Offer::BudgetSpent: got << "budget spent"; break;
        }
    }
    QCOMPARE(got, outcomes);
}

void TestTddCallbackQueue::oneCheckAtATime()
{
    TddCallbackQueue queue;
    QCOMPARE(queue.offer("a11111", false), Offer::Waiting);
    QCOMPARE(queue.offer("b22222", false), Offer::Waiting);
    std::string token;
    QVERIFY(queue.takeNext(token));
    QVERIFY(queue.checking());
    QVERIFY(!queue.takeNext(token));
    QCOMPARE(token, std::string("a11111"));
    queue.checkEnded();
    QVERIFY(queue.takeNext(token));
    QCOMPARE(token, std::string("b22222"));
}

// Thousands of fresh tokens of both kinds, checked as fast as they come:
// the checks stop at the two budgets, and then every offer is refused.
void TestTddCallbackQueue::budgetsBoundTheChecksOfALogin()
{
    TddCallbackQueue queue;
    int marked = 0;
    int unmarked = 0;
    for (int i = 0; i < 5000; ++i) {
        const bool navigation = i % 2 == 0;
        queue.offer("token" + std::to_string(i), navigation);
        std::string token;
        if (queue.takeNext(token)) {
            (token.size() && std::stoi(token.substr(5)) % 2 == 0 ? marked : unmarked) += 1;
            queue.checkEnded();
        }
    }
    QCOMPARE(marked, TddCallbackQueue::kMaxMarkedChecks);
    QCOMPARE(unmarked, TddCallbackQueue::kMaxUnmarkedChecks);
    QCOMPARE(queue.checksStarted(), marked + unmarked);
    QCOMPARE(queue.offer("another1", true), Offer::BudgetSpent);
    QCOMPARE(queue.offer("another2", false), Offer::BudgetSpent);
}

void TestTddCallbackQueue::clearStartsANewLogin()
{
    TddCallbackQueue queue;
    for (int i = 0; i < 40; ++i) {
        queue.offer("token" + std::to_string(i), false);
        std::string token;
        if (queue.takeNext(token))
            queue.checkEnded();
    }
    QCOMPARE(queue.offer("token3", false), Offer::CameBefore);
    QCOMPARE(queue.offer("token39", false), Offer::BudgetSpent);
    queue.clear();
    QCOMPARE(queue.waiting(), 0);
    QCOMPARE(queue.checksStarted(), 0);
    QCOMPARE(queue.offer("token39", false), Offer::Waiting);
}

// A held token is checked only when its code is chosen, then before any
// other waiting token, and outside the budgets (the user chose it).
void TestTddCallbackQueue::heldTokenIsCheckedForItsCodeOnly()
{
    TddCallbackQueue queue;
    const QByteArray first = queue.hold("held111");
    const QByteArray second = queue.hold("held222");
    QVERIFY(QRegularExpression("^[A-HJ-NP-Z2-9]{4}-[A-HJ-NP-Z2-9]{4}$").match(QString::fromLatin1(first)).hasMatch());
    QVERIFY(first != second);
    QCOMPARE(queue.hold("held111"), first);
    QCOMPARE(queue.held(), 2);
    QCOMPARE(queue.offer("waits33", true), Offer::Waiting);
    std::string token;
    QCOMPARE(queue.choose(QStringLiteral("1111-1111")), Choice::NotACode); // no code has a 1
    QCOMPARE(queue.choose(QStringLiteral("ABCD-EFG")), Choice::NotACode);  // one character short
    QVERIFY(!queue.codeChosen(QString::fromLatin1(second)));
    QCOMPARE(queue.choose(QStringLiteral(" ") + QString::fromLatin1(second).toLower() + QStringLiteral(" ")),
             Choice::Chosen);
    QVERIFY(queue.codeChosen(QString::fromLatin1(second)));
    QVERIFY(queue.takeNext(token));
    QCOMPARE(token, std::string("held222"));
    queue.checkEnded();
    QVERIFY(queue.takeNext(token));
    QCOMPARE(token, std::string("waits33"));
    queue.checkEnded();
    QVERIFY(!queue.takeNext(token)); // the other held one stays held
    QCOMPARE(queue.held(), 1);
    // Chosen once: typed again, it is not checked again.
    QCOMPARE(queue.choose(QString::fromLatin1(second)), Choice::Chosen);
    QVERIFY(!queue.takeNext(token));
    // Its page coming back again is no new callback, but the one chosen.
    QCOMPARE(queue.offer("held222", true), Offer::CameBefore);
    QVERIFY(queue.wasChosen("held222"));
    QVERIFY(!queue.wasChosen("waits33"));
    // Its budget spent, the kind still lets a chosen token through.
    for (int i = 0; i < 100; ++i) {
        queue.offer("spent" + std::to_string(i), true);
        if (queue.takeNext(token))
            queue.checkEnded();
    }
    QCOMPARE(queue.offer("late1234", true), Offer::BudgetSpent);
    QCOMPARE(queue.choose(QString::fromLatin1(first)), Choice::Chosen);
    QVERIFY(queue.takeNext(token));
    QCOMPARE(token, std::string("held111"));
    queue.clear();
    QCOMPARE(queue.held(), 0);
}

// Held tokens are kept up to a bound, the oldest going first; the code of
// one that went is still awaited when typed, and its token is chosen when
// its page comes back.
void TestTddCallbackQueue::heldTokensAreBounded()
{
    TddCallbackQueue queue;
    const QByteArray oldest = queue.hold("oldest1");
    for (int i = 0; i < TddCallbackQueue::kMaxHeld; ++i)
        queue.hold("flood" + std::to_string(i));
    QCOMPARE(queue.held(), TddCallbackQueue::kMaxHeld);
    const QByteArray newest = queue.hold("newest1");
    QCOMPARE(queue.held(), TddCallbackQueue::kMaxHeld);
    QCOMPARE(queue.choose(QString::fromLatin1(newest)), Choice::Chosen);
    QCOMPARE(queue.choose(QString::fromLatin1(oldest)), Choice::Awaited);
    std::string token;
    QVERIFY(queue.takeNext(token));
    QCOMPARE(token, std::string("newest1"));
    queue.checkEnded();
    QVERIFY(!queue.takeNext(token));
    QCOMPARE(queue.offer("oldest1", true), Offer::Chosen);
    QVERIFY(queue.codeChosen(QString::fromLatin1(oldest)));
    QVERIFY(queue.takeNext(token));
    QCOMPARE(token, std::string("oldest1"));
    queue.checkEnded();
    // Its page reloading again is the same callback, not a new check.
    QCOMPARE(queue.offer("oldest1", true), Offer::CameBefore);
    QVERIFY(queue.wasChosen("oldest1"));
    QVERIFY(!queue.takeNext(token));
}

// A token's code depends on the token and the login only: the page of a
// held callback shows the same code each time it is loaded, and a new
// login gives every token new codes.
void TestTddCallbackQueue::codeOfATokenIsTheSameInALoginOnly()
{
    TddCallbackQueue queue;
    const QByteArray code = queue.hold("theusers1");
    for (int i = 0; i < TddCallbackQueue::kMaxHeld + 10; ++i)
        queue.hold("flood" + std::to_string(i));
    QCOMPARE(queue.hold("theusers1"), code);
    queue.clear();
    QVERIFY(queue.hold("theusers1") != code);
    // A code of the last login is awaited, but no token of this one has it.
    QCOMPARE(queue.choose(QString::fromLatin1(code)), Choice::Awaited);
    QCOMPARE(queue.offer("theusers1", true), Offer::Waiting);
}

void TestTddCallbackQueue::typedCodeOutlastsAnyFlood_data()
{
    QTest::addColumn<bool>("usersMarked");
    QTest::addColumn<int>("flood");
    QTest::newRow("a marked redirect, 200,000 callbacks") << true << 200000;
    QTest::newRow("an unmarked redirect, 200,000 callbacks") << false << 200000;
}

// The user's redirect is held after both budgets are spent; then many times
// the store's worth of fresh callbacks, marked and unmarked, are held: the
// code typed afterwards still gets the user's token checked, first, when
// its page comes back, and what is kept stays within its bound.
void TestTddCallbackQueue::typedCodeOutlastsAnyFlood()
{
    QFETCH(bool, usersMarked);
    QFETCH(int, flood);
    TddCallbackQueue queue;
    std::string token;
    for (int i = 0; i < 100; ++i) {
        queue.offer("spent" + std::to_string(i), i % 2 == 0);
        if (queue.takeNext(token))
            queue.checkEnded();
    }
    QCOMPARE(queue.offer("theusers1", usersMarked), Offer::BudgetSpent);
    const QByteArray code = queue.hold("theusers1");
    for (int i = 0; i < flood; ++i) {
        const std::string forged = "forged" + std::to_string(i);
        const bool marked = i < flood / 2;
        QCOMPARE(queue.offer(forged, marked), Offer::BudgetSpent);
        queue.hold(forged);
    }
    QCOMPARE(queue.held(), TddCallbackQueue::kMaxHeld);
    QCOMPARE(queue.choose(QString::fromLatin1(code)), Choice::Awaited);
    QVERIFY(!queue.takeNext(token));
    // More callbacks before the page comes back: none is chosen for the code.
    for (int i = 0; i < 1000; ++i)
        QCOMPARE(queue.offer("later" + std::to_string(i), i % 2 == 0), Offer::BudgetSpent);
    QCOMPARE(queue.offer("theusers1", usersMarked), Offer::Chosen);
    QVERIFY(queue.takeNext(token));
    QCOMPARE(token, std::string("theusers1"));
}

QTEST_GUILESS_MAIN(TestTddCallbackQueue)
#include "tst_tddcallbackqueue.moc"
