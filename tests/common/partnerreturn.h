#pragma once

// A single Ontarian who is an active partner, as several folders' tests
// need him: a T4 of 60,000 (CPP withheld (60,000 - 3,500) x 5.95 % =
// 3,361.75, tax withheld 9,000) and a T5013 holding 5,000 in box 116
// (business income, line 13500 by the slip's instructions for the
// recipient). Header only: each test that includes it links the model
// already.
//
// Worked by hand from the agency's 2024 forms:
//   Total income 60,000 + 5,000 = 65,000.
//   Schedule 8, Part 4: (65,000 - 3,500) x 11.9 % = 7,318.50 less twice the
//     3,361.75 withheld = 595.00 payable (line 42100); its base part
//     595.00 x 9.9 / 11.9 = 495.00, half of it the credit of line 31000
//     (247.50); line 22200 the other half with the first additional part
//     (100.00): 347.50. Line 22215, the T4's enhanced part: 56,500 x 1 % =
//     565.00; line 30800 56,500 x 4.95 % = 2,796.75.
//   Net and taxable income 65,000 - 347.50 - 565.00 = 64,087.50.
//   Federal tax 55,867 x 15 % = 8,380.05 + 8,220.50 x 20.5 % = 1,685.20:
//     10,065.25; credits (15,705 + 2,796.75 + 247.50 + 1,433) x 15 % =
//     3,027.34; basic federal tax 7,037.91.
//   Ontario tax 51,446 x 5.05 % = 2,598.02 + 12,641.50 x 9.15 % = 1,156.70:
//     3,754.72; credits (12,399 + 2,796.75 + 247.50) x 5.05 % = 779.88; 2,974.84
//     (no surtax below 5,554, no reduction, no LIFT credit above its
//     income range); health premium, taxable income between 48,000 and
//     72,000: the lesser of 600 and 450 + 25 % of the excess over 48,000,
//     600: 3,574.84.
//   Total payable 7,037.91 + 595.00 + 3,574.84 = 11,207.75; less 9,000
//     withheld: balance due 2,207.75.

#include <QDate>

#include "companion/forms/slips/slips_employment.h"
#include "companion/forms/slips/slips_investment.h"
#include "companion/forms/t1/taxdata_t1new.h"
#include "companion/forms/taxtypes.h"
#include "model/cfamilytaxdata.h"
#include "model/dialogrecords.h"
#include "model/individualtaxdata.h"

namespace partnerreturn {

// The return, with its address (a print's and a filing's checks want one);
// not yet calculated.
inline void makeReturn(CFamilyTaxData& family)
{
    NewReturnBasicData record;
    record.FirstName = CString("Noah");
    record.LastName = CString("Partridge");
    record.sin = CString("527000079");
    record.dob = QDate(1979, 1, 1);
    record.TaxPronv = PROV_ON;
    record.MaritalStatus = 5;
    family.NewData(&record);
    IndividualTaxData& person = *family.getTaxpayer();
    TaxData_T1New* t1 = person.GetT1();
    t1->BirthDate.m_value = QDate(1979, 1, 1);
    t1->AddressLine1.m_value = CString("100 Queen St W");
    t1->City.m_value = CString("Toronto");
    t1->PostalCode.m_value = CString("M5H 2N2");
    t1->MailingProvince.m_value = PROV_ON;
    auto* t4 = qobject_cast<TaxData_Slip_T4*>(person.NewSlipData(SLIP_T4, 0, 0)->data);
    t4->EmployerName.m_value = CString("Lakeshore Foods");
    t4->Province.m_value = PROV_ON;
    t4->box14EmploymentIncome.m_value = 60000;
    t4->box16CppContributions.m_value = 3361.75;
    t4->box22IncomeTaxDeducted.m_value = 9000;
    auto* t5013 = qobject_cast<TaxData_Slip_T5013*>(person.NewSlipData(SLIP_T5013, 0, 0)->data);
    t5013->PayerName.m_value = CString("Elm Street Partners");
    t5013->PartnershipId.m_value = CString("123456789RZ0001");
    t5013->amount08Box116.m_value = 5000;
}

} // namespace partnerreturn
