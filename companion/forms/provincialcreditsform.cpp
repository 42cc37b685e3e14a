#include "companion/forms/provincialcreditsform.h"

#include <QString>

#include <array>
#include <cstring>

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

namespace {

bool isCreditsFormCode(const char* code)
{
    const std::size_t length = std::strlen(code);
    return length >= 3 && std::strcmp(code + length - 3, "479") == 0;
}

ENUMTYPE_FORM findCreditsFormType(ENUMTYPE_PROVINCE province)
{
    const STRUCT_PROVINCE_FORMS* forms = getProvinceForms(province);
    for (int i = 0; forms && i < forms->count; ++i)
        if (isCreditsFormCode(getFormCode(forms->forms[i].type)))
            return forms->forms[i].type;
    return 0;
}

} // namespace

ENUMTYPE_FORM creditsFormType(ENUMTYPE_PROVINCE province)
{
    // Every calculation pass asks; the catalogue is fixed, so each
    // province's answer is looked up once a run.
    constexpr int kProvinceSlots = 14;
    static const std::array<ENUMTYPE_FORM, kProvinceSlots> types = [] {
        std::array<ENUMTYPE_FORM, kProvinceSlots> found{};
        for (int province = 0; province < kProvinceSlots; ++province)
            found[size_t(province)] = findCreditsFormType(ENUMTYPE_PROVINCE(province));
        return found;
    }();
    return province >= 0 && province < kProvinceSlots ? types[size_t(province)] : findCreditsFormType(province);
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
