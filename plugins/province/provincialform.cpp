#include "provincialform.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "companion/rules/lowincomereductions2024.h"
#include "companion/rules/money.h"
#include "companion/rules/provincialcalc.h"
#include "companion/rules/provincialcredits2024.h"
#include "companion/rules/provincialformlines2024.h"
#include "companion/rules/provincialpolitical2024.h"
#include "companion/rules/provincialrefundablecredits2024.h"
#include "companion/rules/provincialtables2024.h"
#include "provincialcalculation.h"

namespace {

// The province whose 428 has each caregiver line, and the amount it shows.
struct CaregiverLine
{
    CFloatField ProvincialTaxForm::*field;
    ENUMTYPE_PROVINCE province;
    double taxrules::ProvincialResult::*amount;
};
const CaregiverLine kCaregiverLines[] = {
    {&ProvincialTaxForm::caregiver, PROV_ON, &taxrules::ProvincialResult::caregiverAmount},
    {&ProvincialTaxForm::bcCaregiver, PROV_BC, &taxrules::ProvincialResult::caregiverAmount},
    {&ProvincialTaxForm::ytCaregiverSpouse, PROV_YT, &taxrules::ProvincialResult::copiedCaregiverSpouse},
    {&ProvincialTaxForm::ytCaregiverOther, PROV_YT, &taxrules::ProvincialResult::copiedCaregiverOther},
    {&ProvincialTaxForm::ytCaregiverChildren, PROV_YT, &taxrules::ProvincialResult::copiedCaregiverChildren},
};

// The lines of the 428 a credit left out would fill, by the name the
// calculation gives the credit, with why it is left out. A credit left out
// whose lines are partly worked (the tuition amounts, the dividend credit,
// lines the form sums with others) has none here: its figure stands, and
// the note beside line 42800 names it.
constexpr const char* kNoFigures = "this program does not have the province's 2024 figures for this credit";
struct NotComputedLine
{
    const char* credit;
    std::vector<CFloatField ProvincialTaxForm::*> fields;
    const char* reason;
};
const NotComputedLine kNotComputedLines[] = {
    {"age amount", {&ProvincialTaxForm::age}, kNoFigures},
    {"spouse or common-law partner amount", {&ProvincialTaxForm::spouse}, kNoFigures},
    {"amount for an eligible dependant", {&ProvincialTaxForm::eligibleDependant}, kNoFigures},
    {"pension income amount", {&ProvincialTaxForm::pension}, kNoFigures},
    {"disability amount", {&ProvincialTaxForm::disability}, kNoFigures},
    {"disability amount transferred from a dependant (line 31800)", {&ProvincialTaxForm::disabilityTransferred},
     "this program does not work out this amount for the province, or for a dependant outside the family's "
     "dependant table"},
    {"adoption expenses (line 31300)", {&ProvincialTaxForm::adoption}, kNoFigures},
    {"interest paid on student loans", {&ProvincialTaxForm::studentLoanInterest}, kNoFigures},
    {"amount for infirm dependants 18 or older (line 58200, or the caregiver amount of line 58400 for one who "
     "lived with you; line 30450 of the return)",
     {&ProvincialTaxForm::infirmDependants, &ProvincialTaxForm::inHomeCaregiver},
     kNoFigures},
    {"caregiver amount for a parent or grandparent born in 1959 or earlier who lived with you (line 58400)",
     {&ProvincialTaxForm::inHomeCaregiver}, kNoFigures},
    // Line 58689 still copies line 33099: only the province's threshold
    // and what is left above it are missing.
    {"medical expenses",
     {&ProvincialTaxForm::medicalThreshold, &ProvincialTaxForm::medicalAboveThreshold,
      &ProvincialTaxForm::medicalTotal},
     kNoFigures},
    {"medical expenses for other dependants (line 33199)",
     {&ProvincialTaxForm::otherDependantsMedical, &ProvincialTaxForm::medicalTotal},
     "this program does not work out this amount for the province, or for a dependant outside the family's "
     "dependant table"},
    {"amounts transferred from the spouse (line 32600)", {&ProvincialTaxForm::spouseTransfer},
     "the spouse's return, taxed by this province, is not in this file"},
    {"donations and gifts", {&ProvincialTaxForm::donations}, kNoFigures},
    // Line 58560 has no row: it holds the unused amounts of earlier years
    // and this year's fees, which the tax uses, even where this year's
    // amounts or the education amount of the months are left out; the note
    // beside line 42800 and the Schedule 11's own note name those.
    {"tuition amounts transferred from a child (line 32400)", {&ProvincialTaxForm::tuitionFromChild},
     "the provincial amount the child designated, shown on the child's certificate, is not typed beside line "
     "32400"},
    {"foreign tax credit (Form T2036) when the minimum tax applies",
     {&ProvincialTaxForm::foreignTaxCredit, &ProvincialTaxForm::foreignTaxCreditBeforeReductions,
      &ProvincialTaxForm::foreignTaxCreditAfterLabourFunds},
     "under the minimum tax the T2036 starts from Form T691's figures, which this program does not work out"},
    // Part C's lines for what the return's lines 40424 and 40427 hold: nil
    // on a return without them, "not computed" on one with them.
    {"provincial tax on split income (line 40424)", {&ProvincialTaxForm::splitIncomeTax},
     "the tax on split income (Form T1206) is not worked out"},
    {"minimum tax carryover (line 40427)", {&ProvincialTaxForm::minimumTaxCarryover},
     "the minimum tax carryover is not worked out"},
};

// The items left out that would add to the tax rather than reduce it.
const char* const kLeftOutAdditions[] = {"additional tax for minimum tax purposes",
                                         "provincial tax on split income (line 40424)"};

bool addsToTax(const std::string& item)
{
    for (const char* addition : kLeftOutAdditions)
        if (item == addition)
            return true;
    return false;
}

QString notComputedNoteFor(const QStringList& credits, const std::vector<std::string>& leftOut,
                           const LeftOutSetting& setting)
{
    return QStringLiteral("Not computed by this program: ") + credits.join(QStringLiteral("; "))
           + QStringLiteral(". Line 42800 does not include ") + QString::fromLatin1(credits.size() > 1 ? "them" : "it")
           + QStringLiteral(", so ") + QString::fromStdString(leftOutEffect(leftOut, setting)) + QLatin1Char('.');
}

// The credits left out whose unused part the province's Schedule 11 carries
// to a later year, with the name of what is carried: where line 42800 is nil
// already, that is what leaving them out costs.
struct CarriedCredit
{
    const char* credit;
    const char* carried;
};
const CarriedCredit kCarriedCredits[] = {
    {"tuition and education amounts for 2024 (line 32300)", "unused tuition amount"},
    {"education amount for the months of study (provincial Schedule 11)", "unused tuition and education amounts"},
};

const char* carriedNameOf(const std::string& credit)
{
    for (const CarriedCredit& row : kCarriedCredits)
        if (credit == row.credit)
            return row.carried;
    return nullptr;
}

// Where line 42800 is nil already, a credit left out lowers nothing: what is
// lost, if anything, is the part a later year would have had.
std::string effectOnNilTax(const std::vector<std::string>& leftOut, const LeftOutSetting& setting)
{
    std::vector<std::string> carried;
    for (const std::string& item : leftOut)
        if (const char* name = carriedNameOf(item))
            if (std::find(carried.begin(), carried.end(), name) == carried.end())
                carried.emplace_back(name);
    const std::string nil = "line 42800 is nil already and the refund (or the balance owing) does not change";
    if (carried.empty())
        return nil + ": nothing is lost";
    std::string names;
    for (size_t i = 0; i < carried.size(); ++i)
        names += (i == 0 ? "the " : " and the ") + setting.provinceName + " " + carried[i] + " carried forward";
    return nil + "; what is lost is " + names + ", lower than the province's form gives by what is left out";
}

} // namespace

std::string leftOutEffect(const std::vector<std::string>& leftOut, const LeftOutSetting& setting)
{
    bool addition = false;
    bool credit = false;
    for (const std::string& item : leftOut)
        (addsToTax(item) ? addition : credit) = true;
    const bool several = leftOut.size() > 1;
    if (addition && credit)
        return "line 42800 differs from what the province's form gives by what they are worth, and the refund or "
               "the balance owing by as much";
    if (addition)
        return std::string("line 42800 is lower than the province's form gives by ") + (several ? "those taxes" : "that tax")
               + ", and the refund higher (or the balance owing lower) by as much";
    if (setting.taxNil)
        return effectOnNilTax(leftOut, setting);
    return std::string("line 42800 is higher than the province's form gives by what ")
           + (several ? "they are" : "the credit is") + " worth, and the refund lower (or the balance owing higher) "
           "by as much";
}

LeftOutSetting leftOutSetting(ENUMTYPE_PROVINCE province, double provincialTax)
{
    const taxrules::ProvinceTable* table = taxrules::provinceTable2024(taxrules::provinceFromNumber(province));
    return {!taxrules::isPositiveAmount(provincialTax), table ? table->name : "provincial"};
}

namespace {

// Where each form prints the provincial foreign tax credit among the lines
// of its Part C (each 2024 form's Part C; provincialforeigntax2024.cpp).
bool foreignCreditBeforeReductions(ENUMTYPE_PROVINCE p)
{
    return p == PROV_BC || p == PROV_NB || p == PROV_NS || p == PROV_NL;
}
bool foreignCreditAfterLabourFunds(ENUMTYPE_PROVINCE p) { return p == PROV_MB; }

} // namespace

void ProvincialTaxForm::show(double income, const taxrules::ProvincialResult& r, double tax,
                             const std::vector<std::string>& leftOut)
{
    taxableIncome.m_value = income;
    taxOnTaxableIncome.m_value = r.taxOnTaxableIncome;
    basicPersonal.m_value = r.basicPersonalAmount;
    additionalPersonal.m_value = r.additionalPersonalAmount;
    age.m_value = r.ageAmount;
    seniorSupplementary.m_value = r.seniorSupplementaryAmount;
    spouse.m_value = r.spouseAmount;
    eligibleDependant.m_value = r.eligibleDependantAmount;
    // The amount goes on the line the province's own form has for it.
    for (const CaregiverLine& line : kCaregiverLines) {
        CFloatField& field = this->*line.field;
        field.m_value = line.province == m_province ? r.*line.amount : 0.0;
    }
    infirmDependants.m_value = r.infirmDependantAmount;
    inHomeCaregiver.m_value = r.inHomeCaregiverAmount;
    dependentChildrenCount.m_value = r.dependentChildCount;
    dependentChildren.m_value = r.dependentChildAmount;
    youngChildrenMonths.m_value = r.youngChildMonthsCounted;
    youngChildren.m_value = r.youngChildrenAmount;
    volunteerFirefighters.m_value = r.volunteerFirefighters;
    searchRescue.m_value = r.searchRescue;
    homeBuyers.m_value = r.homeBuyersAmount;
    familyTaxBenefit.m_value = r.familyTaxBenefit;
    adoption.m_value = r.adoptionAmount;
    pension.m_value = r.pensionAmount;
    disability.m_value = r.disabilityAmount;
    disabilityTransferred.m_value = r.disabilityTransferred;
    spouseTransfer.m_value = r.spouseTransfer;
    medical.m_value = r.medicalExpenses;
    medicalThreshold.m_value = r.medicalThreshold;
    medicalAboveThreshold.m_value = r.medicalAmount;
    otherDependantsMedical.m_value = r.otherDependantsMedical;
    medicalTotal.m_value = taxrules::roundCents(r.medicalAmount + r.otherDependantsMedical);
    // The lines the form copies from the return, each on its own line: the
    // lines above add up to the total.
    pensionPlanEmployment.m_value = r.pensionPlanEmployment;
    pensionPlanSelfEmployed.m_value = r.pensionPlanSelfEmployed;
    eiEmployment.m_value = r.eiEmployment;
    eiSelfEmployed.m_value = r.eiSelfEmployed;
    canadaEmployment.m_value = r.canadaEmploymentAmount;
    studentLoanInterest.m_value = r.studentLoanInterest;
    tuition.m_value = r.tuitionClaimed;
    tuitionFromChild.m_value = r.tuitionFromChild;
    totalAmounts.m_value = r.creditAmounts;
    // A percentage with the two decimals the forms print (5.05), not the
    // binary noise of the multiplication.
    creditRate.m_value = taxrules::roundAmount(r.creditRate * 100.0, 2);
    creditsAtRate.m_value = taxrules::roundCents(r.creditAmounts * r.creditRate);
    donations.m_value = r.donationCredit;
    nonRefundableCredits.m_value = r.nonRefundableCredits;
    dividendCredit.m_value = r.dividendCredit;
    taxAfterCredits.m_value = r.taxAfterCredits;
    surtax.m_value = r.surtax;
    // The amounts of the low-income tax reduction, on the forms that
    // number them (Newfoundland and Labrador's shows only the reduction).
    const auto onItsLine = [](CFloatField& line, double amount) {
        line.m_value = line.hasFlag(FieldOffForm) ? 0.0 : amount;
    };
    onItsLine(reductionFromSpouse, r.reductionFromSpouse);
    onItsLine(reductionBasic, r.reductionParts.basic);
    onItsLine(reductionAgeSelf, r.reductionParts.ageSelf);
    onItsLine(reductionSpouse, r.reductionParts.spouse);
    onItsLine(reductionAgeSpouse, r.reductionParts.ageSpouse);
    onItsLine(reductionDependant, r.reductionParts.eligibleDependant);
    reductionChildren.m_value = r.reductionChildren;
    reductionImpairedDependants.m_value = r.reductionImpairedDependants;
    taxReduction.m_value = r.taxReduction;
    lowIncomeCredit.m_value = r.lowIncomeCredit;
    lowIncomeReduction.m_value = r.lowIncomeReduction;
    // The rows that show a figure at another place of the form hold it
    // only where the form has that place.
    lowIncomeReductionPartD.m_value = m_province == PROV_NL ? r.lowIncomeReduction : 0.0;
    healthPremium.m_value = r.healthPremium;
    ageTaxCredit.m_value = r.ageTaxCredit;
    foreignTaxCredit.m_value = r.foreignTaxCredit;
    foreignTaxCreditBeforeReductions.m_value = foreignCreditBeforeReductions(m_province) ? r.foreignTaxCredit : 0.0;
    foreignTaxCreditAfterLabourFunds.m_value = foreignCreditAfterLabourFunds(m_province) ? r.foreignTaxCredit : 0.0;
    politicalContributions.m_value = r.politicalContributions;
    politicalCredit.m_value = r.politicalContributionCredit;
    provincialTax.m_value = tax;
    showNotComputed(leftOut);
}

void ProvincialTaxForm::showNotComputed(const std::vector<std::string>& leftOut)
{
    // Every pass shows its figures: a return that leaves nothing out only
    // clears what an earlier pass may have noted, keeping the lines the
    // program never works out.
    if (leftOut.empty()) {
        if (notComputedLines.m_value != m_neverComputed)
            notComputedLines.m_value = m_neverComputed;
        if (!notComputedNote.m_value.isEmpty())
            notComputedNote.m_value = CString();
        return;
    }
    QStringList lines;
    QStringList credits;
    for (const std::string& credit : leftOut) {
        credits << QStringLiteral("the provincial ") + QString::fromStdString(credit);
        for (const NotComputedLine& row : kNotComputedLines) {
            if (credit != row.credit)
                continue;
            for (CFloatField ProvincialTaxForm::*member : row.fields) {
                const CFloatField& field = this->*member;
                // A line this province's form does not have stays hidden:
                // the note beside line 42800 names the credit.
                if (field.isHidden())
                    continue;
                // Worded for a credit of any number: "the provincial
                // medical expenses" and "the provincial age amount" alike.
                const QString line = field.name() + QStringLiteral(": ")
                                     + QStringLiteral("not computed: this program leaves the provincial %1 out of "
                                                      "line 42800 (%2)")
                                           .arg(QString::fromStdString(credit), QString::fromUtf8(row.reason));
                if (!lines.contains(line))
                    lines << line;
            }
        }
    }
    credits.removeDuplicates();
    // A line never worked out keeps its reason where what is left out
    // names no other for it.
    if (!m_neverComputed.isEmpty())
        for (const QString& never : m_neverComputed.split(QLatin1Char('\n'))) {
            const QString prefix = never.left(never.indexOf(QLatin1Char(':')) + 1);
            const bool named = std::any_of(lines.begin(), lines.end(),
                                           [&prefix](const QString& line) { return line.startsWith(prefix); });
            if (!named)
                lines << never;
        }
    notComputedLines.m_value = lines.join(QLatin1Char('\n'));
    notComputedNote.m_value = credits.isEmpty()
                                  ? QString()
                                  : notComputedNoteFor(credits, leftOut, leftOutSetting(m_province, provincialTax.m_value));
}

void ProvincialCreditsForm::show(const ProvincialRefundableCredits& credits, double totalCredits)
{
    care.m_value = credits.care;
    careAtHome.m_value = credits.careAtHome;
    seniorsTransit.m_value = credits.seniorsTransit;
    renter.m_value = credits.renter;
    homeRenovation.m_value = credits.homeRenovation;
    physicalActivity.m_value = credits.physicalActivity;
    political.m_value = credits.political;
    personal.m_value = credits.personal;
    const taxrules::ManitobaPersonalCreditLines lines = credits.personalLines.value_or(taxrules::ManitobaPersonalCreditLines{});
    mbFamilyIncome.m_value = lines.familyIncome;
    mbBasic.m_value = lines.basic;
    mbAgeSelf.m_value = lines.ageSelf;
    mbSpouse.m_value = lines.spouse;
    mbEligibleDependant.m_value = lines.eligibleDependant;
    mbDisabilityClaims.m_value = credits.personalClaims[0];
    mbDisability.m_value = lines.disability;
    mbDisabledDependantClaims.m_value = credits.personalClaims[1];
    mbDisabledDependants.m_value = lines.disabledDependants;
    mbDependentChildClaims.m_value = credits.personalClaims[2];
    mbDependentChildren.m_value = lines.dependentChildren;
    mbCreditsTotal.m_value = lines.total;
    mbIncomeShare.m_value = lines.incomeShare;
    costOfLiving.m_value = credits.costOfLiving;
    volunteerFirefighters.m_value = credits.volunteerFirefighters;
    salesTax.m_value = credits.salesTax;
    const taxrules::BcSalesTaxCreditLines sales = credits.salesTaxLines.value_or(taxrules::BcSalesTaxCreditLines{});
    bcNetIncome.m_value = sales.netIncome;
    bcSpouseNetIncome.m_value = sales.spouseNetIncome;
    bcFamilyIncome.m_value = sales.familyIncome;
    bcSalesTaxThreshold.m_value = sales.threshold;
    bcSalesTaxIncome.m_value = sales.income;
    bcSalesTaxBasic.m_value = sales.basic;
    bcSalesTaxSpouse.m_value = sales.spouse;
    bcSalesTaxReduction.m_value = sales.reduction;
    const taxrules::BcRenterCreditLines rent = credits.renterLines.value_or(taxrules::BcRenterCreditLines{});
    bcRenterIncomeAbove.m_value = rent.incomeAbove;
    bcRenterReduction.m_value = rent.reduction;
    const auto nt = credits.ntCostOfLivingLines.value_or(taxrules::NorthwestTerritoriesCostOfLivingLines{});
    const auto nu = credits.nuCostOfLivingLines.value_or(taxrules::NunavutCostOfLivingLines{});
    costOfLivingIncome.m_value = credits.nuCostOfLivingLines ? nu.adjustedNetIncome : nt.adjustedNetIncome;
    ntBasic.m_value = nt.basic;
    ntSupplementBase.m_value = nt.supplementBase;
    ntSpouseBasic.m_value = nt.spouseBasic;
    ntSupplement.m_value = nt.supplement;
    nuBasic.m_value = nu.basic;
    nuSupplement.m_value = nu.supplement;
    // The NU479 takes the lesser of the credit on the contributions (line
    // 16) and the territorial tax less the cost of living credit (line 19):
    // the page says which, where the cap took something off.
    const bool capped = taxrules::isPositiveAmount(credits.politicalBeforeCap - credits.political);
    // Short enough to read whole in the page's line.
    politicalCapped.m_value =
        capped ? CString(taxrules::formatAmountGrouped(credits.politicalBeforeCap) + " capped at "
                         + taxrules::formatAmountGrouped(credits.political) + ": Nunavut tax "
                         + taxrules::formatAmountGrouped(credits.politicalCapTax)
                         + " less cost of living credit " + taxrules::formatAmountGrouped(credits.costOfLiving))
               : CString();
    politicalCapped.setFlags(capped ? politicalCapped.flags() & ~unsigned(FieldHidden)
                                    : politicalCapped.flags() | FieldHidden);
    transitCosts.m_value = credits.transitCostsClaimed;
    politicalContributions.m_value = credits.politicalContributionsClaimed;
    total.m_value = totalCredits;
}

void ProvincialSpouseTransferForm::show(const std::optional<double>& unused, double transferred)
{
    spouseUnused.m_value = unused.value_or(0.0);
    claimed.m_value = transferred;
}

namespace {

// The lines of the provincial Schedule 11 a tuition item left out would
// fill, by the name the calculation gives it, with why.
struct TuitionLineLeftOut
{
    const char* credit;
    std::vector<CFloatField ProvincialTuitionForm::*> fields;
    const char* reason;
};
// A line that holds a figure the tax uses is shown with it: the amount
// claimed (line 58560) and the carry-forward hold the unused amounts of
// earlier years, and this year's lines the fees, whatever else is left out;
// the schedule's note says what they leave out.
const TuitionLineLeftOut kTuitionLinesLeftOut[] = {
    {"tuition and education amounts for 2024 (line 32300)",
     {&ProvincialTuitionForm::currentYear, &ProvincialTuitionForm::currentYearClaimed},
     kNoFigures},
    {"tuition amount transferred to a spouse or parent (provincial Schedule 11)",
     {&ProvincialTuitionForm::carriedForward, &ProvincialTuitionForm::transferable,
      &ProvincialTuitionForm::transferred},
     "this program does not work out the province's transfer: the whole unused amount is shown as carried "
     "forward"},
};

} // namespace

// The items of this year's amounts the schedule's lines leave out, and why.
const struct
{
    const char* credit;
    const char* reason;
} kTuitionItemsLeftOut[] = {
    {"tuition and education amounts for 2024 (line 32300)", kNoFigures},
    {"education amount for the months of study (provincial Schedule 11)",
     "this program does not have the province's 2024 figures for it; the lines hold the tuition fees and the "
     "unused amounts of earlier years"},
};

void ProvincialTuitionForm::showNotComputed(const std::vector<std::string>& leftOut)
{
    QStringList items;
    for (const std::string& credit : leftOut)
        for (const auto& item : kTuitionItemsLeftOut)
            if (credit == item.credit)
                items << QStringLiteral("the provincial %1: %2").arg(QString::fromStdString(credit),
                                                                        QString::fromUtf8(item.reason));
    items.removeDuplicates();
    const QString note = items.isEmpty() ? QString() : QStringLiteral("Not included: ") + items.join(QStringLiteral("; "));
    if (leftOutNote.m_value != note)
        leftOutNote.m_value = CString(note);
    leftOutNote.setFlags(note.isEmpty() ? leftOutNote.flags() | FieldHidden
                                        : leftOutNote.flags() & ~unsigned(FieldHidden));
    QString lines;
    for (const std::string& credit : leftOut) {
        for (const TuitionLineLeftOut& row : kTuitionLinesLeftOut) {
            if (credit != row.credit)
                continue;
            for (CFloatField ProvincialTuitionForm::*member : row.fields) {
                const QString line = (this->*member).name() + QStringLiteral(": ")
                                     + QStringLiteral("not computed: the provincial %1 is left out of line 42800 (%2)")
                                           .arg(QString::fromStdString(credit), QString::fromUtf8(row.reason));
                if (!lines.split(QLatin1Char('\n')).contains(line))
                    lines += (lines.isEmpty() ? QString() : QStringLiteral("\n")) + line;
            }
        }
    }
    if (notComputedLines.m_value != lines)
        notComputedLines.m_value = CString(lines);
}

void ProvincialTuitionForm::show(const taxrules::ProvincialResult& r)
{
    currentYear.m_value = r.tuitionCurrentYear;
    rateTestIncome.m_value = r.tuitionRateTestIncome;
    creditsBeforeTuition.m_value = r.creditsBeforeTuition;
    carryForwardClaimed.m_value = r.tuitionCarryForwardClaimed;
    currentYearClaimed.m_value = r.tuitionCurrentYearClaimed;
    claimed.m_value = r.tuitionClaimed;
    carriedForward.m_value = r.tuitionCarriedForward;
    transferable.m_value = r.tuitionTransferable;
    transferred.m_value = r.tuitionTransferred;
    if (r.notComputed.empty()) {
        if (!notComputedLines.m_value.isEmpty())
            notComputedLines.m_value = CString();
        if (!leftOutNote.m_value.isEmpty())
            leftOutNote.m_value = CString();
        leftOutNote.setFlags(leftOutNote.flags() | FieldHidden);
    } else {
        showNotComputed(r.notComputed);
    }
}

namespace {

// A line that only some provinces' forms have.
template <typename Form>
struct OwnLine
{
    CFloatField Form::*field;
    bool (*hasIt)(ENUMTYPE_PROVINCE);
    // Off the page, it still holds the figure another row shows: hidden,
    // but not a line off the form.
    bool keepsFigure = false;
};

bool isOntario(ENUMTYPE_PROVINCE p) { return p == PROV_ON; }
bool isBritishColumbia(ENUMTYPE_PROVINCE p) { return p == PROV_BC; }
bool isYukon(ENUMTYPE_PROVINCE p) { return p == PROV_YT; }
bool isNewBrunswick(ENUMTYPE_PROVINCE p) { return p == PROV_NB; }
bool hasHomeRenovationCredit(ENUMTYPE_PROVINCE p) { return isBritishColumbia(p) || isNewBrunswick(p); }
// Every province's political contribution credit is on its 428 but the
// refundable ones, on the 479.
bool politicalCreditOnTaxForm(ENUMTYPE_PROVINCE p)
{
    return !taxrules::politicalContributionCreditIsRefundable(taxrules::provinceFromNumber(p));
}

// The volunteer lines (0: firefighters, 58315; 1: search and rescue,
// 58316) on the forms that copy the federal amounts.
bool copiesFederalLine(ENUMTYPE_PROVINCE p, int which)
{
    const taxrules::ProvincialCreditTable* credits = taxrules::provincialCredits2024(taxrules::provinceFromNumber(p));
    return credits && (which == 0 ? credits->volunteerFirefightersAsFederal : credits->searchRescueAsFederal);
}

// Line 58357, on the form that copies the return's home buyers' amount.
bool copiesHomeBuyersAmount(ENUMTYPE_PROVINCE p)
{
    const taxrules::ProvincialCreditTable* credits = taxrules::provincialCredits2024(taxrules::provinceFromNumber(p));
    return credits && credits->homeBuyersMaximum;
}

// The lines the province's form numbers its own way (ownLineOf): on no
// other page.
template <OwnLineField field>
bool numbersOwnLine(ENUMTYPE_PROVINCE p)
{
    return *ownLineOf(field, p).line != '\0';
}

const OwnLine<ProvincialTaxForm> kTaxFormLines[] = {
    {&ProvincialTaxForm::dependentChildren, [](ENUMTYPE_PROVINCE p) { return p == PROV_SK; }},
    {&ProvincialTaxForm::volunteerFirefighters, [](ENUMTYPE_PROVINCE p) { return copiesFederalLine(p, 0); }},
    {&ProvincialTaxForm::searchRescue, [](ENUMTYPE_PROVINCE p) { return copiesFederalLine(p, 1); }},
    {&ProvincialTaxForm::homeBuyers, copiesHomeBuyersAmount},
    {&ProvincialTaxForm::youngChildren,
     [](ENUMTYPE_PROVINCE p) { return p == PROV_PE || p == PROV_NS || p == PROV_NU; }},
    {&ProvincialTaxForm::seniorSupplementary, [](ENUMTYPE_PROVINCE p) { return p == PROV_SK; }},
    {&ProvincialTaxForm::familyTaxBenefit, [](ENUMTYPE_PROVINCE p) { return p == PROV_MB; }},
    {&ProvincialTaxForm::surtax, isOntario},
    {&ProvincialTaxForm::taxReduction, [](ENUMTYPE_PROVINCE p) { return isOntario(p) || isBritishColumbia(p); }},
    {&ProvincialTaxForm::lowIncomeCredit, isOntario},
    // Newfoundland and Labrador's is in Part D of its form, after the
    // credits of Part C.
    {&ProvincialTaxForm::lowIncomeReduction,
     [](ENUMTYPE_PROVINCE p) {
         return p != PROV_NL && taxrules::hasLowIncomeReduction(taxrules::provinceFromNumber(p));
     },
     true},
    {&ProvincialTaxForm::lowIncomeReductionPartD, [](ENUMTYPE_PROVINCE p) { return p == PROV_NL; }},
    {&ProvincialTaxForm::healthPremium, isOntario},
    {&ProvincialTaxForm::ageTaxCredit, [](ENUMTYPE_PROVINCE p) { return p == PROV_NS; }},
    {&ProvincialTaxForm::volunteerFirefighterCredit, [](ENUMTYPE_PROVINCE p) { return p == PROV_PE; }},
    {&ProvincialTaxForm::politicalCredit, politicalCreditOnTaxForm},
    // The foreign tax credit on the row of the form's place.
    {&ProvincialTaxForm::foreignTaxCreditBeforeReductions, foreignCreditBeforeReductions},
    {&ProvincialTaxForm::foreignTaxCreditAfterLabourFunds, foreignCreditAfterLabourFunds},
    {&ProvincialTaxForm::foreignTaxCredit,
     [](ENUMTYPE_PROVINCE p) { return !foreignCreditBeforeReductions(p) && !foreignCreditAfterLabourFunds(p); },
     true},
    // The contributions, on the forms that number them (kOwnNumbers).
    {&ProvincialTaxForm::politicalContributions, numbersOwnLine<OwnLineField::politicalContributions>},
    {&ProvincialTaxForm::labourSponsoredCredit, numbersOwnLine<OwnLineField::labourSponsoredCredit>},
    {&ProvincialTaxForm::graduateTuitionCredit, numbersOwnLine<OwnLineField::graduateTuitionCredit>},
    {&ProvincialTaxForm::equityTaxCredit, [](ENUMTYPE_PROVINCE p) { return p == PROV_PE; }},
    // The amounts of the low-income tax reductions, on the forms that
    // number them.
    {&ProvincialTaxForm::reductionFromSpouse, numbersOwnLine<OwnLineField::reductionFromSpouse>},
    {&ProvincialTaxForm::reductionBasic, numbersOwnLine<OwnLineField::reductionBasic>},
    {&ProvincialTaxForm::reductionAgeSelf, numbersOwnLine<OwnLineField::reductionAgeSelf>},
    {&ProvincialTaxForm::reductionSpouse, numbersOwnLine<OwnLineField::reductionSpouse>},
    {&ProvincialTaxForm::reductionAgeSpouse, numbersOwnLine<OwnLineField::reductionAgeSpouse>},
    {&ProvincialTaxForm::reductionDependant, numbersOwnLine<OwnLineField::reductionDependant>},
    // The caregiver amounts on the province's own line in Ontario, British
    // Columbia and Yukon; lines 58200 and 58400 are on every form that has
    // them, worked out where the table has those lines' figures and
    // reading "not computed" elsewhere (the forms' table names them).
    {&ProvincialTaxForm::caregiver, isOntario},
    {&ProvincialTaxForm::bcCaregiver, isBritishColumbia},
    {&ProvincialTaxForm::ytCaregiverSpouse, isYukon},
    {&ProvincialTaxForm::ytCaregiverOther, isYukon},
    {&ProvincialTaxForm::ytCaregiverChildren, isYukon},
    // Line 58600 on the forms that keep this year's tuition amount: a copy
    // of line 32400 where the amounts are the federal ones, elsewhere the
    // provincial amount the child designated (named while it is not typed).
    {&ProvincialTaxForm::tuitionFromChild,
     [](ENUMTYPE_PROVINCE p) {
         const taxrules::ProvincialCreditTable* t = taxrules::provincialCredits2024(taxrules::provinceFromNumber(p));
         return t && (t->tuitionFromChildAsFederal || t->tuitionCurrentYear.value_or(false));
     }},
};

bool isManitoba(ENUMTYPE_PROVINCE p)
{
    return p == PROV_MB;
}
bool isNorthwestTerritories(ENUMTYPE_PROVINCE p) { return p == PROV_NT; }
bool isNunavut(ENUMTYPE_PROVINCE p) { return p == PROV_NU; }
bool hasCostOfLivingCredit(ENUMTYPE_PROVINCE p) { return isNorthwestTerritories(p) || isNunavut(p); }

const OwnLine<ProvincialCreditsForm> kCreditsFormLines[] = {
    {&ProvincialCreditsForm::care, isOntario},
    {&ProvincialCreditsForm::careAtHome, isOntario},
    {&ProvincialCreditsForm::seniorsTransit, isOntario},
    {&ProvincialCreditsForm::transitCosts, isOntario},
    {&ProvincialCreditsForm::politicalContributions, isOntario},
    {&ProvincialCreditsForm::renter, isBritishColumbia},
    {&ProvincialCreditsForm::homeRenovationExpenses, isBritishColumbia},
    {&ProvincialCreditsForm::nbHomeRenovationExpenses, isNewBrunswick},
    {&ProvincialCreditsForm::homeRenovation, hasHomeRenovationCredit},
    {&ProvincialCreditsForm::physicalActivityExpenses, [](ENUMTYPE_PROVINCE p) { return p == PROV_NL; }},
    {&ProvincialCreditsForm::physicalActivity, [](ENUMTYPE_PROVINCE p) { return p == PROV_NL; }},
    {&ProvincialCreditsForm::personal, isManitoba},
    {&ProvincialCreditsForm::mbFamilyIncome, isManitoba},
    {&ProvincialCreditsForm::mbBasic, isManitoba},
    {&ProvincialCreditsForm::mbAgeSelf, isManitoba},
    {&ProvincialCreditsForm::mbSpouse, isManitoba},
    {&ProvincialCreditsForm::mbEligibleDependant, isManitoba},
    {&ProvincialCreditsForm::mbDisability, isManitoba},
    {&ProvincialCreditsForm::mbDisabledDependants, isManitoba},
    {&ProvincialCreditsForm::mbDependentChildren, isManitoba},
    {&ProvincialCreditsForm::mbCreditsTotal, isManitoba},
    {&ProvincialCreditsForm::mbIncomeShare, isManitoba},
    {&ProvincialCreditsForm::costOfLivingIncome, hasCostOfLivingCredit},
    {&ProvincialCreditsForm::ntBasic, isNorthwestTerritories},
    {&ProvincialCreditsForm::ntSupplementBase, isNorthwestTerritories},
    {&ProvincialCreditsForm::ntSpouseBasic, isNorthwestTerritories},
    {&ProvincialCreditsForm::ntSupplement, isNorthwestTerritories},
    {&ProvincialCreditsForm::nuBasic, isNunavut},
    {&ProvincialCreditsForm::nuSupplement, isNunavut},
    {&ProvincialCreditsForm::costOfLiving, hasCostOfLivingCredit},
    {&ProvincialCreditsForm::volunteerFirefighters, [](ENUMTYPE_PROVINCE p) { return p == PROV_NS; }},
    {&ProvincialCreditsForm::bcNetIncome, isBritishColumbia},
    {&ProvincialCreditsForm::bcSpouseNetIncome, isBritishColumbia},
    {&ProvincialCreditsForm::bcFamilyIncome, isBritishColumbia},
    {&ProvincialCreditsForm::bcSalesTaxThreshold, isBritishColumbia},
    {&ProvincialCreditsForm::bcSalesTaxIncome, isBritishColumbia},
    {&ProvincialCreditsForm::bcSalesTaxBasic, isBritishColumbia},
    {&ProvincialCreditsForm::bcSalesTaxSpouse, isBritishColumbia},
    {&ProvincialCreditsForm::bcSalesTaxReduction, isBritishColumbia},
    {&ProvincialCreditsForm::salesTax, isBritishColumbia},
    {&ProvincialCreditsForm::bcRenterIncomeAbove, isBritishColumbia},
    {&ProvincialCreditsForm::bcRenterReduction, isBritishColumbia},
    {&ProvincialCreditsForm::political,
     [](ENUMTYPE_PROVINCE p) { return !politicalCreditOnTaxForm(p); }},
};

// Lines whose words differ from form to form: the field's own words are
// those of most forms, these the others' (the forms' table,
// provincialformlines2024.cpp, has each form's words).
struct OwnWords
{
    CFloatField ProvincialTaxForm::*field;
    ENUMTYPE_PROVINCE province;
    const char* words;
};
constexpr const char* kUnusedTuition = "Your unused tuition and education amounts";
constexpr const char* kTuitionAndEducationFromChild =
    "Tuition and education amounts transferred from a child or grandchild";
const OwnWords kOwnWords[] = {
    // The forms of the provinces that no longer give an amount for the
    // year claim only what is carried forward.
    {&ProvincialTaxForm::tuition, PROV_ON, kUnusedTuition},
    {&ProvincialTaxForm::tuition, PROV_AB, kUnusedTuition},
    {&ProvincialTaxForm::tuition, PROV_SK, kUnusedTuition},
    // The forms that keep an education amount transfer it with the tuition.
    {&ProvincialTaxForm::tuitionFromChild, PROV_MB, kTuitionAndEducationFromChild},
    {&ProvincialTaxForm::tuitionFromChild, PROV_NS, kTuitionAndEducationFromChild},
    {&ProvincialTaxForm::tuitionFromChild, PROV_PE, kTuitionAndEducationFromChild},
    {&ProvincialTaxForm::tuitionFromChild, PROV_NL, kTuitionAndEducationFromChild},
    {&ProvincialTaxForm::tuitionFromChild, PROV_NU, kTuitionAndEducationFromChild},
    {&ProvincialTaxForm::youngChildren, PROV_NU, "Amount for young children less than 6 years of age"},
    // Part C as each 2024 form words it: each line names its province or
    // territory ("British Columbia dividend tax credit", "Nunavut tax").
    {&ProvincialTaxForm::splitIncomeTax, PROV_ON, "Ontario tax on split income"},
    {&ProvincialTaxForm::dividendCredit, PROV_ON, "Ontario dividend tax credit"},
    {&ProvincialTaxForm::minimumTaxCarryover, PROV_ON, "Ontario minimum tax carryover"},
    {&ProvincialTaxForm::provincialTax, PROV_ON, "Ontario tax"},
    {&ProvincialTaxForm::splitIncomeTax, PROV_AB, "Alberta tax on split income"},
    {&ProvincialTaxForm::dividendCredit, PROV_AB, "Alberta dividend tax credit"},
    {&ProvincialTaxForm::minimumTaxCarryover, PROV_AB, "Alberta minimum tax carryover"},
    {&ProvincialTaxForm::provincialTax, PROV_AB, "Alberta tax"},
    {&ProvincialTaxForm::farmCapitalGainsCredit, PROV_SK,
     "Saskatchewan farm and small business capital gains tax credit (Form T1237)"},
    {&ProvincialTaxForm::splitIncomeTax, PROV_SK, "Saskatchewan tax on split income"},
    {&ProvincialTaxForm::dividendCredit, PROV_SK, "Saskatchewan dividend tax credit"},
    {&ProvincialTaxForm::minimumTaxCarryover, PROV_SK, "Saskatchewan minimum tax carryover"},
    {&ProvincialTaxForm::provincialTax, PROV_SK, "Saskatchewan tax"},
    {&ProvincialTaxForm::splitIncomeTax, PROV_MB, "Manitoba tax on split income"},
    {&ProvincialTaxForm::dividendCredit, PROV_MB, "Manitoba dividend tax credit"},
    {&ProvincialTaxForm::minimumTaxCarryover, PROV_MB, "Manitoba minimum tax carryover"},
    {&ProvincialTaxForm::provincialTax, PROV_MB, "Manitoba tax"},
    {&ProvincialTaxForm::splitIncomeTax, PROV_NT, "Northwest Territories tax on split income"},
    {&ProvincialTaxForm::dividendCredit, PROV_NT, "Northwest Territories dividend tax credit"},
    {&ProvincialTaxForm::minimumTaxCarryover, PROV_NT, "Northwest Territories minimum tax carryover"},
    {&ProvincialTaxForm::provincialTax, PROV_NT, "Northwest Territories tax"},
    {&ProvincialTaxForm::splitIncomeTax, PROV_YT, "Yukon tax on split income"},
    {&ProvincialTaxForm::dividendCredit, PROV_YT, "Yukon dividend tax credit"},
    {&ProvincialTaxForm::minimumTaxCarryover, PROV_YT, "Yukon minimum tax carryover"},
    {&ProvincialTaxForm::provincialTax, PROV_YT, "Yukon tax"},
    {&ProvincialTaxForm::splitIncomeTax, PROV_BC, "British Columbia tax on split income"},
    {&ProvincialTaxForm::dividendCredit, PROV_BC, "British Columbia dividend tax credit"},
    {&ProvincialTaxForm::minimumTaxCarryover, PROV_BC, "British Columbia minimum tax carryover"},
    {&ProvincialTaxForm::provincialTax, PROV_BC, "British Columbia tax"},
    {&ProvincialTaxForm::splitIncomeTax, PROV_NB, "New Brunswick tax on split income"},
    {&ProvincialTaxForm::dividendCredit, PROV_NB, "New Brunswick dividend tax credit"},
    {&ProvincialTaxForm::minimumTaxCarryover, PROV_NB, "New Brunswick minimum tax carryover"},
    {&ProvincialTaxForm::provincialTax, PROV_NB, "New Brunswick tax"},
    {&ProvincialTaxForm::splitIncomeTax, PROV_NS, "Nova Scotia tax on split income"},
    {&ProvincialTaxForm::dividendCredit, PROV_NS, "Nova Scotia dividend tax credit"},
    {&ProvincialTaxForm::minimumTaxCarryover, PROV_NS, "Nova Scotia minimum tax carryover"},
    {&ProvincialTaxForm::provincialTax, PROV_NS, "Nova Scotia tax"},
    {&ProvincialTaxForm::splitIncomeTax, PROV_PE, "Prince Edward Island tax on split income"},
    {&ProvincialTaxForm::dividendCredit, PROV_PE, "Prince Edward Island dividend tax credit"},
    {&ProvincialTaxForm::minimumTaxCarryover, PROV_PE, "Prince Edward Island minimum tax carryover"},
    {&ProvincialTaxForm::provincialTax, PROV_PE, "Prince Edward Island tax"},
    {&ProvincialTaxForm::splitIncomeTax, PROV_NL, "Newfoundland and Labrador tax on split income"},
    {&ProvincialTaxForm::dividendCredit, PROV_NL, "Newfoundland and Labrador dividend tax credit"},
    {&ProvincialTaxForm::minimumTaxCarryover, PROV_NL, "Newfoundland and Labrador minimum tax carryover"},
    {&ProvincialTaxForm::provincialTax, PROV_NL, "Newfoundland and Labrador tax"},
    {&ProvincialTaxForm::splitIncomeTax, PROV_NU, "Nunavut tax on split income"},
    {&ProvincialTaxForm::dividendCredit, PROV_NU, "Nunavut dividend tax credit"},
    {&ProvincialTaxForm::minimumTaxCarryover, PROV_NU, "Nunavut minimum tax carryover"},
    {&ProvincialTaxForm::provincialTax, PROV_NU, "Nunavut tax"},
    {&ProvincialTaxForm::foodDonationCredit, PROV_NS, "Food bank tax credit for farmers"},
    // The rows the forms leave without a number, in their words.
    {&ProvincialTaxForm::taxReduction, PROV_ON, "Ontario tax reduction"},
    {&ProvincialTaxForm::taxReduction, PROV_BC, "British Columbia tax reduction"},
    {&ProvincialTaxForm::healthPremium, PROV_ON, "Ontario health premium"},
    {&ProvincialTaxForm::lowIncomeReduction, PROV_NB, "New Brunswick low-income tax reduction"},
    {&ProvincialTaxForm::lowIncomeReduction, PROV_NS, "Nova Scotia low-income tax reduction"},
    {&ProvincialTaxForm::lowIncomeReduction, PROV_PE, "Prince Edward Island low-income tax reduction"},
    {&ProvincialTaxForm::lowIncomeReduction, PROV_NL, "Newfoundland and Labrador low-income tax reduction"},
    {&ProvincialTaxForm::politicalCredit, PROV_AB, "Alberta political contributions tax credit"},
    {&ProvincialTaxForm::politicalCredit, PROV_SK, "Saskatchewan political contribution tax credit"},
    {&ProvincialTaxForm::politicalCredit, PROV_MB, "Manitoba political contribution tax credit"},
    {&ProvincialTaxForm::politicalCredit, PROV_NT, "Northwest Territories political contribution tax credit"},
    {&ProvincialTaxForm::politicalCredit, PROV_YT, "Yukon political contribution tax credit"},
    {&ProvincialTaxForm::politicalCredit, PROV_BC, "British Columbia political contribution tax credit"},
    {&ProvincialTaxForm::politicalCredit, PROV_NB, "New Brunswick political contribution tax credit"},
    {&ProvincialTaxForm::politicalCredit, PROV_NS, "Nova Scotia political contribution tax credit"},
    {&ProvincialTaxForm::politicalCredit, PROV_PE, "Prince Edward Island political contribution tax credit"},
    {&ProvincialTaxForm::politicalCredit, PROV_NL, "Newfoundland and Labrador political contribution tax credit"},
};

template <typename Form, size_t N>
void hideLinesOfOthers(Form& form, const OwnLine<Form> (&lines)[N], ENUMTYPE_PROVINCE province)
{
    for (const OwnLine<Form>& line : lines) {
        CFloatField& field = form.*line.field;
        if (line.hasIt(province))
            continue;
        // A new form's lines hold their start values: nil. A line typed on
        // another province's page may still come from a file: only the
        // computed ones are off the form.
        const bool offForm = !line.keepsFigure && field.isComputed();
        field.setFlags(field.flags() | FieldHidden | (offForm ? unsigned(FieldOffForm) : 0u));
    }
}

// The forms of each province by what they are, index = province (Quebec
// has none: its return is filed with the province). 0 where the province
// has no such form.
constexpr ProvincialFormTypes kFormTypes[] = {
    {0, 0, 0, 0},        // none
    {45, 0, 47, 48},     // Alberta
    {41, 42, 43, 44},    // British Columbia
    {86, 87, 90, 91},    // Manitoba
    {98, 99, 94, 95},    // New Brunswick
    {62, 63, 64, 65},    // Newfoundland and Labrador
    {70, 71, 72, 73},    // Nova Scotia
    {66, 67, 68, 69},    // Northwest Territories
    {74, 75, 76, 77},    // Nunavut
    {24, 25, 26, 27},    // Ontario
    {78, 0, 79, 80},     // Prince Edward Island
    {0, 0, 0, 0},        // Quebec
    {81, 0, 82, 83},     // Saskatchewan
    {108, 112, 110, 111}, // Yukon
};

} // namespace

ProvincialFormTypes provincialFormTypes(ENUMTYPE_PROVINCE province)
{
    const int rows = int(sizeof(kFormTypes) / sizeof(kFormTypes[0]));
    return province > 0 && province < rows ? kFormTypes[province] : ProvincialFormTypes{};
}

namespace {

// The lines the forms number differently, as each form's Part C numbers
// and words them (2024: AB428 5009-C, SK428 5008-C, MB428 5007-C, NT428
// 5012-C, YT428 5011-C, NB428 5004-C, NS428 5003-C, PE428 5002-C):
// "Alberta political contributions made in 2024 60030", "Enter your
// labour-sponsored funds tax credit from Slip T2C (MAN.) 60800", the
// NB428's low-income tax reduction on lines 61560 to 61590, the NS428's on
// 61950 to 61990 with its children on 60999, the PE428's on 63360 to 63410
// with its children on 60999, and so on. A row of province 0 gives the
// words of the field on the pages of every other province (off the page
// there: words for the record only).
struct OwnLine428
{
    OwnLineField field;
    ENUMTYPE_PROVINCE province;
    OwnLineWords line;
};
using F = OwnLineField;
constexpr const char* kFromSpouseWords = "Unused low-income tax reduction from your spouse or common-law partner";
constexpr const char* kChildrenWords =
    "Reduction for dependent children born in 2006 or later: number of dependent children";
const OwnLine428 kOwnLines428[] = {
    {F::politicalContributions, PROV_AB, {"60030", "Alberta political contributions made in 2024"}},
    {F::politicalContributions, PROV_SK, {"63554", "Saskatchewan political contributions made in 2024"}},
    {F::politicalContributions, PROV_MB, {"61794", "Manitoba political contributions made in 2024"}},
    {F::politicalContributions, PROV_NT, {"62550", "Northwest Territories political contributions made in 2024"}},
    {F::politicalContributions, PROV_YT, {"63850", "Yukon political contributions made in 2024"}},
    {F::politicalContributions, PROV_NB, {"61550", "New Brunswick political contributions made in 2024"}},
    {F::politicalContributions, PROV_NS, {"62100", "Nova Scotia political contributions made in 2024"}},
    {F::politicalContributions, PROV_PE, {"63420", "Prince Edward Island political contributions made in 2024"}},
    {F::politicalContributions, 0, {"", "Political contributions made in 2024"}},
    {F::labourSponsoredCredit, PROV_SK, {"63557", "Labour-sponsored venture capital tax credit (Slip T2C (Sask.))"}},
    {F::labourSponsoredCredit, PROV_MB, {"60800", "Labour-sponsored funds tax credit (Slip T2C (MAN.))"}},
    {F::labourSponsoredCredit, PROV_NB,
     {"61670", "Labour-sponsored venture capital fund tax credit (Certificate NB-LSVC-1)"}},
    {F::labourSponsoredCredit, 0, {"", "Labour-sponsored venture capital tax credit"}},
    {F::reductionFromSpouse, PROV_NB, {"61560", kFromSpouseWords}},
    {F::reductionFromSpouse, PROV_PE, {"63360", kFromSpouseWords}},
    {F::reductionFromSpouse, 0, {"", kFromSpouseWords}},
    {F::reductionBasic, PROV_NB, {"61570", "Basic reduction"}},
    {F::reductionBasic, PROV_NS, {"61950", "Basic reduction"}},
    {F::reductionBasic, PROV_PE, {"63370", "Basic reduction"}},
    {F::reductionBasic, 0, {"", "Basic reduction"}},
    {F::reductionAgeSelf, PROV_PE, {"63380", "Age reduction for self"}},
    {F::reductionAgeSelf, 0, {"", "Age reduction for self"}},
    {F::reductionSpouse, PROV_NB, {"61580", "Reduction for spouse or common-law partner"}},
    {F::reductionSpouse, PROV_NS, {"61970", "Reduction for spouse or common-law partner"}},
    {F::reductionSpouse, PROV_PE, {"63390", "Reduction for spouse or common-law partner"}},
    {F::reductionSpouse, 0, {"", "Reduction for spouse or common-law partner"}},
    {F::reductionAgeSpouse, PROV_PE, {"63400", "Age reduction for spouse or common-law partner"}},
    {F::reductionAgeSpouse, 0, {"", "Age reduction for spouse or common-law partner"}},
    {F::reductionDependant, PROV_NB, {"61590", "Reduction for an eligible dependant"}},
    {F::reductionDependant, PROV_NS, {"61990", "Reduction for an eligible dependant"}},
    {F::reductionDependant, PROV_PE, {"63410", "Reduction for an eligible dependant"}},
    {F::reductionDependant, 0, {"", "Reduction for an eligible dependant"}},
    {F::reductionChildren, PROV_ON, {"60969", kChildrenWords}},
    {F::reductionChildren, PROV_NS, {"60999", kChildrenWords}},
    {F::reductionChildren, PROV_PE, {"60999", kChildrenWords}},
    {F::reductionChildren, 0, {"", kChildrenWords}},
    {F::graduateTuitionCredit, PROV_SK, {"63640", "Saskatchewan graduate tuition tax credit (Form RC360)"}},
    {F::graduateTuitionCredit, 0, {"", "Graduate tuition tax credit (Form RC360)"}},
};

} // namespace

namespace {

constexpr int kProvinceRows = int(sizeof(kFormTypes) / sizeof(kFormTypes[0]));
constexpr int kOwnFields = int(OwnLineField::graduateTuitionCredit) + 1;

// Each field's number and words by province, drawn from the rows above once:
// every form made asks for them, field by field (a read makes a form for
// each person).
struct OwnLinesByProvince
{
    OwnLineWords line[kOwnFields][kProvinceRows];
    OwnLinesByProvince()
    {
        for (int field = 0; field < kOwnFields; ++field) {
            for (int province = 0; province < kProvinceRows; ++province)
                line[field][province] = {"", ""};
            for (const OwnLine428& own : kOwnLines428)
                if (int(own.field) == field && own.province == 0)
                    for (int province = 0; province < kProvinceRows; ++province)
                        line[field][province] = own.line;
            for (const OwnLine428& own : kOwnLines428)
                if (int(own.field) == field && own.province > 0 && own.province < kProvinceRows)
                    line[field][own.province] = own.line;
        }
    }
};

const OwnLinesByProvince& ownLinesByProvince()
{
    static const OwnLinesByProvince lines;
    return lines;
}

} // namespace

OwnLineWords ownLineOf(OwnLineField field, ENUMTYPE_PROVINCE province)
{
    const int row = province > 0 && province < kProvinceRows ? int(province) : 0;
    return ownLinesByProvince().line[int(field)][row];
}

OwnLineWords ownLineOfForm(OwnLineField field, int type)
{
    for (int province = 1; province < kProvinceRows; ++province)
        if (kFormTypes[province].tax == type)
            return ownLineOf(field, province);
    return ownLineOf(field, 0);
}

CTaxData_Form* newProvincialForm(ENUMTYPE_PROVINCE province, ENUMTYPE_FORM type)
{
    const ProvincialFormTypes types = provincialFormTypes(province);
    if (type == types.tax) {
        auto* form = new ProvincialTaxForm(type);
        form->keepLinesOf(province);
        return form;
    }
    if (type == types.credits) {
        auto* form = new ProvincialCreditsForm(type);
        form->keepLinesOf(province);
        return form;
    }
    if (type == types.spouseTransfer)
        return new ProvincialSpouseTransferForm(type);
    if (type == types.tuition)
        return new ProvincialTuitionForm(type);
    return new ProvincialForm(type);
}

// Where the numbered lines a province's 2024 form does not have stand in
// the tax form's table (the return's taxable income, which the form starts
// from, is not among them): worked out at the first form of the province
// this thread makes, for every form is made alike (a read makes one for each
// person, and so does every new return).
struct LinesOffForm
{
    ENUMTYPE_PROVINCE province = -1;
    size_t tableSize = 0;
    std::vector<size_t> positions;
};

const std::vector<size_t>& linesOffForm(const ProvincialTaxForm& form, const CField& taxableIncome,
                                        ENUMTYPE_PROVINCE province, const std::vector<taxrules::FormLine>& lines)
{
    thread_local LinesOffForm cache;
    const ProvincialTaxForm::FieldTable& table = form.fieldList();
    if (cache.province == province && cache.tableSize == table.size())
        return cache.positions;
    cache.positions.clear();
    for (size_t i = 0; i < table.size(); ++i) {
        const CField* field = table[i];
        const QString number = field->lineNumber();
        if (number.isEmpty() || field == &taxableIncome)
            continue;
        const bool onForm = std::any_of(lines.begin(), lines.end(), [&number](const taxrules::FormLine& line) {
            return number == QLatin1String(line.line);
        });
        if (!onForm)
            cache.positions.push_back(i);
    }
    cache.province = province;
    cache.tableSize = table.size();
    return cache.positions;
}

void ProvincialTaxForm::keepLinesOf(ENUMTYPE_PROVINCE province)
{
    m_province = province;
    hideLinesOfOthers(*this, kTaxFormLines, province);
    // A count, on the forms that number it (Ontario's reduction, Nova
    // Scotia's and Prince Edward Island's low-income reductions).
    if (!numbersOwnLine<OwnLineField::reductionChildren>(province))
        reductionChildren.setFlags(reductionChildren.flags() | FieldHidden);
    // A numbered line the province's 2024 form does not have stays off its
    // page (the forms' lines: provincialformlines2024.cpp), so the page is
    // the form.
    const std::vector<taxrules::FormLine>& lines =
        taxrules::provincialFormLines2024(taxrules::provinceFromNumber(province));
    if (lines.empty())
        return;
    for (size_t at : linesOffForm(*this, taxableIncome, province, lines)) {
        CField* field = fieldList()[at];
        if (!field->hasFlag(FieldOffForm))
            field->setFlags(field->flags() | FieldHidden | FieldOffForm);
    }
    for (const OwnWords& own : kOwnWords)
        if (own.province == province)
            (this->*own.field).setLabel(own.words);
    // The lines the program never works out stand on the page reading "not
    // computed", with why.
    QStringList never;
    for (const taxrules::LineNotComputed& missing :
         taxrules::provincialLinesNotComputed2024(taxrules::provinceFromNumber(province))) {
        if (!missing.always || !*missing.line)
            continue;
        const int code = std::atoi(missing.line);
        for (const CField* field : fieldList())
            if (field->lineCode() == code && !field->isHidden() && field->kind() == FieldKind::Float)
                never << field->name() + QStringLiteral(": not computed: ") + QString::fromUtf8(missing.why);
    }
    m_neverComputed = CString(never.join(QLatin1Char('\n')));
}

void ProvincialCreditsForm::keepLinesOf(ENUMTYPE_PROVINCE province)
{
    hideLinesOfOthers(*this, kCreditsFormLines, province);
    if (!hasHomeRenovationCredit(province))
        livesWithSeniorOrDisabled.setFlags(livesWithSeniorOrDisabled.flags() | FieldHidden);
    // Shown by show() when the cap takes something off.
    politicalCapped.setFlags(politicalCapped.flags() | FieldHidden);
    if (!isManitoba(province))
        for (CIntField* count : {&mbDisabilityClaims, &mbDisabledDependantClaims, &mbDependentChildClaims})
            count->setFlags(count->flags() | FieldHidden);
    // Each credit the page works out in its form's words: the fields serve
    // every province's page, so their own labels name the provinces whose
    // credit they hold ("Cost of living tax credit (Nunavut, Northwest
    // Territories)"), which no single form does.
    const taxrules::Province jurisdiction = taxrules::provinceFromNumber(province);
    for (const taxrules::RefundableCreditRow& row : taxrules::provincialRefundableCredits2024()) {
        if (row.province != jurisdiction || row.taken != taxrules::RefundableCreditTaken::Computed || !*row.field)
            continue;
        if (CField* field = findField(QLatin1String(row.field)))
            field->setLabel(row.credit);
    }
}
