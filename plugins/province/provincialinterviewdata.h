#pragma once

#include "companion/forms/ctaxdata_form.h"
#include "companion/forms/dependantinfostruct.h"
#include "companion/rules/provincialcredits2024.h"

// The province's interview data (kind 6): the answers the provincial
// credits of most provinces start from. The plug-in makes and frees it, and
// reads the refundable credits it feeds (line 47900) from it.
class ProvincialInterviewData : public CTaxData_Form
{
public:
    static constexpr int kInterviewKind = 6;

    ProvincialInterviewData() : CTaxData_Form(FROM_TAXWIZARD, kInterviewKind) {}

    // Amounts paid (rent, property tax, transit, contributions) are never
    // below zero; the T1's copies of them say the same.
    CFloatField rentPaid{this, 1, "rentPaid", "", "Rent paid for your principal residence in 2024",
                         fld::Section("Housing").neverNegative()};
    CIntField rentMonths{this, 4, "rentMonths", "60575",
                         "Months of 2024 for which you paid rent for your home in the province"};
    CFloatField propertyTaxPaid{this, 2, "propertyTaxPaid", "", "Property tax paid for your principal residence in 2024",
                                fld::NeverNegative()};
    // Only the plug-in of the province the return is placed in (the new-return
    // wizard's, or a change of province's) makes this page: its person lives
    // there, and most lived there all year.
    CBoolField residentAllYear{this, 3, "residentAllYear", "", "Resident of the province all of 2024",
                               fld::Section("Residence").start(1)};
    CFloatField transitCosts{this, 5, "transitCosts", "63100",
                             "Amount paid for your own use of Ontario public transit in 2024 (65 or older)",
                             fld::Section("Public transit").neverNegative()};
    CBoolField infirmDependantsLivedWithYou{this, 6, "infirmDependantsLivedWithYou", "58400",
                                            "The infirm dependants 18 or older you claim for, and the parents or "
                                            "grandparents born in 1959 or earlier listed among your dependants, lived "
                                            "with you in 2024 (caregiver amount)",
                                            fld::Section("Dependants")};
    // The answer above as the Dependants page's months last gave it (-1:
    // never given). While the answer is the one given, it follows the
    // months; one the user changed is the user's from then on. It is kept
    // with the return like the answers: without it, a No the user gave
    // over the months' Yes would be taken, on reopening, as not answered
    // yet and turned back to Yes. A return saved before it was kept reads
    // -1: its kept No follows the months, its kept Yes is the user's.
    CIntField livedWithFromMonths{this, 21, "livedWithFromMonths", "", "Lived-with answer given from the months",
                                  fld::Hidden().start(-1)};
    CFloatField politicalContributions{this, 7, "politicalContributions", "",
                                       "Contributions made in 2024 to the province's or territory's registered "
                                       "political parties and candidates",
                                       fld::Section("Political contributions").neverNegative()};
    // Nova Scotia's volunteer firefighters and ground search and rescue tax
    // credit goes to the volunteers the fire chief or the ground search and
    // rescue president names on the report filed with the province (the
    // province's own list, not the federal 200 hours); only the volunteer
    // knows whether they are on it. (Id after a gap kept for other answers.)
    CBoolField onVolunteerList{this, 20, "onVolunteerList", "",
                               "You served at least 6 months of 2024 as a volunteer firefighter or ground search "
                               "and rescue volunteer, and your fire chief or search and rescue president named you "
                               "on the report filed with the province for 2024",
                               fld::Section("Volunteer firefighters and ground search and rescue")};

    // Starts the lived-with question from what the Dependants page says:
    // every dependant it covers (an infirm dependant 18 or older, a parent
    // or grandparent 65 or older) lived with the claimant some months of
    // the year. An answer the user gave stays.
    void followDependantsMonths(const DependantInfoStruct* dependants)
    {
        const int given = livedWithFromMonths.m_value;
        const int answer = infirmDependantsLivedWithYou.m_value ? 1 : 0;
        if (given >= 0 ? answer != given : answer != 0)
            return;
        const int fromMonths = livedWithByMonths(dependants) ? 1 : 0;
        infirmDependantsLivedWithYou.m_value = fromMonths != 0;
        livedWithFromMonths.m_value = fromMonths;
    }

    static bool livedWithByMonths(const DependantInfoStruct* dependants)
    {
        bool covered = false;
        for (int d = 0; dependants && d < dependants->GetCount(); ++d) {
            const DependantInfo* info = dependants->GetAt(d);
            // An entry with a relationship is in use; an empty one has none.
            if (!info || info->relationship == DEP_REL_NONE)
                continue;
            const int age = info->ageAtYearEnd();
            const bool asked = (info->infirm && age >= 18) || (info->relationship == DEP_REL_PARENT && age >= 65);
            if (!asked)
                continue;
            if (info->count < 1.0)
                return false;
            covered = true;
        }
        return covered;
    }

    // Shows only the questions the province asks: a question one province's
    // own credit needs stays off the page elsewhere (its answer, kept, counts
    // for nothing there). Whether infirm dependants lived with the claimant
    // matters only on the forms whose caregiver amount is line 58400 beside
    // line 58200; British Columbia, Ontario and Yukon have a caregiver line
    // of their own, which asks nothing of the kind.
    void askAsProvince(int province)
    {
        static const struct {
            CField& (*field)(ProvincialInterviewData&);
            bool (*asks)(int province);
        } kAskedWhere[] = {
            {[](ProvincialInterviewData& d) -> CField& { return d.transitCosts; },
             [](int p) { return p == PROV_ON; }},
            {[](ProvincialInterviewData& d) -> CField& { return d.onVolunteerList; },
             [](int p) { return p == PROV_NS; }},
            {[](ProvincialInterviewData& d) -> CField& { return d.infirmDependantsLivedWithYou; },
             [](int p) {
                 const taxrules::ProvincialCreditTable* credits =
                     taxrules::provincialCredits2024(taxrules::provinceFromNumber(p));
                 return credits && credits->infirmDependantAmount && credits->inHomeCaregiverAmount;
             }},
        };
        for (const auto& row : kAskedWhere) {
            CField& field = row.field(*this);
            field.setFlags(row.asks(province) ? field.flags() & ~unsigned(FieldHidden)
                                              : field.flags() | FieldHidden);
        }
    }
};
