// The print engine bridge's settings made from a settings snapshot: the
// engine's paths land in their own fields, the PDF folder is the output
// folder, and the header switch follows either way.
#include "model/featuresettings.h"
#include "print/javaenvsettings.h"

#include <QtTest>

namespace {

// Every text differs from every other, so a field copied from the wrong
// member shows; the folders the bridge does not take differ too.
FeatureSettings distinctSnapshot(bool printHeader)
{
    FeatureSettings s;
    s.runFolder = QStringLiteral("/run/folder");
    s.pdfFolder = QStringLiteral("/printed/returns");
    s.noticeFolder = QStringLiteral("/saved/notices");
    s.resourceFolder = QStringLiteral("/program/resources");
    s.print.classPath = QStringLiteral("/engine/a.jar:/engine/b.jar");
    s.print.templateFolder = QStringLiteral("/engine/templates");
    s.print.layoutFolder = QStringLiteral("/engine/layouts");
    s.print.jvmPath = QStringLiteral("/java/lib/libjvm.so");
    s.print.printHeader = printHeader;
    s.print.pdfBesideReturn = !printHeader;
    return s;
}

using Field = QString (*)(const JavaVMEnvSettings&);

} // namespace

Q_DECLARE_METATYPE(Field)

class TestJavaEnvSettings : public QObject
{
    Q_OBJECT
private slots:
    void everyFieldFromItsMember_data()
    {
        QTest::addColumn<Field>("field");
        QTest::addColumn<QString>("expected");
        QTest::newRow("class path") << Field([](const JavaVMEnvSettings& b) { return QString(b.classPath); })
                                    << "/engine/a.jar:/engine/b.jar";
        QTest::newRow("templates") << Field([](const JavaVMEnvSettings& b) { return QString(b.pdfPath); })
                                   << "/engine/templates";
        QTest::newRow("layouts") << Field([](const JavaVMEnvSettings& b) { return QString(b.xmlPath); })
                                 << "/engine/layouts";
        QTest::newRow("runtime") << Field([](const JavaVMEnvSettings& b) { return QString(b.jvmPath); })
                                 << "/java/lib/libjvm.so";
        QTest::newRow("output folder") << Field([](const JavaVMEnvSettings& b) { return QString(b.retPdfPath); })
                                       << "/printed/returns";
    }
    void everyFieldFromItsMember()
    {
        QFETCH(Field, field);
        QFETCH(QString, expected);
        QCOMPARE(field(javaVMEnvSettingsFrom(distinctSnapshot(true))), expected);
    }

    void printHeaderFollowsTheSnapshot_data()
    {
        QTest::addColumn<bool>("printHeader");
        QTest::newRow("on") << true;
        QTest::newRow("off") << false;
    }
    void printHeaderFollowsTheSnapshot()
    {
        QFETCH(bool, printHeader);
        QCOMPARE(javaVMEnvSettingsFrom(distinctSnapshot(printHeader)).printHeader, printHeader);
    }
};

QTEST_GUILESS_MAIN(TestJavaEnvSettings)
#include "tst_javaenvsettings.moc"
