// Newfoundland and Labrador's medical expenses (NL428 lines 58689, the
// medical expense threshold, the expenses above it and 58769). The NL428
// takes the expenses above the lesser of 3 % of net income and its cap. The
// 2024 cap is not in the tables, but the 2015 NL428's was 1,910 ("Enter
// $1,910 or 3% of line 236 of your return, whichever is less") and the
// province has only raised it since: up to 63,666.67 of net income 3 % of it
// is the threshold whatever the 2024 cap, above that the credit is named.
// NL428 2024: 8.7 % up to 43,198; basic personal amount 10,818.
#include <QtTest>

#include "companion/forms/fields.h"
#include "companion/forms/taxtypes.h"
#include "companion/rules/province.h"
#include "companion/rules/provincialcredits2024.h"
#include "provincialformskit.h"

using namespace provincialformskit;

class TestProvincialMedicalThreshold : public QObject, private ProvincialFamily
{
    Q_OBJECT

private slots:
    void cleanup() { family.reset(); }

    // The threshold by net income:
    //   19,835.33: 3 % = 595.06 (595.0599), within 1,910: known.
    //   63,666.67: 3 % = 1,910.00: known, the largest income that is.
    //   63,700:    3 % = 1,911.00: above 1,910, not known.
    //   80,000:    3 % = 2,400.00: not known.
    void thresholdByIncome_data()
    {
        QTest::addColumn<double>("netIncome");
        QTest::addColumn<bool>("known");
        QTest::addColumn<double>("threshold");
        QTest::newRow("19,835.33") << 19835.33 << true << 595.06;
        QTest::newRow("63,666.67") << 63666.67 << true << 1910.00;
        QTest::newRow("63,700") << 63700.0 << false << 0.0;
        QTest::newRow("80,000") << 80000.0 << false << 0.0;
    }
    void thresholdByIncome()
    {
        QFETCH(double, netIncome);
        QFETCH(bool, known);
        QFETCH(double, threshold);
        const taxrules::ProvincialCreditTable* nl = taxrules::provincialCredits2024(taxrules::Province::NL);
        QVERIFY(nl);
        QCOMPARE(taxrules::provincialMedicalThresholdKnown(*nl, netIncome), known);
        QCOMPARE(taxrules::provincialMedicalThreshold(*nl, netIncome), threshold);
        QCOMPARE(taxrules::provincialMedicalAmount(*nl, 4000, netIncome), known ? 4000 - threshold : 0.0);
    }

    // A Newfoundland and Labrador couple, both returns in the file: Ann with
    // 60,000 of other income, Ben with 20,000, who claims the family's 4,000
    // of medical expenses (the spouse with the lower net income).
    //   Ben's NL428: 20,000 x 8.7 % = 1,740.00. Threshold 3 % x 20,000 =
    //   600.00 (under 1,910), so 3,400.00 on line 58769. Credits (10,818 +
    //   3,400) x 8.7 % = 1,236.97: Newfoundland and Labrador tax 503.03
    //   (without the medical expenses 1,740.00 - 941.17 = 798.83: the credit
    //   is 295.80). Ben's income leaves Ann no spouse amount (base 9,725), and
    //   the family's 80,000 no low-income reduction.
    void coupleClaimsOnTheLowerIncome()
    {
        startFamily(PROV_NL, kMarried, true, PROV_NL);
        IndividualTaxData* ann = family->getTaxpayer();
        IndividualTaxData* ben = family->getSpouse();
        QVERIFY(ann && ben);
        ann->GetT1()->line13000NotOnSlip.m_value = 60000;
        ben->GetT1()->line13000NotOnSlip.m_value = 20000;
        ben->GetT1()->MedicalOwn1.m_value = 4000;
        family->Calculate(0, nullptr);
        QCOMPARE(ben->GetT1()->line33099MedicalExpenses.m_value, 4000.0);
        const CTaxData_Form* form = taxFormInTree(ben, PROV_NL);
        QVERIFY(form);
        QCOMPARE(amountOf(*form, QStringLiteral("medical")), 4000.0);
        QCOMPARE(amountOf(*form, QStringLiteral("medicalThreshold")), 600.0);
        QCOMPARE(amountOf(*form, QStringLiteral("medicalAboveThreshold")), 3400.0);
        QCOMPARE(amountOf(*form, QStringLiteral("medicalTotal")), 3400.0);
        QCOMPARE(ben->GetT1()->line42800ProvincialTax.m_value, 503.03);
        const QStringList messages = leftOutMessagesOf(ben);
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
        // A second pass gives the same figures.
        family->Calculate(0, nullptr);
        QCOMPARE(ben->GetT1()->line42800ProvincialTax.m_value, 503.03);
    }

    // Above 63,666.67 of net income the threshold is the 2024 cap, which is
    // not in the tables: 80,000 of other income and 3,000 of medical
    // expenses leave the credit out and name it, and the threshold lines
    // read "not computed" while line 58689 still copies line 33099.
    void higherIncomeStaysNamed()
    {
        startFamily(PROV_NL);
        t1->line13000NotOnSlip.m_value = 80000;
        t1->MedicalOwn1.m_value = 3000;
        family->Calculate(0, nullptr);
        const CTaxData_Form* form = taxFormInTree(person, PROV_NL);
        QVERIFY(form);
        QCOMPARE(amountOf(*form, QStringLiteral("medical")), 3000.0);
        QCOMPARE(amountOf(*form, QStringLiteral("medicalTotal")), 0.0);
        QCOMPARE(leftOutMessages().filter(QStringLiteral("medical expenses")).size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestProvincialMedicalThreshold)
#include "tst_provincialmedicalthreshold.moc"
