// Either spouse may claim the couple's medical expenses: Yes to "Claim the
// medical expenses entered on both spouses' returns on this return" on one
// return claims there what is entered on both; without it each return
// claims its own, as files written before the question read. The choice is
// kept with the return, and the optimiser weighs it with the pension split.
#include <QtTest>

#include <memory>

#include "calcfixture.h"
#include "companion/forms/dependantinfostruct.h"
#include "model/dialogrecords.h"
#include "model/medicalclaim.h"
#include "modelfixture.h"

using namespace calcfixture;

namespace {

// Ontario couple with other income only (no contributions): the taxpayer's
// net income 60,000, the spouse's 20,000. The threshold of line 33099 is
// the lesser of 3 % of net income and 2,759 (canada.ca, line 33099, 2024):
// 1,800 for the taxpayer, 600 for the spouse.
struct Couple
{
    std::unique_ptr<CFamilyTaxData> family = makeFamily(true);
    TaxData_T1New* mine = family->getTaxpayer()->GetT1();
    TaxData_T1New* theirs = family->getSpouse()->GetT1();

    Couple()
    {
        mine->line13000NotOnSlip.m_value = 60000.0;
        theirs->line13000NotOnSlip.m_value = 20000.0;
    }
    void calculate() { family->Calculate(0, nullptr); }
    double balance() const
    {
        double taxpayer = 0.0, spouse = 0.0, total = 0.0;
        family->GetFamilyReturnStatus(taxpayer, spouse, total);
        return total;
    }
};

} // namespace

class TestMedicalClaimant : public QObject
{
    Q_OBJECT

private slots:
    // 3,000 entered on the taxpayer's return, 1,000 on the spouse's:
    //   each their own: 3,000 - 1,800 = 1,200 and 1,000 - 600 = 400;
    //   the spouse claims both returns' 4,000: 4,000 - 600 = 3,400, the
    //   taxpayer nothing;
    //   the taxpayer claims them: 4,000 - 1,800 = 2,200, the spouse nothing.
    void claimedWhereTheCoupleChooses_data()
    {
        QTest::addColumn<int>("claimant");
        QTest::addColumn<double>("mine33099");
        QTest::addColumn<double>("mine33200");
        QTest::addColumn<double>("theirs33099");
        QTest::addColumn<double>("theirs33200");
        QTest::newRow("each their own") << 0 << 3000.0 << 1200.0 << 1000.0 << 400.0;
        QTest::newRow("the taxpayer") << 1 << 4000.0 << 2200.0 << 0.0 << 0.0;
        QTest::newRow("the spouse") << 2 << 0.0 << 0.0 << 4000.0 << 3400.0;
    }
    void claimedWhereTheCoupleChooses()
    {
        QFETCH(int, claimant);
        QFETCH(double, mine33099);
        QFETCH(double, mine33200);
        QFETCH(double, theirs33099);
        QFETCH(double, theirs33200);
        Couple c;
        c.mine->MedicalOwn1.m_value = 3000.0;
        c.theirs->MedicalOwn1.m_value = 1000.0;
        setMedicalClaimant(*c.mine, *c.theirs, claimant);
        c.calculate();
        QCOMPARE(c.mine->line33099MedicalExpenses.m_value, mine33099);
        QCOMPARE(c.mine->line33200AllowableMedical.m_value, mine33200);
        QCOMPARE(c.theirs->line33099MedicalExpenses.m_value, theirs33099);
        QCOMPARE(c.theirs->line33200AllowableMedical.m_value, theirs33200);
        // What was entered stays where it was entered.
        QCOMPARE(c.mine->MedicalOwn1.m_value, 3000.0);
        QCOMPARE(c.theirs->MedicalOwn1.m_value, 1000.0);
        // The question is asked of a couple in one file.
        QVERIFY(!c.mine->MedicalClaimAll.hasFlag(FieldHidden));

        // Kept with the return: read back, the same claim.
        int code = -1;
        std::unique_ptr<CFamilyTaxData> read(modelfixture::savedAndReadBack(*c.family, code));
        QCOMPARE(code, 0);
        QVERIFY(read);
        TaxData_T1New* readMine = read->getTaxpayer()->GetT1();
        TaxData_T1New* readTheirs = read->getSpouse()->GetT1();
        QCOMPARE(medicalClaimant(*readMine, *readTheirs), claimant);
        read->Calculate(0, nullptr);
        QCOMPARE(readMine->line33200AllowableMedical.m_value, mine33200);
        QCOMPARE(readTheirs->line33200AllowableMedical.m_value, theirs33200);
    }

    // A parent of the taxpayer in the dependant table with 5,000 of
    // expenses entered on the taxpayer's return and 10,000 of net income:
    // line 33199 = 5,000 - 300 (3 % of 10,000) = 4,700, which moves with
    // the rest to the spouse who claims the couple's expenses.
    void otherDependantsMoveToo()
    {
        Couple c;
        DependantInfoStruct& table = c.family->dependants();
        table.AllocData(DependantInfoStruct::kStandardCount);
        DependantInfo& mother = *table.GetAt(0);
        mother.firstName = CString("Rose");
        mother.relationship = DEP_REL_PARENT;
        mother.dateOfBirth = QDate(1945, 1, 1);
        mother.netIncome = 10000.0;
        c.mine->dependantMedical(0, 0).m_value = 5000.0;
        c.calculate();
        QCOMPARE(c.mine->line33199MedicalOtherDependants.m_value, 4700.0);
        QCOMPARE(c.theirs->line33199MedicalOtherDependants.m_value, 0.0);
        setMedicalClaimant(*c.mine, *c.theirs, 2);
        c.calculate();
        QCOMPARE(c.mine->line33199MedicalOtherDependants.m_value, 0.0);
        QCOMPARE(c.mine->line33200AllowableMedical.m_value, 0.0);
        QCOMPARE(c.theirs->line33199MedicalOtherDependants.m_value, 4700.0);
        QCOMPARE(c.theirs->line33200AllowableMedical.m_value, 4700.0);
    }

    // A single return has no such question and claims what it holds.
    void singleReturnHasNoQuestion()
    {
        auto family = makeFamily(false);
        TaxData_T1New* t1 = family->getTaxpayer()->GetT1();
        t1->line13000NotOnSlip.m_value = 60000.0;
        t1->MedicalOwn1.m_value = 3000.0;
        family->Calculate(0, nullptr);
        QVERIFY(t1->MedicalClaimAll.hasFlag(FieldHidden));
        QCOMPARE(t1->line33200AllowableMedical.m_value, 1200.0);
    }

    // 3,000 entered on the taxpayer's return: claimed by the spouse, 2,400
    // is above the threshold against 1,200 on the taxpayer's return, and
    // the spouse's federal tax (20,000 x 15 % = 3,000) covers the credits
    // (15,705 + 2,400 = 18,105 x 15 % = 2,715.75): the optimiser gives the
    // claim to the spouse, and its family balance is the lowest of the
    // three choices, each worked out on the same copy.
    void optimiserWeighsTheClaim()
    {
        Couple c;
        c.mine->MedicalOwn1.m_value = 3000.0;
        c.calculate();
        DataShareAmtDlg amounts;
        c.family->DoCoupledReturnOptimize(&amounts);
        QCOMPARE(medicalClaimant(*c.mine, *c.theirs), 2);
        QCOMPARE(c.theirs->line33200AllowableMedical.m_value, 2400.0);
        const double chosen = c.balance();
        for (int other : {0, 1}) {
            setMedicalClaimant(*c.mine, *c.theirs, other);
            c.calculate();
            QVERIFY2(chosen < c.balance() - 0.005, qPrintable(QString::number(other)));
        }
    }
};

QTEST_GUILESS_MAIN(TestMedicalClaimant)
#include "tst_medicalclaimant.moc"
