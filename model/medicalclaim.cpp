#include "model/medicalclaim.h"

#include "companion/forms/t1/taxdata_t1new.h"
#include "companion/rules/money.h"
#include "model/cfamilytaxdata.h"
#include "model/returnchanges.h"

void exchangeMedicalClaim(TaxData_T1New& taxpayer, TaxData_T1New& spouse)
{
    for (TaxData_T1New* t1 : {&taxpayer, &spouse}) {
        // The question is for a couple in one file only.
        t1->MedicalClaimAll.setFlags(t1->MedicalClaimAll.flags() & ~unsigned(FieldHidden));
        t1->MedicalFromSpouse.m_value = 0.0;
        t1->MedicalClaimedBySpouse.m_value = 0;
    }
    const int claimant = medicalClaimant(taxpayer, spouse);
    if (claimant == 0)
        return;
    TaxData_T1New& claims = claimant == 1 ? taxpayer : spouse;
    TaxData_T1New& gives = claimant == 1 ? spouse : taxpayer;
    // Expenses of a period the giver cannot claim this year count nowhere.
    if (gives.medicalPeriodClaimable()) {
        claims.MedicalFromSpouse.m_value = gives.medicalEnteredHere();
        claims.line33199MedicalOtherDependants.m_value =
            taxrules::roundCents(claims.line33199MedicalOtherDependants.m_value +
                                 taxrules::positivePart(gives.line33199MedicalOtherDependants.m_value));
    }
    gives.line33199MedicalOtherDependants.m_value = 0.0;
    gives.MedicalClaimedBySpouse.m_value = 1;
}

void setMedicalClaimant(TaxData_T1New& taxpayer, TaxData_T1New& spouse, int claimant)
{
    taxpayer.MedicalClaimAll.m_value = claimant == 1 ? 1 : 0;
    spouse.MedicalClaimAll.m_value = claimant == 2 ? 1 : 0;
}

int medicalClaimant(const TaxData_T1New& taxpayer, const TaxData_T1New& spouse)
{
    if (taxpayer.MedicalClaimAll.m_value == 1)
        return 1;
    return spouse.MedicalClaimAll.m_value == 1 ? 2 : 0;
}

bool writeMedicalClaimant(CFamilyTaxData& family, int claimant)
{
    if (!family.IsCoupledReturn() || !family.getTaxpayer() || !family.getSpouse())
        return false;
    TaxData_T1New* taxpayer = family.getTaxpayer()->GetT1();
    TaxData_T1New* spouse = family.getSpouse()->GetT1();
    if (!taxpayer || !spouse || medicalClaimant(*taxpayer, *spouse) == claimant)
        return false;
    ReturnChangeGuard change(family.changes());
    setMedicalClaimant(*taxpayer, *spouse, claimant);
    family.Calculate(-1, nullptr);
    return true;
}
