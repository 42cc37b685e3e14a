// The agency data service's settings and a session's options made from a
// settings snapshot: every key, host and path lands in its own field, the
// logs go into the run folder (none without one), the time-out is turned
// into milliseconds, and the callback port is the edition's unless the
// snapshot names another.
#include "agencydata/tddservicesettings.h"
#include "agencydata/threadtddsession.h"
#include "model/featuresettings.h"

#include <QUrl>
#include <QtTest>

namespace {

// Every text differs from every other, so a field copied from the wrong
// member shows.
FeatureSettings distinctSnapshot()
{
    FeatureSettings s;
    s.runFolder = QStringLiteral("/run/folder");
    s.noticeFolder = QStringLiteral("/saved/notices");
    s.resourceFolder = QStringLiteral("/program/resources");
    s.testMode = true;
    FeatureSettings::AgencyData& a = s.agencyData;
    a.softwareCode = QStringLiteral("code-1");
    a.afrKey = QStringLiteral("key-afr");
    a.afrMacKey = QStringLiteral("key-afr-mac");
    a.noaKey = QStringLiteral("key-noa");
    a.noaMacKey = QStringLiteral("key-noa-mac");
    a.serviceHost = QStringLiteral("service.host:7101");
    a.dataDeliveryPath = QStringLiteral("/delivery/");
    a.tddServicePath = QStringLiteral("/data-service");
    a.noaServicePath = QStringLiteral("/notice-service");
    a.loginHost = QStringLiteral("login.host:7102");
    a.loginPath = QStringLiteral("/login/start");
    a.craJsUrl = QStringLiteral("https://login.host:7102/script.js");
    a.fullLog = true;
    a.timeoutSeconds = 45;
    a.noaRenderHost = QStringLiteral("render.host:7103");
    a.loginWaitSeconds = 17;
    a.dataFile = QStringLiteral("/offline/reply.xml");
    return s;
}

using Field = QString (*)(const TddServiceSettings&);

} // namespace

Q_DECLARE_METATYPE(Field)

class TestTddServiceSettings : public QObject
{
    Q_OBJECT
private slots:
    void everyFieldFromItsMember_data()
    {
        QTest::addColumn<Field>("field");
        QTest::addColumn<QString>("expected");
        QTest::newRow("software code") << Field([](const TddServiceSettings& s) { return s.softwareCode; })
                                       << "code-1";
        QTest::newRow("Auto-fill key") << Field([](const TddServiceSettings& s) { return s.afrKey; }) << "key-afr";
        QTest::newRow("Auto-fill key, other code")
            << Field([](const TddServiceSettings& s) { return s.afrMacKey; }) << "key-afr-mac";
        QTest::newRow("notice key") << Field([](const TddServiceSettings& s) { return s.noaKey; }) << "key-noa";
        QTest::newRow("notice key, other code")
            << Field([](const TddServiceSettings& s) { return s.noaMacKey; }) << "key-noa-mac";
        QTest::newRow("service host") << Field([](const TddServiceSettings& s) { return s.serviceHost; })
                                      << "service.host:7101";
        QTest::newRow("delivery path") << Field([](const TddServiceSettings& s) { return s.dataDeliveryPath; })
                                       << "/delivery/";
        QTest::newRow("data service") << Field([](const TddServiceSettings& s) { return s.tddServicePath; })
                                      << "/data-service";
        QTest::newRow("notice service") << Field([](const TddServiceSettings& s) { return s.noaServicePath; })
                                        << "/notice-service";
        QTest::newRow("login host") << Field([](const TddServiceSettings& s) { return s.loginHost; })
                                    << "login.host:7102";
        QTest::newRow("login path") << Field([](const TddServiceSettings& s) { return s.loginPath; })
                                    << "/login/start";
        QTest::newRow("render host") << Field([](const TddServiceSettings& s) { return s.noaRenderHost; })
                                     << "render.host:7103";
        QTest::newRow("notice folder") << Field([](const TddServiceSettings& s) { return s.noaPageFolder; })
                                       << "/saved/notices";
        QTest::newRow("request log") << Field([](const TddServiceSettings& s) { return s.requestLogPath; })
                                     << "/run/folder/tddlog.txt";
        QTest::newRow("session log") << Field([](const TddServiceSettings& s) { return s.sessionLogPath; })
                                     << "/run/folder/tddlog2.txt";
        QTest::newRow("time-out") << Field([](const TddServiceSettings& s) { return QString::number(s.timeoutMs); })
                                  << "45000";
    }
    void everyFieldFromItsMember()
    {
        QFETCH(Field, field);
        QFETCH(QString, expected);
        QCOMPARE(field(tddServiceSettingsFrom(distinctSnapshot())), expected);
    }

    // The two switches follow the snapshot each on its own.
    void switchesFollowTheSnapshot_data()
    {
        QTest::addColumn<bool>("testMode");
        QTest::addColumn<bool>("fullLog");
        QTest::newRow("test mode only") << true << false;
        QTest::newRow("full log only") << false << true;
    }
    void switchesFollowTheSnapshot()
    {
        QFETCH(bool, testMode);
        QFETCH(bool, fullLog);
        FeatureSettings snapshot = distinctSnapshot();
        snapshot.testMode = testMode;
        snapshot.agencyData.fullLog = fullLog;
        const TddServiceSettings s = tddServiceSettingsFrom(snapshot);
        QCOMPARE(s.modeDebug, testMode);
        QCOMPARE(s.fullLog, fullLog);
    }

    // Without a run folder nothing is logged, rather than into the
    // program's working folder.
    void noRunFolderNoLogs()
    {
        FeatureSettings snapshot = distinctSnapshot();
        snapshot.runFolder.clear();
        const TddServiceSettings s = tddServiceSettingsFrom(snapshot);
        QVERIFY(s.requestLogPath.isEmpty());
        QVERIFY(s.sessionLogPath.isEmpty());
    }

    void callbackPort_data()
    {
        QTest::addColumn<int>("edition");
        QTest::addColumn<int>("override");
        QTest::addColumn<int>("port");
        // The DIRERAD edition (2) listens on 46248, every other on 46249.
        QTest::newRow("DIRERAD edition") << 2 << 0 << 46248;
        QTest::newRow("EFILE edition") << 1 << 0 << 46249;
        QTest::newRow("override, DIRERAD edition") << 2 << 50123 << 50123;
        QTest::newRow("override, EFILE edition") << 1 << 50124 << 50124;
    }
    void callbackPort()
    {
        QFETCH(int, edition);
        QFETCH(int, override);
        QFETCH(int, port);
        FeatureSettings snapshot = distinctSnapshot();
        snapshot.agencyData.callbackPortOverride = override;
        QCOMPARE(tddSessionOptionsFrom(snapshot, edition, {}).callbackPort, port);
    }

    // The session's own fields, and the login link goes to the opener the
    // caller gave.
    void sessionOptions()
    {
        QUrl opened;
        const TddSessionOptions o = tddSessionOptionsFrom(distinctSnapshot(), 2, [&opened](const QUrl& url) {
            opened = url;
            return true;
        });
        QCOMPARE(o.loginWaitSeconds, 17);
        QCOMPARE(o.dataFile, QStringLiteral("/offline/reply.xml"));
        QCOMPARE(o.craJsUrl, QStringLiteral("https://login.host:7102/script.js"));
        QCOMPARE(o.service.afrKey, QStringLiteral("key-afr"));
        QVERIFY(bool(o.opener));
        QVERIFY(o.opener(QUrl(QStringLiteral("https://login.host:7102/login/start?x=1"))));
        QCOMPARE(opened, QUrl(QStringLiteral("https://login.host:7102/login/start?x=1")));
    }
};

QTEST_GUILESS_MAIN(TestTddServiceSettings)
#include "tst_tddservicesettings.moc"
