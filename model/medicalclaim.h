#pragma once

class TaxData_T1New;

// The couple's choice of who claims the medical expenses (the T1's
// MedicalClaimAll): with Yes on one return, that return claims at line
// 33099 the expenses entered on both (line 33199 moves too) and the other
// claims none; with no Yes, each return claims what is entered on it, as
// before the choice existed. Run by the couple's exchange after step 1,
// when both returns hold this pass's dependants' expenses. A Yes on both
// returns counts on the taxpayer's.
void exchangeMedicalClaim(TaxData_T1New& taxpayer, TaxData_T1New& spouse);

// The choice written into both returns: claimant is 1 for the taxpayer, 2
// for the spouse, 0 for each return claiming its own.
void setMedicalClaimant(TaxData_T1New& taxpayer, TaxData_T1New& spouse, int claimant);

// Which return claims the couple's medical expenses, as setMedicalClaimant
// numbers it.
int medicalClaimant(const TaxData_T1New& taxpayer, const TaxData_T1New& spouse);

class CFamilyTaxData;

// The choice written into a coupled family's two returns and the family
// recalculated, announced as one change; false, nothing written, for a
// family that is not coupled or that has the choice already.
bool writeMedicalClaimant(CFamilyTaxData& family, int claimant);
