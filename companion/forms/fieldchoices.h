#pragma once

// Lists of choices shared by the int fields of several forms ("value:text").
namespace choices {

// A question starts unanswered (kNotAnswered): a new return must not answer
// "Yes" for the user. The stored values of the answers are 0 Yes and 1 No.
constexpr int kNotAnswered = -1;
constexpr int kYes = 0;
constexpr int kNo = 1;
constexpr const char* kYesNo = "-1:Not answered|0:Yes|1:No";
// The same question for a flag stored as 0 no, any other value yes: its
// readers test for zero, so "Not answered" must store 0 as well (a stored 0
// is shown as "No").
constexpr const char* kYesNoFlag = "0:Not answered|1:Yes|0:No";
// Whether a pension slip's amounts are eligible pension income: what the
// calculation counts for line 31400 and may split on form T1032 (the
// agency's "Line 31400 - Pension income amount" charts of eligible pension
// and annuity income, under 65 and 65 or older).
// T4A: box 16, a registered pension plan's life annuity, qualifies at any
// age, so a slip nobody answered (stored 0) counts it. 1 is the earlier
// "Yes", which also counts boxes 24, 133 and 194 before 65 (received after a
// spouse's death); 2 leaves box 16 out (an employee benefit plan's payment
// with a box 109).
constexpr int kT4aBox16Eligible = 0;
constexpr int kT4aAllEligible = 1;
constexpr int kT4aBox16NotEligible = 2;
constexpr const char* kT4aPensionEligibility =
    "0:Yes|1:Yes, with boxes 24, 133 and 194 before 65 (after a spouse's death)|2:No";
// T4RIF: RRIF amounts qualify at 65 or older, and before 65 only when
// received because of a spouse's death. The calculation shows the age rule
// as its own answer (kRrifAt65), which goes back to No before 65.
constexpr int kRrifNotEligible = 0;
constexpr int kRrifAfterSpouseDeath = 1;
constexpr int kRrifAt65 = 2;
constexpr const char* kT4rifPensionEligibility =
    "0:No|1:Yes, before 65 (after a spouse's death)|2:Yes (65 or older)";
// A switch stored as "do not" (any value but 0), asked as "do". Its words are
// not the bare Yes/No of a question, which starts unanswered: this one is a
// setting whose default (0, estimate) every new return starts with.
constexpr const char* kEstimateCcb = "0:Yes, estimate it|1:No, leave it out";
constexpr const char* kLanguage = "0:English|1:French";
constexpr const char* kMaritalStatus =
    "0:Married|1:Living common-law|2:Widowed|3:Divorced|4:Separated|5:Single";
constexpr const char* kProvince =
    "0:None|1:Alberta|2:British Columbia|3:Manitoba|4:New Brunswick|5:Newfoundland and Labrador|"
    "6:Nova Scotia|7:Northwest Territories|8:Nunavut|9:Ontario|10:Prince Edward Island|11:Quebec|"
    "12:Saskatchewan|13:Yukon";
// A dependant's relationship to the taxpayer, as the family's dependant table
// codes it (0: the entry is not filled in).
constexpr const char* kRelationship = "0:Not entered|1:Son or daughter|2:Grandchild|3:Parent or grandparent|"
                                      "4:Brother or sister|5:Niece, nephew, aunt or uncle|6:Other";
// The twelve months whose medical expenses are claimed: they must end in the
// tax year, and most people claim the calendar year (the stored 0 every
// return starts with).
constexpr const char* kMedicalPeriod = "0:The calendar year 2024|1:Another 12-month period ending in 2024";
constexpr const char* kPensionPlan = "0:None|1:Canada Pension Plan|2:Quebec Pension Plan";

}  // namespace choices
