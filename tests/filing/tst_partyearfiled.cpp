// A newcomer's return in what leaves the program: the electronic return
// carries the basic personal amounts prorated by the days resident, the
// taxes and the balance owing as worked by hand in
// tests/common/newcomerreturn.h, and no workers benefit; read back from the
// document. (No T1 barcode is made for a newcomer's or an emigrant's paper
// return: it is filed without one.)
#include <QtTest>

#include "common/newcomerreturn.h"
#include "efilefixture.h"
#include "filedlines.h"
#include "filing/barcodearchive.h"
#include "model/barcodeblock.h"

using namespace efilefixture;
using filedlines::xmlLine;

class TestPartYearFiled : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { installBarcodeBuilder(); }

    // An empty amount: the line is not sent.
    void newcomersLinesLeaveTheProgram_data()
    {
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("amount");
        QTest::newRow("23600 net income") << 23600 << QStringLiteral("29735.00");
        QTest::newRow("30000 basic personal amount, 184 days") << 30000 << QStringLiteral("7895.41");
        QTest::newRow("30800 CPP in full") << 30800 << QStringLiteral("1311.75");
        QTest::newRow("31260 Canada employment amount in full") << 31260 << QStringLiteral("1433.00");
        QTest::newRow("42000 net federal tax") << 42000 << QStringLiteral("2789.53");
        QTest::newRow("58040 Manitoba basic personal amount, 184 days") << 58040 << QStringLiteral("7933.11");
        QTest::newRow("42800 Manitoba tax") << 42800 << QStringLiteral("2159.15");
        QTest::newRow("45300 no workers benefit") << 45300 << QString();
        QTest::newRow("48500 balance owing") << 48500 << QStringLiteral("1948.68");
    }
    void newcomersLinesLeaveTheProgram()
    {
        QFETCH(int, line);
        QFETCH(QString, amount);
        useSoftwareCodes();
        CFamilyTaxData family;
        newcomerreturn::makeReturn(family);
        family.Calculate(-1, nullptr);
        CString xml;
        CString problem;
        QCOMPARE(CreateElectronicFile(family, xml, kDirerad, &problem), int(ElectronicFileBuilt));
        QCOMPARE(xmlLine(QString(xml), line), amount);
    }

    void noBarcodeForANewcomer()
    {
        CFamilyTaxData family;
        newcomerreturn::makeReturn(family);
        family.Calculate(-1, nullptr);
        BarcodeBlock block;
        QVERIFY(!buildBarcodeArchive(*family.getTaxpayer(), block));
    }
};

QTEST_GUILESS_MAIN(TestPartYearFiled)
#include "tst_partyearfiled.moc"
