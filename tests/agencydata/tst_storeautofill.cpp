/*
 * Tests how an Auto-fill record is saved through TDDTaxDataOnePerson::saveToSqliteDB into the
 * store that AgencyStoreFixture opens, then reads the tables and log lines back. The first save
 * for a SIN adds a taxpayer row and a tb_taxdata row holding the item, its HTML report and a
 * create time. Later saves replace that row whatever their year. Written forms of one SIN with
 * spaces or dashes resolve to one taxpayer stored as nine digits. SQLite triggers force failures
 * to show that a failed save leaves earlier rows in place, and other tests show that malformed
 * SINs are refused and that log lines mask the SIN.
 */
#include "storefixture.h"

#include "agencydata/records/tddtaxdataoneperson.h"
#include "agencydata/tddstore.h"

#include <QtTest>

namespace {

// The remark holds a non-ASCII letter as UTF-8 bytes, so the storage-type check covers multibyte
// text. The 2023 item differs in text, so a replacement can be seen.
const std::string kItem2024 = "<IndividualIncomeTaxDataItem><IndividualTaxpayerIdentifier>x</IndividualTaxpayerIdentifier>"
                              "<Remark>2024, Montr\xc3\xa9" "al</Remark></IndividualIncomeTaxDataItem>";
const std::string kItem2023 = "<IndividualIncomeTaxDataItem><Remark>2023</Remark></IndividualIncomeTaxDataItem>";

// Each save uses a new record for the given year. The tests expect 1 for a stored record and 0 for
// a refused or failed one.
int save(AgencyStoreFixture& store, const std::string& sin, int year, const std::string& item)
{
    TDDTaxDataOnePerson record(year);
    return record.saveToSqliteDB(store.worker(), store.log(), sin, item);
}

} // namespace

class TestStoreAutoFill : public QObject
{
    Q_OBJECT
private slots:
    void firstSaveAddsTheTaxpayerAndLogsEachStep();
    void laterSaveReplacesTheRecordWhateverTheYear();
    void writtenFormsOfOneSinFindOneTaxpayer_data();
    void writtenFormsOfOneSinFindOneTaxpayer();
    void failedInsertKeepsTheEarlierRecord();
    void failedTaxpayerRowStoresNothing();
    void sinThatIsNotNineDigitsIsRefused();
    void logLinesNeverHoldASin();
};

void TestStoreAutoFill::firstSaveAddsTheTaxpayerAndLogsEachStep()
{
    AgencyStoreFixture store;
    QCOMPARE(save(store, "046454286", 2024, kItem2024), 1);

    // The exact log sequence of a first save: the lookup misses, then the taxpayer row and the
    // data row are written.
    QCOMPARE(store.logLines(), (QStringList{"cannot locate id=0", "save into id=1", "save into db=2"}));
    // The name column stays empty, and the SIN is stored as given.
    QCOMPARE(store.column("select id || '|' || name || '|' || sin from tb_taxpayers"), QStringList{"1||046454286"});
    QCOMPARE(store.column("select uid || '|' || taxyear || '|' || data1 from tb_taxdata"),
             QStringList{"1|2024|" + QString::fromStdString(kItem2024)});
    // The report is stored beside the item, headed with the taxpayer.
    const QStringList html = store.column("select html1 from tb_taxdata");
    QCOMPARE(html.size(), 1);
    QVERIFY(html.first().contains("046454286"));
    QVERIFY(html.first().contains("Summary"));
    QVERIFY(!store.column("select create_time from tb_taxdata").first().isEmpty());
    // Stored as text of the database, as every reader and older file has
    // them, though they go to the database as their UTF-8 bytes.
    QCOMPARE(store.column("select typeof(data1) || '|' || typeof(html1) from tb_taxdata"),
             QStringList{"text|text"});
}

void TestStoreAutoFill::laterSaveReplacesTheRecordWhateverTheYear()
{
    AgencyStoreFixture store;
    QCOMPARE(save(store, "046454286", 2024, kItem2024), 1);
    // A second save for the same SIN with another year must still succeed and leave one row, now
    // for 2023.
    QCOMPARE(save(store, "046454286", 2023, kItem2023), 1);

    QCOMPARE(store.column("select uid || '|' || taxyear || '|' || data1 from tb_taxdata"),
             QStringList{"1|2023|" + QString::fromStdString(kItem2023)});
    QCOMPARE(store.count("tb_taxpayers"), 1);
    // The second save found the taxpayer: no "cannot locate" this time.
    QCOMPARE(store.logLines().mid(3), (QStringList{"save into id=1", "save into db=2"}));
}

void TestStoreAutoFill::writtenFormsOfOneSinFindOneTaxpayer_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::newRow("spaces") << "046454286" << "046 454 286";
    QTest::newRow("dashes first") << "046-454-286" << "046454286";
}

void TestStoreAutoFill::writtenFormsOfOneSinFindOneTaxpayer()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    AgencyStoreFixture store;
    QCOMPARE(save(store, first.toStdString(), 2024, kItem2024), 1);
    // A lookup by the other written form must find the taxpayer that the first save created, id 1.
    QCOMPARE(locateIDForSIN(store.worker(), second.toUtf8().constData()), 1);
    QCOMPARE(save(store, second.toStdString(), 2024, kItem2023), 1);

    // The stored SIN is digits only, whichever form was saved first. For example, "046-454-286" is
    // kept as "046454286".
    QCOMPARE(store.column("select sin from tb_taxpayers"), QStringList{"046454286"});
    QCOMPARE(store.column("select uid || '|' || data1 from tb_taxdata"),
             QStringList{"1|" + QString::fromStdString(kItem2023)});
}

void TestStoreAutoFill::failedInsertKeepsTheEarlierRecord()
{
    AgencyStoreFixture store;
    QCOMPARE(save(store, "046454286", 2024, kItem2024), 1);
    // From here every insert into tb_taxdata aborts, so the replacing save fails at its insert.
    store.exec("create trigger refuse_taxdata before insert on tb_taxdata "
               "begin select raise(abort, 'refused by the test'); end");

    QCOMPARE(save(store, "046454286", 2023, kItem2023), 0);

    // The 2024 row is still there, so the failed save's earlier steps did not stay.
    QCOMPARE(store.column("select uid || '|' || taxyear || '|' || data1 from tb_taxdata"),
             QStringList{"1|2024|" + QString::fromStdString(kItem2024)});
    QCOMPARE(store.logLines().last(), QStringLiteral("failed to save into db"));
    // The connection is usable again: nothing was left half-done.
    store.exec("drop trigger refuse_taxdata");
    // Once the trigger is gone, the same save succeeds on the same connection.
    QCOMPARE(save(store, "046454286", 2023, kItem2023), 1);
}

void TestStoreAutoFill::failedTaxpayerRowStoresNothing()
{
    AgencyStoreFixture store;
    // The taxpayer insert aborts, so the save fails at its first write.
    store.exec("create trigger refuse_taxpayer before insert on tb_taxpayers "
               "begin select raise(abort, 'refused by the test'); end");

    QCOMPARE(save(store, "046454286", 2024, kItem2024), 0);

    QCOMPARE(store.count("tb_taxdata"), 0);
    QCOMPARE(store.count("tb_taxpayers"), 0);
    // After the lookup miss, the log goes straight to the failure line.
    QCOMPARE(store.logLines(), (QStringList{"cannot locate id=0", "failed to save into db"}));
}

void TestStoreAutoFill::sinThatIsNotNineDigitsIsRefused()
{
    AgencyStoreFixture store;
    // Eight digits, and nine characters ending in a letter, are both refused. A ten-digit SIN
    // makes saveSINReturnID return id 0.
    QCOMPARE(save(store, "04645428", 2024, kItem2024), 0);
    QCOMPARE(save(store, "04645428X", 2024, kItem2024), 0);
    QCOMPARE(saveSINReturnID(store.worker(), "0464542861"), 0);
    QCOMPARE(store.count("tb_taxpayers"), 0);
    QCOMPARE(store.count("tb_taxdata"), 0);
}

void TestStoreAutoFill::logLinesNeverHoldASin()
{
    AgencyStoreFixture store;
    // The SIN in a formatted log line is masked to its last four digits, for example xxxxx4286.
    // This also holds for the spaced form on the next line.
    writeStoreLog(store.log(), "skipping %d (%s)\n", 2, "046454286");
    writeStoreLog(store.log(), "save %d (%s)\n", 3, "046 454 286");
    QCOMPARE(store.logLines(), (QStringList{"skipping 2 (xxxxx4286)", "save 3 (xxxxx4286)"}));
}

QTEST_GUILESS_MAIN(TestStoreAutoFill)
#include "tst_storeautofill.moc"
