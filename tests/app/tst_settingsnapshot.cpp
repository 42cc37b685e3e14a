// The settings list and the features' snapshot: a value set under a key, in
// the configuration file or the settings table, reaches the snapshot member
// a feature reads (the expected member is written out here by hand, apart
// from the list); every key of the list is a key of the file or the table
// it names; and no two settings feed one snapshot member.
#include "storefixture.h"

#include "app/featuresettingsfromconfig.h"
#include "app/settingstable.h"

#include <QSet>

namespace {

using Field = QString (*)(const FeatureSettings&);

QString onOff(bool value) { return value ? QStringLiteral("on") : QStringLiteral("off"); }

// The configuration as start-up makes it, with the given file.
struct Loaded
{
    QTemporaryDir dir;
    CT1AppConfig config;

    explicit Loaded(const QByteArray& fileText)
    {
        config.setDefaultValue("/opt/app/bin", dir.path() + "/Documents");
        const QString path = dir.filePath("gr_path.ini");
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(fileText);
        file.close();
        config.readConfigFile(path.toUtf8().constData());
        config.finalize();
    }
};

} // namespace

Q_DECLARE_METATYPE(Field)

class TestSettingSnapshot : public QObject
{
    Q_OBJECT
private slots:
    // Keys of the configuration file, each with a value of its own.
    void fileKeyReachesItsMember_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<Field>("field");
        QTest::addColumn<QString>("expected");
        QTest::newRow("DIRERADSERVER") << QByteArray("DIRERADSERVER=direrad.host:1")
                                       << Field([](const FeatureSettings& s) { return s.filing.direradHost; })
                                       << "direrad.host:1";
        QTest::newRow("EOLSERVER") << QByteArray("EOLSERVER=efile.host:2")
                                   << Field([](const FeatureSettings& s) { return s.filing.efileHost; })
                                   << "efile.host:2";
        QTest::newRow("T1013SERVER") << QByteArray("T1013SERVER=t1013.host:3")
                                     << Field([](const FeatureSettings& s) { return s.filing.t1013Host; })
                                     << "t1013.host:3";
        QTest::newRow("voDarevivoWebServer") << QByteArray("voDarevivoWebServer=maker.host")
                                             << Field([](const FeatureSettings& s) { return s.filing.makerWebHost; })
                                             << "maker.host";
        QTest::newRow("QuillorServer") << QByteArray("QuillorServer=esign.host:4")
                                       << Field([](const FeatureSettings& s) { return s.esign.server; })
                                       << "esign.host:4";
        QTest::newRow("JAVACLASSPATH") << QByteArray("JAVACLASSPATH=/engine/a.jar")
                                       << Field([](const FeatureSettings& s) { return s.print.classPath; })
                                       << "/engine/a.jar";
        QTest::newRow("PDFPATH") << QByteArray("PDFPATH=/engine/pdf")
                                 << Field([](const FeatureSettings& s) { return s.print.templateFolder; })
                                 << "/engine/pdf";
        QTest::newRow("XMLPATH") << QByteArray("XMLPATH=/engine/xml")
                                 << Field([](const FeatureSettings& s) { return s.print.layoutFolder; })
                                 << "/engine/xml";
        QTest::newRow("JVMPATH") << QByteArray("JVMPATH=/java/libjvm.so")
                                 << Field([](const FeatureSettings& s) { return s.print.jvmPath; })
                                 << "/java/libjvm.so";
        QTest::newRow("DireradSoftwareCode") << QByteArray("DireradSoftwareCode=123")
                                             << Field([](const FeatureSettings& s) { return s.agencyData.softwareCode; })
                                             << "123";
        QTest::newRow("NOARenderHost") << QByteArray("NOARenderHost=render.host:5")
                                       << Field([](const FeatureSettings& s) { return s.agencyData.noaRenderHost; })
                                       << "render.host:5";
        QTest::newRow("TDDDataFile") << QByteArray("TDDDataFile=/offline/reply.xml")
                                     << Field([](const FeatureSettings& s) { return s.agencyData.dataFile; })
                                     << "/offline/reply.xml";
        // The flags, each turned away from its default.
        QTest::newRow("MODEDEBUG") << QByteArray("MODEDEBUG=1")
                                   << Field([](const FeatureSettings& s) { return onOff(s.testMode); }) << "on";
        QTest::newRow("NoWarningMsg") << QByteArray("NoWarningMsg=1")
                                      << Field([](const FeatureSettings& s) { return onOff(s.filing.noWarningMsg); })
                                      << "on";
        QTest::newRow("PrintHeader") << QByteArray("PrintHeader=0")
                                     << Field([](const FeatureSettings& s) { return onOff(s.print.printHeader); })
                                     << "off";
        QTest::newRow("FullLog") << QByteArray("FullLog=1")
                                 << Field([](const FeatureSettings& s) { return onOff(s.agencyData.fullLog); })
                                 << "on";
        // Values made from file keys by the configuration's own rules.
        QTest::newRow("SoapTimeoutSec")
            << QByteArray("SoapTimeoutSec=45")
            << Field([](const FeatureSettings& s) { return QString::number(s.agencyData.timeoutSeconds); }) << "45";
        QTest::newRow("TDDCallbackPort")
            << QByteArray("MODEDEBUG=1\nTDDCallbackPort=50123")
            << Field([](const FeatureSettings& s) { return QString::number(s.agencyData.callbackPortOverride); })
            << "50123";
        QTest::newRow("EnableGenPrint in test mode")
            << QByteArray("MODEDEBUG=1\nEnableGenPrint=1")
            << Field([](const FeatureSettings& s) { return onOff(s.print.tellSelection); }) << "on";
        QTest::newRow("EnableGenPrint outside test mode")
            << QByteArray("EnableGenPrint=1") << Field([](const FeatureSettings& s) { return onOff(s.print.tellSelection); })
            << "off";
    }
    void fileKeyReachesItsMember()
    {
        QFETCH(QByteArray, line);
        QFETCH(Field, field);
        QFETCH(QString, expected);
        Loaded loaded(line + "\n");
        QCOMPARE(field(featureSettingsFromConfig(loaded.config, loaded.dir.path())), expected);
    }

    // Rows of the settings table, each with a value of its own.
    void tableRowReachesItsMember_data()
    {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<Field>("field");
        QTest::addColumn<QString>("expected");
        const auto text = [](const char* key, const char* value, Field field) {
            QTest::newRow(key) << QByteArray(key) << QString::fromLatin1(value) << field << QString::fromLatin1(value);
        };
        text("RetPdfPath", "/printed/returns", [](const FeatureSettings& s) { return s.pdfFolder; });
        text("BusinessName", "Firm Ltd", [](const FeatureSettings& s) { return s.preparer.firm; });
        text("BusinessAddr", "1 Main St", [](const FeatureSettings& s) { return s.preparer.address; });
        text("BusinessCity", "Ottawa", [](const FeatureSettings& s) { return s.preparer.city; });
        text("BusinessProv", "ON", [](const FeatureSettings& s) { return s.preparer.province; });
        text("BusinessPostcode", "K1A 0B1", [](const FeatureSettings& s) { return s.preparer.postcode; });
        text("BusinessPhone", "(613)555-0100", [](const FeatureSettings& s) { return s.preparer.phone; });
        text("BusinessEFileNum", "A1234", [](const FeatureSettings& s) { return s.filing.efileNumber; });
        text("BusinessEFilePassword", "efile-secret", [](const FeatureSettings& s) { return s.filing.efilePassword; });
        text("QuillorEmail", "preparer@example.test", [](const FeatureSettings& s) { return s.esign.email; });
        text("QuillorPswd", "account-secret", [](const FeatureSettings& s) { return s.esign.password; });
        text("CustomizedClientLetter_Refused", "{\"version\":4,\"reason\":\"too large\"}",
             [](const FeatureSettings& s) { return s.esign.clientLetterRefused; });
        QTest::newRow("CustomizedClientLetter_Ver")
            << QByteArray("CustomizedClientLetter_Ver") << "7"
            << Field([](const FeatureSettings& s) { return QString::number(s.esign.clientLetterVersion); }) << "7";
        QTest::newRow("PdfPathSameAsRet")
            << QByteArray("PdfPathSameAsRet") << "1"
            << Field([](const FeatureSettings& s) { return onOff(s.print.pdfBesideReturn); }) << "on";
        QTest::newRow("PrntClientLetter")
            << QByteArray("PrntClientLetter") << "1"
            << Field([](const FeatureSettings& s) { return onOff(s.print.clientLetterByDefault); }) << "on";
        QTest::newRow("FilingReport") << QByteArray("FilingReport") << "1"
                                      << Field([](const FeatureSettings& s) { return onOff(s.esign.filingReport); })
                                      << "on";
        QTest::newRow("CustomizedClientLetter")
            << QByteArray("CustomizedClientLetter") << "1"
            << Field([](const FeatureSettings& s) { return onOff(s.esign.customizedClientLetter); }) << "on";
    }
    void tableRowReachesItsMember()
    {
        QFETCH(QByteArray, key);
        QFETCH(QString, stored);
        QFETCH(Field, field);
        QFETCH(QString, expected);
        StoreFixture store;
        QVERIFY(store.open() >= 0);
        QVERIFY(store.manager().saveParameter(key.constData(), CString(stored)) >= 0);
        Loaded loaded{QByteArray()};
        CString lastOpen, lastImport;
        Settings::Target target{loaded.config, lastOpen, lastImport};
        Settings::readAll(store.manager(), target);
        QCOMPARE(field(featureSettingsFromConfig(loaded.config, loaded.dir.path())), expected);
    }

    // Every key the list keeps in the file is read from the file into the
    // member of its row (two spellings of one key fill one member: the later
    // line wins).
    void everyFileKeyIsRead()
    {
        CT1AppConfig config;
        CString lastOpen, lastImport;
        Settings::Target target{config, lastOpen, lastImport};
        QByteArray file;
        std::map<const void*, QString> expected;
        int n = 0;
        for (const Settings::Row& row : Settings::allRows()) {
            if (!(row.stores & Settings::InFile))
                continue;
            ++n;
            const Settings::Member member = row.member(target);
            QString value;
            if (auto* const* flag = std::get_if<bool*>(&member))
                // Each flag away from its default.
                value = **flag ? QStringLiteral("0") : QStringLiteral("1");
            else
                value = QStringLiteral("value-%1").arg(n);
            file += QByteArray(row.key) + "=" + value.toLatin1() + "\n";
            expected[std::visit([](auto* p) { return static_cast<const void*>(p); }, member)] = value;
        }
        QTemporaryDir dir;
        const QString path = dir.filePath("gr_path.ini");
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(file);
        out.close();
        QVERIFY(config.readConfigFile(path.toUtf8().constData()));
        for (const Settings::Row& row : Settings::allRows()) {
            if (!(row.stores & Settings::InFile))
                continue;
            const Settings::Member member = row.member(target);
            const QString want = expected[std::visit([](auto* p) { return static_cast<const void*>(p); }, member)];
            if (auto* const* text = std::get_if<CString*>(&member))
                QVERIFY2(QString(**text) == want, row.key);
            else if (auto* const* flag = std::get_if<bool*>(&member))
                QVERIFY2(**flag == (want == QLatin1String("1")), row.key);
            else
                QFAIL(qPrintable(QStringLiteral("%1: the file holds texts and flags only").arg(row.key)));
        }
    }

    // Text feeds text and numbers or flags feed numbers or flags, and each
    // snapshot member has one row at most.
    void snapshotMembersAreFedOnce()
    {
        CT1AppConfig config;
        CString lastOpen, lastImport;
        Settings::Target target{config, lastOpen, lastImport};
        FeatureSettings snapshot;
        QSet<const void*> fed;
        for (const Settings::Row& row : Settings::allRows()) {
            if (!row.snapshot)
                continue;
            const Settings::SnapshotMember to = row.snapshot(snapshot);
            const Settings::Member from = row.member(target);
            const void* address = std::visit([](auto* p) { return static_cast<const void*>(p); }, to);
            QVERIFY2(!fed.contains(address), row.key);
            fed.insert(address);
            const bool textTo = std::holds_alternative<QString*>(to);
            const bool textFrom = std::holds_alternative<CString*>(from);
            QVERIFY2(textTo == textFrom, row.key);
        }
    }
};

QTEST_GUILESS_MAIN(TestSettingSnapshot)
#include "tst_settingsnapshot.moc"
