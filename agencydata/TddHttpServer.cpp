#include "agencydata/TddHttpServer.h"

#include "agencydata/tddprogress.h"
#include "agencydata/tddsoap.h"
#include "companion/core/qserversocket.h"
#include "companion/core/templatefill.h"
#include "companion/core/templatevaluemap.h"

#include <QDateTime>
#include <QFile>
#include <QTcpSocket>
#include <QUrlQuery>

#include <stdexcept>

namespace {

const char* const kStopWord = "pausing7315";
const char* const kGreeting = "Hello from voDarevivo 2024";
const char* const kLoggedOut = "You have logged out of CRA secure session!";
const char* const kReplyPage = ":/tdd/tdd/tdd_logouthtml.xmt";

// The request line: method, target and version, split at single spaces.
struct RequestLine
{
    QByteArray text;
    QByteArray method;
    QByteArray path;  // still percent-encoded
    QByteArray query; // still percent-encoded
    bool wellFormed = false;
};

RequestLine readRequestLine(const QByteArray& request)
{
    RequestLine line;
    int end = request.indexOf('\n');
    QByteArray text = end < 0 ? request : request.left(end);
    if (text.endsWith('\r'))
        text.chop(1);
    line.text = text;
    const QList<QByteArray> parts = text.split(' ');
    if (parts.size() != 3 || !parts.at(2).startsWith("HTTP/"))
        return line;
    line.method = parts.at(0);
    const QByteArray target = parts.at(1);
    const int mark = target.indexOf('?');
    line.path = mark < 0 ? target : target.left(mark);
    line.query = mark < 0 ? QByteArray() : target.mid(mark + 1);
    line.wellFormed = true;
    return line;
}

// What the browser says of a request in its header. The agency's redirect
// is a top-level navigation; a browser marks what a page asks for otherwise
// (an image, a script, a frame, a fetch): refusal names that. A header that
// says nothing is no refusal (older browsers, other clients), but neither
// marks the request as a navigation.
struct FetchMarks
{
    QByteArray refusal;
    bool navigation = false;
};

FetchMarks fetchMarksOf(const QByteArray& request)
{
    FetchMarks marks;
    bool document = false;
    bool navigate = false;
    const QList<QByteArray> lines = request.split('\n');
    for (int i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        if (line.isEmpty())
            break; // the end of the header
        const int colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed().toLower();
        if (name == "sec-fetch-dest") {
            if (value != "document") {
                marks.refusal = "Sec-Fetch-Dest " + value.left(32);
                return marks;
            }
            document = true;
        } else if (name == "sec-fetch-mode") {
            if (value != "navigate") {
                marks.refusal = "Sec-Fetch-Mode " + value.left(32);
                return marks;
            }
            navigate = true;
        }
    }
    marks.navigation = document && navigate;
    return marks;
}

// The Host header of a request, or an empty text when it has none or more
// than one (either is refused).
QByteArray hostOf(const QByteArray& request)
{
    QByteArray host;
    int found = 0;
    const QList<QByteArray> lines = request.split('\n');
    for (int i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        if (line.isEmpty())
            break;
        const int colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().toLower() == "host") {
            host = line.mid(colon + 1).trimmed();
            ++found;
        }
    }
    return found == 1 ? host : QByteArray();
}

// A browser names in Host the address it was sent to. The agency sends it
// to this machine by name or by the loopback address, with the port; any
// other spelling (0.0.0.0, an IPv6 form of 127.0.0.1, a name that a page's
// own server resolves to 127.0.0.1) is a page reaching the listener by a
// way around the browser's own guards, which do not mark such requests.
bool hostIsOurs(const QByteArray& host, quint16 port)
{
    const QByteArray suffix = ':' + QByteArray::number(port);
    if (!host.endsWith(suffix))
        return false;
    const QByteArray name = host.left(host.size() - suffix.size()).toLower();
    return name == "127.0.0.1" || name == "localhost";
}

// The page shown in the browser of a callback held for its code: the user's
// own browser is the only one that shows the user the code of their login.
// It reloads itself, which sends its callback again: a code typed after
// its callback was no longer kept finds it then.
QByteArray heldPage(const QByteArray& code)
{
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><meta http-equiv=\"refresh\" content=\""
           + QByteArray::number(TddHttpServer::kHeldPageReloadSeconds)
           + "\"><title>voDarevivo</title></head><body>\n"
           "<p>Other requests came to voDarevivo's login address, so voDarevivo waits for you to say which "
           "login is yours.</p>\n"
           "<p>Type this code in voDarevivo's progress window and press \"Check code\":</p>\n"
           "<p style=\"font-size: 200%; font-family: monospace\" id=\"code\">"
           + code + "</p>\n"
           "<p>This page reloads itself every few seconds and keeps its code; your login goes on when it "
           "reloads after you typed the code.</p>\n</body></html>\n";
}

void writeReply(QTcpSocket* socket, bool html, const QByteArray& body)
{
    socket->write("HTTP/1.0 200 OK\r\n");
    socket->write(html ? "Content-Type: text/html\r\n" : "Content-Type: text/plain\r\n");
    socket->write("Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n");
    socket->write(body);
    socket->flush();
    socket->disconnectFromHost();
}

} // namespace

TddHttpServer* TddHttpServer::getInstance(TddProgressSink* dlg)
{
    // Lives until the process ends, as the session service in it does.
    static TddHttpServer* s_server = new TddHttpServer();
    s_server->setProgressDlg(dlg);
    return s_server;
}

TddHttpServer::TddHttpServer()
{
    Q_INIT_RESOURCE(tddtemplates);
}

TddHttpServer::~TddHttpServer()
{
    stop();
}

void TddHttpServer::setProgressDlg(TddProgressSink* dlg)
{
    m_service.setProgressDlg(dlg);
}

bool TddHttpServer::startAndListen(int port)
{
    stop();
    auto* socket = new QServerSocket(port, this);
    if (!socket->isListening()) {
        const QByteArray why = "http server cannot listen on port " + QByteArray::number(port) + ": " +
                               socket->errorString().toUtf8() + "\n";
        writeLog(why.constData());
        delete socket;
        return false;
    }
    socket->setMaxRequestBytes(kMaxRequestBytes);
    socket->setRequestTimeoutMs(kRequestTimeoutMs);
    // Path and token come from the request line alone; the header is read
    // for the browser's own marks, and must come within the limit with it.
    socket->setRequestLineOnly(true);
    socket->setKeepArrivedHeader(true);
    socket->setHeaderWaitMs(kHeaderWaitMs);
    connect(socket, &QServerSocket::dataReceived, this, &TddHttpServer::dataReceived);
    connect(socket, &QServerSocket::requestTooLarge, this, &TddHttpServer::requestTooLarge);
    m_socket = socket;
    m_callbacks.clear();
    m_refused = 0;
    writeLog("http server up\n");
    return true;
}

void TddHttpServer::stop()
{
    m_armed = false;
    if (!m_socket)
        return;
    if (m_refused > kRefusalsLogged) {
        const QByteArray count = QByteArray::number(m_refused) + " callbacks refused in all\n";
        writeLog(count.constData());
    }
    writeLog("http server down\n");
    QServerSocket* socket = m_socket;
    m_socket = nullptr;
    socket->disconnect(this);
    // Closed now, so the port refuses at once; deleted later, since this may
    // run inside the socket's own signal.
    socket->close();
    socket->deleteLater();
}

bool TddHttpServer::isRunning() const
{
    return m_socket != nullptr;
}

quint16 TddHttpServer::port() const
{
    return m_socket ? m_socket->serverPort() : 0;
}

void TddHttpServer::dataReceived(QTcpSocket* socket, QByteArray arrData)
{
    try {
        handle(socket, arrData);
    } catch (...) {
        writeLog("svr accept exception\n");
        m_service.postProgressMessage(TddCode::Error, TddExtra::CallbackFailed);
        socket->abort();
    }
}

void TddHttpServer::handle(QTcpSocket* socket, const QByteArray& request)
{
    m_service.postProgressMessage(TddCode::CallbackArrived, 0);
    const RequestLine line = readRequestLine(request);
    // Only the request line counts: a header can name neither a path nor a token.
    if (line.text.contains(kStopWord)) {
        socket->abort();
        return;
    }
    if (!hostIsOurs(hostOf(request), port())) {
        refuseHost();
        writeReply(socket, false, kGreeting);
        return;
    }
    const QString path = QUrl::fromPercentEncoding(line.path);
    std::string tokenA;
    bool taken = false;
    bool logout = false;
    bool chosenAgain = false;
    QByteArray heldCode;
    if (line.wellFormed && line.method == "GET" && pathIsSessions(path)) {
        m_service.postProgressMessage(TddCode::CallbackPathFound, 0);
        const QUrlQuery query(QString::fromLatin1(line.query));
        const QString token = query.queryItemValue(QStringLiteral("t"), QUrl::FullyEncoded);
        const FetchMarks marks = fetchMarksOf(request);
        if (!marks.refusal.isEmpty()) {
            refuse(marks.refusal);
        } else if (!m_armed.load()) {
            refuse("no login is awaited");
        } else if ((tokenA = acceptTddTokenA(token.toStdString())).empty()) {
            refuse("the token is not acceptable");
        } else {
            switch (m_callbacks.offer(tokenA, marks.navigation)) {
            case TddCallbackQueue::Offer::Waiting: taken = true; break;
            case TddCallbackQueue::Offer::Chosen:
                taken = true;
                writeLog("a held callback came again with the code the user typed\n");
                break;
            case TddCallbackQueue::Offer::CameBefore:
                // The held page of the login the user chose, reloading
                // itself: its login goes on, and so does the page.
                if (m_callbacks.wasChosen(tokenA))
                    chosenAgain = true;
                else
                    refuse("its token came before");
                break;
            // A browser that marks nothing (an older one, or one set so) is
            // held as well: only its code tells the user's redirect apart.
            case TddCallbackQueue::Offer::NoPlace:
                heldCode = m_callbacks.hold(tokenA);
                refuse("too many callbacks wait for their check; held for its code");
                break;
            case TddCallbackQueue::Offer::BudgetSpent:
                heldCode = m_callbacks.hold(tokenA);
                refuse("the checks of tokens for this login are spent; held for its code");
                break;
            }
        }
    } else if (line.wellFormed && line.method == "GET" && path == QLatin1String("/logout")) {
        logout = true;
    }

    if (taken) {
        writeLog("callback accepted\n");
        m_service.postProgressMessage(TddCode::TokenAAccepted, 0);
        writeReply(socket, true, replyPage());
        emit callbackAccepted(QString::fromStdString(tokenA));
        return;
    }
    if (chosenAgain) {
        writeReply(socket, true, replyPage());
        return;
    }
    if (!heldCode.isEmpty()) {
        writeReply(socket, true, heldPage(heldCode));
        return;
    }
    writeReply(socket, false, logout ? QByteArray(kLoggedOut) : QByteArray(kGreeting));
}

bool TddHttpServer::takeCallbackToCheck(std::string& tokenA)
{
    if (!m_socket || !m_callbacks.takeNext(tokenA))
        return false;
    m_service.webReturnSetTokenA(tokenA.c_str());
    return true;
}

TddCallbackQueue::Choice TddHttpServer::chooseHeldCallback(const QString& code)
{
    if (!m_socket)
        return TddCallbackQueue::Choice::LoginOver;
    const bool chosenBefore = m_callbacks.codeChosen(code);
    const TddCallbackQueue::Choice choice = m_callbacks.choose(code);
    if (choice == TddCallbackQueue::Choice::Chosen && !chosenBefore)
        writeLog("a held callback is checked for the code the user typed\n");
    else if (choice == TddCallbackQueue::Choice::Awaited)
        writeLog("the code the user typed waits for its callback to come again\n");
    return choice;
}

bool TddHttpServer::heldCodeChosen(const QString& code) const
{
    return m_callbacks.codeChosen(code);
}

void TddHttpServer::tokenRefused()
{
    m_callbacks.checkEnded();
    ++m_refused;
    writeLog("the data service refused a callback's token\n");
}

void TddHttpServer::tokenConfirmed()
{
    m_callbacks.checkEnded();
    writeLog("the data service took a callback's token\n");
    stop();
}

void TddHttpServer::refuse(const QByteArray& why)
{
    ++m_refused;
    if (m_refused < kRefusalsLogged)
        writeLog(("callback refused: " + why + "\n").constData());
    else if (m_refused == kRefusalsLogged)
        writeLog("callback refused: further refusals are counted, not logged\n");
}

void TddHttpServer::refuseHost()
{
    ++m_refused;
    if (m_refused < kRefusalsLogged)
        writeLog("request refused: its Host header is missing or names another address than this listener's\n");
    else if (m_refused == kRefusalsLogged)
        writeLog("callback refused: further refusals are counted, not logged\n");
}

// Dropped by the listener, which cannot tell whether it was a callback: it
// counts as refused all the same.
void TddHttpServer::requestTooLarge()
{
    refuse("its request line and header pass 8 KB");
}

bool TddHttpServer::pathIsSessions(const QString& path) const
{
    if (m_service.forWhich() == TddAutoFill)
        return path.compare(QLatin1String("/taxdata"), Qt::CaseInsensitive) == 0;
    return path == QLatin1String("/expnoa");
}

QByteArray TddHttpServer::replyPage() const
{
    TemplateValueMap values;
    values.setText("crajsurl", CString(m_craJsUrl));
    std::string page;
    if (processTemplatePartInString(page, CString(kReplyPage), values, TemplateRequestOrPage) != TemplateFilled)
        throw std::runtime_error("reply page not filled");
    return QByteArray::fromStdString(page);
}

void TddHttpServer::writeLog(const char* text) const
{
    if (m_logPath.isEmpty())
        return;
    QFile file(m_logPath);
    if (!file.open(QIODevice::Append | QIODevice::Text))
        return;
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write("Log: " + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss ")).toUtf8() +
               text);
}
