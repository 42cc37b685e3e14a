#include "companion/forms/provincialanswerskept.h"

#include "companion/forms/ctaxdata_form.h"

#include <string>
#include <typeinfo>

namespace {

constexpr size_t kCopyCount = sizeof(ProvincialAnswersKept::kCopies) / sizeof(ProvincialAnswersKept::kCopies[0]);

bool isT1(const CTaxData_Form* form)
{
    return form && form->getKind() == FROM_FORM && form->getType() == FORM_T1;
}

// Where one side's fields stand in its class's table, found by name at the
// first form of that class this thread meets: the names are looked up once,
// not on every pass of every calculation. -1 for a name the class lacks.
struct SideFields
{
    // The class: its name's address for the quick test, and the name and
    // the table's size, kept as copies, for the sure one (a plug-in's class
    // may go with its library while the cache lives on).
    const char* typeName = nullptr;
    std::string type;
    size_t tableSize = 0;
    int at[kCopyCount] = {};
    int mark = -1;
};

int positionOf(const CTaxData_Form& form, const char* name)
{
    const CField* field = form.findField(QLatin1String(name));
    if (!field)
        return -1;
    const CFieldOwner::FieldTable& table = form.fieldList();
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i] == field)
            return int(i);
    return -1;
}

const SideFields& fieldsOf(const CTaxData_Form& form, SideFields& cache, bool keptSide)
{
    const char* type = typeid(form).name();
    const size_t size = form.fieldList().size();
    if (cache.tableSize == size && (cache.typeName == type || cache.type == type)) {
        cache.typeName = type;
        return cache;
    }
    for (size_t i = 0; i < kCopyCount; ++i) {
        const ProvincialAnswersKept::Copy& copy = ProvincialAnswersKept::kCopies[i];
        cache.at[i] = positionOf(form, keptSide ? copy.kept : copy.answer);
    }
    cache.mark = keptSide ? positionOf(form, ProvincialAnswersKept::kKeptMarkField) : -1;
    cache.typeName = type;
    cache.type = type;
    cache.tableSize = size;
    return cache;
}

const SideFields& answerFields(const CTaxData_Form& interview)
{
    thread_local SideFields cache;
    return fieldsOf(interview, cache, false);
}

const SideFields& keptFields(const CTaxData_Form& t1)
{
    thread_local SideFields cache;
    return fieldsOf(t1, cache, true);
}

CField* fieldAt(const CTaxData_Form& form, int at)
{
    return at >= 0 ? form.fieldList()[size_t(at)] : nullptr;
}

CBoolField* keptMark(const CTaxData_Form& t1)
{
    CField* field = fieldAt(t1, keptFields(t1).mark);
    return field && field->kind() == FieldKind::Bool ? static_cast<CBoolField*>(field) : nullptr;
}

} // namespace

namespace ProvincialAnswersKept {

bool keep(const CTaxData_Form& interview, CTaxData_Form* t1)
{
    if (!isT1(t1))
        return false;
    const SideFields& from = answerFields(interview);
    const SideFields& to = keptFields(*t1);
    for (size_t i = 0; i < kCopyCount; ++i) {
        const CField* answer = fieldAt(interview, from.at[i]);
        CField* kept = fieldAt(*t1, to.at[i]);
        if (answer && kept)
            kept->copyValueFrom(*answer);
    }
    if (CBoolField* mark = keptMark(*t1))
        mark->m_value = true;
    return true;
}

bool restore(CTaxData_Form& interview, const CTaxData_Form* t1)
{
    if (!isT1(t1))
        return false;
    const CBoolField* mark = keptMark(*t1);
    if (!mark || !mark->m_value)
        return false;
    const SideFields& to = answerFields(interview);
    const SideFields& from = keptFields(*t1);
    for (size_t i = 0; i < kCopyCount; ++i) {
        CField* answer = fieldAt(interview, to.at[i]);
        const CField* kept = fieldAt(*t1, from.at[i]);
        if (answer && kept)
            answer->copyValueFrom(*kept);
    }
    return true;
}

} // namespace ProvincialAnswersKept
