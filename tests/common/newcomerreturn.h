#pragma once

// A newcomer to Manitoba, as several folders' tests need her: date of entry
// 1 July 2024 on the T1's residence section (184 days resident: 31, 31, 30,
// 31, 30 and 31), single, a T4 of 30,000 earned after arrival with the CPP
// and EI due on it ((30,000 - 3,500) x 5.95 % = 1,576.75; 30,000 x 1.66 % =
// 498.00) and 3,000 withheld. Header only: each test that includes it links
// the model already.
//
// Worked by hand from the agency's and Manitoba's 2024 forms (canada.ca,
// "Federal non-refundable tax credits for newcomers and emigrants": the
// basic personal amount by the days resident over 366; CPP, EI and the
// Canada employment amount in full for the resident part):
//   Line 22215 the enhanced CPP 26,500 x 1 % = 265.00; line 30800 26,500 x
//     4.95 % = 1,311.75; total income 30,000; net and taxable income
//     29,735.00.
//   Federal: 29,735 x 15 % = 4,460.25; line 30000 15,705 x 184 / 366 =
//     7,895.41 (7,895.4098); credits (7,895.41 + 1,311.75 + 498.00 + 1,433)
//     = 11,138.16 x 15 % = 1,670.72 (1,670.724); line 42000 2,789.53.
//   MB428 2024 (10.8 % to 47,000): 29,735 x 10.8 % = 3,211.38; line 58040
//     15,780 x 184 / 366 = 7,933.11 (7,933.1148); with 58240 1,311.75 and
//     58300 498.00: 9,742.86 x 10.8 % = 1,052.23 (1,052.2289); no family
//     tax benefit (2,065 - 9 % x 29,735 < 0); line 42800 2,159.15.
//   No Canada workers benefit (residence throughout the year is required).
//   Balance owing 2,789.53 + 2,159.15 - 3,000 = 1,948.68.
// Resident all year the same return claimed 15,705 and 15,780 and the
// benefit of 1,590 - 15 % x (29,735 - 26,149) = 1,052.10: a refund of
// 1,122.32.

#include <QDate>

#include "companion/forms/fieldchoices.h"
#include "companion/forms/slips/slips_employment.h"
#include "companion/forms/t1/taxdata_t1new.h"
#include "companion/forms/taxtypes.h"
#include "model/cfamilytaxdata.h"
#include "model/dialogrecords.h"
#include "model/individualtaxdata.h"

namespace newcomerreturn {

inline constexpr double kLine30000 = 7895.41;
inline constexpr double kLine58040 = 7933.11;
inline constexpr double kNetFederalTax = 2789.53;
inline constexpr double kManitobaTax = 2159.15;
inline constexpr double kBalanceOwing = 1948.68;

// The return, with its address and the answers a filing wants; not yet
// calculated.
inline void makeReturn(CFamilyTaxData& family)
{
    NewReturnBasicData record;
    record.FirstName = CString("Amina");
    record.LastName = CString("Diallo");
    record.sin = CString("046454286");
    record.dob = QDate(1990, 3, 12);
    record.TaxPronv = PROV_MB;
    record.MaritalStatus = 5;
    family.NewData(&record);
    IndividualTaxData& person = *family.getTaxpayer();
    TaxData_T1New* t1 = person.GetT1();
    t1->BirthDate.m_value = QDate(1990, 3, 12);
    t1->EntryDate.m_value = QDate(2024, 7, 1);
    t1->FirstTimeFilerAnswer.m_value = 1;
    t1->AddressLine1.m_value = CString("200 Portage Ave");
    t1->City.m_value = CString("Winnipeg");
    t1->PostalCode.m_value = CString("R3C 0B1");
    t1->MailingProvince.m_value = PROV_MB;
    t1->Email.m_value = CString("amina.diallo@example.com");
    t1->CitizenshipAnswer.m_value = choices::kNo;
    t1->ElectionsCanadaAnswer.m_value = choices::kNo;
    t1->ForeignPropertyAnswer.m_value = choices::kNo;
    auto* t4 = qobject_cast<TaxData_Slip_T4*>(person.NewSlipData(SLIP_T4, 0, 0)->data);
    t4->EmployerName.m_value = CString("Red River Foods");
    t4->Province.m_value = PROV_MB;
    t4->box14EmploymentIncome.m_value = 30000;
    t4->box16CppContributions.m_value = 1576.75;
    t4->box18EiPremiums.m_value = 498.00;
    t4->box22IncomeTaxDeducted.m_value = 3000;
    t4->box24EiInsurableEarnings.m_value = 30000;
    t4->box26PensionableEarnings.m_value = 30000;
}

} // namespace newcomerreturn
