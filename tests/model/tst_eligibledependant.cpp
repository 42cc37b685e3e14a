// The amount for an eligible dependant (line 30400) claimed by the return
// itself from the dependant table: a single parent's Schedule 5 made and
// filled from the Dependants page whatever the order of entry, the
// province's line following it, a No the user gives kept, and the check of
// the return saying so when no one claims a dependant who qualifies.
#include <QtTest>

#include "companion/forms/dependantinfostruct.h"
#include "companion/forms/federal/credits.h"
#include "companion/forms/schedules/taxdata_sch5.h"
#include "companion/forms/schedules/taxdata_sch9.h"
#include "companion/forms/slips/slips_employment.h"
#include "companion/forms/wizard/interviewdata.h"
#include "model/validationrecord.h"
#include "modelfixture.h"
#include "provincialformskit.h"

using namespace provincialformskit;

namespace {

constexpr int kNewBrunswick = 4;
constexpr int kDivorced = 3;

// The divorced New Brunswick mother, worked by hand from the 2024 T1,
// Schedule 1 and NB428:
//   T4: 28,000 of employment, CPP 24,500 x 5.95 % = 1,457.75 and EI
//   28,000 x 1.66 % = 464.80 withheld in full, tax deducted 2,100.
//   Net income: 28,000 - 245.00 (22215, 24,500 x 1 %) - 4,000 (21400, child
//   care, under the 8,000 limit for a child under 7) = 23,755.00, taxable
//   the same.
//   Schedule 1: 15,705 (30000) + 15,705 (30400: 15,705 less the daughter's
//   nil net income) + 1,212.75 (30800, 24,500 x 4.95 %) + 464.80 (31200) +
//   1,433 (31260) + 1,687.35 (33200: 2,400 less the lesser of 3 % x 23,755
//   = 712.65 and 2,759) = 36,207.90; x 15 % = 5,431.19, plus donations
//   200 x 15 % + 100 x 29 % = 59.00: 5,490.19, above the tax 23,755 x 15 %
//   = 3,563.25, so net federal tax 0.
//   NB428: 23,755 x 9.4 % = 2,232.97; credits 13,044 + 10,223 (58160, at
//   most 10,223, 11,246 less the daughter's net income) + 1,212.75 + 464.80
//   + 1,687.35 (2,400 less the lesser of 712.65 and 2,724) = 26,631.90 x
//   9.4 % = 2,503.40, plus donations 200 x 9.4 % + 100 x 17.95 % = 36.75:
//   NB tax 0.
//   Refundable: workers benefit, family, 27 % x (28,000 - 3,000) above the
//   2,739 maximum, adjusted family net income under 29,833: 2,739.00;
//   medical supplement 25 % x 1,687.35 = 421.84 (family net income under
//   32,419).
//   Refund 2,100 + 2,739 + 421.84 = 5,260.84.
// Without line 30400: 20,502.90 x 15 % = 3,075.44 + 59 = 3,134.44 of
// credits, federal tax 3,563.25 - 3,134.44 = 428.81; NB428 credits
// 16,408.90 x 9.4 % = 1,542.44 + 36.75, tax 653.78, all taken off by the
// low-income reduction 781 - 3 % x (23,755 - 21,343) = 708.64. Refund
// 5,260.84 - 428.81 = 4,832.03.
constexpr double kClaim = 15705.0;
constexpr double kProvincialClaim = 10223.0;
constexpr double kRefundClaimed = 5260.84;
constexpr double kRefundNotClaimed = 4832.03;

enum class Order { ChildFirst, SlipsFirst, BeforeFirstCalculation };

QStringList personMessages(IndividualTaxData* person)
{
    std::list<_STRUCT_FORM_VALIDATE_INFO*> records;
    person->Validate(2, records);
    QStringList out;
    for (auto* r : records) {
        if (r->source == VALIDATE_SOURCE_PERSON)
            for (const CString& m : r->messages)
                out << m;
        delete r;
    }
    return out;
}

bool mentionsEligibleDependant(const QStringList& messages)
{
    for (const QString& m : messages)
        if (m.startsWith(QLatin1String("Schedule 5, Amount for an eligible dependant (line 30400)")))
            return true;
    return false;
}

} // namespace

class TestEligibleDependant : public QObject, ProvincialFamily
{
    Q_OBJECT

    // An entry of the table as a file holds it (no Dependants page).
    DependantInfo& tableEntry(int relationship, const QDate& birth, double netIncome, int infirm)
    {
        family->dependants().AllocData(DependantInfoStruct::kStandardCount);
        DependantInfo& d = *family->dependants().GetAt(0);
        d.firstName = CString("Mia");
        d.lastName = CString("Lee");
        d.relationship = relationship;
        d.dateOfBirth = birth;
        d.netIncome = netIncome;
        d.infirm = infirm;
        return d;
    }

    TaxData_Sch5* schedule5() const { return qobject_cast<TaxData_Sch5*>(person->GetFormData(FORM_SCH5, false)); }
    double provincialClaim() const { return amountOf(*person->GetFormData(taxFormOf(kNewBrunswick), false), "eligibleDependant"); }

    // The daughter on the Dependants page, as the user types her; with
    // calculate, the page's edit recalculates as the window does.
    void typeDaughter(bool calculate)
    {
        auto* page = qobject_cast<CWizData_Dependant*>(person->GetWizData(TAXWIZARD_DEPENDANT, true));
        QVERIFY(page);
        page->firstName(0).m_value = CString("Mia");
        page->lastName(0).m_value = CString("Lee");
        page->code(0).m_value = DEP_REL_CHILD;
        page->birthDate(0).m_value = QDate(2019, 5, 20);
        if (calculate)
            family->Calculate(FROM_TAXWIZARD, page);
    }

    // The slips and forms, each typed and recalculated in turn (or all of
    // them before any calculation).
    void typeTheRest(bool calculate)
    {
        auto& t4 = static_cast<TaxData_Slip_T4&>(*person->NewSlipData(1, 0, 0)->data);
        t4.Province.m_value = kNewBrunswick;
        t4.box14EmploymentIncome.m_value = 28000;
        t4.box16CppContributions.m_value = 1457.75;
        t4.box18EiPremiums.m_value = 464.80;
        t4.box22IncomeTaxDeducted.m_value = 2100;
        if (calculate)
            family->Calculate(FROM_SLIP, &t4);
        auto* t778 = qobject_cast<TaxData_T778New*>(person->GetFormData(FORM_T778, true));
        QVERIFY(t778);
        t778->OwnAmount.m_value = 4000;
        if (calculate)
            family->Calculate(FROM_FORM, t778);
        t1->MedicalOwn1.m_value = 2400;
        if (calculate)
            family->Calculate(FROM_FORM, t1);
        auto* sch9 = qobject_cast<TaxData_Sch9*>(person->GetFormData(FORM_SCH9, true));
        QVERIFY(sch9);
        sch9->InterviewDonations1.m_value = 300;
        if (calculate)
            family->Calculate(FROM_FORM, sch9);
    }

    void fillSingleMother(Order order)
    {
        startFamily(kNewBrunswick, kDivorced);
        switch (order) {
        case Order::ChildFirst:
            typeDaughter(true);
            typeTheRest(true);
            break;
        case Order::SlipsFirst:
            typeTheRest(true);
            typeDaughter(true);
            break;
        case Order::BeforeFirstCalculation: {
            // A return read from its file has the table, not the page.
            typeTheRest(false);
            tableEntry(DEP_REL_CHILD, QDate(2019, 5, 20), 0.0, 0);
            family->Calculate(0, nullptr);
            break;
        }
        }
    }

private slots:
    void cleanup() { family.reset(); }

    void singleParentClaimsFromTheDependantsPage_data()
    {
        QTest::addColumn<int>("order");
        QTest::newRow("child typed before the slips") << int(Order::ChildFirst);
        QTest::newRow("child typed after the slips") << int(Order::SlipsFirst);
        QTest::newRow("return filled before its first calculation") << int(Order::BeforeFirstCalculation);
    }
    void singleParentClaimsFromTheDependantsPage()
    {
        QFETCH(int, order);
        fillSingleMother(Order(order));
        TaxData_Sch5* sch5 = schedule5();
        QVERIFY2(sch5, "Schedule 5 made by the calculation");
        QCOMPARE(sch5->ClaimEligibleDependant.m_value, 1);
        QCOMPARE(QString(sch5->DependantName.m_value), QString("Mia Lee"));
        QCOMPARE(sch5->DependantBirthDate.m_value, QDate(2019, 5, 20));
        QCOMPARE(sch5->ClaimSpouseAmount.m_value, 0);
        QCOMPARE(t1->line23600NetIncome.m_value, 23755.0);
        QCOMPARE(t1->line30400EligibleDependant.m_value, kClaim);
        QCOMPARE(t1->line33200AllowableMedical.m_value, 1687.35);
        QCOMPARE(t1->line42000NetFederalTax.m_value, 0.0);
        QCOMPARE(provincialClaim(), kProvincialClaim);
        QCOMPARE(t1->line42800ProvincialTax.m_value, 0.0);
        QCOMPARE(t1->line45300WorkersBenefit.m_value, 2739.0);
        QCOMPARE(t1->line45200MedicalSupplement.m_value, 421.84);
        QCOMPARE(t1->line48400Refund.m_value, kRefundClaimed);
        QVERIFY(!mentionsEligibleDependant(personMessages(person)));

        // Kept as it is through a save and a read.
        int code = -1;
        std::unique_ptr<CFamilyTaxData> read(modelfixture::savedAndReadBack(*family, code));
        QCOMPARE(code, 0);
        QVERIFY(read);
        read->Calculate(0, nullptr);
        QCOMPARE(read->getTaxpayer()->GetT1()->line30400EligibleDependant.m_value, kClaim);
        QCOMPARE(read->getTaxpayer()->GetT1()->line48400Refund.m_value, kRefundClaimed);
    }

    // The user answers No: the answer stays through later edits, the
    // refund is the one without the claim, and the check of the return
    // names the daughter. Yes again brings the claim back.
    void answerNoStaysAndValidateSaysSo()
    {
        fillSingleMother(Order::ChildFirst);
        TaxData_Sch5* sch5 = schedule5();
        QVERIFY(sch5);
        QVERIFY(!mentionsEligibleDependant(personMessages(person)));

        sch5->ClaimEligibleDependant.m_value = 0; // "No"
        family->Calculate(FROM_FORM, sch5);
        QCOMPARE(sch5->ClaimEligibleDependant.m_value, 0);
        QCOMPARE(t1->line30400EligibleDependant.m_value, 0.0);
        QCOMPARE(t1->line42000NetFederalTax.m_value, 428.81);
        QCOMPARE(provincialClaim(), 0.0);
        QCOMPARE(t1->line48400Refund.m_value, kRefundNotClaimed);
        // A later edit of the slips or the page keeps the answer.
        typeDaughter(true);
        family->Calculate(0, nullptr);
        QCOMPARE(sch5->ClaimEligibleDependant.m_value, 0);
        QCOMPARE(t1->line48400Refund.m_value, kRefundNotClaimed);
        const QStringList messages = personMessages(person);
        QVERIFY2(mentionsEligibleDependant(messages), qPrintable(messages.join('\n')));
        QVERIFY(messages.join('\n').contains(QLatin1String("Mia Lee")));
        // And through the file.
        int code = -1;
        std::unique_ptr<CFamilyTaxData> read(modelfixture::savedAndReadBack(*family, code));
        QVERIFY(read);
        read->Calculate(0, nullptr);
        QCOMPARE(read->getTaxpayer()->GetT1()->line48400Refund.m_value, kRefundNotClaimed);

        sch5->ClaimEligibleDependant.m_value = 1;
        family->Calculate(FROM_FORM, sch5);
        QCOMPARE(t1->line48400Refund.m_value, kRefundClaimed);
        QVERIFY(!mentionsEligibleDependant(personMessages(person)));
    }

    // Schedule 5 removed by the user does not come back; the check of the
    // return says the amount is not claimed.
    void removedScheduleStaysRemoved()
    {
        fillSingleMother(Order::SlipsFirst);
        QVERIFY(schedule5());
        family->RemoveFormData(schedule5(), true);
        family->Calculate(0, nullptr);
        QVERIFY(!schedule5());
        QCOMPARE(t1->line48400Refund.m_value, kRefundNotClaimed);
        QVERIFY(mentionsEligibleDependant(personMessages(person)));
    }

    // Who may be claimed for (canada.ca, "Line 30400 - Amount for an
    // eligible dependant"), beside 40,000 of employment in Ontario (basic
    // personal amount 15,705): the claim is 15,705 less the dependant's net
    // income, and 2,616 more for an infirm dependant 18 or older.
    void whoIsClaimedFor_data()
    {
        QTest::addColumn<int>("marital");
        QTest::addColumn<int>("relationship");
        QTest::addColumn<QDate>("birth");
        QTest::addColumn<double>("netIncome");
        QTest::addColumn<int>("infirm");
        QTest::addColumn<double>("expected");
        const QDate child(2015, 4, 1);
        QTest::newRow("single father, son of 9") << kSingle << int(DEP_REL_CHILD) << child << 0.0 << 0 << 15705.0;
        QTest::newRow("widow, her mother with 5,000 of income")
            << 2 << int(DEP_REL_PARENT) << QDate(1950, 2, 1) << 5000.0 << 0 << 10705.0;
        QTest::newRow("brother who turned 18 in the year")
            << kSingle << int(DEP_REL_SIBLING) << QDate(2006, 9, 1) << 0.0 << 0 << 15705.0;
        // 15,705 + 2,616 - 3,000 = 15,321.
        QTest::newRow("infirm daughter of 30 with 3,000 of income")
            << kSingle << int(DEP_REL_CHILD) << QDate(1994, 1, 1) << 3000.0 << 1 << 15321.0;
        QTest::newRow("son of 19") << kSingle << int(DEP_REL_CHILD) << QDate(2005, 1, 1) << 0.0 << 0 << 0.0;
        QTest::newRow("niece of 8") << kSingle << int(DEP_REL_OTHER_RELATIVE) << QDate(2016, 1, 1) << 0.0 << 0 << 0.0;
        QTest::newRow("son whose net income is above the amount")
            << kSingle << int(DEP_REL_CHILD) << child << 16000.0 << 0 << 0.0;
        // A married person claims the spouse amount, never line 30400.
        QTest::newRow("married mother") << kMarried << int(DEP_REL_CHILD) << child << 0.0 << 0 << 0.0;
    }
    void whoIsClaimedFor()
    {
        QFETCH(int, marital);
        QFETCH(int, relationship);
        QFETCH(QDate, birth);
        QFETCH(double, netIncome);
        QFETCH(int, infirm);
        QFETCH(double, expected);
        startFamily(modelfixture::kOntario, marital);
        auto& t4 = static_cast<TaxData_Slip_T4&>(*person->NewSlipData(1, 0, 0)->data);
        t4.Province.m_value = modelfixture::kOntario;
        t4.box14EmploymentIncome.m_value = 40000;
        tableEntry(relationship, birth, netIncome, infirm);
        family->Calculate(0, nullptr);
        QCOMPARE(t1->line30400EligibleDependant.m_value, expected);
        const TaxData_Sch5* sch5 = schedule5();
        QCOMPARE(sch5 && sch5->ClaimEligibleDependant.m_value == 1, expected > 0);
        QVERIFY(!mentionsEligibleDependant(personMessages(person)));
    }

    void claimWithoutMonthsSaysWhyItStands_data()
    {
        QTest::addColumn<int>("months");
        QTest::addColumn<bool>("noted");
        QTest::newRow("no months given") << 0 << true;
        QTest::newRow("12 months") << 12 << false;
    }
    // Mia is on the Dependants page with no "Months lived with you": the
    // return still claims her (a table from a file holds no months), and
    // the claim says where it comes from and what it needs beside its box
    // on Schedule 5; with her months given it says nothing.
    void claimWithoutMonthsSaysWhyItStands()
    {
        QFETCH(int, months);
        QFETCH(bool, noted);
        startFamily(modelfixture::kOntario, kSingle);
        auto& t4 = static_cast<TaxData_Slip_T4&>(*person->NewSlipData(1, 0, 0)->data);
        t4.Province.m_value = modelfixture::kOntario;
        t4.box14EmploymentIncome.m_value = 40000;
        tableEntry(DEP_REL_CHILD, QDate(2019, 5, 20), 0.0, 0).count = months;
        family->Calculate(0, nullptr);
        const TaxData_Sch5* sch5 = schedule5();
        QVERIFY(sch5);
        QCOMPARE(sch5->ClaimEligibleDependant.m_value, 1);
        const QString note = sch5->boxNote(sch5->ClaimEligibleDependant);
        QCOMPARE(!note.isEmpty(), noted);
        if (noted)
            QVERIFY2(note.contains(QLatin1String("Mia Lee")) && note.contains(QLatin1String("\"Months lived with you\""))
                         && note.contains(QLatin1String("Dependants page")),
                     qPrintable(note));
    }

    // Two children: one claim for the household, for the child whose claim
    // is the larger; a claim the return made goes when the table no longer
    // holds anyone who qualifies.
    void oneClaimThatFollowsTheTable()
    {
        startFamily(modelfixture::kOntario, kSingle);
        family->dependants().AllocData(DependantInfoStruct::kStandardCount);
        DependantInfo& first = *family->dependants().GetAt(0);
        first.firstName = CString("Noah");
        first.relationship = DEP_REL_CHILD;
        first.dateOfBirth = QDate(2008, 3, 3);
        first.netIncome = 4000;
        DependantInfo& second = *family->dependants().GetAt(1);
        second.firstName = CString("Zoe");
        second.relationship = DEP_REL_CHILD;
        second.dateOfBirth = QDate(2012, 3, 3);
        family->Calculate(0, nullptr);
        TaxData_Sch5* sch5 = schedule5();
        QVERIFY(sch5);
        QCOMPARE(QString(sch5->DependantName.m_value), QString("Zoe"));
        QCOMPARE(t1->line30400EligibleDependant.m_value, 15705.0);
        QCOMPARE(sch5->DependantCount.m_value, 1.0);

        second = DependantInfo();
        family->Calculate(0, nullptr);
        QCOMPARE(QString(sch5->DependantName.m_value), QString("Noah"));
        QCOMPARE(t1->line30400EligibleDependant.m_value, 11705.0);

        first = DependantInfo();
        family->Calculate(0, nullptr);
        QCOMPARE(sch5->ClaimEligibleDependant.m_value, 0);
        QCOMPARE(QString(sch5->DependantName.m_value), QString());
        QCOMPARE(t1->line30400EligibleDependant.m_value, 0.0);
    }

    // The dependant claimed for must have lived with the claimant: a claim
    // for Mia, whose "Months lived with you" is 0, is named with the page
    // and the box; typed on the Dependants page (12 months) or read from
    // the table (6), the claim passes. The claim itself stands either way.
    void claimForADependantWhoDidNotLiveWithYou_data()
    {
        QTest::addColumn<int>("months");
        QTest::addColumn<bool>("named");
        QTest::newRow("0 months") << 0 << true;
        QTest::newRow("6 months") << 6 << false;
        QTest::newRow("12 months") << 12 << false;
    }
    void claimForADependantWhoDidNotLiveWithYou()
    {
        QFETCH(int, months);
        QFETCH(bool, named);
        fillSingleMother(Order::BeforeFirstCalculation);
        family->dependants().GetAt(0)->count = months;
        family->Calculate(0, nullptr);
        QCOMPARE(t1->line30400EligibleDependant.m_value, kClaim);
        const QString expected = QStringLiteral(
            "Schedule 5, line 30400: the amount for an eligible dependant is claimed for Mia Lee, whose \"Months "
            "lived with you\" on the Dependants page is 0. The dependant must have lived with you in a home you "
            "maintained: enter the months Mia Lee lived with you, or answer No to \"Claim the amount for an "
            "eligible dependant\" on Schedule 5.");
        const QStringList messages = personMessages(person);
        QCOMPARE(messages.contains(expected), named);

        // Answered No, nothing is claimed and nothing is said of the months.
        schedule5()->ClaimEligibleDependant.m_value = 0;
        family->Calculate(FROM_FORM, schedule5());
        QVERIFY(!personMessages(person).contains(expected));
    }

    // The months typed on the Dependants page reach the table the check
    // reads: 0 there is named, 12 is not.
    void monthsTypedOnTheDependantsPage()
    {
        fillSingleMother(Order::ChildFirst);
        auto* page = qobject_cast<CWizData_Dependant*>(person->GetWizData(TAXWIZARD_DEPENDANT, false));
        QVERIFY(page);
        auto namesMia = [this] {
            for (const QString& m : personMessages(person))
                if (m.startsWith(QLatin1String("Schedule 5, line 30400:")) && m.contains(QLatin1String("Mia Lee")))
                    return true;
            return false;
        };
        QVERIFY(namesMia());
        page->count(0).m_value = 12;
        family->Calculate(FROM_TAXWIZARD, page);
        QVERIFY(!namesMia());
    }

    // The agency's rules on support payments and shared custody (canada.ca,
    // "Line 30400 - Amount for an eligible dependant: Situations where you
    // cannot claim"): no claim for a child you had to pay support for,
    // unless both parents paid it and agree that you claim, or you
    // separated during the year and deduct no support on line 22000; a
    // child in shared custody only by agreement with the other parent
    // (neither claims otherwise). Ontario, 40,000 of employment, a son of 9:
    // the claim is the basic personal amount, 15,705, or nothing.
    void supportAndSharedCustodyRules_data()
    {
        QTest::addColumn<bool>("shared");
        QTest::addColumn<int>("supportPaid");
        QTest::addColumn<int>("otherPaidToo");
        QTest::addColumn<int>("agreed");
        QTest::addColumn<bool>("separatedInTheYear");
        QTest::addColumn<double>("expected");
        QTest::addColumn<QString>("named");
        const int none = choices::kNotAnswered, yes = choices::kYes, no = choices::kNo;
        const QString forbidsSupport = QStringLiteral("for whom you had to make support payments");
        const QString notAgreed = QStringLiteral("did not agree that you claim");
        const QString askAgreement = QStringLiteral("lived in shared custody");
        QTest::newRow("living with you, nothing else asked") << false << none << none << none << false << 15705.0 << QString();
        QTest::newRow("support paid: no claim") << false << yes << none << none << false << 0.0 << forbidsSupport;
        QTest::newRow("no support paid") << false << no << none << none << false << 15705.0 << QString();
        QTest::newRow("both paid support and agree that you claim")
            << false << yes << yes << yes << false << 15705.0 << QString();
        QTest::newRow("both paid support, no agreement said")
            << false << yes << yes << none << false << 0.0 << forbidsSupport;
        QTest::newRow("both paid support, the other parent claims")
            << false << yes << yes << no << false << 0.0 << notAgreed;
        QTest::newRow("support paid, separated in the year, no line 22000")
            << false << yes << none << none << true << 15705.0 << QString();
        QTest::newRow("shared custody, agreed that you claim") << true << none << none << yes << false << 15705.0 << QString();
        QTest::newRow("shared custody, no agreement: neither claims")
            << true << none << none << no << false << 0.0 << notAgreed;
        QTest::newRow("shared custody, agreement not answered yet")
            << true << none << none << none << false << 15705.0 << askAgreement;
    }
    void supportAndSharedCustodyRules()
    {
        QFETCH(bool, shared);
        QFETCH(int, supportPaid);
        QFETCH(int, otherPaidToo);
        QFETCH(int, agreed);
        QFETCH(bool, separatedInTheYear);
        QFETCH(double, expected);
        QFETCH(QString, named);
        startFamily(modelfixture::kOntario, separatedInTheYear ? 4 : kSingle);
        if (separatedInTheYear) {
            t1->MaritalStatusChanged.m_value = 1;
            t1->MaritalStatusChangeDate.m_value = QDate(2024, 5, 1);
        }
        auto& t4 = static_cast<TaxData_Slip_T4&>(*person->NewSlipData(1, 0, 0)->data);
        t4.Province.m_value = modelfixture::kOntario;
        t4.box14EmploymentIncome.m_value = 40000;
        DependantInfo& son = tableEntry(DEP_REL_CHILD, QDate(2015, 4, 1), 0.0, 0);
        son.sharedCustody = shared;
        son.count = shared ? 6 : 12; // months lived with you
        family->Calculate(0, nullptr);
        TaxData_Sch5* sch5 = schedule5();
        QVERIFY(sch5);
        QCOMPARE(sch5->DependantSharedCustody.m_value, shared ? 1 : 0);
        sch5->SupportPaidForDependant.m_value = supportPaid;
        sch5->OtherParentPaidSupport.m_value = otherPaidToo;
        sch5->OtherParentAgreed.m_value = agreed;
        family->Calculate(FROM_FORM, sch5);
        QCOMPARE(sch5->ClaimEligibleDependant.m_value, 1);
        QCOMPARE(t1->line30400EligibleDependant.m_value, expected);
        const QString messages = personMessages(person).join('\n');
        if (named.isEmpty()) {
            QVERIFY2(!messages.contains(QLatin1String("Schedule 5, line 30400")), qPrintable(messages));
        } else {
            QVERIFY2(messages.contains(named), qPrintable(messages));
            QVERIFY2(messages.contains(QLatin1String("Mia Lee")), qPrintable(messages));
        }
    }
};

QTEST_APPLESS_MAIN(TestEligibleDependant)
#include "tst_eligibledependant.moc"
