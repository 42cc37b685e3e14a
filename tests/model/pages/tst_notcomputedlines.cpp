// A line of a provincial tax form whose credit the program does not work out
// for the province reads "not computed" on its page, with its reason in the
// tip, never 0.00 marked "computed"; the line that copies the return's line
// 33099 shows that amount. When the return no longer holds an amount for
// the credit the line reads as any computed line again.
//   Newfoundland and Labrador, a T4 of 80,000 and 3,000 of medical
//   expenses: the NL428's line 58689 is line 33099, 3,000.00; above
//   63,666.67 of net income the NL428's threshold is its 2024 cap, which is
//   not in the program, so the two lines below 58689 and line 58769 are not
//   computed.
#include <QtTest>

#include <QLineEdit>

#include "companion/forms/catalogue.h"
#include "companion/forms/ctaxdata_form.h"
#include "companion/forms/slips/slips_employment.h"
#include "companion/forms/t1/taxdata_t1new.h"
#include "companion/ui/basetaxpage.h"
#include "model/cfamilytaxdata.h"
#include "model/individualtaxdata.h"

namespace {

constexpr int kNewfoundland = 5;
constexpr int kSingle = 5;

// The province's tax form: the one its return always holds.
ENUMTYPE_FORM taxFormOf(int province)
{
    const STRUCT_PROVINCE_FORMS* forms = getProvinceForms(province);
    for (int i = 0; forms && i < forms->count; ++i)
        if (forms->forms[i].create)
            return forms->forms[i].type;
    return 0;
}

} // namespace

class TestNotComputedLines : public QObject
{
    Q_OBJECT
private slots:
    void creditLeftOutReadsNotComputed();
};

void TestNotComputedLines::creditLeftOutReadsNotComputed()
{
    auto family = std::make_unique<CFamilyTaxData>();
    NewReturnBasicData record;
    record.FirstName = CString("Maeve");
    record.LastName = CString("Power");
    record.TaxPronv = kNewfoundland;
    record.MaritalStatus = kSingle;
    family->NewData(&record);
    IndividualTaxData* person = family->getTaxpayer();
    TaxData_T1New* t1 = person->GetT1();
    auto& t4 = static_cast<TaxData_Slip_T4&>(*person->NewSlipData(SLIP_T4, 0, 0)->data);
    t4.Province.m_value = kNewfoundland;
    t4.box14EmploymentIncome.m_value = 80000;
    t1->MedicalOwn1.m_value = 3000;
    family->Calculate(0, nullptr);
    QCOMPARE(t1->line33099MedicalExpenses.m_value, 3000.00);

    CTaxData_Form* form = person->GetFormData(taxFormOf(kNewfoundland), false);
    QVERIFY(form);
    QWidget window;
    std::list<BaseTaxPage*> pages;
    form->CreatePages(pages, &window);
    auto editorOf = [&pages, form](const char* name) -> QLineEdit* {
        for (BaseTaxPage* page : pages)
            if (auto* edit = qobject_cast<QLineEdit*>(page->editorFor(form->findField(name))))
                return edit;
        return nullptr;
    };
    QLineEdit* copied = editorOf("medical");
    QVERIFY(copied);
    QCOMPARE(copied->text(), QStringLiteral("3000.00"));
    QCOMPARE(copied->toolTip(), QStringLiteral("computed"));
    for (const char* name : {"medicalThreshold", "medicalAboveThreshold", "medicalTotal"}) {
        QLineEdit* edit = editorOf(name);
        QVERIFY2(edit, name);
        QCOMPARE(edit->text(), QStringLiteral("not computed"));
        QVERIFY(edit->isReadOnly());
        QCOMPARE(edit->toolTip(),
                 QStringLiteral("not computed: this program leaves the provincial medical expenses out of line "
                                "42800 (this program does not have the province's 2024 figures for this credit)"));
    }

    // The page as the user sees it, kept among the artefacts.
    BaseTaxPage* shown = nullptr;
    for (BaseTaxPage* page : pages)
        if (page->editorFor(form->findField("medicalTotal")))
            shown = page;
    QVERIFY(shown);
    shown->setParent(nullptr);
    shown->resize(900, 1100);
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../artefacts");
    QDir().mkpath(folder);
    QVERIFY(shown->grab().save(folder + QStringLiteral("/nl428-not-computed.png")));
    shown->setParent(&window);

    // Without the expenses nothing is left out: the lines read as computed.
    t1->MedicalOwn1.m_value = 0;
    family->Calculate(0, nullptr);
    shown->reload();
    QLineEdit* total = editorOf("medicalTotal");
    QVERIFY(total);
    QVERIFY2(total->text() != QStringLiteral("not computed"), qPrintable(total->text()));
    QCOMPARE(total->toolTip(), QStringLiteral("computed"));

    // At 40,000 the threshold is 3 % of it, 1,200.00, within the 2015 cap of
    // 1,910 that the 2024 one is no lower than: 3,000 - 1,200 = 1,800.00 on
    // line 58769, computed.
    t4.box14EmploymentIncome.m_value = 40000;
    t1->MedicalOwn1.m_value = 3000;
    family->Calculate(0, nullptr);
    shown->reload();
    QLineEdit* threshold = editorOf("medicalThreshold");
    QVERIFY(threshold);
    QCOMPARE(threshold->text(), QStringLiteral("1200.00"));
    total = editorOf("medicalTotal");
    QVERIFY(total);
    QCOMPARE(total->text(), QStringLiteral("1800.00"));
    QCOMPARE(total->toolTip(), QStringLiteral("computed"));
    shown->setParent(nullptr);
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    QVERIFY(shown->grab().save(folder + QStringLiteral("/nl428-medical-computed.png")));
    shown->setParent(&window);
}

QTEST_MAIN(TestNotComputedLines)
#include "tst_notcomputedlines.moc"
