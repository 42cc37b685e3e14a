// What the year cannot hold, on the real window: a Yukon employee's T2222
// refuses more days than 2024 has, T1-M asks whether the move is 40 km
// closer, and line 31900 claims no interest where no tax is left to lower.
// Pictures in build/artefacts/year-bounds.
#include <QScrollArea>
#include <QtTest>

#include "companion/forms/federal/credits.h"
#include "companion/forms/federal/statements.h"
#include "companion/forms/slips/slips_employment.h"
#include "usersteps.h"

using namespace usersteps;

namespace {

constexpr int kYukon = 13;

// The Yukon single, T4 75,000, and the forms given.
Form_Return* yukonReturn(WindowFixture& f, double employment, std::initializer_list<int> forms)
{
    NewReturnBasicData record = singleRecord();
    record.TaxPronv = kYukon;
    CFamilyTaxData* family = newFamily(record);
    IndividualTaxData* person = family->getTaxpayer();
    auto& t4 = static_cast<TaxData_Slip_T4&>(*person->NewSlipData(kSlipT4, 0, 0)->data);
    t4.Province.m_value = kYukon;
    t4.box14EmploymentIncome.m_value = employment;
    for (int type : forms)
        person->GetFormData(ENUMTYPE_FORM(type), true);
    family->Calculate(-1, nullptr);
    return present(f, family);
}

QLabel* refusalNote(Form_Return* page, const CField* field)
{
    for (BaseTaxPage* p : page->allPages())
        if (QLabel* note = p->refusalNoteFor(field))
            return note;
    return nullptr;
}

} // namespace

class TestYearBounds : public QObject
{
    Q_OBJECT
private slots:
    // 400 days typed in the northern zone are refused on the box and the
    // deduction stays as it was; 200 are taken (200 x 22 = 4,400 at line
    // 25500); then 366 intermediate days would make 566 in the year and are
    // refused too.
    void northernDaysBeyondTheYearAreRefused()
    {
        WindowFixture f;
        QVERIFY(f.ready);
        Form_Return* page = yukonReturn(f, 75000, {FORM_T2222});
        QVERIFY(page);
        IndividualTaxData* person = page->familyData()->getTaxpayer();
        auto* t2222 = qobject_cast<CTaxData_T2222*>(person->GetFormData(FORM_T2222, false));
        QVERIFY(t2222);
        QVERIFY(showForm(page, FORM_T2222));

        QVERIFY(typeInto(page, "DaysZoneA", "400"));
        QCOMPARE(t2222->DaysZoneA.m_value, 0.0);
        QCOMPARE(person->GetT1()->line25500NorthernResidents.m_value, 0.0);
        QCOMPARE(shownText(page, "DaysZoneA"), QStringLiteral("400"));
        QLabel* note = refusalNote(page, &t2222->DaysZoneA);
        QVERIFY(note);
        QVERIFY(note->isVisible());
        QCOMPARE(note->text(), QStringLiteral("\"400\" is not taken: the days in the northern zone come to 400, and "
                                              "2024 has 366 days. The box stays 0."));
        QVERIFY(keepPicture(f.window, "year-bounds", "t2222-400-days-refused"));

        QVERIFY(typeInto(page, "DaysZoneA", "200"));
        QCOMPARE(t2222->DaysZoneA.m_value, 200.0);
        QVERIFY(!refusalNote(page, &t2222->DaysZoneA));
        QCOMPARE(person->GetT1()->line25500NorthernResidents.m_value, 4400.0);

        QVERIFY(typeInto(page, "DaysZoneB", "366"));
        QCOMPARE(t2222->DaysZoneB.m_value, 0.0);
        QCOMPARE(person->GetT1()->line25500NorthernResidents.m_value, 4400.0);
        QVERIFY(refusalNote(page, &t2222->DaysZoneB));
        QCOMPARE(refusalNote(page, &t2222->DaysZoneB)->text(),
                 QStringLiteral("\"366\" is not taken: the days in the two zones together come to 566, and 2024 has "
                                "366 days. The box stays 0."));
        QVERIFY(keepPicture(f.window, "year-bounds", "t2222-both-zones-refused"));
    }

    // T1-M: the move's 2,000 of travel is deducted only once the page is
    // answered that the new home is 40 km closer.
    void movingExpensesFollowTheDistanceAnswer()
    {
        WindowFixture f;
        QVERIFY(f.ready);
        Form_Return* page = yukonReturn(f, 75000, {FORM_T1M});
        QVERIFY(page);
        const TaxData_T1New* t1 = page->familyData()->getTaxpayer()->GetT1();
        QVERIFY(showForm(page, FORM_T1M));
        QVERIFY(choose(page, "QualifyingDistance", "No"));
        QVERIFY(typeInto(page, "TravelExpenses", "2000"));
        QVERIFY(typeInto(page, "IncomeAtNewLocation", "75000"));
        QCOMPARE(t1->line21900MovingExpenses.m_value, 0.0);
        QCOMPARE(shownText(page, "Claimed"), QStringLiteral("0.00"));
        QVERIFY(keepPicture(f.window, "year-bounds", "t1m-not-40-km-closer"));

        QVERIFY(choose(page, "QualifyingDistance", "Yes"));
        QCOMPARE(t1->line21900MovingExpenses.m_value, 2000.0);
        QCOMPARE(shownText(page, "Claimed"), QStringLiteral("2000.00"));
    }

    // 500 of student loan interest typed on a T1 with no tax to lower (T4
    // 12,000: federal 1,800 less at least 15,705 x 15 %, Yukon 6.4 % x
    // 12,000 = 768 less at least 15,705 x 6.4 %): nothing is claimed on
    // line 31900 and the 500 is shown carried forward.
    void studentLoanInterestWithNoTaxIsCarriedForward()
    {
        WindowFixture f;
        QVERIFY(f.ready);
        Form_Return* page = yukonReturn(f, 12000, {});
        QVERIFY(page);
        const TaxData_T1New* t1 = page->familyData()->getTaxpayer()->GetT1();
        QVERIFY(showForm(page, FORM_T1));
        QVERIFY(typeInto(page, "StudentLoanInterestPaid", "500"));
        QCOMPARE(t1->StudentLoanInterestPaid.m_value, 500.0);
        QCOMPARE(t1->line31900StudentLoanInterest.m_value, 0.0);
        QCOMPARE(t1->StudentLoanInterestCarriedForward.m_value, 500.0);
        QCOMPARE(shownText(page, "line31900StudentLoanInterest"), QStringLiteral("0.00"));
        QCOMPARE(shownText(page, "StudentLoanInterestCarriedForward"), QStringLiteral("500.00"));
        // The lines in view, as a person scrolls to them.
        QWidget* carried = editorOf(page, "StudentLoanInterestCarriedForward");
        QVERIFY(carried);
        for (QWidget* w = carried->parentWidget(); w; w = w->parentWidget())
            if (auto* frame = qobject_cast<QScrollArea*>(w)) {
                frame->ensureWidgetVisible(carried, 50, 150);
                break;
            }
        QVERIFY(keepPicture(f.window, "year-bounds", "t1-student-loan-interest-carried"));
    }
};

QTEST_APPLESS_MAIN(TestYearBounds)
#include "tst_yearbounds.moc"
