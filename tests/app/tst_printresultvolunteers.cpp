// The batch mode (printresult) reads a saved return and calculates it from
// the file alone: the provincial volunteer figures come back in its result.
//   New Brunswick, Newfoundland and Labrador and Manitoba employees of 80,000
//   claiming the federal volunteer firefighters' amount of 6,000: total
//   income 80,000.00, net and taxable income 79,162.00, refunds 1,267.75,
//   555.51 and 1,267.53 (each province's 58315 at its own 5,000, 3,000 and
//   3,000; worked by hand in tests/model/tst_provincialvolunteers.cpp).
//   Nova Scotia's volunteer on the fire chief's list and Prince Edward
//   Island's volunteer claiming line 31220: the refundable 500 (NS479) and
//   1,000 (PE428 Part D) are on line 47900, so the balance due read back is
//   the one the calculation gave, with the credit in it.
#include <QtTest>

#include <QTemporaryDir>

#include "app/tabwndapp.h"
#include "companion/core/quietprompter.h"
#include "companion/forms/fields.h"
#include "companion/forms/slips/slips_employment.h"
#include "companion/forms/t1/taxdata_t1new.h"
#include "model/cfamilytaxdata.h"
#include "model/dialogrecords.h"
#include "model/individualtaxdata.h"

namespace {

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

void newPerson(CFamilyTaxData& family, int province)
{
    NewReturnBasicData record;
    record.FirstName = CString("Rose");
    record.LastName = CString("Leblanc");
    record.sin = CString("046454286");
    record.dob = QDate(1985, 9, 20);
    record.TaxPronv = province;
    record.MaritalStatus = 5;
    family.NewData(&record);
}

void employee(CFamilyTaxData& family, int province)
{
    newPerson(family, province);
    IndividualTaxData& person = *family.getTaxpayer();
    auto& t4 = static_cast<TaxData_Slip_T4&>(*person.NewSlipData(SLIP_T4, 0, 0)->data);
    t4.Province.m_value = province;
    t4.box14EmploymentIncome.m_value = 80000;
    t4.box16CppContributions.m_value = 3867.50;
    t4.box16ASecondCpp.m_value = 188.00;
    t4.box18EiPremiums.m_value = 1049.12;
    t4.box22IncomeTaxDeducted.m_value = 17000;
    t4.box24EiInsurableEarnings.m_value = 63200;
    t4.box26PensionableEarnings.m_value = 73200;
    person.GetT1()->line31220VolunteerFirefighters.m_value = 6000;
    family.Calculate(-1, nullptr);
}

} // namespace

class TestPrintResultVolunteers : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_work = std::make_unique<QTemporaryDir>();
        m_previousDir = QDir::currentPath();
        QVERIFY(QDir::setCurrent(m_work->path()));
        QDir().mkpath(QStringLiteral("returns"));
    }
    void cleanup()
    {
        QDir::setCurrent(m_previousDir);
        m_work.reset();
    }

    void employeeVolunteerReadBack_data()
    {
        QTest::addColumn<int>("province");
        QTest::addColumn<QByteArray>("result");
        const QByteArray incomes = "[Total Income]=80000.00 [Net Income]=79162.00 [Taxable Income]=79162.00 ";
        QTest::newRow("NB") << 4 << incomes + "[Refund]=1267.75";
        QTest::newRow("NL") << 5 << incomes + "[Refund]=555.51";
        QTest::newRow("MB") << 3 << incomes + "[Refund]=1267.53";
    }
    void employeeVolunteerReadBack()
    {
        QFETCH(int, province);
        QFETCH(QByteArray, result);
        {
            CFamilyTaxData family;
            employee(family, province);
            QCOMPARE(family.saveToFile(CString(QStringLiteral("returns/volunteer.r24")), 2), 0);
        }
        QVERIFY(writeBytes(QStringLiteral("list.txt"), QByteArray("volunteer.r24\n")));
        QuietPrompter quiet;
        const ScopedPrompter installed(&quiet);
        QCOMPARE(TabWndApp::CmdlinePrintResult(QStringLiteral("returns/"), QStringLiteral("list.txt")), 0);
        QCOMPARE(readBytes(QStringLiteral("taxresult.txt")), QByteArray("volunteer.r24\n" + result + "\n\n"));
    }

    // The refundable volunteer credits: the balance due of the file read
    // back is the calculation's, which holds the credit (500 in Nova Scotia
    // for a volunteer on the list, 1,000 in Prince Edward Island).
    void refundableVolunteerCreditReadBack_data()
    {
        QTest::addColumn<int>("province");
        QTest::addColumn<double>("credit");
        QTest::newRow("NS") << 6 << 500.0;
        QTest::newRow("PE") << 10 << 1000.0;
    }
    void refundableVolunteerCreditReadBack()
    {
        QFETCH(int, province);
        QFETCH(double, credit);
        QString status;
        {
            CFamilyTaxData family;
            newPerson(family, province);
            TaxData_T1New* t1 = family.getTaxpayer()->GetT1();
            t1->line13000NotOnSlip.m_value = 40000;
            t1->line31220VolunteerFirefighters.m_value = 6000;
            family.Calculate(-1, nullptr);
            CTaxData_Form* page = family.getTaxpayer()->GetWizData(TAXWIZARD_PROVINCIAL, true);
            QVERIFY(page);
            if (CField* onList = page->findField(QStringLiteral("onVolunteerList")); onList && !onList->isHidden()) {
                QVERIFY(onList->setText(QStringLiteral("1")));
                family.Calculate(FROM_TAXWIZARD, page);
            }
            QCOMPARE(t1->line47900ProvincialCredits.m_value, credit);
            status = QString(family.GetFamilyReturnStatusString());
            QCOMPARE(family.saveToFile(CString(QStringLiteral("returns/volunteer.r24")), 2), 0);
        }
        QVERIFY(status.contains(QStringLiteral("[Balance Due]=")));
        QVERIFY(writeBytes(QStringLiteral("list.txt"), QByteArray("volunteer.r24\n")));
        QuietPrompter quiet;
        const ScopedPrompter installed(&quiet);
        QCOMPARE(TabWndApp::CmdlinePrintResult(QStringLiteral("returns/"), QStringLiteral("list.txt")), 0);
        QCOMPARE(readBytes(QStringLiteral("taxresult.txt")), QByteArray("volunteer.r24\n" + status.toUtf8() + "\n\n"));
    }

private:
    std::unique_ptr<QTemporaryDir> m_work;
    QString m_previousDir;
};

QTEST_MAIN(TestPrintResultVolunteers)
#include "tst_printresultvolunteers.moc"
