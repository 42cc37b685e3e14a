#include "companion/forms/provincialcreditsform.h"

#include <QString>

#include "companion/forms/catalogue.h"
#include "companion/forms/ctaxdata_form.h"
#include "companion/forms/fields.h"

namespace ProvincialCreditsFormRules {

namespace {

CIntField* markOf(const CTaxData_Form* form)
{
    CField* field = form ? form->findField(QLatin1String(kAddedByCalculationField)) : nullptr;
    return field && (field->kind() == FieldKind::Int || field->kind() == FieldKind::Bool)
               ? static_cast<CIntField*>(field)
               : nullptr;
}

} // namespace

ENUMTYPE_FORM creditsFormType(ENUMTYPE_PROVINCE province)
{
    const STRUCT_PROVINCE_FORMS* forms = getProvinceForms(province);
    for (int i = 0; forms && i < forms->count; ++i)
        if (QString::fromUtf8(getFormCode(forms->forms[i].type)).endsWith(QLatin1String("479")))
            return forms->forms[i].type;
    return 0;
}

bool addedByCalculation(const CTaxData_Form* form)
{
    const CIntField* mark = markOf(form);
    return mark && mark->m_value != 0;
}

void markAddedByCalculation(CTaxData_Form* form)
{
    if (CIntField* mark = markOf(form))
        mark->m_value = 1;
}

bool holdsTypedEntries(const CTaxData_Form* form)
{
    if (!form)
        return false;
    for (const CField* field : form->fieldList())
        if (!field->isComputed() && !field->isHidden() && !field->isBlank())
            return true;
    return false;
}

} // namespace ProvincialCreditsFormRules
