// The Auto-fill and Express NOA sessions from the main window, pointed at a
// data service whose connection fails before any reply: the message that
// ends the session keeps its own words and says under them which check
// refused the connection (a self-signed certificate, one for another host,
// one past its date, a server that does not speak TLS).
#include <QtTest>

#include "agencydata/ui/dlgtddentersin.h"
#include "agencydata/ui/dlgtddmain.h"
#include "common/callbackport.h"
#include "common/modalsteps.h"
#include "companion/core/qwebclient.h"
#include "companion/ui/styledwidgets.h"
#include "fakes/agency/agencycerts.h"
#include "fakes/tlsproblemserver.h"
#include "filing/ui/DlgFilingTerm.h"
#include "workspace/returnpagefixture.h"
#include "workspace/tddwindowsteps.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPushButton>

Q_DECLARE_METATYPE(TlsProblemServer::Problem)

using modalsteps::whenModal;
using tddwindowsteps::agreeAndEnter;

namespace {

const QString kUnreachable = QStringLiteral("The CRA data service cannot be reached (code -20): nothing was retrieved. "
                                            "Check the Internet connection and try again later.");

} // namespace

class TestTddTlsCauses : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY2(AgencyCerts::available(), "certificates missing: run through ctest (fixture agency_certs)");
    }
    void cleanup() { QWebClient::clearTrustedCaFiles(); }

    void sessionEndNamesTheCause_data()
    {
        using P = TlsProblemServer::Problem;
        QTest::addColumn<int>("kind"); // 1 Auto-fill, 2 Express NOA
        QTest::addColumn<TlsProblemServer::Problem>("problem");
        QTest::addColumn<QString>("cause"); // its start; "%1" for host:port
        QTest::newRow("Auto-fill, self-signed certificate")
            << 1 << P::SelfSigned << "certificate not trusted (%1): untrusted certificate";
        QTest::newRow("Auto-fill, wrong host name")
            << 1 << P::WrongHost << "certificate not trusted (%1): wrong host name";
        QTest::newRow("Auto-fill, expired certificate")
            << 1 << P::Expired << "certificate not trusted (%1): expired certificate";
        QTest::newRow("Auto-fill, plain-HTTP server")
            << 1 << P::PlainHttp << "secure connection failed: %1 did not complete the TLS handshake, not a TLS server";
        QTest::newRow("Express NOA, self-signed certificate")
            << 2 << P::SelfSigned << "certificate not trusted (%1): untrusted certificate";
        QTest::newRow("Express NOA, plain-HTTP server")
            << 2 << P::PlainHttp << "secure connection failed: %1 did not complete the TLS handshake, not a TLS server";
    }

    void sessionEndNamesTheCause()
    {
        QFETCH(int, kind);
        QFETCH(TlsProblemServer::Problem, problem);
        QFETCH(QString, cause);
        // The test CA is trusted, as test mode trusts it: the wrong host and
        // the expired certificate are refused for what they are, not for
        // their issuer.
        WindowFixture window("DireradSoftwareCode=095\nTestCAFile=" + AgencyCerts::caPem().toUtf8() + "\n");
        QVERIFY(window.ready);
        TlsProblemServer server(problem);
        QVERIFY(server.start());
        CT1AppConfig& config = window.app->m_config;
        config.TDDServiceHostOverride = server.hostAndPort();
        config.TDDLoginHostOverride = server.hostAndPort();
        config.TDDCallbackPort = QString::number(callbackPort());
        config.finalize();
        window.app->refreshFeatureSettings();
        NewReturnBasicData record = returnpage::singleRecord();
        record.sin = QStringLiteral("046454286");
        QVERIFY(returnpage::present(window, returnpage::newFamily(record)));

        whenModal<DlgTDDMain>([&](DlgTDDMain* dialog) {
            agreeAndEnter(QStringLiteral("046 454 286"));
            dialog->on_btnNew_clicked();
            dialog->accept();
        });
        modalsteps::closeModalLater(60000);
        window.action(kind == 1 ? "actionAuto_Fill_AFR" : "actionExpress_NOA")->trigger();

        QCOMPARE(window.prompter->records().size(), 1);
        const PromptRecord& told = window.prompter->records().front();
        // The session's own words first, as before.
        QCOMPARE(told.texts, QStringList{kUnreachable});
        QVERIFY2(told.informativeText.startsWith(cause.arg(server.hostAndPort())), qPrintable(told.informativeText));
        QVERIFY(!told.informativeText.contains("SSL handshake failed"));
        QVERIFY(!server.sawRequest());
    }
};

QTEST_APPLESS_MAIN(TestTddTlsCauses)
#include "tst_tddtlscauses.moc"
