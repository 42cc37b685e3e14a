#include "model/rrspearnedincome.h"

#include "companion/forms/t1/taxdata_t1new.h"

double earnedIncomeForRrsp(const TaxData_T1New& t1)
{
    return t1.line10100EmploymentIncome.m_value + t1.line10400OtherEmploymentIncome.m_value
           + t1.line11410CppDisabilityBenefits.m_value + t1.line12600NetRental.m_value
           + t1.line12800SupportReceived.m_value + t1.ownBusinessNet()
           + t1.line13700ProfessionalNet.m_value + t1.line13900CommissionNet.m_value
           + t1.line14100FarmingNet.m_value + t1.line14300FishingNet.m_value - t1.line22000SupportPaid.m_value;
}
