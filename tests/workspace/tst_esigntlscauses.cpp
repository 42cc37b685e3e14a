// The e-signature service's roads from the return page, pointed at a server
// whose connection fails before any reply: a signature request and the
// login each keep their own message and say under it which check refused
// the connection (a self-signed certificate, one for another host, one past
// its date, a server that does not speak TLS).
#include <QtTest>

#include "companion/core/qwebclient.h"
#include "fakes/agency/agencycerts.h"
#include "fakes/tlsproblemserver.h"
#include "returnpagefixture.h"

Q_DECLARE_METATYPE(TlsProblemServer::Problem)

namespace {

const QString kNetworkFail = QStringLiteral("Network query failed, check firewall settings.");
const QString kCannotLogin =
    QStringLiteral("Cannot login into Quillor, please check Quillor email/password setting in preference");

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class TestEsignTlsCauses : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY2(AgencyCerts::available(), "certificates missing: run through ctest (fixture agency_certs)");
        QWebClient::setDefaultTimeoutMs(5000);
    }
    void cleanup() { QWebClient::clearTrustedCaFiles(); }

    void failedConnectionIsNamed_data()
    {
        using P = TlsProblemServer::Problem;
        QTest::addColumn<bool>("login"); // the login, else a signature request
        QTest::addColumn<TlsProblemServer::Problem>("problem");
        QTest::addColumn<QString>("cause"); // its start; "%1" for host:port
        const QString untrusted = "certificate not trusted (%1): untrusted certificate";
        const QString wrongHost = "certificate not trusted (%1): wrong host name";
        const QString expired = "certificate not trusted (%1): expired certificate";
        const QString notTls = "secure connection failed: %1 did not complete the TLS handshake, not a TLS server";
        QTest::newRow("signature request, self-signed certificate") << false << P::SelfSigned << untrusted;
        QTest::newRow("signature request, wrong host name") << false << P::WrongHost << wrongHost;
        QTest::newRow("signature request, expired certificate") << false << P::Expired << expired;
        QTest::newRow("signature request, plain-HTTP server") << false << P::PlainHttp << notTls;
        QTest::newRow("login, self-signed certificate") << true << P::SelfSigned << untrusted;
        QTest::newRow("login, wrong host name") << true << P::WrongHost << wrongHost;
        QTest::newRow("login, plain-HTTP server") << true << P::PlainHttp << notTls;
    }

    void failedConnectionIsNamed()
    {
        QFETCH(bool, login);
        QFETCH(TlsProblemServer::Problem, problem);
        QFETCH(QString, cause);
        // The test CA is trusted, as test mode trusts it: the wrong host and
        // the expired certificate are refused for what they are, not for
        // their issuer.
        WindowFixture window("TestCAFile=" + AgencyCerts::caPem().toUtf8() + "\n");
        QVERIFY(window.ready);
        TlsProblemServer server(problem);
        QVERIFY(server.start());
        window.app->m_config.QuillorServer = server.hostAndPort();
        window.app->m_config.QuillorEmail = QStringLiteral("agent@exemple.ca");
        window.app->m_config.QuillorPswd = QStringLiteral("mdp-agent");
        window.app->refreshFeatureSettings();
        NewReturnBasicData record = returnpage::singleRecord();
        record.FirstName = "Jean";
        record.LastName = "Tremblay";
        record.sin = "046 454 286";
        Form_Return* page = returnpage::present(window, returnpage::newFamily(record));
        QVERIFY(page);

        QString shown;
        if (login) {
            QString token;
            QVERIFY(page->loginToQuillorCA(token) != 0);
            QVERIFY(token.isEmpty());
            shown = kCannotLogin;
        } else {
            QTemporaryDir dir;
            const QString pdf = dir.filePath("t183.pdf");
            QVERIFY(writeFile(pdf, "%PDF-1.4\n"));
            window.prompter->queueYes(true);
            QCOMPARE(page->_SubmitQuillorFormType(96, true, "client@example.ca", "046 454 286", "Jean", pdf), -1);
            shown = kNetworkFail;
        }

        const QList<PromptRecord>& records = window.prompter->records();
        QVERIFY(!records.isEmpty());
        const PromptRecord& told = records.last();
        // The road's own words first, as before; the cause under them.
        QCOMPARE(told.texts, QStringList{shown});
        QVERIFY2(told.informativeText.startsWith(cause.arg(server.hostAndPort())), qPrintable(told.informativeText));
        QVERIFY(!told.informativeText.contains("SSL handshake failed"));
        QVERIFY(!server.sawRequest());
    }
};

QTEST_APPLESS_MAIN(TestEsignTlsCauses)
#include "tst_esigntlscauses.moc"
