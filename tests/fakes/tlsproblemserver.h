#pragma once

#include "fakes/fakehttpserver.h"

#include <QByteArray>
#include <QString>
#include <QTcpServer>
#include <QThread>

#include <memory>

// A loopback server on 127.0.0.1 whose connections fail in one known way
// before any request is read: a certificate nobody vouches for (signed by
// its own key), one made out for another host, one past its date (the last
// two by the test CA the tests trust), or a server that answers the TLS
// greeting in plain HTTP, or one that never answers at all. A client pointed at it shows how it names each
// failure. The certificates are those the CTest fixture "agency_certs"
// makes (AgencyCerts). It serves on a thread of its own, so a client that
// blocks the test's thread (a window's road) still reaches it.
class TlsProblemServer
{
public:
    enum class Problem { SelfSigned, WrongHost, Expired, PlainHttp, Silent };

    explicit TlsProblemServer(Problem problem);
    ~TlsProblemServer();

    // False when it could not listen (or the certificates are missing).
    bool start();
    // "127.0.0.1:PORT", as a host entry of the configuration takes it.
    QString hostAndPort() const;
    // Whether any request line reached the server: never, for a client that
    // refuses the connection.
    bool sawRequest() const;

private:
    void listenHere();

    Problem m_problem;
    QThread m_thread;
    QObject* m_context = nullptr; // lives on m_thread; the servers are made and removed there
    bool m_listening = false;
    quint16 m_port = 0;
    std::unique_ptr<FakeHttpServer> m_tls;
    std::unique_ptr<QTcpServer> m_plain;
    QByteArray m_plainReceived;
};
