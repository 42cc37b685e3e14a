#pragma once

#include "agencydata/TddWebService.h"
#include "agencydata/tddcallbackqueue.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <atomic>
#include <string>

class QServerSocket;
class QTcpSocket;

// The local end of the agency's login: the browser's redirect after the user
// has logged in arrives here with tokenA, and a session's data poll starts
// from it. One object per process, on the user-interface thread; it holds
// the session's TddWebService.
//
// The redirect comes from a browser on this machine, but so can any other
// local request, so the listener trusts nothing: it listens on 127.0.0.1
// only, bounds each request (request line and header within 8 KB, else it
// is refused whole; 10 s from the accept; a cap on connections), reads the
// path and token from the request line only (GET, the exact path of the
// session's kind, the parameter "t" checked by the token rule), and takes
// callbacks only while the session waits for the login. A web page open in
// the user's browser can make the browser ask for the callback's address (an
// image, a script, a frame): what the browser says of such a request in its
// header (Sec-Fetch-Dest other than "document", Sec-Fetch-Mode other than
// "navigate") refuses it, since the agency's redirect is a top-level
// navigation. A request whose Host header names anything but 127.0.0.1 or
// localhost with the listener's port is refused before its path is read: a
// page that reaches the port through another spelling of this machine
// (0.0.0.0, an IPv6 form of 127.0.0.1) or through a name of its own that
// resolves here gets no browser marks, and its Host names that spelling.
//
// Callbacks that the queue has no place or no check left for are held,
// marked or not, and their reply page shows a code: the user types the code
// their browser shows into the progress window, and that callback is
// checked next (chooseHeldCallback), at once when it is still kept, else
// when the page, which reloads itself, sends it again.
//
// A callback taken waits in a TddCallbackQueue for the data service to say
// whether its token is the service's own (the session checks one at a time:
// takeCallbackToCheck, tokenRefused). The listener stays open meanwhile, so
// a forged callback never keeps the real one out; it closes once a token was
// taken as the service's own (tokenConfirmed) or the session ends. Each
// callback taken or refused is logged, never its token; past a number of
// refusals they are only counted, and the count is logged when the listener
// closes. Every reply ends its connection.
class TddHttpServer : public QObject
{
    Q_OBJECT
public:
    static constexpr int kMaxRequestBytes = 8 * 1024;
    static constexpr int kRequestTimeoutMs = 10000;
    // A browser writes its header with its request line; a client that does
    // not is not waited for longer than this.
    static constexpr int kHeaderWaitMs = 1000;
    // Refusals logged one by one in a login; later ones are counted.
    static constexpr int kRefusalsLogged = 50;
    // How often the page of a held callback reloads itself.
    static constexpr int kHeldPageReloadSeconds = 3;

    // The one server; dlg becomes the progress sink of the session.
    static TddHttpServer* getInstance(TddProgressSink* dlg);

    TddWebService& webService() { return m_service; }
    void setProgressDlg(TddProgressSink* dlg);
    void setLogPath(const QString& path) { m_logPath = path; }
    // The address of the agency's login script, put into the reply page.
    void setCraJsUrl(const QString& url) { m_craJsUrl = url; }

    // Listens on 127.0.0.1:port; false (logged) when the port cannot be bound.
    bool startAndListen(int port);
    void stop();
    bool isRunning() const;
    quint16 port() const;

    // The session now waits for the login: callbacks are taken from now on.
    // Callable from any thread (the worker that opens the link).
    void armCallback() { m_armed = true; }
    void disarmCallback() { m_armed = false; }

    // The next callback whose token the data service is to check, stored as
    // the service's tokenA; false when none waits or a check runs.
    bool takeCallbackToCheck(std::string& tokenA);
    // The held callback whose reply showed this code is checked next: now
    // (Chosen) or when it comes again (Awaited).
    TddCallbackQueue::Choice chooseHeldCallback(const QString& code);
    // Whether the callback of this typed code was chosen for a check.
    bool heldCodeChosen(const QString& code) const;
    int heldCallbacks() const { return m_callbacks.held(); }
    // The data service refused the token being checked: the next may be taken.
    void tokenRefused();
    // The data service took the token as its own: the login is over and
    // the listener closes.
    void tokenConfirmed();
    // Callback requests refused since the listener opened: by the browser's
    // marks, by the token rule, for coming outside the login wait, for
    // coming before, or for passing the size limit, and tokens the data
    // service refused.
    int refusedCallbacks() const { return m_refused; }

signals:
    // A callback's token waits for its check.
    void callbackAccepted(const QString& tokenA);

public slots:
    void dataReceived(QTcpSocket* socket, QByteArray arrData);

private:
    TddHttpServer();
    ~TddHttpServer() override;

    void handle(QTcpSocket* socket, const QByteArray& request);
    bool pathIsSessions(const QString& path) const;
    QByteArray replyPage() const;
    void writeLog(const char* text) const;
    // A refused callback: counted, and logged while few have been.
    void refuse(const QByteArray& why);
    void requestTooLarge();
    void refuseHost();

    TddWebService m_service;
    QString m_logPath;
    QString m_craJsUrl;
    QServerSocket* m_socket = nullptr;
    std::atomic<bool> m_armed{false};
    TddCallbackQueue m_callbacks;
    int m_refused = 0;
};
