#include "model/autofillapply.h"

#include <QCoreApplication>

#include <algorithm>

#include "agencydata/records/dataafr.h"
#include "agencydata/records/taxslipkinds.h"
#include "agencydata/records/tddtaxdataoneperson.h"
#include "companion/core/appclock.h"
#include "companion/core/numbertext.h"
#include "companion/core/yesnoindicator.h"
#include "companion/forms/federal/statements.h"
#include "companion/forms/provincialtaxmanager.h"
#include "companion/forms/schedules/taxdata_sch11.h"
#include "companion/forms/schedules/taxdata_sch3.h"
#include "companion/forms/schedules/taxdata_sch7.h"
#include "companion/forms/t1/taxdata_t1new.h"
#include "companion/forms/wizard/interviewdata.h"
#include "companion/rules/money.h"
#include "model/individualtaxdata.h"

using taxrules::isPositiveAmount;

namespace {

// Agency slip types (as the Auto-fill record numbers them) the apply reads
// itself instead of copying them into a slip of the return.
constexpr int kShareDisposition = 19; // T5008: Schedule 3 rows
constexpr int kRRSPReceipt = 20;      // sums of Schedule 7
constexpr int kGovernmentContract = 23; // T1204: also a business statement

const char* const kGovernmentContractBusiness = "Government Service Contract";

// A slip's type is fixed by its kind's constructor, so the type names the
// kind; the kinds are the agency-data library's, whose type information the
// model does not link.
template <class Kind>
const Kind* slipOfKind(const TaxSlip& slip, int type)
{
    return slip.slipType() == type ? static_cast<const Kind*>(&slip) : nullptr;
}

// The agency sent the element (an absent one leaves the return's value).
bool sent(const std::string& text)
{
    return !tddrecord::trimmed(text).empty();
}

double amountOf(const std::string& text)
{
    return myStringToDouble(tddrecord::trimmed(text));
}

TaxData_LastYearAmounts* lastYearAmounts(IndividualTaxData& person)
{
    return qobject_cast<TaxData_LastYearAmounts*>(person.GetWizData(TAXWIZARD_LASTYEAR, false));
}

QString tr(const char* text)
{
    return QCoreApplication::translate("AutoFillApply", text);
}

// What ties a Schedule 3 row to the T5008 slip it came from: the slip's
// issuer, security and quantity, not its amounts, so that a slip the broker
// amended still finds the row the user corrected.
CString agencyItemOf(const TaxSlipT5008& slip)
{
    const std::string parts[] = {slip.m_issuerName, slip.m_box15, slip.m_box16, slip.m_box17, slip.m_box18};
    std::string item = "T5008";
    for (const std::string& part : parts)
        item += "|" + tddrecord::trimmed(part);
    return CString(item);
}

// The slip as a note names it: its kind, its place in the record and the
// security sold.
QString shareSlipName(const TaxSlipT5008& slip, int number)
{
    const QString security = QString::fromStdString(tddrecord::trimmed(slip.m_box17));
    return tr("The T5008 Statement of Securities Transactions (slip %1 of the record%2)")
        .arg(number)
        .arg(security.isEmpty() ? QString() : QStringLiteral(", ") + security);
}

// An amount of a slip box, strictly: empty is 0 (the agency sent nothing);
// a text that is not one plain number is refused (false).
bool readSlipAmount(const std::string& text, double* value)
{
    const std::string trimmedText = tddrecord::trimmed(text);
    *value = 0.0;
    if (trimmedText.empty())
        return true;
    return parseAmountText(QString::fromStdString(trimmedText), value, QLocale::c());
}

} // namespace

AutoFillApply::AutoFillApply(IndividualTaxData& person, const TDDTaxDataOnePerson& record, const DataAFR& options)
    : m_person(person), m_record(record), m_options(options)
{
}

int AutoFillApply::run(std::list<CString>& notes)
{
    m_changed = false;
    m_t1 = m_person.GetT1();
    if (!m_t1) {
        notes.push_back(tr("This return has no T1: nothing of the agency's data was applied."));
        return kNoReturn;
    }
    const int taxYear = m_person.m_taxYear;
    m_lastYear = std::to_string(taxYear - 1);
    m_thisYear = std::to_string(taxYear);

    removeEarlierApply();
    removeChosenTypedSlips();
    std::list<CString> slipNotes;
    applySlips(slipNotes);
    addShareDispositions(slipNotes);
    keepSlipNotes(slipNotes);
    notes.splice(notes.end(), slipNotes);
    applyInstalments();
    applyTuition();
    applyRRSPContributions();
    applyRRSPLimit();
    applyPlanRepayments();

    if (m_changed) {
        m_t1->AutoFillFlag.m_value = 1;
        m_t1->AutoFillDate.m_value = AppClock::now().date();
    } else {
        notes.push_back(tr("Nothing of the agency's data was applied with the options chosen."));
    }
    return 0;
}

// The slips' notes outlive the box that shows them: the filing's
// confirmations name them again, until the next apply says anew.
void AutoFillApply::keepSlipNotes(const std::list<CString>& slipNotes)
{
    QStringList lines;
    for (const CString& note : slipNotes)
        lines << QString(note).simplified();
    QString kept = lines.join(QLatin1Char('\n'));
    if (kept.size() > kKeptSlipNotesLength)
        kept = kept.left(kKeptSlipNotesLength - 1) + QChar(0x2026);
    m_t1->AutoFillSlipNotes.m_value = CString(kept);
}

bool AutoFillApply::holdsEarlierApply(const IndividualTaxData& person)
{
    for (const STRUCT_SLIPDATA_ITEM_2004* item : person.m_slipList)
        if (item->data && item->data->isAutoFilled())
            return true;
    for (const STRUCT_FORMDATA_ITEM_2004* item : person.m_formList) {
        if (!item->data)
            continue;
        if (item->data->isAutoFilled())
            return true;
        if (auto* sch3 = qobject_cast<TaxData_Sch3*>(item->data))
            for (int row = 0; row < sch3->equityEntryRows(); ++row)
                if (sch3->equityEntry(row).AutoFilled || sch3->equityEntryEditedFromAgency(row))
                    return true;
    }
    return false;
}

bool AutoFillApply::wasFiled(const IndividualTaxData& person, CString* confirmation)
{
    const TaxData_T1New* t1 = person.GetT1();
    if (!t1)
        return false;
    // Filed (1) or refiled (3): an amended return not sent yet (2) is the
    // user's own change in progress.
    const int status = t1->FilingStatus.m_value;
    if (status != 1 && status != 3)
        return false;
    if (confirmation)
        *confirmation = t1->FilingResultText.m_value;
    return true;
}

bool AutoFillApply::becomesReturnSlip(int type)
{
    return type != kRRSPReceipt && type != kShareDisposition;
}

void AutoFillApply::removeChosenTypedSlips()
{
    for (CTaxData_Form* slip : m_typedToRemove) {
        // Only a slip still there, and never one an apply made: those are
        // the earlier apply's, which the options decide about.
        const STRUCT_SLIPDATA_ITEM_2004* item = m_person.FindSlipItem(slip);
        if (!item || !item->data || item->data->isAutoFilled())
            continue;
        m_person.RemoveSlipData(slip);
        m_changed = true;
    }
    m_typedToRemove.clear();
}

void AutoFillApply::removeEarlierApply()
{
    // Collected first: removing an item while walking its list would lose
    // the walk's place.
    std::list<CTaxData_Form*> slips;
    for (const STRUCT_SLIPDATA_ITEM_2004* item : m_person.m_slipList)
        if (item->data && item->data->isAutoFilled() && m_options.allowApplySlip(item->type))
            slips.push_back(item->data);
    for (CTaxData_Form* slip : slips)
        m_person.RemoveSlipData(slip);

    std::list<CTaxData_Form*> statements;
    if (m_options.allowApplySlip(kGovernmentContract)) {
        FormItemList items;
        m_person.GetFormDataList(FORM_T2125, items);
        for (const STRUCT_FORMDATA_ITEM_2004* item : items)
            if (item->data && item->data->isAutoFilled())
                statements.push_back(item->data);
    }
    for (CTaxData_Form* statement : statements)
        m_person.RemoveFormData(statement, true);

    int rows = 0;
    if (m_options.allowApplySlip(kShareDisposition))
        if (auto* sch3 = qobject_cast<TaxData_Sch3*>(m_person.GetFormData(FORM_SCH3, false)))
            rows = sch3->removeAutoFilledEquityEntries();

    if (!slips.empty() || !statements.empty() || rows > 0)
        m_changed = true;
}

void AutoFillApply::applySlips(std::list<CString>& notes)
{
    for (const std::unique_ptr<TaxSlip>& slip : m_record.slips) {
        const int type = slip->slipType();
        if (const auto* receipt = slipOfKind<TaxSlipRRSPReceipt>(*slip, kRRSPReceipt)) {
            const double prior = myStringToDouble(receipt->m_priorYearAmount);
            const double current = myStringToDouble(receipt->m_currentYearAmount);
            if (yesNoIndicatorIsYes(receipt->m_spouseContributionIndicator)) {
                m_spousalPriorYear += prior;
                m_spousalCurrentYear += current;
            } else {
                m_ownPriorYear += prior;
                m_ownCurrentYear += current;
            }
            continue;
        }
        if (type == kShareDisposition) {
            ++m_shareDispositions;
            continue;
        }
        if (!m_options.allowApplySlip(type))
            continue;
        const int id = m_person.GetNextUniqueID();
        if (STRUCT_SLIPDATA_ITEM_2004* item = m_person.NewSlipData(type, id, 0)) {
            slip->copyToSlipData(item->data);
            item->data->setAutoFilled(true);
            slip->appendCopyNotes(notes);
            m_changed = true;
        }
        if (type == kGovernmentContract)
            addBusinessStatement(slipOfKind<TaxSlipT1204>(*slip, kGovernmentContract));
    }
}

void AutoFillApply::addBusinessStatement(const TaxSlipT1204* slip)
{
    STRUCT_FORMDATA_ITEM_2004* item = m_person.NewFormDataItem(FORM_T2125, m_person.GetNextUniqueID(), true, 0, true);
    auto* statement = item ? qobject_cast<TaxData_T2125_New*>(item->data) : nullptr;
    if (!statement || !slip)
        return;
    statement->setAutoFilled(true);
    statement->BusinessDescription.m_value = CString(kGovernmentContractBusiness);
    statement->IncomeKind.m_value = 0;
    statement->GrossIncome.setAmount(myStringToDouble(slip->m_box82) + myStringToDouble(slip->m_box84));
    m_changed = true;
}

void AutoFillApply::addShareDispositions(std::list<CString>& notes)
{
    if (m_shareDispositions <= 0 || !m_options.allowApplySlip(kShareDisposition))
        return;
    auto* sch3 = qobject_cast<TaxData_Sch3*>(m_person.GetFormData(FORM_SCH3, true));
    if (!sch3)
        return;
    // The slips whose rows the user changed after an earlier apply: each
    // such row stands for one slip of its tie, which is not added again.
    std::vector<CString> edited = sch3->editedAgencyItems();
    int number = 0;
    for (const std::unique_ptr<TaxSlip>& slip : m_record.slips) {
        ++number;
        const auto* t5008 = slipOfKind<TaxSlipT5008>(*slip, kShareDisposition);
        if (!t5008)
            continue;
        const QString named = shareSlipName(*t5008, number);
        const CString item = agencyItemOf(*t5008);
        const auto kept = std::find(edited.begin(), edited.end(), item);
        if (kept != edited.end()) {
            edited.erase(kept);
            notes.push_back(CString(tr("%1 was not added to Schedule 3 again: its row there, which you changed, is "
                                       "kept as you left it.")
                                        .arg(named)));
            continue;
        }
        Sch3EquityEntry entry;
        QString problem;
        // Every box is read strictly: a text that is no amount refuses the
        // sale instead of becoming 0 and counting as a gain.
        const struct
        {
            const std::string& text;
            const char* box;
            double* value;
        } boxes[] = {{t5008->m_box16, "16", &entry.Quantity},
                     {t5008->m_box21, "21", &entry.Proceeds},
                     {t5008->m_box20, "20", &entry.Cost}};
        for (const auto& box : boxes) {
            if (!readSlipAmount(box.text, box.value)) {
                problem = tr("its box %1 holds \"%2\", which is not an amount.")
                              .arg(QString::fromLatin1(box.box), QString::fromStdString(tddrecord::trimmed(box.text)));
                break;
            }
        }
        if (problem.isEmpty()) {
            // Kept as the page keeps a typed row: units to four decimals,
            // amounts to the cent, the description within its length (the
            // name of a security is no reason to refuse the sale).
            entry.Quantity = taxrules::roundAmount(entry.Quantity, 4);
            entry.Proceeds = taxrules::roundCents(entry.Proceeds);
            entry.Cost = taxrules::roundCents(entry.Cost);
            entry.Identification = CString(QString::fromStdString(tddrecord::trimmed(t5008->m_box17))
                                               .left(TaxData_Sch3::kLongestDescription));
            entry.AutoFilled = true;
            entry.AgencyItem = item;
            sch3->addEquityEntry(entry, problem);
        }
        if (!problem.isEmpty()) {
            notes.push_back(CString(tr("%1 was not made a Schedule 3 row: %2 Type the sale on Schedule 3 as the "
                                       "slip should read.")
                                        .arg(named, problem)));
            continue;
        }
        m_changed = true;
        // A box the agency left empty is a row the user completes: said,
        // since until then the row's gain is not the sale's.
        if (!sent(t5008->m_box21))
            notes.push_back(CString(tr("%1 gives no settlement amount (box 21): its Schedule 3 row has no proceeds "
                                       "of disposition. Type them on that row.")
                                        .arg(named)));
        if (!sent(t5008->m_box20))
            notes.push_back(CString(tr("%1 gives no book value (box 20): its Schedule 3 row has no adjusted cost "
                                       "base, so all its proceeds count as a gain. Type the cost on that row.")
                                        .arg(named)));
    }
}

void AutoFillApply::applyInstalments()
{
    const std::string& instalments = m_record.summary.instalmentAmount;
    if (!m_options.allowInstalment() || !sent(instalments))
        return;
    m_t1->InstalmentsPaid.setAmount(amountOf(instalments));
    m_changed = true;
}

void AutoFillApply::applyTuition()
{
    if (!m_options.allowTuition())
        return;
    const StructCarryOver& carryOver = m_record.carryOver;
    const bool hasFed = carryOver.hasFedTuitionForTaxYear(m_lastYear.c_str());
    const bool hasProv = carryOver.hasProvTuitionForTaxYear(m_lastYear.c_str());
    const bool hasLimit = sent(m_record.summary.trainingCreditLimit);
    if (!hasFed && !hasProv && !hasLimit)
        return;
    m_person.GetS11FormData();
    auto* sch11 = qobject_cast<TaxData_Sch11*>(m_person.GetFormData(FORM_SCH11, false));
    TaxData_LastYearAmounts* lastYear = lastYearAmounts(m_person);
    if (hasFed) {
        const double fed = carryOver.getFedTuitionForTaxYear(m_lastYear.c_str());
        if (lastYear) {
            lastYear->FedTuitionCarryForward.setAmount(fed);
            m_t1->FedTuitionCarryForward.setAmount(fed);
        }
        if (sch11)
            sch11->FedTuitionCarryForward.setAmount(fed);
    }
    if (hasProv) {
        const double prov = carryOver.getProvTuitionForTaxYear(m_lastYear.c_str());
        if (lastYear) {
            lastYear->ProvTuitionCarryForward.setAmount(prov);
            m_t1->ProvTuitionCarryForward.setAmount(prov);
        }
        m_person.m_provMgr.setProvAmountClaimed(PROVAMT_TUITION_CARRY_FORWARD, prov);
    }
    if (hasLimit && sch11)
        sch11->TrainingCreditLimit.setAmount(amountOf(m_record.summary.trainingCreditLimit));
    m_changed = true;
}

void AutoFillApply::applyRRSPContributions()
{
    if (!m_options.allowRRSPContribution())
        return;
    if (!isPositiveAmount(m_ownPriorYear) && !isPositiveAmount(m_ownCurrentYear) &&
        !isPositiveAmount(m_spousalPriorYear) && !isPositiveAmount(m_spousalCurrentYear))
        return;
    auto* sch7 = qobject_cast<TaxData_Sch7*>(m_person.GetFormData(FORM_SCH7, true));
    if (!sch7)
        return;
    sch7->SpousalCurrentYearContributions.setAmount(m_spousalCurrentYear);
    sch7->SpousalPriorYearContributions.setAmount(m_spousalPriorYear);
    sch7->OwnPriorYearContributions.setAmount(m_ownPriorYear);
    sch7->OwnCurrentYearContributions.setAmount(m_ownCurrentYear);
    m_changed = true;
}

void AutoFillApply::applyRRSPLimit()
{
    if (!m_options.allowRRSPLimit())
        return;
    const std::string& limitText = m_record.summary.rrspDeductionLimit;
    const std::string& unusedText = m_record.summary.rrspUnusedContributions;
    const double limit = amountOf(limitText);
    const double unused = amountOf(unusedText);
    if (!isPositiveAmount(limit) && !isPositiveAmount(unused))
        return;
    auto* sch7 = qobject_cast<TaxData_Sch7*>(m_person.GetFormData(FORM_SCH7, true));
    TaxData_LastYearAmounts* lastYear = lastYearAmounts(m_person);
    if (sent(unusedText)) {
        if (sch7)
            sch7->UnusedRRSPContributions.setAmount(unused);
        if (lastYear)
            lastYear->UnusedRRSPContributions.setAmount(unused);
    }
    if (sent(limitText)) {
        if (sch7)
            sch7->RRSPDeductionLimit.setAmount(limit);
        if (lastYear)
            lastYear->RRSPDeductionLimit.setAmount(limit);
    }
    m_changed = true;
}

void AutoFillApply::applyPlanRepayments()
{
    if (!m_options.allowHBPLLP())
        return;
    const _SummaryStruct& summary = m_record.summary;
    const char* year = m_thisYear.c_str();
    const double hbp = summary.getHBPRequiredRepaymentForYear(year);
    const double llp = summary.getLLPRequiredRepaymentForYear(year);
    TaxData_LastYearAmounts* lastYear = lastYearAmounts(m_person);
    if ((!isPositiveAmount(hbp) && !isPositiveAmount(llp)) || !lastYear)
        return;
    if (summary.hasHBPRequiredRepaymentForYear(year)) {
        lastYear->HBPRequiredRepayment.setAmount(hbp);
        m_t1->HBPRequiredRepayment.setAmount(hbp);
    }
    if (summary.hasLLPRequiredRepaymentForYear(year)) {
        lastYear->LLPRequiredRepayment.setAmount(llp);
        m_t1->LLPRequiredRepayment.setAmount(llp);
    }
    m_changed = true;
}
