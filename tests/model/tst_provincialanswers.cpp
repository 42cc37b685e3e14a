// The answers of the province's interview page ("Provincial Information")
// and the credits built on them come back with a saved return.
//
// The return (tests/common/provincialanswersreturn.h): single, T4 of 75,000
// with 20,000 deducted, rent 1,200 for 12 months, and the contributions
// given. The credits, by hand:
//   Yukon, 500: the 2024 Worksheet YT428 (line 78, "Yukon political
//     contribution tax credit") takes 75 % of the first 400 and 50 % of the
//     next 350: 400 x 75 % = 300 + 100 x 50 % = 50, so 350 off the Yukon tax
//     (line 42800), which is far above it, and the refund rises by 350.
//   Ontario, 100: Ontario's page "Political contribution tax credit for
//     individuals" (ontario.ca) gives 75 % on the first 486.62 of 2024:
//     100 x 75 % = 75, claimed on the ON479 (line 47900), so the refund rises
//     by 75.
#include <QtTest>

#include "common/provincialanswersreturn.h"
#include "companion/forms/provincialanswerskept.h"
#include "provincialformskit.h"
#include "returnfiletestkit.h"

using namespace provincialformskit;

namespace {

// Refund as a positive figure, a balance owing as a negative one.
double refundOf(const TaxData_T1New& t1)
{
    return t1.line48400Refund.m_value - t1.line48500BalanceOwing.m_value;
}

// The credit where the province claims it: Ontario's on its 479, the
// others' off the 428's tax.
double politicalCreditOf(const IndividualTaxData* person, int province)
{
    if (province == PROV_ON) {
        const CTaxData_Form* credits = formInTree(person, provincialFormOf(province, "479"));
        return credits ? amountOf(*credits, QStringLiteral("political")) : -1.0;
    }
    const CTaxData_Form* tax = taxFormInTree(person, province);
    return tax ? amountOf(*tax, QStringLiteral("politicalCredit")) : -1.0;
}

std::unique_ptr<CFamilyTaxData> savedAndRead(CFamilyTaxData& family)
{
    int code = -99;
    const QByteArray bytes = returnfiletest::writeFamily(family, &code);
    if (code != 0)
        return nullptr;
    auto read = returnfiletest::readFamily(bytes, code);
    return code == 0 ? std::move(read) : nullptr;
}

// A value for every field of the page, distinct from its start value and
// from the other fields' (the seed makes each province's set its own).
void fillEveryAnswer(CTaxData_Form& page, int seed)
{
    int n = seed * 10;
    for (CField* field : page.fieldList()) {
        ++n;
        switch (field->kind()) {
        case FieldKind::Float:
            static_cast<CFloatField*>(field)->m_value = 100.0 * n + 0.25;
            break;
        case FieldKind::Bool:
            static_cast<CBoolField*>(field)->m_value = static_cast<CBoolField*>(field)->m_value ? 0 : 1;
            break;
        case FieldKind::Int:
            static_cast<CIntField*>(field)->m_value = 1 + n % 12;
            break;
        case FieldKind::String:
            static_cast<CStringField*>(field)->m_value = CString(QStringLiteral("answer %1").arg(n));
            break;
        case FieldKind::Date:
            static_cast<CDateField*>(field)->m_value = QDate(2024, 1, 1).addDays(n);
            break;
        }
    }
}

QStringList answersOf(const CTaxData_Form& page)
{
    QStringList answers;
    for (const CField* field : page.fieldList())
        answers << field->name() + QLatin1Char('=') + field->text();
    return answers;
}

} // namespace

class TestProvincialAnswers : public QObject
{
    Q_OBJECT

private slots:
    void creditsComeBackAfterARead_data()
    {
        QTest::addColumn<int>("province");
        QTest::addColumn<double>("contributions");
        QTest::addColumn<double>("credit");
        QTest::newRow("Yukon") << int(PROV_YT) << 500.0 << 350.0;
        QTest::newRow("Ontario") << int(PROV_ON) << 100.0 << 75.0;
    }
    void creditsComeBackAfterARead()
    {
        QFETCH(int, province);
        QFETCH(double, contributions);
        QFETCH(double, credit);
        CFamilyTaxData without;
        QVERIFY(provincialanswers::makeReturn(without, province, 0.0));
        CFamilyTaxData family;
        QVERIFY(provincialanswers::makeReturn(family, province, contributions));
        const TaxData_T1New& typed = *family.getTaxpayer()->GetT1();
        QCOMPARE(politicalCreditOf(family.getTaxpayer(), province), credit);
        QCOMPARE(refundOf(typed), refundOf(*without.getTaxpayer()->GetT1()) + credit);

        auto read = savedAndRead(family);
        QVERIFY(read);
        // The page is whole as soon as the file is read, before any calculation.
        CTaxData_Form* page = read->getTaxpayer()->GetWizData(TAXWIZARD_PROVINCIAL, false);
        QVERIFY(page);
        QCOMPARE(provincialanswers::answer<CFloatField>(page, "rentPaid")->m_value, 1200.0);
        QCOMPARE(provincialanswers::answer<CIntField>(page, "rentMonths")->m_value, 12);
        QCOMPARE(provincialanswers::answer<CFloatField>(page, "politicalContributions")->m_value, contributions);
        read->Calculate(-1, nullptr); // as opening a return does
        const TaxData_T1New& t1 = *read->getTaxpayer()->GetT1();
        QCOMPARE(politicalCreditOf(read->getTaxpayer(), province), credit);
        QCOMPARE(t1.line42800ProvincialTax.m_value, typed.line42800ProvincialTax.m_value);
        QCOMPARE(t1.line47900ProvincialCredits.m_value, typed.line47900ProvincialCredits.m_value);
        QCOMPARE(refundOf(t1), refundOf(typed));
        QCOMPARE(provincialanswers::answer<CFloatField>(page, "politicalContributions")->m_value, contributions);
    }

    // Every answer of the page, asked in that jurisdiction or not, comes
    // back as it was.
    void everyAnswerComesBack_data() { rowPerJurisdiction(); }
    void everyAnswerComesBack()
    {
        QFETCH(int, province);
        CFamilyTaxData family;
        QVERIFY(provincialanswers::makeReturn(family, province, 0.0));
        CTaxData_Form* page = provincialanswers::provincialPage(family);
        QVERIFY(page);
        fillEveryAnswer(*page, province);
        family.Calculate(FROM_TAXWIZARD, page);
        const QStringList typed = answersOf(*page);

        auto read = savedAndRead(family);
        QVERIFY(read);
        CTaxData_Form* readPage = read->getTaxpayer()->GetWizData(TAXWIZARD_PROVINCIAL, false);
        QVERIFY(readPage);
        QCOMPARE(answersOf(*readPage), typed);
        read->Calculate(-1, nullptr);
        QCOMPARE(answersOf(*readPage), typed);
    }

    // A return saved before the answers were kept holds none: its page
    // starts as a new return's does, and keeps what is typed from then on.
    void fileWithoutKeptAnswersReadsAsBefore()
    {
        CFamilyTaxData fresh;
        QVERIFY(provincialanswers::makeReturn(fresh, PROV_YT, 0.0));
        CFamilyTaxData newPage;
        NewReturnBasicData record;
        record.TaxPronv = PROV_YT;
        record.MaritalStatus = 5;
        newPage.NewData(&record);
        const QStringList startAnswers = answersOf(*provincialanswers::provincialPage(newPage));

        CFamilyTaxData family;
        QVERIFY(provincialanswers::makeReturn(family, PROV_YT, 500.0));
        // As the program before this one wrote it: the T1 has no copies.
        TaxData_T1New* t1 = family.getTaxpayer()->GetT1();
        t1->ProvAnswersKept.m_value = 0;
        auto read = savedAndRead(family);
        QVERIFY(read);
        CTaxData_Form* page = read->getTaxpayer()->GetWizData(TAXWIZARD_PROVINCIAL, false);
        QVERIFY(page);
        // Until the first calculation such a file has no record of a
        // lived-with answer given from the Dependants page's months (-1,
        // never given); the new return's page had its calculation. Every
        // answer is as a new return's.
        const auto withoutMonthsRecord = [](const QStringList& answers) {
            QStringList kept;
            for (const QString& a : answers)
                if (!a.startsWith(QLatin1String("livedWithFromMonths=")))
                    kept << a;
            return kept;
        };
        QCOMPARE(withoutMonthsRecord(answersOf(*page)), withoutMonthsRecord(startAnswers));
        read->Calculate(-1, nullptr);
        QCOMPARE(answersOf(*page), startAnswers);
        QCOMPARE(read->getTaxpayer()->GetT1()->line42800ProvincialTax.m_value,
                 fresh.getTaxpayer()->GetT1()->line42800ProvincialTax.m_value);

        QVERIFY(provincialanswers::typeAnswers(*read, 1200.0, 12, 500.0));
        auto again = savedAndRead(*read);
        QVERIFY(again);
        again->Calculate(-1, nullptr);
        QCOMPARE(politicalCreditOf(again->getTaxpayer(), PROV_YT), 350.0);
    }

    // Both sides of every copy exist, of one kind: a copy missing on either
    // side would lose its answer without a word.
    void everyAnswerHasItsCopy_data() { rowPerJurisdiction(); }
    void everyAnswerHasItsCopy()
    {
        QFETCH(int, province);
        CFamilyTaxData family;
        NewReturnBasicData record;
        record.TaxPronv = province;
        record.MaritalStatus = 5;
        family.NewData(&record);
        const CTaxData_Form* page = provincialanswers::provincialPage(family);
        QVERIFY(page);
        const TaxData_T1New* t1 = family.getTaxpayer()->GetT1();
        QVERIFY(t1);
        for (const auto& copy : ProvincialAnswersKept::kCopies) {
            const CField* answer = page->findField(QLatin1String(copy.answer));
            const CField* kept = t1->findField(QLatin1String(copy.kept));
            QVERIFY2(answer && kept && answer->kind() == kept->kind(), copy.answer);
            QVERIFY2(kept->isHidden(), copy.kept);
        }
        // And every answer of the page is one of them.
        for (const CField* field : page->fieldList()) {
            const bool copied = std::any_of(std::begin(ProvincialAnswersKept::kCopies),
                                            std::end(ProvincialAnswersKept::kCopies),
                                            [&](const ProvincialAnswersKept::Copy& c) { return field->hasName(QLatin1String(c.answer)); });
            QVERIFY2(copied, qPrintable(field->name()));
        }
    }
};

QTEST_GUILESS_MAIN(TestProvincialAnswers)
#include "tst_provincialanswers.moc"
