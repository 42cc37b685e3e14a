// The pension slips' eligibility answers on their pages: the caption says
// what the answer changes, and the answer shown is the one the calculation
// uses, also where the person's age decides it.
#include <QtTest>

#include <QComboBox>
#include <QLabel>

#include "common/modalsteps.h"
#include "companion/forms/slips/slips_employment.h"
#include "companion/forms/t1/taxdata_t1new.h"
#include "companion/ui/basetaxpage.h"
#include "model/cfamilytaxdata.h"
#include "model/individualtaxdata.h"

namespace {

constexpr int kSaskatchewan = 12;

std::unique_ptr<CFamilyTaxData> senior(const QDate& birth)
{
    auto family = std::make_unique<CFamilyTaxData>();
    NewReturnBasicData record;
    record.FirstName = CString("Ann");
    record.LastName = CString("Lee");
    record.TaxPronv = kSaskatchewan;
    record.MaritalStatus = 5;
    record.dob = birth;
    family->NewData(&record);
    return family;
}

QComboBox* answerOn(BaseTaxPage* page, CTaxData_Form& slip, CIntField& field)
{
    Q_UNUSED(slip);
    return qobject_cast<QComboBox*>(page->editorFor(&field));
}

// The text beside an editor: the label in the page's row.
QString captionOf(QWidget& parent, const QString& start)
{
    for (QLabel* label : parent.findChildren<QLabel*>())
        if (label->text().startsWith(start))
            return label->text();
    return QString();
}

} // namespace

class TestPensionAnswers : public QObject
{
    Q_OBJECT
private slots:
    void answersReadAsTheCalculationUsesThem()
    {
        auto family = senior(QDate(1956, 3, 14));
        IndividualTaxData* person = family->getTaxpayer();
        auto& rrif = static_cast<TaxData_Slip_T4RIF&>(*person->NewSlipData(SLIP_T4RIF, 0, 0)->data);
        rrif.box16Taxable.m_value = 12000;
        auto& t4a = static_cast<TaxData_Slip_T4A&>(*person->NewSlipData(SLIP_T4A, 0, 0)->data);
        t4a.box16Pension.m_value = 30000;
        family->Calculate(-1, nullptr);

        QWidget rrifParent;
        rrifParent.resize(900, 700);
        std::list<BaseTaxPage*> rrifPages;
        rrif.CreatePages(rrifPages, &rrifParent);
        QVERIFY(!rrifPages.empty());
        QComboBox* rrifAnswer = answerOn(rrifPages.front(), rrif, rrif.pensionMark);
        QVERIFY(rrifAnswer);
        // At 68 the RRIF qualifies, and the answer says so.
        QCOMPARE(rrifAnswer->currentText(), QString("Yes (65 or older)"));
        QCOMPARE(person->GetT1()->line31400PensionIncomeAmount.m_value, 2000.0);
        const QString rrifCaption = captionOf(rrifParent, "Amounts qualify as pension income");
        QVERIFY2(rrifCaption.contains(QLatin1String("line 31400")) && rrifCaption.contains(QLatin1String("T1032")),
                 qPrintable(rrifCaption));
        rrifParent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&rrifParent));
        QVERIFY(rrifParent.grab().save(modalsteps::artefactPath("t4rif-pension-answer.png")));

        QWidget t4aParent;
        std::list<BaseTaxPage*> t4aPages;
        t4a.CreatePages(t4aPages, &t4aParent);
        QComboBox* t4aAnswer = answerOn(t4aPages.front(), t4a, t4a.pensionMark);
        QVERIFY(t4aAnswer);
        // A pension plan's life annuity is eligible at any age: Yes until
        // the user says otherwise.
        QCOMPARE(t4aAnswer->currentText(), QString("Yes"));
        QVERIFY(captionOf(t4aParent, "Box 16 is eligible pension income").contains(QLatin1String("line 31400")));

        // Born 1964 instead: 60 at the end of the year. The RRIF no longer
        // qualifies, and its answer reads No once the page shows it again.
        person->GetT1()->BirthDate.m_value = QDate(1964, 3, 14);
        t4a.pensionMark.m_value = choices::kT4aBox16NotEligible;
        family->Calculate(-1, nullptr);
        rrifPages.front()->reload();
        QCOMPARE(rrifAnswer->currentText(), QString("No"));
        QCOMPARE(person->GetT1()->line31400PensionIncomeAmount.m_value, 0.0);
    }
};

QTEST_MAIN(TestPensionAnswers)
#include "tst_pensionanswers.moc"
