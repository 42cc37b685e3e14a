#pragma once

// The amount for an eligible dependant (line 30400) as the return claims it
// by itself from the family's dependant table, the way the spouse amount is
// claimed when the return allows it.

struct DependantInfo;
struct DependantInfoStruct;
class IndividualTaxData;
class TaxData_T1New;
class QString;

namespace eligibledependant {

// Whether the entry may be claimed for at line 30400 by a person without a
// spouse, as the agency sets the conditions (canada.ca, "Line 30400 -
// Amount for an eligible dependant", 2024): a parent or grandparent; or a
// child, grandchild, brother or sister who was under 18 at some time in the
// year or had an impairment in physical or mental functions. A niece,
// nephew, aunt, uncle or anyone else does not qualify. Living together in a
// home the claimant maintained is what the table's entries are for.
bool mayBeClaimed(const DependantInfo& dependant);

// The entry of the table that gives the largest claim (the claimant's basic
// personal amount, plus the caregiver top-up for an infirm dependant 18 or
// older, less the dependant's net income), the first on a tie; null when no
// entry qualifies or every claim would be nil.
const DependantInfo* bestClaim(const DependantInfoStruct* dependants, double claimantNetIncome);

// The used entry of the table whose first and last name are the name given
// (blanks and case aside), or null.
const DependantInfo* entryNamed(const DependantInfoStruct* dependants, const QString& name);

// Whether the person may claim the amount at all: no spouse or common-law
// partner on the T1, and no spouse amount claimed. A coupled return is a
// household of two spouses, so neither claims it by itself.
bool personMayClaim(IndividualTaxData& person, const TaxData_T1New& t1);

// The dependant the return claims for by itself, or null.
const DependantInfo* dependantToClaim(IndividualTaxData& person);

// Makes the claim on Schedule 5 (creating the schedule when the return
// claims and has none, unless the user removed it) or takes the return's
// own claim back. Returns the number of forms added.
int claimByDefault(IndividualTaxData& person);

} // namespace eligibledependant
