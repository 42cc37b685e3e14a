// A partner's business income from a T5013 slip in what leaves the program:
// the electronic return and the T1 barcode carry line 13500, the total
// income and the CPP on self-employment it calls for, read back from what
// they hold.
//
// Jean of Ottawa, single: a T4 of 60,000 (CPP withheld (60,000 - 3,500) x
// 5.95 % = 3,361.75) and a T5013 with 5,000 in box 116 (business income,
// line 13500 by the slip's instructions for the recipient). Total income
// 65,000. The 2024 Schedule 8, Part 4: (65,000 - 3,500) x 11.9 % = 7,318.50
// less twice the 3,361.75 withheld = 595.00 payable (line 42100); base part
// 595.00 x 9.9 / 11.9 = 495.00, half of it the credit of line 31000
// (247.50); line 22200 the other half with the first additional 100.00:
// 347.50. Net income 65,000 - 347.50 - 565.00 (line 22215) = 64,087.50;
// the federal and Ontario tax and the balance owing of 2,207.75 as worked in
// tests/common/partnerreturn.h (the same slips; Jean is 49, which changes
// nothing there).
#include <QtTest>

#include "companion/forms/slips/slips_employment.h"
#include "companion/forms/slips/slips_investment.h"
#include "efilefixture.h"
#include "filedlines.h"
#include "filing/barcodearchive.h"
#include "model/barcodeblock.h"

using namespace efilefixture;
using filedlines::barcodeLine;
using filedlines::xmlLine;

namespace {

QByteArray cents(const QString& amount) { return QString(amount).remove(QLatin1Char('.')).toLatin1(); }

void enterPartner(CFamilyTaxData& family)
{
    newFilableJean(family);
    IndividualTaxData& person = *family.getTaxpayer();
    auto& t4 = static_cast<TaxData_Slip_T4&>(*person.NewSlipData(SLIP_T4, 0, 0)->data);
    t4.Province.m_value = kOntario;
    t4.box14EmploymentIncome.m_value = 60000;
    t4.box16CppContributions.m_value = 3361.75;
    t4.box22IncomeTaxDeducted.m_value = 9000;
    auto& t5013 = static_cast<TaxData_Slip_T5013&>(*person.NewSlipData(SLIP_T5013, 0, 0)->data);
    t5013.PayerName.m_value = CString("Elm Street Partners");
    t5013.PartnershipId.m_value = CString("123456789RZ0001");
    t5013.amount08Box116.m_value = 5000;
    family.Calculate(-1, nullptr);
}

} // namespace

class TestPartnershipSlipFiled : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { installBarcodeBuilder(); }

    void partnersLinesLeaveTheProgram_data()
    {
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("amount");
        QTest::newRow("13500 business income") << 13500 << QStringLiteral("5000.00");
        QTest::newRow("15000 total income") << 15000 << QStringLiteral("65000.00");
        QTest::newRow("22200 CPP deduction") << 22200 << QStringLiteral("347.50");
        QTest::newRow("31000 CPP credit") << 31000 << QStringLiteral("247.50");
        QTest::newRow("42100 CPP payable") << 42100 << QStringLiteral("595.00");
        QTest::newRow("23600 net income") << 23600 << QStringLiteral("64087.50");
        QTest::newRow("42000 net federal tax") << 42000 << QStringLiteral("7037.91");
        QTest::newRow("42800 Ontario tax") << 42800 << QStringLiteral("3574.84");
        QTest::newRow("48500 balance owing") << 48500 << QStringLiteral("2207.75");
    }
    void partnersLinesLeaveTheProgram()
    {
        QFETCH(int, line);
        QFETCH(QString, amount);
        CFamilyTaxData family;
        enterPartner(family);
        IndividualTaxData& person = *family.getTaxpayer();

        CString xml;
        CString problem;
        QCOMPARE(CreateElectronicFile(family, xml, kDirerad, &problem), int(ElectronicFileBuilt));
        QCOMPARE(xmlLine(QString(xml), line), amount);

        BarcodeBlock block;
        QVERIFY(buildBarcodeArchive(person, block));
        QCOMPARE(barcodeLine(block.t1Archive, line), cents(amount));
    }
};

QTEST_GUILESS_MAIN(TestPartnershipSlipFiled)
#include "tst_partnershipslipfiled.moc"
