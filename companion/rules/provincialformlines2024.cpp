#include "companion/rules/provincialformlines2024.h"

#include <cstring>

// The lines of each 2024 form 428, Part B and Part C: ON428 (5006-C), BC428
// (5010-C), AB428 (5009-C), MB428 (5007-C), SK428 (5008-C), NB428 (5004-C),
// NS428 (5003-C), PE428 (5002-C), NL428 (5001-C), NT428 (5012-C), NU428
// (5014-C) and YT428 (5011-C), with the line lists of the agency's
// provincial and territorial tax information (canada.ca/xx-tax-info:
// "Part B - ... non-refundable tax credits", "Part C - ... tax", each line
// of the form it explains). The AB428, MB428 and SK428 were read as filled
// for 2024 (the AB428's 21,885 basic amount, the MB428's 9,134 spouse
// base, the SK428's 58357 "(maximum $10,000)"); for the others the line
// numbers are those of the 2023 form, which the 2024 information lists
// keep, and the volunteer lines as the agency's information names them
// (New Brunswick's 58315 and 58316; Newfoundland and Labrador's search
// and rescue line from 2019, its 5001-PC).
//
// The words are the forms' own, as the page shows them (the line's heading
// in the agency's "<Province> tax information for 2024" pages, "Line 58560
// - Your unused tuition and education amounts" and so on, which follow the
// form): Ontario's, Alberta's and Saskatchewan's line 58560 claims only
// unused amounts ("Your unused tuition and education amounts"); the forms
// of the provinces that keep an education amount (MB428, NS428, PE428,
// NL428, NU428) word line 58600 "Tuition and education amounts transferred
// from a child or grandchild"; the PE428's 58365 is the "Children's
// wellness tax credit", between 58360 and 58400, and its 58500 ("Teacher
// school supply amount") comes between 58480 and 58520; the SK428 counts
// its children on 58209 ("Number of children 58209 x $7,015 = 58210") and
// the NS428 and PE428 their young children's months on 58229 ("Number of
// months 58229 x $100 = 58230"); the MB428 prints line 61470, the family
// tax benefit of its Schedule MB428-A, after line 58640. The order is each
// form's: that of the line numbers, but for Manitoba's 61470.
//
// Part C (from the tax on taxable income through to line 42800) is
// transcribed line by line, each numbered line in the form's order and
// words, from the 2024 forms of every jurisdiction (ON428 5006-C, BC428
// 5010-C, AB428 5009-C, MB428 5007-C, SK428 5008-C, NB428 5004-C, NS428
// 5003-C, PE428 5002-C, NL428 5001-C, NT428 5012-C, NU428 5014-C, YT428
// 5011-C): each line names its province ("Ontario tax on split income
// (complete Form T1206) 61510", "Alberta political contributions made in
// 2024 60030", "Saskatchewan farm and small business capital gains tax
// credit (complete Form T1237) 61499", which comes off the tax before line
// 61510), and the last line is the province's tax ("Ontario tax",
// "Alberta tax", "Nunavut tax"), entered on line 42800 of the return. The
// words are the line's, without the form's instructions ("complete Form
// T1206", "use Worksheet ON428"). The low-income tax reductions of the
// NB428 (61560 to 61590), NS428 (61950 to 61990, 60999) and PE428 (63360 to
// 63410, 60999) are numbered line by line; a line whose number was not
// confirmed against the agency's 2024 form (British Columbia's credits
// after its tax reduction, Newfoundland and Labrador's after its foreign
// tax credit, Nunavut's volunteer firefighters' credit) is listed by its
// words alone.
//
// A numbered line is on the page as a field of its own carrying the same
// number (the contributions and premiums, 58240 to 58305, the Canada
// employment amount, 58310, and the interest on student loans, 58520,
// included: each form prints them as lines of their own, "CPP or QPP
// contributions: Amount from line 30800 of your return 58240" and so on);
// a line the form leaves without a number is listed with the page's field
// that shows it. A line the program does not work out is in
// the second list of its jurisdiction, with why; the README's list of what
// is not computed provincially is that list.
namespace taxrules {

namespace {

using Lines = std::vector<FormLine>;
using Missing = std::vector<LineNotComputed>;

// Why a line is not worked out, for the lines of several forms.
constexpr const char* kNoInput = "the return holds nothing this line is worked from (a slip, certificate or "
                                 "form this program does not have): the line is left at nil";
constexpr const char* kSplitIncome = "the tax on split income (Form T1206) is not worked out; named when line "
                                     "40424 holds an amount";
constexpr const char* kCarryover = "the minimum tax carryover is not worked out; named when line 40427 holds an "
                                   "amount";
constexpr const char* kMinimumTax = "the province's share of the minimum tax is not in the tables; named when "
                                    "Form T691 adds tax";
constexpr const char* kInfirm = "the amount for infirm dependants 18 or older is not worked out for this "
                                "province; named when line 30450 holds an amount";
constexpr const char* kCaregiverWhy = "the caregiver amount is not worked out for this province; named when line "
                                      "30450 holds an amount, or when the dependant table holds a parent or "
                                      "grandparent born in 1959 or earlier who is not infirm";
constexpr const char* kFromChildWhy = "the provincial amount a child designated is worked on the child's own "
                                   "provincial Schedule 11, which this return does not hold; named when line 32400 "
                                   "holds an amount and that provincial amount, from the child's certificate, is "
                                   "not typed";
constexpr const char* kAdoptionWhy = "adoption expenses are not worked out for this province; named when line "
                                  "31300 holds an amount";

void add(Lines& to, const Lines& more) { to.insert(to.end(), more.begin(), more.end()); }

const Lines kStart = {
    {"58040", "Basic personal amount"},
    {"58080", "Age amount"},
    {"58120", "Spouse or common-law partner amount"},
    {"58160", "Amount for an eligible dependant"},
};
const Lines kContributions = {
    {"58240", "CPP or QPP contributions: amount from line 30800 of your return"},
    {"58280", "CPP or QPP contributions: amount from line 31000 of your return"},
    {"58300", "Employment insurance premiums: amount from line 31200 of your return"},
    {"58305", "Employment insurance premiums: amount from line 31217 of your return"},
};
const Lines kDisability = {
    {"58440", "Disability amount for self"},
    {"58480", "Disability amount transferred from a dependant"},
};
const FormLine kStudentLoans = {"58520",
                                "Interest paid on your student loans (amount from line 31900 of your return)"};
// Line 58560 as most forms word it, and as the forms that carry no amount
// of the year (Ontario's, Alberta's and Saskatchewan's) word it.
const FormLine kTuition = {"58560", "Your tuition and education amounts"};
const FormLine kUnusedTuition = {"58560", "Your unused tuition and education amounts"};
const Lines kMedical = {
    {"58640", "Amounts transferred from your spouse or common-law partner"},
    {"58689", "Medical expenses: amount from line 33099 of your return"},
    {"", "Medical expense threshold", "medicalThreshold"},
    {"", "Medical expenses above the threshold", "medicalAboveThreshold"},
    {"58729", "Allowable amount of medical expenses for other dependants"},
    {"58769", "Total of allowable amount of medical expenses"},
    {"58800", "Total amount"},
    {"", "Non-refundable tax credit rate", "creditRate"},
    {"58840", "Total amount at the credit rate"},
    {"58969", "Donations and gifts"},
    {"61500", "Non-refundable tax credits"},
};
const FormLine kForeign = {"", "Provincial or territorial foreign tax credit (Form T2036)", "foreignTaxCredit"};
// The same line on the pages that show it on the row of the form's place:
// before the reductions (BC, NB, NS, NL), after the labour-sponsored funds
// credit (MB).
const FormLine kForeignBeforeReductions = {"", "Provincial or territorial foreign tax credit (Form T2036)",
                                           "foreignTaxCreditBeforeReductions"};
const FormLine kForeignAfterLabourFunds = {"", "Provincial or territorial foreign tax credit (Form T2036)",
                                           "foreignTaxCreditAfterLabourFunds"};
// The lines of the low-income tax reductions the NB428, NS428 and PE428
// number, in their words.
constexpr const char* kFromSpouse = "Unused low-income tax reduction from your spouse or common-law partner";
constexpr const char* kBasicReduction = "Basic reduction";
constexpr const char* kSpouseReduction = "Reduction for spouse or common-law partner";
constexpr const char* kDependantReduction = "Reduction for an eligible dependant";
constexpr const char* kChildrenReduction =
    "Reduction for dependent children born in 2006 or later: number of dependent children";

const Missing kCommonMissing = {
    {"61510", "Tax on split income (Form T1206)", kSplitIncome},
    {"61540", "Minimum tax carryover (line 40427)", kCarryover},
    {"", "Additional tax for minimum tax purposes", kMinimumTax},
};

struct Jurisdiction
{
    Province province;
    Lines form;
    Missing missing;
    Lines credits;
};

Missing withCommon(Missing own)
{
    Missing all = kCommonMissing;
    all.insert(all.end(), own.begin(), own.end());
    return all;
}

// Part B as most forms have it: the start, the province's own lines after
// 58160 (`afterDependant`), the contributions and premiums, its lines after
// them (`afterPremiums`), then from line 58360 (`fromPension`, the pension
// and caregiver lines the form has), the disability lines, the interest on
// student loans, line 58560 (`tuition`, worded as the form words it), its
// own lines after 58560 (`afterTuition`) and the medical lines and totals.
Lines partB(const Lines& afterDependant, const Lines& afterPremiums, const Lines& fromPension,
            const Lines& afterTuition, const FormLine& tuition = kTuition)
{
    Lines lines = kStart;
    add(lines, afterDependant);
    add(lines, kContributions);
    add(lines, afterPremiums);
    add(lines, fromPension);
    add(lines, kDisability);
    lines.push_back(kStudentLoans);
    lines.push_back(tuition);
    add(lines, afterTuition);
    add(lines, kMedical);
    return lines;
}

// A line a single form prints between two of the common ones, put after
// the line `after`.
void insertAfter(Lines& lines, const char* after, const FormLine& line)
{
    for (auto at = lines.begin(); at != lines.end(); ++at)
        if (std::strcmp(at->line, after) == 0) {
            lines.insert(at + 1, line);
            return;
        }
    lines.push_back(line);
}

const FormLine kPension = {"58360", "Pension income amount"};
const FormLine kInfirmLine = {"58200", "Amount for infirm dependants age 18 or older"};
const FormLine kCaregiverLine = {"58400", "Caregiver amount"};
const FormLine kAdoption = {"58330", "Adoption expenses"};
// Line 58600 as the forms of the provinces that keep an education amount
// word it (MB428, NS428, PE428, NL428, NU428), and as the others do.
const FormLine kFromChild = {"58600", "Tuition and education amounts transferred from a child or grandchild"};
const FormLine kTuitionFromChild = {"58600", "Tuition amounts transferred from a child or grandchild"};
const FormLine kFirefighters = {"58315", "Volunteer firefighters' amount"};
const FormLine kSearchRescue = {"58316", "Search and rescue volunteers' amount"};
const FormLine kArts = {"58326", "Children's arts amount"};
const FormLine kYoungChildMonths = {"58229", "Amount for young children: number of months"};
// The YT428's requests to carry the unused business investment tax credit
// back to each of the three years before 2024.
constexpr const char* kCarryBack1 = "Request for carryback of unused business investment tax credit to 2023";
constexpr const char* kCarryBack2 = "Request for carryback of unused business investment tax credit to 2022";
constexpr const char* kCarryBack3 = "Request for carryback of unused business investment tax credit to 2021";

std::vector<Jurisdiction> buildJurisdictions()
{
    using P = Province;
    std::vector<Jurisdiction> all;

    // Ontario, ON428 2024: no volunteer or infirm dependant lines, the
    // caregiver amount on 58185; Part C, each of its numbered lines: the
    // tax on split income (61510), the dividend tax credit (61520), the
    // minimum tax carryover (61540), the surtax, the tax reduction's
    // dependent children (60969) and dependants with an impairment
    // (60970), the foreign tax credit, the LIFT credit (62140), the
    // community food program donation tax credit for farmers (62150) and
    // the health premium, to "Ontario tax" (line 42800). The political
    // contribution credit is on the ON479.
    all.push_back({P::ON,
                   [] {
                       Lines b = partB({{"58185", "Ontario caregiver amount"}}, {kAdoption}, {kPension}, {}, kUnusedTuition);
                       add(b, {{"", "Ontario tax on taxable income", "taxOnTaxableIncome"},
                               {"61510", "Ontario tax on split income"},
                               {"61520", "Ontario dividend tax credit"},
                               {"61540", "Ontario minimum tax carryover"},
                               {"", "Ontario surtax", "surtax"},
                               {"", "Additional tax for minimum tax purposes"},
                               {"60969", "Reduction for dependent children born in 2006 or later: number of "
                                         "dependent children"},
                               {"60970", "Reduction for dependants with a mental or physical impairment: number "
                                         "of dependants"},
                               {"", "Ontario tax reduction", "taxReduction"},
                               kForeign,
                               {"62140", "Low-income individuals and families tax (LIFT) credit"},
                               {"62150", "Community food program donation tax credit for farmers"},
                               {"", "Ontario health premium", "healthPremium"},
                               {"42800", "Ontario tax"}});
                       return b;
                   }(),
                   withCommon({{"62150", "Community food program donation tax credit for farmers", kNoInput, true}}),
                   {{"63050", "Childcare access and relief from expenses (CARE) tax credit", "care"},
                    {"63095", "Seniors care at home tax credit", "careAtHome"},
                    {"63100", "Seniors' public transit tax credit", "seniorsTransit"},
                    {"63110", "Political contribution tax credit", "political"}}});

    // British Columbia, BC428 2024: the B.C. caregiver amount (58175), both
    // volunteer lines, adoption, tuition from a child; Part C, each of its
    // numbered lines: the tax on split income (61510), the dividend tax
    // credit (61520), the minimum tax carryover (61540), the foreign tax
    // credit (line 71, before the tax reduction: provincialforeigntax2024),
    // the British Columbia tax reduction, then the political contribution
    // credit and the credits of slips and certificates (logging, employee
    // investment, small business venture capital, mining flow-through
    // shares), to "British Columbia tax" (line 42800). Those after the tax
    // reduction are listed by their words: their numbers were not confirmed
    // against the agency's 2024 form.
    all.push_back({P::BC,
                   [] {
                       Lines b = partB({{"58175", "B.C. caregiver amount"}},
                                       {kFirefighters, kSearchRescue, kAdoption}, {kPension}, {kTuitionFromChild});
                       add(b, {{"", "British Columbia tax on taxable income", "taxOnTaxableIncome"},
                               {"61510", "British Columbia tax on split income"},
                               {"61520", "British Columbia dividend tax credit"},
                               {"61540", "British Columbia minimum tax carryover"},
                               {"", "Additional tax for minimum tax purposes"},
                               kForeignBeforeReductions,
                               {"", "British Columbia tax reduction", "taxReduction"},
                               {"", "British Columbia logging tax credit"},
                               {"", "British Columbia political contribution tax credit", "politicalCredit"},
                               {"", "Employee investment tax credit (Certificate EBC 10)"},
                               {"", "Venture capital tax credit (Certificate SBC 10)"},
                               {"", "Mining flow-through share tax credit (Form T1231)"},
                               {"42800", "British Columbia tax"}});
                       return b;
                   }(),
                   withCommon({{"58600", "Tuition amounts transferred from a child or grandchild", kFromChildWhy},
                               {"", "British Columbia logging tax credit", kNoInput},
                               {"", "Employee investment tax credit (Certificate EBC 10)", kNoInput},
                               {"", "Venture capital tax credit (Certificate SBC 10)", kNoInput},
                               {"", "Mining flow-through share tax credit (Form T1231)", kNoInput}}),
                   {{"", "Sales tax credit", "salesTax"},
                    {"", "Renter's tax credit", "renter"},
                    {"60480", "Home renovation tax credit for seniors and persons with disabilities",
                     "homeRenovation"}}});

    // Alberta, AB428 2024: lines 58200 and 58400, adoption, no tuition from
    // a child; Part C, each of its numbered lines: the tax on split income
    // (61510), the dividend tax credit (61520), the minimum tax carryover
    // (61540), the foreign tax credit and the political contributions made
    // in the year (60030) with the credit on them, to "Alberta tax" (line
    // 42800). Part D (the investor and stock savings plan credits) is
    // refundable and comes from certificates.
    all.push_back({P::AB,
                   [] {
                       Lines b = partB({kInfirmLine}, {kAdoption}, {kPension, kCaregiverLine}, {}, kUnusedTuition);
                       add(b, {{"", "Alberta tax on taxable income", "taxOnTaxableIncome"},
                               {"61510", "Alberta tax on split income"},
                               {"61520", "Alberta dividend tax credit"},
                               {"61540", "Alberta minimum tax carryover"},
                               {"", "Additional tax for minimum tax purposes"},
                               kForeign,
                               {"60030", "Alberta political contributions made in 2024"},
                               {"", "Alberta political contributions tax credit", "politicalCredit"},
                               {"42800", "Alberta tax"}});
                       return b;
                   }(),
                   withCommon({}),
                   {}});

    // Manitoba, MB428 2024: 58200 and 58400, both volunteer lines (copied),
    // the fitness and children's arts amounts (58325, 58326), adoption,
    // tuition from a child, the family tax benefit (61470); Part C, each of
    // its numbered lines: the tax on split income (61510), the dividend tax
    // credit (61520), the minimum tax carryover (61540), the political
    // contributions made in the year (61794) with the credit on them, the
    // labour-sponsored funds tax credit (60800), the foreign tax credit and
    // the credits of forms and certificates (60830 to 60920), to "Manitoba
    // tax" (line 42800).
    all.push_back({P::MB,
                   [] {
                       Lines b = partB({kInfirmLine},
                                       {kFirefighters, kSearchRescue, {"58325", "Fitness amount"}, kArts,
                                        kAdoption},
                                       {kPension, kCaregiverLine}, {kFromChild});
                       // The family tax benefit (Schedule MB428-A) comes
                       // after line 58640, before the medical expenses.
                       insertAfter(b, "58640", {"61470", "Family tax benefit"});
                       add(b, {{"", "Manitoba tax on taxable income", "taxOnTaxableIncome"},
                               {"61510", "Manitoba tax on split income"},
                               {"61520", "Manitoba dividend tax credit"},
                               {"61540", "Manitoba minimum tax carryover"},
                               {"", "Additional tax for minimum tax purposes"},
                               {"61794", "Manitoba political contributions made in 2024"},
                               {"", "Manitoba political contribution tax credit", "politicalCredit"},
                               {"60800", "Labour-sponsored funds tax credit (Slip T2C (MAN.))"},
                               kForeignAfterLabourFunds,
                               {"60830", "Manitoba community enterprise development tax credit (Form T1256)"},
                               {"60850", "Manitoba small business venture capital tax credit for individuals "
                                         "(Form T1256-1)"},
                               {"60860", "Manitoba employee share purchase tax credit (Form T1256-2)"},
                               {"60920", "Manitoba mineral exploration tax credit (Form T1241)"},
                               {"42800", "Manitoba tax"}});
                       return b;
                   }(),
                   withCommon({{"58325", "Fitness amount", kNoInput, true},
                               {"58326", "Children's arts amount", kNoInput, true},
                               {"58600", "Tuition and education amounts transferred from a child or grandchild",
                                kFromChildWhy},
                               {"60800", "Labour-sponsored funds tax credit (Slip T2C (MAN.))", kNoInput, true},
                               {"60830", "Community enterprise development tax credit (Form T1256)", kNoInput,
                                true},
                               {"60850", "Small business venture capital tax credit (Form T1256-1)", kNoInput,
                                true},
                               {"60860", "Employee share purchase tax credit (Form T1256-2)", kNoInput, true},
                               {"60920", "Mineral exploration tax credit (Form T1241)", kNoInput, true}}),
                   {{"", "Personal tax credit", "personal"}}});

    // Saskatchewan, SK428 2024: 58200, the children (58209 x 7,015 =
    // 58210), the senior supplementary amount (58220), the three volunteer
    // lines (58317 for emergency medical first responders, which the
    // return has no line for), the first-time homebuyers' amount (58357,
    // from line 31270), 58400, no adoption and no tuition from a child;
    // Part C, each of its numbered lines: the farm and small business
    // capital gains tax credit (61499, which comes off the tax on taxable
    // income first), the tax on split income (61510), the dividend tax
    // credit (61520), the minimum tax carryover (61540), the foreign tax
    // credit, the political contributions made in the year (63554) with
    // the credit on them, the labour-sponsored venture capital credit
    // (63557), the mineral exploration credit and the graduate tuition tax
    // credit (63640), to "Saskatchewan tax" (line 42800).
    all.push_back({P::SK,
                   [] {
                       Lines b = partB({kInfirmLine,
                                        {"58209", "Amount for dependent children born in 2006 or later: number "
                                                  "of children"},
                                        {"58210", "Amount for dependent children born in 2006 or later"},
                                        {"58220", "Senior supplementary amount"}},
                                       {kFirefighters, kSearchRescue,
                                        {"58317", "Volunteer emergency medical first responders' amount"},
                                        {"58357", "First-time homebuyers' amount"}},
                                       {kPension, kCaregiverLine}, {}, kUnusedTuition);
                       add(b, {{"", "Saskatchewan tax on taxable income", "taxOnTaxableIncome"},
                               {"61499", "Saskatchewan farm and small business capital gains tax credit (Form "
                                         "T1237)"},
                               {"61510", "Saskatchewan tax on split income"},
                               {"61520", "Saskatchewan dividend tax credit"},
                               {"61540", "Saskatchewan minimum tax carryover"},
                               {"", "Additional tax for minimum tax purposes"},
                               kForeign,
                               {"63554", "Saskatchewan political contributions made in 2024"},
                               {"", "Saskatchewan political contribution tax credit", "politicalCredit"},
                               {"63557", "Labour-sponsored venture capital tax credit (Slip T2C (Sask.))"},
                               {"", "Mineral exploration tax credit (Form T1279)"},
                               {"63640", "Saskatchewan graduate tuition tax credit (Form RC360)"},
                               {"42800", "Saskatchewan tax"}});
                       return b;
                   }(),
                   withCommon({{"58200", "Amount for infirm dependants age 18 or older", kInfirm, true},
                               {"58400", "Caregiver amount", kCaregiverWhy, true},
                               {"58317", "Volunteer emergency medical first responders' amount",
                                "the return has no line for this volunteer service (Saskatchewan's own): the "
                                "line is left at nil",
                                true},
                               {"61499", "Farm and small business capital gains tax credit (Form T1237)",
                                kNoInput, true},
                               {"63557", "Labour-sponsored venture capital tax credit (Slip T2C (Sask.))",
                                kNoInput, true},
                               {"", "Mineral exploration tax credit (Form T1279)", kNoInput},
                               {"63640", "Graduate tuition tax credit (Form RC360)", kNoInput, true}}),
                   {}});

    // New Brunswick, NB428 2024: 58200, both volunteer lines (copied),
    // 58400, tuition from a child, no adoption line; Part C, each of its
    // numbered lines: the tax on split income (61510), the dividend tax
    // credit (61520), the minimum tax carryover (61540), the foreign tax
    // credit (line 66), the low-income tax reduction (the spouse's unused
    // reduction, 61560, or the basic, spouse and eligible dependant
    // reductions, 61570 to 61590), the political contributions made in the
    // year (61550) with the credit on them, the labour-sponsored venture
    // capital fund tax credit (61670) and the small business investor tax
    // credit, to "New Brunswick tax" (line 42800).
    all.push_back({P::NB,
                   [] {
                       Lines b = partB({kInfirmLine}, {kFirefighters, kSearchRescue},
                                       {kPension, kCaregiverLine}, {kTuitionFromChild});
                       add(b, {{"", "New Brunswick tax on taxable income", "taxOnTaxableIncome"},
                               {"61510", "New Brunswick tax on split income"},
                               {"61520", "New Brunswick dividend tax credit"},
                               {"61540", "New Brunswick minimum tax carryover"},
                               {"", "Additional tax for minimum tax purposes"},
                               kForeignBeforeReductions,
                               {"61560", kFromSpouse},
                               {"61570", kBasicReduction},
                               {"61580", kSpouseReduction},
                               {"61590", kDependantReduction},
                               {"", "New Brunswick low-income tax reduction", "lowIncomeReduction"},
                               {"61550", "New Brunswick political contributions made in 2024"},
                               {"", "New Brunswick political contribution tax credit", "politicalCredit"},
                               {"61670", "Labour-sponsored venture capital fund tax credit (Certificate NB-LSVC-1)"},
                               {"", "Small business investor tax credit (Certificate NB-SBITC)"},
                               {"42800", "New Brunswick tax"}});
                       return b;
                   }(),
                   withCommon({{"58600", "Tuition amounts transferred from a child or grandchild", kFromChildWhy},
                               {"61670", "Labour-sponsored venture capital fund tax credit (Certificate NB-LSVC-1)",
                                kNoInput, true},
                               {"", "Small business investor tax credit (Certificate NB-SBITC)", kNoInput}}),
                   {{"60360", "Seniors' home renovation tax credit", "homeRenovation"}}});

    // Nova Scotia, NS428 2024: 58200, young children (58229 x 100 = 58230),
    // 58400, tuition from a child, no volunteer or adoption line; Part C,
    // each of its numbered lines: the tax on split income (61510), the
    // dividend tax credit (61520), the minimum tax carryover (61540), the
    // foreign tax credit (line 59), the low-income tax reduction (the basic,
    // spouse and eligible dependant reductions, 61950 to 61990, and the
    // dependent children it counts, 60999), the political contributions
    // made in the year (62100) with the credit on them, the food bank tax
    // credit for farmers (62150), the credits of certificates and the age
    // tax credit, to "Nova Scotia tax" (line 42800).
    all.push_back({P::NS,
                   [] {
                       Lines b = partB({kInfirmLine, kYoungChildMonths, {"58230", "Amount for young children"}},
                                       {}, {kPension, kCaregiverLine}, {kFromChild});
                       add(b, {{"", "Nova Scotia tax on taxable income", "taxOnTaxableIncome"},
                               {"61510", "Nova Scotia tax on split income"},
                               {"61520", "Nova Scotia dividend tax credit"},
                               {"61540", "Nova Scotia minimum tax carryover"},
                               {"", "Additional tax for minimum tax purposes"},
                               kForeignBeforeReductions,
                               {"61950", kBasicReduction},
                               {"61970", kSpouseReduction},
                               {"61990", kDependantReduction},
                               {"60999", kChildrenReduction},
                               {"", "Nova Scotia low-income tax reduction", "lowIncomeReduction"},
                               {"62100", "Nova Scotia political contributions made in 2024"},
                               {"", "Nova Scotia political contribution tax credit", "politicalCredit"},
                               {"62150", "Food bank tax credit for farmers"},
                               {"", "Labour-sponsored venture-capital tax credit"},
                               {"", "Equity tax credit"},
                               {"", "Innovation equity tax credit"},
                               {"", "Venture capital tax credit"},
                               {"", "Age tax credit", "ageTaxCredit"},
                               {"42800", "Nova Scotia tax"}});
                       return b;
                   }(),
                   withCommon({{"58600", "Tuition and education amounts transferred from a child or grandchild",
                                kFromChildWhy},
                               {"62150", "Food bank tax credit for farmers", kNoInput, true},
                               {"", "Labour-sponsored venture-capital tax credit", kNoInput},
                               {"", "Equity tax credit", kNoInput},
                               {"", "Innovation equity tax credit", kNoInput},
                               {"", "Venture capital tax credit", kNoInput}}),
                   {{"", "Volunteer firefighters and ground search and rescue tax credit", "volunteerFirefighters"}}});

    // Prince Edward Island, PE428 2024: 58200, young children (58230),
    // 58400, the children's wellness (58365) and teacher school supply
    // (58500) amounts, tuition from a child; Part C, each of its numbered
    // lines: the tax on split income (61510), the dividend tax credit
    // (61520), the minimum tax carryover (61540), the low-income tax
    // reduction (the spouse's unused reduction, 63360, or the basic, age,
    // spouse and eligible dependant reductions, 63370 to 63410, and the
    // dependent children it counts, 60999), the foreign tax credit (line
    // 89, after the reduction), the political contributions made in the
    // year (63420) with the credit on them and the equity tax credit
    // (63500), to "Prince Edward Island tax" (line 42800).
    all.push_back({P::PE,
                   [] {
                       Lines b = partB({kInfirmLine, kYoungChildMonths, {"58230", "Amount for young children"}},
                                       {}, {kPension, {"58365", "Children's wellness tax credit"}, kCaregiverLine},
                                       {kFromChild});
                       // The teacher school supply amount comes between the
                       // disability lines and the student loans.
                       insertAfter(b, "58480", {"58500", "Teacher school supply amount"});
                       add(b, {{"", "Prince Edward Island tax on taxable income", "taxOnTaxableIncome"},
                               {"61510", "Prince Edward Island tax on split income"},
                               {"61520", "Prince Edward Island dividend tax credit"},
                               {"61540", "Prince Edward Island minimum tax carryover"},
                               {"", "Additional tax for minimum tax purposes"},
                               {"63360", kFromSpouse},
                               {"63370", kBasicReduction},
                               {"63380", "Age reduction for self"},
                               {"63390", kSpouseReduction},
                               {"63400", "Age reduction for spouse or common-law partner"},
                               {"63410", kDependantReduction},
                               {"60999", kChildrenReduction},
                               {"", "Prince Edward Island low-income tax reduction", "lowIncomeReduction"},
                               kForeign,
                               {"63420", "Prince Edward Island political contributions made in 2024"},
                               {"", "Prince Edward Island political contribution tax credit", "politicalCredit"},
                               {"63500", "Equity tax credit (Certificate PE-ETC)"},
                               {"42800", "Prince Edward Island tax"}});
                       // Part D, after line 42800: the refundable volunteer
                       // firefighter tax credit (the province has no 479).
                       b.push_back({"", "Volunteer firefighter tax credit (Part D)", "volunteerFirefighterCredit"});
                       return b;
                   }(),
                   withCommon({{"58200", "Amount for infirm dependants age 18 or older", kInfirm, true},
                               {"58400", "Caregiver amount", kCaregiverWhy, true},
                               {"58365", "Children's wellness tax credit", kNoInput, true},
                               {"58500", "Teacher school supply amount", kNoInput, true},
                               {"58600", "Tuition and education amounts transferred from a child or grandchild",
                                kFromChildWhy},
                               {"58969", "Donations and gifts",
                                "the PE428's 2024 donation rates are not in the tables; named when the return "
                                "claims donations"},
                               {"63500", "Equity tax credit (Certificate PE-ETC)", kNoInput, true}}),
                   {}});

    // Newfoundland and Labrador, NL428 2024: 58200, both volunteer lines
    // (copied), the child care amount (58320), adoption, 58400, tuition
    // from a child; Part C, each of its numbered lines: the tax on split
    // income (61510), the dividend tax credit (61520), the minimum tax
    // carryover (61540), the foreign tax credit (line 73, before the
    // political contribution credit), the political contribution credit,
    // the credits of certificates (direct equity, resort property, venture
    // capital) and the low-income tax reduction, to "Newfoundland and
    // Labrador tax" (line 42800). The lines between the foreign tax credit
    // and line 42800 are listed by their words: their numbers were not
    // confirmed against the agency's 2024 form.
    all.push_back({P::NL,
                   [] {
                       Lines b = partB({kInfirmLine},
                                       {kFirefighters, kSearchRescue, {"58320", "Child care amount"}, kAdoption},
                                       {kPension, kCaregiverLine}, {kFromChild});
                       add(b, {{"", "Newfoundland and Labrador tax on taxable income", "taxOnTaxableIncome"},
                               {"61510", "Newfoundland and Labrador tax on split income"},
                               {"61520", "Newfoundland and Labrador dividend tax credit"},
                               {"61540", "Newfoundland and Labrador minimum tax carryover"},
                               {"", "Additional tax for minimum tax purposes"},
                               kForeignBeforeReductions,
                               {"", "Newfoundland and Labrador political contribution tax credit", "politicalCredit"},
                               {"", "Direct equity tax credit"},
                               {"", "Resort property investment tax credit"},
                               {"", "Venture capital tax credit"},
                               {"", "Newfoundland and Labrador low-income tax reduction", "lowIncomeReductionPartD"},
                               {"42800", "Newfoundland and Labrador tax"}});
                       return b;
                   }(),
                   withCommon({{"58200", "Amount for infirm dependants age 18 or older", kInfirm, true},
                               {"58400", "Caregiver amount", kCaregiverWhy, true},
                               {"58320", "Child care amount",
                                "Newfoundland and Labrador's child care amount is not worked out", true},
                               {"58330", "Adoption expenses", kAdoptionWhy},
                               {"58600", "Tuition and education amounts transferred from a child or grandchild",
                                kFromChildWhy},
                               {"", "Medical expense threshold",
                                "the NL428's 2024 medical threshold is not in the tables; named when the return "
                                "claims medical expenses"},
                               {"", "Medical expenses above the threshold",
                                "the NL428's 2024 medical threshold is not in the tables"},
                               {"58769", "Total of allowable amount of medical expenses",
                                "the NL428's 2024 medical threshold is not in the tables"},
                               {"", "Direct equity tax credit", kNoInput},
                               {"", "Resort property investment tax credit", kNoInput},
                               {"", "Venture capital tax credit", kNoInput}}),
                   {{"", "Physical activity tax credit", "physicalActivity"}}});

    // Northwest Territories, NT428 2024: 58200, 58400, tuition from a
    // child, no volunteer or adoption line; Part C, each of its numbered
    // lines: the tax on split income (61510), the dividend tax credit
    // (61520), the minimum tax carryover (61540), the territorial foreign
    // tax credit and the political contributions made in the year (62550)
    // with the credit on them, to "Northwest Territories tax" (line 42800).
    all.push_back({P::NT,
                   [] {
                       Lines b = partB({kInfirmLine}, {}, {kPension, kCaregiverLine}, {kTuitionFromChild});
                       add(b, {{"", "Northwest Territories tax on taxable income", "taxOnTaxableIncome"},
                               {"61510", "Northwest Territories tax on split income"},
                               {"61520", "Northwest Territories dividend tax credit"},
                               {"61540", "Northwest Territories minimum tax carryover"},
                               {"", "Additional tax for minimum tax purposes"},
                               kForeign,
                               {"62550", "Northwest Territories political contributions made in 2024"},
                               {"", "Northwest Territories political contribution tax credit", "politicalCredit"},
                               {"42800", "Northwest Territories tax"}});
                       return b;
                   }(),
                   withCommon({{"58200", "Amount for infirm dependants age 18 or older", kInfirm, true},
                               {"58400", "Caregiver amount", kCaregiverWhy, true},
                               {"58600", "Tuition amounts transferred from a child or grandchild", kFromChildWhy}}),
                   {{"", "Cost of living tax credit", "costOfLiving"}}});

    // Nunavut, NU428 2024: 58200, young children (58230), 58400, tuition
    // from a child; Part C, each of its numbered lines: the tax on split
    // income (61510), the dividend tax credit (61520), the minimum tax
    // carryover (61540), the territorial foreign tax credit and the
    // volunteer firefighters' tax credit (listed by its words: its number
    // was not confirmed against the agency's 2024 form), to "Nunavut tax"
    // (line 42800). The political contribution credit is on the NU479.
    all.push_back({P::NU,
                   [] {
                       Lines b = partB({kInfirmLine, {"58230", "Amount for young children less than 6 years of "
                                                               "age"}},
                                       {}, {kPension, kCaregiverLine}, {kFromChild});
                       add(b, {{"", "Nunavut tax on taxable income", "taxOnTaxableIncome"},
                               {"61510", "Nunavut tax on split income"},
                               {"61520", "Nunavut dividend tax credit"},
                               {"61540", "Nunavut minimum tax carryover"},
                               {"", "Additional tax for minimum tax purposes"},
                               kForeign,
                               {"", "Volunteer firefighters' tax credit"},
                               {"42800", "Nunavut tax"}});
                       return b;
                   }(),
                   withCommon({{"58200", "Amount for infirm dependants age 18 or older", kInfirm, true},
                               {"58400", "Caregiver amount", kCaregiverWhy, true},
                               {"58440", "Disability amount for self",
                                "the NU428's 2024 disability amount is not in the tables; named when the return "
                                "claims it"},
                               {"58480", "Disability amount transferred from a dependant",
                                "the NU428's 2024 disability amount is not in the tables; named when the return "
                                "claims it"},
                               {"58600", "Tuition and education amounts transferred from a child or grandchild",
                                kFromChildWhy},
                               {"", "Medical expense threshold",
                                "the NU428's 2024 medical threshold is not in the tables; named when the return "
                                "claims medical expenses"},
                               {"", "Medical expenses above the threshold",
                                "the NU428's 2024 medical threshold is not in the tables"},
                               {"58769", "Total of allowable amount of medical expenses",
                                "the NU428's 2024 medical threshold is not in the tables"},
                               {"", "Volunteer firefighters' tax credit",
                                "Nunavut's own credit for its volunteers is not worked out; named when line 31220 "
                                "holds an amount"}}),
                   {{"", "Cost of living tax credit", "costOfLiving"},
                    {"", "Political contribution tax credit", "political"}}});

    // Yukon, YT428 2024: the return's own lines 30000 to 31600 copied
    // (with the caregiver lines 58170, 58180 and 58189 and the Canada
    // employment amount, 58310), its children's arts amount (58326, at most
    // 500 a child: the agency's "Yukon tax information", line 58326),
    // tuition from a child (line 32400 copied); Part C, each of its
    // numbered lines: the tax on split income (61510), the dividend tax
    // credit (61520), the minimum tax carryover (61540), the territorial
    // foreign tax credit, the business investment tax credit (63810) with
    // the requests to carry its unused part back to each of the three
    // years before (63811, 63812, 63813), the First Nations income tax
    // credit (63860) and the political contributions made in the year
    // (63850) with the credit on them, to "Yukon tax" (line 42800).
    all.push_back({P::YT,
                   [] {
                       Lines b = partB({{"58170", "Caregiver amount for spouse or common-law partner, or eligible "
                                                  "dependant age 18 or older (line 30425 of the return)"},
                                        {"58180", "Caregiver amount for infirm dependants age 18 or older (line "
                                                  "30450 of the return)"},
                                        {"58189", "Caregiver amount for infirm children under 18 years of age "
                                                  "(line 30500 of the return)"}},
                                       {{"58310", "Canada employment amount (amount from line 31260 of your "
                                                  "return)"},
                                        kArts, kAdoption},
                                       {kPension}, {kTuitionFromChild});
                       add(b, {{"", "Yukon tax on taxable income", "taxOnTaxableIncome"},
                               {"61510", "Yukon tax on split income"},
                               {"61520", "Yukon dividend tax credit"},
                               {"61540", "Yukon minimum tax carryover"},
                               {"", "Additional tax for minimum tax purposes"},
                               kForeign,
                               {"63810", "Business investment tax credit (Certificate YBITC-1)"},
                               {"63811", kCarryBack1},
                               {"63812", kCarryBack2},
                               {"63813", kCarryBack3},
                               {"63860", "Yukon First Nations income tax credit (Form YT432)"},
                               {"63850", "Yukon political contributions made in 2024"},
                               {"", "Yukon political contribution tax credit", "politicalCredit"},
                               {"42800", "Yukon tax"}});
                       return b;
                   }(),
                   withCommon({{"58326", "Children's arts amount", kNoInput, true},
                               {"63810", "Business investment tax credit (Certificate YBITC-1)", kNoInput, true},
                               {"63811", kCarryBack1, kNoInput, true},
                               {"63812", kCarryBack2, kNoInput, true},
                               {"63813", kCarryBack3, kNoInput, true},
                               {"63860", "Yukon First Nations income tax credit (Form YT432)", kNoInput, true}}),
                   {}});
    return all;
}

const std::vector<Jurisdiction>& jurisdictions()
{
    static const std::vector<Jurisdiction> all = buildJurisdictions();
    return all;
}

const Jurisdiction* jurisdictionOf(Province province)
{
    for (const Jurisdiction& j : jurisdictions())
        if (j.province == province)
            return &j;
    return nullptr;
}

} // namespace

const std::vector<FormLine>& provincialFormLines2024(Province province)
{
    static const std::vector<FormLine> none;
    const Jurisdiction* j = jurisdictionOf(province);
    return j ? j->form : none;
}

const std::vector<FormLine>& provincialCreditLines2024(Province province)
{
    static const std::vector<FormLine> none;
    const Jurisdiction* j = jurisdictionOf(province);
    return j ? j->credits : none;
}

const std::vector<LineNotComputed>& provincialLinesNotComputed2024(Province province)
{
    static const std::vector<LineNotComputed> none;
    const Jurisdiction* j = jurisdictionOf(province);
    return j ? j->missing : none;
}

bool provincialFormHasLine2024(Province province, const char* line)
{
    for (const FormLine& formLine : provincialFormLines2024(province))
        if (std::strcmp(formLine.line, line) == 0)
            return true;
    return false;
}

} // namespace taxrules
