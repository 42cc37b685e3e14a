// The medical expenses' twelve-month period is a choice the user reads in
// words, on the Medical Expenses interview page and on the T1's page, and the
// choice made on one reaches the other.
#include <QtTest>

#include "companion/forms/t1/taxdata_t1new.h"
#include "e2e/usersteps.h"
#include "returnpagefixture.h"

#include <QComboBox>

using namespace returnpage;

class TestMedicalPeriod : public QObject
{
    Q_OBJECT
private slots:
    void periodIsChosenInWords();
};

void TestMedicalPeriod::periodIsChosenInWords()
{
    WindowFixture f;
    f.window->resize(1100, 800);
    Form_Return* page = present(f, newFamily(singleRecord()));
    QVERIFY(page);
    QVERIFY(usersteps::showInterview(page, "Medical Expenses"));
    auto* period = qobject_cast<QComboBox*>(usersteps::editorOf(page, "OwnPeriodAnswer"));
    QVERIFY2(period, "the period is a list to choose from, not a number to type");
    // A new return claims the calendar year, as most people do.
    QCOMPARE(period->currentText(), QString("The calendar year 2024"));
    QStringList offered;
    for (int i = 0; i < period->count(); ++i)
        offered << period->itemText(i);
    QCOMPARE(offered, (QStringList{"The calendar year 2024", "Another 12-month period ending in 2024"}));
    QVERIFY(usersteps::keepPicture(f.window, "medical-period", "interview-page"));

    QVERIFY(usersteps::choose(page, "OwnPeriodAnswer", "Another 12-month period ending in 2024"));
    QVERIFY(usersteps::showForm(page, FORM_T1));
    auto* t1 = dynamic_cast<TaxData_T1New*>(page->familyData()->getTaxpayer()->GetFormData(FORM_T1, false));
    QVERIFY(t1);
    QCOMPARE(t1->MedicalPeriodAnswer.m_value, 1);
    QVERIFY(page->goToField("MedicalPeriodAnswer"));
    auto* onT1 = qobject_cast<QComboBox*>(usersteps::editorOf(page, "MedicalPeriodAnswer"));
    QVERIFY(onT1);
    QCOMPARE(onT1->currentText(), QString("Another 12-month period ending in 2024"));
}

QTEST_APPLESS_MAIN(TestMedicalPeriod)
#include "tst_medicalperiod.moc"
