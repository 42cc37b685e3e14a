#pragma once

// A real browser for tests: headless Chromium driven through chromedriver's
// WebDriver protocol, each step waited for in a local event loop (so the
// program under test, on the same thread, answers the browser meanwhile).
// A step's request goes to the driver on a thread of its own with a blocking
// socket: the test's thread runs nothing of the network layer but the
// program's own listener.
#include "common/callbackport.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <atomic>
#include <memory>

class HeadlessChromium
{
public:
    ~HeadlessChromium()
    {
        if (!m_session.isEmpty())
            send("DELETE", "/session/" + m_session, QJsonObject());
        m_driver.terminate();
        if (!m_driver.waitForFinished(5000))
            m_driver.kill();
    }

    // False, with problems() saying why, when the browser cannot be driven.
    // With acceptInsecureCerts, a page whose certificate the system does not
    // trust (a test CA's) loads as any other.
    bool start(bool acceptInsecureCerts = false)
    {
        const QString driver = QStandardPaths::findExecutable("chromedriver");
        const QString chromium = QStandardPaths::findExecutable("chromium");
        if (driver.isEmpty() || chromium.isEmpty()) {
            m_problems << "chromium or chromedriver missing (scripts/deps installs them)";
            return false;
        }
        m_port = callbackPort();
        m_driver.setProgram(driver);
        m_driver.setArguments({QStringLiteral("--port=%1").arg(m_port)});
        m_driver.setProcessChannelMode(QProcess::MergedChannels);
        m_driver.start();
        QByteArray said;
        while (!said.contains("started successfully")) {
            if (!m_driver.waitForReadyRead(15000)) {
                m_problems << "chromedriver did not start: " + QString::fromUtf8(said);
                return false;
            }
            said += m_driver.readAll();
        }
        const QJsonObject options{{"binary", chromium},
                                  {"args", QJsonArray{"--headless=new", "--no-sandbox", "--disable-gpu",
                                                      "--disable-dev-shm-usage", "--no-first-run"}}};
        QJsonObject match{{"goog:chromeOptions", options}};
        if (acceptInsecureCerts)
            match.insert("acceptInsecureCerts", true);
        const QJsonObject capabilities{{"capabilities", QJsonObject{{"alwaysMatch", match}}}};
        const QJsonObject session = send("POST", "/session", capabilities);
        m_session = session.value("value").toObject().value("sessionId").toString();
        if (m_session.isEmpty())
            m_problems << "no WebDriver session: " + QString::fromUtf8(QJsonDocument(session).toJson());
        return !m_session.isEmpty();
    }

    // Loads the address as a top-level navigation the user started; returns
    // once the page has loaded (or the browser shows its error page).
    bool navigate(const QUrl& url)
    {
        const QJsonObject answer = send("POST", path("/url"), QJsonObject{{"url", url.toString()}});
        return answer.value("value").isNull();
    }

    // The page the browser shows now, as its source.
    QString source() { return send("GET", path("/source"), QJsonObject()).value("value").toString(); }
    QByteArray screenshot()
    {
        return QByteArray::fromBase64(
            send("GET", path("/screenshot"), QJsonObject()).value("value").toString().toLatin1());
    }

    // The first element the CSS selector finds, as the driver names it;
    // empty, with problems() saying why, when there is none.
    QString findElement(const QString& css)
    {
        const QJsonObject found = send("POST", path("/element"), QJsonObject{{"using", "css selector"}, {"value", css}});
        const QString id = found.value("value").toObject().value("element-6066-11e4-a52e-4f735466cecf").toString();
        if (id.isEmpty())
            m_problems << "no element " + css + ": " + QString::fromUtf8(QJsonDocument(found).toJson());
        return id;
    }

    // Clicks the element as the user clicks it.
    bool click(const QString& element)
    {
        return send("POST", path("/element/" + element + "/click"), QJsonObject()).value("value").isNull();
    }

    QStringList problems() const { return m_problems; }

private:
    QString path(const QString& tail) const { return "/session/" + m_session + tail; }

    QJsonObject send(const QByteArray& verb, const QString& where, const QJsonObject& body)
    {
        const QByteArray bytes = verb == "GET" ? QByteArray() : QJsonDocument(body).toJson(QJsonDocument::Compact);
        const QByteArray request = verb + ' ' + where.toUtf8() + " HTTP/1.1\r\nHost: 127.0.0.1:"
                                   + QByteArray::number(m_port)
                                   + "\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: "
                                   + QByteArray::number(bytes.size()) + "\r\n\r\n" + bytes;
        const quint16 port = m_port;
        QByteArray reply;
        std::atomic<bool> done{false};
        std::unique_ptr<QThread> exchange(QThread::create([&] {
            QTcpSocket socket;
            socket.connectToHost(QHostAddress::LocalHost, port);
            if (socket.waitForConnected(5000)) {
                socket.write(request);
                socket.waitForBytesWritten(5000);
                QElapsedTimer waited;
                waited.start();
                while (!answeredWhole(reply) && waited.elapsed() < 60000) {
                    if (socket.waitForReadyRead(200))
                        reply += socket.readAll();
                    else if (socket.state() != QAbstractSocket::ConnectedState)
                        break;
                }
                reply += socket.readAll();
            }
            done = true;
        }));
        exchange->start();
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (done)
                loop.quit();
        });
        poll.start(10);
        if (!done)
            loop.exec();
        exchange->wait();

        const int headerEnd = reply.indexOf("\r\n\r\n");
        const QByteArray statusLine = reply.left(reply.indexOf("\r\n"));
        const QJsonObject answer =
            QJsonDocument::fromJson(headerEnd < 0 ? QByteArray() : reply.mid(headerEnd + 4)).object();
        if (!statusLine.startsWith("HTTP/1.1 200") && !statusLine.startsWith("HTTP/1.0 200"))
            m_problems << where + ": " + QString::fromLatin1(statusLine.isEmpty() ? "no answer" : statusLine) + " "
                              + QString::fromUtf8(QJsonDocument(answer).toJson());
        return answer;
    }

    // Whether the reply holds its header and the whole body its
    // Content-Length announces.
    static bool answeredWhole(const QByteArray& reply)
    {
        const int headerEnd = reply.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return false;
        for (const QByteArray& line : reply.left(headerEnd).split('\n')) {
            const int colon = line.indexOf(':');
            if (colon > 0 && line.left(colon).trimmed().toLower() == "content-length")
                return reply.size() - headerEnd - 4 >= line.mid(colon + 1).trimmed().toInt();
        }
        return false; // no length: the driver closes the connection at its end
    }

    QProcess m_driver;
    quint16 m_port = 0;
    QString m_session;
    QStringList m_problems;
};
