#include "companion/forms/provincialanswerskept.h"

#include "companion/forms/ctaxdata_form.h"

namespace {

bool isT1(const CTaxData_Form* form)
{
    return form && form->getKind() == FROM_FORM && form->getType() == FORM_T1;
}

CBoolField* keptMark(const CTaxData_Form* t1)
{
    CField* field = t1->findField(QLatin1String(ProvincialAnswersKept::kKeptMarkField));
    return field && field->kind() == FieldKind::Bool ? static_cast<CBoolField*>(field) : nullptr;
}

} // namespace

namespace ProvincialAnswersKept {

bool keep(const CTaxData_Form& interview, CTaxData_Form* t1)
{
    if (!isT1(t1))
        return false;
    for (const Copy& copy : kCopies) {
        const CField* answer = interview.findField(QLatin1String(copy.answer));
        CField* kept = t1->findField(QLatin1String(copy.kept));
        if (answer && kept)
            kept->copyValueFrom(*answer);
    }
    if (CBoolField* mark = keptMark(t1))
        mark->m_value = true;
    return true;
}

bool restore(CTaxData_Form& interview, const CTaxData_Form* t1)
{
    if (!isT1(t1))
        return false;
    const CBoolField* mark = keptMark(t1);
    if (!mark || !mark->m_value)
        return false;
    for (const Copy& copy : kCopies) {
        CField* answer = interview.findField(QLatin1String(copy.answer));
        const CField* kept = t1->findField(QLatin1String(copy.kept));
        if (answer && kept)
            answer->copyValueFrom(*kept);
    }
    return true;
}

} // namespace ProvincialAnswersKept
