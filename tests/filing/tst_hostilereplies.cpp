// The agency's filing replies built by a hostile server to get elements
// nested 100,000 deep past the depth guard: each construct that may stand
// before a nesting, on the terms, the return and the EFILE readers. Each is
// refused unparsed, with the reason, and nothing crashes. So is a reply
// whose one element holds so many attributes, or whose start tag is so long,
// that the parser's check of repeated names would hold the reader for
// minutes, and one whose tree would take gigabytes: each reader answers at
// once.
#include <QtTest>

#include "common/hostilexml.h"
#include "filing/direradreturn.h"
#include "filing/direradterms.h"
#include "filing/efileexchange.h"
#include "filing/soapfilingresult.h"

namespace {

const QString kRefused = QStringLiteral("Refused a malformed reply: it nests elements more than 256 levels deep.");

std::string inEnvelope(const QByteArray& fragment)
{
    return ("<soapenv:Envelope xmlns:soapenv='urn:s'><soapenv:Body>" + fragment + "</soapenv:Body></soapenv:Envelope>")
        .toStdString();
}

// The readers that take the text as UTF-8 get every row; the terms reader
// lets the parser guess the encoding.
void addRows(bool readAsUtf8)
{
    QTest::addColumn<QByteArray>("fragment");
    for (const auto& row : hostilexml::constructsBeforeNesting(readAsUtf8))
        QTest::newRow(row.first) << row.second;
}

} // namespace

class TestHostileReplies : public QObject
{
    Q_OBJECT

private slots:
    void terms_data() { addRows(false); }
    void terms()
    {
        QFETCH(QByteArray, fragment);
        SoapFilingResult r(SoapFilingResult::KindTerms);
        QCOMPARE(parseDireradTermSoapResponseResult(inEnvelope(fragment), &r), -1);
        QVERIFY(!r.m_bAccepted);
        QCOMPARE(QString(r.m_strMessage), kRefused);
    }

    void direradReturn_data() { addRows(true); }
    void direradReturn()
    {
        QFETCH(QByteArray, fragment);
        for (const int kind : {int(SoapFilingResult::KindT1Return), int(SoapFilingResult::KindT1135)}) {
            SoapFilingResult r(kind);
            QCOMPARE(parseDireradSoapResponseResult(nullptr, kind, inEnvelope(fragment), &r), int(FilingReplyNotXml));
            QVERIFY(!r.m_bAccepted);
            QCOMPARE(QString(r.m_strCodes), QStringLiteral("response error"));
            QCOMPARE(QString(r.m_strMessage), kRefused);
        }
    }

    void tagBounds_data()
    {
        QTest::addColumn<QByteArray>("fragment");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("200,000 attributes")
            << hostilexml::manyAttributes()
            << QStringLiteral("Refused a malformed reply: an element in it holds more than 256 attributes.");
        QTest::newRow("a start tag of two megabytes")
            << hostilexml::startTagOfLength(2 << 20)
            << QStringLiteral("Refused a malformed reply: a start tag in it is longer than 65536 bytes.");
    }

    // Within the depth and tag bounds, but a tree of millions of nodes
    // (gigabytes, seconds) or a lookup among thousands of declarations:
    // refused unparsed by each reader with the guard's sentence (the time
    // each takes is measured in bench_replybounds).
    void costlyShapes_data()
    {
        QTest::addColumn<QByteArray>("fragment");
        QTest::addColumn<QString>("refusal");
        for (const hostilexml::CostlyShape& shape : hostilexml::costlyShapes())
            QTest::newRow(shape.name) << shape.fragment << QString::fromLatin1(shape.refusal);
    }
    void costlyShapes()
    {
        QFETCH(QByteArray, fragment);
        QFETCH(QString, refusal);
        const std::string reply = inEnvelope(fragment);
        SoapFilingResult terms(SoapFilingResult::KindTerms);
        QCOMPARE(parseDireradTermSoapResponseResult(reply, &terms), -1);
        QCOMPARE(QString(terms.m_strMessage), refusal);
        for (const int kind : {int(SoapFilingResult::KindT1Return), int(SoapFilingResult::KindT1135)}) {
            SoapFilingResult direrad(kind);
            QCOMPARE(parseDireradSoapResponseResult(nullptr, kind, reply, &direrad), int(FilingReplyNotXml));
            QVERIFY(!direrad.m_bAccepted);
            QCOMPARE(QString(direrad.m_strMessage), refusal);
            SoapFilingResult efile(kind);
            QCOMPARE(parseEOLSoapResponseResult(nullptr, reply, kind, &efile), int(EfileReplyNotXml));
            QVERIFY(!efile.m_bAccepted);
            QCOMPARE(QString(efile.m_strMessage), refusal);
        }
    }
    void tagBounds()
    {
        QFETCH(QByteArray, fragment);
        QFETCH(QString, refusal);
        const std::string reply = inEnvelope(fragment);
        // Each reader gives the guard's sentence, which it gives before any
        // parser reads the reply (unguarded, one reading of 200,000
        // attributes takes minutes).
        SoapFilingResult terms(SoapFilingResult::KindTerms);
        QCOMPARE(parseDireradTermSoapResponseResult(reply, &terms), -1);
        QCOMPARE(QString(terms.m_strMessage), refusal);
        for (const int kind : {int(SoapFilingResult::KindT1Return), int(SoapFilingResult::KindT1135)}) {
            SoapFilingResult direrad(kind);
            QCOMPARE(parseDireradSoapResponseResult(nullptr, kind, reply, &direrad), int(FilingReplyNotXml));
            QCOMPARE(QString(direrad.m_strMessage), refusal);
            SoapFilingResult efile(kind);
            QCOMPARE(parseEOLSoapResponseResult(nullptr, reply, kind, &efile), int(EfileReplyNotXml));
            QCOMPARE(QString(efile.m_strMessage), refusal);
        }
    }

    void efile_data() { addRows(true); }
    void efile()
    {
        QFETCH(QByteArray, fragment);
        for (const int kind : {int(SoapFilingResult::KindT1Return), int(SoapFilingResult::KindT1135)}) {
            SoapFilingResult r(kind);
            QCOMPARE(parseEOLSoapResponseResult(nullptr, inEnvelope(fragment), kind, &r), int(EfileReplyNotXml));
            QVERIFY(!r.m_bAccepted);
            QCOMPARE(QString(r.m_strMessage), kRefused);
        }
    }
};

QTEST_GUILESS_MAIN(TestHostileReplies)
#include "tst_hostilereplies.moc"
