// The filing exchanges' settings made from a settings snapshot: each host
// and the result file land in their own field, and the test mode follows
// the snapshot's either way.
#include "filing/filingexchangesettings.h"
#include "model/featuresettings.h"

#include <QtTest>

namespace {

// A snapshot whose every text differs from every other, so that a field
// copied from the wrong member shows.
FeatureSettings distinctSnapshot(bool testMode)
{
    FeatureSettings s;
    s.runFolder = QStringLiteral("/run/folder");
    s.testMode = testMode;
    s.filing.direradHost = QStringLiteral("direrad.host:7001");
    s.filing.efileHost = QStringLiteral("efile.host:7002");
    s.filing.t1013Host = QStringLiteral("t1013.host:7003");
    s.filing.resultFilePath = QStringLiteral("/run/folder/result-file");
    s.filing.logPath = QStringLiteral("/run/folder/log-file");
    s.filing.makerWebHost = QStringLiteral("maker.host");
    return s;
}

using Field = QString (*)(const FilingExchangeSettings&);

} // namespace

Q_DECLARE_METATYPE(Field)

class TestFilingExchangeSettings : public QObject
{
    Q_OBJECT
private slots:
    void everyFieldFromItsMember_data()
    {
        QTest::addColumn<Field>("field");
        QTest::addColumn<QString>("expected");
        QTest::newRow("DIRERAD host") << Field([](const FilingExchangeSettings& e) { return e.direradHost; })
                                      << "direrad.host:7001";
        QTest::newRow("EFILE host") << Field([](const FilingExchangeSettings& e) { return e.efileHost; })
                                    << "efile.host:7002";
        QTest::newRow("T1013 host") << Field([](const FilingExchangeSettings& e) { return e.t1013Host; })
                                    << "t1013.host:7003";
        QTest::newRow("result file") << Field([](const FilingExchangeSettings& e) { return e.resultFilePath; })
                                     << "/run/folder/result-file";
        // The addresses the requests go to are built on the hosts above.
        QTest::newRow("return service")
            << Field([](const FilingExchangeSettings& e) { return e.fileReturnServiceUrl(); })
            << "https://direrad.host:7001/ebci/pfno/ws/services/FileReturnService";
        QTest::newRow("EFILE service")
            << Field([](const FilingExchangeSettings& e) { return e.efileReturnServiceUrl(); })
            << "https://efile.host:7002/ebci/pfeo/ws/services/FileReturnService";
        QTest::newRow("T1013 service") << Field([](const FilingExchangeSettings& e) { return e.t1013ServiceUrl(); })
                                       << "https://t1013.host:7003/ebci/tdws/esub/services/TRISWebService";
    }
    void everyFieldFromItsMember()
    {
        QFETCH(Field, field);
        QFETCH(QString, expected);
        QCOMPARE(field(filingExchangeSettingsFrom(distinctSnapshot(true))), expected);
    }

    void testModeFollowsTheSnapshot_data()
    {
        QTest::addColumn<bool>("testMode");
        QTest::newRow("test mode") << true;
        QTest::newRow("production") << false;
    }
    void testModeFollowsTheSnapshot()
    {
        QFETCH(bool, testMode);
        QCOMPARE(filingExchangeSettingsFrom(distinctSnapshot(testMode)).testMode, testMode);
    }
};

QTEST_GUILESS_MAIN(TestFilingExchangeSettings)
#include "tst_filingexchangesettings.moc"
