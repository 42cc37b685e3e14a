#include "companion/forms/slips/slipboxaudit.h"

#include <QHash>
#include <memory>

#include "companion/forms/catalogue.h"
#include "companion/forms/cfield.h"
#include "companion/forms/ctaxdata_form.h"
#include "companion/forms/fields.h"
#include "companion/forms/formfactory.h"
#include "companion/rules/money.h"

namespace slipboxaudit {
namespace {

constexpr double kProbe = 1000.0;

// A box whose amount reaches a field of the T1.
constexpr Row line(ENUMTYPE_SLIP slip, const char* box, const char* t1Field)
{
    return {slip, box, 0, t1Field, nullptr, nullptr, nullptr, kProbe};
}
// The same, for an amount that reaches it only past an exemption.
constexpr Row probed(ENUMTYPE_SLIP slip, const char* box, const char* t1Field, double probe)
{
    return {slip, box, 0, t1Field, nullptr, nullptr, nullptr, probe};
}
// A box whose amount reaches a field of another form (by its type).
constexpr Row onForm(ENUMTYPE_SLIP slip, const char* box, int form, const char* field)
{
    return {slip, box, form, field, nullptr, nullptr, nullptr, kProbe};
}
// A box the program names instead of carrying.
constexpr Row noted(ENUMTYPE_SLIP slip, const char* box, const char* note)
{
    return {slip, box, 0, nullptr, note, nullptr, nullptr, kProbe};
}
// A box whose amount only qualifies another box of the slip.
constexpr Row usedWith(ENUMTYPE_SLIP slip, const char* box, const char* other)
{
    return {slip, box, 0, nullptr, nullptr, other, nullptr, kProbe};
}
// A box whose amount the slip already reports inside another of its boxes.
constexpr Row partOf(ENUMTYPE_SLIP slip, const char* box, const char* whole)
{
    return {slip, box, 0, nullptr, nullptr, nullptr, whole, kProbe};
}

// The boxes of the other slips go where the calculation's slip totals send
// them (model/slipboxsums.cpp, model/slipcalc.cpp and the income steps, each
// with the agency's instructions it follows); a box the program does not
// carry says where the amount belongs.
// The T5013's boxes go where the agency's "Statement of partnership income -
// Instructions for Recipient" (T5013-INST) and its line 12200 page send them
// (canada.ca, "Line 12200 - Net partnership income: limited or non-active
// partners only"): a limited partner's business income (box 104) on line
// 12200, rental (107) on 12600, farming (101) on 14100, fishing (103) on
// 14300; an active partner's business (116, gross 118), professional (120),
// commission (122), farming (124) and fishing (126) income on the
// self-employment lines 13499 to 14300, and rental (110) on 12600.
const std::vector<Row> kRows = {
    line(SLIP_T4, "box14EmploymentIncome", "line10100EmploymentIncome"),
    line(SLIP_T4, "box16CppContributions", "line44800CppOverpayment"),
    onForm(SLIP_T4, "box16ASecondCpp", 150, "Overpayment"),
    line(SLIP_T4, "box17QppContributions", "line44800CppOverpayment"),
    noted(SLIP_T4, "box17ASecondQpp",
          "Quebec's second additional QPP contributions are not counted by this return's Schedule 8 or RC381"),
    line(SLIP_T4, "box18EiPremiums", "line45000EiOverpayment"),
    line(SLIP_T4, "box20RppContributions", "line20700RppDeduction"),
    line(SLIP_T4, "box22IncomeTaxDeducted", "line43700TaxDeducted"),
    onForm(SLIP_T4, "box24EiInsurableEarnings", 23, "EIInsurableEarnings"),
    onForm(SLIP_T4, "box26PensionableEarnings", 150, "F50329Input"),
    // The taxable benefits of boxes 30, 34, 40 and 53 are in box 14 (the
    // agency's RC4120, "Filing the T4 slip and Summary").
    partOf(SLIP_T4, "box30BoardLodging", "box14EmploymentIncome"),
    line(SLIP_T4, "box42Commissions", "line10120Commissions"),
    line(SLIP_T4, "box44UnionDues", "line21200UnionDues"),
    onForm(SLIP_T4, "box46Donations", 9, "SlipDonations1"),
    line(SLIP_T4, "box52PensionAdjustment", "line20600PensionAdjustment"),
    line(SLIP_T4, "box55PpipPremiums", "line31205PpipEmployment"),
    noted(SLIP_T4, "box56PpipEarnings",
          "PPIP insurable earnings count on the Quebec return only"),
    line(SLIP_T4, "box66EligibleRetiring", "line13000OtherIncome"),
    line(SLIP_T4, "box67NonEligibleRetiring", "line13000OtherIncome"),
    line(SLIP_T4, "box71IndianExempt", "TaxExemptIncome"),
    line(SLIP_T4, "box87EmergencyVolunteer", "line10105EmergencyVolunteerExempt"),
    line(SLIP_T4, "box88IndianSelfEmployed", "TaxExemptIncome"),
    line(SLIP_T4, "other1Box43", "line24400ForcesPoliceDeduction"),
    partOf(SLIP_T4, "other2Box34", "box14EmploymentIncome"),
    partOf(SLIP_T4, "other3Box40", "box14EmploymentIncome"),
    line(SLIP_T4, "other4Box39", "line24900SecurityOptions"),
    line(SLIP_T4, "box41SecurityOptions", "line24900SecurityOptions"),
    partOf(SLIP_T4, "other5Box53", "box14EmploymentIncome"),
    noted(SLIP_T4, "other6Box31",
          "board and lodging at a special work site is not taxable: it reaches no line"),
    line(SLIP_T4, "other7Box77", "line23200OtherDeductions"),
    noted(SLIP_T4, "box85HealthPremiums",
          "premiums you paid to a private health services plan are a medical expense: type them with the medical expenses (line 33099)"),
    noted(SLIP_T4, "placementAgencyEarnings",
          "a placement agency's earnings are business income: type them on a T2125 statement"),
    noted(SLIP_T4, "kind1Earnings",
          "a driver's earnings are business income: type them on a T2125 statement"),
    noted(SLIP_T4, "kind2Earnings",
          "a barber's or hairdresser's earnings are business income: type them on a T2125 statement"),
    line(SLIP_T4A, "box16Pension", "line11500OtherPensions"),
    line(SLIP_T4A, "box18LumpSum", "line13000OtherIncome"),
    noted(SLIP_T4A, "box20SelfEmployedCommissions",
          "self-employed commissions are business income (lines 13899 and 13900): type them on a T2125 statement"),
    line(SLIP_T4A, "box22IncomeTaxDeducted", "line43700TaxDeducted"),
    line(SLIP_T4A, "box24Annuities", "line13000OtherIncome"),
    line(SLIP_T4A, "box28OtherIncome", "line13000OtherIncome"),
    line(SLIP_T4A, "box30Patronage", "line13000OtherIncome"),
    usedWith(SLIP_T4A, "box32RppContributions", "box32PastService"),
    line(SLIP_T4A, "box32PastService", "line20700RppDeduction"),
    line(SLIP_T4A, "box34PensionAdjustment", "line20600PensionAdjustment"),
    noted(SLIP_T4A, "box37InsuredPremiums",
          "employer-paid premiums of an insured plan are information for the agency: they reach no line"),
    line(SLIP_T4A, "box40RespAccumulated", "line13000OtherIncome"),
    line(SLIP_T4A, "box42RespEducational", "line13000OtherIncome"),
    onForm(SLIP_T4A, "box46Donations", 9, "SlipDonations2"),
    noted(SLIP_T4A, "box48FeesForServices",
          "fees for services are business or professional income: type them on a T2125 statement"),
    line(SLIP_T4A, "box104ResearchGrants", "line10400OtherEmploymentIncome"),
    usedWith(SLIP_T4A, "researchExpenses", "box104ResearchGrants"),
    line(SLIP_T4A, "box105Scholarships", "line13010Scholarships"),
    probed(SLIP_T4A, "box106DeathBenefits", "line13000OtherIncome", 20000),
    line(SLIP_T4A, "box107WageLoss", "line10400OtherEmploymentIncome"),
    line(SLIP_T4A, "box109Unregistered", "line13000OtherIncome"),
    line(SLIP_T4A, "box118MedicalPremium", "line10400OtherEmploymentIncome"),
    line(SLIP_T4A, "box119GroupTermLife", "line10400OtherEmploymentIncome"),
    noted(SLIP_T4A, "box124BoardLodging",
          "board and lodging at a special work site is not taxable: it reaches no line"),
    line(SLIP_T4A, "box125DisabilityBenefits", "line13000OtherIncome"),
    line(SLIP_T4A, "box127Veterans", "line11500OtherPensions"),
    usedWith(SLIP_T4A, "box128VeteransSplit", "box127Veterans"),
    line(SLIP_T4A, "box131Rdsp", "line12500RdspIncome"),
    line(SLIP_T4A, "box133VariablePension", "line13000OtherIncome"),
    noted(SLIP_T4A, "box135HealthPremiums",
          "premiums you paid to a private health services plan are a medical expense: type them with the medical expenses (line 33099)"),
    line(SLIP_T4A, "box194Prpp", "line13000OtherIncome"),
    noted(SLIP_T4A, "box196TaxFreeSavings",
          "a TFSA's taxable amount is not carried by this program: type it on line 13000"),
    line(SLIP_T4A, "box197Cerb", "line13000OtherIncome"),
    line(SLIP_T4A, "box198Crb", "line13000OtherIncome"),
    line(SLIP_T4A, "box199Crsb", "line13000OtherIncome"),
    line(SLIP_T4A, "box200Crcb", "line13000OtherIncome"),
    line(SLIP_T4A, "box201Repayment", "line23210Covid19Repayment"),
    line(SLIP_T4A, "box202Cesb", "line13000OtherIncome"),
    line(SLIP_T4A, "box203Provincial", "line13000OtherIncome"),
    line(SLIP_T4A, "box204Parents", "line13000OtherIncome"),
    line(SLIP_T4A, "box205OlderSeniors", "line13000OtherIncome"),
    line(SLIP_T4A, "box210Postdoctoral", "line10400OtherEmploymentIncome"),
    line(SLIP_T4A, "box211Cwlb", "line13000OtherIncome"),
    line(SLIP_T4A, "other1Box26", "line13000OtherIncome"),
    line(SLIP_T4A, "other2Box27", "line13000OtherIncome"),
    partOf(SLIP_T4A, "other3Box102", "box18LumpSum"),
    partOf(SLIP_T4A, "other4Box108", "box18LumpSum"),
    partOf(SLIP_T4A, "other5Box110", "box18LumpSum"),
    partOf(SLIP_T4A, "box158LumpSumNotTransferable", "box18LumpSum"),
    partOf(SLIP_T4A, "box180LumpSumDpsp", "box18LumpSum"),
    partOf(SLIP_T4A, "box190LumpSumUnregistered", "box18LumpSum"),
    line(SLIP_T4A, "other6Box115", "line13000OtherIncome"),
    noted(SLIP_T4A, "other7Box116",
          "medical travel assistance is information for the agency: it reaches no line"),
    line(SLIP_T4A, "other8Box117", "line13000OtherIncome"),
    line(SLIP_T4A, "other9Box122", "line13000OtherIncome"),
    line(SLIP_T4A, "other10Box123", "line13000OtherIncome"),
    usedWith(SLIP_T4A, "other11Box126", "box32PastService"),
    line(SLIP_T4A, "other12Box130", "line13000OtherIncome"),
    line(SLIP_T4A, "other13Box129", "line13000OtherIncome"),
    line(SLIP_T4A, "other14Box132", "line10400OtherEmploymentIncome"),
    line(SLIP_T4AP, "box14Retirement", "CppRetirementBenefit"),
    usedWith(SLIP_T4AP, "box15Survivor", "box20Taxable"),
    line(SLIP_T4AP, "box16Disability", "line11410CppDisabilityBenefits"),
    usedWith(SLIP_T4AP, "box17Child", "box20Taxable"),
    line(SLIP_T4AP, "box18Death", "line11400CppQppBenefits"),
    usedWith(SLIP_T4AP, "box19PostRetirement", "box20Taxable"),
    line(SLIP_T4AP, "box20Taxable", "line11400CppQppBenefits"),
    line(SLIP_T4AP, "box22IncomeTaxDeducted", "line43700TaxDeducted"),
    noted(SLIP_T4AP, "other1",
          "a retroactive benefit for prior years may be taxed as of those years (form T1198), which this program does not compute"),
    line(SLIP_T4RSP, "box16Annuity", "AnnuityAmount"),
    line(SLIP_T4RSP, "box18RefundOfPremiums", "line12900RrspIncome"),
    line(SLIP_T4RSP, "box20ExcessRefund", "line12900RrspIncome"),
    line(SLIP_T4RSP, "box22Withdrawal", "line12900RrspIncome"),
    line(SLIP_T4RSP, "box25Llp", "line12900LlpPart"),
    line(SLIP_T4RSP, "box26Deregistration", "line12900RrspIncome"),
    line(SLIP_T4RSP, "box27Hbp", "line12900HbpPart"),
    line(SLIP_T4RSP, "box28OtherIncome", "line12900RrspIncome"),
    line(SLIP_T4RSP, "box30IncomeTaxDeducted", "line43700TaxDeducted"),
    line(SLIP_T4RSP, "box34DeemedOnDeath", "line12900RrspIncome"),
    noted(SLIP_T4RSP, "box37QuebecTax",
          "Quebec income tax deducted is claimed on the Quebec return, not on this one"),
    line(SLIP_T4E, "box14TotalBenefits", "line11900EmploymentInsurance"),
    usedWith(SLIP_T4E, "box15Regular", "box14TotalBenefits"),
    usedWith(SLIP_T4E, "box17SupportMeasures", "box14TotalBenefits"),
    usedWith(SLIP_T4E, "box18TaxExempt", "box14TotalBenefits"),
    usedWith(SLIP_T4E, "box20TaxableTuition", "box14TotalBenefits"),
    noted(SLIP_T4E, "box21NonTaxableTuition",
          "non-taxable tuition assistance is not income: it reaches no line"),
    line(SLIP_T4E, "box22IncomeTaxDeducted", "line43700TaxDeducted"),
    noted(SLIP_T4E, "box23QuebecTax",
          "Quebec income tax deducted is claimed on the Quebec return, not on this one"),
    usedWith(SLIP_T4E, "box26Overpayment", "box14TotalBenefits"),
    usedWith(SLIP_T4E, "box30Repayment", "box14TotalBenefits"),
    noted(SLIP_T4E, "box33Crf",
          "a payment to the Consolidated Revenue Fund is information for the agency: it reaches no line"),
    line(SLIP_T4E, "box37Parental", "line11905MaternityParental"),
    noted(SLIP_T4E, "other1",
          "benefits from a provincial parental plan are reported on the province's own slip: this amount reaches no line here"),
    usedWith(SLIP_T4E, "other2", "box14TotalBenefits"),
    noted(SLIP_T4E, "other3",
          "special benefits for self-employed workers are not carried by this program: they go on line 11900 with their own EI repayment rules"),
    line(SLIP_T4AOAS, "box18NetPension", "line11300OldAgeSecurity"),
    usedWith(SLIP_T4AOAS, "box19GrossPension", "box18NetPension"),
    usedWith(SLIP_T4AOAS, "box20Overpayment", "box18NetPension"),
    line(SLIP_T4AOAS, "box21NetSupplements", "line14600NetFederalSupplements"),
    line(SLIP_T4AOAS, "box22IncomeTaxDeducted", "line43700TaxDeducted"),
    noted(SLIP_T4AOAS, "box23QuebecTax",
          "Quebec income tax deducted is claimed on the Quebec return, not on this one"),
    line(SLIP_T4RIF, "box16Taxable", "line12900RrspIncome"),
    line(SLIP_T4RIF, "box18DeemedOnDeath", "line13000OtherIncome"),
    line(SLIP_T4RIF, "box20Deregistration", "line12900RrspIncome"),
    noted(SLIP_T4RIF, "box22OtherIncome",
          "other income or deductions of a RRIF are not carried by this program: type them on line 13000 or 23200 as the slip's issuer explains"),
    line(SLIP_T4RIF, "box24Excess", "line12900RrspIncome"),
    line(SLIP_T4RIF, "box28IncomeTaxDeducted", "line43700TaxDeducted"),
    noted(SLIP_T4RIF, "box37QuebecTax",
          "Quebec income tax deducted is claimed on the Quebec return, not on this one"),
    noted(SLIP_T4RIF, "other1",
          "an amount transferred to an RRSP or annuity is deducted on line 23200 with form T2030 or T2033, which this program does not fill"),
    usedWith(SLIP_T5, "box10ActualOther", "box11TaxableOther"),
    line(SLIP_T5, "box11TaxableOther", "line12000TaxableDividends"),
    usedWith(SLIP_T5, "box12CreditOther", "box11TaxableOther"),
    line(SLIP_T5, "box13Interest", "line12100InterestIncome"),
    line(SLIP_T5, "interestPart2", "line12100InterestIncome"),
    line(SLIP_T5, "interestPart3", "line12100InterestIncome"),
    line(SLIP_T5, "interestPart4", "line12100InterestIncome"),
    line(SLIP_T5, "box14OtherCanadian", "line12100InterestIncome"),
    line(SLIP_T5, "box15Foreign", "line12100InterestIncome"),
    onForm(SLIP_T5, "box16ForeignTax", 35, "ForeignTaxPaid"),
    line(SLIP_T5, "box17Royalties", "line12100InterestIncome"),
    line(SLIP_T5, "box18CapitalGainsDividends", "line12700TaxableCapitalGains"),
    line(SLIP_T5, "box19AccruedAnnuity", "line12100InterestIncome"),
    usedWith(SLIP_T5, "box24ActualEligible", "box25TaxableEligible"),
    line(SLIP_T5, "box25TaxableEligible", "line12000TaxableDividends"),
    usedWith(SLIP_T5, "box26CreditEligible", "box25TaxableEligible"),
    line(SLIP_T3, "box21CapitalGains", "line12700TaxableCapitalGains"),
    line(SLIP_T3, "box22LumpSumPension", "line13000OtherIncome"),
    usedWith(SLIP_T3, "box23ActualOther", "box32TaxableOther"),
    // The agency's page on the T3 slip ("T3 Statement of Trust Income
    // Allocations and Designations - slip information for individuals")
    // sends box 24 to line 13500 and form T2209; the return keeps it apart
    // there, so it is not counted as the recipient's own self-employment.
    line(SLIP_T3, "box24ForeignBusiness", "line13500BusinessNet"),
    line(SLIP_T3, "box25ForeignNonBusiness", "line12100InterestIncome"),
    line(SLIP_T3, "box26OtherIncome", "line13000OtherIncome"),
    usedWith(SLIP_T3, "box30EligibleGains", "box21CapitalGains"),
    line(SLIP_T3, "box31PensionIncome", "line11500OtherPensions"),
    line(SLIP_T3, "box32TaxableOther", "line12000TaxableDividends"),
    onForm(SLIP_T3, "box33ForeignBusinessTax", 35, "SlipBusinessTaxPaid"),
    onForm(SLIP_T3, "box34ForeignNonBusinessTax", 35, "ForeignTaxPaid"),
    probed(SLIP_T3, "box35DeathBenefits", "line13000OtherIncome", 20000),
    noted(SLIP_T3, "box37SegregatedLosses",
          "insurance segregated fund capital losses are claimed on Schedule 3: type them there"),
    line(SLIP_T3, "box38PartXII2Credit", "line45600TrustTaxCredit"),
    usedWith(SLIP_T3, "box39CreditOther", "box32TaxableOther"),
    usedWith(SLIP_T3, "box49ActualEligible", "box50TaxableEligible"),
    line(SLIP_T3, "box50TaxableEligible", "line12000TaxableDividends"),
    usedWith(SLIP_T3, "box51CreditEligible", "box50TaxableEligible"),
    noted(SLIP_T5003, "box121ShelterAmount",
          "a tax shelter's amount is claimed on form T5004, which this program does not fill"),
    noted(SLIP_T5003, "box123Cost",
          "a tax shelter's cost is claimed on form T5004, which this program does not fill"),
    line(SLIP_T5007, "box10WorkersCompensation", "line14400WorkersCompensation"),
    line(SLIP_T5007, "box11SocialAssistance", "line14500SocialAssistance"),
    usedWith(SLIP_T4PS, "amount01Box24", "amount02Box25"),
    line(SLIP_T4PS, "amount02Box25", "line12000TaxableDividends"),
    onForm(SLIP_T4PS, "amount03Box26", 210, "EligibleCredit"),
    usedWith(SLIP_T4PS, "amount04Box30", "amount05Box31"),
    line(SLIP_T4PS, "amount05Box31", "line12000TaxableDividends"),
    onForm(SLIP_T4PS, "amount06Box32", 210, "OtherCredit"),
    line(SLIP_T4PS, "amount07Box34", "line12700TaxableCapitalGains"),
    line(SLIP_T4PS, "amount08Box35", "line10400OtherEmploymentIncome"),
    line(SLIP_T4PS, "amount09Box36", "line23200OtherDeductions"),
    noted(SLIP_T4PS, "amount10Box37",
          "foreign non-business income is not carried by this program: type it on line 12100 and, with its tax, on form T2209"),
    line(SLIP_T4PS, "amount11Box38", "line13000OtherIncome"),
    onForm(SLIP_T4PS, "amount12Box39", 35, "ForeignTaxPaid"),
    noted(SLIP_T4PS, "amount13Box41",
          "employee contributions to the plan are information: they reach no line"),
    // The T4A-RCA's boxes as the agency's 2024 guide (5000-G, retirement
    // income summary table) sends them: 14, 16, 18 and 20 to line 13000,
    // box 17 already in box 16.
    noted(SLIP_T4ARCA, "amount1Box12",
          "a refund to the employer is the employer's income, not the recipient's: it reaches no line"),
    line(SLIP_T4ARCA, "amount2Box14", "line13000OtherIncome"),
    line(SLIP_T4ARCA, "amount3Box16", "line13000OtherIncome"),
    partOf(SLIP_T4ARCA, "amount4Box17", "amount3Box16"),
    line(SLIP_T4ARCA, "amount5Box18", "line13000OtherIncome"),
    line(SLIP_T4ARCA, "amount6Box20", "line13000OtherIncome"),
    line(SLIP_T4ARCA, "amount7Box22", "line43700TaxDeducted"),
    noted(SLIP_T4ARCA, "contributionsMade",
          "contributions made to an RCA are no box of the slip: they are deducted on line 20700 as the custodian "
          "explains; type them there"),
    noted(SLIP_T5006, "amount1Box12",
          "the labour-sponsored funds tax credit (line 41300) is not computed by this program"),
    noted(SLIP_T5006, "amount2Box13",
          "the labour-sponsored funds tax credit (line 41300) is not computed by this program"),
    noted(SLIP_T5006, "amount3Box14",
          "the provincial labour-sponsored funds tax credit is not computed by this program"),
    noted(SLIP_T5006, "amount4Box15",
          "the provincial labour-sponsored funds tax credit is not computed by this program"),
    noted(SLIP_T5006, "amount5Box16",
          "the labour-sponsored funds tax credit (line 41300) is not computed by this program"),
    line(SLIP_RC62, "box10Benefit", "line11700UCCB"),
    line(SLIP_RC62, "box12Repayment", "line21300UCCBRepayment"),
    line(SLIP_RC210, "box10BasicAdvance", "line41500WorkersBenefitRepayment"),
    line(SLIP_RC210, "box11DisabilityAdvance", "line41500WorkersBenefitRepayment"),
    noted(SLIP_MB_SHELTER, "BenefitAmount",
          "Manitoba shelter assistance counts on a Manitoba resident's MB479 only"),
    onForm(SLIP_PRPP, "EmployeeCurrentYear", 7, "PrppCurrentYear"),
    onForm(SLIP_PRPP, "EmployeePriorYear", 7, "PrppPriorYear"),
    line(SLIP_PRPP, "Employer", "line20810PrppEmployer"),
    onForm(SLIP_PRPP, "ExemptCurrentYear", 149, "CurrentYear"),
    onForm(SLIP_PRPP, "ExemptPriorYear", 149, "PriorYear"),
    noted(SLIP_T1204, "box82Services",
          "government service contract payments are business income: type them on a T2125 statement"),
    noted(SLIP_T1204, "box84Mixed",
          "government service contract payments are business income: type them on a T2125 statement"),
    noted(SLIP_NR4, "amount1Box16",
          "an NR4 slip's income is not carried by this program: type it on its line as the slip explains"),
    noted(SLIP_NR4, "amount2Box17",
          "non-resident tax withheld on an NR4 slip is not carried by this program"),
    noted(SLIP_NR4, "amount3Box26",
          "an NR4 slip's income is not carried by this program: type it on its line as the slip explains"),
    noted(SLIP_NR4, "amount4Box27",
          "non-resident tax withheld on an NR4 slip is not carried by this program"),
    // The sessions' months are counts, not amounts: Schedule 11 counts them.
    onForm(SLIP_T2202, "session1Fees", 11, "CarryForwardNext"),
    onForm(SLIP_T2202, "session2Fees", 11, "CarryForwardNext"),
    onForm(SLIP_T2202, "session3Fees", 11, "CarryForwardNext"),
    onForm(SLIP_T2202, "session4Fees", 11, "CarryForwardNext"),
    onForm(SLIP_T4FHSA, "box18Contributions", 205, "Contributions"),
    noted(SLIP_T4FHSA, "box20QualifyingWithdrawals",
          "a qualifying withdrawal from an FHSA is not income: it reaches no line"),
    line(SLIP_T4FHSA, "box22TaxableWithdrawals", "line12905FhsaIncome"),
    noted(SLIP_T4FHSA, "box24BeneficiaryDistribution",
          "a distribution to a beneficiary of an FHSA is not carried by this program: type it on line 12905 or 12906 as the slip explains"),
    line(SLIP_T4FHSA, "box26DeemedOnCessation", "line12905FhsaIncome"),
    line(SLIP_T4FHSA, "box28LoanSecurity", "line12905FhsaIncome"),
    line(SLIP_T4FHSA, "box30IncomeTaxDeducted", "line43700TaxDeducted"),
    noted(SLIP_T4FHSA, "box32RrspTransfers",
          "a transfer from an FHSA to an RRSP is not income: it reaches no line"),
    noted(SLIP_T4FHSA, "box34SpousalRrspTransfers",
          "a transfer from an FHSA to a spouse's RRSP is not income: it reaches no line"),
    noted(SLIP_T4FHSA, "box36DesignatedTransferOut",
          "a designated transfer out of an FHSA is claimed on Schedule 15: type it there"),
    noted(SLIP_T4FHSA, "box38DesignatedWithdrawals",
          "a designated withdrawal from an FHSA is claimed on Schedule 15: type it there"),
    line(SLIP_T5013, "amount01Box128", "line12100InterestIncome"),
    usedWith(SLIP_T5013, "amount02Box129", "amount19Box130"),
    line(SLIP_T5013, "amount03Box101", "line14100FarmingNet"),
    line(SLIP_T5013, "box103", "line14300FishingNet"),
    line(SLIP_T5013, "amount04Box104", "line12200PartnershipIncome"),
    line(SLIP_T5013, "amount05Box107", "line12600NetRental"),
    line(SLIP_T5013, "amount06Box110", "line12600NetRental"),
    noted(SLIP_T5013, "amount07Box113",
          "a return of capital is not income: it lowers the adjusted cost base of the partnership interest, "
          "which this program does not keep"),
    line(SLIP_T5013, "amount08Box116", "line13500BusinessNet"),
    line(SLIP_T5013, "amount09Box118", "line13499BusinessGross"),
    line(SLIP_T5013, "amount10Box135", "line12100InterestIncome"),
    line(SLIP_T5013, "amount11Box120", "line13700ProfessionalNet"),
    usedWith(SLIP_T5013, "amount12Box132", "amount16Box133"),
    line(SLIP_T5013, "amount13Box122", "line13900CommissionNet"),
    line(SLIP_T5013, "amount14Box146", "line12100InterestIncome"),
    line(SLIP_T5013, "amount15Box151", "line12700TaxableCapitalGains"),
    line(SLIP_T5013, "amount16Box133", "line12000TaxableDividends"),
    noted(SLIP_T5013, "amount17Box159",
          "a capital gains reserve is claimed on form T2017, which the slip's amount does not fill: type it there"),
    line(SLIP_T5013, "amount18Box124", "line14100FarmingNet"),
    line(SLIP_T5013, "amount19Box130", "line12010OtherThanEligibleDividends"),
    line(SLIP_T5013, "amount20Box126", "line14300FishingNet"),
    onForm(SLIP_T5013, "amount21Box137", FORM_WS_D1, "OtherCredit"),
    noted(SLIP_T5013, "amount22Box171",
          "foreign tax paid is claimed on form T2209 (line 40500) with the foreign income it was paid on: "
          "type both there"),
    noted(SLIP_T5013, "amount23Box172",
          "foreign tax paid on business income is claimed on form T2209 (line 40500) with that income: "
          "type both there"),
    noted(SLIP_T5013, "amount24Box173",
          "a business investment loss is claimed on lines 21699 and 21700 with the details the agency asks "
          "for: type it there"),
    noted(SLIP_T5013, "amount25Box210",
          "carrying charges are claimed on Schedule 4 (line 22100): type them there"),
};

QHash<QString, const Row*> indexed()
{
    QHash<QString, const Row*> out;
    for (const Row& row : kRows)
        out.insert(QString::number(int(row.slip)) + QLatin1Char('.') + QLatin1String(row.box), &row);
    return out;
}

const QHash<QString, const Row*>& index()
{
    static const QHash<QString, const Row*> byKey = indexed();
    return byKey;
}

} // namespace

const std::vector<Row>& rows() { return kRows; }

const Row* rowFor(ENUMTYPE_SLIP slip, const QString& box)
{
    return index().value(QString::number(int(slip)) + QLatin1Char('.') + box, nullptr);
}

namespace {

QString sentence(QString text)
{
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text + QLatin1Char('.');
}

// "box 14 (Employment income)" for a box of the slip.
QString boxNamed(const CTaxData_Form& slip, const char* name)
{
    const CField* other = slip.findField(QLatin1String(name));
    if (!other)
        return QString::fromLatin1(name);
    return QStringLiteral("box %1 (%2)").arg(other->lineNumber(), other->label());
}

// Where a row's target is, in the words of the return: its line, or the
// form and the box the amount fills. Worked out once per row.
QString whereCarried(const Row& row)
{
    static QHash<const Row*, QString> said;
    if (const auto known = said.constFind(&row); known != said.constEnd())
        return *known;
    const int formType = row.form ? row.form : int(FORM_T1);
    const std::unique_ptr<CTaxData_Form> form(CFormFactory::AllocFedFormData(ENUMTYPE_FORM(formType)));
    const CField* field = form ? form->findField(QLatin1String(row.target)) : nullptr;
    QString where;
    if (!field) {
        where = QString::fromLatin1(row.target);
    } else if (!row.form) {
        where = field->lineNumber().isEmpty()
                    ? QStringLiteral("carried to the return's \"%1\"").arg(field->label())
                    : QStringLiteral("carried to line %1 of the return (%2)").arg(field->lineNumber(), field->label());
    } else {
        const QString code = QString::fromUtf8(getFormCode(ENUMTYPE_FORM(formType)));
        where = field->lineNumber().isEmpty()
                    ? QStringLiteral("carried to %1 (%2)").arg(code, field->label())
                    : QStringLiteral("carried to %1 line %2 (%3)").arg(code, field->lineNumber(), field->label());
    }
    said.insert(&row, where);
    return where;
}

// The row of a slip's box that holds an amount, or null.
const Row* rowOfTypedBox(const CTaxData_Form& slip, const CField& box)
{
    if (slip.getKind() != FROM_SLIP || box.kind() != FieldKind::Float)
        return nullptr;
    if (!taxrules::isPresentAmount(static_cast<const CFloatField&>(box).m_value))
        return nullptr;
    return rowFor(ENUMTYPE_SLIP(slip.getType()), box.name());
}

} // namespace

QString noteFor(const CTaxData_Form& slip, const CField& box)
{
    const Row* row = rowOfTypedBox(slip, box);
    if (!row)
        return QString();
    if (row->note)
        return sentence(QString::fromUtf8(row->note));
    if (row->partOf)
        return sentence(QStringLiteral("part of %1: counted there, once").arg(boxNamed(slip, row->partOf)));
    if (row->with)
        return sentence(QStringLiteral("goes with %1: the return takes that box").arg(boxNamed(slip, row->with)));
    return sentence(whereCarried(*row));
}

QStringList notesOf(const CTaxData_Form& slip)
{
    QStringList out;
    if (slip.getKind() != FROM_SLIP)
        return out;
    for (const CField* box : slip.fieldList()) {
        const Row* row = rowOfTypedBox(slip, *box);
        if (row && row->note)
            out << QStringLiteral("%1 slip, box %2 (%3): %4")
                       .arg(QString::fromUtf8(getSlipName(ENUMTYPE_SLIP(slip.getType()))), box->lineNumber(),
                            box->label(), noteFor(slip, *box));
    }
    return out;
}

} // namespace slipboxaudit
