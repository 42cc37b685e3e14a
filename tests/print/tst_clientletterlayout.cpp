// The check a downloaded client-letter layout passes before the print engine
// may read it, and the thread it runs on: a layout the guard refuses (a
// DOCTYPE among its refusals) or whose fields the engine could not place is
// no layout, with the reason; one of 100,000 elements is read on a thread of
// its own while the window's thread goes on.
#include <QtTest>

#include "common/hostilexml.h"
#include "companion/core/workerguard.h"
#include "print/esign/clientletterlayout.h"

#include <new>

#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

namespace {

QString written(const QTemporaryDir& dir, const QByteArray& text)
{
    const QString path = dir.filePath(QStringLiteral("t1_clientletter_own.xml"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        return QString();
    return path;
}

} // namespace

class TestClientLetterLayout : public QObject
{
    Q_OBJECT

private slots:
    void layouts_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("refusal");
        const QString nodes = "the layout is refused: it holds more than 200000 elements, attributes and other nodes.";
        const QString scopes =
            "the layout is refused: more than 64 namespace declarations are in scope at one place in it.";
        const QString doctype = "the layout is refused: it holds a document type declaration (DOCTYPE).";
        QTest::newRow("a small layout") << QByteArray("<?xml version=\"1.0\"?><form name=\"letter\"/>\n") << QString();
        QTest::newRow("fields as the engine places them")
            << QByteArray("<form><field name=\"clientName\" page=\"1\" x=\"72\" y=\" 640.5 \" size=\"11\"/>"
                          "<field name=\"date\" x=\"+7.e1\" y=\"1E2\"/></form>")
            << QString();
        QTest::newRow("100,000 prefixed elements under 64 declarations")
            << hostilexml::namespaceScopes(8, 8, 100000) << QString();
        QTest::newRow("30,000 elements under 250 x 255 declarations")
            << hostilexml::namespaceScopes(250, 255, 30000) << scopes;
        QTest::newRow("100,000 elements under 250 x 255 declarations")
            << hostilexml::namespaceScopes(250, 255, 100000) << scopes;
        QTest::newRow("14 million empty elements") << "<r>" + hostilexml::emptySiblings() + "</r>" << nodes;
        QTest::newRow("nested 100,000 deep")
            << hostilexml::nesting() << "the layout is refused: it nests elements more than 256 levels deep.";
        QTest::newRow("not well-formed")
            << QByteArray("<form><a></form>")
            << "the layout is not well-formed XML (Opening and ending tag mismatch., line 1, column 16).";
        QTest::newRow("a declaration alone")
            << QByteArray("<?xml version=\"1.0\"?>")
            << "the layout is not well-formed XML (Premature end of document., line 1, column 21).";
        QTest::newRow("empty") << QByteArray() << "the layout is empty.";
        // The engine refuses a DOCTYPE, and the reader here would expand
        // its entities: refused unread, however few references it holds.
        QTest::newRow("a DOCTYPE without entities")
            << QByteArray("<!DOCTYPE form><form><field name=\"date\" x=\"1\" y=\"2\"/></form>") << doctype;
        QTest::newRow("304 KB: 100,000 references to 4,000 characters") << hostilexml::entityLayout(100000) << doctype;
        QTest::newRow("994 KB: 330,000 references to 4,000 characters") << hostilexml::entityLayout(330000) << doctype;
        // A reader that decodes UTF-16 or UTF-32 reads a DOCTYPE where a scan
        // of the bytes finds none: an internal entity referred to 100,000
        // times, an external SYSTEM entity and a parameter entity. Refused
        // for the encoding before any reader sees them.
        for (const auto& [name, encoding] : hostilexml::foreignEncodings())
            QTest::newRow(name) << hostilexml::inEncoding(hostilexml::entitiesOfEveryKind(100000), encoding)
                                << "the layout is refused: " + QString::fromLatin1(hostilexml::foreignEncodingReason(encoding));
        // The engine reads each field's numbers: one it cannot read would
        // leave the letter without any of the client's facts.
        QTest::newRow("a field without x") << QByteArray("<form><field name=\"clientName\" y=\"2\"/></form>")
                                           << "the layout is refused: its field \"clientName\" has no number as its x.";
        QTest::newRow("a field's y in words")
            << QByteArray("<form><field name=\"date\" x=\"1\" y=\"top\"/></form>")
            << "the layout is refused: its field \"date\" has no number as its y.";
        QTest::newRow("a fractional page")
            << QByteArray("<form><field name=\"date\" page=\"1.5\" x=\"1\" y=\"2\"/></form>")
            << "the layout is refused: its field \"date\" has no number as its page.";
        // The engine's parser refuses a name of more than 1,000 characters.
        QTest::newRow("an element name of 1,000 characters")
            << "<form><" + QByteArray(1000, 'n') + " x=\"1\"/></form>" << QString();
        QTest::newRow("an element name of 1,001 characters")
            << "<form><" + QByteArray(1001, 'n') + " x=\"1\"/></form>"
            << "the layout is refused: a name in it is longer than 1000 characters, which the print engine refuses.";
        QTest::newRow("an attribute name of 1,001 characters")
            << "<form><e " + QByteArray(1001, 'a') + "=\"1\"/></form>"
            << "the layout is refused: a name in it is longer than 1000 characters, which the print engine refuses.";
        // Numbers the engine reads as an infinity, or a place on no page:
        // the engine would draw nothing there, so the letter would fail.
        const QString refused = "the layout is refused: ";
        QTest::newRow("x 1e999") << QByteArray("<form><field name=\"date\" x=\"1e999\" y=\"2\"/></form>")
                                 << refused + "its field \"date\" has x inf, outside any page (0 to 14400).";
        QTest::newRow("x 1e39, past the float's range")
            << QByteArray("<form><field name=\"date\" x=\"1e39\" y=\"2\"/></form>")
            << refused + "its field \"date\" has x inf, outside any page (0 to 14400).";
        QTest::newRow("y of 400 digits")
            << "<form><field name=\"date\" x=\"1\" y=\"" + QByteArray(400, '9') + "\"/></form>"
            << refused + "its field \"date\" has y inf, outside any page (0 to 14400).";
        QTest::newRow("400 digits that make 72")
            << "<form><field name=\"date\" x=\"" + QByteArray(398, '0') + "72\" y=\"2\"/></form>" << QString();
        QTest::newRow("x 1e-50, a zero to the engine")
            << QByteArray("<form><field name=\"date\" x=\"1e-50\" y=\"2\"/></form>") << QString();
        // About 1e-399, past the double's range too, written out: a zero to
        // the engine, not an infinity.
        QTest::newRow("x of 400 decimals, a zero to the engine")
            << "<form><field name=\"date\" x=\"0." + QByteArray(398, '0') + "1\" y=\"2\"/></form>" << QString();
        QTest::newRow("x 1e-399, a zero to the engine")
            << QByteArray("<form><field name=\"date\" x=\"1e-399\" y=\"2\"/></form>") << QString();
        // Refused as the engine reads it, every digit: not "14400", which
        // the page takes.
        QTest::newRow("x 14400.001, past the largest page")
            << QByteArray("<form><field name=\"date\" x=\"14400.001\" y=\"2\"/></form>")
            << refused + "its field \"date\" has x 14400.001, outside any page (0 to 14400).";
        QTest::newRow("a negative x")
            << QByteArray("<form><field name=\"date\" x=\"-1\" y=\"2\"/></form>")
            << refused + "its field \"date\" has x -1, outside any page (0 to 14400).";
        QTest::newRow("y past the largest page")
            << QByteArray("<form><field name=\"date\" x=\"1\" y=\"14400.5\"/></form>")
            << refused + "its field \"date\" has y 14400.5, outside any page (0 to 14400).";
        QTest::newRow("a size near the float's largest on an address")
            << QByteArray("<form><field name=\"address\" x=\"72\" y=\"700\" size=\"3.4e38\"/></form>")
            << refused + "its field \"address\" has size 3.4e+38, not a type size (above 0, at most 144).";
        QTest::newRow("a size 0") << QByteArray("<form><field name=\"date\" x=\"1\" y=\"2\" size=\"0\"/></form>")
                                  << refused + "its field \"date\" has size 0, not a type size (above 0, at most 144).";
        // Five lines of 144 points, 187.2 apart: the fifth at 700 - 748.8.
        QTest::newRow("a large size on an address: its last lines below the page")
            << QByteArray("<form><field name=\"address\" x=\"72\" y=\"700\" size=\"144\"/></form>")
            << refused + "its field \"address\" puts its line 5 at y -48.8, below the page.";
        QTest::newRow("the same size for one line") << QByteArray("<form><field name=\"date\" x=\"72\" y=\"700\" size=\"144\"/></form>")
                                                     << QString();
        QTest::newRow("an address whose fifth line stands at 0")
            << QByteArray("<form><field name=\"address\" x=\"72\" y=\"57.2\" size=\"11\"/></form>") << QString();
        // A reader that follows the declaration fails on a byte the
        // encoding has not: refused for it, not for a missing element.
        QTest::newRow("US-ASCII with a byte above 0x7F")
            << QByteArray("<?xml version=\"1.0\" encoding=\"US-ASCII\"?><form><field name=\"date\" x=\"1\" y=\"2\">"
                          "Caf\xe9</field></form>")
            << refused + "it is not in the encoding it declares, US-ASCII: byte 81 is 0xE9, which US-ASCII does not have.";
        QTest::newRow("ISO-8859-1 with a Windows quote")
            << QByteArray("<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><form name=\"\x93letter\x94\"/>")
            << refused + "it is not in the encoding it declares, ISO-8859-1: byte 55 is 0x93, which ISO-8859-1 does not have.";
        QTest::newRow("ISO-8859-1 with an accented letter")
            << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><form name=\"caf\xe9\"/>") << QString();
        // The reader's first error is the reason, even before an element.
        QTest::newRow("invalid UTF-8") << QByteArray("<?xml version=\"1.0\"?>\xff<form/>")
                                       << "the layout is not well-formed XML (Encountered incorrectly encoded content., "
                                          "line 1, column 21).";
        QTest::newRow("a second encoding")
            << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" encoding=\"UTF-8\"?><form/>")
            << refused + "its XML declaration gives its encoding twice.";
        QTest::newRow("XML 1.1") << QByteArray("<?xml version=\"1.1\"?><form/>")
                                 << "the layout is not well-formed XML (Unsupported XML version., line 1, column 21).";
        QTest::newRow("a size with a unit")
            << QByteArray("<form><field name=\"date\" x=\"1\" y=\"2\" size=\"11pt\"/></form>")
            << "the layout is refused: its field \"date\" has no number as its size.";
    }
    void layouts()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, refusal);
        QTemporaryDir dir;
        const QString path = written(dir, text);
        QVERIFY(!path.isEmpty() || text.isEmpty());
        // Refused with the guard's reason: before any reader expands or
        // builds anything.
        QCOMPARE(clientLetterLayoutRefusal(dir.filePath(QStringLiteral("t1_clientletter_own.xml"))), refusal);
        QCOMPARE(isClientLetterLayout(dir.filePath(QStringLiteral("t1_clientletter_own.xml"))), refusal.isEmpty());
    }

    // Whatever the guard let through, the layout's reader stops at the
    // document type declaration: it reads no element and no reference, so
    // nothing the declaration holds is ever expanded, in any encoding.
    void readerStopsAtTheDoctype_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("contentAt"); // the characters before the root element
        const QByteArray doctypeOnly = "<!DOCTYPE form><form><field name=\"date\" x=\"1\" y=\"2\"/></form>";
        QTest::newRow("a DOCTYPE without entities") << doctypeOnly << int(doctypeOnly.indexOf("<form"));
        const QByteArray layout = hostilexml::entityLayout(100000);
        QTest::newRow("UTF-8, 100,000 references") << layout << int(layout.indexOf("<form"));
        const QByteArray everyKind = hostilexml::entitiesOfEveryKind(100000);
        QTest::newRow("UTF-8, entities of every kind") << everyKind << int(everyKind.indexOf("<form"));
        for (const auto& [name, encoding] : hostilexml::foreignEncodings())
            QTest::newRow(name) << hostilexml::inEncoding(everyKind, encoding)
                                << int(hostilexml::declaringEncoding(everyKind, encoding).indexOf("<form"));
    }
    void readerStopsAtTheDoctype()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, contentAt);
        const ClientLetterLayoutReading reading = readClientLetterLayout(text);
        // Refused at the DOCTYPE; UTF-16 without a mark in the byte order
        // XML reads it in, the reader does not decode at all, and says so.
        if (QTest::currentDataTag() == QByteArray("UTF-16 declared without a BOM"))
            QVERIFY2(reading.refusal.startsWith("the layout is not well-formed XML ("), qPrintable(reading.refusal));
        else
            QCOMPARE(reading.refusal, QString("the layout is refused: it holds a document type declaration (DOCTYPE)."));
        QCOMPARE(reading.elements, 0);
        QCOMPARE(reading.entityReferences, 0);
        QVERIFY2(reading.charactersRead >= 0 && reading.charactersRead <= contentAt,
                 qPrintable(QString::number(reading.charactersRead)));
    }

    // The 100,000-element layout is read on another thread; the calling
    // thread's timers fire meanwhile, and the answer comes back.
    void checkedAside()
    {
        QTemporaryDir dir;
        const QString path = written(dir, hostilexml::namespaceScopes(8, 8, 100000));
        QVERIFY(!path.isEmpty());
        QThread* checkedOn = nullptr;
        bool checking = false;
        bool tickedWhileChecking = false;
        QTimer::singleShot(0, [&] { tickedWhileChecking = checking; });
        checking = true;
        const QString refusal = checkAside([&] {
            checkedOn = QThread::currentThread();
            return clientLetterLayoutRefusal(path);
        });
        checking = false;
        QCOMPARE(refusal, QString());
        QVERIFY(checkedOn && checkedOn != QThread::currentThread());
        QVERIFY(tickedWhileChecking);
    }

    // A refusal comes back from the other thread too.
    void refusalCheckedAside()
    {
        QTemporaryDir dir;
        const QString path = written(dir, hostilexml::namespaceScopes(250, 255, 100000));
        QVERIFY(!path.isEmpty());
        QCOMPARE(checkAside([&] { return clientLetterLayoutRefusal(path); }),
                 QString("the layout is refused: more than 64 namespace declarations are in scope at one place in it."));
    }

    // A check that throws (the test seam plays a check out of memory) is
    // the refusal of that layout; the program goes on.
    void throwingCheckIsARefusal()
    {
        setWorkerFaultForTests([](const char* worker) {
            if (qstrcmp(worker, "client letter layout check") == 0)
                throw std::bad_alloc();
        });
        const QString refusal = checkAside([] { return QString(); });
        setWorkerFaultForTests(nullptr);
        QCOMPARE(refusal, QString("the layout could not be checked: there was not enough memory."));
    }
};

QTEST_GUILESS_MAIN(TestClientLetterLayout)
#include "tst_clientletterlayout.moc"
