// A single parent's workers benefit on the real window: one child typed on
// the Dependants page, the eligible-dependant answer chosen on the Schedule
// 6 the calculation added, 9,000 of employment in Ontario.
#include <QtTest>

#include "companion/forms/schedules/taxdata_sch6.h"
#include "companion/forms/slips/slips_employment.h"
#include "usersteps.h"

using namespace usersteps;

class TestSingleParentBenefit : public QObject
{
    Q_OBJECT
private slots:
    // The family column of the 2024 Schedule 6: 27 % x (9,000 - 3,000) =
    // 1,620.00, under the family maximum 2,739; adjusted family net income
    // 9,000 is under 29,833, so nothing is taken off.
    void singleParentGetsTheFamilyAmount_data()
    {
        QTest::addColumn<QDate>("birthDate");
        QTest::addColumn<bool>("scheduleFirst");
        QTest::newRow("Schedule 6 added by the calculation") << QDate(1988, 6, 2) << false;
        QTest::newRow("Schedule 6 chosen in the new return") << QDate(1988, 6, 2) << true;
        QTest::newRow("no birth date") << QDate() << false;
    }
    void singleParentGetsTheFamilyAmount()
    {
        QFETCH(QDate, birthDate);
        QFETCH(bool, scheduleFirst);
        WindowFixture f;
        QVERIFY(f.ready);
        NewReturnBasicData record = singleRecord();
        record.dob = birthDate;
        record.bSch6 = scheduleFirst;
        CFamilyTaxData* family = newFamily(record);
        IndividualTaxData* person = family->getTaxpayer();
        auto& t4 = static_cast<TaxData_Slip_T4&>(*person->NewSlipData(kSlipT4, 0, 0)->data);
        t4.Province.m_value = kOntario;
        t4.box14EmploymentIncome.m_value = 9000;
        family->Calculate(-1, nullptr);
        Form_Return* page = present(f, family);
        QVERIFY(page);

        QVERIFY(showInterview(page, "Dependants"));
        QVERIFY(typeInto(page, "FirstName1", "Mia"));
        QVERIFY(typeInto(page, "LastName1", "Lee"));
        QVERIFY(choose(page, "Relationship1", "Son or daughter"));
        QVERIFY(setDate(page, "BirthDate1", QDate(2020, 3, 14)));
        QVERIFY(person->HasForm(FORM_SCH6));
        QVERIFY(showForm(page, FORM_SCH6));
        QVERIFY(choose(page, "EligibilityIndicator", "Yes"));

        const TaxData_T1New* t1 = page->familyData()->getTaxpayer()->GetT1();
        QCOMPARE(t1->ChildrenUnder19.m_value, 1.0);
        QCOMPARE(t1->line23600NetIncome.m_value, 9000.0);
        QCOMPARE(t1->line45300WorkersBenefit.m_value, 1620.0);
        // And the T1 shows it: its page was built when the return opened and
        // kept while other forms were shown.
        QVERIFY(showForm(page, FORM_T1));
        QVERIFY(page->goToField("line45300WorkersBenefit"));
        QCOMPARE(shownText(page, "line45300WorkersBenefit"), QString("1620.00"));
    }
};

QTEST_APPLESS_MAIN(TestSingleParentBenefit)
#include "tst_singleparentbenefit.moc"
