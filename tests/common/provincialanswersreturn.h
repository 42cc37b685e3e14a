#pragma once

// A single employee whose province's interview page ("Provincial
// Information") holds answers, as the model's and the batch mode's tests of
// a saved return need her: a T4 of 75,000 with 20,000 of tax deducted (a
// refund), and on the province's page rent of 1,200 for 12 months and the
// political contributions given. Header only: each test that includes it
// links the model already.

#include <QDate>

#include "companion/forms/ctaxdata_form.h"
#include "companion/forms/fields.h"
#include "companion/forms/taxtypes.h"
#include "model/cfamilytaxdata.h"
#include "model/dialogrecords.h"
#include "model/individualtaxdata.h"

namespace provincialanswers {

// The page's field of that name, or null.
template <class Field>
Field* answer(CTaxData_Form* page, const char* name)
{
    CField* field = page ? page->findField(QLatin1String(name)) : nullptr;
    return field ? dynamic_cast<Field*>(field) : nullptr;
}

// The province's interview page of the taxpayer (made when missing).
inline CTaxData_Form* provincialPage(CFamilyTaxData& family)
{
    return family.getTaxpayer()->GetWizData(TAXWIZARD_PROVINCIAL, true);
}

// Types the answers on the page as the page stores them, then calculates as
// an edit of the page does (the changed object is the page). False when the
// page or one of its fields is missing.
inline bool typeAnswers(CFamilyTaxData& family, double rent, int months, double contributions)
{
    CTaxData_Form* page = provincialPage(family);
    auto* rentPaid = answer<CFloatField>(page, "rentPaid");
    auto* rentMonths = answer<CIntField>(page, "rentMonths");
    auto* political = answer<CFloatField>(page, "politicalContributions");
    if (!rentPaid || !rentMonths || !political)
        return false;
    rentPaid->m_value = rent;
    rentMonths->m_value = months;
    political->m_value = contributions;
    family.Calculate(FROM_TAXWIZARD, page);
    return true;
}

// The return, calculated, with the contributions given on the page.
inline bool makeReturn(CFamilyTaxData& family, int province, double contributions)
{
    NewReturnBasicData record;
    record.FirstName = CString("Tess");
    record.LastName = CString("Kwan");
    record.sin = CString("046454286");
    record.dob = QDate(1985, 6, 1);
    record.TaxPronv = province;
    record.MaritalStatus = 5;
    family.NewData(&record);
    STRUCT_SLIPDATA_ITEM_2004* t4 = family.getTaxpayer()->NewSlipData(SLIP_T4, 0, 0);
    if (!t4 || !t4->data)
        return false;
    auto* income = dynamic_cast<CFloatField*>(t4->data->findField(QLatin1String("box14EmploymentIncome")));
    auto* deducted = dynamic_cast<CFloatField*>(t4->data->findField(QLatin1String("box22IncomeTaxDeducted")));
    if (!income || !deducted)
        return false;
    income->m_value = 75000.0;
    deducted->m_value = 20000.0;
    family.Calculate(-1, nullptr);
    return typeAnswers(family, 1200.0, 12, contributions);
}

} // namespace provincialanswers
