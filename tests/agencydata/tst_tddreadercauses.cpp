// The agency-data readers hand their outcome on as a value: the records
// stored, or the code their callers have always had with the parser's words,
// which the service keeps for the message that ends a session.
#include <QtTest>

#include "agencydata/TddWebService.h"

class TestTddReaderCauses : public QObject
{
    Q_OBJECT
private slots:
    void refusedRepliesSayWhy_data()
    {
        QTest::addColumn<bool>("notice"); // the Express NOA reader, else Auto-fill's
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("cause"); // a part of the words
        const QByteArray nested = QByteArray("<a>").repeated(300) + QByteArray("</a>").repeated(300);
        const QByteArray empty = "<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                                 "<soapenv:Body/></soapenv:Envelope>";
        QTest::newRow("Auto-fill, not XML") << false << QByteArray("<html><body>busy") << -2 << "not well-formed XML";
        QTest::newRow("Auto-fill, nested too deep") << false << nested << -2 << "Refused a malformed reply";
        QTest::newRow("Auto-fill, no delivery") << false << empty << -5 << "holds no tax data delivery";
        QTest::newRow("notice, not XML") << true << QByteArray("<html><body>busy") << -2 << "not well-formed XML";
        QTest::newRow("notice, no notice") << true << empty << -5 << "holds no notice of assessment";
    }

    void refusedRepliesSayWhy()
    {
        QFETCH(bool, notice);
        QFETCH(QByteArray, reply);
        QFETCH(int, code);
        QFETCH(QString, cause);
        TddWebService service;
        const std::string text = reply.toStdString();
        const Result<int> read = notice ? service.readNOATaxData(nullptr, text) : service.readTDDTaxData(nullptr, text);
        QVERIFY(!read);
        QCOMPARE(read.code(), code);
        QVERIFY2(read.failure().message.contains(cause), qPrintable(read.failure().message));
        QVERIFY(service.lastFailureCause().isEmpty());

        // The int readers give the same code and keep the words for the session's end.
        const int stored = notice ? service.parseNOATaxData(nullptr, text) : service.parseTDDTaxData(nullptr, text);
        QCOMPARE(stored, code);
        QCOMPARE(service.lastFailureCause(), read.failure().message);
        service.reset();
        QVERIFY(service.lastFailureCause().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestTddReaderCauses)
#include "tst_tddreadercauses.moc"
