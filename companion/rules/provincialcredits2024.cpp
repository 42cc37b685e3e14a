#include "companion/rules/provincialcredits2024.h"

#include "companion/rules/money.h"

#include <algorithm>
#include <vector>

namespace taxrules {

namespace {

constexpr double kAgeReductionRate = 0.15;
constexpr double kMedicalIncomeShare = 0.03;
constexpr double kDonationFirstPart = 200.0;

// Figures from each province's 2024 form 428 and its worksheet, as the
// agency and the provinces publish them (sources by row). Rows with blanks
// are provinces whose remaining 2024 amounts are not yet in this table.
// A figure no 2024 publication gives is the latest published one indexed
// by the jurisdiction's own 2024 factor, and its comment says so.
//
// The supplements to the disability amount for a person under 18 (lines
// 58440 and 58480) are the maximum supplements of the line 58440
// calculation of each province's 2024 worksheet 428: Ontario 5,843, Nova
// Scotia 3,449, New Brunswick 5,686, Newfoundland and Labrador 3,435,
// Prince Edward Island 4,019; British Columbia's 5,505 is in its row. Each
// is reduced by the child care and attendant care expenses claimed for the
// child above the worksheet's "Threshold for child and attendant care
// expenses": British Columbia's 3,196 is in its row; the other thresholds
// are not confirmed for 2024, so a child for whom such expenses are claimed
// transfers the amount without the supplement there, which the plug-in
// names. Manitoba's and Saskatchewan's supplements are in their rows (with
// Manitoba's threshold; Saskatchewan's threshold is not confirmed, and is
// treated as the others above). The other provinces' 2024 supplements are
// not in this table: a child's disability amount is transferred there
// without the supplement, which the plug-in names (Alberta and the
// Northwest Territories, whose 2024 disability amounts are in their rows:
// the 2024 AB428 line 58440 "claim $16,882"), and Nunavut, whose 2024
// disability amount is not in its row either, names the whole transfer.
// Ontario's and the four Atlantic provinces' 428 forms have no amount for
// infirm children under 18 (the federal line 30500 has no counterpart).
std::vector<ProvincialCreditTable> buildTables()
{
    using P = Province;
    std::vector<ProvincialCreditTable> rows;
    auto row = [&rows](Province p) -> ProvincialCreditTable& {
        rows.push_back(ProvincialCreditTable{});
        rows.back().province = p;
        return rows.back();
    };

    // Ontario, form ON428 2024 (5006-C) and its Worksheet ON428 (5006-D):
    // age 6,054 above 45,068 (worksheet line 58080); spouse and eligible
    // dependant 10,528 less the income above 1,053 (base amount 11,581);
    // pension at most 1,714; disability 10,017; medical threshold 2,806;
    // donations 5.05 % and 11.16 % (lines 58969); dividends 10 % of the
    // eligible and 2.9863 % of the other taxable amount (worksheet line
    // 61520).
    {
        auto& on = row(P::ON);
        on.ageAmount = 6054.0;
        on.ageThreshold = 45068.0;
        on.spouseAmount = 10528.0;
        on.spouseIncomeAllowed = 1053.0;
        on.pensionMaximum = 1714.0;
        on.disabilityAmount = 10017.0;
        on.disabilitySupplement = 5843.0;
        // The caregiver amount 5,844 less the dependant's net income above
        // 19,994 (nil at 25,838: worksheet ON428 line 58185, base amount
        // 25,838) and adoption expenses of at most 15,127 a child (ON428
        // line 58330).
        on.caregiverAmount = 5844.0;
        on.caregiverThreshold = 19994.0;
        on.adoptionMaximum = 15127.0;
        on.noInfirmChildrenAmount = true;
        on.medicalCap = 2806.0;
        on.donationFirstRate = 0.0505;
        on.donationRestRate = 0.1116;
        on.eligibleDividendRate = 0.10;
        on.otherDividendRate = 0.029863;
        on.studentLoanInterest = true;
    }
    // British Columbia, gov.bc.ca "2024 Basic personal income tax credits":
    // age 5,641 above 41,993; spouse and eligible dependant 10,772 less the
    // income above 1,078; pension 1,000; disability 9,435; medical threshold
    // 2,616; donations at the lowest rate on the first 200 and 16.8 % on the
    // rest, 20.5 % on the part of the rest matched by taxable income above
    // 252,752. Eligible dividends 12 %.
    {
        auto& bc = row(P::BC);
        bc.ageAmount = 5641.0;
        bc.ageThreshold = 41993.0;
        bc.spouseAmount = 10772.0;
        bc.spouseIncomeAllowed = 1078.0;
        bc.pensionMaximum = 1000.0;
        bc.disabilityAmount = 9435.0;
        bc.medicalCap = 2616.0;
        bc.donationFirstRate = 0.0506;
        bc.donationRestRate = 0.168;
        bc.donationTopRate = 0.205;
        bc.donationTopFrom = 252752.0;
        bc.eligibleDividendRate = 0.12;
        bc.studentLoanInterest = true;
        // The B.C. caregiver amount (BC428 line 58175) for each infirm
        // dependant 18 or older: 5,505 less the dependant's net income above
        // 18,629 (nil at 24,134), the same gov.bc.ca 2024 table ("B.C.
        // caregiver"); the 24,134 nil point is the 2024 Worksheet BC428's
        // (line 58175, base amount 24,134).
        bc.caregiverAmount = 5505.0;
        bc.caregiverThreshold = 18629.0;
        // The B.C. caregiver amount is claimed for an infirm spouse as for
        // an infirm relative: the Worksheet BC428 (line 58175, its line 4)
        // takes off the "Amount claimed for this dependant on line 58120 or
        // 58160 of your Form BC428" (the 2023 worksheet; the 2024 form keeps
        // the line and its figures are those above).
        bc.caregiverForSpouse = true;
        // The same table: the disability amount for a child under 18 is
        // 9,435 plus 5,505 ("Disability amount for child under 18 $5,505",
        // "Credit reduced by attendant care and child care expenses in
        // excess of $3,196"); adoption expenses up to
        // 19,066 a child (line 58330, "Actual (to a maximum of $19,066)").
        // The table lists every B.C. basic credit and none for infirm
        // children under 18, so the federal line 30500 has no counterpart.
        bc.disabilitySupplement = 5505.0;
        bc.disabilitySupplementThreshold = 3196.0;
        bc.adoptionMaximum = 19066.0;
        bc.noInfirmChildrenAmount = true;
        // BC428 2024 lines 58315 and 58316, the volunteer firefighters' and
        // search and rescue volunteers' amounts for a volunteer who claims
        // the federal one (lines 31220 and 31240): "a $3,000 non-refundable
        // tax credit" for "at least 200 hours of volunteer service to a
        // volunteer fire department, an eligible search and rescue
        // organization or a combination of both" (news.gov.bc.ca, Balanced
        // Budget 2017, from the 2017 tax year; not indexed).
        bc.volunteerFirefightersAsFederal = true;
        bc.searchRescueAsFederal = true;
        bc.volunteerMaximum = 3000.0;
    }
    // Alberta, form AB428 2024 (5009-C), Part B: age "(maximum $6,099)";
    // spouse and eligible dependant 21,885 less the whole of the other
    // person's income; pension "(maximum $1,685)"; disability "claim
    // $16,882"; medical expenses above "whichever is less: $2,828" or 3 %;
    // donations 60 % of line 13 and 21 % of line 14 of Schedule 9; eligible
    // dividends 8.12 %. The age threshold is indexed: the 2023 Worksheet
    // AB428's 43,570 (5009-D, line 58080) by Alberta's 2024 factor of 4.2 %
    // (the ratio of the basic personal amounts, 21,885 / 21,003, which also
    // takes the 2023 medical threshold 2,714 to the 2024 form's 2,828):
    // 45,400.
    {
        auto& ab = row(P::AB);
        ab.ageAmount = 6099.0;
        ab.ageThreshold = 45400.0;
        ab.spouseAmount = 21885.0;
        ab.spouseIncomeAllowed = 0.0;
        ab.pensionMaximum = 1685.0;
        ab.disabilityAmount = 16882.0;
        ab.medicalCap = 2828.0;
        ab.donationFirstRate = 0.60;
        ab.donationRestRate = 0.21;
        ab.eligibleDividendRate = 0.0812;
        ab.studentLoanInterest = true;
        // Adoption expenses (AB428 line 58330), at most this much a child:
        // "The provincial adoption expenses tax credit has been increased ...
        // from $14,365 to $18,210 ... retroactive to January 1, 2023"
        // (alberta.ca, "Adoption funding and tax breaks"), raised for 2024 by
        // Alberta's factor of 4.2 %, as the other indexed figures of this
        // row: 18,210 x 1.042 = 18,974.82, to the dollar 18,975.
        ab.adoptionMaximum = 18975.0;
    }
    // Nova Scotia, form NS428 2024 and its worksheet: age
    // 4,141 above 30,828; spouse and eligible dependant 8,481 less the
    // income above 848; pension at most 1,173; disability 7,341; medical
    // threshold 1,637; donations 8.79 % and 21 %; eligible dividends 8.85 %.
    // Nova Scotia did not index these amounts before 2025 (novascotia.ca,
    // "Basic Personal Amount"; the Income Tax Act (Nova Scotia)).
    {
        auto& ns = row(P::NS);
        ns.ageAmount = 4141.0;
        ns.ageThreshold = 30828.0;
        ns.spouseAmount = 8481.0;
        ns.spouseIncomeAllowed = 848.0;
        ns.pensionMaximum = 1173.0;
        ns.disabilityAmount = 7341.0;
        ns.disabilitySupplement = 3449.0;
        ns.noInfirmChildrenAmount = true;
        ns.medicalCap = 1637.0;
        // The amount for young children (line 58230): 100 a month for each
        // child less than six years of age and living with the claimant on
        // the first day of the month, not claimed as eligible dependant on
        // line 58160, by the spouse with the lower net income; at most 1,200
        // a child for 2024 (the agency's "Nova Scotia tax information for
        // 2024", line 58230; not indexed since it began).
        ns.youngChildMonthly = 100.0;
        ns.youngChildNotEligibleDependant = true;
        ns.donationFirstRate = 0.0879;
        ns.donationRestRate = 0.21;
        ns.eligibleDividendRate = 0.0885;
        ns.studentLoanInterest = true;
    }
    // New Brunswick (NB428 2024), Newfoundland and Labrador (NL428 2024),
    // Prince Edward Island (PE428 2024): the age,
    // spouse and disability amounts of each form's Part B and worksheet;
    // eligible dividend rates 14 %, 6.3 % and 10.5 % (each worksheet's
    // dividend tax credit line).
    {
        auto& nb = row(P::NB);
        nb.ageAmount = 5878.0;
        nb.ageThreshold = 43763.0;
        nb.spouseAmount = 10223.0;
        nb.spouseIncomeAllowed = 1023.0;
        nb.disabilityAmount = 9747.0;
        nb.disabilitySupplement = 5686.0;
        nb.noInfirmChildrenAmount = true;
        nb.eligibleDividendRate = 0.14;
        // NB428 2024 lines 58360, 58520, 58689 and 58969: pension income at
        // most 1,000; medical expenses above the lesser of 3 % and 2,724;
        // donations 9.4 % on the first 200 and 17.95 % on the rest; student
        // loan interest.
        nb.pensionMaximum = 1000.0;
        nb.medicalCap = 2724.0;
        nb.donationFirstRate = 0.094;
        nb.donationRestRate = 0.1795;
        nb.studentLoanInterest = true;
        // NB428 2024 Part B: "Volunteer firefighters' amount 58315" and
        // "Search and rescue volunteers' amount 58316", for a volunteer who
        // claims lines 31220 or 31240 of the return: New Brunswick's own
        // amount is 5,000, not the federal 6,000 ("the individual may claim
        // the amount of $5,000 for that taxation year", New Brunswick Income
        // Tax Act s. 36.1, added by Bill 27 of 2024 and deemed in force on
        // January 1, 2024, legnb.ca).
        nb.volunteerFirefightersAsFederal = true;
        nb.searchRescueAsFederal = true;
        nb.volunteerMaximum = 5000.0;
    }
    {
        auto& nl = row(P::NL);
        nl.ageAmount = 6905.0;
        nl.ageThreshold = 37842.0;
        nl.spouseAmount = 8840.0;
        nl.spouseIncomeAllowed = 885.0;
        nl.disabilityAmount = 7299.0;
        nl.disabilitySupplement = 3435.0;
        nl.noInfirmChildrenAmount = true;
        nl.eligibleDividendRate = 0.063;
        // gov.nl.ca: the pension income amount is not indexed (1,000, the
        // NL428 maximum); the NL428 credits student loan interest (58520).
        nl.pensionMaximum = 1000.0;
        nl.studentLoanInterest = true;
        // Medical expenses (NL428 lines 58689 to 58769): above the lesser of
        // 3 % of net income and the NL428's cap, whose 2024 figure is not
        // confirmed. The 2015 NL428 has "Enter $1,910 or 3% of line 236 of
        // your return, whichever is less" (beside "claim $5,915" for the
        // disability amount, 7,299 on the 2024 form); Newfoundland and
        // Labrador has indexed these amounts, never lowered them, so the
        // 2024 cap is at least 1,910: at a net income up to 63,666.67 the
        // threshold is 3 % of it whatever the cap, and above that the credit
        // is named.
        nl.medicalCapAtLeast = 1910.0;
        // Donations 8.7 % on the first 200 and 21.8 % on the rest (NL428
        // 2024 line 58969: the lowest and the top rate of Part A).
        nl.donationFirstRate = 0.087;
        nl.donationRestRate = 0.218;
        // "Volunteer firefighters' amount 58315" on the NL428, the amount of
        // the federal line 31220 (3,000) at the lowest NL rate (gov.nl.ca,
        // Department of Finance, personal income tax credits), and "Search
        // and rescue volunteers' amount 58316", the amount of line 31240
        // ("A new non-refundable Search and rescue volunteer tax credit is
        // available to eligible volunteers beginning January 1, 2019": the
        // agency's 5001-PC, Information for residents of Newfoundland and
        // Labrador, 2019). Newfoundland and Labrador's amount stayed at
        // its own 3,000 (gov.nl.ca, above) when the federal one became
        // 6,000 for 2024: at most 3,000 x 8.7 % = 261.00 off NL tax.
        nl.volunteerFirefightersAsFederal = true;
        nl.searchRescueAsFederal = true;
        nl.volunteerMaximum = 3000.0;
    }
    {
        auto& pe = row(P::PE);
        pe.ageAmount = 5595.0;
        pe.ageThreshold = 33740.0;
        pe.spouseAmount = 11466.0;
        pe.spouseIncomeAllowed = 1147.0;
        pe.disabilityAmount = 6890.0;
        pe.disabilitySupplement = 4019.0;
        pe.noInfirmChildrenAmount = true;
        pe.eligibleDividendRate = 0.105;
        // PE428 2024 Part B: pension income at most 1,000 (58360); medical
        // expenses above the lesser of 3 % and 1,678 (amounts Prince Edward
        // Island does not index); student loan interest (58520).
        pe.pensionMaximum = 1000.0;
        pe.medicalCap = 1678.0;
        pe.studentLoanInterest = true;
        // The amount for young children, 100 a month for each child less
        // than six years of age on the first day of the month, claimed only
        // by the person with the lower net income (the agency's "Prince
        // Edward Island tax information for 2024", line 58230;
        // "Number of months 58229 x $100 = 58230" on the PE428): not indexed
        // since it began in July 2006 (Income Tax Act (Prince Edward
        // Island)).
        pe.youngChildMonthly = 100.0;
    }
    // Manitoba, form MB428: age 3,728 above 27,749, disability 6,180 and
    // the medical threshold 1,728 (amounts Manitoba does not index, the same
    // on the 2023 and 2024 forms); donations 10.8 % and 17.4 %; eligible
    // dividends 8 %; student loan interest (58520). The spouse and eligible
    // dependant amounts are 9,134 less the other person's whole net income
    // (MB428 2024 lines 11 to 16, base amount 9,134, not indexed).
    {
        auto& mb = row(P::MB);
        mb.spouseAmount = 9134.0;
        mb.spouseIncomeAllowed = 0.0;
        mb.ageAmount = 3728.0;
        mb.ageThreshold = 27749.0;
        mb.disabilityAmount = 6180.0;
        mb.medicalCap = 1728.0;
        mb.donationFirstRate = 0.108;
        mb.donationRestRate = 0.174;
        mb.eligibleDividendRate = 0.08;
        mb.studentLoanInterest = true;
        // Pension income at most 1,000 (MB428 2024 line 58360, "(maximum
        // $1,000)"; Manitoba does not index it: the same on the 2017 form).
        mb.pensionMaximum = 1000.0;
        // Adoption expenses "(maximum $10,000 per child)" (MB428 2024 line
        // 58330), a fixed amount like the age, disability and medical
        // figures above, which the 2024 form keeps.
        mb.adoptionMaximum = 10000.0;
        // "Volunteer firefighters' amount (amount from line 31220 of your
        // return) 58315" and "Search and rescue volunteers' amount (amount
        // from line 31240 of your return) 58316", both on the MB428 2024,
        // at Manitoba's own amount of 3,000 ("a 10.8 per cent non-refundable
        // credit on an amount of $3,000. The maximum annual benefit is
        // $324", Manitoba Budget 2015, which began the credits; The Income
        // Tax Act (Manitoba) did not follow the federal 6,000 of 2024).
        mb.volunteerFirefightersAsFederal = true;
        mb.searchRescueAsFederal = true;
        mb.volunteerMaximum = 3000.0;
        // The amounts Manitoba keeps at their 2023 figures for 2024, from its
        // own table of the non-refundable credits (manitoba.ca, "Personal Tax
        // Credits", Non-Refundable Tax Credit Block, 2024 Amount column):
        // caregiver amount 3,605 less the dependant's net income above
        // 12,312 (line 58400); amount for infirm dependants 3,605 less their
        // net income above 5,115 (line 58200); disability supplement 3,605,
        // less the child care and attendant care claimed for the child
        // above 2,112; the education amount 400 a full-time and 120 a
        // part-time month; and a transfer limit of 5,000 for this year's
        // tuition and education amounts.
        mb.inHomeCaregiverAmount = 3605.0;
        mb.inHomeCaregiverThreshold = 12312.0;
        mb.infirmDependantAmount = 3605.0;
        mb.infirmDependantThreshold = 5115.0;
        mb.disabilitySupplement = 3605.0;
        mb.disabilitySupplementThreshold = 2112.0;
        mb.educationFullTimeMonthly = 400.0;
        mb.educationPartTimeMonthly = 120.0;
        mb.tuitionTransferMaximum = 5000.0;
    }
    // Yukon, form YT428: the basic personal, age, spouse, eligible
    // dependant, Canada employment, pension income and disability amounts
    // are the return's own lines 30000 to 31600, and so are its caregiver
    // amounts and adoption expenses: the 2024 YT428 Part B copies line 30425
    // on its line 58170, 30450 on 58180, 30500 on 58189 and 31300 on 58330
    // ("Caregiver amount for infirm dependants age 18 or older (amount from
    // line 30450 of your return)" on the 2024 YT428, with the age
    // amount maximum 8,790, the federal one; the same wording on the 2023
    // form). Yukon's caregiver credit has followed the Canada caregiver
    // credit since 2017 (Income Tax Act (Yukon)). The medical threshold
    // follows the federal one (2,635 on the 2023 form, as federally; 2,759
    // for 2024); donations 6.4 % and 12.8 %; eligible dividends 12.02 %.
    {
        auto& yt = row(P::YT);
        yt.amountsAsFederal = true;
        yt.canadaEmploymentAmount = true;
        yt.medicalCap = 2759.0;
        yt.donationFirstRate = 0.064;
        yt.donationRestRate = 0.128;
        yt.eligibleDividendRate = 0.1202;
        yt.studentLoanInterest = true;
    }
    // Saskatchewan, form SK428 2024 (5008-C): spouse and eligible dependant
    // 18,491 less the income above 1,849 (nil at 20,340) and 7,015 for each
    // dependent child (line 58210); "Disability amount for self (claim
    // $10,894 ...)" (line 58440); medical expenses above "whichever is
    // less: $2,610" or 3 % (line 45); student loan interest as federally;
    // eligible dividends 11 %. The pension income amount is at most 1,000,
    // not indexed ("Pension income maximum $1,000", saskatchewan.ca,
    // "Personal Income Tax Structure").
    //
    // Indexed figures: the age amount, its threshold and the senior
    // supplementary amount are those of the 2023 SK428 and Worksheet SK428
    // (5008-C and 5008-D: age "(maximum $5,380)" less 15 % of net income
    // above 40,051; "Senior supplementary amount ... claim $1,421"; the
    // 40,051 also on the agency's 2023 TD1SK) indexed by Saskatchewan's
    // 2024 factor ("Income tax brackets and tax credit amounts are indexed
    // for the 2024 taxation year at an indexation level of 4.7 per cent",
    // saskatchewan.ca, "Personal Income Tax"), to the dollar: 5,633 above
    // 41,933, and 1,488. Saskatchewan's threshold is its own, not the
    // federal one (The Income Tax Act, 2000 (Saskatchewan), s. 17): equal to
    // the federal 36,430 in 2017, it stayed there while Saskatchewan did not
    // index, then rose by Saskatchewan's factors from 2021 ("Indexation ...
    // has been resumed with the 2021 taxation year": 1.0 %, 2.4 %, 6.3 %
    // and 4.7 %, saskatchewan.ca), to 40,051 in 2023.
    {
        auto& sk = row(P::SK);
        sk.spouseAmount = 18491.0;
        sk.spouseIncomeAllowed = 1849.0;
        sk.dependentChildAmount = 7015.0;
        sk.ageAmount = 5633.0;
        sk.ageThreshold = 41933.0;
        sk.seniorSupplementaryAmount = 1488.0;
        sk.disabilityAmount = 10894.0;
        // The supplement for a person under 18 (lines 58440 and 58480) is
        // Saskatchewan's disability amount again: its own table of credit
        // amounts gives "Disability supplement" beside "Disability amount" at
        // the same figure every year (saskatchewan.ca, "Personal Income Tax
        // Structure": 9,334 and 9,334 for 2016, 9,464 and 9,464 for 2017,
        // 13,986 and 13,986 for 2025), the two indexed together. The 2017
        // 9,464 by the factors above (none for 2018 to 2020, then 1.0 %,
        // 2.4 %, 6.3 % and 4.7 %, each year to the dollar: 9,559, 9,788,
        // 10,405, 10,894) is the 2024 SK428's "claim $10,894". The threshold
        // above which child care and attendant care expenses reduce it is
        // not on that table and not confirmed for 2024.
        sk.disabilitySupplement = 10894.0;
        sk.pensionMaximum = 1000.0;
        sk.medicalCap = 2610.0;
        sk.eligibleDividendRate = 0.11;
        sk.studentLoanInterest = true;
        // Donations 10.5 % on the first 200 and 14.5 % on the rest (SK428
        // 2024 line 58969: the lowest and the top rate of Part A).
        sk.donationFirstRate = 0.105;
        sk.donationRestRate = 0.145;
        // SK428 2024 Part B: "Volunteer firefighters' amount 58315" and
        // "Search and rescue volunteers' amount 58316" for a volunteer who
        // claims the federal amount (lines 31220 and 31240), Saskatchewan's
        // own amount being 3,000 ("a $3,000 tax credit amount" for 200 hours
        // of eligible volunteer services from the 2020 taxation year: the
        // Saskatchewan Ministry of Finance; not indexed); "First-time
        // homebuyers' amount (maximum $10,000) 58357": "10.5 per cent to the
        // first $10,000 of an eligible home purchase made by December 31,
        // 2024", the eligibility rules those of the federal amount
        // (saskatchewan.ca, "First-time Homebuyers' Tax Credit"), so the
        // claim of line 31270 up to 10,000.
        sk.volunteerFirefightersAsFederal = true;
        sk.searchRescueAsFederal = true;
        sk.volunteerMaximum = 3000.0;
        sk.homeBuyersMaximum = 10000.0;
    }
    // Northwest Territories, form NT428 2024 (5012-C): the spouse and
    // eligible dependant amounts are the basic personal amount (17,373) less
    // the other person's whole net income; pension income "(maximum
    // $1,000)"; donations 5.9 % and 14.05 %; student loan interest (58520);
    // eligible dividends 11.5 %.
    //
    // Indexed figures: the age and disability amounts are the 2023 NT428's
    // and Worksheet NT428's (5012-C and 5012-D: "enter $8,116" up to 42,335
    // of net income, reduced by 15 % above it; "Disability amount for self
    // (claim $13,456 ...)") indexed by the territory's 2024 factor of 4.7 %
    // (the one that takes the NT428's basic personal amount from 16,593 to
    // 17,373), to the dollar: 8,497 above 44,325, and 14,088. The threshold
    // has been the federal one (42,335 in 2023, as federally). The medical
    // threshold is the federal one too ("Enter whichever is less: $2,635"
    // on the 2023 NT428, the federal figure of 2023): 2,759 for 2024.
    {
        auto& nt = row(P::NT);
        nt.spouseAmount = 17373.0;
        nt.spouseIncomeAllowed = 0.0;
        nt.ageAmount = 8497.0;
        nt.ageThreshold = 44325.0;
        nt.disabilityAmount = 14088.0;
        nt.medicalCap = 2759.0;
        nt.pensionMaximum = 1000.0;
        nt.donationFirstRate = 0.059;
        nt.donationRestRate = 0.1405;
        nt.eligibleDividendRate = 0.115;
        nt.studentLoanInterest = true;
    }
    // Nunavut, form NU428 (5014-C): eligible dividends 5.51 %; donations 4 %
    // on the first 200 and 11.5 % on the rest (line 58969: the lowest and
    // the top rate of Part A). The spouse and eligible dependant amounts are
    // the basic personal amount, 18,767, less the other person's whole net
    // income (lines 11 to 16: "Base amount" less the net income, at most the
    // basic personal amount).
    //
    // Indexed figures: the age amount is the 2023 NU428's "(maximum
    // $11,442)" indexed by Nunavut's 2024 factor of 4.7 % (the one that
    // takes the NU428's basic personal amount from 17,925 to 18,767), to the
    // dollar 11,980, less 15 % of net income above the federal threshold,
    // 44,325 (the agency's 2022 TD1NU: "$10,764" up to "$39,826", the
    // federal threshold of that year). The pension income amount is the
    // lesser of the pension income and 2,000, not indexed (the 2022 TD1NU:
    // "enter $2,000, or your estimated annual pension income, whichever is
    // less"). Its disability, caregiver and medical figures of 2024 are not
    // in this table: those credits are named when claimed.
    {
        auto& nu = row(P::NU);
        nu.eligibleDividendRate = 0.0551;
        nu.donationFirstRate = 0.04;
        nu.donationRestRate = 0.115;
        nu.spouseAmount = 18767.0;
        nu.spouseIncomeAllowed = 0.0;
        nu.ageAmount = 11980.0;
        nu.ageThreshold = 44325.0;
        nu.pensionMaximum = 2000.0;
        // The amount for young children: "Number of children 63710 x $1,200
        // = 58230" (NU428 2023, Part B line 18; line 58230 on the 2024 form),
        // 1,200 for each child less than six years of age at the end of the
        // year, claimed by the spouse with the lower net income (the agency's
        // "Nunavut tax information" for 2024, line 58230); not indexed.
        nu.youngChildYearly = 1200.0;
        // What the claimant's return cannot use of it passes to the other
        // spouse on Schedule NU(S2), beside the age, pension, disability and
        // tuition amounts: "Amount for young children less than 6 years of
        // age: Enter the amount from line 58230 of their Form NU428" (line
        // 59000 of the schedule; line 5900, from line 5823, on the agency's
        // 2015 Schedule NU(S2)), set against the spouse's taxable income
        // less their basic personal amount and their CPP and EI amounts.
        nu.youngChildrenTransferable = true;
    }
    return rows;
}

// The provincial Schedule 11 of 2024 by province. Every province claims
// the unused amounts of earlier years. Sources:
//   Ontario: the 2024 Schedule ON(S11) has only the unused Ontario amounts
//     (line 1), set against taxable income up to 51,446 or the ON428 tax
//     divided by 5.05 %, less lines 58040 to 58480 of the ON428.
//   Saskatchewan: the 2024 Schedule SK(S11) has only the unused amounts
//     (line 1), against taxable income up to 52,057 or the SK428 tax divided
//     by 10.5 %, less lines 58040 to 58480; the agency's "Saskatchewan tax
//     information for 2024", line 58560: "for
//     2018 and later tax years, tuition and education amounts have been
//     eliminated".
//   British Columbia: gov.bc.ca "2024 Basic personal income tax credits"
//     (Tuition: actual, not indexed), the agency's BC428 line 58560
//     information (line 59140
//     of Schedule BC(S11) is the federal amount already reduced by the
//     Canada training credit), and the B.C. education and textbook amounts
//     ended on January 1, 2019 (gov.bc.ca).
//   New Brunswick: the tuition amount reintroduced for 2019 and later years
//     (the agency's "New Brunswick tax information", line 58560), without
//     the education amount ended with it for 2017: the 2024 NB428 names its
//     line 58600 "Tuition amounts transferred from a child or grandchild"
//     (the forms of the provinces that kept an education amount read
//     "Tuition and education amounts"), and the Schedule NB(S11) (2023, the
//     latest copy at hand) adds this year's fees to the unused amounts with
//     no line for months of study (its line 3, the total available, follows
//     lines 1 and 2). Months of study add nothing in New Brunswick.
//   Prince Edward Island: the 2024 Schedule PE(S11): line 2 from line 8 of
//     the federal Schedule 11, education 120 a month part-time (59160) and
//     400 a month full-time (59180).
//   Nunavut: the 2024 Schedule NU(S11): line 2 from line 8 of the federal
//     Schedule 11; part-time education 120 and textbook 20 a month (lines 3
//     and 4), full-time education and textbook amounts on lines 6 and 7.
//     The full-time figures, 400 and 65 a month, are those of the agency's
//     2009 Schedule NU(S11) (5014-S11, lines 6 and 7, "Number of months from
//     column C x $400" and "x $65"), whose part-time figures (120 and 20,
//     lines 3 and 4) the 2024 schedule keeps unchanged: the territory has
//     not indexed them since.
//   Alberta: the 2024 Schedule AB(S11) has only the unused amounts (line 1),
//     against taxable income up to 148,269 or the AB428 tax divided by 10 %,
//     less lines 58040 to 58480.
//   Yukon: the Schedule YT(S11) takes this year's amount from line 8 of the
//     federal Schedule 11 (its line 59140), with no education or textbook
//     amount (ended with the federal ones for 2017). The agency's "Yukon tax
//     information for 2024", line 58600: a parent may claim "all or part of
//     the unused 2024 tuition amounts" of a child; "The maximum amount each
//     student can transfer to you is $5,000 minus the current year's amount
//     that they claimed" (the student's line 59200 of Schedule YT(S11)), as
//     on line 32400 of the return, whose amount the YT428 takes. Yukon's
//     basic and other amounts are the federal ones, so the student's claim
//     and transfer are the federal figures too.
//   Manitoba, Nova Scotia, Newfoundland and Labrador and the Northwest
//     Territories: their 2024 forms 428 keep line 58560 for this year's
//     tuition and line 58600 for a child's transfer of it ("Tuition and
//     education amounts"), so the fees (line 8 of the federal Schedule 11,
//     as every provincial Schedule 11 takes them) are claimed; Manitoba's
//     education amount and transfer limit are in its row. The monthly
//     education amounts of the other three 2024 Schedules 11 and their
//     maximum transferable were not confirmed (a return with months of
//     study, or a transfer, is told so): Nova Scotia indexed none of its
//     amounts before 2025 (novascotia.ca, "Personal income tax rates and
//     indexation": indexation "effective starting with the 2025 tax year"),
//     and Newfoundland and Labrador indexes its credits "except education"
//     (gov.nl.ca, "Personal Income Tax", 2023 and 2024 amounts), so each
//     2024 figure is the one its Income Tax Act fixes; but neither Act's
//     education credit section, nor a Schedule NS(S11) or NL(S11) of any
//     year, could be read. The Northwest Territories' 2009 Schedule NT(S11)
//     (5012-S11) had 400 a full-time and 120 a part-time month, but no 2024
//     schedule nor the territory's statement that they are not indexed was
//     at hand.
//   Line 58600 of every form that keeps this year's amount (all but
//     Ontario's, Alberta's and Saskatchewan's) takes the provincial amount
//     each child designated, "as shown on their Form T2202" (the agency's
//     provincial tax information, line 58600): the child's own provincial
//     Schedule 11 works it out and limits it, so it needs no figure here.
void addTuitionFigures(std::vector<ProvincialCreditTable>& rows)
{
    for (ProvincialCreditTable& t : rows) {
        switch (t.province) {
        case Province::ON:
        case Province::SK:
        case Province::AB: t.tuitionCurrentYear = false; break;
        case Province::BC:
            t.tuitionCurrentYear = true;
            t.educationFullTimeMonthly = 0.0;
            t.educationPartTimeMonthly = 0.0;
            break;
        case Province::NB:
            t.tuitionCurrentYear = true;
            t.educationFullTimeMonthly = 0.0;
            t.educationPartTimeMonthly = 0.0;
            break;
        case Province::PE:
            t.tuitionCurrentYear = true;
            t.educationFullTimeMonthly = 400.0;
            t.educationPartTimeMonthly = 120.0;
            break;
        case Province::NU:
            t.tuitionCurrentYear = true;
            t.educationFullTimeMonthly = 400.0 + 65.0;
            t.educationPartTimeMonthly = 120.0 + 20.0;
            break;
        case Province::YT:
            t.tuitionCurrentYear = true;
            t.educationFullTimeMonthly = 0.0;
            t.educationPartTimeMonthly = 0.0;
            t.tuitionTransferMaximum = 5000.0;
            t.tuitionFromChildAsFederal = true;
            break;
        case Province::MB:
        case Province::NS:
        case Province::NL:
        case Province::NT: t.tuitionCurrentYear = true; break;
        default: break;
        }
    }
}

// The dividend tax credit on other than eligible dividends (the taxable
// amount of line 12010), 2024, as a share of that amount; Ontario's is in
// its row (Worksheet ON428 line 61520, 2.9863 %) and Newfoundland and
// Labrador's 3.2 % is its worksheet's. Each is the rate its jurisdiction's
// income tax act sets, as a share of the federal gross-up, for 2024:
// Saskatchewan's 2.519 % (The Income Tax Act, 2000 (Saskatchewan)),
// Manitoba's 0.7835 %, Nova Scotia's 2.99 %, Alberta's 2.18 %, British
// Columbia's 1.96 % (15 % of the 15 % gross-up on the taxable amount of
// 115: the Income Tax Act (British Columbia)), New Brunswick's
// 2.75 %, the Northwest Territories' 6 %, Nunavut's 2.61 %, Prince Edward
// Island's 1.3 % and Yukon's 0.67 %. Those others are not yet checked
// against each 2024 worksheet 428's dividend tax credit line.
void addOtherDividendRates(std::vector<ProvincialCreditTable>& rows)
{
    struct Rate {
        Province province;
        double rate;
    };
    static const Rate kRates[] = {
        {Province::AB, 0.0218},   {Province::BC, 0.0196}, {Province::MB, 0.007835}, {Province::NB, 0.0275},
        {Province::NL, 0.032},    {Province::NS, 0.0299}, {Province::NT, 0.06},     {Province::NU, 0.0261},
        {Province::PE, 0.013},    {Province::SK, 0.02519}, {Province::YT, 0.0067},
    };
    for (ProvincialCreditTable& t : rows)
        for (const Rate& r : kRates)
            if (t.province == r.province)
                t.otherDividendRate = r.rate;
}

// The amounts for an infirm dependant 18 or older of the forms that have
// lines 58200 and 58400, 2024: {maximum, threshold} for each line.
//   New Brunswick: the 2024 Worksheet NB428, lines 58200 and 58400:
//     the amount for infirm dependants 5,686 reduced above 8,067 (base
//     amount 13,753); the caregiver amount 5,686 reduced above 19,417 (base
//     amount 25,103). Indexed figures: the 2023 worksheet's amounts by New
//     Brunswick's 2024 factor of 4.7 %.
//   Nova Scotia: "(maximum $2,798 per dependant)" and "(maximum $4,898 per
//     dependant)", the 2023 Worksheet NS428 lines 58200 and 58400,
//     above 5,683 and 13,677; Nova Scotia indexes its credits only from 2025
//     (its 2024-25 budget, novascotia.ca), so 2024 keeps them.
//   Alberta: indexed figures: the 2023 Worksheet AB428 (5009-D: base
//     amounts 20,190 and 31,489, "(maximum $12,158 per dependant)" each)
//     raised by Alberta's 2024 factor of 4.2 %, the one the age threshold
//     above takes: maximum 12,669 (the agency's 2024 TD1AB, "Amount for
//     infirm dependants" and "Caregiver amount"), bases 21,038 and 32,812,
//     so thresholds 8,369 and 20,143.
void addInfirmDependantFigures(std::vector<ProvincialCreditTable>& rows)
{
    struct Figures {
        Province province;
        double infirmMaximum, infirmThreshold, caregiverMaximum, caregiverThreshold;
    };
    static const Figures kFigures[] = {
        {Province::NB, 5686.0, 8067.0, 5686.0, 19417.0},
        {Province::NS, 2798.0, 5683.0, 4898.0, 13677.0},
        {Province::AB, 12669.0, 8369.0, 12669.0, 20143.0},
    };
    // Alberta's, Manitoba's and Saskatchewan's forms have no amount for
    // infirm children under 18 (the federal line 30500): Part B of the 2024
    // AB428, MB428 and SK428 has no such line. Nor have the territories'
    // NT428 and NU428: their Part B goes from line 58200 (with Nunavut's
    // 58230) to the premiums, the pension income amount (58360) and the
    // caregiver amount (58400), then the disability lines, and the agency's
    // lines of the NU428 are 58120, 58160, 58200, 58230, 58400, 58440,
    // 58480, 58560, 58600, 58689 and 58729 ("Nunavut tax information");
    // the same on the 2023 forms. The children's caregiver amount is
    // federal only there, as in the other provinces but Yukon.
    for (ProvincialCreditTable& t : rows)
        if (t.province == Province::AB || t.province == Province::MB || t.province == Province::SK
            || t.province == Province::NT || t.province == Province::NU)
            t.noInfirmChildrenAmount = true;
    for (ProvincialCreditTable& t : rows)
        for (const Figures& f : kFigures)
            if (t.province == f.province) {
                t.infirmDependantAmount = f.infirmMaximum;
                t.infirmDependantThreshold = f.infirmThreshold;
                t.inHomeCaregiverAmount = f.caregiverMaximum;
                t.inHomeCaregiverThreshold = f.caregiverThreshold;
            }
}

const std::vector<ProvincialCreditTable>& tables()
{
    static const std::vector<ProvincialCreditTable> all = [] {
        std::vector<ProvincialCreditTable> rows = buildTables();
        addTuitionFigures(rows);
        addOtherDividendRates(rows);
        addInfirmDependantFigures(rows);
        return rows;
    }();
    return all;
}

} // namespace

const ProvincialCreditTable* provincialCredits2024(Province province)
{
    for (const ProvincialCreditTable& t : tables())
        if (t.province == province)
            return &t;
    return nullptr;
}

double provincialAgeAmount(const ProvincialCreditTable& table, double netIncome, const ResidentDays& resident)
{
    if (!table.ageAmount)
        return 0.0;
    const double threshold = prorateByDays(table.ageThreshold, resident);
    const double reduction = roundCents(positivePart(netIncome - threshold) * kAgeReductionRate);
    return roundCents(positivePart(prorateByDays(*table.ageAmount, resident) - reduction));
}

double provincialSpouseAmount(const ProvincialCreditTable& table, double otherNetIncome)
{
    if (!table.spouseAmount)
        return 0.0;
    const double base = *table.spouseAmount + table.spouseIncomeAllowed;
    return roundCents(std::min(*table.spouseAmount, positivePart(base - positivePart(otherNetIncome))));
}

bool provincialMedicalThresholdKnown(const ProvincialCreditTable& table, double netIncome)
{
    if (table.medicalCap)
        return true;
    return table.medicalCapAtLeast
           && roundCents(positivePart(netIncome) * kMedicalIncomeShare) <= *table.medicalCapAtLeast;
}

double provincialMedicalThreshold(const ProvincialCreditTable& table, double netIncome)
{
    if (!provincialMedicalThresholdKnown(table, netIncome))
        return 0.0;
    const double share = roundCents(positivePart(netIncome) * kMedicalIncomeShare);
    return table.medicalCap ? std::min(*table.medicalCap, share) : share;
}

double provincialMedicalAmount(const ProvincialCreditTable& table, double expenses, double netIncome)
{
    if (!provincialMedicalThresholdKnown(table, netIncome))
        return 0.0;
    return roundCents(positivePart(expenses - provincialMedicalThreshold(table, netIncome)));
}

double provincialCaregiverAmount(const ProvincialCreditTable& table, double dependantNetIncome)
{
    if (!table.caregiverAmount)
        return 0.0;
    const double over = positivePart(dependantNetIncome - table.caregiverThreshold);
    return roundCents(positivePart(*table.caregiverAmount - over));
}

namespace {
double reducedAmount(const std::optional<double>& maximum, double threshold, double income)
{
    if (!maximum)
        return 0.0;
    return roundCents(positivePart(*maximum - positivePart(income - threshold)));
}
} // namespace

double provincialInfirmDependantAmount(const ProvincialCreditTable& table, double dependantNetIncome)
{
    return reducedAmount(table.infirmDependantAmount, table.infirmDependantThreshold, dependantNetIncome);
}

double provincialInHomeCaregiverAmount(const ProvincialCreditTable& table, double dependantNetIncome)
{
    return reducedAmount(table.inHomeCaregiverAmount, table.inHomeCaregiverThreshold, dependantNetIncome);
}

std::optional<double> provincialDisabilitySupplement(const ProvincialCreditTable& table, double careExpenses)
{
    if (!table.disabilitySupplement)
        return std::nullopt;
    if (!isPresentAmount(careExpenses))
        return *table.disabilitySupplement;
    if (!table.disabilitySupplementThreshold)
        return std::nullopt;
    const double over = positivePart(careExpenses - *table.disabilitySupplementThreshold);
    return roundCents(positivePart(*table.disabilitySupplement - over));
}

double provincialDisabilityTransfer(const ProvincialCreditTable& table, bool under18, double careExpenses,
                                    double dependantTaxableIncome, double dependantBasicAmount)
{
    if (!table.disabilityAmount)
        return 0.0;
    const double supplement = under18 ? provincialDisabilitySupplement(table, careExpenses).value_or(0.0) : 0.0;
    const double amount = *table.disabilityAmount + supplement;
    const double needed = positivePart(dependantTaxableIncome - dependantBasicAmount);
    return roundCents(positivePart(amount - needed));
}

double provincialDonationCredit(const ProvincialCreditTable& table, double donations, double taxableIncome)
{
    if (!table.donationFirstRate || !table.donationRestRate)
        return 0.0;
    const double gifts = positivePart(donations);
    const double first = std::min(gifts, kDonationFirstPart);
    const double rest = gifts - first;
    const double top =
        table.donationTopRate ? std::min(rest, positivePart(taxableIncome - table.donationTopFrom)) : 0.0;
    return roundCents(roundCents(first * *table.donationFirstRate)
                      + roundCents((rest - top) * *table.donationRestRate)
                      + roundCents(top * table.donationTopRate.value_or(0.0)));
}

// Nova Scotia's additional amounts for taxable income under 75,000, since
// 2018: 3,000 more on the basic, spouse and eligible dependant amounts and
// an age supplement of 1,465, each phased out from 25,000 of taxable income.
// Sources: novascotia.ca ("Basic Personal Amount", "Age Amount
// Supplement"), the Income Tax Act (Nova Scotia), and the NS428 2024 and its
// worksheet (lines 58040, 58080, 58120 and 58160: supplement 3,000 less 6 %
// of taxable income above 25,000).
namespace {
constexpr double kNsAdditional = 3000.0;
constexpr double kNsPhaseOutFrom = 25000.0;
constexpr double kNsPhaseOutRate = 0.06;
constexpr double kNsAgeSupplement = 1465.0;
constexpr double kNsAgePhaseOutRate = 0.0293;

double nsPhaseOut(double taxableIncome, double rate)
{
    return roundCents(positivePart(taxableIncome - kNsPhaseOutFrom) * rate);
}
} // namespace

double novaScotiaAdditionalPersonalAmount(double taxableIncome)
{
    return roundCents(positivePart(kNsAdditional - nsPhaseOut(taxableIncome, kNsPhaseOutRate)));
}

double novaScotiaAdditionalDependantAmount(double taxableIncome, double otherNetIncome)
{
    return roundCents(positivePart(kNsAdditional - positivePart(otherNetIncome)
                                   - nsPhaseOut(taxableIncome, kNsPhaseOutRate)));
}

double novaScotiaAgeSupplement(double taxableIncome)
{
    return roundCents(positivePart(kNsAgeSupplement - nsPhaseOut(taxableIncome, kNsAgePhaseOutRate)));
}

// The Nova Scotia age tax credit, 1,000 for 2014 and later years, for a
// resident 65 or older on December 31 with taxable income (line 26000)
// below 24,000. Sources: novascotia.ca, "Age Tax Credit"; the NS428 Part C
// line "Age tax credit (if you were born in 1958 or earlier and your taxable
// income is less than $24,000) Claim $1,000", its last line before line
// 42800 (the 2024 NS428).
namespace {
constexpr double kNsAgeTaxCredit = 1000.0;
constexpr double kNsAgeTaxCreditIncomeBelow = 24000.0;
} // namespace

double novaScotiaAgeTaxCredit(bool age65, double taxableIncome)
{
    return age65 && taxableIncome < kNsAgeTaxCreditIncomeBelow ? kNsAgeTaxCredit : 0.0;
}

double provincialTuitionRateTestIncome(double taxableIncome, double taxOnTaxableIncome, double firstBracketTop,
                                       double lowestRate)
{
    if (taxableIncome <= firstBracketTop || lowestRate <= 0.0)
        return roundCents(positivePart(taxableIncome));
    return roundCents(positivePart(taxOnTaxableIncome) / lowestRate);
}

} // namespace taxrules
