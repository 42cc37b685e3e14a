#include "companion/rules/provincialcopiedlines2024.h"

#include <cstring>

namespace taxrules {

namespace {

using P = Province;
using In = ProvincialInput;
using Out = ProvincialResult;

const Province kAll[] = {P::ON, P::BC, P::AB, P::MB, P::SK, P::NB, P::NS, P::PE, P::NL, P::NT, P::NU, P::YT};

// The words every 2024 form 428 gives these lines in Part B (the NL428 of
// 2024 as filled: "CPP or QPP contributions: Amount from line 30800 of your
// return 58240", "Amount from line 31000 of your return 58280",
// "Employment insurance premiums: Amount from line 31200 of your return
// 58300", "Amount from line 31217 of your return 58305", "Medical expenses:
// Amount from line 33099 of your return 58689"; the same lines on each
// province's form, canada.ca/xx-tax-info, Part B).
constexpr const char* kEveryForm = "every 2024 form 428, Part B: \"Amount from line ... of your return\", no "
                                   "figure of the province's own";
// "Interest paid on your student loans (amount from line 31900 of your
// return) 58520" (the 2024 NL428; the same line on the other forms).
constexpr const char* kStudentLoans = "2024 form 428, line 58520: \"amount from line 31900 of your return\"";
// Yukon's 2024 YT428 copies the return's own amounts ("(amount from line
// 30450 of your return)" on its line 58180; provincialcredits2024.cpp).
constexpr const char* kYukon = "2024 YT428, Part B: the amount of the return's own line";

std::vector<CopiedLine> buildRows()
{
    std::vector<CopiedLine> rows;
    auto add = [&rows](CopiedLine row) { rows.push_back(row); };
    for (Province p : kAll) {
        add({p, "58240", "30800", &In::pensionPlanBaseAmount, nullptr, {}, false, kEveryForm});
        add({p, "58280", "31000", &In::pensionPlanBaseAmount, nullptr, {}, false, kEveryForm});
        add({p, "58300", "31200", &In::eiPremiums, nullptr, {}, false, kEveryForm});
        add({p, "58305", "31217", &In::eiPremiums, nullptr, {}, false, kEveryForm});
        add({p, "58689", "33099", &In::medicalExpenses, &Out::medicalExpenses, {}, false, kEveryForm});
        // Nunavut's student loan line is named, not credited (its 2024
        // figures for the line are not confirmed here).
        add({p, "58520", "31900", &In::studentLoanInterest, nullptr, {}, p == P::NU, kStudentLoans});
    }

    // The pension income amount (line 58360): the return's eligible pension
    // income (line 31400, at most 2,000) up to the province's own maximum.
    const struct {
        Province p;
        std::optional<double> maximum;
        const char* source;
    } pension[] = {
        {P::ON, 1714.0, "2024 ON428 line 58360, maximum 1,714 (Worksheet ON428)"},
        {P::BC, 1000.0, "gov.bc.ca, 2024 basic personal income tax credits: pension 1,000"},
        {P::AB, 1685.0, "2024 AB428 line 58360, \"(maximum $1,685)\""},
        {P::MB, 1000.0, "2024 MB428 line 58360, \"(maximum $1,000)\""},
        {P::SK, 1000.0, "saskatchewan.ca, Personal Income Tax Structure: \"Pension income maximum $1,000\""},
        {P::NB, 1000.0, "2024 NB428 line 58360, maximum 1,000"},
        {P::NS, 1173.0, "2024 NS428 line 58360, maximum 1,173 (not indexed before 2025, novascotia.ca)"},
        {P::PE, 1000.0, "2024 PE428 line 58360, \"(maximum $1,000)\""},
        {P::NL, 1000.0, "gov.nl.ca: the pension income amount, 1,000, is not indexed (2024 NL428 line 58360)"},
        {P::NT, 1000.0, "2024 NT428 line 58360, \"(maximum $1,000)\""},
        {P::NU, 2000.0, "the agency's TD1NU: \"$2,000, or your estimated annual pension income\", not indexed"},
        {P::YT, std::nullopt, kYukon},
    };
    for (const auto& row : pension)
        add({row.p, "58360", "31400", &In::pensionIncomeAmount, &Out::pensionAmount, row.maximum, false,
             row.source});

    // The volunteer firefighters' and search and rescue volunteers' amounts
    // (lines 58315 and 58316) of the forms that have them: each province's
    // own amount, none of them the federal 6,000 of 2024.
    const struct {
        Province p;
        double maximum;
        const char* source;
    } volunteers[] = {
        {P::BC, 3000.0, "news.gov.bc.ca, Budget 2017: \"a $3,000 non-refundable tax credit\", not indexed"},
        {P::MB, 3000.0, "Manitoba Budget 2015: \"a 10.8 per cent non-refundable credit on an amount of $3,000\""},
        {P::SK, 3000.0, "Saskatchewan Ministry of Finance: \"a $3,000 tax credit amount\" from 2020"},
        {P::NB, 5000.0, "New Brunswick Income Tax Act s. 36.1 (in force January 1, 2024): \"the amount of "
                        "$5,000\""},
        {P::NL, 3000.0, "gov.nl.ca, personal income tax credits: 3,000 at the lowest rate"},
    };
    for (const auto& row : volunteers) {
        add({row.p, "58315", "31220", &In::federalVolunteerFirefighters, &Out::volunteerFirefighters, row.maximum,
             false, row.source});
        add({row.p, "58316", "31240", &In::federalSearchRescue, &Out::searchRescue, row.maximum, false,
             row.source});
    }

    add({P::SK, "58357", "31270", &In::federalHomeBuyers, &Out::homeBuyersAmount, 10000.0, false,
         "2024 SK428: \"First-time homebuyers' amount (maximum $10,000) 58357\""});

    // Yukon's amounts are the return's own (the 2024 YT428).
    add({P::YT, "58080", "30100", &In::federalAgeAmount, &Out::ageAmount, {}, false, kYukon});
    add({P::YT, "58120", "30300", &In::federalSpouseAmount, &Out::spouseAmount, {}, false, kYukon});
    add({P::YT, "58160", "30400", &In::federalEligibleDependantAmount, &Out::eligibleDependantAmount, {}, false,
         kYukon});
    add({P::YT, "58170", "30425", &In::federalCaregiverSpouse, &Out::copiedCaregiverSpouse, {}, false, kYukon});
    add({P::YT, "58180", "30450", &In::federalCaregiverOther, &Out::copiedCaregiverOther, {}, false, kYukon});
    add({P::YT, "58189", "30500", &In::federalCaregiverChildren, &Out::copiedCaregiverChildren, {}, false, kYukon});
    add({P::YT, "58310", "31260", &In::canadaEmploymentAmount, nullptr, {}, false, kYukon});
    add({P::YT, "58330", "31300", &In::federalAdoptionAmount, &Out::adoptionAmount, {}, false, kYukon});
    add({P::YT, "58440", "31600", &In::federalDisabilityAmount, &Out::disabilityAmount, {}, false, kYukon});
    return rows;
}

} // namespace

const std::vector<CopiedLine>& provincialCopiedLines2024()
{
    static const std::vector<CopiedLine> rows = buildRows();
    return rows;
}

const CopiedLine* provincialCopiedLine2024(Province province, const char* line)
{
    for (const CopiedLine& row : provincialCopiedLines2024())
        if (row.province == province && std::strcmp(row.line, line) == 0)
            return &row;
    return nullptr;
}

} // namespace taxrules
