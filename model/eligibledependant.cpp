#include "model/eligibledependant.h"

#include <QDate>
#include <QString>

#include "companion/forms/dependantinfostruct.h"
#include "companion/forms/schedules/taxdata_sch5.h"
#include "companion/forms/t1/taxdata_t1new.h"
#include "companion/rules/federalcredits.h"
#include "companion/rules/federalprograms2024.h"
#include "companion/rules/money.h"
#include "model/calcsteps_common.h"
#include "model/individualtaxdata.h"

namespace eligibledependant {

namespace {

constexpr int kAdultAge = 18;

// Under 18 on some day of the year: the 18th birthday came after January 1.
bool under18DuringYear(const QDate& birth)
{
    return birth.isValid() && birth.year() <= TAX_YEAR && birth.addYears(kAdultAge) > QDate(TAX_YEAR, 1, 1);
}

double claimFor(const DependantInfo& dependant, double ownBasicAmount)
{
    const int age = dependant.ageAtYearEnd();
    const bool infirmAdult = dependant.infirm != 0 && age >= kAdultAge;
    return taxrules::spouseOrDependantAmount(ownBasicAmount + (infirmAdult ? taxrules::caregiverTopUp() : 0.0),
                                             dependant.netIncome);
}

} // namespace

const DependantInfo* entryNamed(const DependantInfoStruct* dependants, const QString& name)
{
    const QString wanted = name.simplified().toCaseFolded();
    if (!dependants || wanted.isEmpty())
        return nullptr;
    for (int i = 0; i < dependants->GetCount(); ++i) {
        const DependantInfo* entry = dependants->GetAt(i);
        if (entry && entry->isUsed()
            && QString(entry->firstName + CString(" ") + entry->lastName).simplified().toCaseFolded() == wanted)
            return entry;
    }
    return nullptr;
}

bool mayBeClaimed(const DependantInfo& dependant)
{
    switch (dependant.relationship) {
    case DEP_REL_PARENT:
        return true;
    case DEP_REL_CHILD:
    case DEP_REL_GRANDCHILD:
    case DEP_REL_SIBLING:
        return dependant.infirm != 0 || under18DuringYear(dependant.dateOfBirth);
    default:
        return false;
    }
}

const DependantInfo* bestClaim(const DependantInfoStruct* dependants, double claimantNetIncome)
{
    if (!dependants)
        return nullptr;
    const double ownBasicAmount = taxrules::basicPersonalAmount(claimantNetIncome);
    const DependantInfo* best = nullptr;
    double bestAmount = 0.0;
    for (int i = 0; i < dependants->GetCount(); ++i) {
        const DependantInfo* entry = dependants->GetAt(i);
        if (!entry || !entry->isUsed() || !mayBeClaimed(*entry))
            continue;
        const double amount = claimFor(*entry, ownBasicAmount);
        if (taxrules::isPositiveAmount(amount - bestAmount)) {
            best = entry;
            bestAmount = amount;
        }
    }
    return best;
}

bool personMayClaim(IndividualTaxData& person, const TaxData_T1New& t1)
{
    if (person.IsCoupledReturn() || t1.HasSpouse())
        return false;
    const auto* sch5 = calcsteps::formOf<TaxData_Sch5>(person, FORM_SCH5);
    return !(sch5 && sch5->ClaimSpouseAmount.m_value != 0 && t1.CanClaimSpouse());
}

const DependantInfo* dependantToClaim(IndividualTaxData& person)
{
    const TaxData_T1New* t1 = person.GetT1();
    if (!t1 || !personMayClaim(person, *t1))
        return nullptr;
    return bestClaim(person.m_pDependants, t1->line23600NetIncome.m_value);
}

int claimByDefault(IndividualTaxData& person)
{
    TaxData_T1New* t1 = person.GetT1();
    if (!t1)
        return 0;
    const DependantInfo* dependant = dependantToClaim(person);
    auto* sch5 = calcsteps::formOf<TaxData_Sch5>(person, FORM_SCH5);
    int added = 0;
    // Schedule 5 comes with the claim, as the forms the slips call for do;
    // one the user removed stays out (the check of the return then says
    // that the amount is not claimed).
    if (!sch5 && dependant && t1->Schedule5Removed.m_value == 0) {
        sch5 = formCast<TaxData_Sch5>(person.GetFormData(FORM_SCH5, true));
        added = sch5 ? 1 : 0;
    }
    if (sch5) {
        sch5->takeDependantFromTable(dependant);
        // A claim the user made names its dependant: the shared custody is
        // that entry's of the table.
        if (sch5->dependantClaimAnsweredByUser())
            sch5->takeSharedCustodyFrom(entryNamed(person.m_pDependants, QString(sch5->DependantName.m_value)));
    }
    return added;
}

} // namespace eligibledependant
