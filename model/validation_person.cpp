// Whole-return validation of one person: every slip and form validates
// itself, then the program's own checks of the whole return run into one
// record. Nothing here changes the return: the slip totals are taken in the
// read-only mode that creates no form.
#include <memory>
#include <set>

#include "companion/forms/catalogue.h"
#include "companion/forms/t1/taxdata_t1new.h"
#include "model/individualtaxdata.h"
#include "model/jointshares.h"
#include "model/notcomputed.h"
#include "model/slipcalc.h"
#include "model/validation_checks.h"
#include "model/validationrecord.h"

namespace {

constexpr ENUMTYPE_FORM kT2091 = 147;
constexpr ENUMTYPE_FORM kT2091Trust = 160;

// Asks one object to validate itself; the record goes to out only when the
// object says it stays.
void validateItem(CTaxData_Form* object, int source, int itemType, int itemId, unsigned char purpose,
                  std::list<_STRUCT_FORM_VALIDATE_INFO*>& out)
{
    if (!object)
        return;
    auto record = std::make_unique<_STRUCT_FORM_VALIDATE_INFO>();
    const bool ownRules = object->Validate(purpose, record->messages);
    // A share the object cannot hold is the object's own fault: its record
    // leads to it, at the share's box.
    const bool share = jointshare::checkRange(*object, record->messages);
    if (ownRules || share) {
        record->source = source;
        record->itemType = itemType;
        record->itemId = itemId;
        out.push_back(record.release());
    }
}

} // namespace

int IndividualTaxData::Validate(unsigned char edition, std::list<_STRUCT_FORM_VALIDATE_INFO*>& out)
{
    TaxData_T1New* t1 = GetT1();
    const bool bankrupt = t1 && t1->IsBankrupt();

    for (STRUCT_SLIPDATA_ITEM_2004* item : m_slipList)
        validateItem(item->data, VALIDATE_SOURCE_SLIP, item->type, item->id, edition, out);
    for (STRUCT_FORMDATA_ITEM_2004* item : m_formList) {
        // A bankrupt person's return carries the forms of the period as they
        // are; only the principal-residence designations are still checked.
        if (bankrupt && IsSFDForm(item->type) && item->type != kT2091 && item->type != kT2091Trust)
            continue;
        validateItem(item->data, VALIDATE_SOURCE_FORM, item->type, item->id, edition, out);
    }
    if (!t1)
        return int(out.size());

    STRUCT_SLIPDATA_CALCULATION totals;
    std::set<ENUMTYPE_FORM> unused;
    PrepareSlipsBeforeCalculate(totals, unused, false);

    auto record = std::make_unique<_STRUCT_FORM_VALIDATE_INFO>();
    record->source = VALIDATE_SOURCE_PERSON;
    validation::PersonCheckContext context{*this, *t1, totals, edition, *record};
    validation::checkSlipsSettingsFamilyAndCredits(context);
    validation::checkSchedulesAndInvestmentForms(context);
    validation::checkBenefitsRrspAndReserves(context);
    validation::checkMinimumTaxAndStatements(context);
    // What the calculation could not carry into the return is an error too.
    ValidateCalculationInputs(record->messages);
    record->removeDuplicateMessages();
    // What the program leaves out is listed apart, after the errors: a
    // note, not an error.
    auto notes = std::make_unique<_STRUCT_FORM_VALIDATE_INFO>();
    notes->source = VALIDATE_SOURCE_NOT_COMPUTED;
    takeNotComputedNotes(record->messages, notes->messages);
    // A final return says so, with its due date and the optional returns
    // this program does not prepare: a note, as nothing typed changes it.
    const QString finalReturn = t1->finalReturnNote();
    if (!finalReturn.isEmpty())
        notes->messages.push_front(CString(finalReturn));
    if (!record->messages.empty())
        out.push_back(record.release());
    if (!notes->messages.empty())
        out.push_back(notes.release());
    return int(out.size());
}
