// Each slip kind read whole from a rich slip element, as the agency sends
// it: what its reading keeps, its whole part of the Auto-fill report, every
// field its copy writes into a new slip object of its type, and the notes the
// copy leaves for the user. The expected texts are worked from the element.
#include <QtTest>

#include "agencydata/records/agencyslipkinds.h"
#include "agencydata/records/tddtaxdataoneperson.h"
#include "companion/forms/catalogue.h"
#include "companion/forms/ctaxdata_form.h"
#include "companion/forms/formfactory.h"
#include "slipxml.h"

#include <memory>

namespace {

// Builds one child element that carries a boxNumber attribute. The element name defaults to
// ns2:Amount, so box("14", "52000.00") gives <ns2:Amount boxNumber="14">52000.00</ns2:Amount>. The
// text is pasted in as it is, which is why a row that needs an ampersand writes the entity itself.
QByteArray box(const char* key, const char* text, const char* name = "ns2:Amount")
{
    return QByteArray("<") + name + " boxNumber=\"" + key + "\">" + text + "</" + name + ">";
}

// Builds a namespaced child element with no box number. For example, named("PayerName", "Bank")
// gives <ns2:PayerName>Bank</ns2:PayerName>. Its text is pasted in unescaped, as box() does.
QByteArray named(const char* name, const char* text)
{
    return QByteArray("<ns2:") + name + ">" + text + "</ns2:" + name + ">";
}

// Gives the expected first line of a report that numbers the slip 1 and takes its title from
// getSlipName. The 1 must match the number wholeSlip passes to renderSlip.
QString heading(int slipType)
{
    return QString("<b><font color='red'>1 - %1</font></b><br>").arg(QString::fromUtf8(getSlipName(slipType)));
}

// Uses the same red numbered heading as heading(), but with a given title. The T5008 and RRSP
// receipt rows need it because their reports are not titled with the kind's slip name.
QString titled(const char* title)
{
    return QString("<b><font color='red'>1 - %1</font></b><br>").arg(QString::fromUtf8(title));
}

// Every field of the object whose value differs from a new object's of the
// same type, as "name=value", in the order of its table.
QStringList changedFields(const CTaxData_Form& slip, const CTaxData_Form& fresh)
{
    QStringList changed;
    const auto& fields = slip.fieldList();
    const auto& before = fresh.fieldList();
    // Fields are paired by index, so both objects must be of one type for each pair to be the same
    // field. If the tables differ in length, the loop stops at the shorter one.
    for (std::size_t i = 0; i < fields.size() && i < before.size(); ++i) {
        QString now, was;
        // Floats are printed with 15 significant digits. So an amount read as 52000.00 appears as
        // "52000", and 12.5 stays "12.5", which is how the expected lists are written.
        if (auto* f = dynamic_cast<const CFloatField*>(fields[i])) {
            now = QString::number(f->m_value, 'g', 15);
            // The static_cast depends on the precondition above: the new object holds a field of
            // the same class at the same index.
            was = QString::number(static_cast<const CFloatField*>(before[i])->m_value, 'g', 15);
        } else if (auto* n = dynamic_cast<const CIntField*>(fields[i])) {
            now = QString::number(n->m_value);
            was = QString::number(static_cast<const CIntField*>(before[i])->m_value);
        } else if (auto* s = dynamic_cast<const CStringField*>(fields[i])) {
            now = s->m_value;
            was = static_cast<const CStringField*>(before[i])->m_value;
        } else {
            // A field of any other class is skipped, so a change the copy makes to it is never
            // reported.
            continue;
        }
        // Only values that differ from a new object's are listed. A copy that writes the default
        // value, for example 0, leaves no trace here.
        if (now != was)
            changed << fields[i]->name() + "=" + now;
    }
    return changed;
}

} // namespace

// Holds three tests. One reads each slip kind whole from a sample element. The other two run over
// every entry of agencySlipKinds() and check the copy rows and the copy's effect on objects of
// other kinds.
class TestSlipWhole : public QObject
{
    Q_OBJECT
private slots:
    // One row per slip kind. The columns are: the element name, the value slipType() must return,
    // the child elements, the expected m_issuerName, the expected report HTML, the changed fields
    // in field-table order, and the notes joined by newlines, where an empty string means no
    // notes. The report follows its own order, not the element's.
    void wholeSlip_data()
    {
        QTest::addColumn<QByteArray>("element");
        QTest::addColumn<int>("slipType");
        QTest::addColumn<QByteArray>("children");
        QTest::addColumn<QString>("issuer");
        QTest::addColumn<QString>("report");
        QTest::addColumn<QStringList>("copied");
        QTest::addColumn<QString>("notes");

        // The issuer comes from IssuerName, not EmployerName. The report keeps "&amp;", while the
        // copied EmployerName holds the parsed "Acme & Sons". The EI exempt code of 0 and box 99
        // appear nowhere in the report, while the two exempt codes of 1 are shown.
        QTest::newRow("T4")
            << QByteArray("T4Slip") << 1
            << named("SlipTaxYear", "2024") + named("SlipVersionDescription", "Original") +
                   named("EmployerName", "Acme &amp; Sons") + named("IssuerName", "Acme Payroll") +
                   box("10", "ON", "ns2:ProvinceCode") + box("14", "52000.00") + box("16", "3000.00") +
                   box("22", "8000.00") + box("24", "61500.00") + box("26", "0.00") +
                   box("28", "1", "ns2:CPPQPPExemptCode") +
                   box("28", "0", "ns2:EmploymentInsurancePremiumExemptCode") +
                   box("28", "1", "ns2:ProvincialParentalInsurancePlanExemptCode") + box("44", "600.00") +
                   box("45", "3") + box("57", "100.00") + box("99", "5.00")
            << "Acme Payroll"
            << heading(1) +
                   "Tax Year: 2024<br>\n"
                   "Version: Original<br>\n"
                   "Employer: Acme &amp; Sons<br>\n"
                   "Box 10 - Province: ON<br>\n"
                   "Box 28 - CPP/QPP exempt: 1<br>\n"
                   "Box 28 - PPIP exempt: 1<br>\n"
                   "Box 14 - Employment income: 52000.00<br>\n"
                   "Box 16 - CPP Contribution: 3000.00<br>\n"
                   "Box 22 - Income Tax Deducted: 8000.00<br>\n"
                   "Box 24 - EI Insurable Earning: 61500.00<br>\n"
                   "Box 26 - CPP/QPP Pensionable Earning: 0.00<br>\n"
                   "Box 44 - Union Due: 600.00<br>\n"
                   "Box 45 - Employer Offered Dental Benefits: 3<br>\n"
                   "Box 57 - Period 1/2 income: 100.00<br>\n"
                   "<br>\n"
            // Box 26 of 0.00 keeps its flag and amount; the PPIP code and
            // boxes 45 and 57 are not copied; Ontario is province 9.
            << QStringList{"EmployerName=Acme & Sons",
                           "Province=9",
                           "box14EmploymentIncome=52000",
                           "box16CppContributions=3000",
                           "box22IncomeTaxDeducted=8000",
                           "box24Flag=1",
                           "box24EiInsurableEarnings=61500",
                           "box28CppQppExempt=1",
                           "box44UnionDues=600"}
            << QString();

        // The payer shown and copied is the named PayerName, "Pension Co". The boxed ns2:PayerName
        // with box number 1 appears nowhere. In the report, box 104 comes before boxes 15, 16 and
        // 22.
        QTest::newRow("T4A")
            << QByteArray("T4ASlip") << 2
            << named("SlipTaxYear", "2024") + named("PayerName", "Pension Co") + named("IssuerName", "Issuer A") +
                   box("16", "12000.00") + box("22", "1800.00") + box("104", "500.00") + box("127", "250.00") +
                   box("15", "40.00") + box("1", "Boxed Payer", "ns2:PayerName")
            << "Issuer A"
            << heading(2) +
                   "Tax Year: 2024<br>\n"
                   "<h3>Payer: Pension Co<br>\n</h3>"
                   "Box 104 - Research grants: 500.00<br>\n"
                   "Box 15 - Payer-offered Dental Benefits: 40.00<br>\n"
                   "Box 16 - Pension Superannuation Payment: 12000.00<br>\n"
                   "Box 22 - Income Tax Deducted: 1800.00<br>\n"
                   "<br>\n"
            // Box 127 is copied without a label; box 15 is shown only.
            << QStringList{"PayerName=Pension Co", "box16Pension=12000", "box22IncomeTaxDeducted=1800",
                           "box104ResearchGrants=500", "box127Veterans=250"}
            << QString();

        // This element has no issuer name, so the issuer column is empty. The box 13 date is shown
        // but not copied.
        QTest::newRow("T4AP")
            << QByteArray("T4APSlip") << 3
            << named("SlipTaxYear", "2024") + box("13", "2024-03") + box("14", "9000.00") + box("20", "9000.00") +
                   box("21", "4") + box("22", "700.00") + box("23", "10")
            << ""
            << heading(3) +
                   "Tax Year: 2024<br>\n"
                   "<h3>Box 13 - Effective Date: 2024-03<br>\n"
                   "Box 14 - Retirement Benefit Amount: 9000.00<br>\n"
                   "Box 20 - Taxable Benefit Amount: 9000.00<br>\n"
                   "Box 21 - Number of Disability Month: 4<br>\n"
                   "Box 22 - Income Tax Deducted: 700.00<br>\n"
                   "Box 23 - Number of Retirement Month: 10<br>\n</h3>"
                   "<br>\n"
            << QStringList{"box14Retirement=9000", "box20Taxable=9000", "box21DisabilityMonths=4",
                           "box22IncomeTaxDeducted=700", "box23RetirementMonths=10"}
            << QString();

        // The box 24 flag of 1 is copied into an integer field. Boxes 34 and 37 are reported after
        // the closing </h3>, but both are still copied.
        QTest::newRow("T4RSP")
            << QByteArray("T4RSPSlip") << 4
            << named("SlipTaxYear", "2024") + named("PayerName", "Trust Co") + box("16", "100.00") + box("24", "1") +
                   box("25", "500.00") + box("27", "2000.00") + box("30", "60.00") + box("34", "9.00") +
                   box("37", "3.00")
            << ""
            << heading(4) +
                   "Tax Year: 2024<br>\n"
                   "<h3>Payer:: Trust Co<br>\n"
                   "Box 16 - RRSP Annuity Income Amount: 100.00<br>\n"
                   "Box 24 - RRSP Spouse Contribution: 1<br>\n"
                   "Box 25 - LLP Withdrawl: 500.00<br>\n"
                   "Box 27 - HBP Withdrawl: 2000.00<br>\n"
                   "Box 30 - Income Tax Deducted: 60.00<br>\n</h3>"
                   "Box 34 - Amounts deemed received on death: 9.00<br>\n"
                   "Box 37 - Advanced life deferred annuity: 3.00<br>\n"
                   "<br>\n"
            << QStringList{"PayerName=Trust Co",   "box16Annuity=100",
                           "box24SpousalFlag=1",   "box25Llp=500",
                           "box27Hbp=2000",        "box30IncomeTaxDeducted=60",
                           "box34DeemedOnDeath=9", "box37QuebecTax=3"}
            << QString();

        // Box 7 holds a bare rate, 30, with no decimals. It is copied as 30.
        QTest::newRow("T4E")
            << QByteArray("T4ESlip") << 5
            << named("SlipTaxYear", "2024") + box("7", "30") + box("14", "8000.00") + box("22", "800.00") +
                   box("26", "50.00") + box("37", "4000.00")
            << ""
            << heading(5) +
                   "Tax Year: 2024<br>\n"
                   "<h3>Box 7 - Repayment Rate (%): 30<br>\n"
                   "Box 14 - EI Benefit Payment Amount: 8000.00<br>\n"
                   "Box 22 - Income Tax Deducted: 800.00<br>\n"
                   "Box 26 - EI Overpayment Repayment: 50.00<br>\n"
                   "Box 37 - EI maternity and parental benfits payments: 4000.00<br>\n</h3>"
                   "<br>\n"
            // Box 26 is shown, not copied.
            << QStringList{"box7RepaymentRate=30", "box14TotalBenefits=8000", "box22IncomeTaxDeducted=800",
                           "box37Parental=4000"}
            << QString();

        // All four boxes are both shown and copied.
        QTest::newRow("T4AOAS")
            << QByteArray("T4AOASSlip") << 6
            << named("SlipTaxYear", "2024") + box("18", "7000.00") + box("19", "7500.00") + box("20", "500.00") +
                   box("22", "400.00")
            << ""
            << heading(6) +
                   "Tax Year: 2024<br>\n"
                   "<h3>Box 18 - Net OAS Payment: 7000.00<br>\n"
                   "Box 19 - Gross OAS Payment: 7500.00<br>\n"
                   "Box 20 - Overpayment Recovered: 500.00<br>\n"
                   "Box 22 - Income Tax Deducted: 400.00<br>\n</h3>"
                   "<br>\n"
            << QStringList{"box18NetPension=7000", "box19GrossPension=7500", "box20Overpayment=500",
                           "box22IncomeTaxDeducted=400"}
            << QString();

        // The payer name is shown inside the <h3> block, and the boxes are listed after it.
        QTest::newRow("T4RIF")
            << QByteArray("T4RIFSlip") << 7
            << named("SlipTaxYear", "2024") + named("PayerName", "Fund Co") + box("16", "6000.00") + box("26", "1") +
                   box("28", "600.00") + box("37", "2.00")
            << ""
            << heading(7) +
                   "Tax Year: 2024<br>\n"
                   "<h3>Payer: Fund Co<br>\n</h3>"
                   "Box 16 - RIF Taxable Payment Amount: 6000.00<br>\n"
                   "Box 26 - Spousal RRIF: 1<br>\n"
                   "Box 28 - Income Tax Deducted Amount: 600.00<br>\n"
                   "Box 37 - Advanced life deferred annuity: 2.00<br>\n"
                   "<br>\n"
            // Box 26 is shown, not copied.
            << QStringList{"PayerName=Fund Co", "box16Taxable=6000", "box28IncomeTaxDeducted=600",
                           "box37QuebecTax=2"}
            << QString();

        // Box 27 holds " USD " with spaces. Both the report and the copied field show "USD". A
        // currency in box 27 produces the one-line note, which names the payer and the currency.
        QTest::newRow("T5")
            << QByteArray("T5Slip") << 8
            << named("SlipTaxYear", "2024") + named("PayerName", "Bank") + box("10", "100.00") + box("11", "138.00") +
                   box("13", "250.00") + box("27", " USD ")
            << ""
            << heading(8) +
                   "Tax Year: 2024<br>\n"
                   "<h3>Payer:: Bank<br>\n</h3>"
                   "Box 10 - Actual Amount of Dividends Other Than Eligible Dividends: 100.00<br>\n"
                   "Box 11 - Taxable Amount of Dividends Other Than Eligible Dividends: 138.00<br>\n"
                   "Box 13 - Canadian Interest Amount: 250.00<br>\n"
                   "Box 27 - Currency: USD<br>\n"
                   "<br>\n"
            // The slip works out the recipient's share (100 % of a new slip)
            // after the copy; the currency is kept trimmed.
            << QStringList{"PayerName=Bank",      "box27Currency=USD",      "box10ActualOther=100",
                           "box11TaxableOther=138", "box13Interest=250",    "shareBox10=100",
                           "shareBox11=138",      "shareInterest=250",      "shareInterestPart1=250"}
            << "The T5 slip from Bank reports its amounts in USD (box 27). They were copied as they are: "
               "please convert them to Canadian dollars.";

        // The trust name is copied as TrustName. Each copied box also appears as a share field
        // with the same value, as the T5 row shows for a new slip.
        QTest::newRow("T3")
            << QByteArray("T3Slip") << 9
            << named("SlipTaxYear", "2024") + named("TrustName", "Fund Trust") + box("21", "300.00") +
                   box("49", "100.00") + box("50", "138.00") + box("51", "20.00")
            << ""
            << heading(9) +
                   "Tax Year: 2024<br>\n"
                   "<h3>Trust Name: Fund Trust<br>\n"
                   "Box 21 - Post Budget Capital Gain: 300.00<br>\n"
                   "Box 49 - Actual Amount of Dividends Eligible Dividend: 100.00<br>\n"
                   "Box 50 - Taxable Amount of Dividends Eligible Dividend: 138.00<br>\n"
                   "Box 51 - Federal Dividend Tax Credit From Eligible Dividend: 20.00<br>\n</h3>"
                   "<br>\n"
            << QStringList{"TrustName=Fund Trust",  "box21CapitalGains=300", "box49ActualEligible=100",
                           "box50TaxableEligible=138", "box51CreditEligible=20", "shareBox21=300",
                           "shareBox49=100",        "shareBox50=138",        "shareBox51=20"}
            << QString();

        // Both boxes are copied together with the payer name.
        QTest::newRow("T5007")
            << QByteArray("T5007Slip") << 11
            << named("SlipTaxYear", "2024") + named("PayerName", "WSIB") + box("10", "5000.00") + box("11", "75.00")
            << ""
            << heading(11) +
                   "Tax Year: 2024<br>\n"
                   "<h3>Payer: WSIB<br>\n"
                   "Box 10 - Worker Compensation Benefit Amount: 5000.00<br>\n"
                   "Box 11 - Social Assistance Payments of Provincial or Territorial Supplements: 75.00<br>\n</h3>"
                   "<br>\n"
            << QStringList{"PayerName=WSIB", "box10WorkersCompensation=5000", "box11SocialAssistance=75"}
            << QString();

        // The issuer column is empty even though IssuerName is present: this kind's issuer is not
        // taken from it. Boxes 10 and 30 are shown but left to the user, and the note names them
        // as "10, 30". Box 5 is listed after them and is the only box copied.
        QTest::newRow("T5013")
            << QByteArray("T5013Slip") << 13
            << named("SlipTaxYear", "2024") + named("IssuerName", "Not the partnership") +
                   named("PayerName", "LP One") + box("5", "12.5") + box("10", "1000.00") + box("30", "200.00")
            << ""
            << heading(13) +
                   "Tax Year: 2024<br>\n"
                   "<h3>Payer: LP One<br>\n</h3>"
                   "Box 10 - Total limited partner's business income (loss): 1000.00<br>\n"
                   "Box 30 - Total capital gains (loss): 200.00<br>\n"
                   "Box 5 - Percentage of business (%): 12.5<br>\n"
                   "<br>\n"
            << QStringList{"PayerName=LP One", "box5Percent=12.5"}
            << "The T5013 slip from LP One: box(es) 10, 30 were not copied into the return. "
               "Please enter these amounts yourself.";

        // The element gives box 12 before box 10. The report lists 10 first.
        QTest::newRow("RC62") << QByteArray("RC62Slip") << 17
                              << named("SlipTaxYear", "2024") + box("12", "30.00") + box("10", "600.00") << ""
                              << heading(17) +
                                     "Tax Year: 2024<br>\n"
                                     "<h3>Box 10 - UCCB Payment Amount: 600.00<br>\n"
                                     "Box 12 - UCCB Repayment Amount: 30.00<br>\n</h3>"
                                     "<br>\n"
                              << QStringList{"box10Benefit=600", "box12Repayment=30"} << QString();

        // This report has no <h3> block. As with RC62, box 10 is listed first even though the
        // element gives box 11 first.
        QTest::newRow("RC210") << QByteArray("RC210Slip") << 18
                               << named("SlipTaxYear", "2024") + box("11", "350.00") + box("10", "1200.00") << ""
                               << heading(18) +
                                      "Tax Year: 2024<br>\n"
                                      "Box 10 - Basic ACWB benefit Amount: 1200.00<br>\n"
                                      "Box 11 - ACWB disability benefit Amount: 350.00<br>\n"
                                      "<br>\n"
                               << QStringList{"box10BasicAdvance=1200", "box11DisabilityAdvance=350"} << QString();

        // The return keeps no slip object for it: nothing is copied.
        QTest::newRow("T5008")
            << QByteArray("T5008Slip") << 19
            << named("SlipTaxYear", "2024") + named("IssuerName", "Broker") + box("13", "USD") + box("15", "SHS") +
                   box("16", "10") + box("17", "Alpha Corp") + box("20", "1000.00") + box("21", "1600.00")
            << "Broker"
            << titled("T5008 Statement of Securities Transactions") +
                   "Tax Year: 2024<br>\n"
                   "<h3>Issuer Name: Broker<br>\n"
                   "Box 13 - Currency Code: USD<br>\n"
                   "Box 15 - Type code of securities: SHS<br>\n"
                   "Box 16 - Quantity of securities: 10<br>\n"
                   "Box 17 - Identification of securities: Alpha Corp<br>\n"
                   "Box 20 - Security Book Value Amount: 1000.00<br>\n"
                   "Box 21 - Security Settlement Amount: 1600.00<br>\n</h3>"
                   "<br>\n"
            << QStringList() << QString();

        // The amounts come from named elements. The spouse indicator is box 3 under its own
        // element name. As in the T5008 row, nothing is expected to change, so this row passes
        // either with no slip object or with a copy that changes nothing.
        QTest::newRow("RRSP receipt")
            << QByteArray("RRSPContributionReceiptSlip") << 20
            << named("SlipTaxYear", "2024") + named("IssuerName", "Bank B") + named("RRSPNumber", "R-1") +
                   named("RRSPContractNumber", "C-2") + box("3", "1", "ns2:RRSPSpouseContributionIndicator") +
                   named("PriorYearRRSPContributionAmount", "300.00") +
                   named("CurrentYearRRSPContributionAmount", "700.00")
            << "Bank B"
            << titled("RRSP Contribution Receipt") +
                   "Tax Year: 2024<br>\n"
                   "<h3>Issuer Name: Bank B<br>\n"
                   "RRSP Number: R-1<br>\n"
                   "RRSP Contract Number: C-2<br>\n"
                   "Spouse RRSP Contribution Indicator: 1<br>\n"
                   "Prior Year RRSP Contribution Amount: 300.00<br>\n"
                   "Current Year RRSP Contribution Amount: 700.00<br>\n</h3>"
                   "<br>\n"
            << QStringList() << QString();

        // The amount comes from the ManitobaShelterBenefitAmount element, whose box number is 1.
        // It is copied as BenefitAmount.
        QTest::newRow("MB shelter")
            << QByteArray("ManitobaRentAssistSlip") << 21
            << named("SlipTaxYear", "2024") + named("PayerName", "MB Housing") +
                   box("1", "480.00", "ns2:ManitobaShelterBenefitAmount")
            << ""
            << heading(21) +
                   "Tax Year: 2024<br>\n"
                   "<h3>Payer Name: MB Housing<br>\n"
                   "Allowance Amount: 480.00<br>\n</h3>"
                   "<br>\n"
            << QStringList{"PayerName=MB Housing", "BenefitAmount=480"} << QString();

        // Every value comes from a named element, none from a box. The report puts the prior-year
        // contribution before the employer's, which is not the element's order.
        QTest::newRow("PRPP")
            << QByteArray("PRPPSlip") << 22
            << named("SlipTaxYear", "2024") + named("SlipVersionDescription", "Original") +
                   named("PooledRegisteredPensionPlanContractNumber", "K1") +
                   named("EmployeeCurrentYearPooledRegisteredPensionPlanContributionAmount", "1000.00") +
                   named("EmployerPooledRegisteredPensionPlanContributionAmount", "500.00") +
                   named("EmployeePriorYearPooledRegisteredPensionPlanContributionAmount", "200.00")
            << ""
            << heading(22) +
                   "Tax Year: 2024<br>\n"
                   "Version: Original<br>\n"
                   "<h3>Contract Number: K1<br>\n"
                   "Employee Contributed Current year: 1000.00<br>\n"
                   "Employee Contributed Prior year: 200.00<br>\n"
                   "PRPP employer contributions: 500.00<br>\n</h3>"
                   "<br>\n"
            << QStringList{"ContractNumber=K1", "VersionDescription=Original", "EmployeeCurrentYear=1000",
                           "EmployeePriorYear=200", "Employer=500"}
            << QString();

        // Boxes 82 and 84 are labelled in the report without their box numbers.
        QTest::newRow("T1204")
            << QByteArray("T1204Slip") << 23
            << named("SlipTaxYear", "2024") + named("PayerName", "PWGSC") + box("82", "1200.00") + box("84", "300.00")
            << ""
            << heading(23) +
                   "Tax Year: 2024<br>\n"
                   "<h3>Payer Name: PWGSC<br>\n"
                   "Contract Service Payment: 1200.00<br>\n"
                   "Service and Goods Payment: 300.00<br>\n</h3>"
                   "<br>\n"
            // The payer is not copied.
            << QStringList{"box82Services=1200", "box84Mixed=300"} << QString();

        // The name comes from IssuerPayerName and is copied as PayerName, yet the issuer column
        // stays empty. Boxes 14 and 61 are shown only.
        QTest::newRow("T4FHSA")
            << QByteArray("T4FHSASlip") << 26
            << named("SlipTaxYear", "2024") + named("IssuerPayerName", "Credit Union") + box("14", "FH-1") +
                   box("18", "8000.00") + box("30", "40.00") + box("61", "ACC9")
            << ""
            << heading(26) +
                   "Tax Year: 2024<br>\n"
                   "<h3>Name: Credit Union<br>\n</h3>"
                   "Box 14 - FHSA Contract Number: FH-1<br>\n"
                   "Box 18 - Contribution: 8000.00<br>\n"
                   "Box 30 - Income tax deducted: 40.00<br>\n"
                   "Box 61 - Payer Account Number: ACC9<br>\n"
                   "<br>\n"
            << QStringList{"PayerName=Credit Union", "box18Contributions=8000", "box30IncomeTaxDeducted=40"}
            << QString();
    }

    // Read through the slip factory, as a record is; reported, copied into a
    // new slip object of the kind's type and asked for its notes.
    void wholeSlip()
    {
        QFETCH(QByteArray, element);
        QFETCH(int, slipType);
        QFETCH(QByteArray, children);
        QFETCH(QString, issuer);
        QFETCH(QString, report);
        QFETCH(QStringList, copied);
        QFETCH(QString, notes);

        // Wraps the slip in an ns2:Slips root that declares the namespace, so the record reads it
        // as it reads a list of slips. Here the element name gets the ns2: prefix.
        const QByteArray xml = "<ns2:Slips xmlns:ns2=\"urn:agency\"><ns2:" + element + ">" + children + "</ns2:" +
                               element + "></ns2:Slips>";
        TiXmlDocument document;
        document.Parse(xml.constData(), nullptr, TIXML_ENCODING_UTF8);
        // Stops on a malformed row before the record sees it.
        QVERIFY(!document.Error());
        TDDTaxDataOnePerson record;
        // The record must read exactly one slip from the root. Only after this check passes does
        // slips[0] exist.
        QCOMPARE(record.parseXMLDataForSlips(document.RootElement()), 1);
        TaxSlip& slip = *record.slips[0];
        QCOMPARE(slip.slipType(), slipType);
        QCOMPARE(QString::fromStdString(slip.m_issuerName), issuer);

        // Passes 1 as the slip's number, which is the number heading() and titled() write before
        // the title.
        QCOMPARE(renderSlip(slip, 1), report);

        // Two objects of the kind's type are made. The copy is written into the target, and the
        // fresh one stays new as the baseline for changedFields. AllocSlipData may give null, as
        // the branch below expects.
        std::unique_ptr<CTaxData_Form> target(CFormFactory::AllocSlipData(ENUMTYPE_SLIP(slipType)));
        std::unique_ptr<CTaxData_Form> fresh(CFormFactory::AllocSlipData(ENUMTYPE_SLIP(slipType)));
        if (target && fresh) {
            slip.copyToSlipData(target.get());
            QCOMPARE(changedFields(*target, *fresh), copied);
        } else {
            // The return has no slip object of its type: an apply reads the
            // slip itself, and its copy has nothing to do.
            QVERIFY(copied.isEmpty());
            // With no object to write into, the copy must return 0 and do nothing.
            QCOMPARE(slip.copyToSlipData(nullptr), 0);
        }

        std::list<CString> written;
        // Notes are appended to the list. Joined by newlines they must equal the notes column, so
        // an empty list gives the empty string that QString() compares equal to.
        slip.appendCopyNotes(written);
        QStringList lines;
        for (const CString& line : written)
            lines << QString(line);
        QCOMPARE(lines.join("\n"), notes);
    }

    // Every field a kind's parts copy into is a field of the return's slip
    // object of its type, of the kind the copy writes: a misspelt name would
    // leave the whole slip uncopied.
    void copiedFieldsExist()
    {
        int checked = 0;
        for (const AgencySlipKind& kind : agencySlipKinds()) {
            // Kinds without parts have no copy rows to check.
            if (!kind.parts)
                continue;
            for (const SlipCopyRow& row : kind.parts->copies) {
                // A new object is made for each row, so a failure names the exact element and
                // field.
                std::unique_ptr<CTaxData_Form> slip(CFormFactory::AllocSlipData(ENUMTYPE_SLIP(kind.kind)));
                QVERIFY2(slip, kind.element);
                CField* field = slip->findField(row.field);
                // Amount and AmountWhenPositive rows must name a float field, and Text rows a
                // string field. Every other kind of row must name an integer field. A null from
                // findField fails each of these casts.
                const bool amount = row.as == SlipCopyAs::Amount || row.as == SlipCopyAs::AmountWhenPositive;
                const bool text = row.as == SlipCopyAs::Text;
                QVERIFY2(amount ? dynamic_cast<CFloatField*>(field) != nullptr
                                : text ? dynamic_cast<CStringField*>(field) != nullptr
                                       : dynamic_cast<CIntField*>(field) != nullptr,
                         row.field);
                // AmountWhenPositive also needs its flag field to exist as an integer field.
                if (row.as == SlipCopyAs::AmountWhenPositive)
                    QVERIFY2(dynamic_cast<CIntField*>(slip->findField(row.flagField)), row.flagField);
                ++checked;
            }
        }
        // Fails if the loop checked nothing, for example if no kind had parts.
        QVERIFY(checked > 0);
    }

    // A kind's copy given the return's slip object of any other kind leaves
    // every field of it as it was.
    void otherKindsObjectIsLeftAlone()
    {
        for (const AgencySlipKind& kind : agencySlipKinds()) {
            // Every box a kind reads, and every name it takes a text by.
            QByteArray children = named("PayerName", "P") + named("TrustName", "T") + named("EmployerName", "E") +
                                  named("IssuerPayerName", "I") + named("ManitobaShelterBenefitAmount", "1.00");
            // Boxes 1 to 211 are each given 1.00, so any box a kind reads holds a non-zero value
            // to copy.
            for (int key = 1; key <= 211; ++key)
                children += box(QByteArray::number(key).constData(), "1.00");
            // The element is bare, with no namespace root. The slip reads it directly, not through
            // the record.
            const QByteArray xml = QByteArray("<") + kind.element + ">" + children + "</" + kind.element + ">";
            TiXmlDocument document;
            document.Parse(xml.constData(), nullptr, TIXML_ENCODING_UTF8);
            QVERIFY(!document.Error());
            const std::unique_ptr<TaxSlip> slip = kind.make(kind);
            // Both the basic reading and the kind's own reading run on the same element before any
            // copy.
            slip->parseXMLDataBasic(document.RootElement());
            slip->parseXMLData(document.RootElement());
            for (const AgencySlipKind& other : agencySlipKinds()) {
                if (other.kind == kind.kind)
                    continue;
                std::unique_ptr<CTaxData_Form> target(CFormFactory::AllocSlipData(ENUMTYPE_SLIP(other.kind)));
                std::unique_ptr<CTaxData_Form> fresh(CFormFactory::AllocSlipData(ENUMTYPE_SLIP(other.kind)));
                // A kind with no slip object in the return has nothing to overwrite.
                if (!target)
                    continue;
                slip->copyToSlipData(target.get());
                // The message names the source kind and the target kind that changed.
                QVERIFY2(changedFields(*target, *fresh).isEmpty(),
                         qPrintable(QString("%1 into %2").arg(kind.element, other.element)));
            }
        }
    }
};

// Runs the tests without a GUI application. The moc include supplies the Q_OBJECT code for a class
// declared in a .cpp file.
QTEST_GUILESS_MAIN(TestSlipWhole)
#include "tst_slipwhole.moc"
