// An amount paid, contributed, repaid or owed is never below zero: on the
// page of a real return's slip, Schedule 7 or province's interview
// ("Provincial Information"), a negative one typed is refused with the
// words every such box uses, and the box keeps its amount. A box whose
// amount may be negative by its nature takes one. The same bound names such
// an amount a return file holds (tests/model/tst_returnfilebounds.cpp).
#include <QtTest>

#include <QLineEdit>

#include "common/modalsteps.h"
#include "common/promptpicture.h"
#include "common/scriptedprompter.h"
#include "companion/forms/catalogue.h"
#include "companion/forms/cfield.h"
#include "companion/forms/ctaxdata_form.h"
#include "companion/forms/fields.h"
#include "companion/ui/basetaxpage.h"
#include "companion/ui/styledwidgets.h"
#include "model/cfamilytaxdata.h"
#include "model/individualtaxdata.h"

#include <memory>

namespace {

constexpr int kOntario = 9;

// Which object of the return a row types on.
enum class Object { T4, Schedule7, ProvincialInformation };

std::unique_ptr<CFamilyTaxData> ontarian()
{
    auto family = std::make_unique<CFamilyTaxData>();
    NewReturnBasicData record;
    record.FirstName = CString("Ann");
    record.LastName = CString("Lee");
    record.sin = CString("046454286");
    record.dob = QDate(1979, 1, 1);
    record.TaxPronv = kOntario;
    record.MaritalStatus = 5;
    family->NewData(&record);
    return family;
}

CTaxData_Form* objectOf(IndividualTaxData& person, Object object)
{
    switch (object) {
    case Object::T4:
        return person.NewSlipData(SLIP_T4, person.GetNextUniqueID(), 0)->data;
    case Object::Schedule7:
        return person.GetFormData(FORM_SCH7, true);
    case Object::ProvincialInformation:
        return person.GetWizData(TAXWIZARD_PROVINCIAL, true);
    }
    return nullptr;
}

} // namespace

Q_DECLARE_METATYPE(Object)

class TestNegativeAmountsTyped : public QObject
{
    Q_OBJECT
private slots:
    void negativeTypedWhereNoneIsMeant_data();
    void negativeTypedWhereNoneIsMeant();
};

void TestNegativeAmountsTyped::negativeTypedWhereNoneIsMeant_data()
{
    QTest::addColumn<Object>("object");
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("refused");
    QTest::newRow("T4, employment income") << Object::T4 << "box14EmploymentIncome" << true;
    const Object sch7 = Object::Schedule7;
    QTest::newRow("Schedule 7, unused contributions of last year") << sch7 << "UnusedRRSPContributions" << true;
    QTest::newRow("Schedule 7, own contributions to December") << sch7 << "OwnPriorYearContributions" << true;
    QTest::newRow("Schedule 7, spousal contributions to December") << sch7 << "SpousalPriorYearContributions"
                                                                   << true;
    QTest::newRow("Schedule 7, own contributions to March") << sch7 << "OwnCurrentYearContributions" << true;
    QTest::newRow("Schedule 7, spousal contributions to March") << sch7 << "SpousalCurrentYearContributions"
                                                                << true;
    QTest::newRow("Schedule 7, HBP repayment") << sch7 << "line24600HbpRepayment" << true;
    QTest::newRow("Schedule 7, LLP repayment") << sch7 << "line24620LlpRepayment" << true;
    QTest::newRow("Schedule 7, transfers") << sch7 << "line24640TransferIn" << true;
    QTest::newRow("Schedule 7, HBP balance at the start") << sch7 << "HbpBalanceAtStart" << true;
    QTest::newRow("Schedule 7, LLP balance at the start") << sch7 << "LlpBalanceAtStart" << true;
    // A past service pension adjustment the agency certifies can leave the
    // limit below zero (down to -8,000: Public Services and Procurement
    // Canada, "Tax Implications", PSPA certification); the deduction then
    // counts none.
    QTest::newRow("Schedule 7, a deduction limit below zero") << sch7 << "RRSPDeductionLimit" << false;
    const Object province = Object::ProvincialInformation;
    QTest::newRow("Provincial Information, rent") << province << "rentPaid" << true;
    QTest::newRow("Provincial Information, property tax") << province << "propertyTaxPaid" << true;
    QTest::newRow("Provincial Information, transit costs") << province << "transitCosts" << true;
    QTest::newRow("Provincial Information, political contributions") << province << "politicalContributions"
                                                                     << true;
}

void TestNegativeAmountsTyped::negativeTypedWhereNoneIsMeant()
{
    QFETCH(Object, object);
    QFETCH(QString, box);
    QFETCH(bool, refused);
    std::unique_ptr<CFamilyTaxData> family = ontarian();
    CTaxData_Form* form = objectOf(*family->getTaxpayer(), object);
    QVERIFY(form);
    auto* field = dynamic_cast<CFloatField*>(form->findField(box));
    QVERIFY(field);
    field->m_value = 1000.0;

    QWidget parent;
    std::list<BaseTaxPage*> pages;
    form->CreatePages(pages, &parent);
    BaseTaxPage* page = nullptr;
    DoubleLineEdit* editor = nullptr;
    for (BaseTaxPage* p : pages)
        if (auto* found = qobject_cast<DoubleLineEdit*>(p->editorFor(field)); found && !editor) {
            editor = found;
            page = p;
        }
    QVERIFY(editor);
    QVERIFY(!editor->isReadOnly());
    page->show();
    ScriptedPrompter prompter;
    QSignalSpy calculations(page, &BaseTaxPage::signalCalc);

    editor->setFocus();
    editor->selectAll();
    QTest::keyClicks(editor, "-5");
    QTest::keyClick(editor, Qt::Key_Return);

    if (refused) {
        QCOMPARE(field->m_value, 1000.0);
        QCOMPARE(calculations.count(), 0);
        QCOMPARE(prompter.records().size(), 1);
        QCOMPARE(prompter.records().front().texts, QStringList{"This box cannot hold a negative amount."});
        QCOMPARE(editor->text().remove(QLatin1Char(',')), QStringLiteral("1000.00"));
        // What the user sees: the page with its amount kept, and the word.
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        if (tag == QLatin1String("Provincial Information, rent") || tag == QLatin1String("Schedule 7, HBP repayment")) {
            const QString name = tag.toLower().replace(QRegularExpression("[^a-z0-9]+"), "-");
            QVERIFY(page->grab().save(modalsteps::artefactPath("negative-typed-" + name + ".png")));
            QVERIFY(promptpicture::keep(prompter.records().front(), "negative-typed", name));
        }
    } else {
        QCOMPARE(field->m_value, -5.0);
        QCOMPARE(calculations.count(), 1);
        QVERIFY(prompter.records().isEmpty());
    }
}

QTEST_MAIN(TestNegativeAmountsTyped)
#include "tst_negativeamountstyped.moc"
