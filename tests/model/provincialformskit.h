#pragma once

#include <QDate>
#include <QStringList>
#include <QtTest>
#include <list>
#include <memory>

#include "companion/forms/dependantinfostruct.h"
#include "companion/forms/fields.h"
#include "companion/forms/slips/slips_employment.h"
#include "companion/forms/taxtypes.h"
#include "modelfixture.h"

// Helpers shared by the tests of the provincial forms: finding a province's
// forms in a return's tree, reading their amounts, asking validation what
// the provincial tax leaves out, and a family started in one province.
#include "companion/rules/provincialcalc.h"

#include <string>

namespace provincialformskit {

// Marital statuses as the new-return data holds them.
constexpr int kSingle = 5;
constexpr int kMarried = 0;

// The province's tax form: the one its return always holds (0 for Quebec).
inline ENUMTYPE_FORM taxFormOf(int province)
{
    const STRUCT_PROVINCE_FORMS* forms = getProvinceForms(province);
    for (int i = 0; forms && i < forms->count; ++i)
        if (forms->forms[i].create)
            return forms->forms[i].type;
    return 0;
}

// The province's form whose code ends as given ("479", "(S2)", "(S11)").
inline ENUMTYPE_FORM provincialFormOf(int province, const char* ending)
{
    const STRUCT_PROVINCE_FORMS* forms = getProvinceForms(province);
    for (int i = 0; forms && i < forms->count; ++i)
        if (QString::fromUtf8(getFormCode(forms->forms[i].type)).endsWith(QLatin1String(ending)))
            return forms->forms[i].type;
    return 0;
}

// The form's money field of that name, or null when it has none.
inline CFloatField* amountField(const CTaxData_Form& form, const QString& name)
{
    CField* field = form.findField(name);
    return field && field->kind() == FieldKind::Float ? static_cast<CFloatField*>(field) : nullptr;
}

// The value of that money field; -1 (never a figure of these returns) when
// the form has no such field.
inline double amountOf(const CTaxData_Form& form, const QString& name)
{
    const CFloatField* field = amountField(form, name);
    return field ? field->m_value : -1.0;
}

// A "province" column with one row for each jurisdiction, Quebec
// included, named by its code.
inline void rowPerJurisdiction()
{
    QTest::addColumn<int>("province");
    for (int province = 1; province < PROVINCE_COUNT; ++province)
        QTest::newRow(getProvCode(province)) << province;
}

// The form of that type in the person's tree (its list), or null.
inline CTaxData_Form* formInTree(const IndividualTaxData* who, ENUMTYPE_FORM type)
{
    for (const STRUCT_FORMDATA_ITEM_2004* item : who->m_formList)
        if (item->type == type)
            return item->data;
    return nullptr;
}

// The province's tax form in the person's tree, or null.
inline CTaxData_Form* taxFormInTree(const IndividualTaxData* who, int province)
{
    return formInTree(who, taxFormOf(province));
}

// What validation says the person's provincial tax leaves out, given every
// form of the return it reads, as the program gives them.
inline QStringList leftOutMessagesOf(IndividualTaxData* who)
{
    std::list<CString> messages;
    who->m_provMgr.Validate(messages, who->GetT1(), who->GetFormData(FORM_SCH2, false),
                            who->GetFormData(FORM_SCH5, false), who->GetFormData(FORM_SCH9, false),
                            who->GetFormData(FORM_SCH11, false), who->GetFormData(FORM_T691, false), nullptr);
    QStringList texts;
    for (const CString& m : messages)
        texts << m;
    return texts;
}

// A family whose taxpayer, Ann, lives in one province; the test classes
// take it in beside QObject so that `family`, `person` and `t1` read as
// their own.
// The Provincial Information page's answer that the infirm dependants
// lived with the claimant; false when the page has no such question.
inline bool answerLivedWithYou(IndividualTaxData* who, bool livedWith)
{
    CTaxData_Form* interview = who->GetWizData(TAXWIZARD_PROVINCIAL, true);
    auto* answer =
        interview ? dynamic_cast<CIntField*>(interview->findField(QStringLiteral("infirmDependantsLivedWithYou"))) : nullptr;
    if (!answer)
        return false;
    answer->m_value = livedWith ? 1 : 0;
    return true;
}

class ProvincialFamily
{
protected:
    std::unique_ptr<CFamilyTaxData> family;
    IndividualTaxData* person = nullptr;
    TaxData_T1New* t1 = nullptr;

    // A new family; Ben, the spouse, lives in spouseProvince, and is in the
    // file when coupled.
    void startFamily(int province, int marital = kSingle, bool coupled = false,
                     int spouseProvince = modelfixture::kOntario)
    {
        family = std::make_unique<CFamilyTaxData>();
        const NewReturnBasicData data = modelfixture::newReturn(marital, coupled, province, spouseProvince);
        family->NewData(&data);
        person = family->getTaxpayer();
        t1 = person->GetT1();
    }

    // The first dependant of the family's table, not claimed as eligible
    // dependant (the user's No on Schedule 5) unless the test claims it.
    DependantInfo& dependant(int relationship, int birthYear, double netIncome, int infirm)
    {
        modelfixture::answerNoToEligibleDependant(person);
        family->dependants().AllocData(DependantInfoStruct::kStandardCount);
        DependantInfo& d = *family->dependants().GetAt(0);
        d.firstName = CString("Mia");
        d.lastName = CString("Lee");
        d.relationship = relationship;
        d.dateOfBirth = QDate(birthYear, 4, 1);
        d.netIncome = netIncome;
        d.infirm = infirm;
        return d;
    }

    // Leo, the family's first dependant: a son born 2015 with no income,
    // eligible for the disability amount (the claim for him as eligible
    // dependant is left to the test).
    DependantInfo& disabledSon()
    {
        family->dependants().AllocData(DependantInfoStruct::kStandardCount);
        DependantInfo& son = *family->dependants().GetAt(0);
        son.firstName = CString("Leo");
        son.lastName = CString("Lee");
        son.relationship = DEP_REL_CHILD;
        son.dateOfBirth = QDate(2015, 4, 1);
        son.netIncome = 0;
        son.infirm = DependantInfo::kInfirmWithDisabilityAmount;
        return son;
    }

    // Leo, the family's first dependant: a son born 1999 (25 in 2024), infirm,
    // with no income, not claimed as eligible dependant; livedWithParent is
    // the Provincial Information page's answer that he lived with his parent
    // (the caregiver's line 58400 rather than the infirm dependant's 58200).
    bool infirmAdultSon(bool livedWithParent)
    {
        DependantInfo& son = dependant(DEP_REL_CHILD, 1999, 0.0, 1);
        son.firstName = CString("Leo");
        return answerLivedWithYou(person, livedWithParent);
    }

    // A T4 of 55,000 in the province with its 2024 contributions (CPP
    // 3,064.25, EI 913.00) and 8,000.00 of tax withheld.
    void employedAt55000(int province)
    {
        auto& t4 = static_cast<TaxData_Slip_T4&>(*person->NewSlipData(SLIP_T4, 0, 0)->data);
        t4.Province.m_value = province;
        t4.box14EmploymentIncome.m_value = 55000;
        t4.box16CppContributions.m_value = 3064.25;
        t4.box18EiPremiums.m_value = 913.00;
        t4.box22IncomeTaxDeducted.m_value = 8000.00;
        t4.box24EiInsurableEarnings.m_value = 55000;
        t4.box26PensionableEarnings.m_value = 55000;
    }

    QStringList leftOutMessages() const { return leftOutMessagesOf(person); }
};

// Whether the provincial calculation names, among what it leaves out, the
// supplement of a child's disability amount.
inline bool namesSupplement(const taxrules::ProvincialResult& r)
{
    for (const std::string& item : r.notComputed)
        if (item.find("supplement for a child under 18") != std::string::npos)
            return true;
    return false;
}

} // namespace provincialformskit
