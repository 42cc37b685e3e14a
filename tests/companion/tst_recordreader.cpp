// The record reader reads from memory what the stream would read, fails
// where the stream would fail, and leaves the stream where it stopped.
#include <QtTest>

#include "companion/forms/fields.h"
#include "companion/forms/fieldowner.h"
#include "companion/forms/mydatastream.h"
#include "companion/forms/recordreader.h"
#include "companion/forms/reservedarea.h"

namespace {

class TwoNumbers : public CFieldOwner
{
public:
    CIntField count{this, 1, "Count", "", "Count"};
    CFloatField amount{this, 2, "Amount", "", "Amount"};
};

// A header, an object, the reserved area and a trailing number, as a record lays them out.
QByteArray sampleRecord()
{
    QByteArray bytes;
    MyDataStream out(&bytes, QIODevice::WriteOnly);
    out << qint32(7) << qint8(-3) << quint32(0xA1B2C3D4u);
    TwoNumbers object;
    object.count.m_value = 12;
    object.amount.m_value = 345.67;
    object.storeFields(out);
    CReservedArea area;
    area.SetString(1, CString("marker"));
    area.writeToArchive(out);
    out << qint32(-99);
    return bytes;
}

// Reads the sample record with a reader over stream; the figures read, in order.
QString readSample(MyDataStream& stream)
{
    QStringList read;
    {
        RecordReader in(stream);
        qint32 first = 0;
        qint8 second = 0;
        quint32 third = 0;
        in >> first >> second >> third;
        read << QString::number(first) << QString::number(second) << QString::number(third, 16);
        TwoNumbers object;
        read << QString::number(object.loadFields(in, 1)) << QString::number(object.count.m_value)
             << QString::number(object.amount.m_value);
        CReservedArea area;
        read << QString::number(in.throughStream([&](MyDataStream& s) { return area.readFromArchive(s); }))
             << area.GetString(1);
        qint32 last = 0;
        in >> last;
        read << QString::number(last) << QString::number(in.ok());
    }
    return read.join(QLatin1Char(' '));
}

} // namespace

class TestRecordReader : public QObject
{
    Q_OBJECT
private slots:
    void readsAsTheStreamDoes();
    void leavesTheStreamWhereItStopped();
    void shortReads_data();
    void shortReads();
    void damagedObjectLengthIsRefused();
};

void TestRecordReader::readsAsTheStreamDoes()
{
    QByteArray bytes = sampleRecord();
    MyDataStream memory(&bytes, QIODevice::ReadOnly);
    QTemporaryFile file;
    QVERIFY(file.open());
    file.write(bytes);
    QVERIFY(file.seek(0));
    MyDataStream onFile(&file);

    // Read from the bytes in memory, and through the stream of a file.
    const QString expected = QStringLiteral("7 -3 a1b2c3d4 0 12 345.67 1 marker -99 1");
    QCOMPARE(readSample(memory), expected);
    QCOMPARE(readSample(onFile), expected);
}

void TestRecordReader::leavesTheStreamWhereItStopped()
{
    QByteArray bytes;
    {
        MyDataStream out(&bytes, QIODevice::WriteOnly);
        out << qint32(1) << qint32(2) << qint32(3) << qint32(4);
    }
    MyDataStream stream(&bytes, QIODevice::ReadOnly);
    qint32 value = 0;
    stream >> value; // a reader starts where the stream stands
    {
        RecordReader in(stream);
        in >> value;
        QCOMPARE(value, 2);
        // The stream reads from the reader's position, and the reader goes on after it.
        QCOMPARE(in.throughStream([](MyDataStream& s) {
                     qint32 third = 0;
                     s >> third;
                     return third;
                 }),
                 3);
        in >> value;
        QCOMPARE(value, 4);
    }
    QVERIFY(stream.atEnd());
    QCOMPARE(stream.status(), QDataStream::Ok);
}

void TestRecordReader::shortReads_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("nothing") << QByteArray();
    QTest::newRow("three of four bytes") << QByteArray("\x01\x02\x03", 3);
}

void TestRecordReader::shortReads()
{
    // What the stream reads from too few bytes, the reader reads from memory.
    QFETCH(QByteArray, bytes);
    MyDataStream direct(&bytes, QIODevice::ReadOnly);
    qint32 streamValue = 1;
    direct >> streamValue;

    MyDataStream stream(&bytes, QIODevice::ReadOnly);
    qint32 value = 1;
    {
        RecordReader in(stream);
        in >> value;
        QVERIFY(!in.ok());
        QCOMPARE(in.take(1), nullptr); // at the end
    }
    QCOMPARE(value, streamValue);
    QCOMPARE(value, 0);
    QCOMPARE(stream.status(), direct.status());
    QCOMPARE(stream.status(), QDataStream::ReadPastEnd);
    QCOMPARE(stream.device()->pos(), direct.device()->pos());
}

void TestRecordReader::damagedObjectLengthIsRefused()
{
    QByteArray bytes;
    {
        MyDataStream out(&bytes, QIODevice::WriteOnly);
        TwoNumbers object;
        object.count.m_value = 5;
        object.storeFields(out);
    }
    // A length past the bytes there: the object keeps its start values.
    QByteArray cut = bytes.left(bytes.size() - 3);
    MyDataStream stream(&cut, QIODevice::ReadOnly);
    RecordReader in(stream);
    TwoNumbers object;
    object.count.m_value = 9;
    QCOMPARE(object.loadFields(in, 1), int(CFieldOwner::SerialStreamFailed));
    QCOMPARE(object.count.m_value, 0);
    QCOMPARE(stream.status(), QDataStream::ReadPastEnd);

    // A length beyond any object's.
    QByteArray huge;
    {
        MyDataStream out(&huge, QIODevice::WriteOnly);
        out << quint32(CFieldOwner::kMaxObjectBytes + 1);
    }
    MyDataStream hugeStream(&huge, QIODevice::ReadOnly);
    RecordReader hugeIn(hugeStream);
    QCOMPARE(object.loadFields(hugeIn, 1), int(CFieldOwner::SerialLengthRefused));
    QCOMPARE(hugeStream.status(), QDataStream::ReadCorruptData);
}

QTEST_GUILESS_MAIN(TestRecordReader)
#include "tst_recordreader.moc"
