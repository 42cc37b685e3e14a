// The income and the children the benefit estimates of the return summary
// are worked from: a newcomer's net world income of the months before the
// arrival, typed in the T1's residence section, and a child who lives in
// shared custody (half of the Canada child benefit). Every figure is worked
// by hand below from the agency's figures for the benefit year July 2025 to
// June 2026 (the 2024 base year).
#include <QtTest>

#include <memory>

#include "calcfixture.h"
#include "companion/forms/dependantinfostruct.h"
#include "companion/forms/wizard/interviewdata.h"
#include "modelfixture.h"
#include "provincialformskit.h"

using namespace provincialformskit;

namespace {

// GST/HST credit, canada.ca, "GST/HST credit - calculation sheet for the
// July 2025 to June 2026 payments (2024 base year)" and its payments chart:
// 349 for the person, 349 for a spouse or the first child of a single
// parent, 184 for each other child, a single person's additional credit of
// 2 % of the net income above 11,337 up to 184 (a single parent gets the
// whole 184), less 5 % of the adjusted family net income above 45,521.
// Canada child benefit (same benefit year): 6,748 a child aged 6 to 17,
// less, above 37,487 of adjusted family net income, 7 % of the excess for
// one child and 13.5 % for two (up to 81,222).
//
// Each return: Ann, single, with a 30,000 pension (T4A box 16): line 23600
// is 30,000.00, nothing deducted.
//   Resident all year: 349 + min(184, 2 % x 18,663) = 533.00; the world
//   income typed counts for nothing without a date of entry or departure.
//   Arrived July 1, 19,735 of world income before: 49,735 of income for the
//   benefits, 533 - 5 % x (49,735 - 45,521) = 533 - 210.70 = 322.30.
//   The same with a son of 9: 349 + 349 + 184 = 882 - 210.70 = 671.30;
//   child benefit 6,748 - 7 % x (49,735 - 37,487) = 6,748 - 857.36 =
//   5,890.64.
//   The son, without world income: 882.00 and 6,748.00 (30,000 is under
//   both thresholds).
constexpr double kPension = 30000.0;
constexpr double kWorldIncome = 19735.0;

TaxData_Slip_T4A& addPension(IndividualTaxData* person, double amount)
{
    return calcfixture::addPensionT4A(person, amount);
}

// The son on the Dependants page, as the user types him.
void typeChild(IndividualTaxData* person, int entry, const char* name, const QDate& birth, bool shared)
{
    auto* page = qobject_cast<CWizData_Dependant*>(person->GetWizData(TAXWIZARD_DEPENDANT, true));
    QVERIFY(page);
    page->firstName(entry).m_value = CString(name);
    page->lastName(entry).m_value = CString("Lee");
    page->code(entry).m_value = DEP_REL_CHILD;
    page->birthDate(entry).m_value = birth;
    page->count(entry).m_value = 12;
    page->sharedCustody(entry).m_value = shared ? 1 : 0;
}

} // namespace

class TestBenefitIncome : public QObject, ProvincialFamily
{
    Q_OBJECT

    TaxData_T1KSNew* summaryOf(IndividualTaxData* who) const { return calcfixture::summary(who); }

private slots:
    void cleanup() { family.reset(); }

    void worldIncomeCountsForANewcomer_data()
    {
        QTest::addColumn<QDate>("entry");
        QTest::addColumn<double>("worldIncome");
        QTest::addColumn<bool>("son");
        QTest::addColumn<double>("gst");
        QTest::addColumn<double>("ccb");
        QTest::newRow("resident all year: the world income box counts for nothing")
            << QDate() << kWorldIncome << false << 533.00 << 0.0;
        QTest::newRow("arrived July 1, single") << QDate(2024, 7, 1) << kWorldIncome << false << 322.30 << 0.0;
        QTest::newRow("arrived July 1, with a son of 9")
            << QDate(2024, 7, 1) << kWorldIncome << true << 671.30 << 5890.64;
        QTest::newRow("arrived July 1, no world income") << QDate(2024, 7, 1) << 0.0 << true << 882.00 << 6748.00;
    }
    void worldIncomeCountsForANewcomer()
    {
        QFETCH(QDate, entry);
        QFETCH(double, worldIncome);
        QFETCH(bool, son);
        QFETCH(double, gst);
        QFETCH(double, ccb);
        startFamily(modelfixture::kOntario, kSingle);
        addPension(person, kPension);
        t1->EntryDate.m_value = entry;
        t1->NetWorldIncomeNonResident.m_value = worldIncome;
        if (son)
            typeChild(person, 0, "Leo", QDate(2015, 4, 1), false);
        family->Calculate(FROM_TAXWIZARD, person->GetWizData(TAXWIZARD_DEPENDANT, true));
        QCOMPARE(t1->line23600NetIncome.m_value, kPension);
        QCOMPARE(t1->netWorldIncomeWhileNonResident(), entry.isValid() ? worldIncome : 0.0);
        QCOMPARE(summaryOf(person)->GSTCredit.m_value, gst);
        QCOMPARE(summaryOf(person)->CCB.m_value, ccb);
    }

    // A couple in one file: Ben arrived in May with 9,735 of world income
    // and a 10,000 pension after; Ann has her 30,000. Family income
    // 30,000 + 10,000 + 9,735 = 49,735; the credit of a couple without
    // children, 349 + 349 = 698 - 5 % x 4,214 = 487.30, goes to the one
    // with the lower income, Ben (19,735 with his world income).
    void spouseWorldIncomeCountsForTheCouple()
    {
        startFamily(modelfixture::kOntario, kMarried, true);
        IndividualTaxData* ben = family->getSpouse();
        addPension(person, kPension);
        addPension(ben, 10000.0);
        ben->GetT1()->EntryDate.m_value = QDate(2024, 5, 6);
        ben->GetT1()->NetWorldIncomeNonResident.m_value = 9735.0;
        family->Calculate(0, nullptr);
        QCOMPARE(summaryOf(ben)->GSTCredit.m_value, 487.30);
        QCOMPARE(summaryOf(person)->GSTCredit.m_value, 0.0);
    }

    // Kept with the return; a file written before the box existed reads it
    // as nothing.
    void worldIncomeKeptWithTheReturn()
    {
        startFamily(modelfixture::kOntario, kSingle);
        t1->EntryDate.m_value = QDate(2024, 7, 1);
        t1->NetWorldIncomeNonResident.m_value = kWorldIncome;
        int code = -1;
        std::unique_ptr<CFamilyTaxData> read(modelfixture::savedAndReadBack(*family, code));
        QCOMPARE(code, 0);
        QVERIFY(read);
        QCOMPARE(read->getTaxpayer()->GetT1()->NetWorldIncomeNonResident.m_value, kWorldIncome);
        QCOMPARE(read->getTaxpayer()->GetT1()->netWorldIncomeWhileNonResident(), kWorldIncome);

        std::unique_ptr<CFamilyTaxData> older(CFamilyTaxData::serializeFromFile(
            CString(QStringLiteral(VR_TESTS_SOURCE_DIR "/fixtures/returnfile/single.r24")), code));
        QCOMPARE(code, 0);
        QVERIFY(older);
        QVERIFY(older->getTaxpayer()->GetT1()->NetWorldIncomeNonResident.isBlank());
    }

    // A child in shared custody brings half (Income Tax Act s. 122.61(1.1):
    // half of the benefit for all the children plus half of the benefit for
    // those not shared). British Columbia, Ann single with a pension; Leo
    // born 2015 and Zoe born 2017, both 6 to 17 through the benefit year.
    //   30,000 of income (under 37,487): two children 2 x 6,748 = 13,496.00;
    //   both shared 6,748.00; Zoe alone shared 6,748 + 6,748 / 2 =
    //   10,122.00.
    //   60,000: two children 13,496 - 13.5 % x 22,513 = 10,456.745; one
    //   6,748 - 7 % x 22,513 = 5,172.09. Both shared 10,456.745 / 2 =
    //   5,228.37; Zoe alone 10,456.745 / 2 + 5,172.09 / 2 = 7,814.42.
    void sharedCustodyHalvesTheChildBenefit_data()
    {
        QTest::addColumn<double>("income");
        QTest::addColumn<bool>("leoShared");
        QTest::addColumn<bool>("zoeShared");
        QTest::addColumn<double>("ccb");
        QTest::newRow("30,000, neither shared") << 30000.0 << false << false << 13496.00;
        QTest::newRow("30,000, both shared") << 30000.0 << true << true << 6748.00;
        QTest::newRow("30,000, Zoe shared") << 30000.0 << false << true << 10122.00;
        QTest::newRow("60,000, neither shared") << 60000.0 << false << false << 10456.75;
        QTest::newRow("60,000, both shared") << 60000.0 << true << true << 5228.37;
        QTest::newRow("60,000, Zoe shared") << 60000.0 << false << true << 7814.42;
    }
    void sharedCustodyHalvesTheChildBenefit()
    {
        QFETCH(double, income);
        QFETCH(bool, leoShared);
        QFETCH(bool, zoeShared);
        QFETCH(double, ccb);
        startFamily(modelfixture::kBritishColumbia, kSingle);
        addPension(person, income);
        typeChild(person, 0, "Leo", QDate(2015, 4, 1), leoShared);
        typeChild(person, 1, "Zoe", QDate(2017, 4, 1), zoeShared);
        family->Calculate(FROM_TAXWIZARD, person->GetWizData(TAXWIZARD_DEPENDANT, false));
        QCOMPARE(t1->line23600NetIncome.m_value, income);
        QCOMPARE(summaryOf(person)->CCB.m_value, ccb);

        // The answers are kept with the return: the estimate is the same
        // after a save and a read.
        int code = -1;
        std::unique_ptr<CFamilyTaxData> read(modelfixture::savedAndReadBack(*family, code));
        QCOMPARE(code, 0);
        QVERIFY(read);
        QCOMPARE(read->dependants().GetAt(0)->sharedCustody, leoShared);
        QCOMPARE(read->dependants().GetAt(1)->sharedCustody, zoeShared);
        read->Calculate(0, nullptr);
        QCOMPARE(summaryOf(read->getTaxpayer())->CCB.m_value, ccb);
    }
};

QTEST_GUILESS_MAIN(TestBenefitIncome)
#include "tst_benefitincome.moc"
