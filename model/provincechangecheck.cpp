#include "model/provincechangecheck.h"

#include "companion/forms/catalogue.h"
#include "companion/forms/cfield.h"
#include "companion/forms/ctaxdata_form.h"
#include "companion/forms/slips/slips_employment.h"
#include "model/cfamilytaxdata.h"

namespace {

// Something typed: a field the user edits that is not blank.
bool holdsEntries(const CTaxData_Form& form)
{
    for (const CField* field : form.fieldList())
        if (field && !field->isReadOnly() && !field->isHidden() && !field->isBlank())
            return true;
    return false;
}

void collect(const IndividualTaxData* person, int newProvince, QStringList& out)
{
    if (!person)
        return;
    for (const STRUCT_FORMDATA_ITEM_2004* item : person->m_formList) {
        const int province = getFormProv(item->type);
        if (item->data && province > 0 && province != newProvince && holdsEntries(*item->data))
            out << QString::fromUtf8(getFormName(item->type));
    }
}

void collectT4s(const IndividualTaxData* person, int oldProvince, QStringList& out)
{
    if (!person)
        return;
    for (const STRUCT_SLIPDATA_ITEM_2004* item : person->m_slipList) {
        const auto* t4 = qobject_cast<const TaxData_Slip_T4*>(item->data);
        if (!t4 || t4->Province.m_value != oldProvince)
            continue;
        CString caption;
        t4->GetCaption(caption);
        const QString name = QString::fromUtf8(getSlipName(item->type));
        out << (QString(caption).trimmed().isEmpty() ? name : name + QStringLiteral(" - ") + QString(caption));
    }
}

// The persons a change moves: both of a couple, or the current one.
template <typename Visit>
void eachMoving(const CFamilyTaxData& family, bool both, Visit visit)
{
    if (both && family.IsCoupledReturn()) {
        visit(family.getTaxpayer());
        visit(family.getSpouse());
    } else {
        visit(family.getCurIndvTaxData());
    }
}

} // namespace

QStringList t4sEmployedIn(const CFamilyTaxData& family, int oldProvince, bool both)
{
    QStringList out;
    eachMoving(family, both, [&](const IndividualTaxData* person) { collectT4s(person, oldProvince, out); });
    return out;
}

QStringList provincialFormsWithEntries(const CFamilyTaxData& family, int newProvince, bool both)
{
    QStringList out;
    if (both && family.IsCoupledReturn()) {
        collect(family.getTaxpayer(), newProvince, out);
        collect(family.getSpouse(), newProvince, out);
    } else {
        collect(family.getCurIndvTaxData(), newProvince, out);
    }
    out.removeDuplicates();
    return out;
}
