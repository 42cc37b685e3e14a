#include "print/hugepages.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Whether the print engine's VM is asked for huge pages: only under a kernel
// setting whose mode in force grants them on request, so that the VM never
// warns of a refusal on the program's output.

class TestHugePages : public QObject
{
    Q_OBJECT
private slots:
    void settingModes_data()
    {
        QTest::addColumn<QByteArray>("setting");
        QTest::addColumn<bool>("offered");
        QTest::newRow("madvise in force") << QByteArray("always [madvise] never\n") << true;
        QTest::newRow("always in force") << QByteArray("[always] madvise never\n") << true;
        QTest::newRow("never in force") << QByteArray("always madvise [never]\n") << false;
        QTest::newRow("older kernel, never") << QByteArray("always [never]\n") << false;
        QTest::newRow("older kernel, always") << QByteArray("[always] never\n") << true;
        QTest::newRow("modes named, none bracketed") << QByteArray("always madvise never\n") << false;
        QTest::newRow("empty") << QByteArray() << false;
    }
    void settingModes()
    {
        QFETCH(QByteArray, setting);
        QFETCH(bool, offered);
        QCOMPARE(hugepages::offeredBy(setting), offered);
    }

    // The file is read as the kernel writes it; a missing one offers nothing.
    void settingFile_data()
    {
        QTest::addColumn<QByteArray>("setting");
        QTest::addColumn<bool>("written");
        QTest::addColumn<bool>("offered");
        QTest::newRow("madvise") << QByteArray("always [madvise] never\n") << true << true;
        QTest::newRow("never") << QByteArray("always madvise [never]\n") << true << false;
        QTest::newRow("no file") << QByteArray() << false << false;
    }
    void settingFile()
    {
        QFETCH(QByteArray, setting);
        QFETCH(bool, written);
        QFETCH(bool, offered);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("enabled"));
        if (written) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(setting), qint64(setting.size()));
        }
        QCOMPARE(hugepages::offeredByKernel(path), offered);
    }
};

QTEST_GUILESS_MAIN(TestHugePages)
#include "tst_hugepages.moc"
