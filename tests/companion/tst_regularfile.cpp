#include <QtTest>

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <optional>

#include "common/specialfiles.h"
#include "common/testhome.h"
#include "companion/core/regularfile.h"

// Reading a file whole, as return files are read: only regular files, the
// bound checked before anything is read, and a FIFO, a folder or a missing
// name refused at once (a FIFO's open would otherwise wait for a writer).
class TestRegularFile : public QObject
{
    Q_OBJECT
private slots:
    void wholeRead_data();
    void wholeRead();
    void readsALargeFileWhole();
};

Q_DECLARE_METATYPE(WholeFileRead)

void TestRegularFile::wholeRead_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<qint64>("maxBytes");
    QTest::addColumn<WholeFileRead>("expected");

    const QByteArray bytes("return\0file\xff bytes", 18);
    QTest::newRow("regular file") << "file" << bytes << qint64(1024) << WholeFileRead::Read;
    QTest::newRow("exactly the bound") << "file" << bytes << qint64(bytes.size()) << WholeFileRead::Read;
    QTest::newRow("one byte over the bound") << "file" << bytes << qint64(bytes.size() - 1) << WholeFileRead::TooLarge;
    QTest::newRow("empty file") << "file" << QByteArray() << qint64(1024) << WholeFileRead::Read;
    QTest::newRow("missing") << "missing" << QByteArray() << qint64(1024) << WholeFileRead::NotOpened;
    QTest::newRow("folder") << "folder" << QByteArray() << qint64(1024) << WholeFileRead::NotOpened;
    QTest::newRow("FIFO without a writer") << "fifo" << QByteArray() << qint64(1024) << WholeFileRead::NotOpened;
    QTest::newRow("symbolic link to a file") << "link" << bytes << qint64(1024) << WholeFileRead::Read;
}

void TestRegularFile::wholeRead()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, content);
    QFETCH(qint64, maxBytes);
    QFETCH(WholeFileRead, expected);

    TestHome home;
    const QString path = home.filePath("return.r24");
    if (kind == "file" || kind == "link") {
        const QString target = kind == "link" ? home.filePath("target.r24") : path;
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(content), qint64(content.size()));
        file.close();
        if (kind == "link")
            QVERIFY(QFile::link(target, path));
    } else if (kind == "folder") {
        QVERIFY(QDir().mkpath(path));
    } else if (kind == "fifo") {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    }

    QByteArray read("stale");
    // Only a FIFO has a writer to wait for (a regular file opens for
    // writing whenever asked).
    std::optional<FifoReleaser> releaser;
    if (kind == "fifo")
        releaser.emplace(path);
    QCOMPARE(readRegularFileWhole(QFile::encodeName(path), maxBytes, read), expected);
    QVERIFY2(!releaser || !releaser->released(), "the read waited for a writer");
    if (expected == WholeFileRead::Read)
        QCOMPARE(read, content);
    else
        QVERIFY(read.isEmpty());
}

void TestRegularFile::readsALargeFileWhole()
{
    // A few megabytes, as the largest returns hold: every byte, in order.
    TestHome home;
    const QString path = home.filePath("large.r24");
    QByteArray content(3 * 1024 * 1024 + 7, Qt::Uninitialized);
    for (int i = 0; i < content.size(); ++i)
        content[i] = char((i * 131) >> 3);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), qint64(content.size()));
    file.close();

    QByteArray read;
    QCOMPARE(readRegularFileWhole(QFile::encodeName(path), 16 << 20, read), WholeFileRead::Read);
    QCOMPARE(read.size(), content.size());
    QVERIFY(read == content);
}

QTEST_GUILESS_MAIN(TestRegularFile)
#include "tst_regularfile.moc"
