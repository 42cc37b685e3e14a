// A whole agency data session on the real progress dialog: the fake agency
// data service answers the requests, the fake browser checks the login link
// and comes back to the callback port, and a test reader stands in for the
// reply parser and counts what it stores.
#include <QtTest>

#include "agencydata/TddHttpServer.h"
#include "agencydata/tddendingsessions.h"
#include "agencydata/tddcallbackqueue.h"
#include "agencydata/tddfailure.h"
#include "agencydata/tddprogress.h"
#include "agencydata/tddsoap.h"
#include "agencydata/tddtestsettings.h"
#include "agencydata/threadtddsession.h"
#include "agencydata/ui/dlgtddprogresswait.h"
#include "agencydata/ui/tddurlopener.h"
#include "companion/core/qserversocket.h"
#include "common/callbackport.h"
#include "common/crashtrace.h"
#include "common/freedobjectwatch.h"
#include "common/headlesschromium.h"
#include "common/scriptedprompter.h"
#include "common/testhome.h"
#include "companion/core/qwebclient.h"
#include "companion/ui/urlopener.h"
#include "fakes/agencydataserver.h"
#include "fakes/fakebrowser.h"
#include "fakes/testcerts.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTcpServer>

#include <atomic>
#include <functional>
#include <memory>

using Reply = FakeAgencyDataServer::Reply;
using Mode = FakeBrowser::Mode;

namespace {

const char* const kTestKey = "Zc2WmQ7vRx4LpN9kTb6HsJ3dYf8GuA5e";
const QString kLoginDone = QStringLiteral(
    "You have logged in to CRA portal; the data is being received and saved.");

QByteArray items(int n)
{
    QByteArray out;
    for (int i = 0; i < n; ++i)
        out += "<IndividualIncomeTaxDataItem><IndividualTaxpayerIdentifier>id" + QByteArray::number(i) +
               "</IndividualTaxpayerIdentifier></IndividualIncomeTaxDataItem>";
    return out;
}

// Stands in for the reply parser: one stored row per data item.
class RowStore
{
public:
    TddWebService::ReplyParser reader()
    {
        return [this](FILE*, const std::string& reply) {
            if (m_throw)
                throw std::runtime_error("unreadable");
            const QByteArray text = QByteArray::fromStdString(reply);
            int stored = 0;
            for (int at = text.indexOf("<IndividualIncomeTaxDataItem>"); at >= 0;
                 at = text.indexOf("<IndividualIncomeTaxDataItem>", at + 1)) {
                QMutexLocker lock(&m_mutex);
                ++m_rows;
                ++stored;
            }
            return stored;
        };
    }
    int rows() const
    {
        QMutexLocker lock(&m_mutex);
        return m_rows;
    }
    void throwOnRead() { m_throw = true; }

private:
    mutable QMutex m_mutex;
    int m_rows = 0;
    std::atomic<bool> m_throw{false};
};

class BrowserOpener : public UrlOpener
{
public:
    explicit BrowserOpener(FakeBrowser* browser) : m_browser(browser), m_previous(UrlOpener::install(this)) {}
    ~BrowserOpener() override { UrlOpener::install(m_previous); }
    bool openUrl(const QUrl& url) override { return m_browser->open(url); }

private:
    FakeBrowser* m_browser;
    UrlOpener* m_previous;
};

struct Rig
{
    explicit Rig(short kind = TddAutoFill)
        : kind(kind), port(callbackPort()),
          browser(&fake, kTestKey, QStringLiteral("/ebci/awsc/tdd/certtest/auth/start"), port, kind),
          opener(&browser)
    {
        started = fake.start();
        fake.setReadyItems(items(3), items(3));
        options.service = tddTestSettings(fake.hostAndPort(), home.path());
        options.callbackPort = port;
        options.opener = tddDesktopLinkOpener();
        options.autoFillParser = store.reader();
        options.noaParser = store.reader();
        options.craJsUrl = "https://" + fake.hostAndPort() + "/ebci/awsc/tdd/certtest/pub/js/cra.js";
    }

    int dataRequests() const
    {
        int n = 0;
        for (const auto& r : fake.requests())
            n += r.stage ? 0 : 1;
        return n;
    }

    // What the session wrote to its log, for the message of a failed check.
    QByteArray sessionLog() const
    {
        QFile log(options.service.sessionLogPath);
        return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray("(no log)");
    }

    std::unique_ptr<DlgTDDProgressWait> dialog(int closeDelayMs = 200)
    {
        std::unique_ptr<DlgTDDProgressWait> dlg(new DlgTDDProgressWait(kind, sins));
        dlg->setSessionOptions(options);
        dlg->setCloseDelayMs(closeDelayMs);
        return dlg;
    }

    short kind;
    TestHome home;
    ScriptedPrompter prompter;
    FakeAgencyDataServer fake;
    bool started = false;
    quint16 port;
    RowStore store;
    FakeBrowser browser;
    BrowserOpener opener;
    TddSessionOptions options;
    std::list<std::string> sins{"046454286", "130692544"};
};

QString labelText(DlgTDDProgressWait& dlg)
{
    auto* label = dlg.findChild<QLabel*>(QStringLiteral("lblStatus"));
    return label ? label->text() : QString();
}

void saveArtefact(QWidget& widget, const QString& name)
{
    const QString folder = QStringLiteral(VR_TESTS_SOURCE_DIR "/../build/artefacts");
    QDir().mkpath(folder);
    widget.grab().save(QDir(folder).filePath(name));
}

// A page as the browser got it, to be looked at in a browser.
void saveTextArtefact(const QByteArray& text, const QString& name)
{
    const QString folder = QStringLiteral(VR_TESTS_SOURCE_DIR "/../build/artefacts");
    QDir().mkpath(folder);
    QFile file(QDir(folder).filePath(name));
    if (file.open(QIODevice::WriteOnly))
        file.write(text);
}

} // namespace

class TestTddSession : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The floods below run many threads at once: a crash names its own.
        installCompactCrashTrace();
        // A crash seen once in the floods was a timer event for a freed
        // object: should one come, the test names the object's making and
        // freeing instead of crashing.
        installFreedObjectWatch();
        QVERIFY(QWebClient::addTrustedCaFile(TestCerts::caPem()));
    }
    void cleanupTestCase() { QWebClient::clearTrustedCaFiles(); }
    void cleanup()
    {
        const QStringList freed = takeEventsToFreedObjects();
        QVERIFY2(freed.isEmpty(), qPrintable(freed.join('\n')));
    }

    void layoutAndTitles();
    void threeRecordsAreSaved();
    void stageRefusalEndsWithTheErrorText();
    void hostileCallbacks_data();
    void hostileCallbacks();
    void plantedTokenCostsTheUserNothing();
    void forgedCallbacksNeverKeepTheLoginOut_data();
    void forgedCallbacksNeverKeepTheLoginOut();
    void markedForgeriesWithFreshTokensNeverKeepTheLoginOut();
    void heldLoginOutlastsAFloodOfCallbacks();
    void browserWithoutMarksIsHeldUnderACodeToo();
    void heldPageReloadsThroughAConnectionFlood();
    void heldPageReloadsInARealBrowserThroughAConnectionFlood();
    void firstPollFailureEndsTheSessionAtOnce_data();
    void firstPollFailureEndsTheSessionAtOnce();
    void failingOpenerShowsTheAddressAndTheLoginGoesOn();
    void openedLinkWithoutACallbackShowsTheAddress();
    void cancelDuringTheSecondPoll();
    void cancelWhileTheReplyIsParsed();
    void loginWaitEnds();
    void portInUseEndsTheSession();
    void offlineModeParsesTheFile_data();
    void offlineModeParsesTheFile();
};

void TestTddSession::layoutAndTitles()
{
    std::list<std::string> sins;
    DlgTDDProgressWait autoFill(1, sins);
    DlgTDDProgressWait noa(2, sins);
    QCOMPARE(autoFill.windowTitle(), QStringLiteral("Auto-Fill Return Progress"));
    QCOMPARE(noa.windowTitle(), QStringLiteral("Express NOA Progress"));
    QCOMPARE(autoFill.size(), QSize(622, 281));
    QCOMPARE(autoFill.findChild<QLabel*>("lblDetail")->text(),
             QStringLiteral("Please log in to CRA portal to authorize this Auto-Fill operation; or click Cancel button"));
    QCOMPARE(labelText(autoFill), QStringLiteral("Start querying server ..."));
    auto* buttons = autoFill.findChild<QDialogButtonBox*>("buttonBox");
    QCOMPARE(buttons->standardButtons(), QDialogButtonBox::StandardButtons(QDialogButtonBox::Cancel));
}

void TestTddSession::threeRecordsAreSaved()
{
    Rig rig;
    QVERIFY(rig.started);
    rig.fake.enqueueStage(Reply::StageAccepted);
    rig.fake.enqueueData(Reply::Ready);
    auto dlg = rig.dialog(3000);
    QSignalSpy finished(dlg.get(), &QDialog::finished);
    dlg->show();

    const QString saved = QStringLiteral("3 record(s) saved into tax data locally (1003).");
    QTRY_COMPARE_WITH_TIMEOUT(labelText(*dlg), saved, 60000);
    QElapsedTimer sinceSaved;
    sinceSaved.start();
    // The login is done: the window no longer asks for it, nor shows its address.
    auto* detail = dlg->findChild<QLabel*>(QStringLiteral("lblDetail"));
    QTRY_COMPARE_WITH_TIMEOUT(detail->text(), kLoginDone, 60000);
    QVERIFY(!dlg->findChild<QWidget*>(QStringLiteral("linkRow"))->isVisible());
    saveArtefact(*dlg, QStringLiteral("tdd-progress-saved.png"));
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 60000);
    // The next tick or two end the session, then three seconds keep the text
    // up (a busy machine only makes it longer).
    QVERIFY2(sinceSaved.elapsed() >= 2500, qPrintable(QString::number(sinceSaved.elapsed())));
    QCOMPARE(finished.at(0).at(0).toInt(), int(QDialog::Accepted));
    QCOMPARE(rig.store.rows(), 3);
    QCOMPARE(dlg->savedCount(), 3);
    QCOMPARE(rig.browser.linkProblems(), QStringList());
    QCOMPARE(rig.dataRequests(), 1);
    QVERIFY(!dlg->session()->workersRunning());
    QVERIFY(!dlg->session()->server()->isRunning());
}

void TestTddSession::stageRefusalEndsWithTheErrorText()
{
    Rig rig;
    QVERIFY(rig.started);
    rig.fake.enqueueStage(Reply::StageRefused);
    auto dlg = rig.dialog(3000);
    QSignalSpy finished(dlg.get(), &QDialog::finished);
    dlg->show();
    QTRY_COMPARE_WITH_TIMEOUT(labelText(*dlg), QStringLiteral("initial web service handshake failed, code = 100"),
                              60000);
    QTRY_COMPARE_WITH_TIMEOUT(labelText(*dlg),
                              QStringLiteral("Error happened in auto-fill, please try again later."), 60000);
    QCOMPARE(finished.count(), 0); // the text stays up for a while
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 60000);
    QCOMPARE(finished.at(0).at(0).toInt(), int(QDialog::Rejected));
    QCOMPARE(rig.store.rows(), 0);
    QCOMPARE(dlg->savedCount(), 0);
    QCOMPARE(rig.browser.openedLinks().size(), 0);
    QCOMPARE(rig.dataRequests(), 0);
}

void TestTddSession::hostileCallbacks_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<QByteArray>>("hostileFirst");
    QTest::addColumn<bool>("second");
    QTest::addColumn<bool>("slow");

    const QList<QByteArray> none;
    QTest::newRow("redirect before the opener returns") << int(Mode::EarlyRedirect) << none << false << false;
    QTest::newRow("redirect in two writes") << int(Mode::SplitRedirect) << none << false << false;
    QTest::newRow("a connection that never finishes") << int(Mode::Redirect) << none << false << true;
    QTest::newRow("300-character token")
        << int(Mode::Redirect) << QList<QByteArray>{"GET /taxdata?t=" + QByteArray(300, 'x') + " HTTP/1.1\r\n\r\n"}
        << false << false;
    QTest::newRow("10 KB line") << int(Mode::Redirect)
                                << QList<QByteArray>{"GET /taxdata?t=" + QByteArray(10 * 1024, 'x') + " HTTP/1.1\r\n\r\n"}
                                << false << false;
    QTest::newRow("paths in headers")
        << int(Mode::Redirect)
        << QList<QByteArray>{"GET / HTTP/1.1\r\nX-A: /expnoa?t=header1\r\nX-B: /TAXDATA?t=header2\r\n\r\n"} << false
        << false;
    QTest::newRow("wrong path") << int(Mode::Redirect) << QList<QByteArray>{"GET /taxdatax?t=wrong1 HTTP/1.1\r\n\r\n"}
                                << false << false;
    QTest::newRow("stop word") << int(Mode::Redirect) << QList<QByteArray>{"GET /pausing7315 HTTP/1.1\r\n\r\n"}
                               << false << false;
    QTest::newRow("second callback") << int(Mode::Redirect) << none << true << false;
}

void TestTddSession::hostileCallbacks()
{
    QFETCH(int, mode);
    QFETCH(QList<QByteArray>, hostileFirst);
    QFETCH(bool, second);
    QFETCH(bool, slow);
    Rig rig;
    QVERIFY(rig.started);
    rig.fake.enqueueStage(Reply::StageAccepted);
    rig.fake.enqueueData(Reply::Ready);
    rig.fake.enqueueData(Reply::Ready); // there for a second poll, which must not come
    rig.browser.setMode(Mode(mode));
    rig.browser.setHostileFirst(hostileFirst);
    rig.browser.setSecondCallback(second);
    auto dlg = rig.dialog();
    QSignalSpy finished(dlg.get(), &QDialog::finished);
    dlg->show();
    if (slow) {
        QTRY_VERIFY_WITH_TIMEOUT(dlg->session()->server()->isRunning(), 60000);
        rig.browser.openSlowConnection();
    }
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 60000);
    const QByteArray ended = "the dialog ended on \"" + labelText(*dlg).toUtf8() + "\"; the session's log:\n"
                             + rig.sessionLog();
    QVERIFY2(finished.at(0).at(0).toInt() == int(QDialog::Accepted), ended.constData());
    QCOMPARE(rig.browser.linkProblems(), QStringList());
    QCOMPARE(rig.store.rows(), 3);
    QCOMPARE(rig.dataRequests(), 1);
    QCOMPARE(QString::fromStdString(dlg->session()->webService().tokenA()), rig.browser.lastTokenA());
    QVERIFY(rig.browser.waitForAll());
    int redirects = 0;
    for (const auto& e : rig.browser.exchanges()) {
        if (e.request == rig.browser.redirectFor(rig.browser.lastTokenA())) {
            QVERIFY(e.wellFormed());
            QCOMPARE(e.header("Content-Type"), QByteArray("text/html"));
            ++redirects;
        }
    }
    QCOMPARE(redirects, 1);
    // A second callback, while the first was checked or after, never reached
    // the data service.
    for (const auto& r : rig.fake.requests())
        QVERIFY(!r.http.body.contains("second0token"));
    QVERIFY(!dlg->session()->workersRunning());
}

// Another page in the browser asks for the callback's address as an image
// (refused), then another local process sends a well-formed callback with a
// token of its own (taken, then refused by the data service): the session
// waits on, and the user's real redirect completes it.
void TestTddSession::plantedTokenCostsTheUserNothing()
{
    Rig rig;
    QVERIFY(rig.started);
    rig.fake.enqueueStage(Reply::StageAccepted);
    rig.fake.enqueueData(Reply::Ready);
    rig.browser.setMode(Mode::NoRedirect);
    auto dlg = rig.dialog();
    QSignalSpy finished(dlg.get(), &QDialog::finished);
    dlg->show();
    // The link is open, so the session waits for its callback.
    QTRY_VERIFY_WITH_TIMEOUT(!rig.browser.lastTokenA().isEmpty(), 60000);
    const QString real = rig.browser.lastTokenA();

    rig.browser.send({rig.browser.withHost("GET /taxdata?t=" + real.toUtf8() + " HTTP/1.1\r\nSec-Fetch-Site: cross-site\r\n"
                                           "Sec-Fetch-Mode: no-cors\r\nSec-Fetch-Dest: image\r\n\r\n")});
    QVERIFY(rig.browser.waitForAll());
    QCOMPARE(rig.browser.exchanges().value(0).header("Content-Type"), QByteArray("text/plain"));
    QCOMPARE(rig.dataRequests(), 0);

    rig.browser.send({rig.browser.withHost("GET /taxdata?t=planted0token HTTP/1.1\r\n\r\n")});
    QVERIFY(rig.browser.waitForAll());
    QCOMPARE(rig.browser.exchanges().value(1).header("Content-Type"), QByteArray("text/html"));
    // The data service refuses the planted token; the listener never closed.
    QTRY_VERIFY_WITH_TIMEOUT(rig.dataRequests() == 1 && dlg->session()->refusedCallbacks() == 2, 60000);
    QVERIFY(dlg->session()->server()->isRunning());
    QCOMPARE(finished.count(), 0);
    QCOMPARE(rig.fake.requests().last().refusal.isEmpty(), false);

    rig.browser.send({rig.browser.redirectFor(real)});
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 60000);
    QCOMPARE(finished.at(0).at(0).toInt(), int(QDialog::Accepted));
    QCOMPARE(rig.store.rows(), 3);
    QCOMPARE(rig.dataRequests(), 2);
    QCOMPARE(QString::fromStdString(dlg->session()->webService().tokenA()), real);
    QCOMPARE(rig.browser.linkProblems(), QStringList());

    QFile file(rig.options.service.sessionLogPath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray log = file.readAll();
    QVERIFY2(log.count("callback refused: Sec-Fetch-Mode no-cors\n") == 1, log.constData());
    QCOMPARE(log.count("callback accepted\n"), 2);
    QCOMPARE(log.count("the data service refused a callback's token\n"), 1);
    QCOMPARE(log.count("the data service took a callback's token\n"), 1);
    QVERIFY(!log.contains("planted0token"));
    QVERIFY(!log.contains(real.toUtf8()));
}

namespace {

// Another local program that sends the callback port a well-formed callback
// every few milliseconds (or, with no pace, as fast as each is answered), on
// a thread of its own with blocking sockets, until stopped, or count were
// sent (at most for a minute). Requests are numbered from first.
class Forger
{
public:
    Forger(quint16 port, QByteArray (*request)(int n), int count = -1, int paceMs = 5, int first = 0)
        : m_port(port), m_request(request), m_count(count), m_paceMs(paceMs), m_first(first)
    {
        m_thread.reset(QThread::create([this] { run(); }));
        m_thread->start();
    }
    ~Forger() { stop(); }
    void stop()
    {
        m_stop = true;
        m_thread->wait();
    }
    int sent() const { return m_sent.load(); }
    int answered() const { return m_answered.load(); }
    bool done() const { return m_done.load(); }

private:
    void run()
    {
        QElapsedTimer running;
        running.start();
        for (int n = m_first; !m_stop && running.elapsed() < 60000 && (m_count < 0 || n < m_first + m_count);
             ++n) {
            QElapsedTimer round;
            round.start();
            QTcpSocket socket;
            socket.connectToHost(QHostAddress::LocalHost, m_port);
            if (socket.waitForConnected(100)) {
                // Named as the browser names the listener, so only what
                // the request is tells it from the user's.
                QByteArray request = m_request(n);
                request.insert(request.indexOf('\n') + 1, "Host: 127.0.0.1:" + QByteArray::number(m_port) + "\r\n");
                socket.write(request);
                socket.waitForBytesWritten(100);
                ++m_sent;
                if (socket.waitForReadyRead(200))
                    ++m_answered;
                socket.abort();
            }
            QThread::msleep(quint64(std::max<qint64>(0, m_paceMs - round.elapsed())));
        }
        m_done = true;
    }

    quint16 m_port;
    QByteArray (*m_request)(int n);
    int m_count;
    int m_paceMs;
    int m_first;
    std::atomic<bool> m_done{false};
    std::unique_ptr<QThread> m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_sent{0};
    std::atomic<int> m_answered{0};
};

QByteArray freshTokens(int n)
{
    return "GET /taxdata?t=forged" + QByteArray::number(100000 + n) + " HTTP/1.1\r\n\r\n";
}

// A browser's redirect as a browser that marks nothing sends it.
QByteArray withoutFetchMarks(const QByteArray& request)
{
    QByteArray out;
    for (const QByteArray& line : request.split('\n')) {
        if (!line.startsWith("Sec-Fetch-"))
            out += line + '\n';
    }
    out.chop(1);
    return out;
}

// The code a held callback's page shows, and how many seconds it waits
// before it reloads itself.
QString codeShown(const FakeBrowser::Exchange& answer)
{
    return QRegularExpression("id=\"code\">([A-Z2-9]{4}-[A-Z2-9]{4})</p>")
        .match(QString::fromLatin1(answer.body()))
        .captured(1);
}

int reloadSecondsOf(const FakeBrowser::Exchange& answer)
{
    const QString found = QRegularExpression("<meta http-equiv=\"refresh\" content=\"([0-9]+)\">")
                              .match(QString::fromLatin1(answer.body()))
                              .captured(1);
    return found.isEmpty() ? -1 : found.toInt();
}

// Runs the event loop, so that the listener answers each request as it
// comes, until done() holds or ms have passed.
bool runUntil(const std::function<bool()>& done, int ms)
{
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    poll.start(20);
    loop.exec();
    return done();
}

// The answer the last request of this text got.
FakeBrowser::Exchange lastAnswerTo(const FakeBrowser& browser, const QByteArray& request)
{
    FakeBrowser::Exchange found;
    for (const FakeBrowser::Exchange& e : browser.exchanges()) {
        if (e.request == request)
            found = e;
    }
    return found;
}

// As a browser would send it, but always the same token.
QByteArray oneTokenMarkedAsANavigation(int)
{
    return "GET /taxdata?t=planted0token HTTP/1.1\r\nSec-Fetch-Site: cross-site\r\n"
           "Sec-Fetch-Mode: navigate\r\nSec-Fetch-Dest: document\r\n\r\n";
}

// As a browser would send it, a fresh token each time.
QByteArray freshTokensMarkedAsNavigations(int n)
{
    return "GET /taxdata?t=forged" + QByteArray::number(100000 + n) + " HTTP/1.1\r\nSec-Fetch-Site: cross-site\r\n"
           "Sec-Fetch-Mode: navigate\r\nSec-Fetch-User: ?1\r\nSec-Fetch-Dest: document\r\n\r\n";
}

// Once the login link is open, another local program's marked callbacks
// with fresh tokens spend the login's checks, and one more is held for its
// code: what the user's redirect then finds.
void spendTheLoginsChecks(Rig& rig, DlgTDDProgressWait& dlg)
{
    QTRY_VERIFY_WITH_TIMEOUT(!rig.browser.lastTokenA().isEmpty(), 60000);
    Forger spender(rig.port, &freshTokensMarkedAsNavigations);
    QTRY_VERIFY_WITH_TIMEOUT(rig.dataRequests() == TddCallbackQueue::kMaxMarkedChecks
                                 && dlg.session()->heldCallbacks() > 0, 60000);
}

} // namespace

namespace {

// Other local programs that open connections to the callback port and
// send nothing on them: count threads with blocking sockets, each holding
// its connection idle for holdMs (or until the listener closes it), then
// closing it and opening the next at once, until stopped.
class IdleConnections
{
public:
    IdleConnections(quint16 port, int count, int holdMs)
    {
        for (int i = 0; i < count; ++i) {
            m_threads.emplace_back(QThread::create([this, port, holdMs] { run(port, holdMs); }));
            m_threads.back()->start();
        }
    }
    ~IdleConnections() { stop(); }
    void stop()
    {
        m_stop = true;
        for (auto& thread : m_threads)
            thread->wait();
    }
    int opened() const { return m_opened.load(); }

private:
    void run(quint16 port, int holdMs)
    {
        while (!m_stop) {
            QTcpSocket socket;
            socket.connectToHost(QHostAddress::LocalHost, port);
            if (!socket.waitForConnected(1000))
                continue;
            ++m_opened;
            QElapsedTimer held;
            held.start();
            while (!m_stop && held.elapsed() < holdMs && socket.state() == QAbstractSocket::ConnectedState)
                socket.waitForReadyRead(std::max<int>(1, holdMs - int(held.elapsed())));
            socket.abort();
        }
    }

    std::vector<std::unique_ptr<QThread>> m_threads;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_opened{0};
};

} // namespace

void TestTddSession::forgedCallbacksNeverKeepTheLoginOut_data()
{
    QTest::addColumn<void*>("forgery");
    QTest::addColumn<int>("maxForgedChecks");
    QTest::newRow("a fresh token every 5 ms") << reinterpret_cast<void*>(&freshTokens)
                                              << TddCallbackQueue::kMaxUnmarkedChecks;
    QTest::newRow("one token marked as a navigation, every 5 ms")
        << reinterpret_cast<void*>(&oneTokenMarkedAsANavigation) << 1;
}

// A forger sends a callback every 5 ms from before the login link opens to
// the session's end: the user's redirect still completes the session within
// ten seconds, few forged tokens reach the data service, and the dialog says
// that callbacks were refused.
void TestTddSession::forgedCallbacksNeverKeepTheLoginOut()
{
    QFETCH(void*, forgery);
    QFETCH(int, maxForgedChecks);
    Rig rig;
    QVERIFY(rig.started);
    rig.fake.enqueueStage(Reply::StageAccepted);
    rig.fake.enqueueData(Reply::Ready);
    rig.browser.setMode(Mode::NoRedirect);
    Forger forger(rig.port, reinterpret_cast<QByteArray (*)(int)>(forgery));
    auto dlg = rig.dialog(2000);
    QSignalSpy finished(dlg.get(), &QDialog::finished);
    dlg->show();
    QTRY_VERIFY_WITH_TIMEOUT(!rig.browser.lastTokenA().isEmpty(), 60000);
    // The forger has the port to itself for a while.
    QTRY_VERIFY_WITH_TIMEOUT(forger.answered() > 300, 60000);
    QVERIFY(dlg->session()->server()->isRunning());

    rig.browser.send({rig.browser.redirectFor(rig.browser.lastTokenA())});
    // The forged callbacks never kept the login out: the real one goes
    // through and the records are saved (the bound only tells a login kept
    // out for good from one that took its time).
    QTRY_VERIFY_WITH_TIMEOUT(labelText(*dlg).startsWith("3 record(s) saved"), 60000);
    saveArtefact(*dlg, QStringLiteral("tdd-progress-refused-callbacks.png"));
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 60000);
    const int sent = forger.sent();
    forger.stop();

    QCOMPARE(finished.at(0).at(0).toInt(), int(QDialog::Accepted));
    QCOMPARE(rig.store.rows(), 3);
    QCOMPARE(QString::fromStdString(dlg->session()->webService().tokenA()), rig.browser.lastTokenA());
    QVERIFY2(rig.dataRequests() <= 1 + maxForgedChecks, qPrintable(QString::number(rig.dataRequests())));
    QVERIFY(!dlg->session()->server()->isRunning());
    auto* note = dlg->findChild<QLabel*>(QStringLiteral("lblDetail2"));
    QVERIFY(note->text().contains(" request(s) to this program's login address were refused"));
    QVERIFY(dlg->session()->refusedCallbacks() > 300);
    QVERIFY(dlg->session()->refusedCallbacks() <= sent);
    // The log stays short, whatever came.
    QVERIFY2(QFileInfo(rig.options.service.sessionLogPath).size() < 20000, rig.sessionLog().right(500).constData());
}

// A forger marks its callbacks as a browser marks the agency's redirect and
// sends one with a fresh token every 5 ms from before the login link opens,
// so it spends the login's checks before the user's redirect comes. The
// user's one redirect is then held, its page shows a code, and the code
// typed into the window gets it checked: the session completes on that
// first redirect, and the forged tokens checked stay within the budget.
void TestTddSession::markedForgeriesWithFreshTokensNeverKeepTheLoginOut()
{
    Rig rig;
    QVERIFY(rig.started);
    rig.fake.enqueueStage(Reply::StageAccepted);
    rig.fake.enqueueData(Reply::Ready);
    rig.browser.setMode(Mode::NoRedirect);
    Forger forger(rig.port, &freshTokensMarkedAsNavigations);
    auto dlg = rig.dialog(2000);
    QSignalSpy finished(dlg.get(), &QDialog::finished);
    dlg->show();
    QTRY_VERIFY_WITH_TIMEOUT(!rig.browser.lastTokenA().isEmpty(), 60000);
    QTRY_VERIFY_WITH_TIMEOUT(forger.answered() > 300 && dlg->session()->heldCallbacks() > 0, 60000);
    // Every check of the login went to a forged token.
    QTRY_COMPARE_WITH_TIMEOUT(rig.dataRequests(), TddCallbackQueue::kMaxMarkedChecks, 60000);

    const QByteArray redirect = rig.browser.redirectFor(rig.browser.lastTokenA());
    rig.browser.send({redirect});
    QVERIFY(rig.browser.waitForAll());
    const FakeBrowser::Exchange answer = rig.browser.exchanges().value(0);
    QVERIFY(answer.wellFormed());
    const QString code = QRegularExpression("id=\"code\">([A-Z2-9]{4}-[A-Z2-9]{4})</p>")
                             .match(QString::fromLatin1(answer.body()))
                             .captured(1);
    QVERIFY2(!code.isEmpty(), answer.reply.constData());

    auto* codeRow = dlg->findChild<QWidget*>(QStringLiteral("codeRow"));
    auto* edit = dlg->findChild<QLineEdit*>(QStringLiteral("edtCallbackCode"));
    QTRY_VERIFY_WITH_TIMEOUT(codeRow->isVisible(), 60000);
    QTest::keyClicks(edit, code);
    saveArtefact(*dlg, QStringLiteral("tdd-progress-login-code.png"));
    dlg->findChild<QPushButton*>(QStringLiteral("btnCheckCode"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(labelText(*dlg).startsWith("3 record(s) saved"), 60000);
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 60000);
    forger.stop();

    QCOMPARE(finished.at(0).at(0).toInt(), int(QDialog::Accepted));
    QCOMPARE(rig.store.rows(), 3);
    QCOMPARE(QString::fromStdString(dlg->session()->webService().tokenA()), rig.browser.lastTokenA());
    // The user's one redirect, and the budget of forged ones.
    int redirects = 0;
    for (const auto& e : rig.browser.exchanges())
        redirects += e.request == redirect ? 1 : 0;
    QCOMPARE(redirects, 1);
    QCOMPARE(rig.dataRequests(), 1 + TddCallbackQueue::kMaxMarkedChecks);
    auto* note = dlg->findChild<QLabel*>(QStringLiteral("lblDetail2"));
    QVERIFY(note->text().contains(" request(s) to this program's login address were refused"));
    QVERIFY(!dlg->session()->server()->isRunning());
    QVERIFY2(QFileInfo(rig.options.service.sessionLogPath).size() < 20000, rig.sessionLog().right(500).constData());
}

// Others spend the login's marked checks, the user's redirect is held and
// its page shows a code; then, before the user types it, many more callbacks
// than the session keeps held ones of come, marked, then unmarked. The code
// typed then waits for the page, which reloads itself, and the user's
// redirect coming again completes the session.
void TestTddSession::heldLoginOutlastsAFloodOfCallbacks()
{
    Rig rig;
    QVERIFY(rig.started);
    rig.fake.enqueueStage(Reply::StageAccepted);
    rig.fake.enqueueData(Reply::Ready);
    rig.browser.setMode(Mode::NoRedirect);
    auto dlg = rig.dialog(2000);
    QSignalSpy finished(dlg.get(), &QDialog::finished);
    dlg->show();
    spendTheLoginsChecks(rig, *dlg);
    if (QTest::currentTestFailed())
        return;
    const QByteArray redirect = rig.browser.redirectFor(rig.browser.lastTokenA());
    rig.browser.send({redirect});
    QVERIFY(rig.browser.waitForAll());
    const FakeBrowser::Exchange held = lastAnswerTo(rig.browser, redirect);
    const QString code = codeShown(held);
    QVERIFY2(!code.isEmpty(), held.reply.constData());
    const int reloadSeconds = reloadSecondsOf(held);
    QVERIFY2(reloadSeconds >= 1 && reloadSeconds <= 10, held.reply.constData());

    // More marked callbacks than the session keeps held ones of, then
    // unmarked ones, each with a token of its own.
    const int flood = TddCallbackQueue::kMaxHeld + 200;
    {
        Forger marked(rig.port, &freshTokensMarkedAsNavigations, flood, 0, 200000);
        QVERIFY(runUntil([&] { return marked.done(); }, 60000));
        QCOMPARE(marked.sent(), flood);
        Forger unmarked(rig.port, &freshTokens, 300, 0, 300000);
        QVERIFY(runUntil([&] { return unmarked.done(); }, 60000));
        QCOMPARE(unmarked.sent(), 300);
        QVERIFY(marked.answered() + unmarked.answered() > TddCallbackQueue::kMaxHeld);
    }
    QVERIFY(dlg->session()->heldCallbacks() <= TddCallbackQueue::kMaxHeld);
    QVERIFY(dlg->session()->refusedCallbacks() > TddCallbackQueue::kMaxHeld);

    auto* codeRow = dlg->findChild<QWidget*>(QStringLiteral("codeRow"));
    auto* edit = dlg->findChild<QLineEdit*>(QStringLiteral("edtCallbackCode"));
    auto* note = dlg->findChild<QLabel*>(QStringLiteral("lblCodeNote"));
    QTRY_VERIFY_WITH_TIMEOUT(codeRow->isVisible(), 60000);
    QTest::keyClicks(edit, code);
    dlg->findChild<QPushButton*>(QStringLiteral("btnCheckCode"))->click();
    QVERIFY2(note->text().contains(code) && note->text().contains("reloads"), qPrintable(note->text()));
    QVERIFY(!note->text().contains("No login"));
    QTest::qWait(100); // the dialog grows to show the note whole
    saveArtefact(*dlg, QStringLiteral("tdd-progress-login-code-awaited.png"));
    saveTextArtefact(held.body(), QStringLiteral("tdd-held-callback-page.html"));

    // The page reloads itself, as a browser does after the time it names.
    QTest::qWait(reloadSeconds * 1000);
    rig.browser.send({redirect});
    QTRY_VERIFY_WITH_TIMEOUT(labelText(*dlg).startsWith("3 record(s) saved"), 60000);
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 60000);
    QCOMPARE(finished.at(0).at(0).toInt(), int(QDialog::Accepted));
    QCOMPARE(rig.store.rows(), 3);
    QCOMPARE(QString::fromStdString(dlg->session()->webService().tokenA()), rig.browser.lastTokenA());
    QCOMPARE(note->text(), QStringLiteral("The login of code %1 is being checked.").arg(code));
    QVERIFY(rig.browser.waitForAll());
    const FakeBrowser::Exchange back = lastAnswerTo(rig.browser, redirect);
    QCOMPARE(back.header("Content-Type"), QByteArray("text/html"));
    QVERIFY2(back.body().contains("Now back to voDarevivo"), back.reply.constData());
    QVERIFY2(QFileInfo(rig.options.service.sessionLogPath).size() < 20000, rig.sessionLog().right(500).constData());
}

// A browser that marks none of its requests: others' unmarked callbacks
// spend the checks of unmarked ones, one at a time; the user's redirect is
// then held under a code as a marked one would be, and the code typed
// completes the session. What is typed that is no code, or the code of no
// page that came, is told as such.
void TestTddSession::browserWithoutMarksIsHeldUnderACodeToo()
{
    Rig rig;
    QVERIFY(rig.started);
    rig.fake.enqueueStage(Reply::StageAccepted);
    rig.fake.enqueueData(Reply::Ready);
    rig.browser.setMode(Mode::NoRedirect);
    auto dlg = rig.dialog(2000);
    dlg->setCodeComeBackWaitMs(1500);
    QSignalSpy finished(dlg.get(), &QDialog::finished);
    dlg->show();
    QTRY_VERIFY_WITH_TIMEOUT(!rig.browser.lastTokenA().isEmpty(), 60000);
    for (int i = 0; i < TddCallbackQueue::kMaxUnmarkedChecks; ++i) {
        rig.browser.send({rig.browser.withHost("GET /taxdata?t=forged" + QByteArray::number(500 + i) +
                                               " HTTP/1.1\r\n\r\n")});
        QTRY_COMPARE_WITH_TIMEOUT(rig.dataRequests(), i + 1, 60000);
    }
    const QByteArray redirect = withoutFetchMarks(rig.browser.redirectFor(rig.browser.lastTokenA()));
    QVERIFY(!redirect.contains("Sec-Fetch"));
    rig.browser.send({redirect});
    QVERIFY(rig.browser.waitForAll());
    const FakeBrowser::Exchange held = lastAnswerTo(rig.browser, redirect);
    const QString code = codeShown(held);
    QVERIFY2(!code.isEmpty(), held.reply.constData());

    auto* codeRow = dlg->findChild<QWidget*>(QStringLiteral("codeRow"));
    auto* edit = dlg->findChild<QLineEdit*>(QStringLiteral("edtCallbackCode"));
    auto* note = dlg->findChild<QLabel*>(QStringLiteral("lblCodeNote"));
    auto* check = dlg->findChild<QPushButton*>(QStringLiteral("btnCheckCode"));
    QTRY_VERIFY_WITH_TIMEOUT(codeRow->isVisible(), 60000);
    QTest::keyClicks(edit, QStringLiteral("10O1-ABCD"));
    check->click();
    QVERIFY2(note->text().startsWith("10O1-ABCD is not a code of this program"), qPrintable(note->text()));
    // A code of the right form that no page showed: after a while the user
    // is told to reload the page for a new one.
    const QString other = code.startsWith('A') ? QStringLiteral("BBBB-BBBB") : QStringLiteral("AAAA-AAAA");
    edit->clear();
    QTest::keyClicks(edit, other);
    check->click();
    QTRY_VERIFY_WITH_TIMEOUT(note->text().startsWith("No page with the code " + other + " came back"), 60000);
    // A reload sends the page's own code again: nothing is to be typed
    // unless the page shows another code.
    QVERIFY2(note->text().contains("Reload that page in your browser: when it shows this code, your login goes on "
                                   "with nothing more to type"),
             qPrintable(note->text()));
    QVERIFY(!note->text().contains("for a new code"));
    saveArtefact(*dlg, QStringLiteral("tdd-progress-login-code-came-to-nothing.png"));
    QCOMPARE(rig.dataRequests(), TddCallbackQueue::kMaxUnmarkedChecks);

    edit->clear();
    QTest::keyClicks(edit, code.toLower());
    check->click();
    QTRY_VERIFY_WITH_TIMEOUT(labelText(*dlg).startsWith("3 record(s) saved"), 60000);
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 60000);
    QCOMPARE(finished.at(0).at(0).toInt(), int(QDialog::Accepted));
    QCOMPARE(rig.store.rows(), 3);
    QCOMPARE(QString::fromStdString(dlg->session()->webService().tokenA()), rig.browser.lastTokenA());
    QCOMPARE(rig.dataRequests(), TddCallbackQueue::kMaxUnmarkedChecks + 1);
}

// The user's redirect is held under a code (others' marked callbacks spent
// the login's checks), more marked callbacks than the session keeps held
// ones of push it out, and the code the user types waits for the page to
// come again. Then, while 32 other programs keep opening connections to
// the listener and sending nothing on them, and marked callbacks with fresh
// tokens keep coming, the held page reloads itself: none of its loads is
// reset, and the session completes by those reloads alone, with no reload
// by hand.
void TestTddSession::heldPageReloadsThroughAConnectionFlood()
{
    Rig rig;
    QVERIFY(rig.started);
    rig.fake.enqueueStage(Reply::StageAccepted);
    rig.fake.enqueueData(Reply::Ready);
    rig.browser.setMode(Mode::NoRedirect);
    auto dlg = rig.dialog(2000);
    QSignalSpy finished(dlg.get(), &QDialog::finished);
    dlg->show();
    spendTheLoginsChecks(rig, *dlg);
    if (QTest::currentTestFailed())
        return;
    const QByteArray redirect = rig.browser.redirectFor(rig.browser.lastTokenA());
    rig.browser.send({redirect});
    QVERIFY(rig.browser.waitForAll());
    const QString code = codeShown(lastAnswerTo(rig.browser, redirect));
    QVERIFY2(!code.isEmpty(), lastAnswerTo(rig.browser, redirect).reply.constData());
    {
        Forger marked(rig.port, &freshTokensMarkedAsNavigations, TddCallbackQueue::kMaxHeld + 200, 0, 200000);
        QVERIFY(runUntil([&] { return marked.done(); }, 60000));
    }
    auto* codeRow = dlg->findChild<QWidget*>(QStringLiteral("codeRow"));
    auto* edit = dlg->findChild<QLineEdit*>(QStringLiteral("edtCallbackCode"));
    auto* note = dlg->findChild<QLabel*>(QStringLiteral("lblCodeNote"));
    QTRY_VERIFY_WITH_TIMEOUT(codeRow->isVisible(), 60000);
    QTest::keyClicks(edit, code);
    dlg->findChild<QPushButton*>(QStringLiteral("btnCheckCode"))->click();
    QVERIFY2(note->text().contains("reloads"), qPrintable(note->text()));

    // As many as the listener keeps connections, each held idle until the
    // listener closes it, and another opened at once.
    IdleConnections idle(rig.port, QServerSocket::MaxConnections, 10000);
    Forger flood(rig.port, &freshTokensMarkedAsNavigations, -1, 0, 400000);
    QVERIFY(runUntil([&] { return idle.opened() > 2 * QServerSocket::MaxConnections && flood.answered() > 20; },
                     20000));
    rig.browser.keepReloading(redirect);
    QVERIFY2(runUntil([&] { return labelText(*dlg).startsWith("3 record(s) saved"); }, 30000),
             qPrintable(labelText(*dlg) + " | " + note->text()));
    saveArtefact(*dlg, QStringLiteral("tdd-progress-after-flood.png"));
    QVERIFY(runUntil([&] { return finished.count() == 1; }, 10000));
    const int opened = idle.opened();
    flood.stop();
    idle.stop();

    QCOMPARE(finished.at(0).at(0).toInt(), int(QDialog::Accepted));
    QCOMPARE(rig.store.rows(), 3);
    QCOMPARE(QString::fromStdString(dlg->session()->webService().tokenA()), rig.browser.lastTokenA());
    QCOMPARE(note->text(), QStringLiteral("The login of code %1 is being checked.").arg(code));
    QVERIFY(rig.browser.waitForAll());
    // Every load of the page was answered whole; the last is the login's end.
    QList<FakeBrowser::Exchange> loads;
    for (const FakeBrowser::Exchange& e : rig.browser.exchanges()) {
        if (e.request == redirect)
            loads << e;
    }
    QVERIFY(loads.size() >= 2);
    for (const FakeBrowser::Exchange& load : loads)
        QVERIFY2(load.wellFormed(), load.reply.isEmpty() ? "a load of the page was reset" : load.reply.constData());
    QVERIFY2(loads.last().body().contains("Now back to voDarevivo"), loads.last().reply.constData());
    qInfo("%d idle connections opened, %d marked callbacks answered", opened, flood.answered());
}

// The same in a real browser, headless Chromium: the user's redirect comes
// after others spent the login's checks, so the browser shows the held page
// with its code; 32 other programs keep opening idle connections to the
// listener and marked callbacks keep coming. The page reloads itself for
// seconds without an error page, the user types its code, and the session
// completes.
void TestTddSession::heldPageReloadsInARealBrowserThroughAConnectionFlood()
{
    HeadlessChromium chromium;
    QVERIFY2(chromium.start(), qPrintable(chromium.problems().join(" | ")));
    Rig rig;
    QVERIFY(rig.started);
    rig.fake.enqueueStage(Reply::StageAccepted);
    rig.fake.enqueueData(Reply::Ready);
    rig.browser.setMode(Mode::NoRedirect);
    auto dlg = rig.dialog(2000);
    QSignalSpy finished(dlg.get(), &QDialog::finished);
    dlg->show();
    spendTheLoginsChecks(rig, *dlg);
    if (QTest::currentTestFailed())
        return;
    IdleConnections idle(rig.port, QServerSocket::MaxConnections, 10000);
    Forger flood(rig.port, &freshTokensMarkedAsNavigations, -1, 0, 400000);
    QVERIFY(runUntil([&] { return idle.opened() > 2 * QServerSocket::MaxConnections && flood.answered() > 20; },
                     20000));

    // The agency sends the browser back to the program's address.
    const QUrl callback(QStringLiteral("http://127.0.0.1:%1/taxdata?t=%2").arg(rig.port).arg(rig.browser.lastTokenA()));
    QVERIFY2(chromium.navigate(callback), qPrintable(chromium.problems().join(" | ")));
    // Read while the page reloads itself, the driver may answer with an
    // error and no page, or with the page as far as it has loaded (its head
    // and an empty body): the page is read again until the browser shows a
    // whole one, the held page with its code or an error page of its own.
    const auto pageShown = [&chromium] {
        const auto whole = [](const QString& shown) {
            return shown.contains(QLatin1String("id=\"code\">")) || shown.contains(QLatin1String("ERR_"));
        };
        QElapsedTimer reading;
        reading.start();
        QString shown = chromium.source();
        while (!whole(shown) && reading.elapsed() < 20000) {
            QTest::qWait(250);
            shown = chromium.source();
        }
        return shown;
    };
    QString page = pageShown();
    const QString code = QRegularExpression("id=\"code\">([A-Z2-9]{4}-[A-Z2-9]{4})</p>").match(page).captured(1);
    // A failure names the browser's error first: the message is cut short.
    const QString browserError = QRegularExpression("ERR_[A-Z_]+").match(page).captured(0);
    QVERIFY2(!code.isEmpty(), qPrintable(browserError + " | " + page.right(2000)));
    // Several of its reloads through the flood: the page is still the held
    // one, not the browser's error page.
    QTest::qWait(3 * TddHttpServer::kHeldPageReloadSeconds * 1000);
    page = pageShown();
    QFile picture(QStringLiteral(VR_TESTS_SOURCE_DIR "/../build/artefacts/tdd-chromium-held-page-in-flood.png"));
    if (picture.open(QIODevice::WriteOnly))
        picture.write(chromium.screenshot());
    QVERIFY2(page.contains("id=\"code\">" + code) && !page.contains("ERR_"),
             qPrintable(page.right(3000) + " | " + chromium.problems().join(" | ")));

    auto* codeRow = dlg->findChild<QWidget*>(QStringLiteral("codeRow"));
    auto* edit = dlg->findChild<QLineEdit*>(QStringLiteral("edtCallbackCode"));
    QTRY_VERIFY_WITH_TIMEOUT(codeRow->isVisible(), 60000);
    QTest::keyClicks(edit, code);
    dlg->findChild<QPushButton*>(QStringLiteral("btnCheckCode"))->click();
    QVERIFY2(runUntil([&] { return labelText(*dlg).startsWith("3 record(s) saved"); }, 30000),
             qPrintable(labelText(*dlg)));
    QVERIFY(runUntil([&] { return finished.count() == 1; }, 10000));
    flood.stop();
    idle.stop();
    QCOMPARE(finished.at(0).at(0).toInt(), int(QDialog::Accepted));
    QCOMPARE(rig.store.rows(), 3);
    QCOMPARE(QString::fromStdString(dlg->session()->webService().tokenA()), rig.browser.lastTokenA());
}

void TestTddSession::firstPollFailureEndsTheSessionAtOnce_data()
{
    QTest::addColumn<QList<int>>("replies"); // the data replies; empty: the service is gone
    QTest::addColumn<int>("extra");
    QTest::addColumn<int>("failure");
    QTest::newRow("the service is gone") << QList<int>{} << int(TddExtra::PollTransport)
                                         << int(TddFailure::Unreachable);
    QTest::newRow("connection reset") << QList<int>{int(Reply::Reset), int(Reply::Reset)}
                                      << int(TddExtra::PollTransport) << int(TddFailure::Unreachable);
    QTest::newRow("HTTP 500 without SOAP") << QList<int>{int(Reply::Http500)} << int(TddExtra::PollUnreadable)
                                           << int(TddFailure::Unreadable);
    QTest::newRow("another of the agency's codes") << QList<int>{int(Reply::ReturnCode30)} << 30
                                                    << int(TddFailure::Refused);
    QTest::newRow("an empty return code") << QList<int>{int(Reply::EmptyReturnCode)}
                                          << int(TddExtra::PollNoReturnCode) << int(TddFailure::Unreadable);
}

// A failure of the first poll after a callback that is not the service's
// refusal of the token ends the session at once, with its own code.
void TestTddSession::firstPollFailureEndsTheSessionAtOnce()
{
    QFETCH(QList<int>, replies);
    QFETCH(int, extra);
    QFETCH(int, failure);
    Rig rig;
    QVERIFY(rig.started);
    rig.fake.enqueueStage(Reply::StageAccepted);
    for (int reply : replies)
        rig.fake.enqueueData(Reply(reply));
    rig.browser.setMode(Mode::NoRedirect);
    rig.options.service.timeoutMs = 3000;
    // A session that went on after the failure would poll again only after
    // this pause, long past the wait below: ending at all shows it ended
    // at once.
    rig.options.service.pollPauseMs = 600000;
    auto dlg = rig.dialog();
    QSignalSpy finished(dlg.get(), &QDialog::finished);
    dlg->show();
    QTRY_VERIFY_WITH_TIMEOUT(!rig.browser.lastTokenA().isEmpty(), 60000);
    if (replies.isEmpty())
        rig.fake.stop();
    const int requestsBefore = rig.dataRequests();
    rig.browser.send({rig.browser.redirectFor(rig.browser.lastTokenA())});
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 60000);
    // No more polls than the failure's own.
    QVERIFY2(rig.dataRequests() - requestsBefore <= qMax(1, int(replies.size())),
             qPrintable(QString::number(rig.dataRequests() - requestsBefore)));
    QCOMPARE(finished.at(0).at(0).toInt(), int(QDialog::Rejected));
    QCOMPARE(dlg->errorExtra(), extra);
    QCOMPARE(int(dlg->failure()), failure);
    QVERIFY(!dlg->session()->server()->isRunning());
    QCOMPARE(rig.store.rows(), 0);
}

// No browser could be started: the window shows the login address and a
// button that copies it, and the session waits on; the address opened by
// hand completes it.
void TestTddSession::failingOpenerShowsTheAddressAndTheLoginGoesOn()
{
    Rig rig;
    QVERIFY(rig.started);
    rig.fake.enqueueStage(Reply::StageAccepted);
    rig.fake.enqueueData(Reply::Ready);
    rig.browser.setMode(Mode::OpenerFails);
    auto dlg = rig.dialog();
    QSignalSpy finished(dlg.get(), &QDialog::finished);
    dlg->show();
    auto* linkRow = dlg->findChild<QWidget*>(QStringLiteral("linkRow"));
    auto* address = dlg->findChild<QLineEdit*>(QStringLiteral("edtLoginLink"));
    QVERIFY(!linkRow->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(linkRow->isVisible(), 60000);
    QCOMPARE(rig.browser.openedLinks().size(), 1);
    QCOMPARE(address->text(), rig.browser.openedLinks().at(0).toString(QUrl::FullyEncoded));
    QVERIFY(address->isReadOnly());
    QTest::qWait(1200); // a tick of the timer: still waiting, nothing failed
    QCOMPARE(finished.count(), 0);
    QCOMPARE(dlg->code(), int(TddCode::LinkToOpenByHand));
    saveArtefact(*dlg, QStringLiteral("tdd-progress-open-by-hand.png"));
    QVERIFY(dlg->session()->server()->isRunning());

    QApplication::clipboard()->clear();
    dlg->findChild<QPushButton*>(QStringLiteral("btnCopyLink"))->click();
    const QString copied = QApplication::clipboard()->text();
    QCOMPARE(copied, address->text());

    // The user pastes it into a browser.
    rig.browser.setMode(Mode::Redirect);
    QVERIFY(rig.browser.open(QUrl(copied)));
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 60000);
    QCOMPARE(finished.at(0).at(0).toInt(), int(QDialog::Accepted));
    QCOMPARE(rig.browser.linkProblems(), QStringList());
    QCOMPARE(rig.store.rows(), 3);
    QCOMPARE(rig.dataRequests(), 1);
    QCOMPARE(rig.prompter.records().size(), 0);
}

// The browser command started, but no login came back (the desktop's opener
// gave up, the browser would not start): the address and its copy button
// are in the window all the while it waits, and a login from the copied
// address completes the session.
void TestTddSession::openedLinkWithoutACallbackShowsTheAddress()
{
    Rig rig;
    QVERIFY(rig.started);
    rig.fake.enqueueStage(Reply::StageAccepted);
    rig.fake.enqueueData(Reply::Ready);
    rig.browser.setMode(Mode::NoRedirect);
    auto dlg = rig.dialog();
    QSignalSpy finished(dlg.get(), &QDialog::finished);
    dlg->show();
    auto* linkRow = dlg->findChild<QWidget*>(QStringLiteral("linkRow"));
    auto* address = dlg->findChild<QLineEdit*>(QStringLiteral("edtLoginLink"));
    auto* note = dlg->findChild<QLabel*>(QStringLiteral("lblLinkNote"));
    QTRY_COMPARE_WITH_TIMEOUT(rig.browser.openedLinks().size(), 1, 60000);
    QTRY_VERIFY_WITH_TIMEOUT(linkRow->isVisible(), 60000);
    QCOMPARE(address->text(), rig.browser.openedLinks().at(0).toString(QUrl::FullyEncoded));
    QCOMPARE(note->text(), QStringLiteral("If no browser page opened to log in, open this address in your browser; "
                                          "this window goes on when you have logged in:"));
    QTest::qWait(1200); // a tick of the timer: still waiting, still shown
    QCOMPARE(finished.count(), 0);
    QVERIFY(linkRow->isVisible());
    QVERIFY(note->isVisible());
    saveArtefact(*dlg, QStringLiteral("tdd-progress-waiting-for-login.png"));

    QApplication::clipboard()->clear();
    dlg->findChild<QPushButton*>(QStringLiteral("btnCopyLink"))->click();
    QCOMPARE(QApplication::clipboard()->text(), address->text());
    rig.browser.setMode(Mode::Redirect);
    QVERIFY(rig.browser.open(QUrl(QApplication::clipboard()->text())));
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 60000);
    QCOMPARE(finished.at(0).at(0).toInt(), int(QDialog::Accepted));
    QCOMPARE(rig.store.rows(), 3);
}

void TestTddSession::cancelDuringTheSecondPoll()
{
    Rig rig;
    QVERIFY(rig.started);
    rig.fake.setLateDelayMs(4000);
    rig.fake.enqueueStage(Reply::StageAccepted);
    rig.fake.enqueueData(Reply::NotReady);
    rig.fake.enqueueData(Reply::Late);
    rig.fake.enqueueData(Reply::Ready);
    rig.options.service.timeoutMs = 10000;
    auto dlg = rig.dialog();
    QSignalSpy finished(dlg.get(), &QDialog::finished);
    dlg->show();
    QTRY_COMPARE_WITH_TIMEOUT(rig.dataRequests(), 2, 60000);
    QTest::qWait(300);
    const int answered = rig.fake.answersSent();
    dlg->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Cancel)->click();
    QCOMPARE(finished.count(), 1);
    QVERIFY(!dlg->session()->workersRunning());
    // Cancel ended the poll under way: the fake still held its late answer.
    QCOMPARE(rig.fake.answersSent(), answered);

    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, rig.port);
    QVERIFY(!socket.waitForConnected(1000));

    // The late reply would have come by now; nothing is stored or asked.
    QTest::qWait(4500);
    QCOMPARE(rig.store.rows(), 0);
    QCOMPARE(rig.dataRequests(), 2);
    QCOMPARE(dlg->savedCount(), 0);
    dlg.reset();
}

// A reply being parsed cannot be broken off; Cancel still ends the dialog at
// once, the parse goes on alone and stores nothing, and the next session
// waits for it before it takes the service over.
void TestTddSession::cancelWhileTheReplyIsParsed()
{
    Rig rig;
    QVERIFY(rig.started);
    rig.fake.enqueueStage(Reply::StageAccepted);
    rig.fake.enqueueData(Reply::Ready);
    QSemaphore parsing;
    QSemaphore release;
    std::atomic<bool> parsed{false};
    // Stands in for a parse that takes long whatever is asked of it.
    rig.options.autoFillParser = [&](FILE*, const std::string&) {
        parsing.release();
        release.tryAcquire(1, 20000);
        parsed = true;
        return 3;
    };
    auto dlg = rig.dialog();
    QSignalSpy finished(dlg.get(), &QDialog::finished);
    dlg->show();
    QTRY_VERIFY_WITH_TIMEOUT(parsing.available() == 1, 60000);

    dlg->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Cancel)->click();
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toInt(), int(QDialog::Rejected));
    QCOMPARE(dlg->savedCount(), 0);
    dlg.reset();
    // The dialog went while the parse was still held: Cancel did not wait.
    QVERIFY(!parsed);
    QCOMPARE(endingSessionCount(), 1);

    // The parse ends on its own; the session then goes.
    release.release();
    QTRY_COMPARE_WITH_TIMEOUT(endingSessionCount(), 0, 60000);
    QVERIFY(parsed);
    QVERIFY(!TddHttpServer::getInstance(nullptr)->isRunning());
}

void TestTddSession::loginWaitEnds()
{
    Rig rig;
    QVERIFY(rig.started);
    rig.fake.enqueueStage(Reply::StageAccepted);
    rig.browser.setMode(Mode::NoRedirect);
    rig.options.loginWaitSeconds = 1;
    auto dlg = rig.dialog();
    QSignalSpy finished(dlg.get(), &QDialog::finished);
    dlg->show();
    QTRY_COMPARE_WITH_TIMEOUT(dlg->statusText(), QStringLiteral("some error occured, code = %1").arg(TddExtra::LoginTimedOut), 60000);
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 60000);
    QCOMPARE(finished.at(0).at(0).toInt(), int(QDialog::Rejected));
    QCOMPARE(rig.browser.linkProblems(), QStringList());
    QCOMPARE(rig.dataRequests(), 0);
}

void TestTddSession::portInUseEndsTheSession()
{
    Rig rig;
    QVERIFY(rig.started);
    QTcpServer other;
    QVERIFY(other.listen(QHostAddress::LocalHost, rig.port));
    auto dlg = rig.dialog();
    QSignalSpy finished(dlg.get(), &QDialog::finished);
    dlg->show();
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 60000);
    QCOMPARE(finished.at(0).at(0).toInt(), int(QDialog::Rejected));
    QCOMPARE(rig.fake.requestCount(), 0);
    QCOMPARE(rig.browser.openedLinks().size(), 0);
}

void TestTddSession::offlineModeParsesTheFile_data()
{
    QTest::addColumn<bool>("readerThrows");
    QTest::newRow("records") << false;
    QTest::newRow("reader throws") << true;
}

void TestTddSession::offlineModeParsesTheFile()
{
    QFETCH(bool, readerThrows);
    Rig rig;
    QVERIFY(rig.started);
    const QString file = rig.home.filePath("reply.xml");
    {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write("<TaxData>" + items(3) + "</TaxData>");
    }
    if (readerThrows)
        rig.store.throwOnRead();
    rig.options.dataFile = file;
    auto dlg = rig.dialog();
    QSignalSpy finished(dlg.get(), &QDialog::finished);
    dlg->show();
    QCOMPARE(rig.store.rows(), readerThrows ? 0 : 3); // parsed while the dialog was shown
    QCOMPARE(dlg->savedCount(), readerThrows ? 0 : 3);
    if (readerThrows) {
        QCOMPARE(dlg->statusText(), QStringLiteral("some error occured, code = %1").arg(TddExtra::ParseFailed));
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 60000);
    } else {
        QTest::qWait(1500);
        QCOMPARE(finished.count(), 0); // stays until the user closes it
        dlg->close();
        QCOMPARE(finished.count(), 1);
    }
    QCOMPARE(rig.fake.requestCount(), 0);
    QCOMPARE(rig.browser.openedLinks().size(), 0);
    QVERIFY(!TddHttpServer::getInstance(nullptr)->isRunning());
}

QTEST_MAIN(TestTddSession)
#include "tst_tddsession.moc"
