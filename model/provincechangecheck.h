#pragma once

#include <QStringList>

class CFamilyTaxData;

// Before a change of province: the names of the provincial forms the change
// would delete (forms of another province than the new one, of each person
// that moves) that hold something the user entered. Empty when nothing
// entered would be lost.
QStringList provincialFormsWithEntries(const CFamilyTaxData& family, int newProvince, bool both);

// The T4 slips of the persons that move (as for the forms above) whose
// province of employment (box 10) is the province they leave, each named
// as the return tree names it ("T4 - " and the employer). A change of
// province leaves the slips as the employer wrote them.
QStringList t4sEmployedIn(const CFamilyTaxData& family, int oldProvince, bool both);
