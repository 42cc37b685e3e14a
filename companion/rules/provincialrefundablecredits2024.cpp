#include "companion/rules/provincialrefundablecredits2024.h"

namespace taxrules {

namespace {

using P = Province;
constexpr RefundableCreditTaken kComputed = RefundableCreditTaken::Computed;
constexpr RefundableCreditTaken kNamed = RefundableCreditTaken::Named;
constexpr RefundableCreditTaken kNoInput = RefundableCreditTaken::NoInput;

// Sources: each credit's own 2024 form as the agency publishes it
// (canada.ca/xx-tax-info, "Form XX479 - ... credits"), and the provinces'
// pages named by row; the figures of those worked out are in
// provincialrefundable2024.cpp with theirs.
std::vector<RefundableCreditRow> buildRows()
{
    return {
        {P::ON, "ON479", "63050", "Ontario childcare access and relief from expenses (CARE) tax credit", kComputed,
         "care", "2024 ON479 line 63050, Schedule ON479-A"},
        {P::ON, "ON479", "63095", "Ontario seniors care at home tax credit", kComputed, "careAtHome",
         "2024 ON479 line 63095; ontario.ca"},
        {P::ON, "ON479", "63100", "Ontario seniors' public transit tax credit", kComputed, "seniorsTransit",
         "2024 ON479 line 63100"},
        {P::ON, "ON479", "63110", "Ontario political contribution tax credit", kComputed, "political",
         "2024 ON479 line 63110, Worksheet ON479"},
        {P::ON, "ON479", "63220", "Ontario focused flow-through share tax credit (Form T1221)", kNoInput, "",
         "2024 ON479 line 63220: the qualifying expenses of Form T1221"},

        {P::BC, "BC479", "", "Sales tax credit", kComputed, "salesTax",
         "gov.bc.ca, Sales tax credit (2024): 75 and 75 for a spouse, less 2 % above 15,000 or 18,000"},
        {P::BC, "BC479", "60480", "Home renovation tax credit for seniors and persons with disabilities", kComputed,
         "homeRenovation", "2024 BC479 line 60480, Schedule BC(S12)"},
        {P::BC, "BC479", "60576", "Renter's tax credit", kComputed, "renter",
         "gov.bc.ca, B.C. renter's tax credit (2024 tax year)"},
        {P::BC, "BC479", "60490", "British Columbia venture capital tax credit (Certificate SBVC 10)", kNoInput, "",
         "2024 BC479 lines 60490 and 60495"},
        {P::BC, "BC479", "60510", "British Columbia mining exploration tax credit (Form T88)", kNoInput, "",
         "2024 BC479 line 60510"},
        {P::BC, "BC479", "60545", "British Columbia clean buildings tax credit (Form T1356)", kNoInput, "",
         "2024 BC479 lines 60545 and 60546"},
        {P::BC, "BC479", "60550", "Training tax credit (individuals) (Form T1014)", kNoInput, "",
         "2024 BC479 line 60550"},
        {P::BC, "BC479", "60560", "Training tax credit (employers) (Form T1014-1)", kNoInput, "",
         "2024 BC479 line 60560"},
        {P::BC, "BC479", "60570", "Shipbuilding and ship repair industry tax credit (Form T1014-2)", kNoInput, "",
         "2024 BC479 line 60570"},

        {P::AB, "AB428 Part D", "", "Alberta investor tax credit", kNoInput, "",
         "the agency's Alberta tax information, Part D - Alberta credits"},
        {P::AB, "AB428 Part D", "", "Alberta stock savings plan tax credit", kNoInput, "",
         "the agency's Alberta tax information, Part D - Alberta credits"},

        {P::MB, "MB479", "", "Personal tax credit", kComputed, "personal", "2024 MB479 lines 7 to 19"},
        {P::MB, "MB479", "", "Education property tax credit", kNamed, "propertyTaxPaid",
         "2024 MB479, education property tax credit (lines 20 to 32)"},
        {P::MB, "MB479", "", "School tax credit for homeowners", kNamed, "propertyTaxPaid",
         "2024 MB479, school tax credit for homeowners"},
        {P::MB, "MB479", "", "Renters tax credit", kNamed, "rentPaid", "2024 MB479, renters tax credit"},
        {P::MB, "MB479", "", "Primary caregiver tax credit", kNoInput, "",
         "2024 MB479: the caregiver's registration with the province"},

        {P::SK, "SK479", "59800", "Active families benefit", kNoInput, "",
         "SK479 line 59800: the fees paid for each child's activities"},

        {P::NB, "NB(S12)", "60360", "Seniors' home renovation tax credit", kComputed, "homeRenovation",
         "2024 Schedule NB(S12), line 60360; gnb.ca"},

        {P::NS, "NS479", "", "Volunteer firefighters and ground search and rescue tax credit", kComputed,
         "volunteerFirefighters", "novascotia.ca: 500 for 2009 and following years, refundable"},

        {P::PE, "PE428 Part D", "", "Volunteer firefighter tax credit", kComputed, "volunteerFirefighterCredit",
         "princeedwardisland.ca: 1,000 from 2022, firefighters and ground search and rescue volunteers"},

        {P::NL, "NL479", "62000", "Physical activity tax credit", kComputed, "physicalActivity",
         "2024 NL479 line 62000"},

        {P::NT, "NT479", "", "Cost of living tax credit", kComputed, "costOfLiving", "2024 NT479"},

        {P::NU, "NU479", "63990", "Cost of living tax credit", kComputed, "costOfLiving", "2024 NU479 line 63990"},
        {P::NU, "NU479", "63991", "Political contribution tax credit", kComputed, "political",
         "2024 NU479 lines 15 to 20"},

        {P::YT, "YT479", "63800", "Children's fitness tax credit", kNoInput, "",
         "YT479 line 63800: the fees paid for each child's activities"},
        {P::YT, "YT479", "63840", "Research and development tax credit (Form T1232)", kNoInput, "",
         "YT479 line 63840"},
        {P::YT, "YT479", "63855", "Yukon business carbon price rebate (Schedule YT(S14))", kNoInput, "",
         "YT479 lines 63855 and 63856"},
    };
}

} // namespace

const std::vector<RefundableCreditRow>& provincialRefundableCredits2024()
{
    static const std::vector<RefundableCreditRow> rows = buildRows();
    return rows;
}

} // namespace taxrules
