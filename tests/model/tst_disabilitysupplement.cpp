// Line 31800 for a child under 18 eligible for the disability amount: the
// supplement is reduced by the child care and attendant care expenses
// claimed for the child above 3,373 (the chart for line 31600 of the 2024
// Federal Worksheet; canada.ca, "Line 31600 - Disability amount for self":
// the disability amount 9,872 and the supplement of up to 5,758).
#include <QtTest>

#include <memory>

#include "calcfixture.h"
#include "companion/forms/dependantinfostruct.h"
#include "companion/forms/federal/credits.h"

using namespace calcfixture;

namespace {

constexpr ENUMTYPE_PROVINCE kAlberta = 1;

DependantInfo& addChild(CFamilyTaxData& family, int entry, const char* name, int birthYear, int infirm)
{
    DependantInfoStruct& table = family.dependants();
    table.AllocData(DependantInfoStruct::kStandardCount);
    DependantInfo& child = *table.GetAt(entry);
    child.firstName = CString(name);
    child.lastName = CString("Roy");
    child.relationship = DEP_REL_CHILD;
    child.dateOfBirth = QDate(birthYear, 5, 1);
    child.infirm = infirm;
    child.count = 12;
    return child;
}

} // namespace

class TestDisabilitySupplement : public QObject
{
    Q_OBJECT

private slots:
    // An Alberta single parent, T4 55,000, a son born 2015 eligible for the
    // disability amount; the T778 allows up to 11,000 for him and two thirds
    // of 55,000 of earned income, so line 21400 is the child care paid.
    //   5,000 of child care: 9,872 + 5,758 - (5,000 - 3,373 = 1,627) = 14,003;
    //   10,000: 10,000 - 3,373 = 6,627 takes the whole supplement: 9,872;
    //   none, but 4,000 of attendant care for him among the medical expenses:
    //   9,872 + 5,758 - 627 = 15,003;
    //   3,000 of child care and 1,000 of attendant care: 4,000 claimed for
    //   him, 15,003 again;
    //   5,000 of child care said to be 20,000 paid for him: only what is
    //   claimed (5,000) reduces the supplement, 14,003;
    //   a daughter born 2019 as well, 5,000 of child care and the form not
    //   saying for whom: nothing is his, 15,630; the form saying 4,000 was
    //   paid for him: 15,003.
    void supplementReducedByCareClaimed_data()
    {
        QTest::addColumn<double>("childCare");
        QTest::addColumn<double>("paidForDisabled");
        QTest::addColumn<double>("attendantCare");
        QTest::addColumn<bool>("sister");
        QTest::addColumn<double>("line31800");
        QTest::newRow("5,000 of child care") << 5000.0 << 0.0 << 0.0 << false << 14003.0;
        QTest::newRow("10,000 of child care") << 10000.0 << 0.0 << 0.0 << false << 9872.0;
        QTest::newRow("attendant care only") << 0.0 << 0.0 << 4000.0 << false << 15003.0;
        QTest::newRow("child care and attendant care") << 3000.0 << 0.0 << 1000.0 << false << 15003.0;
        QTest::newRow("more said paid than claimed") << 5000.0 << 20000.0 << 0.0 << false << 14003.0;
        QTest::newRow("sister, not said for whom") << 5000.0 << 0.0 << 0.0 << true << 15630.0;
        QTest::newRow("sister, 4,000 for him") << 5000.0 << 4000.0 << 0.0 << true << 15003.0;
    }
    void supplementReducedByCareClaimed()
    {
        QFETCH(double, childCare);
        QFETCH(double, paidForDisabled);
        QFETCH(double, attendantCare);
        QFETCH(bool, sister);
        QFETCH(double, line31800);
        auto family = makeFamily(false, kAlberta);
        IndividualTaxData* person = family->getTaxpayer();
        addT4(person, 55000.0, 0.0, kAlberta);
        addChild(*family, 0, "Leo", 2015, DependantInfo::kInfirmWithDisabilityAmount);
        if (sister)
            addChild(*family, 1, "Mia", 2019, 0);
        if (childCare > 0) {
            auto* t778 = form<TaxData_T778New>(person, FORM_T778, true);
            t778->OwnAmount.m_value = childCare;
            t778->DisabledChildrenAmount.m_value = paidForDisabled;
        }
        TaxData_T1New* t1 = person->GetT1();
        t1->dependantMedical(0, 3).m_value = attendantCare;
        family->Calculate(0, nullptr);
        QCOMPARE(t1->line21400ChildCare.m_value, childCare);
        QCOMPARE(t1->line31800DisabilityTransferred.m_value, line31800);
    }

    // The supplement is for a child under 18 only: a son of 18 (born 2006)
    // with 5,000 of attendant care keeps the disability amount, 9,872, and
    // his care expenses change nothing.
    void noSupplementPastSeventeen()
    {
        auto family = makeFamily(false, kAlberta);
        IndividualTaxData* person = family->getTaxpayer();
        addT4(person, 55000.0, 0.0, kAlberta);
        addChild(*family, 0, "Leo", 2006, DependantInfo::kInfirmWithDisabilityAmount);
        TaxData_T1New* t1 = person->GetT1();
        t1->dependantMedical(0, 3).m_value = 5000.0;
        family->Calculate(0, nullptr);
        QCOMPARE(t1->line31800DisabilityTransferred.m_value, 9872.0);
    }
};

QTEST_GUILESS_MAIN(TestDisabilitySupplement)
#include "tst_disabilitysupplement.moc"
