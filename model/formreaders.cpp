#include "model/formreaders.h"

#include "companion/forms/federal/statements.h"
#include "companion/forms/slips/slips_investment.h"
#include "companion/rules/money.h"

double t2125NetIncome(const CTaxData_Form* form)
{
    const auto* t2125 = qobject_cast<const TaxData_T2125_New*>(form);
    if (!t2125)
        return 0.0;
    return t2125->PartnershipIndicator.m_value != 0 ? t2125->PartnershipNet1.m_value : t2125->NetResult.m_value;
}

double selfEmploymentStatementNet(int type, const CTaxData_Form* form)
{
    switch (type) {
    case FORM_T2125:
    case FORM_T2125_COMMISSION: return t2125NetIncome(form);
    case FORM_T2042:
        if (auto* t2042 = qobject_cast<const TaxData_T2042New*>(form))
            return t2042->NetResult.m_value;
        return 0.0;
    case FORM_T1163:
        if (auto* t1163 = qobject_cast<const TaxData_T1163New*>(form))
            return t1163->NetResult.m_value;
        return 0.0;
    case FORM_T2121:
        if (auto* t2121 = qobject_cast<const TaxData_T2121New*>(form))
            return t2121->NetResult.m_value;
        return 0.0;
    default: return 0.0;
    }
}

double partnershipSlipSelfEmployment(const CTaxData_Form* slip)
{
    const auto* t5013 = qobject_cast<const TaxData_Slip_T5013*>(slip);
    if (!t5013)
        return 0.0;
    double total = 0.0;
    for (const CFloatField* net : {&t5013->amount08Box116, &t5013->amount11Box120, &t5013->amount13Box122,
                                   &t5013->amount18Box124, &t5013->amount20Box126})
        if (taxrules::isPositiveAmount(net->m_value))
            total += net->m_value;
    return total * t5013->reportedFraction();
}
