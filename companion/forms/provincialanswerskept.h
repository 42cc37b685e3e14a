#pragma once

#include <QtGlobal>
#include <cstddef>

class CBoolField;
class CField;
class CTaxData_Form;

// The province's interview answers (the "Provincial Information" page) are
// made and freed by the plug-in and are not written to the return file by
// themselves. The T1, which every return holds and saves, keeps a copy of
// each: the plug-in takes the answers into it before every calculation and
// when the page is edited, and takes them back into the page after a
// calculation and into a page made anew (after a read, a change of
// province). The credits built on the answers so come back with a saved
// return.
//
// Reached by field name, as ProvincialT1Amounts does, so that the plug-ins
// do not depend on the T1's class; a test checks both sides have every field
// named here, of the same kind.
namespace ProvincialAnswersKept {

struct Copy
{
    const char* answer; // the field of the province's interview data
    const char* kept;   // the T1's copy of it
};

constexpr Copy kCopies[] = {
    {"rentPaid", "ProvRentPaid"},
    {"rentMonths", "ProvRentMonths"},
    {"propertyTaxPaid", "ProvPropertyTaxPaid"},
    {"residentAllYear", "ProvResidentAllYear"},
    {"transitCosts", "ProvTransitCosts"},
    {"infirmDependantsLivedWithYou", "ProvInfirmDependantsLivedWithYou"},
    {"politicalContributions", "ProvPoliticalContributions"},
    {"onVolunteerList", "ProvOnVolunteerList"},
    {"livedWithFromMonths", "ProvLivedWithFromMonths"},
};

// Set on the T1 once it holds the answers: a return saved before they were
// kept has none, and its page keeps the start values it is made with.
constexpr const char* kKeptMarkField = "ProvAnswersKept";

// Every answer into its T1 copy, and the mark; false (nothing written) when
// t1 is null or not a T1.
bool keep(const CTaxData_Form& interview, CTaxData_Form* t1);
// The kept answers back into the interview data; false, and the interview
// data unchanged, when t1 is null, not a T1 or keeps no answers.
bool restore(CTaxData_Form& interview, const CTaxData_Form* t1);

// keep and restore for one interview page and one T1 whose fields are found
// by name once, when the pair is first met: a calculation copies the answers
// twice, and finding a field by its name costs far more than copying it.
// The pair is known by the objects' instance numbers, which no later object
// reuses, and by the sizes of their field tables.
class Link
{
public:
    bool keep(const CTaxData_Form& interview, CTaxData_Form* t1);
    bool restore(CTaxData_Form& interview, const CTaxData_Form* t1);

private:
    struct Pair
    {
        CField* answer;
        CField* kept;
    };

    void bind(const CTaxData_Form& interview, const CTaxData_Form& t1);

    quint64 m_interview = 0;
    quint64 m_t1 = 0;
    size_t m_interviewFields = 0;
    size_t m_t1Fields = 0;
    Pair m_pairs[sizeof(kCopies) / sizeof(kCopies[0])] = {};
    size_t m_pairCount = 0;
    CBoolField* m_mark = nullptr;
};

} // namespace ProvincialAnswersKept
