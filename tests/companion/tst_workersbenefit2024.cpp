// The Canada workers benefit's basic amount outside Quebec, Alberta and
// Nunavut (2024), worked by hand from Schedule 6: the lesser of 27 % of
// working income above 3,000 and the maximum (1,590 single, 2,739 family),
// less 15 % of adjusted family net income above 26,149 (single) or 29,833
// (family), never below nil. Source of the 2024 figures: canada.ca, "Net
// income level where the recipient is not eligible to receive the Canada
// workers benefit", 2024 tax year: 36,749 single, 48,093 family (a family
// there is a single parent or a couple), which are the thresholds plus the
// maxima over 15 % (26,149 + 10,600 and 29,833 + 18,260).
#include <QtTest>

#include "companion/rules/money.h"
#include "companion/rules/workersbenefit2024.h"

using namespace taxrules;

namespace {

WorkersBenefitInput input(bool spouse, bool dependant, double working, double netIncome)
{
    WorkersBenefitInput in;
    in.province = Province::ON;
    in.household.eligibleSpouse = spouse;
    in.household.eligibleDependant = dependant;
    in.familyWorkingIncome = working;
    in.supplementWorkingIncome = working;
    in.adjustedFamilyNetIncome = netIncome;
    return in;
}

} // namespace

class TestWorkersBenefit2024 : public QObject
{
    Q_OBJECT

private slots:
    void basicAmount_data()
    {
        QTest::addColumn<bool>("spouse");
        QTest::addColumn<bool>("dependant");
        QTest::addColumn<double>("working");
        QTest::addColumn<double>("netIncome");
        QTest::addColumn<double>("basic");
        // Single: nothing up to 3,000 of working income.
        QTest::newRow("single, at the floor") << false << false << 3000.0 << 3000.0 << 0.0;
        // 27 % x (6,000 - 3,000) = 810.00.
        QTest::newRow("single, phase-in") << false << false << 6000.0 << 6000.0 << 810.0;
        // 27 % x (8,888 - 3,000) = 1,589.76, just under the maximum.
        QTest::newRow("single, end of the phase-in") << false << false << 8888.0 << 8888.0 << 1589.76;
        // 27 % x 6,000 = 1,620, held to the single maximum 1,590.
        QTest::newRow("single, 9,000") << false << false << 9000.0 << 9000.0 << 1590.0;
        // At the threshold nothing is taken off.
        QTest::newRow("single, at the threshold") << false << false << 26149.0 << 26149.0 << 1590.0;
        // 1,590 - 15 % x (30,000 - 26,149) = 1,590 - 577.65 = 1,012.35.
        QTest::newRow("single, reduction") << false << false << 30000.0 << 30000.0 << 1012.35;
        // 1,590 - 15 % x 10,600 = nil at the agency's end point 36,749.
        QTest::newRow("single, end point") << false << false << 36749.0 << 36749.0 << 0.0;
        // A single parent (eligible dependant) takes the family column:
        // 27 % x (9,000 - 3,000) = 1,620.00, under the family maximum.
        QTest::newRow("single parent, 9,000") << false << true << 9000.0 << 9000.0 << 1620.0;
        // 27 % x 9,000 = 2,430.00.
        QTest::newRow("single parent, 12,000") << false << true << 12000.0 << 12000.0 << 2430.0;
        // 27 % x 17,000 = 4,590, held to 2,739.
        QTest::newRow("single parent, maximum") << false << true << 20000.0 << 20000.0 << 2739.0;
        // 2,739 - 15 % x (35,000 - 29,833) = 2,739 - 775.05 = 1,963.95.
        QTest::newRow("single parent, reduction") << false << true << 35000.0 << 35000.0 << 1963.95;
        // 2,739 - 15 % x 18,260 = nil at the end point 48,093.
        QTest::newRow("single parent, end point") << false << true << 48093.0 << 48093.0 << 0.0;
        // A couple's family working income 9,000: 1,620.00 as well.
        QTest::newRow("couple, 9,000") << true << false << 9000.0 << 9000.0 << 1620.0;
        // Working income 9,000 beside other income, family net 40,000:
        // 1,620 - 15 % x (40,000 - 29,833) = 1,620 - 1,525.05 = 94.95.
        QTest::newRow("single parent, other income") << false << true << 9000.0 << 40000.0 << 94.95;
    }
    void basicAmount()
    {
        QFETCH(bool, spouse);
        QFETCH(bool, dependant);
        QFETCH(double, working);
        QFETCH(double, netIncome);
        QFETCH(double, basic);
        const WorkersBenefit benefit = canadaWorkersBenefit(input(spouse, dependant, working, netIncome));
        QCOMPARE(benefit.basic, basic);
        QCOMPARE(benefit.supplement, 0.0);
    }

    // Whether a return has room for the benefit at all, which decides
    // whether the calculation adds Schedule 6: past the floor and under the
    // end point of the household's column.
    void roomForTheBenefit_data()
    {
        QTest::addColumn<bool>("dependant");
        QTest::addColumn<double>("working");
        QTest::addColumn<double>("netIncome");
        QTest::addColumn<bool>("room");
        QTest::newRow("single parent, 9,000") << true << 9000.0 << 9000.0 << true;
        QTest::newRow("single, 9,000") << false << 9000.0 << 9000.0 << true;
        QTest::newRow("single, 3,000") << false << 3000.0 << 3000.0 << false;
        QTest::newRow("single, past 36,749") << false << 37000.0 << 37000.0 << false;
        QTest::newRow("single parent, 37,000") << true << 37000.0 << 37000.0 << true;
        QTest::newRow("single parent, past 48,093") << true << 48100.0 << 48100.0 << false;
    }
    void roomForTheBenefit()
    {
        QFETCH(bool, dependant);
        QFETCH(double, working);
        QFETCH(double, netIncome);
        QFETCH(bool, room);
        WorkersBenefitHousehold household;
        household.eligibleDependant = dependant;
        QCOMPARE(workersBenefitMayApply(Province::ON, household, working, netIncome, false), room);
    }
};

QTEST_GUILESS_MAIN(TestWorkersBenefit2024)
#include "tst_workersbenefit2024.moc"
