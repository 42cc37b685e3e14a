#pragma once

#include "companion/forms/ctaxdata_form.h"
#include "companion/forms/provincialcreditsform.h"
#include "companion/forms/taxtypes.h"

#include <optional>
#include <string>
#include <vector>

namespace taxrules {
struct ProvincialResult;
}
struct ProvincialRefundableCredits;

// A provincial form of a type this plug-in has no layout for (a test may
// ask for any provincial type): the two totals the calculation assigns.
class ProvincialForm : public CTaxData_Form
{
public:
    explicit ProvincialForm(int type) : CTaxData_Form(FROM_FORM, type) {}

    CFloatField provincialTax{this, 1, "provincialTax", "42800", "Provincial or territorial tax",
                              fld::Section("Provincial tax").computed()};
    CFloatField provincialCredits{this, 2, "provincialCredits", "47900", "Provincial or territorial credits",
                                  fld::Computed()};
};

// The number and words a province's 428 gives a line that the forms number
// differently, by the line's field ("" where the form does not number it);
// constants that outlive every form.
struct OwnLineWords
{
    const char* line;
    const char* words;
};
// The lines so numbered, by their field of ProvincialTaxForm.
enum class OwnLineField {
    politicalContributions,
    labourSponsoredCredit,
    reductionFromSpouse,
    reductionBasic,
    reductionAgeSelf,
    reductionSpouse,
    reductionAgeSpouse,
    reductionDependant,
    reductionChildren,
    graduateTuitionCredit,
};
OwnLineWords ownLineOf(OwnLineField field, ENUMTYPE_PROVINCE province);
// The same for the province whose 428 has this form type.
OwnLineWords ownLineOfForm(OwnLineField field, int type);

// The province's tax and credits form (the 428): what the calculation works
// out, line by line, so that the user can check line 42800 against the
// province's own form. Every figure is the calculation's: nothing is typed.
class ProvincialTaxForm : public CTaxData_Form
{
public:
    explicit ProvincialTaxForm(int type) : CTaxData_Form(FROM_FORM, type) {}

    // Shows the figures of one calculation; `tax` is what went to line 42800
    // and `leftOut` the credits the return has an amount for that it leaves
    // out (as Validate names them).
    void show(double taxableIncome, const taxrules::ProvincialResult& result, double tax,
              const std::vector<std::string>& leftOut);
    // On a new form: hides the lines of other provinces' forms, off this
    // one (FieldOffForm: stored, nil, never reset or rounded).
    void keepLinesOf(ENUMTYPE_PROVINCE province);

    CFloatField taxableIncome{this, 1, "taxableIncome", "26000", "Taxable income",
                              fld::Page("Tax on taxable income").section("Tax on taxable income").computed()};
    CFloatField taxOnTaxableIncome{this, 2, "taxOnTaxableIncome", "", "Tax on taxable income", fld::Computed()};

    // Part B's lines in the order the forms print them, which is the order
    // of their numbers but for Manitoba's family tax benefit (61470), after
    // line 58640: each jurisdiction's page shows the lines its own form has
    // (keepLinesOf), so every page reads in its form's order. Ids are the
    // stored ones: the lines added later have ids after the table's last
    // (a gap left for other additions), declared here where the page shows
    // them.
    CFloatField basicPersonal{this, 3, "basicPersonal", "58040", "Basic personal amount",
                              fld::Page("Non-refundable tax credits").section("Amounts").computed()};
    // Nova Scotia's additional personal amount is part of line 58040, as
    // the NS428 has it: stored for the calculation's working, never a row.
    CFloatField additionalPersonal{this, 4, "additionalPersonal", "",
                                   "of which the additional personal amount (Nova Scotia)",
                                   fld::Computed().hidden()};
    CFloatField age{this, 5, "age", "58080", "Age amount", fld::Computed()};
    CFloatField spouse{this, 6, "spouse", "58120", "Spouse or common-law partner amount", fld::Computed()};
    CFloatField eligibleDependant{this, 7, "eligibleDependant", "58160", "Amount for an eligible dependant",
                                  fld::Computed()};
    // The caregiver amount on the line of the province's own form:
    // Ontario's, British Columbia's and Yukon's copies of the federal lines.
    CFloatField ytCaregiverSpouse{this, 41, "ytCaregiverSpouse", "58170",
                                  "Caregiver amount for spouse or common-law partner, or eligible dependant age "
                                  "18 or older (line 30425 of the return)",
                                  fld::Computed()};
    CFloatField bcCaregiver{this, 40, "bcCaregiver", "58175", "B.C. caregiver amount", fld::Computed()};
    CFloatField ytCaregiverOther{this, 42, "ytCaregiverOther", "58180",
                                 "Caregiver amount for infirm dependants age 18 or older (line 30450 of the return)",
                                 fld::Computed()};
    CFloatField caregiver{this, 8, "caregiver", "58185", "Ontario caregiver amount", fld::Computed()};
    CFloatField ytCaregiverChildren{this, 43, "ytCaregiverChildren", "58189",
                                    "Caregiver amount for infirm children under 18 years of age (line 30500 of the "
                                    "return)",
                                    fld::Computed()};
    // The first of the two amounts of the forms that have lines 58200 and
    // 58400 (the caregiver amount, 58400, follows the pension amount).
    CFloatField infirmDependants{this, 57, "infirmDependants", "58200",
                                 "Amount for infirm dependants age 18 or older", fld::Computed()};
    // Saskatchewan's children: their number (58209) times the amount a
    // child gives line 58210.
    CIntField dependentChildrenCount{this, 98, "dependentChildrenCount", "58209",
                                     "Amount for dependent children born in 2006 or later: number of children",
                                     fld::Computed()};
    CFloatField dependentChildren{this, 9, "dependentChildren", "58210",
                                  "Amount for dependent children born in 2006 or later", fld::Computed()};
    CFloatField seniorSupplementary{this, 81, "seniorSupplementary", "58220", "Senior supplementary amount",
                                    fld::Computed()};
    // The months of young children (58229) times the monthly amount give
    // line 58230 on the forms that count months.
    CIntField youngChildrenMonths{this, 99, "youngChildrenMonths", "58229",
                                  "Amount for young children: number of months", fld::Computed()};
    CFloatField youngChildren{this, 82, "youngChildren", "58230", "Amount for young children", fld::Computed()};
    // The lines every form copies from the return, each on its own line
    // with its own number as the forms print them; line 58310 is Yukon's
    // alone.
    CFloatField pensionPlanEmployment{this, 91, "pensionPlanEmployment", "58240",
                                      "CPP or QPP contributions: amount from line 30800 of your return",
                                      fld::Computed()};
    CFloatField pensionPlanSelfEmployed{this, 92, "pensionPlanSelfEmployed", "58280",
                                        "CPP or QPP contributions: amount from line 31000 of your return",
                                        fld::Computed()};
    CFloatField eiEmployment{this, 93, "eiEmployment", "58300",
                             "Employment insurance premiums: amount from line 31200 of your return",
                             fld::Computed()};
    CFloatField eiSelfEmployed{this, 94, "eiSelfEmployed", "58305",
                               "Employment insurance premiums: amount from line 31217 of your return",
                               fld::Computed()};
    CFloatField canadaEmployment{this, 95, "canadaEmployment", "58310",
                                 "Canada employment amount (amount from line 31260 of your return)",
                                 fld::Computed()};
    CFloatField volunteerFirefighters{this, 83, "volunteerFirefighters", "58315", "Volunteer firefighters' amount",
                                      fld::Computed()};
    CFloatField searchRescue{this, 84, "searchRescue", "58316", "Search and rescue volunteers' amount",
                             fld::Computed()};
    // Lines of a single form this program does not work out: each stands
    // on its form's page reading "not computed", with why (the forms' table
    // names them), so that the preparer holding the form finds the line.
    CFloatField medicalFirstResponders{this, 100, "medicalFirstResponders", "58317",
                                       "Volunteer emergency medical first responders' amount", fld::Computed()};
    CFloatField childCare{this, 101, "childCare", "58320", "Child care amount", fld::Computed()};
    CFloatField fitness{this, 102, "fitness", "58325", "Fitness amount", fld::Computed()};
    CFloatField childrensArts{this, 103, "childrensArts", "58326", "Children's arts amount", fld::Computed()};
    CFloatField adoption{this, 11, "adoption", "58330", "Adoption expenses", fld::Computed()};
    // Saskatchewan's first-time homebuyers' amount, the return's line 31270.
    CFloatField homeBuyers{this, 90, "homeBuyers", "58357", "First-time homebuyers' amount", fld::Computed()};
    CFloatField pension{this, 12, "pension", "58360", "Pension income amount", fld::Computed()};
    CFloatField childrensWellness{this, 104, "childrensWellness", "58365", "Children's wellness tax credit",
                                  fld::Computed()};
    CFloatField inHomeCaregiver{this, 58, "inHomeCaregiver", "58400", "Caregiver amount", fld::Computed()};
    CFloatField disability{this, 13, "disability", "58440", "Disability amount for self", fld::Computed()};
    CFloatField disabilityTransferred{this, 14, "disabilityTransferred", "58480",
                                      "Disability amount transferred from a dependant", fld::Computed()};
    CFloatField teacherSupplies{this, 105, "teacherSupplies", "58500", "Teacher school supply amount",
                                fld::Computed()};
    CFloatField studentLoanInterest{this, 96, "studentLoanInterest", "58520",
                                    "Interest paid on your student loans (amount from line 31900 of your return)",
                                    fld::Computed()};
    // Worded as most forms word it; the forms that word it otherwise have
    // their words from keepLinesOf.
    CFloatField tuition{this, 56, "tuition", "58560", "Your tuition and education amounts", fld::Computed()};
    CFloatField tuitionFromChild{this, 97, "tuitionFromChild", "58600",
                                 "Tuition amounts transferred from a child or grandchild", fld::Computed()};
    CFloatField spouseTransfer{this, 15, "spouseTransfer", "58640",
                               "Amounts transferred from your spouse or common-law partner", fld::Computed()};
    CFloatField familyTaxBenefit{this, 10, "familyTaxBenefit", "61470", "Family tax benefit", fld::Computed()};
    // The medical lines as the forms print them: line 58689 is the amount
    // of line 33099 of the return; the province's threshold comes off on the
    // unnumbered lines below it; line 58769 adds line 58729 to what is left.
    CFloatField medical{this, 16, "medical", "58689", "Medical expenses: amount from line 33099 of your return",
                        fld::Computed()};
    CFloatField medicalThreshold{this, 85, "medicalThreshold", "",
                                 "The lesser of 3% of line 23600 and the province's amount", fld::Computed()};
    CFloatField medicalAboveThreshold{this, 86, "medicalAboveThreshold", "",
                                      "Line 58689 minus the amount above (if negative, \"0\")", fld::Computed()};
    CFloatField otherDependantsMedical{this, 17, "otherDependantsMedical", "58729",
                                       "Allowable amount of medical expenses for other dependants",
                                       fld::Computed()};
    CFloatField medicalTotal{this, 87, "medicalTotal", "58769", "Total of allowable amount of medical expenses",
                             fld::Computed()};
    // Id 18 held the amounts the page once added up in one unnumbered row
    // (the contributions, premiums, employment amount and student loans);
    // each is now on its own line above. A file that still holds it is
    // read without it.
    CFloatField totalAmounts{this, 19, "totalAmounts", "58800", "Total amount", fld::Computed()};
    CFloatField creditRate{this, 20, "creditRate", "", "Non-refundable tax credit rate (%)",
                           fld::Section("Credits").computed().percent()};
    CFloatField creditsAtRate{this, 21, "creditsAtRate", "58840", "Total amount at the credit rate",
                              fld::Computed()};
    CFloatField donations{this, 22, "donations", "58969", "Donations and gifts", fld::Computed()};
    CFloatField nonRefundableCredits{this, 23, "nonRefundableCredits", "61500", "Non-refundable tax credits",
                                     fld::Computed()};
    // Part C's numbered lines in the forms' order, from the credit that
    // comes off the tax on taxable income first (Saskatchewan's 61499) to
    // line 42800; each jurisdiction's page shows the lines its own form
    // has. The lines added for Part C have ids after Part B's last.
    CFloatField farmCapitalGainsCredit{this, 106, "farmCapitalGainsCredit", "61499",
                                       "Farm and small business capital gains tax credit (Form T1237)",
                                       fld::Computed()};
    // Nil but where line 40424 holds an amount: then it reads "not
    // computed" (the calculation names it).
    CFloatField splitIncomeTax{this, 107, "splitIncomeTax", "61510", "Tax on split income (Form T1206)",
                               fld::Computed()};
    CFloatField dividendCredit{this, 24, "dividendCredit", "61520", "Dividend tax credit", fld::Computed()};
    // Nil but where line 40427 holds an amount: then it reads "not
    // computed".
    CFloatField minimumTaxCarryover{this, 108, "minimumTaxCarryover", "61540", "Minimum tax carryover (line 40427)",
                                    fld::Computed()};

    CFloatField taxAfterCredits{this, 25, "taxAfterCredits", "", "Tax after the non-refundable credits",
                                fld::Page("Provincial tax").section("Provincial tax").computed()};
    // The provincial foreign tax credit where the form takes it off before
    // any reduction (British Columbia, New Brunswick, Nova Scotia,
    // Newfoundland and Labrador): the figure of foreignTaxCredit, on the
    // form's row. Ids 141 to 144 are in the range kept for the later Part C
    // lines.
    CFloatField foreignTaxCreditBeforeReductions{this, 142, "foreignTaxCreditBeforeReductions", "",
                                                 "Provincial foreign tax credit (Form T2036)", fld::Computed()};
    CFloatField surtax{this, 26, "surtax", "", "Ontario surtax", fld::Computed()};
    // The amounts the low-income tax reduction of New Brunswick, Nova
    // Scotia and Prince Edward Island is made of, each on the line its form
    // numbers it (ownLineOf: the NB428's 61560 to 61590, the NS428's 61950
    // to 61990, the PE428's 63360 to 63410), the spouse's unused reduction
    // first; nil and off the page elsewhere. Ids in the range kept for the
    // later Part C lines.
    CFloatField reductionFromSpouse{this, 135, "reductionFromSpouse", ownLineOfForm(OwnLineField::reductionFromSpouse, getType()).line,
                                    ownLineOfForm(OwnLineField::reductionFromSpouse, getType()).words, fld::Computed()};
    CFloatField reductionBasic{this, 136, "reductionBasic", ownLineOfForm(OwnLineField::reductionBasic, getType()).line,
                               ownLineOfForm(OwnLineField::reductionBasic, getType()).words, fld::Computed()};
    CFloatField reductionAgeSelf{this, 137, "reductionAgeSelf", ownLineOfForm(OwnLineField::reductionAgeSelf, getType()).line,
                                 ownLineOfForm(OwnLineField::reductionAgeSelf, getType()).words, fld::Computed()};
    CFloatField reductionSpouse{this, 138, "reductionSpouse", ownLineOfForm(OwnLineField::reductionSpouse, getType()).line,
                                ownLineOfForm(OwnLineField::reductionSpouse, getType()).words, fld::Computed()};
    CFloatField reductionAgeSpouse{this, 139, "reductionAgeSpouse", ownLineOfForm(OwnLineField::reductionAgeSpouse, getType()).line,
                                   ownLineOfForm(OwnLineField::reductionAgeSpouse, getType()).words, fld::Computed()};
    CFloatField reductionDependant{this, 140, "reductionDependant", ownLineOfForm(OwnLineField::reductionDependant, getType()).line,
                                   ownLineOfForm(OwnLineField::reductionDependant, getType()).words, fld::Computed()};
    // The dependants a reduction counts, as each form numbers them: Ontario's
    // tax reduction (60969, 60970, above the reduction they make), and the
    // children of Nova Scotia's and Prince Edward Island's low-income tax
    // reductions (60999).
    CIntField reductionChildren{this, 109, "reductionChildren", ownLineOfForm(OwnLineField::reductionChildren, getType()).line,
                                ownLineOfForm(OwnLineField::reductionChildren, getType()).words, fld::Computed()};
    CIntField reductionImpairedDependants{this, 110, "reductionImpairedDependants", "60970",
                                          "Reduction for dependants with a mental or physical impairment: number "
                                          "of dependants",
                                          fld::Computed()};
    // The low-income tax reduction those lines make (declared here, with
    // them: the page shows it below its amounts).
    CFloatField lowIncomeReduction{this, 29, "lowIncomeReduction", "", "Low-income tax reduction",
                                   fld::Computed()};
    CFloatField taxReduction{this, 27, "taxReduction", "", "Tax reduction (Ontario, British Columbia)",
                             fld::Computed()};
    // Every province's form has this line; its place among the reductions
    // differs (provincialforeigntax2024.cpp). It holds the credit whatever
    // the province; the page shows it here where the form has it after the
    // reductions (Ontario, Prince Edward Island) or has none before it, and
    // on the row of the form's place elsewhere.
    CFloatField foreignTaxCredit{this, 44, "foreignTaxCredit", "", "Provincial foreign tax credit (Form T2036)",
                                 fld::Computed()};
    // Yukon's business investment tax credit, the requests to carry its
    // unused part back, and its First Nations income tax credit, between
    // its foreign tax credit and its political contributions. Their ids
    // come after the range kept for Part D, the one below it being full.
    CFloatField businessInvestmentCredit{this, 130, "businessInvestmentCredit", "63810",
                                         "Business investment tax credit (Certificate YBITC-1)", fld::Computed()};
    CFloatField businessInvestmentCarryBack1{this, 131, "businessInvestmentCarryBack1", "63811",
                                             "Request for carryback of unused business investment tax credit to "
                                             "2023",
                                             fld::Computed()};
    CFloatField businessInvestmentCarryBack2{this, 132, "businessInvestmentCarryBack2", "63812",
                                             "Request for carryback of unused business investment tax credit to "
                                             "2022",
                                             fld::Computed()};
    CFloatField businessInvestmentCarryBack3{this, 133, "businessInvestmentCarryBack3", "63813",
                                             "Request for carryback of unused business investment tax credit to "
                                             "2021",
                                             fld::Computed()};
    CFloatField firstNationsCredit{this, 134, "firstNationsCredit", "63860",
                                   "Yukon First Nations income tax credit (Form YT432)", fld::Computed()};
    // The contributions the credit below is worked on, on the forms that
    // number them, each with its own number and words (the form's type
    // says whose form this is).
    CFloatField politicalContributions{this, 111, "politicalContributions",
                                       ownLineOfForm(OwnLineField::politicalContributions, getType()).line,
                                       ownLineOfForm(OwnLineField::politicalContributions, getType()).words, fld::Computed()};
    CFloatField politicalCredit{this, 59, "politicalCredit", "", "Political contribution tax credit",
                                fld::Computed()};
    CFloatField labourSponsoredCredit{this, 112, "labourSponsoredCredit",
                                      ownLineOfForm(OwnLineField::labourSponsoredCredit, getType()).line,
                                      ownLineOfForm(OwnLineField::labourSponsoredCredit, getType()).words, fld::Computed()};
    // Newfoundland and Labrador's low-income tax reduction, in Part D of
    // its form, after the credits of Part C: the figure of
    // lowIncomeReduction, on the form's row.
    CFloatField lowIncomeReductionPartD{this, 144, "lowIncomeReductionPartD", "",
                                        "Newfoundland and Labrador low-income tax reduction", fld::Computed()};
    // Manitoba's foreign tax credit comes after its labour-sponsored funds
    // credit: the figure of foreignTaxCredit, on the form's row.
    CFloatField foreignTaxCreditAfterLabourFunds{this, 143, "foreignTaxCreditAfterLabourFunds", "",
                                                 "Provincial foreign tax credit (Form T2036)", fld::Computed()};
    // Manitoba's credits of forms and certificates, after its foreign tax
    // credit.
    CFloatField communityEnterpriseCredit{this, 115, "communityEnterpriseCredit", "60830",
                                          "Manitoba community enterprise development tax credit (Form T1256)",
                                          fld::Computed()};
    CFloatField smallBusinessVentureCredit{this, 116, "smallBusinessVentureCredit", "60850",
                                           "Manitoba small business venture capital tax credit for individuals "
                                           "(Form T1256-1)",
                                           fld::Computed()};
    CFloatField employeeSharePurchaseCredit{this, 117, "employeeSharePurchaseCredit", "60860",
                                            "Manitoba employee share purchase tax credit (Form T1256-2)",
                                            fld::Computed()};
    CFloatField mineralExplorationCredit{this, 118, "mineralExplorationCredit", "60920",
                                         "Manitoba mineral exploration tax credit (Form T1241)", fld::Computed()};
    CFloatField lowIncomeCredit{this, 28, "lowIncomeCredit", "62140",
                                "Low-income individuals and families tax (LIFT) credit", fld::Computed()};
    CFloatField foodDonationCredit{this, 113, "foodDonationCredit", "62150",
                                   "Community food program donation tax credit for farmers", fld::Computed()};
    CFloatField healthPremium{this, 30, "healthPremium", "", "Health premium (Ontario)", fld::Computed()};
    // Added later: its id comes after the table's others, in a range kept
    // for the later lines of single provinces.
    CFloatField ageTaxCredit{this, 80, "ageTaxCredit", "", "Age tax credit (Nova Scotia)", fld::Computed()};
    // Saskatchewan's graduate tuition tax credit (63640), never worked out.
    CFloatField graduateTuitionCredit{this, 114, "graduateTuitionCredit",
                                      ownLineOfForm(OwnLineField::graduateTuitionCredit, getType()).line,
                                      ownLineOfForm(OwnLineField::graduateTuitionCredit, getType()).words, fld::Computed()};
    // Prince Edward Island's equity tax credit, the last credit of its Part
    // C, never worked out (its certificate is not entered). Until this line
    // had a field of its own, the PE428 showed it on the field above, which
    // only ever held nil for it.
    CFloatField equityTaxCredit{this, 141, "equityTaxCredit", "63500", "Equity tax credit (Certificate PE-ETC)",
                                fld::Computed()};
    CFloatField provincialTax{this, 31, "provincialTax", "42800", "Provincial or territorial tax",
                              fld::Computed()};
    // Prince Edward Island's Part D: its refundable volunteer firefighter
    // tax credit, which goes to line 47900 (the province has no 479). Its
    // id is far past the table's others, in a range kept for Part D.
    CFloatField volunteerFirefighterCredit{this, 120, "volunteerFirefighterCredit", "",
                                           "Part D: volunteer firefighter tax credit (refundable, on line 47900)",
                                           fld::Section("Refundable tax credit").computed()};
    // The lines above whose credit the calculation does not work out for
    // this province although the return holds an amount for it: one line
    // of text each, "<field name>: <reason>". A 0.00 there would read as a
    // credit worked out to nothing, so pages and the printed form show
    // such a line as "not computed", with its reason.
    CStringField notComputedLines{this, 88, kNotComputedLinesField, "", "Lines not computed",
                                  fld::Hidden().computed()};
    // What line 42800 leaves out and what that means for the refund, as the
    // printed return says beside line 42800; empty when nothing is left out.
    CStringField notComputedNote{this, 89, "notComputedNote", "", "Not computed by this program",
                                 fld::Hidden().computed()};

    // The name of the field listing the lines not computed: the pages and
    // the print engine look for it by this name on any form.
    static constexpr const char* kNotComputedLinesField = "notComputedLines";

private:
    void showNotComputed(const std::vector<std::string>& leftOut);

    // The province whose form this is (set by keepLinesOf).
    ENUMTYPE_PROVINCE m_province = 0;
    // The lines of the province's form this program never works out, as
    // notComputedLines lists them ("<field name>: <reason>", a line each):
    // they read "not computed" whatever the return holds (set by
    // keepLinesOf from the forms' table).
    CString m_neverComputed;
};

// What the effect of leaving items out depends on beyond the items: whether
// line 42800 is nil already (a credit left out then lowers nothing, and what
// is lost is what a later year would have had), and the province's name for
// what its forms carry forward.
struct LeftOutSetting
{
    bool taxNil = false;
    std::string provinceName;
};
LeftOutSetting leftOutSetting(ENUMTYPE_PROVINCE province, double provincialTax);

// What leaving out these items (credits, or taxes such as the minimum tax's
// addition) does to line 42800 and the refund, as a clause of a sentence
// ("line 42800 is higher than ...", or, where line 42800 is nil already,
// what is lost instead: "... the Manitoba unused tuition amount carried
// forward is lower ..."). Every note and message on what is left out words
// its effect here.
std::string leftOutEffect(const std::vector<std::string>& leftOut, const LeftOutSetting& setting);

// The province's credits form (the 479): the refundable credits claimed on
// the return, worked out by the calculation.
class ProvincialCreditsForm : public CTaxData_Form
{
public:
    explicit ProvincialCreditsForm(int type) : CTaxData_Form(FROM_FORM, type) {}

    void show(const ProvincialRefundableCredits& credits, double total);
    void keepLinesOf(ENUMTYPE_PROVINCE province);

    CFloatField care{this, 1, "care", "63050", "Childcare access and relief from expenses (CARE) credit (Ontario)",
                     fld::Section("Refundable credits").computed()};
    CFloatField careAtHome{this, 14, "careAtHome", "63095", "Seniors care at home tax credit (Ontario)",
                           fld::Computed()};
    CFloatField seniorsTransit{this, 2, "seniorsTransit", "", "Seniors' public transit tax credit (Ontario)",
                               fld::Computed()};
    // British Columbia's renter's tax credit as it is worked: 400 less 2 % of
    // the adjusted family net income (line 6 of the sales tax credit, below)
    // above 63,000; off the page elsewhere.
    CFloatField bcRenterIncomeAbove{this, 48, "bcRenterIncomeAbove", "",
                                    "Adjusted family net income above $63,000 (renter's tax credit)",
                                    fld::Computed()};
    CFloatField bcRenterReduction{this, 49, "bcRenterReduction", "",
                                  "Amount above $63,000 x 2 %, less from the $400 of the renter's tax credit",
                                  fld::Computed()};
    CFloatField renter{this, 3, "renter", "", "Renter's tax credit (British Columbia)", fld::Computed()};
    // Manitoba's personal tax credit line by line, as the MB479 works it
    // (lines 6 to 18; the credit itself is line 19): off the page elsewhere.
    CFloatField mbFamilyIncome{this, 21, "mbFamilyIncome", "", "Family income (MB479 line 6)", fld::Computed()};
    CFloatField mbBasic{this, 22, "mbBasic", "", "Basic credit (line 7)", fld::Computed()};
    CFloatField mbAgeSelf{this, 23, "mbAgeSelf", "", "Age credit for self (line 8)", fld::Computed()};
    CFloatField mbSpouse{this, 24, "mbSpouse", "",
                         "Credits for spouse or common-law partner (lines 9 to 11, line 12)", fld::Computed()};
    CFloatField mbEligibleDependant{this, 25, "mbEligibleDependant", "",
                                    "Credit for an eligible dependant claimed on line 58160 of Form MB428 (line 13)",
                                    fld::Computed()};
    CIntField mbDisabilityClaims{this, 26, "mbDisabilityClaims", "", "Number of disability claims (line 14)",
                                 fld::Computed()};
    CFloatField mbDisability{this, 27, "mbDisability", "",
                             "Disability credit for self or for a dependant other than your spouse or common-law "
                             "partner (line 14)",
                             fld::Computed()};
    CIntField mbDisabledDependantClaims{this, 28, "mbDisabledDependantClaims", "", "Number of disabled dependants",
                                        fld::Computed()};
    CFloatField mbDisabledDependants{this, 29, "mbDisabledDependants", "",
                                     "Credit for disabled dependants born in 2006 or earlier (line 15)",
                                     fld::Computed()};
    CIntField mbDependentChildClaims{this, 30, "mbDependentChildClaims", "", "Number of dependent children",
                                     fld::Computed()};
    CFloatField mbDependentChildren{this, 31, "mbDependentChildren", "",
                                    "Credit for dependent children born in 2006 or later (line 16)", fld::Computed()};
    CFloatField mbCreditsTotal{this, 32, "mbCreditsTotal", "", "Add lines 7, 8 and 12 to 16 (line 17)",
                               fld::Computed()};
    CFloatField mbIncomeShare{this, 33, "mbIncomeShare", "", "Family income from line 6 x 1 % (line 18)",
                              fld::Computed()};
    CFloatField personal{this, 6, "personal", "", "Personal tax credit (Manitoba)", fld::Computed()};
    // The territories' cost of living tax credits as the NT479 and NU479
    // work them: the adjusted net income both start from, then each
    // territory's own lines; off the page elsewhere.
    CFloatField costOfLivingIncome{this, 50, "costOfLivingIncome", "",
                                   "Adjusted net income (line 23600 less lines 24400 and 25000)", fld::Computed()};
    CFloatField ntBasic{this, 51, "ntBasic", "", "Basic credit for self (maximum $942)", fld::Computed()};
    CFloatField ntSupplementBase{this, 52, "ntSupplementBase", "",
                                 "Basic supplement for self, and for your spouse or common-law partner ($350 each)",
                                 fld::Computed()};
    CFloatField ntSpouseBasic{this, 53, "ntSpouseBasic", "",
                              "Basic credit for self of your spouse or common-law partner", fld::Computed()};
    CFloatField ntSupplement{this, 54, "ntSupplement", "",
                             "Cost of living tax credit supplement (the supplement less both basic credits)",
                             fld::Computed()};
    CFloatField nuBasic{this, 55, "nuBasic", "", "Basic credit: adjusted net income x 2 % (maximum $1,500)",
                        fld::Computed()};
    CFloatField nuSupplement{this, 56, "nuSupplement", "",
                             "Cost of living supplement for single parents: 2 % above $60,000 (maximum $255.12)",
                             fld::Computed()};
    CFloatField costOfLiving{this, 7, "costOfLiving", "", "Cost of living tax credit (Nunavut, Northwest Territories)",
                             fld::Computed()};
    CFloatField political{this, 5, "political", "", "Political contribution tax credit (Ontario, Nunavut)",
                          fld::Computed()};
    // Why the political credit is less than the contributions give, where
    // the form caps it (Nunavut's: at the territorial tax the cost of
    // living credit leaves); empty, and off the page, otherwise.
    CStringField politicalCapped{this, 20, "politicalCapped", "", "Political contribution tax credit capped",
                                 fld::Computed().wideText()};
    CFloatField volunteerFirefighters{this, 18, "volunteerFirefighters", "",
                                      "Volunteer firefighters and ground search and rescue tax credit (Nova Scotia)",
                                      fld::Computed()};
    // British Columbia's sales tax credit line by line, as the BC479 works
    // it (lines 5 to 12; the credit itself is line 13): off the page
    // elsewhere.
    CFloatField bcNetIncome{this, 40, "bcNetIncome", "",
                            "Your net income with the UCCB repayment, less the UCCB and RDSP income (line 5, "
                            "column 1)",
                            fld::Computed()};
    CFloatField bcSpouseNetIncome{this, 41, "bcSpouseNetIncome", "",
                                  "Net income of your spouse or common-law partner (line 5, column 2)",
                                  fld::Computed()};
    CFloatField bcFamilyIncome{this, 42, "bcFamilyIncome", "", "Adjusted family net income (line 6)",
                               fld::Computed()};
    CFloatField bcSalesTaxThreshold{this, 43, "bcSalesTaxThreshold", "",
                                    "$18,000 with a spouse or common-law partner, $15,000 otherwise (line 7)",
                                    fld::Computed()};
    CFloatField bcSalesTaxIncome{this, 44, "bcSalesTaxIncome", "", "Income for the sales tax credit (line 8)",
                                 fld::Computed()};
    CFloatField bcSalesTaxBasic{this, 45, "bcSalesTaxBasic", "", "Basic sales tax credit (line 9)",
                                fld::Computed()};
    CFloatField bcSalesTaxSpouse{this, 46, "bcSalesTaxSpouse", "",
                                 "Additional credit for your spouse or common-law partner (line 10)",
                                 fld::Computed()};
    CFloatField bcSalesTaxReduction{this, 47, "bcSalesTaxReduction", "", "Line 8 x 2 % (line 12)",
                                    fld::Computed()};
    CFloatField salesTax{this, 19, "salesTax", "", "Sales tax credit (British Columbia)", fld::Computed()};
    // The amounts Ontario's transit and political credits are worked from,
    // from the interview's answers, on the ON479's own lines (ids after the
    // table's others).
    CFloatField transitCosts{this, 16, "transitCosts", "63100",
                             "Amount paid for your use of Ontario public transit (at most 3,000)", fld::Computed()};
    CFloatField politicalContributions{this, 17, "politicalContributions", "63110",
                                       "Ontario political contributions made in 2024", fld::Computed()};
    // British Columbia's and New Brunswick's home renovation credits: the
    // expenses of Schedule BC(S12) or NB(S12) that this return claims are
    // typed here (one field for each schedule's line), with whether a
    // family member who qualifies lives with the claimant (the claimant's
    // own age and disability amount the return already knows).
    CFloatField homeRenovationExpenses{this, 8, "homeRenovationExpenses", "60480",
                                       "Home renovation expenses claimed (Schedule BC(S12), at most 10,000)",
                                       fld::Section("Home renovation tax credit")};
    CFloatField nbHomeRenovationExpenses{this, 11, "nbHomeRenovationExpenses", "60360",
                                         "Home renovation expenses claimed (Schedule NB(S12), at most 10,000)"};
    CBoolField livesWithSeniorOrDisabled{this, 9, "livesWithSeniorOrDisabled", "",
                                         "You lived with a family member who was 65 or older (in British "
                                         "Columbia, or eligible for the disability amount) on December 31, 2024"};
    CFloatField homeRenovation{this, 10, "homeRenovation", "", "Home renovation tax credit", fld::Computed()};
    // Newfoundland and Labrador's physical activity tax credit: the family's
    // fees this return claims (the rest of the 2,000 the spouse may claim).
    CFloatField physicalActivityExpenses{this, 12, "physicalActivityExpenses", "62000",
                                         "Physical activity expenses claimed (at most 2,000 for the family)",
                                         fld::Section("Physical activity tax credit (Newfoundland and Labrador)")};
    CFloatField physicalActivity{this, 13, "physicalActivity", "", "Physical activity tax credit",
                                 fld::Computed()};
    CFloatField total{this, 4, "total", "47900", "Provincial or territorial credits",
                      fld::Section("Total").computed()};
    // Set when the calculation added the form for an amount on line 47900
    // (ProvincialCreditsFormRules): such a form goes again when nothing is
    // left on it and nothing was typed on it.
    CIntField addedByCalculation{this, 15, ProvincialCreditsFormRules::kAddedByCalculationField, "", "Added by the calculation for line 47900",
                                 fld::Hidden()};
};

// The province's Schedule 2: the age, pension and disability amounts the
// spouse's return leaves unused by this province's rules, with the tuition
// amount the spouse designated where the province's transfer is worked out,
// and what this return claims of them on line 58640.
class ProvincialSpouseTransferForm : public CTaxData_Form
{
public:
    explicit ProvincialSpouseTransferForm(int type) : CTaxData_Form(FROM_FORM, type) {}

    // `spouseUnused` is unknown without the spouse's return of the same
    // province; the form then shows 0 available.
    void show(const std::optional<double>& spouseUnused, double claimed);

    CFloatField spouseUnused{this, 1, "spouseUnused", "",
                             "Your spouse's or common-law partner's unused age, pension, disability and tuition amounts",
                             fld::Section("Amounts transferred from your spouse or common-law partner").computed()};
    CFloatField claimed{this, 2, "claimed", "58640", "Amounts transferred from your spouse or common-law partner",
                        fld::Computed()};
};

// The province's Schedule 11: its tuition and education amounts of the
// year, the unused amounts of earlier years (typed from the notice of
// assessment, or brought by the interview's last-year amounts or Auto-fill),
// what line 58560 claims of them and what is left for a later year.
class ProvincialTuitionForm : public CTaxData_Form
{
public:
    explicit ProvincialTuitionForm(int type) : CTaxData_Form(FROM_FORM, type) {}

    void show(const taxrules::ProvincialResult& result);

    CFloatField carryForward{this, 1, "carryForward", "",
                             "Unused provincial tuition and education amounts from your 2023 notice of assessment",
                             fld::Section("Tuition and education amounts")};
    CFloatField currentYear{this, 2, "currentYear", "", "Tuition and education amounts for 2024", fld::Computed()};
    CFloatField rateTestIncome{this, 3, "rateTestIncome", "",
                               "Taxable income (above the lowest bracket: the tax divided by the lowest rate)",
                               fld::Computed()};
    CFloatField creditsBeforeTuition{this, 4, "creditsBeforeTuition", "", "Amounts of lines 58040 to 58480",
                                     fld::Computed()};
    CFloatField carryForwardClaimed{this, 5, "carryForwardClaimed", "", "Unused amounts claimed for 2024",
                                    fld::Computed()};
    CFloatField currentYearClaimed{this, 6, "currentYearClaimed", "", "2024 amounts claimed for 2024",
                                   fld::Computed()};
    CFloatField claimed{this, 7, "claimed", "58560", "Your tuition and education amounts", fld::Computed()};
    CFloatField carriedForward{this, 8, "carriedForward", "", "Unused amount available for a future year",
                               fld::Computed()};
    // This year's unused amount the student may pass on, and what goes to
    // the spouse, parent or grandparent designated on the federal Schedule
    // 11 (ids after the table's last).
    CFloatField transferable{this, 10, "transferable", "",
                             "Maximum transferable to a spouse or common-law partner, parent or grandparent",
                             fld::Computed()};
    CFloatField transferred{this, 11, "transferred", "",
                            "Amount transferred to a spouse or common-law partner, parent or grandparent",
                            fld::Computed()};
    // The lines above that would hold an amount the calculation leaves out
    // (this year's amounts of a province whose 2024 figures it lacks, a
    // transfer it does not work out), as on the 428: "<field name>:
    // <reason>" a line each; a 0.00 there would be copied to next year.
    CStringField notComputedLines{this, 9, ProvincialTaxForm::kNotComputedLinesField, "", "Lines not computed",
                                  fld::Hidden().computed()};
    // What this year's lines above leave out where they still hold figures
    // the tax uses (the education amount of the months of study of a
    // province whose 2024 figures the program lacks); off the page when
    // nothing is left out.
    CStringField leftOutNote{this, 12, "leftOutNote", "", "Not included in these lines",
                             fld::Hidden().computed().wideText()};

private:
    void showNotComputed(const std::vector<std::string>& leftOut);
};

// A province's forms by what they are; 0 where the province has no such
// form. Quebec and unknown numbers have none.
struct ProvincialFormTypes
{
    ENUMTYPE_FORM tax = 0;            // the 428
    ENUMTYPE_FORM credits = 0;        // the 479
    ENUMTYPE_FORM spouseTransfer = 0; // the provincial Schedule 2
    ENUMTYPE_FORM tuition = 0;        // the provincial Schedule 11
};
ProvincialFormTypes provincialFormTypes(ENUMTYPE_PROVINCE province);

// A new form of `type` laid out as what it is for `province`.
CTaxData_Form* newProvincialForm(ENUMTYPE_PROVINCE province, ENUMTYPE_FORM type);
