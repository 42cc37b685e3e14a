// How the two web clients name a connection that failed before any reply:
// a certificate signed by its own key, one made out for another host, one
// past its date, a server that answers TLS in plain HTTP, nothing listening
// and a server that stays silent. The filing client and the general web
// client (Auto-fill, Express NOA, e-signature, the version check) give the
// same words for the same failure, and no request reaches the server.
#include <QtTest>

#include "companion/core/connectionfailure.h"
#include "companion/core/qwebclient.h"
#include "fakes/agency/agencycerts.h"
#include "fakes/tlsproblemserver.h"
#include "filing/filingwebclient.h"

#include <QTcpServer>

#include <memory>

Q_DECLARE_METATYPE(TlsProblemServer::Problem)
Q_DECLARE_METATYPE(ConnectionCause)

namespace {

const int kTimeoutMs = 1000;
const TlsProblemServer::Problem kNothingListening = TlsProblemServer::Problem(-1);

// A loopback port nothing listens on: taken, then given back.
QString freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const QString where = QStringLiteral("127.0.0.1:%1").arg(probe.serverPort());
    probe.close();
    return where;
}

} // namespace

class TestConnectionCauses : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void bothClientsNameTheCause_data();
    void bothClientsNameTheCause();
    void certificateChecksNameTheirCause_data();
    void certificateChecksNameTheirCause();
};

void TestConnectionCauses::initTestCase()
{
    QVERIFY2(AgencyCerts::available(), "certificates missing: run through ctest (fixture agency_certs)");
    QVERIFY(QWebClient::addTrustedCaFile(AgencyCerts::caPem()));
}

void TestConnectionCauses::cleanupTestCase()
{
    QWebClient::clearTrustedCaFiles();
}

void TestConnectionCauses::bothClientsNameTheCause_data()
{
    using P = TlsProblemServer::Problem;
    QTest::addColumn<TlsProblemServer::Problem>("problem");
    QTest::addColumn<QString>("named"); // the start of both clients' words; "%1" for host:port
    QTest::newRow("self-signed certificate")
        << P::SelfSigned << "certificate not trusted (%1): untrusted certificate, no authority this program trusts";
    QTest::newRow("wrong host name")
        << P::WrongHost << "certificate not trusted (%1): wrong host name, the certificate is for another host";
    QTest::newRow("expired certificate") << P::Expired << "certificate not trusted (%1): expired certificate";
    QTest::newRow("plain-HTTP server")
        << P::PlainHttp << "secure connection failed: %1 did not complete the TLS handshake, not a TLS server";
    QTest::newRow("nothing listening") << kNothingListening << "connection refused by %1";
    QTest::newRow("silent server") << P::Silent << "no answer within 1 s from %1 (timed out)";
}

void TestConnectionCauses::bothClientsNameTheCause()
{
    QFETCH(TlsProblemServer::Problem, problem);
    QFETCH(QString, named);
    std::unique_ptr<TlsProblemServer> server;
    QString where;
    if (problem == kNothingListening) {
        where = freePort();
    } else {
        server = std::make_unique<TlsProblemServer>(problem);
        QVERIFY(server->start());
        where = server->hostAndPort();
    }
    const QString expected = named.arg(where);
    const QString url = QStringLiteral("https://%1/service").arg(where);

    FilingWebClient filing(url);
    filing.setTimeoutMs(kTimeoutMs);
    const SoapPostResult posted = filing.post("<Envelope/>", "text/xml; charset=UTF-8");
    QCOMPARE(posted.outcome, SoapPostOutcome::NotSent);
    QVERIFY2(posted.error.startsWith(expected), qPrintable(posted.error));

    QWebClient web(url);
    web.setTimeoutMs(kTimeoutMs);
    web.addQueryItem("item", "value");
    QString reply;
    QVERIFY(!web.post(reply));
    QVERIFY2(web.lastError().startsWith(expected), qPrintable(web.lastError()));
    QVERIFY(!web.lastError().contains("SSL handshake failed"));

    if (server)
        QVERIFY(!server->sawRequest());
}

void TestConnectionCauses::certificateChecksNameTheirCause_data()
{
    QTest::addColumn<QList<QSslError>>("errors");
    QTest::addColumn<ConnectionCause>("cause");
    const QSslError selfSigned(QSslError::SelfSignedCertificate);
    const QSslError unknownIssuer(QSslError::UnableToGetLocalIssuerCertificate);
    const QSslError otherHost(QSslError::HostNameMismatch);
    const QSslError expired(QSslError::CertificateExpired);
    const QSslError early(QSslError::CertificateNotYetValid);
    QTest::newRow("self-signed") << QList<QSslError>{selfSigned} << ConnectionCause::UntrustedCertificate;
    QTest::newRow("unknown issuer") << QList<QSslError>{unknownIssuer} << ConnectionCause::UntrustedCertificate;
    QTest::newRow("another host") << QList<QSslError>{otherHost} << ConnectionCause::WrongHostName;
    QTest::newRow("expired") << QList<QSslError>{expired} << ConnectionCause::ExpiredCertificate;
    QTest::newRow("not yet valid") << QList<QSslError>{early} << ConnectionCause::ExpiredCertificate;
    // What can be fixed is named before what follows from it.
    QTest::newRow("untrusted and for another host")
        << QList<QSslError>{selfSigned, otherHost} << ConnectionCause::WrongHostName;
    QTest::newRow("expired and untrusted") << QList<QSslError>{unknownIssuer, expired}
                                           << ConnectionCause::ExpiredCertificate;
}

void TestConnectionCauses::certificateChecksNameTheirCause()
{
    QFETCH(QList<QSslError>, errors);
    QFETCH(ConnectionCause, cause);
    QCOMPARE(certificateCause(errors), cause);
    // A failed handshake with certificate errors is the certificate's fault,
    // whatever the socket reports.
    QCOMPARE(causeOfSocketError(QAbstractSocket::SslHandshakeFailedError, errors), cause);
    QCOMPARE(causeOfSocketError(QAbstractSocket::RemoteHostClosedError, errors), cause);
}

QTEST_GUILESS_MAIN(TestConnectionCauses)
#include "tst_connectioncauses.moc"
