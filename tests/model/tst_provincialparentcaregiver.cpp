// The caregiver amount of line 58400 for a parent or grandparent 65 or older
// (born in 1959 or earlier) who lived with the claimant and is not infirm.
// The forms whose caregiver amount is line 58400 beside line 58200 keep the
// older rule: such a parent needs no infirmity, only the shared home (the
// agency's line 58400 text: the dependant is "dependent on you due to mental
// or physical infirmity or, if he or she is your or your spouse or
// common-law partner's parent or grandparent", born 65 years before the end
// of the year). Ontario's and British Columbia's caregiver lines and Yukon's
// copy of the federal lines are for infirm relatives only.
//
// Whole returns worked by hand: Ann, single, 60,000 of other income (no
// contributions or premiums), with her father in the dependant table, born
// in the year each row gives, not infirm. The provinces' figures are those
// the program's tables hold, each with its source there:
//   Alberta: basic 21,885; caregiver 12,669 less the parent's net income
//     above 20,143; 10 %: 6,000.00 before credits.
//   Manitoba (manitoba.ca, 2024 personal tax credits): basic 15,780;
//     caregiver 3,605 less income above 12,312; 47,000 x 10.8 % = 5,076.00
//     + 13,000 x 12.75 % = 1,657.50 -> 6,733.50.
//   New Brunswick: basic 13,044; caregiver 5,686 less income above 19,417;
//     49,958 x 9.4 % = 4,696.05 + 10,042 x 14 % = 1,405.88 -> 6,101.93.
//   Nova Scotia: basic 8,744 + 637 = 9,381 at 60,000 (its additional
//     amount falls to 637 at that income); caregiver 4,898 less income above
//     13,677; 29,590 x 8.79 % = 2,600.96 + 29,590 x 14.95 % = 4,423.71 +
//     820 x 16.67 % = 136.69 -> 7,161.36.
#include <QtTest>

#include "companion/forms/dependantinfostruct.h"
#include "companion/forms/fields.h"
#include "companion/forms/taxtypes.h"
#include "provincialformskit.h"

using namespace provincialformskit;

class TestProvincialParentCaregiver : public QObject, private ProvincialFamily
{
    Q_OBJECT

    static bool namesParent(const QStringList& messages)
    {
        for (const QString& m : messages)
            if (m.contains(QLatin1String("parent or grandparent born in 1959 or earlier")))
                return true;
        return false;
    }

private slots:
    void cleanup() { family.reset(); }

    //   AB, father born 1955 with 15,000, lived with Ann: 12,669 (under
    //     20,143). 6,000.00 less (21,885 + 12,669) x 10 % = 3,455.40:
    //     2,544.60. Without him: 6,000.00 less 2,188.50 = 3,811.50.
    //   AB, his income 25,000: 12,669 less (25,000 - 20,143) = 7,812.
    //     6,000.00 less (21,885 + 7,812) x 10 % = 2,969.70: 3,030.30.
    //   AB, born 1960 (64 at the end of 2024): no amount, 3,811.50.
    //   AB, he did not live with Ann: no amount, 3,811.50.
    //   MB, his income 7,000: 3,605. 6,733.50 less (15,780 + 3,605) x
    //     10.8 % = 2,093.58: 4,639.92.
    //   NB, his income 10,000: 5,686. 6,101.93 less (13,044 + 5,686) x
    //     9.4 % = 1,760.62: 4,341.31.
    //   NS, his income 7,000: 4,898. 7,161.36 less (9,381 + 4,898) x
    //     8.79 % = 1,255.12: 5,906.24.
    //   ON (58185 is for infirm relatives only): Ontario tax on 60,000,
    //     3,380.71 less 12,399 x 5.05 % = 626.15: 2,754.56, premium 600:
    //     3,354.56, nothing named.
    void parentWhoLivedWithTheClaimant_data()
    {
        QTest::addColumn<int>("province");
        QTest::addColumn<int>("born");
        QTest::addColumn<double>("parentIncome");
        QTest::addColumn<bool>("livedWith");
        QTest::addColumn<double>("line58400");
        QTest::addColumn<double>("line42800");
        QTest::newRow("AB, lived with") << int(PROV_AB) << 1955 << 15000.0 << true << 12669.0 << 2544.60;
        QTest::newRow("AB, income above the threshold") << int(PROV_AB) << 1955 << 25000.0 << true << 7812.0 << 3030.30;
        QTest::newRow("AB, 64") << int(PROV_AB) << 1960 << 15000.0 << true << 0.0 << 3811.50;
        QTest::newRow("AB, lived apart") << int(PROV_AB) << 1955 << 15000.0 << false << 0.0 << 3811.50;
        QTest::newRow("MB") << int(PROV_MB) << 1950 << 7000.0 << true << 3605.0 << 4639.92;
        QTest::newRow("NB") << int(PROV_NB) << 1950 << 10000.0 << true << 5686.0 << 4341.31;
        QTest::newRow("NS") << int(PROV_NS) << 1950 << 7000.0 << true << 4898.0 << 5906.24;
        QTest::newRow("ON, infirm relatives only") << int(PROV_ON) << 1950 << 7000.0 << true << 0.0 << 3354.56;
    }
    void parentWhoLivedWithTheClaimant()
    {
        QFETCH(int, province);
        QFETCH(int, born);
        QFETCH(double, parentIncome);
        QFETCH(bool, livedWith);
        QFETCH(double, line58400);
        QFETCH(double, line42800);
        startFamily(province);
        t1->line13000NotOnSlip.m_value = 60000;
        dependant(DEP_REL_PARENT, born, parentIncome, 0);
        QVERIFY(answerLivedWithYou(person, livedWith));
        family->Calculate(0, nullptr);
        // Not infirm: nothing federally.
        QCOMPARE(t1->line30450CaregiverOther.m_value, 0.0);
        QCOMPARE(t1->line42800ProvincialTax.m_value, line42800);
        const CTaxData_Form* form = taxFormInTree(person, province);
        QVERIFY(form);
        if (form->findField(QStringLiteral("inHomeCaregiver")))
            QCOMPARE(amountOf(*form, QStringLiteral("inHomeCaregiver")), line58400);
        else
            QCOMPARE(line58400, 0.0);
        const QStringList messages = leftOutMessages();
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
    }

    // Where the form has line 58400 but the program lacks its 2024 figures,
    // the parent's caregiver amount is named and line 42800 is that of the
    // same return without him.
    void namedWhereTheFiguresAreMissing_data()
    {
        QTest::addColumn<int>("province");
        QTest::newRow("SK") << int(PROV_SK);
        QTest::newRow("PE") << int(PROV_PE);
        QTest::newRow("NL") << int(PROV_NL);
    }
    void namedWhereTheFiguresAreMissing()
    {
        QFETCH(int, province);
        startFamily(province);
        t1->line13000NotOnSlip.m_value = 60000;
        family->Calculate(0, nullptr);
        const double without = t1->line42800ProvincialTax.m_value;
        QVERIFY(!namesParent(leftOutMessages()));
        dependant(DEP_REL_PARENT, 1950, 7000, 0);
        family->Calculate(0, nullptr);
        QCOMPARE(t1->line42800ProvincialTax.m_value, without);
        QVERIFY2(namesParent(leftOutMessages()), qPrintable(leftOutMessages().join(QLatin1Char('\n'))));
    }

    // A couple whose two returns are in the file, both in Alberta, both
    // saying the father lived with them: he is claimed once, on one return.
    void claimedOnceByACouple()
    {
        startFamily(PROV_AB, kMarried, true, PROV_AB);
        t1->line13000NotOnSlip.m_value = 60000;
        IndividualTaxData* spouse = family->getSpouse();
        QVERIFY(spouse && spouse->GetT1());
        spouse->GetT1()->line13000NotOnSlip.m_value = 40000;
        dependant(DEP_REL_PARENT, 1950, 15000, 0);
        QVERIFY(answerLivedWithYou(person, true));
        QVERIFY(answerLivedWithYou(spouse, true));
        family->Calculate(0, nullptr);
        const CTaxData_Form* ann = taxFormInTree(person, PROV_AB);
        const CTaxData_Form* ben = taxFormInTree(spouse, PROV_AB);
        QVERIFY(ann && ben);
        const double annClaim = amountOf(*ann, QStringLiteral("inHomeCaregiver"));
        const double benClaim = amountOf(*ben, QStringLiteral("inHomeCaregiver"));
        QCOMPARE(annClaim + benClaim, 12669.0);
        QVERIFY(annClaim == 0.0 || benClaim == 0.0);
    }
};

QTEST_GUILESS_MAIN(TestProvincialParentCaregiver)
#include "tst_provincialparentcaregiver.moc"
