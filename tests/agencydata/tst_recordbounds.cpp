// What an Auto-fill record brings into a return is bounded before the apply:
// a name is cut to the 60 characters of the agency's two name lines, an
// amount of more digits than a money field holds refuses the record with the
// reason, and short texts pass untouched.
#include <QtTest>

#include "agencydata/recordbounds.h"
#include "agencydata/records/taxslipkinds.h"
#include "agencydata/records/tddtaxdataoneperson.h"
#include "agencydata/storedautofillrecord.h"

namespace {

QByteArray item(const QByteArray& slips, const QByteArray& summary = QByteArray())
{
    return "<IndividualIncomeTaxDataItem><IndividualTaxpayerIdentifier>1a4e</IndividualTaxpayerIdentifier>"
           + (summary.isEmpty() ? QByteArray() : "<Summary>" + summary + "</Summary>") + "<Slips>" + slips
           + "</Slips></IndividualIncomeTaxDataItem>";
}

QByteArray t4(const QByteArray& employer, const QByteArray& box14)
{
    return "<T4Slip><EmployerName>" + employer + "</EmployerName><Amount boxNumber=\"14\">" + box14
           + "</Amount></T4Slip>";
}

} // namespace

class TestRecordBounds : public QObject
{
    Q_OBJECT

private slots:
    void bounds_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QString>("refusal"); // empty: applied
        QTest::addColumn<QStringList>("cuts");
        QTest::addColumn<QString>("employer"); // the first slip's, after
        const QString t4Cut = "The T4 Statement of Remuneration Paid (slip 1 of the record): its EmployerName was %1 bytes long: only its "
                              "first 60 characters are kept.";
        const QString box14 = "The T4 Statement of Remuneration Paid (slip 1 of the record): its box 14 holds an amount of %1 digits; the "
                              "return holds amounts of at most 13 digits before the decimal point.";
        QTest::newRow("as the agency sends it") << item(t4("ACME", "41000.00")) << QString() << QStringList()
                                                << "ACME";
        QTest::newRow("a name of 60 characters") << item(t4(QByteArray(60, 'A'), "1.00")) << QString()
                                                 << QStringList() << QString(60, 'A');
        QTest::newRow("a name of 61 characters")
            << item(t4(QByteArray(61, 'A'), "1.00")) << QString() << QStringList{t4Cut.arg(61)} << QString(60, 'A');
        // Cut between characters, never inside one: 70 x "é" is 140 bytes.
        QTest::newRow("accented letters") << item(t4(QString(70, QChar(0xe9)).toUtf8(), "1.00")) << QString()
                                          << QStringList{t4Cut.arg(140)} << QString(60, QChar(0xe9));
        QTest::newRow("a name of 3 MB") << item(t4(QByteArray(3000000, 'N'), "1.00")) << QString()
                                        << QStringList{t4Cut.arg(3000000)} << QString(60, 'N');
        QTest::newRow("13 digits, the most a money field holds")
            << item(t4("ACME", "9999999999999.99")) << QString() << QStringList() << "ACME";
        QTest::newRow("leading zeros are no digits")
            << item(t4("ACME", "000000000000000000001.00")) << QString() << QStringList() << "ACME";
        QTest::newRow("14 digits") << item(t4("ACME", "99999999999999")) << box14.arg(14) << QStringList() << "ACME";
        QTest::newRow("3 million digits") << item(t4("ACME", QByteArray(3000000, '9'))) << box14.arg(3000000)
                                          << QStringList() << "ACME";
        QTest::newRow("an exponent past the bound") << item(t4("ACME", "1e20")) << box14.arg(21) << QStringList()
                                                    << "ACME";
        // The apply reads no exponent: refused here in its words.
        QTest::newRow("an exponent within the bound")
            << item(t4("ACME", "1e8"))
            << "The T4 Statement of Remuneration Paid (slip 1 of the record): its box 14 holds \"1e8\", which is not "
               "an amount."
            << QStringList() << "ACME";
        QTest::newRow("grouped thousands") << item(t4("ACME", "99,999,999,999,999.00")) << box14.arg(14)
                                           << QStringList() << "ACME";
        QTest::newRow("the summary's instalments")
            << item(t4("ACME", "1.00"), "<InstalmentAmount>123456789012345</InstalmentAmount>")
            << "The record's summary holds an amount of 15 digits; the return holds amounts of at most 13 digits "
               "before the decimal point."
            << QStringList() << "ACME";
        QTest::newRow("a box's long words are cut as a name")
            << item("<T5Slip><PayerName>Bank</PayerName><Amount boxNumber=\"27\">" + QByteArray(100, 'U')
                    + "</Amount></T5Slip>")
            << QString()
            << QStringList{"The T5 Statement of Investment Income (slip 1 of the record): its box 27 was 100 bytes long: only its first 60 "
                           "characters are kept."}
            << QString();
        QByteArray many;
        for (int i = 0; i < 12; ++i)
            many += t4(QByteArray(100, 'a' + i), "1.00");
        QStringList manyCuts;
        for (int i = 1; i <= 10; ++i)
            manyCuts << QString(t4Cut).replace("slip 1", QStringLiteral("slip %1").arg(i)).arg(100);
        manyCuts << "2 more name(s) of the record were cut the same way.";
        QTest::newRow("twelve long names: ten told and a count") << item(many) << QString() << manyCuts
                                                                 << QString(60, 'a');
    }
    void bounds()
    {
        QFETCH(QByteArray, xml);
        QFETCH(QString, refusal);
        QFETCH(QStringList, cuts);
        QFETCH(QString, employer);
        TDDTaxDataOnePerson record(2024);
        QString why;
        QCOMPARE(parseStoredAutoFillRecord(xml, record, &why), 1);
        const RecordBounding bounding = boundAutoFillRecord(record);
        QCOMPARE(bounding.refusal, refusal);
        QCOMPARE(bounding.refused, !refusal.isEmpty());
        if (refusal.isEmpty())
            QCOMPARE(bounding.cuts, cuts);
        QVERIFY(record.slipCount() > 0);
        if (auto* first = dynamic_cast<TaxSlipT4*>(record.slips[0].get()))
            QCOMPARE(QString::fromStdString(first->m_employerName), employer);
    }
};

QTEST_GUILESS_MAIN(TestRecordBounds)
#include "tst_recordbounds.moc"
