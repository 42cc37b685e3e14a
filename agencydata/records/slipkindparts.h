/*
 * Builds one DeclaredSlipParts per slip kind at compile time from up to three tables. Text rows
 * tell the reading which child element fills which std::string member. Report lines label those
 * members in the kind's Auto-fill block. Copy rows move members, or values from the box map, into
 * named fields of the return's slip object. Each RowList takes its count from its array's size and
 * keeps only a pointer, so the tables are namespace-scope inline constexpr arrays that live for
 * the whole program. The settings chained onto slipParts each return a changed copy and touch
 * different fields, so their order doesn't matter.
 */
#pragma once

#include "agencydata/records/declaredtaxslip.h"
#include "agencydata/records/taxslipkinds.h"

// What each declared kind keeps, reports and copies beyond its labelled
// boxes (DeclaredSlipParts), one block of tables per kind, named by its row
// in agencyslipkinds.h. The report's labels are shown to the user as the
// agency's slips have always been described here: kept exactly, misspellings
// included.

// The notes of the two kinds whose copy leaves something to the user
// (agencydata/slipcopynotes.cpp).
void appendForeignCurrencyNote(const DeclaredTaxSlip& slip, std::list<CString>& notes);
// Both match SlipCopyNotes, so withNotes can take them: each receives the slip as read and appends
// its lines to the copy's list of notes.
void appendUncopiedBoxesNote(const DeclaredTaxSlip& slip, std::list<CString>& notes);

namespace slipparts {

using A = SlipCopyAs;

// ---- T4: the employer, the province and box 28's three exemption codes,
// told apart by their element names, are kept as text. Boxes 24 and 26
// carry their own "entered" flag.
using T4 = TaxSlipT4;
// The three box 28 rows give an ending, so each looks only among box 28's children and takes the
// one whose name ends that way; a child matches only one of them. The EmployerName row has no box,
// so a child that carries a box number is not taken for it.
inline constexpr SlipTextRow kT4Texts[] = {
    fromNamed(&T4::m_employerName, "EmployerName"),
    fromBox(&T4::m_province, "10"),
    fromBox(&T4::m_cppQppExemptCode, "28", "CPPQPPExemptCode"),
    fromBox(&T4::m_eiExemptCode, "28", "EmploymentInsurancePremiumExemptCode"),
    fromBox(&T4::m_ppipExemptCode, "28", "ProvincialParentalInsurancePlanExemptCode"),
};
// The skip "0" on the three exemption lines means a code whose text is exactly "0" shows no line;
// the employer and province lines use the default skip.
inline constexpr SlipReportLine kT4Lines[] = {
    reportLine(&T4::m_employerName, "Employer"),
    reportLine(&T4::m_province, "Box 10 - Province"),
    reportLine(&T4::m_cppQppExemptCode, "Box 28 - CPP/QPP exempt", "0"),
    reportLine(&T4::m_eiExemptCode, "Box 28 - EI exempt", "0"),
    reportLine(&T4::m_ppipExemptCode, "Box 28 - PPIP exempt", "0"),
};
// For boxes 24 and 26, text such as "45000" sets the amount and its flag together; "0.00", an
// absent box or anything under a cent leaves both fields as they were. A field name here that the
// slip object lacks, or that has another field type, makes its row write nothing, so these names
// must match the return's slip object exactly.
inline constexpr SlipCopyRow kT4Copies[] = {
    copyMember(&T4::m_employerName, A::Text, "EmployerName"),
    copyMember(&T4::m_province, A::ProvinceCode, "Province"),
    copyBox("24", A::AmountWhenPositive, "box24EiInsurableEarnings", "box24Flag"),
    copyBox("26", A::AmountWhenPositive, "box26PensionableEarnings", "box26Flag"),
    copyMember(&T4::m_cppQppExemptCode, A::YesNoFlag, "box28CppQppExempt"),
    copyMember(&T4::m_eiExemptCode, A::YesNoFlag, "box28EiExempt"),
};
// Its block stands without "<h3>".
inline constexpr DeclaredSlipParts kT4 = slipParts(kT4Texts, kT4Lines, kT4Copies).withoutHeading();

// ---- Kinds named by a payer element without a box number.
using T4A = TaxSlipT4A;
// A "PayerName" child without a box number fills the payer member.
inline constexpr SlipTextRow kT4ATexts[] = {fromNamed(&T4A::m_payerName, "PayerName")};
// The single report line of the block.
inline constexpr SlipReportLine kT4ALines[] = {reportLine(&T4A::m_payerName, "Payer")};
// Box 127 is copied although the report shows no label for it.
inline constexpr SlipCopyRow kT4ACopies[] = {
    copyMember(&T4A::m_payerName, A::Text, "PayerName"),
    copyBox("127", A::Amount, "box127Veterans"),
};
// The box 127 row reads the box map by the box's trimmed text rather than a member, so its value
// needs no text row.
inline constexpr DeclaredSlipParts kT4A = slipParts(kT4ATexts, kT4ALines, kT4ACopies);

using T4RIF = TaxSlipT4RIF;
// Same payer reading as T4A.
inline constexpr SlipTextRow kT4RIFTexts[] = {fromNamed(&T4RIF::m_payerName, "PayerName")};
// Report line for the payer.
inline constexpr SlipReportLine kT4RIFLines[] = {reportLine(&T4RIF::m_payerName, "Payer")};
// Only the payer's name is copied here; the boxes reach the return through their labelled target
// fields.
inline constexpr SlipCopyRow kT4RIFCopies[] = {copyMember(&T4RIF::m_payerName, A::Text, "PayerName")};
// recalculated: once the copy is done, the slip object works out its own figures from what was
// written.
inline constexpr DeclaredSlipParts kT4RIF = slipParts(kT4RIFTexts, kT4RIFLines, kT4RIFCopies).recalculated();

// Its amounts may be in a foreign currency (box 27): copied as they are,
// the currency kept with them, and named for the user to convert.
using T5 = TaxSlipT5;
// Payer read as for T4A.
inline constexpr SlipTextRow kT5Texts[] = {fromNamed(&T5::m_payerName, "PayerName")};
// This label carries its own colon, unlike T4A's.
inline constexpr SlipReportLine kT5Lines[] = {reportLine(&T5::m_payerName, "Payer:")};
// Box 27 is copied as text as it stands, so the currency code reaches box27Currency unconverted,
// next to the amounts.
inline constexpr SlipCopyRow kT5Copies[] = {
    copyMember(&T5::m_payerName, A::Text, "PayerName"),
    copyBox("27", A::Text, "box27Currency"),
};
// The slip object recalculates after the copy, and appendForeignCurrencyNote then adds its note
// for the user.
inline constexpr DeclaredSlipParts kT5 =
    slipParts(kT5Texts, kT5Lines, kT5Copies).recalculated().withNotes(appendForeignCurrencyNote);

// The partnership is named by its PayerName; its IssuerName is not taken as
// the issuer. Only the partnership and its share (box 5) reach the return;
// the amounts of boxes 10, 20, 30 and 40 are named for the user.
using T5013 = TaxSlipT5013;
// Only PayerName names the partnership; with the IssuerName child ignored, nothing else in the
// element fills a name.
inline constexpr SlipTextRow kT5013Texts[] = {fromNamed(&T5013::m_payerName, "PayerName")};
// Report line for the partnership.
inline constexpr SlipReportLine kT5013Lines[] = {reportLine(&T5013::m_payerName, "Payer")};
// The partnership's name is the only text copied.
inline constexpr SlipCopyRow kT5013Copies[] = {copyMember(&T5013::m_payerName, A::Text, "PayerName")};
// Two settings chained on: appendUncopiedBoxesNote supplies the note about the boxes left out, and
// ignoringIssuerElement stops an "IssuerName" child from becoming the issuer.
inline constexpr DeclaredSlipParts kT5013 =
    slipParts(kT5013Texts, kT5013Lines, kT5013Copies).withNotes(appendUncopiedBoxesNote).ignoringIssuerElement();

// Named by its IssuerPayerName, with or without a box number.
using T4FHSA = TaxSlipT4FHSA;
// fromAnyNamed sets boxedToo, so a child whose name ends in "IssuerPayerName" is taken even when
// it carries a box number.
inline constexpr SlipTextRow kT4FHSATexts[] = {fromAnyNamed(&T4FHSA::m_payerName, "IssuerPayerName")};
// Labelled "Name" rather than "Payer".
inline constexpr SlipReportLine kT4FHSALines[] = {reportLine(&T4FHSA::m_payerName, "Name")};
// The member is copied into the slip object's PayerName field.
inline constexpr SlipCopyRow kT4FHSACopies[] = {copyMember(&T4FHSA::m_payerName, A::Text, "PayerName")};
// Default settings: headed, no recalculation and no notes.
inline constexpr DeclaredSlipParts kT4FHSA = slipParts(kT4FHSATexts, kT4FHSALines, kT4FHSACopies);

// ---- T4RSP: its boxes kept as text; box 24 says whether a spouse
// contributed. Boxes 34 and 37 come from the labelled boxes.
using T4RSP = TaxSlipT4RSP;
// Each box row matches a child by its exact box number text, so "2" would not match "20". The
// payer row takes only an unboxed PayerName child.
inline constexpr SlipTextRow kT4RSPTexts[] = {
    fromNamed(&T4RSP::m_payerName, "PayerName"), fromBox(&T4RSP::m_box16, "16"), fromBox(&T4RSP::m_box18, "18"),
    fromBox(&T4RSP::m_box20, "20"),              fromBox(&T4RSP::m_box22, "22"), fromBox(&T4RSP::m_box24, "24"),
    fromBox(&T4RSP::m_box25, "25"),              fromBox(&T4RSP::m_box26, "26"), fromBox(&T4RSP::m_box27, "27"),
    fromBox(&T4RSP::m_box28, "28"),              fromBox(&T4RSP::m_box30, "30"),
};
// These 11 lines pair one to one with the 11 text rows.
inline constexpr SlipReportLine kT4RSPLines[] = {
    reportLine(&T4RSP::m_payerName, "Payer:"),
    reportLine(&T4RSP::m_box16, "Box 16 - RRSP Annuity Income Amount"),
    reportLine(&T4RSP::m_box18, "Box 18 - Refund of Premiums"),
    reportLine(&T4RSP::m_box20, "Box 20 - Refund of Excess Contributions"),
    reportLine(&T4RSP::m_box22, "Box 22 - RRSP Withdrawal Amount"),
    reportLine(&T4RSP::m_box24, "Box 24 - RRSP Spouse Contribution"),
    reportLine(&T4RSP::m_box25, "Box 25 - LLP Withdrawl"),
    reportLine(&T4RSP::m_box26, "Box 26 - Amounts Deemed Received on Deregistration"),
    reportLine(&T4RSP::m_box27, "Box 27 - HBP Withdrawl"),
    reportLine(&T4RSP::m_box28, "Box 28 - Other Income or Deductions"),
    reportLine(&T4RSP::m_box30, "Box 30 - Income Tax Deducted"),
};
// Box 24 goes through YesNoFlag, which turns the agency's yes/no code into 1 or 0 in a CIntField.
// Every other box is copied as an amount and rounded by setAmount.
inline constexpr SlipCopyRow kT4RSPCopies[] = {
    copyMember(&T4RSP::m_payerName, A::Text, "PayerName"),
    copyMember(&T4RSP::m_box16, A::Amount, "box16Annuity"),
    copyMember(&T4RSP::m_box18, A::Amount, "box18RefundOfPremiums"),
    copyMember(&T4RSP::m_box20, A::Amount, "box20ExcessRefund"),
    copyMember(&T4RSP::m_box22, A::Amount, "box22Withdrawal"),
    copyMember(&T4RSP::m_box24, A::YesNoFlag, "box24SpousalFlag"),
    copyMember(&T4RSP::m_box25, A::Amount, "box25Llp"),
    copyMember(&T4RSP::m_box26, A::Amount, "box26Deregistration"),
    copyMember(&T4RSP::m_box27, A::Amount, "box27Hbp"),
    copyMember(&T4RSP::m_box28, A::Amount, "box28OtherIncome"),
    copyMember(&T4RSP::m_box30, A::Amount, "box30IncomeTaxDeducted"),
};
// recalculated, so the slip object derives its own figures from the copied boxes.
inline constexpr DeclaredSlipParts kT4RSP = slipParts(kT4RSPTexts, kT4RSPLines, kT4RSPCopies).recalculated();

// ---- T3: the trust and its boxes kept as text.
using T3 = TaxSlipT3;
// 12 rows: the unboxed TrustName child, then 11 boxes, each matched by its exact number.
inline constexpr SlipTextRow kT3Texts[] = {
    fromNamed(&T3::m_trustName, "TrustName"), fromBox(&T3::m_box21, "21"), fromBox(&T3::m_box23, "23"),
    fromBox(&T3::m_box25, "25"),              fromBox(&T3::m_box26, "26"), fromBox(&T3::m_box30, "30"),
    fromBox(&T3::m_box32, "32"),              fromBox(&T3::m_box34, "34"), fromBox(&T3::m_box39, "39"),
    fromBox(&T3::m_box49, "49"),              fromBox(&T3::m_box50, "50"), fromBox(&T3::m_box51, "51"),
};
// One label per text row, in the same order.
inline constexpr SlipReportLine kT3Lines[] = {
    reportLine(&T3::m_trustName, "Trust Name"),
    reportLine(&T3::m_box21, "Box 21 - Post Budget Capital Gain"),
    reportLine(&T3::m_box23, "Box 23 - Actual Amount of Dividends Other Than Eligible Dividend"),
    reportLine(&T3::m_box25, "Box 25 - Foreign Non-Business Income Amount"),
    reportLine(&T3::m_box26, "Box 26 - Other Income"),
    reportLine(&T3::m_box30, "Box 30 - Deductible Capital Gain"),
    reportLine(&T3::m_box32, "Box 32 - Taxable Amount of Dividends Other Than Eligible Dividend"),
    reportLine(&T3::m_box34, "Box 34 - Foreign Non-Business Income Tax Paid"),
    reportLine(&T3::m_box39, "Box 39 - Federal Dividend Tax Credit From Other Than Eligible Dividend"),
    reportLine(&T3::m_box49, "Box 49 - Actual Amount of Dividends Eligible Dividend"),
    reportLine(&T3::m_box50, "Box 50 - Taxable Amount of Dividends Eligible Dividend"),
    reportLine(&T3::m_box51, "Box 51 - Federal Dividend Tax Credit From Eligible Dividend"),
};
// Each member copies as an amount into its box field; the trust's name copies as text.
inline constexpr SlipCopyRow kT3Copies[] = {
    copyMember(&T3::m_trustName, A::Text, "TrustName"),
    copyMember(&T3::m_box21, A::Amount, "box21CapitalGains"),
    copyMember(&T3::m_box23, A::Amount, "box23ActualOther"),
    copyMember(&T3::m_box25, A::Amount, "box25ForeignNonBusiness"),
    copyMember(&T3::m_box26, A::Amount, "box26OtherIncome"),
    copyMember(&T3::m_box30, A::Amount, "box30EligibleGains"),
    copyMember(&T3::m_box32, A::Amount, "box32TaxableOther"),
    copyMember(&T3::m_box34, A::Amount, "box34ForeignNonBusinessTax"),
    copyMember(&T3::m_box39, A::Amount, "box39CreditOther"),
    copyMember(&T3::m_box49, A::Amount, "box49ActualEligible"),
    copyMember(&T3::m_box50, A::Amount, "box50TaxableEligible"),
    copyMember(&T3::m_box51, A::Amount, "box51CreditEligible"),
};
// The slip object recalculates after the copy.
inline constexpr DeclaredSlipParts kT3 = slipParts(kT3Texts, kT3Lines, kT3Copies).recalculated();

// ---- T5007
using T5007 = TaxSlipT5007;
// The payer and boxes 10 and 11 are kept as text.
inline constexpr SlipTextRow kT5007Texts[] = {
    fromNamed(&T5007::m_payerName, "PayerName"),
    fromBox(&T5007::m_box10, "10"),
    fromBox(&T5007::m_box11, "11"),
};
// The box 11 label is shown as written.
inline constexpr SlipReportLine kT5007Lines[] = {
    reportLine(&T5007::m_payerName, "Payer"),
    reportLine(&T5007::m_box10, "Box 10 - Worker Compensation Benefit Amount"),
    reportLine(&T5007::m_box11, "Box 11 - Social Assistance Payments of Provincial or Territorial Supplements"),
};
// The copy rows match the text rows one to one.
inline constexpr SlipCopyRow kT5007Copies[] = {
    copyMember(&T5007::m_payerName, A::Text, "PayerName"),
    copyMember(&T5007::m_box10, A::Amount, "box10WorkersCompensation"),
    copyMember(&T5007::m_box11, A::Amount, "box11SocialAssistance"),
};
// No settings changed.
inline constexpr DeclaredSlipParts kT5007 = slipParts(kT5007Texts, kT5007Lines, kT5007Copies);

// ---- T1204: its payer is shown, not copied.
using T1204 = TaxSlipT1204;
// The payer is read so that its report line has something to show.
inline constexpr SlipTextRow kT1204Texts[] = {
    fromNamed(&T1204::m_payerName, "PayerName"),
    fromBox(&T1204::m_box82, "82"),
    fromBox(&T1204::m_box84, "84"),
};
// These labels don't mention box numbers.
inline constexpr SlipReportLine kT1204Lines[] = {
    reportLine(&T1204::m_payerName, "Payer Name"),
    reportLine(&T1204::m_box82, "Contract Service Payment"),
    reportLine(&T1204::m_box84, "Service and Goods Payment"),
};
// Only the two amounts are copied; there is no row for the payer.
inline constexpr SlipCopyRow kT1204Copies[] = {
    copyMember(&T1204::m_box82, A::Amount, "box82Services"),
    copyMember(&T1204::m_box84, A::Amount, "box84Mixed"),
};
// No settings changed.
inline constexpr DeclaredSlipParts kT1204 = slipParts(kT1204Texts, kT1204Lines, kT1204Copies);

// ---- T4A(P): boxes 21 and 23 are numbers of months, kept as the slip's
// counts; box 13 (the effective date) is shown only.
using T4AP = TaxSlipT4AP;
// 11 boxes, 13 through 23, each matched by its exact number text.
inline constexpr SlipTextRow kT4APTexts[] = {
    fromBox(&T4AP::m_box13, "13"), fromBox(&T4AP::m_box14, "14"), fromBox(&T4AP::m_box15, "15"),
    fromBox(&T4AP::m_box16, "16"), fromBox(&T4AP::m_box17, "17"), fromBox(&T4AP::m_box18, "18"),
    fromBox(&T4AP::m_box19, "19"), fromBox(&T4AP::m_box20, "20"), fromBox(&T4AP::m_box21, "21"),
    fromBox(&T4AP::m_box22, "22"), fromBox(&T4AP::m_box23, "23"),
};
// Box 13 is the only line here without a copy row.
inline constexpr SlipReportLine kT4APLines[] = {
    reportLine(&T4AP::m_box13, "Box 13 - Effective Date"),
    reportLine(&T4AP::m_box14, "Box 14 - Retirement Benefit Amount"),
    reportLine(&T4AP::m_box15, "Box 15 - Survivor Benefit Amount"),
    reportLine(&T4AP::m_box16, "Box 16 - Disability Benefit Amount"),
    reportLine(&T4AP::m_box17, "Box 17 - Child Benefit Amount"),
    reportLine(&T4AP::m_box18, "Box 18 - Death Benefit Amount"),
    reportLine(&T4AP::m_box19, "Box 19 - Post-retirement Benefit Amount"),
    reportLine(&T4AP::m_box20, "Box 20 - Taxable Benefit Amount"),
    reportLine(&T4AP::m_box21, "Box 21 - Number of Disability Month"),
    reportLine(&T4AP::m_box22, "Box 22 - Income Tax Deducted"),
    reportLine(&T4AP::m_box23, "Box 23 - Number of Retirement Month"),
};
// Boxes 21 and 23 go through the Amount path like the others, so their counts of months are
// written to CFloatFields by setAmount.
inline constexpr SlipCopyRow kT4APCopies[] = {
    copyMember(&T4AP::m_box14, A::Amount, "box14Retirement"),
    copyMember(&T4AP::m_box15, A::Amount, "box15Survivor"),
    copyMember(&T4AP::m_box16, A::Amount, "box16Disability"),
    copyMember(&T4AP::m_box17, A::Amount, "box17Child"),
    copyMember(&T4AP::m_box18, A::Amount, "box18Death"),
    copyMember(&T4AP::m_box19, A::Amount, "box19PostRetirement"),
    copyMember(&T4AP::m_box20, A::Amount, "box20Taxable"),
    copyMember(&T4AP::m_box21, A::Amount, "box21DisabilityMonths"),
    copyMember(&T4AP::m_box22, A::Amount, "box22IncomeTaxDeducted"),
    copyMember(&T4AP::m_box23, A::Amount, "box23RetirementMonths"),
};
// No settings changed.
inline constexpr DeclaredSlipParts kT4AP = slipParts(kT4APTexts, kT4APLines, kT4APCopies);

// ---- T4E: box 26 is shown only.
using T4E = TaxSlipT4E;
// 13 boxes are read; box 7 is the repayment rate as a percentage.
inline constexpr SlipTextRow kT4ETexts[] = {
    fromBox(&T4E::m_box7, "7"),   fromBox(&T4E::m_box14, "14"), fromBox(&T4E::m_box15, "15"),
    fromBox(&T4E::m_box17, "17"), fromBox(&T4E::m_box18, "18"), fromBox(&T4E::m_box20, "20"),
    fromBox(&T4E::m_box21, "21"), fromBox(&T4E::m_box22, "22"), fromBox(&T4E::m_box23, "23"),
    fromBox(&T4E::m_box26, "26"), fromBox(&T4E::m_box30, "30"), fromBox(&T4E::m_box33, "33"),
    fromBox(&T4E::m_box37, "37"),
};
// One label per text row; box 26 has a line but no copy row.
inline constexpr SlipReportLine kT4ELines[] = {
    reportLine(&T4E::m_box7, "Box 7 - Repayment Rate (%)"),
    reportLine(&T4E::m_box14, "Box 14 - EI Benefit Payment Amount"),
    reportLine(&T4E::m_box15, "Box 15 - Regular EI Benefit Payment"),
    reportLine(&T4E::m_box17, "Box 17 - EI Support Payment"),
    reportLine(&T4E::m_box18, "Box 18 - Tax Exempt EI Amount"),
    reportLine(&T4E::m_box20, "Box 20 - Taxable Tuition Assistance Amount"),
    reportLine(&T4E::m_box21, "Box 21 - Non-Taxable Tuition Assistance Amount"),
    reportLine(&T4E::m_box22, "Box 22 - Income Tax Deducted"),
    reportLine(&T4E::m_box23, "Box 23 - Quebec Income Tax Deducted"),
    reportLine(&T4E::m_box26, "Box 26 - EI Overpayment Repayment"),
    reportLine(&T4E::m_box30, "Box 30 - EI Repayment Amount"),
    reportLine(&T4E::m_box33, "Box 33 - Consolidated Revenue Fund Payment Amount"),
    reportLine(&T4E::m_box37, "Box 37 - EI maternity and parental benfits payments"),
};
// 12 rows: box 7 goes in as an amount like the rest, and box 26 is absent.
inline constexpr SlipCopyRow kT4ECopies[] = {
    copyMember(&T4E::m_box7, A::Amount, "box7RepaymentRate"),
    copyMember(&T4E::m_box14, A::Amount, "box14TotalBenefits"),
    copyMember(&T4E::m_box15, A::Amount, "box15Regular"),
    copyMember(&T4E::m_box17, A::Amount, "box17SupportMeasures"),
    copyMember(&T4E::m_box18, A::Amount, "box18TaxExempt"),
    copyMember(&T4E::m_box20, A::Amount, "box20TaxableTuition"),
    copyMember(&T4E::m_box21, A::Amount, "box21NonTaxableTuition"),
    copyMember(&T4E::m_box22, A::Amount, "box22IncomeTaxDeducted"),
    copyMember(&T4E::m_box23, A::Amount, "box23QuebecTax"),
    copyMember(&T4E::m_box30, A::Amount, "box30Repayment"),
    copyMember(&T4E::m_box33, A::Amount, "box33Crf"),
    copyMember(&T4E::m_box37, A::Amount, "box37Parental"),
};
// No settings changed.
inline constexpr DeclaredSlipParts kT4E = slipParts(kT4ETexts, kT4ELines, kT4ECopies);

// ---- T4A(OAS)
using T4AOAS = TaxSlipT4AOAS;
// Six boxes, 18 through 23.
inline constexpr SlipTextRow kT4AOASTexts[] = {
    fromBox(&T4AOAS::m_box18, "18"), fromBox(&T4AOAS::m_box19, "19"), fromBox(&T4AOAS::m_box20, "20"),
    fromBox(&T4AOAS::m_box21, "21"), fromBox(&T4AOAS::m_box22, "22"), fromBox(&T4AOAS::m_box23, "23"),
};
// One label per text row.
inline constexpr SlipReportLine kT4AOASLines[] = {
    reportLine(&T4AOAS::m_box18, "Box 18 - Net OAS Payment"),
    reportLine(&T4AOAS::m_box19, "Box 19 - Gross OAS Payment"),
    reportLine(&T4AOAS::m_box20, "Box 20 - Overpayment Recovered"),
    reportLine(&T4AOAS::m_box21, "Box 21 - OAS Net Supplement"),
    reportLine(&T4AOAS::m_box22, "Box 22 - Income Tax Deducted"),
    reportLine(&T4AOAS::m_box23, "Box 23 - Quebec Income Tax Deducted"),
};
// Each box is copied as an amount into its field.
inline constexpr SlipCopyRow kT4AOASCopies[] = {
    copyMember(&T4AOAS::m_box18, A::Amount, "box18NetPension"),
    copyMember(&T4AOAS::m_box19, A::Amount, "box19GrossPension"),
    copyMember(&T4AOAS::m_box20, A::Amount, "box20Overpayment"),
    copyMember(&T4AOAS::m_box21, A::Amount, "box21NetSupplements"),
    copyMember(&T4AOAS::m_box22, A::Amount, "box22IncomeTaxDeducted"),
    copyMember(&T4AOAS::m_box23, A::Amount, "box23QuebecTax"),
};
// No settings changed.
inline constexpr DeclaredSlipParts kT4AOAS = slipParts(kT4AOASTexts, kT4AOASLines, kT4AOASCopies);

// ---- RC62
using RC62 = TaxSlipRC62;
// Two boxes, 10 and 12, matched by their exact numbers.
inline constexpr SlipTextRow kRC62Texts[] = {fromBox(&RC62::m_box10, "10"), fromBox(&RC62::m_box12, "12")};
// One line per box.
inline constexpr SlipReportLine kRC62Lines[] = {
    reportLine(&RC62::m_box10, "Box 10 - UCCB Payment Amount"),
    reportLine(&RC62::m_box12, "Box 12 - UCCB Repayment Amount"),
};
// Both boxes are copied as amounts.
inline constexpr SlipCopyRow kRC62Copies[] = {
    copyMember(&RC62::m_box10, A::Amount, "box10Benefit"),
    copyMember(&RC62::m_box12, A::Amount, "box12Repayment"),
};
// No settings changed.
inline constexpr DeclaredSlipParts kRC62 = slipParts(kRC62Texts, kRC62Lines, kRC62Copies);

// ---- T5008: the return keeps no slip object for it (an apply turns it into
// a Schedule 3 row), and the catalogue's slip of its number is another
// slip, so its report names it. Its block begins with the common issuer.
using T5008 = TaxSlipT5008;
// 11 boxes are read as text, with no payer row.
inline constexpr SlipTextRow kT5008Texts[] = {
    fromBox(&T5008::m_box11, "11"), fromBox(&T5008::m_box13, "13"), fromBox(&T5008::m_box15, "15"),
    fromBox(&T5008::m_box16, "16"), fromBox(&T5008::m_box17, "17"), fromBox(&T5008::m_box18, "18"),
    fromBox(&T5008::m_box19, "19"), fromBox(&T5008::m_box20, "20"), fromBox(&T5008::m_box21, "21"),
    fromBox(&T5008::m_box22, "22"), fromBox(&T5008::m_box23, "23"),
};
// The first line uses &TaxSlip::m_issuerName: slipText converts a pointer to a member of the base
// into one of DeclaredTaxSlip, so the common issuer sits in the same table as the kind's own
// members. This gives 12 lines against 11 text rows.
inline constexpr SlipReportLine kT5008Lines[] = {
    reportLine(&TaxSlip::m_issuerName, "Issuer Name"),
    reportLine(&T5008::m_box11, "Box 11 - Recipient Type"),
    reportLine(&T5008::m_box13, "Box 13 - Currency Code"),
    reportLine(&T5008::m_box15, "Box 15 - Type code of securities"),
    reportLine(&T5008::m_box16, "Box 16 - Quantity of securities"),
    reportLine(&T5008::m_box17, "Box 17 - Identification of securities"),
    reportLine(&T5008::m_box18, "Box 18 - CUSIP/ISIN number"),
    reportLine(&T5008::m_box19, "Box 19 - Security Face Value Amount"),
    reportLine(&T5008::m_box20, "Box 20 - Security Book Value Amount"),
    reportLine(&T5008::m_box21, "Box 21 - Security Settlement Amount"),
    reportLine(&T5008::m_box22, "Box 22 - Type code of securities received on settlement"),
    reportLine(&T5008::m_box23, "Box 23 - Quantify of securities received on settlement"),
};
// copies is left at its default of an empty RowList, so the copy writes no field for this kind,
// and the title replaces the catalogue's name in the report.
inline constexpr DeclaredSlipParts kT5008 =
    slipParts(kT5008Texts, kT5008Lines).titled("T5008 Statement of Securities Transactions");

// ---- The next four kinds name their values by element only: a child is
// taken by its name whether or not it carries a box number.

// The RRSP contribution receipt: no slip object in the return either (an
// apply sums it into the RRSP schedule).
using Receipt = TaxSlipRRSPReceipt;
// Each row matches by name ending alone. Because boxedToo is set, a child is taken whether or not
// it has a box number.
inline constexpr SlipTextRow kReceiptTexts[] = {
    fromAnyNamed(&Receipt::m_receiptIssuerName, "IssuerName"),
    fromAnyNamed(&Receipt::m_rrspNumber, "RRSPNumber"),
    fromAnyNamed(&Receipt::m_rrspContractNumber, "RRSPContractNumber"),
    fromAnyNamed(&Receipt::m_spouseContributionIndicator, "RRSPSpouseContributionIndicator"),
    fromAnyNamed(&Receipt::m_priorYearAmount, "PriorYearRRSPContributionAmount"),
    fromAnyNamed(&Receipt::m_currentYearAmount, "CurrentYearRRSPContributionAmount"),
};
// The spouse indicator's line is hidden when its text is exactly "0".
inline constexpr SlipReportLine kReceiptLines[] = {
    reportLine(&Receipt::m_receiptIssuerName, "Issuer Name"),
    reportLine(&Receipt::m_rrspNumber, "RRSP Number"),
    reportLine(&Receipt::m_rrspContractNumber, "RRSP Contract Number"),
    reportLine(&Receipt::m_spouseContributionIndicator, "Spouse RRSP Contribution Indicator", "0"),
    reportLine(&Receipt::m_priorYearAmount, "Prior Year RRSP Contribution Amount"),
    reportLine(&Receipt::m_currentYearAmount, "Current Year RRSP Contribution Amount"),
};
// No copy table: the report is the only output, under its own title.
inline constexpr DeclaredSlipParts kReceipt =
    slipParts(kReceiptTexts, kReceiptLines).titled("RRSP Contribution Receipt");

using Shelter = TaxSlipMBRentalAssistSlip;
// Both values are matched by name ending, with or without a box number.
inline constexpr SlipTextRow kShelterTexts[] = {
    fromAnyNamed(&Shelter::m_payerName, "PayerName"),
    fromAnyNamed(&Shelter::m_shelterBenefitAmount, "ManitobaShelterBenefitAmount"),
};
// The benefit amount is labelled "Allowance Amount".
inline constexpr SlipReportLine kShelterLines[] = {
    reportLine(&Shelter::m_payerName, "Payer Name"),
    reportLine(&Shelter::m_shelterBenefitAmount, "Allowance Amount"),
};
// The payer is copied as text and the benefit as a rounded amount.
inline constexpr SlipCopyRow kShelterCopies[] = {
    copyMember(&Shelter::m_payerName, A::Text, "PayerName"),
    copyMember(&Shelter::m_shelterBenefitAmount, A::Amount, "BenefitAmount"),
};
// No settings changed.
inline constexpr DeclaredSlipParts kShelter = slipParts(kShelterTexts, kShelterLines, kShelterCopies);

using PRPP = TaxSlipPRPP;
// No ending here is the tail of another, so each child fills one row. For example, the exempt
// current-year name does not end in the non-exempt current-year ending, because "TaxExemptIncome"
// sits before "Pooled".
inline constexpr SlipTextRow kPRPPTexts[] = {
    fromAnyNamed(&PRPP::m_employeeCurrentYearAmount,
                 "EmployeeCurrentYearPooledRegisteredPensionPlanContributionAmount"),
    fromAnyNamed(&PRPP::m_employeeCurrentYearExemptAmount,
                 "EmployeeCurrentYearTaxExemptIncomePooledRegisteredPensionPlanContributionAmount"),
    fromAnyNamed(&PRPP::m_employeePriorYearAmount, "EmployeePriorYearPooledRegisteredPensionPlanContributionAmount"),
    fromAnyNamed(&PRPP::m_employeePriorYearExemptAmount,
                 "EmployeePriorYearTaxExemptIncomePooledRegisteredPensionPlanContributionAmount"),
    fromAnyNamed(&PRPP::m_employerAmount, "EmployerPooledRegisteredPensionPlanContributionAmount"),
    fromAnyNamed(&PRPP::m_contractNumber, "PooledRegisteredPensionPlanContractNumber"),
    fromAnyNamed(&PRPP::m_versionDescription, "SlipVersionDescription"),
};
// Six lines: the version description is read and copied but has no report line.
inline constexpr SlipReportLine kPRPPLines[] = {
    reportLine(&PRPP::m_contractNumber, "Contract Number"),
    reportLine(&PRPP::m_employeeCurrentYearAmount, "Employee Contributed Current year"),
    reportLine(&PRPP::m_employeeCurrentYearExemptAmount, "Employee contributed amount from exempt income current year"),
    reportLine(&PRPP::m_employeePriorYearAmount, "Employee Contributed Prior year"),
    reportLine(&PRPP::m_employeePriorYearExemptAmount, "Employee contributed amount from exempt income prior year"),
    reportLine(&PRPP::m_employerAmount, "PRPP employer contributions"),
};
// Seven rows: the contract number and version description go in as text, and the five contribution
// amounts as amounts.
inline constexpr SlipCopyRow kPRPPCopies[] = {
    copyMember(&PRPP::m_contractNumber, A::Text, "ContractNumber"),
    copyMember(&PRPP::m_versionDescription, A::Text, "VersionDescription"),
    copyMember(&PRPP::m_employeeCurrentYearAmount, A::Amount, "EmployeeCurrentYear"),
    copyMember(&PRPP::m_employeePriorYearAmount, A::Amount, "EmployeePriorYear"),
    copyMember(&PRPP::m_employerAmount, A::Amount, "Employer"),
    copyMember(&PRPP::m_employeeCurrentYearExemptAmount, A::Amount, "ExemptCurrentYear"),
    copyMember(&PRPP::m_employeePriorYearExemptAmount, A::Amount, "ExemptPriorYear"),
};
// No settings changed.
inline constexpr DeclaredSlipParts kPRPP = slipParts(kPRPPTexts, kPRPPLines, kPRPPCopies);

} // namespace slipparts
