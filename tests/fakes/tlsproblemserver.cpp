#include "fakes/tlsproblemserver.h"

#include "fakes/agency/agencycerts.h"

#include <QTcpSocket>

TlsProblemServer::TlsProblemServer(Problem problem) : m_problem(problem) {}

TlsProblemServer::~TlsProblemServer()
{
    if (m_context) {
        QMetaObject::invokeMethod(
            m_context,
            [this] {
                m_tls.reset();
                m_plain.reset();
            },
            Qt::BlockingQueuedConnection);
        m_context->deleteLater();
        m_thread.quit();
        m_thread.wait();
    }
}

bool TlsProblemServer::start()
{
    m_thread.start();
    m_context = new QObject;
    m_context->moveToThread(&m_thread);
    QMetaObject::invokeMethod(m_context, [this] { listenHere(); }, Qt::BlockingQueuedConnection);
    return m_listening;
}

void TlsProblemServer::listenHere()
{
    if (m_problem == Problem::PlainHttp || m_problem == Problem::Silent) {
        m_plain = std::make_unique<QTcpServer>();
        QObject::connect(m_plain.get(), &QTcpServer::newConnection, m_plain.get(), [this] {
            while (QTcpSocket* socket = m_plain->nextPendingConnection()) {
                socket->setParent(m_plain.get());
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    m_plainReceived += socket->readAll();
                    if (m_problem == Problem::Silent)
                        return;
                    // What a web server says to a TLS greeting it takes for HTTP.
                    socket->write("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
                    socket->disconnectFromHost();
                });
            }
        });
        m_listening = m_plain->listen(QHostAddress::LocalHost, 0);
        m_port = m_plain->serverPort();
        return;
    }
    const char* name = m_problem == Problem::SelfSigned  ? "self-signed"
                       : m_problem == Problem::WrongHost ? "wrong-host"
                                                         : "expired";
    m_tls = std::make_unique<FakeHttpServer>();
    m_listening = m_tls->startTls(AgencyCerts::path(QString::fromLatin1(name) + QStringLiteral(".pem")),
                                  AgencyCerts::path(QString::fromLatin1(name) + QStringLiteral(".key")));
    m_port = m_tls->port();
}

QString TlsProblemServer::hostAndPort() const
{
    return QStringLiteral("127.0.0.1:%1").arg(m_port);
}

bool TlsProblemServer::sawRequest() const
{
    bool saw = false;
    if (!m_context)
        return saw;
    QMetaObject::invokeMethod(
        m_context,
        [this, &saw] {
            saw = m_tls ? m_tls->requestCount() > 0
                        : m_plainReceived.startsWith("POST") || m_plainReceived.startsWith("GET");
        },
        Qt::BlockingQueuedConnection);
    return saw;
}
