// The lines a province's 2024 form fills from an amount of the return, in
// what leaves the program: the electronic return and the T1 barcode carry
// the 428's line with the amount copied, and the tax and refund that follow
// from it. Both are read back from what they hold.
//
// The returns worked by hand: Jean of Regina, single, a T4 of 55,000 (CPP
// 3,064.25, EI 913.00, 9,000 withheld).
//   CPP base (55,000 - 3,500) x 4.95 % = 2,549.25 (30800), enhanced 515.00
//   deducted (22215); EI 913.00 (31200); net and taxable income 54,485.00.
//   Federal tax 54,485 x 15 % = 8,172.75.
//   SK428 tax 52,057 x 10.5 % = 5,465.99 + 2,428 x 12.5 % = 303.50: 5,769.49.
//   Home buyers, 10,000 on line 31270: federal credits (15,705 + 2,549.25 +
//     913 + 1,433 + 10,000) x 15 % = 4,590.04, 42000 3,582.71; SK428 58357
//     10,000.00, 58800 18,491 + 2,549.25 + 913 + 10,000 = 31,953.25, 58840
//     3,355.09, 42800 5,769.49 - 3,355.09 = 2,414.40; refund 9,000 -
//     3,582.71 - 2,414.40 = 3,002.89.
//   Volunteer firefighter, 3,000 on line 31220 (no home buyers): federal
//     credits (15,705 + 2,549.25 + 913 + 1,433 + 3,000) x 15 % = 3,540.04,
//     42000 4,632.71; SK428 58315 3,000.00, 58800 24,953.25, 58840 2,620.09
//     (2,620.09125), 42800 3,149.40; refund 9,000 - 4,632.71 - 3,149.40 =
//     1,217.89.
#include <QtTest>

#include "companion/forms/slips/slips_employment.h"
#include "efilefixture.h"
#include "filedlines.h"
#include "filing/barcodearchive.h"
#include "model/barcodeblock.h"

using namespace efilefixture;
using filedlines::barcodeLine;
using filedlines::xmlLine;

namespace {

constexpr int kSaskatchewan = 12;

void enterReginaWorker(CFamilyTaxData& family, double homeBuyers, double firefighter)
{
    useSoftwareCodes();
    NewReturnBasicData data;
    data.FirstName = CString("Jean");
    data.LastName = CString("Tremblay");
    data.sin = CString("123456782");
    data.dob = QDate(1990, 3, 8);
    data.TaxPronv = kSaskatchewan;
    data.MaritalStatus = 5;
    family.NewData(&data);
    IndividualTaxData& person = *family.getTaxpayer();
    TaxData_T1New& t1 = *person.GetT1();
    t1.FirstTimeFilerAnswer.m_value = 1;
    t1.AddressLine1.m_value = CString("2100 Albert St");
    t1.City.m_value = CString("Regina");
    t1.MailingProvince.m_value = kSaskatchewan;
    t1.PostalCode.m_value = CString("S4P 1A1");
    t1.Email.m_value = CString("jean.tremblay@example.com");
    t1.CitizenshipAnswer.m_value = choices::kYes;
    t1.ElectionsCanadaAnswer.m_value = choices::kNo;
    t1.ForeignPropertyAnswer.m_value = choices::kNo;
    auto& t4 = static_cast<TaxData_Slip_T4&>(*person.NewSlipData(SLIP_T4, 0, 0)->data);
    t4.Province.m_value = kSaskatchewan;
    t4.box14EmploymentIncome.m_value = 55000;
    t4.box16CppContributions.m_value = 3064.25;
    t4.box18EiPremiums.m_value = 913.00;
    t4.box22IncomeTaxDeducted.m_value = 9000;
    t4.box24EiInsurableEarnings.m_value = 55000;
    t4.box26PensionableEarnings.m_value = 55000;
    t1.line31270HomeBuyers.m_value = homeBuyers;
    t1.line31220VolunteerFirefighters.m_value = firefighter;
    family.Calculate(-1, nullptr);
}

// An employee of 80,000 of the province, single, claiming the federal
// volunteer firefighters' amount of 6,000 (line 31220); the returns worked
// by hand in tests/model/tst_provincialvolunteers.cpp.
void enterVolunteer(CFamilyTaxData& family, int province)
{
    useSoftwareCodes();
    NewReturnBasicData data;
    data.FirstName = CString("Rose");
    data.LastName = CString("Leblanc");
    data.sin = CString("123456782");
    data.dob = QDate(1985, 9, 20);
    data.TaxPronv = province;
    data.MaritalStatus = 5;
    family.NewData(&data);
    IndividualTaxData& person = *family.getTaxpayer();
    TaxData_T1New& t1 = *person.GetT1();
    t1.FirstTimeFilerAnswer.m_value = 1;
    t1.AddressLine1.m_value = CString("12 Main St");
    t1.City.m_value = CString("Springfield");
    t1.MailingProvince.m_value = province;
    t1.PostalCode.m_value = CString(province == 4    ? "E1C 1B2"
                                    : province == 5  ? "A1C 1A1"
                                    : province == 6  ? "B2N 1A1"
                                    : province == 10 ? "C1N 1A1"
                                                     : "R3C 1A1");
    t1.Email.m_value = CString("rose.leblanc@example.com");
    t1.CitizenshipAnswer.m_value = choices::kYes;
    t1.ElectionsCanadaAnswer.m_value = choices::kNo;
    t1.ForeignPropertyAnswer.m_value = choices::kNo;
    auto& t4 = static_cast<TaxData_Slip_T4&>(*person.NewSlipData(SLIP_T4, 0, 0)->data);
    t4.Province.m_value = province;
    t4.box14EmploymentIncome.m_value = 80000;
    t4.box16CppContributions.m_value = 3867.50;
    t4.box16ASecondCpp.m_value = 188.00;
    t4.box18EiPremiums.m_value = 1049.12;
    t4.box22IncomeTaxDeducted.m_value = 17000;
    t4.box24EiInsurableEarnings.m_value = 63200;
    t4.box26PensionableEarnings.m_value = 73200;
    t1.line31220VolunteerFirefighters.m_value = 6000;
    family.Calculate(-1, nullptr);
}

QByteArray cents(const QString& amount)
{
    return amount.isEmpty() ? QByteArray() : QString(amount).remove(QLatin1Char('.')).toLatin1();
}

} // namespace

class TestProvincialCopiedLines : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { installBarcodeBuilder(); }

    void copiedLineLeavesTheProgram_data()
    {
        QTest::addColumn<double>("homeBuyers");
        QTest::addColumn<double>("firefighter");
        QTest::addColumn<int>("line");      // the SK428's copy
        QTest::addColumn<QString>("copied"); // as the document writes it
        QTest::addColumn<QString>("line42800");
        QTest::addColumn<QString>("line48400");
        QTest::newRow("first-time homebuyers' amount") << 10000.0 << 0.0 << 58357 << QStringLiteral("10000.00")
                                                       << QStringLiteral("2414.40") << QStringLiteral("3002.89");
        QTest::newRow("volunteer firefighters' amount") << 0.0 << 3000.0 << 58315 << QStringLiteral("3000.00")
                                                        << QStringLiteral("3149.40") << QStringLiteral("1217.89");
    }
    void copiedLineLeavesTheProgram()
    {
        QFETCH(double, homeBuyers);
        QFETCH(double, firefighter);
        QFETCH(int, line);
        QFETCH(QString, copied);
        QFETCH(QString, line42800);
        QFETCH(QString, line48400);
        CFamilyTaxData family;
        enterReginaWorker(family, homeBuyers, firefighter);
        IndividualTaxData& person = *family.getTaxpayer();
        QCOMPARE(person.GetT1()->line26000TaxableIncome.m_value, 54485.0);

        CString xml;
        CString problem;
        QCOMPARE(CreateElectronicFile(family, xml, kDirerad, &problem), int(ElectronicFileBuilt));
        const QString document = QString(xml);
        QCOMPARE(xmlLine(document, line), copied);
        QCOMPARE(xmlLine(document, 42800), line42800);
        QCOMPARE(xmlLine(document, 48400), line48400);
        // The other copy of the pair is not sent at nil.
        QCOMPARE(xmlLine(document, line == 58357 ? 58315 : 58357), QString());

        BarcodeBlock block;
        QVERIFY(buildBarcodeArchive(person, block));
        QVERIFY(block.t1Archive.endsWith("-EOD"));
        QCOMPARE(barcodeLine(block.t1Archive, line), cents(copied));
        QCOMPARE(barcodeLine(block.t1Archive, 42800), cents(line42800));
        QCOMPARE(barcodeLine(block.t1Archive, 48400), cents(line48400));
    }

    // The volunteer firefighters' amount at the province's own figure, not
    // the federal 6,000: New Brunswick's 5,000, Newfoundland and Labrador's
    // and Manitoba's 3,000, in the electronic return and the T1 barcode.
    void volunteerAmountAtTheProvincesFigure_data()
    {
        QTest::addColumn<int>("province");
        QTest::addColumn<QString>("line58315");
        QTest::addColumn<QString>("line42800");
        QTest::addColumn<QString>("line48400");
        QTest::newRow("NB") << 4 << QStringLiteral("5000.00") << QStringLiteral("6687.41")
                            << QStringLiteral("1267.75");
        QTest::newRow("NL") << 5 << QStringLiteral("3000.00") << QStringLiteral("7399.65")
                            << QStringLiteral("555.51");
        QTest::newRow("MB") << 3 << QStringLiteral("3000.00") << QStringLiteral("6687.63")
                            << QStringLiteral("1267.53");
    }
    void volunteerAmountAtTheProvincesFigure()
    {
        QFETCH(int, province);
        QFETCH(QString, line58315);
        QFETCH(QString, line42800);
        QFETCH(QString, line48400);
        CFamilyTaxData family;
        enterVolunteer(family, province);
        IndividualTaxData& person = *family.getTaxpayer();
        QCOMPARE(person.GetT1()->line31220VolunteerFirefighters.m_value, 6000.0);

        CString xml;
        CString problem;
        QCOMPARE(CreateElectronicFile(family, xml, kDirerad, &problem), int(ElectronicFileBuilt));
        const QString document = QString(xml);
        QCOMPARE(xmlLine(document, 31220), QStringLiteral("6000.00"));
        QCOMPARE(xmlLine(document, 58315), line58315);
        QCOMPARE(xmlLine(document, 42800), line42800);
        QCOMPARE(xmlLine(document, 48400), line48400);

        BarcodeBlock block;
        QVERIFY(buildBarcodeArchive(person, block));
        QCOMPARE(barcodeLine(block.t1Archive, 58315), cents(line58315));
        QCOMPARE(barcodeLine(block.t1Archive, 42800), cents(line42800));
        QCOMPARE(barcodeLine(block.t1Archive, 48400), cents(line48400));
    }

    // The refundable volunteer credits on line 47900: Nova Scotia's 500 for a
    // volunteer on the fire chief's list (the answer of the province's
    // page), Prince Edward Island's 1,000 (PE428 Part D) for a volunteer
    // claiming line 31220; the same employees of 80,000.
    void refundableVolunteerCreditLeavesTheProgram_data()
    {
        QTest::addColumn<int>("province");
        QTest::addColumn<QString>("line47900");
        QTest::newRow("NS") << 6 << QStringLiteral("500.00");
        QTest::newRow("PE") << 10 << QStringLiteral("1000.00");
    }
    void refundableVolunteerCreditLeavesTheProgram()
    {
        QFETCH(int, province);
        QFETCH(QString, line47900);
        CFamilyTaxData family;
        enterVolunteer(family, province);
        IndividualTaxData& person = *family.getTaxpayer();
        CTaxData_Form* page = person.GetWizData(TAXWIZARD_PROVINCIAL, true);
        QVERIFY(page);
        CField* onList = page->findField(QStringLiteral("onVolunteerList"));
        QVERIFY(onList);
        if (!onList->isHidden()) {
            QVERIFY(onList->setText(QStringLiteral("1")));
            family.Calculate(FROM_TAXWIZARD, page);
        }
        QCOMPARE(QString::number(person.GetT1()->line47900ProvincialCredits.m_value, 'f', 2), line47900);

        CString xml;
        CString problem;
        QCOMPARE(CreateElectronicFile(family, xml, kDirerad, &problem), int(ElectronicFileBuilt));
        QCOMPARE(xmlLine(QString(xml), 47900), line47900);
        BarcodeBlock block;
        QVERIFY(buildBarcodeArchive(person, block));
        QCOMPARE(barcodeLine(block.t1Archive, 47900), cents(line47900));
    }
};

QTEST_GUILESS_MAIN(TestProvincialCopiedLines)
#include "tst_provincialcopiedlines.moc"
