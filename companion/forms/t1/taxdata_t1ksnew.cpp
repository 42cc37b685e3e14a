#include "companion/forms/t1/taxdata_t1ksnew.h"
#include "companion/rules/money.h"

#include <cmath>

void TaxData_T1KSNew::resetT1Part()
{
    // Everything but the password and the user's three benefit choices.
    for (CField* field : fieldList())
        if (field != &Password && field != &GSTApplicantChoice && field != &CCBSwitch && field != &CAISwitch)
            field->reset();
}

namespace {
constexpr int kQuebec = 11;
} // namespace

int TaxData_T1KSNew::Calculate01()
{
    RefundIndicator.m_value = !taxrules::isPositiveAmount(line48300.m_value) ? 1 : 0;
    const auto percentOfIncome = [this](double tax) {
        return taxrules::isPresentAmount(line15000.m_value) ? std::round(tax / line15000.m_value * 10000.0) / 100.0
                                                            : 0.0;
    };
    AverageTaxRate.m_value = percentOfIncome(line42000.m_value + line42800.m_value);
    // Quebec tax is not worked out here: a rate "federal and provincial"
    // would hold the federal part alone, before the abatement Quebec's
    // residents get. Their summary says what it holds instead.
    const bool quebec = Province.m_value == kQuebec;
    AverageFederalTaxRate.m_value = quebec ? percentOfIncome(line42000.m_value - line44000.m_value) : 0.0;
    const auto show = [](CField& field, bool shown) {
        field.setFlags(shown ? field.flags() & ~unsigned(FieldHidden) : field.flags() | FieldHidden);
    };
    show(AverageTaxRate, !quebec);
    show(AverageFederalTaxRate, quebec);
    show(line44000, quebec);
    // Who of a couple applies for the GST/HST credit is a couple's choice;
    // a person without a spouse applies alone.
    const bool couple = MaritalStatus.m_value == 0 || MaritalStatus.m_value == 1;
    GSTApplicantChoice.setFlags(couple ? GSTApplicantChoice.flags() & ~unsigned(FieldHidden)
                                       : GSTApplicantChoice.flags() | FieldHidden);
    return 0;
}
