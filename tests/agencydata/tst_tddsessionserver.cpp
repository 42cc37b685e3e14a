// The local callback server of an agency data session: what each request
// line gets back, which token it takes, and that hostile requests neither
// crash it, nor take a token from a header, nor get a token checked twice,
// nor close the listener on the user's redirect.
#include <QtTest>

#include "agencydata/TddHttpServer.h"
#include "agencydata/tddcallbackqueue.h"
#include "agencydata/tddprogress.h"
#include "agencydata/tddsoap.h"
#include "common/testhome.h"
#include "fakes/fakebrowser.h"

#include <QNetworkInterface>
#include <QSignalSpy>
#include <QTcpServer>

namespace {

class RecordingSink : public TddProgressSink
{
public:
    void postMessage(int code, int extra) override
    {
        QMutexLocker lock(&m_mutex);
        m_posts << (extra ? QStringLiteral("%1/%2").arg(code).arg(extra) : QString::number(code));
    }
    void clear()
    {
        QMutexLocker lock(&m_mutex);
        m_posts.clear();
    }
    QString posts() const
    {
        QMutexLocker lock(&m_mutex);
        return m_posts.join(',');
    }

private:
    mutable QMutex m_mutex;
    QStringList m_posts;
};

using Chunks = QList<QByteArray>;

} // namespace

Q_DECLARE_METATYPE(Chunks)

class TestTddSessionServer : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void callbackRequests_data();
    void callbackRequests();
    void expressNoaTakesOnlyItsOwnPath();
    void callbacksWaitWhileOneIsChecked();
    void navigationsAreCheckedFirst();
    void checksOfALoginAreBounded();
    void markedCallbackPastTheChecksWaitsForItsCode();
    void hostSpellings_data();
    void hostSpellings();
    void requestsPastTheLimitAreRefused_data();
    void requestsPastTheLimitAreRefused();
    void refusalsPastTheLogLimitAreCounted();
    void nothingIsTakenBeforeTheLoginWait();
    void slowConnectionDoesNotBlockAGoodOne();
    void nonLoopbackConnectionIsRefused();
    void portInUseIsReported();
    void stopClosesThePortAtOnce();
    void logsUpAndDown();
    void callbacksAreLoggedWithoutTheirTokens();
    void refusedTokenLetsTheNextBeChecked();
    void drippingConnectionsAreClosedAndTheCallbackTaken();
    void fullListenerMakesRoomForACallback();

private:
    // Sent with the Host header of a browser sent to the listener.
    FakeBrowser::Exchange exchange(const Chunks& chunks);
    FakeBrowser::Exchange exchangeAsIs(const Chunks& chunks);

    std::unique_ptr<TestHome> m_home;
    RecordingSink m_sink;
    TddHttpServer* m_server = nullptr;
};

void TestTddSessionServer::init()
{
    m_home.reset(new TestHome);
    m_sink.clear();
    m_server = TddHttpServer::getInstance(&m_sink);
    m_server->webService().reset();
    m_server->setProgressDlg(&m_sink);
    m_server->webService().setForWhich("2024", TddAutoFill);
    m_server->setLogPath(m_home->filePath("tddlog2.txt"));
    QVERIFY(m_server->startAndListen(0));
    m_server->armCallback();
}

void TestTddSessionServer::cleanup()
{
    m_server->stop();
    m_server->setProgressDlg(nullptr);
    m_server->disconnect();
}

FakeBrowser::Exchange TestTddSessionServer::exchange(const Chunks& chunks)
{
    FakeBrowser browser(nullptr, QString(), QString(), m_server->port(), TddAutoFill);
    return exchangeAsIs(browser.withHost(chunks));
}

FakeBrowser::Exchange TestTddSessionServer::exchangeAsIs(const Chunks& chunks)
{
    FakeBrowser browser(nullptr, QString(), QString(), m_server->port(), TddAutoFill);
    browser.send(chunks);
    if (!browser.waitForAll())
        return FakeBrowser::Exchange();
    return browser.exchanges().value(0);
}

void TestTddSessionServer::callbackRequests_data()
{
    QTest::addColumn<Chunks>("request");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("body");  // empty: the HTML page
    QTest::addColumn<QString>("posts");
    QTest::addColumn<QString>("tokenA"); // empty: no callback accepted

    const QByteArray greeting = "Hello from voDarevivo 2024";
    QTest::newRow("six characters") << Chunks{"GET /taxdata?t=abcdef HTTP/1.1\r\n\r\n"} << QByteArray("text/html")
                                    << QByteArray() << "25,30,40" << "abcdef";
    QTest::newRow("percent escapes decoded") << Chunks{"GET /taxdata?t=abcd%41%41 HTTP/1.1\r\n\r\n"}
                                             << QByteArray("text/html") << QByteArray() << "25,30,40" << "abcdAA";
    QTest::newRow("upper-case path") << Chunks{"GET /TAXDATA?t=abcdef HTTP/1.1\r\n\r\n"} << QByteArray("text/html")
                                     << QByteArray() << "25,30,40" << "abcdef";
    QTest::newRow("in two writes") << Chunks{"GET /taxdata?t=ab", "cdef HTTP/1.1\r\n\r\n"}
                                   << QByteArray("text/html") << QByteArray() << "25,30,40" << "abcdef";
    QTest::newRow("request line alone") << Chunks{"GET /taxdata?t=abcdef HTTP/1.1\r\n"} << QByteArray("text/html")
                                        << QByteArray() << "25,30,40" << "abcdef";
    QTest::newRow("request line, then headers in another write")
        << Chunks{"GET /taxdata?t=abcdef HTTP/1.1\r\n", "X: /expnoa?t=zzzzzz\r\n\r\n"}
        << QByteArray("text/html") << QByteArray() << "25,30,40" << "abcdef";
    QTest::newRow("three characters") << Chunks{"GET /taxdata?t=abc HTTP/1.1\r\n\r\n"} << QByteArray("text/plain")
                                      << greeting << "25,30" << "";
    QTest::newRow("logout") << Chunks{"GET /logout HTTP/1.1\r\n\r\n"} << QByteArray("text/plain")
                            << QByteArray("You have logged out of CRA secure session!") << "25" << "";
    QTest::newRow("300-character token")
        << Chunks{"GET /taxdata?t=" + QByteArray(300, 'a') + " HTTP/1.1\r\n\r\n"} << QByteArray("text/plain")
        << greeting << "25,30" << "";
    QTest::newRow("wrong path") << Chunks{"GET /other?t=abcdef HTTP/1.1\r\n\r\n"} << QByteArray("text/plain")
                                << greeting << "25" << "";
    QTest::newRow("other method") << Chunks{"POST /taxdata?t=abcdef HTTP/1.1\r\n\r\n"} << QByteArray("text/plain")
                                  << greeting << "25" << "";
    QTest::newRow("Express NOA path in Auto-fill") << Chunks{"GET /expnoa?t=abcdef HTTP/1.1\r\n\r\n"}
                                                   << QByteArray("text/plain") << greeting << "25" << "";
    QTest::newRow("paths and tokens in headers")
        << Chunks{"GET /favicon.ico HTTP/1.1\r\nReferer: http://x/expnoa?t=abcdef\r\nX-A: /TAXDATA?t=ghijkl\r\n"
                  "X-B: GET /taxdata?t=mnopqr HTTP/1.1\r\n\r\n"}
        << QByteArray("text/plain") << greeting << "25" << "";
    QTest::newRow("token not in parameter t") << Chunks{"GET /taxdata?x=abcdef&tt=abcdef HTTP/1.1\r\n\r\n"}
                                              << QByteArray("text/plain") << greeting << "25,30" << "";
    QTest::newRow("markup in the token") << Chunks{"GET /taxdata?t=abc%3Cdef%3E HTTP/1.1\r\n\r\n"}
                                         << QByteArray("text/plain") << greeting << "25,30" << "";
    // What a browser says of a request a page made: not the agency's redirect.
    QTest::newRow("a page's image")
        << Chunks{"GET /taxdata?t=abcdef HTTP/1.1\r\nSec-Fetch-Site: cross-site\r\n"
                  "Sec-Fetch-Mode: no-cors\r\nSec-Fetch-Dest: image\r\n\r\n"}
        << QByteArray("text/plain") << greeting << "25,30" << "";
    QTest::newRow("an image, names in another case")
        << Chunks{"GET /taxdata?t=abcdef HTTP/1.1\r\nsec-fetch-dest: Image\r\n\r\n"} << QByteArray("text/plain")
        << greeting << "25,30" << "";
    QTest::newRow("a frame") << Chunks{"GET /taxdata?t=abcdef HTTP/1.1\r\nSec-Fetch-Dest: iframe\r\n"
                                       "Sec-Fetch-Mode: navigate\r\n\r\n"}
                             << QByteArray("text/plain") << greeting << "25,30" << "";
    QTest::newRow("a page's fetch") << Chunks{"GET /taxdata?t=abcdef HTTP/1.1\r\nSec-Fetch-Mode: cors\r\n\r\n"}
                                    << QByteArray("text/plain") << greeting << "25,30" << "";
    QTest::newRow("a top-level navigation")
        << Chunks{"GET /taxdata?t=abcdef HTTP/1.1\r\nSec-Fetch-Site: cross-site\r\nSec-Fetch-Mode: navigate\r\n"
                  "Sec-Fetch-Dest: document\r\n\r\n"}
        << QByteArray("text/html") << QByteArray() << "25,30,40" << "abcdef";
}

void TestTddSessionServer::callbackRequests()
{
    QFETCH(Chunks, request);
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, body);
    QFETCH(QString, posts);
    QFETCH(QString, tokenA);
    QSignalSpy accepted(m_server, &TddHttpServer::callbackAccepted);

    const FakeBrowser::Exchange got = exchange(request);
    QVERIFY(got.connected);
    QVERIFY2(got.wellFormed(), got.reply.constData());
    QCOMPARE(got.header("Content-Type"), contentType);
    if (body.isEmpty()) {
        QVERIFY(got.body().contains("Now back to voDarevivo Auto-Fill Return or Express Notice of Assessment!"));
        QVERIFY(got.body().startsWith("<!DOCTYPE html>"));
    } else {
        QCOMPARE(got.body(), body);
    }
    // Every line ends with CRLF.
    QVERIFY(got.reply.startsWith("HTTP/1.0 200 OK\r\nContent-Type: " + contentType + "\r\nContent-Length: "));
    QCOMPARE(m_sink.posts(), posts);
    QCOMPARE(accepted.count(), tokenA.isEmpty() ? 0 : 1);
    // The listener stays open while the token waits for its check.
    QVERIFY(m_server->isRunning());
    std::string taken;
    QCOMPARE(m_server->takeCallbackToCheck(taken), !tokenA.isEmpty());
    if (!tokenA.isEmpty()) {
        QCOMPARE(accepted.at(0).at(0).toString(), tokenA);
        QCOMPARE(QString::fromStdString(taken), tokenA);
        QCOMPARE(QString::fromStdString(m_server->webService().tokenA()), tokenA);
        QCOMPARE(m_server->refusedCallbacks(), 0);
    } else {
        QCOMPARE(m_server->webService().tokenA(), std::string());
    }
}

void TestTddSessionServer::expressNoaTakesOnlyItsOwnPath()
{
    m_server->webService().setForWhich("2024", TddExpressNoa);
    QSignalSpy accepted(m_server, &TddHttpServer::callbackAccepted);
    QCOMPARE(exchange({"GET /taxdata?t=abcdef HTTP/1.1\r\n\r\n"}).header("Content-Type"), QByteArray("text/plain"));
    QCOMPARE(exchange({"GET /EXPNOA?t=abcdef HTTP/1.1\r\n\r\n"}).header("Content-Type"), QByteArray("text/plain"));
    QCOMPARE(accepted.count(), 0);
    QCOMPARE(exchange({"GET /expnoa?t=abcdef HTTP/1.1\r\n\r\n"}).header("Content-Type"), QByteArray("text/html"));
    QCOMPARE(accepted.count(), 1);
}

// A second callback that comes while the first is checked is answered and
// waits; the same token again is refused; once the data service took a
// token, the port closes.
void TestTddSessionServer::callbacksWaitWhileOneIsChecked()
{
    QSignalSpy accepted(m_server, &TddHttpServer::callbackAccepted);
    const quint16 port = m_server->port();
    QCOMPARE(exchange({"GET /taxdata?t=first1 HTTP/1.1\r\n\r\n"}).header("Content-Type"), QByteArray("text/html"));
    std::string checked;
    QVERIFY(m_server->takeCallbackToCheck(checked));
    QCOMPARE(checked, std::string("first1"));
    QVERIFY(!m_server->takeCallbackToCheck(checked)); // one check at a time

    QCOMPARE(exchange({"GET /taxdata?t=second HTTP/1.1\r\n\r\n"}).header("Content-Type"), QByteArray("text/html"));
    QCOMPARE(exchange({"GET /taxdata?t=first1 HTTP/1.1\r\n\r\n"}).header("Content-Type"), QByteArray("text/plain"));
    QCOMPARE(exchange({"GET /taxdata?t=second HTTP/1.1\r\n\r\n"}).header("Content-Type"), QByteArray("text/plain"));
    QCOMPARE(accepted.count(), 2);
    QCOMPARE(m_server->refusedCallbacks(), 2);

    m_server->tokenRefused();
    QCOMPARE(m_server->refusedCallbacks(), 3);
    QVERIFY(m_server->takeCallbackToCheck(checked));
    QCOMPARE(checked, std::string("second"));
    QCOMPARE(m_server->webService().tokenA(), std::string("second"));
    m_server->tokenConfirmed();
    QVERIFY(!m_server->isRunning());
    FakeBrowser browser(nullptr, QString(), QString(), port, TddAutoFill);
    browser.send({browser.withHost("GET /taxdata?t=third3 HTTP/1.1\r\n\r\n")});
    QVERIFY(browser.waitForAll());
    QVERIFY(!browser.exchanges().value(0).connected);
}

// A callback the browser marks as a top-level navigation goes before the
// unmarked ones that came earlier.
void TestTddSessionServer::navigationsAreCheckedFirst()
{
    for (const char* token : {"plain1", "plain2", "plain3"})
        QCOMPARE(exchange({"GET /taxdata?t=" + QByteArray(token) + " HTTP/1.1\r\n\r\n"}).header("Content-Type"),
                 QByteArray("text/html"));
    QCOMPARE(exchange({"GET /taxdata?t=marked1 HTTP/1.1\r\nSec-Fetch-Mode: navigate\r\nSec-Fetch-Dest: document\r\n"
                       "\r\n"})
                 .header("Content-Type"),
             QByteArray("text/html"));
    QStringList order;
    std::string token;
    while (m_server->takeCallbackToCheck(token)) {
        order << QString::fromStdString(token);
        m_server->tokenRefused();
    }
    QCOMPARE(order, (QStringList{"marked1", "plain1", "plain2", "plain3"}));
}

// However many callbacks come with fresh tokens, few wait and few are
// checked in a login; the rest are refused at once.
void TestTddSessionServer::checksOfALoginAreBounded()
{
    int checks = 0;
    for (int i = 0; i < 60; ++i) {
        const QByteArray marks = i % 2 ? "Sec-Fetch-Mode: navigate\r\nSec-Fetch-Dest: document\r\n" : "";
        exchange({"GET /taxdata?t=forged" + QByteArray::number(1000 + i) + " HTTP/1.1\r\n" + marks + "\r\n"});
        std::string token;
        if (i % 3 == 0 && m_server->takeCallbackToCheck(token)) {
            ++checks;
            m_server->tokenRefused();
        }
    }
    std::string token;
    while (m_server->takeCallbackToCheck(token)) {
        ++checks;
        m_server->tokenRefused();
    }
    QCOMPARE(checks, TddCallbackQueue::kMaxMarkedChecks + TddCallbackQueue::kMaxUnmarkedChecks);
    QCOMPARE(m_server->refusedCallbacks(), 60);
    QVERIFY(m_server->isRunning());
}

// Once others' marked callbacks have spent a login's checks, a marked
// callback is answered with a page that shows a code (and reloads itself),
// and is checked next when that code is typed; its page reloading then gets
// the page of a login taken. A code nobody was shown chooses nothing until
// a callback with it comes, and what is no code is told as such.
void TestTddSessionServer::markedCallbackPastTheChecksWaitsForItsCode()
{
    const QByteArray marks = "Sec-Fetch-Site: cross-site\r\nSec-Fetch-Mode: navigate\r\nSec-Fetch-Dest: document\r\n";
    std::string token;
    for (int i = 0; i < TddCallbackQueue::kMaxMarkedChecks; ++i) {
        exchange({"GET /taxdata?t=forged" + QByteArray::number(1000 + i) + " HTTP/1.1\r\n" + marks + "\r\n"});
        QVERIFY(m_server->takeCallbackToCheck(token));
        m_server->tokenRefused();
    }
    QCOMPARE(m_server->heldCallbacks(), 0);
    const FakeBrowser::Exchange plain = exchange({"GET /taxdata?t=plain99 HTTP/1.1\r\n\r\n"});
    QCOMPARE(plain.header("Content-Type"), QByteArray("text/html")); // its own kind still has checks
    QVERIFY(m_server->takeCallbackToCheck(token));
    m_server->tokenRefused();

    const FakeBrowser::Exchange other = exchange({"GET /taxdata?t=forged2000 HTTP/1.1\r\n" + marks + "\r\n"});
    const FakeBrowser::Exchange users = exchange({"GET /taxdata?t=theusers1 HTTP/1.1\r\n" + marks + "\r\n"});
    const FakeBrowser::Exchange again = exchange({"GET /taxdata?t=theusers1 HTTP/1.1\r\n" + marks + "\r\n"});
    QCOMPARE(m_server->heldCallbacks(), 2);
    QRegularExpression codeShown("id=\"code\">([A-Z2-9]{4}-[A-Z2-9]{4})</p>");
    const QString otherCode = codeShown.match(QString::fromLatin1(other.body())).captured(1);
    const QString usersCode = codeShown.match(QString::fromLatin1(users.body())).captured(1);
    QVERIFY2(!usersCode.isEmpty(), users.reply.constData());
    QVERIFY(users.wellFormed());
    QCOMPARE(users.header("Content-Type"), QByteArray("text/html"));
    QVERIFY(!users.body().contains("theusers1"));
    QVERIFY(otherCode != usersCode);
    // The same token again shows the same code.
    QCOMPARE(codeShown.match(QString::fromLatin1(again.body())).captured(1), usersCode);
    QVERIFY(!m_server->takeCallbackToCheck(token)); // held ones are not checked by themselves

    QVERIFY(users.body().contains("<meta http-equiv=\"refresh\" content=\"3\">"));

    QCOMPARE(m_server->chooseHeldCallback(QStringLiteral("ABCD-EFG1")), TddCallbackQueue::Choice::NotACode);
    QCOMPARE(m_server->chooseHeldCallback(QStringLiteral("ABCD-EFGH")), TddCallbackQueue::Choice::Awaited);
    QVERIFY(!m_server->takeCallbackToCheck(token));
    // Typed in lower case, without the dash.
    QCOMPARE(m_server->chooseHeldCallback(usersCode.toLower().remove('-')), TddCallbackQueue::Choice::Chosen);
    QVERIFY(m_server->heldCodeChosen(usersCode));
    QVERIFY(!m_server->heldCodeChosen(otherCode));
    QVERIFY(m_server->takeCallbackToCheck(token));
    QCOMPARE(token, std::string("theusers1"));
    QCOMPARE(m_server->webService().tokenA(), std::string("theusers1"));
    // Once: typed again, it is not checked again.
    QCOMPARE(m_server->chooseHeldCallback(usersCode), TddCallbackQueue::Choice::Chosen);
    const FakeBrowser::Exchange reloaded = exchange({"GET /taxdata?t=theusers1 HTTP/1.1\r\n" + marks + "\r\n"});
    QCOMPARE(reloaded.header("Content-Type"), QByteArray("text/html"));
    QVERIFY2(reloaded.body().contains("Now back to voDarevivo"), reloaded.reply.constData());
    m_server->tokenConfirmed();
    QCOMPARE(m_server->chooseHeldCallback(otherCode), TddCallbackQueue::Choice::LoginOver);

    QFile log(m_home->filePath("tddlog2.txt"));
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    QCOMPARE(text.count("callback refused: the checks of tokens for this login are spent; held for its code\n"), 3);
    QCOMPARE(text.count("a held callback is checked for the code the user typed\n"), 1);
    QCOMPARE(text.count("the code the user typed waits for its callback to come again\n"), 1);
    QVERIFY(!text.contains(usersCode.toLatin1()));
}

void TestTddSessionServer::hostSpellings_data()
{
    QTest::addColumn<QByteArray>("hostLines"); // "PORT" stands for the listener's port
    QTest::addColumn<bool>("taken");
    QTest::newRow("127.0.0.1 with the port") << QByteArray("Host: 127.0.0.1:PORT\r\n") << true;
    QTest::newRow("localhost with the port") << QByteArray("Host: localhost:PORT\r\n") << true;
    QTest::newRow("LocalHost, blanks around") << QByteArray("host:   LocalHost:PORT  \r\n") << true;
    QTest::newRow("0.0.0.0") << QByteArray("Host: 0.0.0.0:PORT\r\n") << false;
    QTest::newRow("[::ffff:7f00:1]") << QByteArray("Host: [::ffff:7f00:1]:PORT\r\n") << false;
    QTest::newRow("[::ffff:127.0.0.1]") << QByteArray("Host: [::ffff:127.0.0.1]:PORT\r\n") << false;
    QTest::newRow("[::1]") << QByteArray("Host: [::1]:PORT\r\n") << false;
    QTest::newRow("127.1") << QByteArray("Host: 127.1:PORT\r\n") << false;
    QTest::newRow("2130706433") << QByteArray("Host: 2130706433:PORT\r\n") << false;
    QTest::newRow("a name that resolves here") << QByteArray("Host: rebind.attacker.example:PORT\r\n") << false;
    QTest::newRow("localhost as a subdomain") << QByteArray("Host: localhost.attacker.example:PORT\r\n") << false;
    QTest::newRow("a trailing dot") << QByteArray("Host: localhost.:PORT\r\n") << false;
    QTest::newRow("without the port") << QByteArray("Host: 127.0.0.1\r\n") << false;
    QTest::newRow("another port") << QByteArray("Host: 127.0.0.1:1\r\n") << false;
    QTest::newRow("empty") << QByteArray("Host: \r\n") << false;
    QTest::newRow("missing") << QByteArray() << false;
    QTest::newRow("twice") << QByteArray("Host: 127.0.0.1:PORT\r\nHost: evil.example:PORT\r\n") << false;
}

// Only a request that names this listener in Host is read further: any
// other spelling of this machine is a page that went around the browser's
// guards, and a name of a page's own is a rebinding of that name.
void TestTddSessionServer::hostSpellings()
{
    QFETCH(QByteArray, hostLines);
    QFETCH(bool, taken);
    hostLines.replace("PORT", QByteArray::number(m_server->port()));
    QSignalSpy accepted(m_server, &TddHttpServer::callbackAccepted);
    const QByteArray marks = "Sec-Fetch-Site: cross-site\r\nSec-Fetch-Mode: navigate\r\nSec-Fetch-Dest: document\r\n";
    const FakeBrowser::Exchange got = exchangeAsIs({"GET /taxdata?t=abcdef HTTP/1.1\r\n" + hostLines + marks + "\r\n"});
    QVERIFY(got.wellFormed());
    QCOMPARE(accepted.count(), taken ? 1 : 0);
    QCOMPARE(got.header("Content-Type"), taken ? QByteArray("text/html") : QByteArray("text/plain"));
    // The logout text is not given either.
    const FakeBrowser::Exchange logout = exchangeAsIs({"GET /logout HTTP/1.1\r\n" + hostLines + "\r\n"});
    QCOMPARE(logout.body() == "You have logged out of CRA secure session!", taken);
    QCOMPARE(m_server->refusedCallbacks(), taken ? 0 : 2);
    QFile log(m_home->filePath("tddlog2.txt"));
    QVERIFY(log.open(QIODevice::ReadOnly));
    QCOMPARE(log.readAll().count(
                 "request refused: its Host header is missing or names another address than this listener's\n"),
             taken ? 0 : 2);
    QVERIFY(m_server->isRunning());
}

void TestTddSessionServer::requestsPastTheLimitAreRefused_data()
{
    QTest::addColumn<QByteArray>("request");
    const QByteArray browser = "Host: 127.0.0.1:46248\r\nConnection: keep-alive\r\nUser-Agent: Mozilla/5.0 (X11; Linux "
                               "x86_64)\r\nAccept: image/avif,image/webp,*/*\r\n";
    // A page's <img> whose long address pushes the browser's marks past the limit.
    const QByteArray longUrl = "GET /taxdata?t=abcdef&x=" + QByteArray(8090 - 24, 'x') + " HTTP/1.1\r\n";
    QTest::newRow("7.9 KB address, an image") << longUrl + browser + "Sec-Fetch-Site: cross-site\r\n"
                                                 "Sec-Fetch-Mode: no-cors\r\nSec-Fetch-Dest: image\r\n\r\n";
    QTest::newRow("9 KB of cookies") << "GET /taxdata?t=abcdef HTTP/1.1\r\n" + browser
                                            + "Sec-Fetch-Mode: no-cors\r\nSec-Fetch-Dest: image\r\nCookie: a="
                                            + QByteArray(9 * 1024, 'c') + "\r\n\r\n";
    QTest::newRow("9 KB of cookies, the marks after them")
        << "GET /taxdata?t=abcdef HTTP/1.1\r\n" + browser + "Cookie: a=" + QByteArray(9 * 1024, 'c')
               + "\r\nSec-Fetch-Mode: no-cors\r\nSec-Fetch-Dest: image\r\n\r\n";
}

void TestTddSessionServer::requestsPastTheLimitAreRefused()
{
    QFETCH(QByteArray, request);
    QSignalSpy accepted(m_server, &TddHttpServer::callbackAccepted);
    const FakeBrowser::Exchange got = exchange({request});
    QCOMPARE(got.reply, QByteArray()); // dropped, never taken without its header
    QCOMPARE(accepted.count(), 0);
    std::string token;
    QVERIFY(!m_server->takeCallbackToCheck(token));
    QCOMPARE(m_server->refusedCallbacks(), 1);
    QFile log(m_home->filePath("tddlog2.txt"));
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    QVERIFY2(text.contains(" callback refused: its request line and header pass 8 KB\n"), text.constData());
    QVERIFY(m_server->isRunning());
}

// A flood of refused callbacks does not flood the log: past a number they
// are counted, and the count is logged when the listener closes.
void TestTddSessionServer::refusalsPastTheLogLimitAreCounted()
{
    const int sent = TddHttpServer::kRefusalsLogged + 20;
    for (int i = 0; i < sent; ++i)
        exchange({"GET /taxdata?t=abc HTTP/1.1\r\n\r\n"});
    QCOMPARE(m_server->refusedCallbacks(), sent);
    m_server->stop();
    QFile log(m_home->filePath("tddlog2.txt"));
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    QCOMPARE(text.count("callback refused: the token is not acceptable\n"), TddHttpServer::kRefusalsLogged - 1);
    QCOMPARE(text.count("callback refused: further refusals are counted, not logged\n"), 1);
    QVERIFY2(text.contains(" " + QByteArray::number(sent) + " callbacks refused in all\n"), text.constData());
}

void TestTddSessionServer::nothingIsTakenBeforeTheLoginWait()
{
    m_server->disarmCallback();
    QSignalSpy accepted(m_server, &TddHttpServer::callbackAccepted);
    QCOMPARE(exchange({"GET /taxdata?t=abcdef HTTP/1.1\r\n\r\n"}).header("Content-Type"), QByteArray("text/plain"));
    QCOMPARE(accepted.count(), 0);
    QCOMPARE(m_server->webService().tokenA(), std::string());
}

void TestTddSessionServer::slowConnectionDoesNotBlockAGoodOne()
{
    QSignalSpy accepted(m_server, &TddHttpServer::callbackAccepted);
    FakeBrowser browser(nullptr, QString(), QString(), m_server->port(), TddAutoFill);
    browser.openSlowConnection();
    browser.send({browser.withHost("GET /taxdata?t=" + QByteArray(10 * 1024, 'a') + " HTTP/1.1\r\n\r\n")}); // dropped, no reply
    browser.send({browser.withHost("GET /pausing7315 HTTP/1.1\r\n\r\n")});                                  // no reply
    QTest::qWait(300);
    browser.send({browser.withHost("GET /taxdata?t=abcdef HTTP/1.1\r\n\r\n")});
    QTRY_COMPARE_WITH_TIMEOUT(accepted.count(), 1, 5000);
    QCOMPARE(accepted.at(0).at(0).toString(), QStringLiteral("abcdef"));
    QVERIFY(browser.waitForAll(15000));
    int good = 0;
    for (const auto& e : browser.exchanges()) {
        if (e.request.contains("t=abcdef")) {
            QVERIFY(e.wellFormed());
            ++good;
        } else {
            QCOMPARE(e.reply, QByteArray()); // the long line and the stop word get nothing
        }
    }
    QCOMPARE(good, 1);
}

void TestTddSessionServer::nonLoopbackConnectionIsRefused()
{
    QString outside;
    for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
        if (!address.isLoopback() && address.protocol() == QAbstractSocket::IPv4Protocol)
            outside = address.toString();
    }
    if (outside.isEmpty())
        QSKIP("this machine has no address besides loopback");
    QSignalSpy accepted(m_server, &TddHttpServer::callbackAccepted);
    FakeBrowser browser(nullptr, QString(), QString(), m_server->port(), TddAutoFill);
    browser.send({browser.withHost("GET /taxdata?t=abcdef HTTP/1.1\r\n\r\n")}, outside);
    QVERIFY(browser.waitForAll());
    QVERIFY(!browser.exchanges().value(0).connected);
    QCOMPARE(accepted.count(), 0);
}

void TestTddSessionServer::portInUseIsReported()
{
    QTcpServer other;
    QVERIFY(other.listen(QHostAddress::LocalHost, 0));
    QVERIFY(!m_server->startAndListen(other.serverPort()));
    QVERIFY(!m_server->isRunning());
}

void TestTddSessionServer::stopClosesThePortAtOnce()
{
    const quint16 port = m_server->port();
    m_server->stop();
    QVERIFY(!m_server->isRunning());
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    QVERIFY(!socket.waitForConnected(1000));
}

void TestTddSessionServer::logsUpAndDown()
{
    m_server->stop();
    QFile log(m_home->filePath("tddlog2.txt"));
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = log.readAll().split('\n');
    QRegularExpression up("^Log: \\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d http server up$");
    QRegularExpression down("^Log: \\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d http server down$");
    QVERIFY(up.match(QString::fromUtf8(lines.value(0))).hasMatch());
    QVERIFY(down.match(QString::fromUtf8(lines.value(1))).hasMatch());
}

void TestTddSessionServer::callbacksAreLoggedWithoutTheirTokens()
{
    FakeBrowser browser(nullptr, QString(), QString(), m_server->port(), TddAutoFill);
    browser.send({browser.withHost("GET /taxdata?t=imagetoken1 HTTP/1.1\r\nSec-Fetch-Dest: image\r\n\r\n")});
    QVERIFY(browser.waitForAll());
    browser.send({browser.withHost("GET /taxdata?t=abc HTTP/1.1\r\n\r\n")});
    QVERIFY(browser.waitForAll());
    browser.send({browser.withHost("GET /taxdata?t=goodtoken22 HTTP/1.1\r\n\r\n")});
    QVERIFY(browser.waitForAll());
    browser.send({browser.withHost("GET /taxdata?t=goodtoken22 HTTP/1.1\r\n\r\n")});
    QVERIFY(browser.waitForAll());
    std::string token;
    QVERIFY(m_server->takeCallbackToCheck(token));
    m_server->tokenRefused();
    m_server->disarmCallback();
    browser.send({browser.withHost("GET /taxdata?t=latetoken33 HTTP/1.1\r\n\r\n")});
    QVERIFY(browser.waitForAll());
    m_server->stop();

    QFile file(m_home->filePath("tddlog2.txt"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QStringList lines;
    for (const QByteArray& line : file.readAll().split('\n'))
        lines << QString::fromUtf8(line).section(' ', 3); // without "Log:", the date and the time
    QCOMPARE(lines, (QStringList{"http server up", "callback refused: Sec-Fetch-Dest image",
                                 "callback refused: the token is not acceptable", "callback accepted",
                                 "callback refused: its token came before",
                                 "the data service refused a callback's token",
                                 "callback refused: no login is awaited", "http server down", ""}));
    file.seek(0);
    const QByteArray log = file.readAll();
    for (const char* token : {"imagetoken1", "goodtoken22", "latetoken33", "abc "})
        QVERIFY2(!log.contains(token), token);
}

// After the data service refused a token, the next callback is checked,
// and the listener never closed meanwhile.
void TestTddSessionServer::refusedTokenLetsTheNextBeChecked()
{
    QSignalSpy accepted(m_server, &TddHttpServer::callbackAccepted);
    QCOMPARE(exchange({"GET /taxdata?t=planted1 HTTP/1.1\r\n\r\n"}).header("Content-Type"), QByteArray("text/html"));
    std::string token;
    QVERIFY(m_server->takeCallbackToCheck(token));
    QVERIFY(m_server->isRunning());
    m_server->tokenRefused();
    QVERIFY(!m_server->takeCallbackToCheck(token)); // nothing waits
    QCOMPARE(exchange({"GET /taxdata?t=theuser2 HTTP/1.1\r\n\r\n"}).header("Content-Type"), QByteArray("text/html"));
    QCOMPARE(accepted.count(), 2);
    QCOMPARE(accepted.at(1).at(0).toString(), QStringLiteral("theuser2"));
    QVERIFY(m_server->takeCallbackToCheck(token));
    QCOMPARE(m_server->webService().tokenA(), std::string("theuser2"));
}

namespace {

// Connections that each write one byte of a request line every interval,
// never finishing it.
struct Drippers
{
    Drippers(quint16 port, int count, int intervalMs)
    {
        for (int i = 0; i < count; ++i) {
            auto* socket = new QTcpSocket(&owner);
            socket->connectToHost(QHostAddress::LocalHost, port);
            sockets << socket;
        }
        QObject::connect(&timer, &QTimer::timeout, &owner, [this] {
            for (QTcpSocket* socket : qAsConst(sockets))
                if (socket->state() == QAbstractSocket::ConnectedState)
                    socket->write("G");
        });
        timer.start(intervalMs);
    }
    bool allConnected() const
    {
        for (QTcpSocket* socket : sockets)
            if (socket->state() != QAbstractSocket::ConnectedState)
                return false;
        return true;
    }
    int open() const
    {
        int n = 0;
        for (QTcpSocket* socket : sockets)
            n += socket->state() == QAbstractSocket::UnconnectedState ? 0 : 1;
        return n;
    }
    QObject owner;
    QTimer timer;
    QList<QTcpSocket*> sockets;
};

} // namespace

// 32 neighbours that each drip a byte every 2 s hold no slot past their
// deadline counted from the accept; the callback is taken afterwards.
void TestTddSessionServer::drippingConnectionsAreClosedAndTheCallbackTaken()
{
    QSignalSpy accepted(m_server, &TddHttpServer::callbackAccepted);
    Drippers drippers(m_server->port(), 32, 2000);
    QTRY_VERIFY_WITH_TIMEOUT(drippers.allConnected(), 5000);
    // Dripping resets nothing: all are closed by their ten seconds
    // (generous here, for a busy machine).
    QTRY_COMPARE_WITH_TIMEOUT(drippers.open(), 0, 20000);
    QCOMPARE(exchange({"GET /taxdata?t=abcdef HTTP/1.1\r\n\r\n"}).header("Content-Type"), QByteArray("text/html"));
    QCOMPARE(accepted.count(), 1);
}

// With every slot held by a slow neighbour, the callback still gets in:
// the oldest idle connection makes room.
void TestTddSessionServer::fullListenerMakesRoomForACallback()
{
    QSignalSpy accepted(m_server, &TddHttpServer::callbackAccepted);
    Drippers drippers(m_server->port(), 32, 2000);
    QTRY_VERIFY_WITH_TIMEOUT(drippers.allConnected(), 5000);
    QTest::qWait(200); // every one accepted by the listener
    QCOMPARE(exchange({"GET /taxdata?t=abcdef HTTP/1.1\r\n\r\n"}).header("Content-Type"), QByteArray("text/html"));
    QCOMPARE(accepted.count(), 1);
    // The first to come was the one to go.
    QTRY_COMPARE_WITH_TIMEOUT(drippers.sockets.first()->state(), QAbstractSocket::UnconnectedState, 3000);
}

QTEST_GUILESS_MAIN(TestTddSessionServer)
#include "tst_tddsessionserver.moc"
