// An Auto-fill record applied to a real return in memory: what each option
// brings in, what a second apply replaces, and what it never touches.
#include <QtTest>

#include "agencydata/records/dataafr.h"
#include "common/scriptedprompter.h"
#include "model/validationrecord.h"
#include "agencydata/records/taxslipkinds.h"
#include "agencydata/records/tddtaxdataoneperson.h"
#include "companion/core/appclock.h"
#include "companion/forms/federal/statements.h"
#include "companion/forms/provincialtaxmanager.h"
#include "companion/forms/schedules/taxdata_sch11.h"
#include "companion/forms/schedules/taxdata_sch3.h"
#include "companion/forms/schedules/taxdata_sch7.h"
#include "companion/forms/slips/slips_employment.h"
#include "companion/forms/slips/slips_investment.h"
#include "companion/forms/slips/slips_other.h"
#include "companion/forms/t1/taxdata_t1new.h"
#include "companion/forms/wizard/interviewdata.h"
#include "model/autofillapply.h"
#include "model/autofilllookalikes.h"
#include "model/cfamilytaxdata.h"
#include "model/individualtaxdata.h"

#include <QTemporaryDir>

#include <memory>

namespace {

constexpr int kSingle = 5;
constexpr int kMarried = 0;

// A new Ontario return of Ann (and Ben, when coupled), calculated once.
void newReturn(CFamilyTaxData& family, bool coupled = false, int province = PROV_ON)
{
    NewReturnBasicData data;
    data.FirstName = CString("Ann");
    data.LastName = CString("Lee");
    data.sin = CString("046454286");
    data.TaxPronv = province;
    data.MaritalStatus = coupled ? kMarried : kSingle;
    data.FirstNameSpouse = CString("Ben");
    data.LastNameSpouse = CString("Lee");
    data.sinSpouse = CString("130692544");
    data.TaxPronvSpouse = province;
    data.Coupled = coupled;
    family.NewData(&data);
    family.Calculate(-1, nullptr);
}

std::unique_ptr<TaxSlip> t4Slip(const char* employer, const char* income)
{
    auto slip = std::make_unique<TaxSlipT4>();
    slip->m_employerName = employer;
    slip->m_province = "ON";
    slip->m_boxValues["14"] = CString(income);
    return slip;
}

// An agency T4 of an Alberta employment with income tax deducted.
std::unique_ptr<TaxSlip> albertaT4(const char* employer, const char* income, const char* taxDeducted)
{
    auto slip = std::make_unique<TaxSlipT4>();
    slip->m_employerName = employer;
    slip->m_province = "AB";
    slip->m_boxValues["14"] = CString(income);
    slip->m_boxValues["22"] = CString(taxDeducted);
    return slip;
}

// A T4 the user typed on the person's return.
TaxData_Slip_T4* typedT4(IndividualTaxData& person, const char* employer, double income, double taxDeducted)
{
    auto* t4 = qobject_cast<TaxData_Slip_T4*>(person.NewSlipData(SLIP_T4, person.GetNextUniqueID(), 0)->data);
    t4->EmployerName.m_value = CString(employer);
    t4->Province.m_value = PROV_AB;
    t4->box14EmploymentIncome.m_value = income;
    t4->box22IncomeTaxDeducted.m_value = taxDeducted;
    return t4;
}

std::unique_ptr<TaxSlip> t5Slip(const char* payer, const char* interest, const char* currency = "")
{
    auto slip = std::make_unique<TaxSlipT5>();
    slip->m_payerName = payer;
    slip->m_boxValues["13"] = CString(interest);
    if (*currency)
        slip->m_boxValues["27"] = CString(currency);
    return slip;
}

std::unique_ptr<TaxSlip> t5008Slip(const char* quantity, const char* security, const char* cost,
                                   const char* proceeds)
{
    auto slip = std::make_unique<TaxSlipT5008>();
    slip->m_box16 = quantity;
    slip->m_box17 = security;
    slip->m_box20 = cost;
    slip->m_box21 = proceeds;
    return slip;
}

std::unique_ptr<TaxSlip> t1204Slip(const char* services, const char* mixed)
{
    auto slip = std::make_unique<TaxSlipT1204>();
    slip->m_payerName = "Public Works";
    slip->m_box82 = services;
    slip->m_box84 = mixed;
    return slip;
}

std::unique_ptr<TaxSlip> receipt(const char* spouse, const char* prior, const char* current)
{
    auto slip = std::make_unique<TaxSlipRRSPReceipt>();
    slip->m_spouseContributionIndicator = spouse;
    slip->m_priorYearAmount = prior;
    slip->m_currentYearAmount = current;
    return slip;
}

std::unique_ptr<StructTuitionCarryForward> tuition(const char* year, const char* amount)
{
    auto entry = std::make_unique<StructTuitionCarryForward>();
    entry->taxYear = year;
    entry->carryForwardAvailable = amount;
    return entry;
}

void setAll(DataAFR& options)
{
    options.fld_iFillOption.m_value = DataAFR::kAllElements;
}

QString joinedNotes(const std::list<CString>& notes)
{
    QStringList lines;
    for (const CString& note : notes)
        lines << QString(note);
    return lines.join(QLatin1Char('\n'));
}

std::vector<const STRUCT_SLIPDATA_ITEM_2004*> slipsOf(const IndividualTaxData& person, int type)
{
    std::vector<const STRUCT_SLIPDATA_ITEM_2004*> found;
    for (const STRUCT_SLIPDATA_ITEM_2004* item : person.m_slipList)
        if (item->type == type)
            found.push_back(item);
    return found;
}

// Whether the person still holds that very slip object (a removed slip's
// memory may hold the next slip made, at the same address).
bool holdsSlip(const IndividualTaxData& person, quint64 instance)
{
    for (const STRUCT_SLIPDATA_ITEM_2004* item : person.m_slipList)
        if (item->data && item->data->instanceNumber() == instance)
            return true;
    return false;
}

int autoFilledSlips(const IndividualTaxData& person)
{
    int n = 0;
    for (const STRUCT_SLIPDATA_ITEM_2004* item : person.m_slipList)
        n += item->data->isAutoFilled() ? 1 : 0;
    return n;
}

template <class Form>
Form* formOf(IndividualTaxData& person, int type, bool create = false)
{
    return qobject_cast<Form*>(person.GetFormData(type, create));
}

TaxData_LastYearAmounts* lastYearAmounts(IndividualTaxData& person, bool wanted)
{
    if (wanted)
        return qobject_cast<TaxData_LastYearAmounts*>(person.GetWizData(TAXWIZARD_LASTYEAR, true));
    for (auto it = person.m_wizList.begin(); it != person.m_wizList.end(); ++it) {
        if ((*it)->type == TAXWIZARD_LASTYEAR) {
            delete (*it)->data;
            delete *it;
            person.m_wizList.erase(it);
            break;
        }
    }
    return nullptr;
}

double provincialTuition(IndividualTaxData& person)
{
    double amount = -1.0;
    person.m_provMgr.getProvAmountClaimed(PROVAMT_TUITION_CARRY_FORWARD, amount);
    return amount;
}

} // namespace

class TestAutoFillApply : public QObject
{
    Q_OBJECT
private slots:
    void init() { AppClock::setFixed(QDateTime(QDate(2025, 3, 10), QTime(9, 0))); }
    void cleanup() { AppClock::reset(); }

    void slipsArriveMarkedAndTheReturnSaysSo()
    {
        CFamilyTaxData family;
        newReturn(family);
        IndividualTaxData* person = family.getCurIndvTaxData();
        TDDTaxDataOnePerson record(2024);
        record.slips.add(t4Slip("Acme", "52000.00"));
        DataAFR options;
        setAll(options);
        QCOMPARE(family.AutoFillReturn(record, &options), 0);
        const auto t4s = slipsOf(*person, SLIP_T4);
        QCOMPARE(int(t4s.size()), 1);
        QVERIFY(t4s[0]->data->isAutoFilled());
        QCOMPARE(t4s[0]->sharedId, 0);
        auto* t4 = qobject_cast<TaxData_Slip_T4*>(t4s[0]->data);
        QCOMPARE(QString(t4->EmployerName.m_value), QStringLiteral("Acme"));
        QCOMPARE(person->GetT1()->AutoFillFlag.m_value, 1);
        QCOMPARE(person->GetT1()->AutoFillDate.m_value, QDate(2025, 3, 10));
        // Recalculated: the slip is in the employment income.
        QCOMPARE(person->GetT1()->line10100EmploymentIncome.m_value, 52000.0);
    }

    void shareDispositionsFollowTheRowsThere()
    {
        CFamilyTaxData family;
        newReturn(family);
        IndividualTaxData* person = family.getCurIndvTaxData();
        auto* sch3 = formOf<TaxData_Sch3>(*person, FORM_SCH3, true);
        sch3->AllocateMoreEquityEntries(2);
        sch3->EquityEntryCountAmount.m_value = 2;
        sch3->equityEntry(0).Identification = CString("Mine A");
        sch3->equityEntry(1).Identification = CString("Mine B");
        TDDTaxDataOnePerson record(2024);
        record.slips.add(t5008Slip("10", "Alpha", "1000.00", "1500.00"));
        record.slips.add(t4Slip("Acme", "100.00"));
        record.slips.add(t5008Slip("20", "Beta", "2000.00", "1800.00"));
        record.slips.add(t5008Slip("30", "Gamma", "300.00", "450.00"));
        DataAFR options;
        setAll(options);
        QCOMPARE(person->AutoFillReturn(record, &options), 0);
        QCOMPARE(sch3->equityEntryRows(), 5);
        QCOMPARE(sch3->EquityEntryCountAmount.m_value, 5.0);
        const char* names[] = {"Mine A", "Mine B", "Alpha", "Beta", "Gamma"};
        for (int row = 0; row < 5; ++row) {
            QCOMPARE(QString(sch3->equityEntry(row).Identification), QString::fromLatin1(names[row]));
            QCOMPARE(sch3->equityEntry(row).AutoFilled, row >= 2);
        }
        QCOMPARE(sch3->equityEntry(3).Quantity, 20.0);
        QCOMPARE(sch3->equityEntry(3).Cost, 2000.0);
        QCOMPARE(sch3->equityEntry(3).Proceeds, 1800.0);
    }

    void receiptSums_data()
    {
        QTest::addColumn<QString>("spouse");
        QTest::addColumn<QString>("prior");
        QTest::addColumn<bool>("written");
        QTest::addColumn<double>("ownPrior");
        QTest::addColumn<double>("spousalPrior");
        // Schedule 7 starts with 55.00 in each of the four fields.
        QTest::newRow("all sums below 0.009") << "0" << "0.008" << false << 55.0 << 55.0;
        QTest::newRow("one sum of exactly 0.009") << "0" << "0.009" << true << 0.01 << 0.0;
        QTest::newRow("own contributions") << "0" << "1500.00" << true << 1500.0 << 0.0;
        QTest::newRow("spousal contributions") << "1" << "1500.00" << true << 0.0 << 1500.0;
    }

    void receiptSums()
    {
        QFETCH(QString, spouse);
        QFETCH(QString, prior);
        QFETCH(bool, written);
        QFETCH(double, ownPrior);
        QFETCH(double, spousalPrior);
        CFamilyTaxData family;
        newReturn(family);
        IndividualTaxData* person = family.getCurIndvTaxData();
        auto* sch7 = formOf<TaxData_Sch7>(*person, FORM_SCH7, true);
        for (CFloatField* f : {&sch7->OwnPriorYearContributions, &sch7->SpousalPriorYearContributions,
                               &sch7->OwnCurrentYearContributions, &sch7->SpousalCurrentYearContributions})
            f->m_value = 55.0;
        TDDTaxDataOnePerson record(2024);
        record.slips.add(receipt(spouse.toLatin1().constData(), prior.toLatin1().constData(), ""));
        DataAFR options;
        setAll(options);
        person->AutoFillReturn(record, &options);
        QCOMPARE(sch7->OwnPriorYearContributions.m_value, ownPrior);
        QCOMPARE(sch7->SpousalPriorYearContributions.m_value, spousalPrior);
        QCOMPARE(sch7->OwnCurrentYearContributions.m_value, written ? 0.0 : 55.0);
        QCOMPARE(sch7->SpousalCurrentYearContributions.m_value, written ? 0.0 : 55.0);
        QVERIFY(slipsOf(*person, 20).empty());
    }

    void uncheckedKindsKeepTheirEarlierSlips()
    {
        CFamilyTaxData family;
        newReturn(family);
        IndividualTaxData* person = family.getCurIndvTaxData();
        TDDTaxDataOnePerson first(2024);
        first.slips.add(t4Slip("Acme", "100.00"));
        first.slips.add(t5Slip("Bank", "10.00"));
        DataAFR everything;
        setAll(everything);
        person->AutoFillReturn(first, &everything);

        TDDTaxDataOnePerson second(2024);
        second.slips.add(t4Slip("Other employer", "900.00"));
        second.slips.add(t5Slip("Bank", "20.00"));
        DataAFR t5Only;
        t5Only.fld_iFillOption.m_value = DataAFR::kTickedElements;
        t5Only.fld_bT5.m_value = 1;
        person->AutoFillReturn(second, &t5Only);

        const auto t4s = slipsOf(*person, SLIP_T4);
        QCOMPARE(int(t4s.size()), 1);
        QCOMPARE(QString(qobject_cast<TaxData_Slip_T4*>(t4s[0]->data)->EmployerName.m_value), QStringLiteral("Acme"));
        const auto t5s = slipsOf(*person, SLIP_T5);
        QCOMPARE(int(t5s.size()), 1);
        QCOMPARE(qobject_cast<TaxData_Slip_T5*>(t5s[0]->data)->box13Interest.m_value, 20.0);
    }

    void tuitionAndRepayments_data()
    {
        QTest::addColumn<bool>("withLastYear");
        QTest::newRow("without last year's amounts") << false;
        QTest::newRow("with last year's amounts") << true;
    }

    void tuitionAndRepayments()
    {
        QFETCH(bool, withLastYear);
        CFamilyTaxData family;
        newReturn(family);
        IndividualTaxData* person = family.getCurIndvTaxData();
        TaxData_LastYearAmounts* lastYear = lastYearAmounts(*person, withLastYear);
        TaxData_T1New* t1 = person->GetT1();
        t1->FedTuitionCarryForward.m_value = 11.0;
        t1->HBPRequiredRepayment.m_value = 22.0;
        TDDTaxDataOnePerson record(2024);
        record.carryOver.federalTuition.add(tuition("2023", "1200.00"));
        record.carryOver.provincialTuition.add(tuition("2023", "900.00"));
        record.summary.trainingCreditLimit = "500.00";
        record.summary.hbpRequiredRepayments.add({"2024", "600.00"});
        DataAFR options;
        setAll(options);
        person->AutoFillReturn(record, &options);
        auto* sch11 = formOf<TaxData_Sch11>(*person, FORM_SCH11);
        QVERIFY(sch11);
        QCOMPARE(sch11->FedTuitionCarryForward.m_value, 1200.0);
        QCOMPARE(sch11->TrainingCreditLimit.m_value, 500.0);
        QCOMPARE(provincialTuition(*person), 900.0);
        QCOMPARE(t1->FedTuitionCarryForward.m_value, withLastYear ? 1200.0 : 11.0);
        QCOMPARE(t1->HBPRequiredRepayment.m_value, withLastYear ? 600.0 : 22.0);
        if (withLastYear) {
            QCOMPARE(lastYear->FedTuitionCarryForward.m_value, 1200.0);
            QCOMPARE(lastYear->ProvTuitionCarryForward.m_value, 900.0);
            QCOMPARE(lastYear->HBPRequiredRepayment.m_value, 600.0);
        }
    }

    // The carry-forward is last year's and the repayment falls due this
    // year, whatever year the return is for.
    void lookUpYearsFollowTheReturn_data()
    {
        QTest::addColumn<int>("taxYear");
        QTest::addColumn<double>("fed");
        QTest::addColumn<double>("hbp");
        QTest::newRow("2024 return") << 2024 << 1200.0 << 600.0;
        QTest::newRow("2025 return") << 2025 << 1500.0 << 700.0;
    }

    void lookUpYearsFollowTheReturn()
    {
        QFETCH(int, taxYear);
        QFETCH(double, fed);
        QFETCH(double, hbp);
        CFamilyTaxData family;
        newReturn(family);
        IndividualTaxData* person = family.getCurIndvTaxData();
        person->m_taxYear = taxYear;
        lastYearAmounts(*person, true);
        TDDTaxDataOnePerson record(taxYear);
        record.carryOver.federalTuition.add(tuition("2023", "1200.00"));
        record.carryOver.federalTuition.add(tuition("2024", "1500.00"));
        record.summary.hbpRequiredRepayments.add({"2024", "600.00"});
        record.summary.hbpRequiredRepayments.add({"2025", "700.00"});
        DataAFR options;
        setAll(options);
        person->AutoFillReturn(record, &options);
        QCOMPARE(person->GetT1()->FedTuitionCarryForward.m_value, fed);
        QCOMPARE(person->GetT1()->HBPRequiredRepayment.m_value, hbp);
    }

    void spouseCurrentGetsTheSlips()
    {
        CFamilyTaxData family;
        newReturn(family, true);
        QVERIFY(family.IsCoupledReturn());
        family.setCurIndv(CFamilyTaxData::kSpouse);
        TDDTaxDataOnePerson record(2024);
        record.slips.add(t4Slip("Acme", "100.00"));
        DataAFR options;
        setAll(options);
        QCOMPARE(family.AutoFillReturn(record, &options), 0);
        QCOMPARE(int(slipsOf(*family.getSpouse(), SLIP_T4).size()), 1);
        QVERIFY(slipsOf(*family.getTaxpayer(), SLIP_T4).empty());
        QCOMPARE(family.getTaxpayer()->GetT1()->AutoFillFlag.m_value, 0);
        QCOMPARE(family.getSpouse()->GetT1()->AutoFillFlag.m_value, 1);
    }

    void applyingTwiceReplacesTheFirstApply()
    {
        CFamilyTaxData family;
        newReturn(family);
        IndividualTaxData* person = family.getCurIndvTaxData();
        // The user's own T4 and Schedule 3 row.
        auto* typed = qobject_cast<TaxData_Slip_T4*>(person->NewSlipData(SLIP_T4, 0, 0)->data);
        typed->EmployerName.m_value = CString("Typed in");
        typed->box14EmploymentIncome.m_value = 1000.0;
        auto* sch3 = formOf<TaxData_Sch3>(*person, FORM_SCH3, true);
        sch3->AllocateMoreEquityEntries(1);
        sch3->equityEntry(0).Identification = CString("Mine");
        family.Calculate(-1, nullptr);

        TDDTaxDataOnePerson record(2024);
        record.slips.add(t4Slip("Acme", "52000.00"));
        record.slips.add(t5008Slip("10", "Alpha", "1000.00", "3000.00"));
        record.slips.add(t5008Slip("5", "Beta", "500.00", "700.00"));
        record.slips.add(t1204Slip("1200.00", "300.00"));
        DataAFR options;
        setAll(options);
        QCOMPARE(family.AutoFillReturn(record, &options), 0);
        const double totalIncome = person->GetT1()->line15000TotalIncome.m_value;
        QVERIFY(totalIncome > 52000.0);
        QCOMPARE(family.AutoFillReturn(record, &options), 0);

        QCOMPARE(person->GetT1()->line15000TotalIncome.m_value, totalIncome);
        QCOMPARE(int(slipsOf(*person, SLIP_T4).size()), 2);
        QCOMPARE(int(slipsOf(*person, SLIP_T1204).size()), 1);
        QCOMPARE(autoFilledSlips(*person), 2);
        QVERIFY(person->FindSlipItem(typed));
        QCOMPARE(QString(typed->EmployerName.m_value), QStringLiteral("Typed in"));
        QCOMPARE(sch3->equityEntryRows(), 3);
        QCOMPARE(QString(sch3->equityEntry(0).Identification), QStringLiteral("Mine"));
        FormItemList statements;
        person->GetFormDataList(FORM_T2125, statements);
        QCOMPARE(int(statements.size()), 1);
        auto* t2125 = qobject_cast<TaxData_T2125_New*>(statements.front()->data);
        QVERIFY(t2125->isAutoFilled());
        QCOMPARE(QString(t2125->BusinessDescription.m_value), QStringLiteral("Government Service Contract"));
        QCOMPARE(t2125->GrossIncome.m_value, 1500.0);
    }

    // Two T5008 slips onto a Schedule 3 with one sale typed by the user: the
    // typed row stays first; a second apply replaces the agency's two rows
    // instead of adding two more, and keeps one the user corrected between
    // the applies (the slip left its cost out).
    void shareRowsOfTheAgencyReplacedTypedAndEditedKept()
    {
        CFamilyTaxData family;
        newReturn(family);
        IndividualTaxData* person = family.getCurIndvTaxData();
        auto* sch3 = formOf<TaxData_Sch3>(*person, FORM_SCH3, true);
        const int typed = sch3->addEquityEntry();
        Sch3EquityEntry mine;
        mine.Identification = CString("Typed sale");
        mine.Proceeds = 500;
        mine.Cost = 400;
        QVERIFY(sch3->setEquityEntry(typed, mine));

        TDDTaxDataOnePerson record(2024);
        record.slips.add(t5008Slip("10", "Alpha", "1000.00", "3000.00"));
        record.slips.add(t5008Slip("5", "Beta", "", "700.00"));
        DataAFR options;
        setAll(options);
        QCOMPARE(family.AutoFillReturn(record, &options), 0);
        QCOMPARE(sch3->equityEntryRows(), 3);
        QCOMPARE(QString(sch3->equityEntry(0).Identification), QStringLiteral("Typed sale"));
        QVERIFY(!sch3->rowFromAgency(0));
        QVERIFY(sch3->rowFromAgency(1));
        QVERIFY(sch3->rowFromAgency(2));
        // 100 + 2,000 + 700 = 2,800 gained on 4,200 of proceeds.
        QCOMPARE(sch3->line13100SharesProceeds.m_value, 4200.0);
        QCOMPARE(sch3->line13200SharesGain.m_value, 2800.0);

        // Applied again: still three rows, the agency's once each.
        QCOMPARE(family.AutoFillReturn(record, &options), 0);
        QCOMPARE(sch3->equityEntryRows(), 3);
        QCOMPARE(sch3->EquityEntryCount.m_value, 3);
        QCOMPARE(sch3->line13200SharesGain.m_value, 2800.0);

        // The user types Beta's cost; the next apply keeps that row as the
        // user's and brings Alpha anew, but not Beta beside the correction.
        bool changed = false;
        QString problem;
        QVERIFY(sch3->setCellText(2, 3, QStringLiteral("650"), changed, problem));
        QVERIFY(changed);
        std::list<CString> notes;
        QCOMPARE(family.AutoFillReturn(record, &options, &notes), 0);
        QCOMPARE(sch3->equityEntryRows(), 3);
        const char* names[] = {"Typed sale", "Beta", "Alpha"};
        const bool agency[] = {false, false, true};
        for (int row = 0; row < 3; ++row) {
            QCOMPARE(QString(sch3->equityEntry(row).Identification), QString::fromLatin1(names[row]));
            QCOMPARE(sch3->rowFromAgency(row), agency[row]);
        }
        QCOMPARE(sch3->equityEntry(1).Cost, 650.0);
        QVERIFY(sch3->equityEntryEditedFromAgency(1));
        // 100 + 2,000 + (700 - 650) = 2,150 on the same 4,200.
        QCOMPARE(sch3->line13100SharesProceeds.m_value, 4200.0);
        QCOMPARE(sch3->line13200SharesGain.m_value, 2150.0);
        QVERIFY(joinedNotes(notes).contains(
            "The T5008 Statement of Securities Transactions (slip 2 of the record, Beta) was not added to Schedule 3 "
            "again: its row there, which you changed, is kept as you left it."));
    }

    // A record of two T5008 sales applied, one row corrected, the record
    // applied again, in either order of the slips, and with the return saved
    // and read between the edit and the second apply: each sale counts once.
    //   Alpha: proceeds 10,000, the slip's book value 6,000, corrected to
    //   9,000: a gain of 1,000. Beta: 3,000 less 2,000 = 1,000.
    //   13199 = 10,000 + 3,000 = 13,000; 13200 = 1,000 + 1,000 = 2,000.
    // (Alpha's copy beside the correction would make them 23,000 and 6,000.)
    void editedShareRowCountsOnceWhenAppliedAgain_data()
    {
        QTest::addColumn<bool>("alphaFirst");
        QTest::addColumn<bool>("savedBetween");
        QTest::newRow("Alpha first") << true << false;
        QTest::newRow("Beta first") << false << false;
        QTest::newRow("saved and read between") << true << true;
    }
    void editedShareRowCountsOnceWhenAppliedAgain()
    {
        QFETCH(bool, alphaFirst);
        QFETCH(bool, savedBetween);
        auto family = std::make_unique<CFamilyTaxData>();
        newReturn(*family);
        TDDTaxDataOnePerson record(2024);
        for (const bool addAlpha : {alphaFirst, !alphaFirst})
            record.slips.add(addAlpha ? t5008Slip("100", "Alpha Corp", "6000.00", "10000.00")
                                      : t5008Slip("50", "Beta Fund", "2000.00", "3000.00"));
        for (const std::unique_ptr<TaxSlip>& slip : record.slips)
            static_cast<TaxSlipT5008&>(*slip).m_issuerName = "North Broker";
        DataAFR options;
        setAll(options);
        QCOMPARE(family->AutoFillReturn(record, &options), 0);
        auto* sch3 = formOf<TaxData_Sch3>(*family->getCurIndvTaxData(), FORM_SCH3);
        QVERIFY(sch3);
        QCOMPARE(sch3->equityEntryRows(), 2);
        const int alphaRow = alphaFirst ? 0 : 1;
        bool changed = false;
        QString problem;
        QVERIFY(sch3->setCellText(alphaRow, 3, QStringLiteral("9000"), changed, problem));
        QVERIFY(changed);
        if (savedBetween) {
            QTemporaryDir dir;
            const QString path = dir.filePath(QStringLiteral("edited.r24"));
            QCOMPARE(family->saveToFile(CString(path), 2), 0);
            int code = -1;
            family.reset(CFamilyTaxData::serializeFromFile(CString(path), code));
            QCOMPARE(code, 0);
            QVERIFY(family);
        }
        QVERIFY(AutoFillApply::holdsEarlierApply(*family->getCurIndvTaxData()));
        QCOMPARE(family->AutoFillReturn(record, &options), 0);

        sch3 = formOf<TaxData_Sch3>(*family->getCurIndvTaxData(), FORM_SCH3);
        QCOMPARE(sch3->equityEntryRows(), 2);
        QCOMPARE(sch3->line13100SharesProceeds.m_value, 13000.0);
        QCOMPARE(sch3->line13200SharesGain.m_value, 2000.0);
        QCOMPARE(family->getCurIndvTaxData()->GetT1()->line12700TaxableCapitalGains.m_value, 1000.0);
        int edited = 0, agencys = 0;
        for (int row = 0; row < 2; ++row) {
            edited += sch3->equityEntryEditedFromAgency(row) ? 1 : 0;
            agencys += sch3->rowFromAgency(row) ? 1 : 0;
        }
        QCOMPARE(edited, 1);
        QCOMPARE(agencys, 1);
        // A third apply changes nothing more.
        QCOMPARE(family->AutoFillReturn(record, &options), 0);
        QCOMPARE(sch3->equityEntryRows(), 2);
        QCOMPARE(sch3->line13200SharesGain.m_value, 2000.0);
    }

    // T5008 slips whose boxes hold what no sale holds go through the rows'
    // own rules: the slip is named and left out, the good slip beside it is
    // applied, and nothing of the refused one is counted (Beta alone:
    // 13199 = 3,000, 13200 = 3,000 - 2,000 = 1,000). A box the agency left
    // empty makes a row all the same, named for the user to complete.
    void refusedT5008BoxesAreNamedAndNotCounted_data()
    {
        QTest::addColumn<QString>("box16");
        QTest::addColumn<QString>("box20");
        QTest::addColumn<QString>("box21");
        QTest::addColumn<int>("rows");
        QTest::addColumn<double>("proceeds");
        QTest::addColumn<double>("gain");
        QTest::addColumn<QString>("note");
        const QString refused = "The T5008 Statement of Securities Transactions (slip 1 of the record, Alpha Corp) "
                                "was not made a Schedule 3 row: ";
        const QString typeIt = " Type the sale on Schedule 3 as the slip should read.";
        QTest::newRow("book value -500") << "100" << "-500" << "10000.00" << 1 << 3000.0 << 1000.0
                                         << refused + "Adjusted cost base is negative (-500.00); a sale has no "
                                                      "negative count, price or cost." + typeIt;
        QTest::newRow("settlement -300") << "100" << "6000.00" << "-300" << 1 << 3000.0 << 1000.0
                                         << refused + "Proceeds of disposition is negative (-300.00); a sale has "
                                                      "no negative count, price or cost." + typeIt;
        QTest::newRow("book value NaN") << "100" << "NaN" << "10000.00" << 1 << 3000.0 << 1000.0
                                        << refused + "its box 20 holds \"NaN\", which is not an amount." + typeIt;
        QTest::newRow("settlement 1e308") << "100" << "6000.00" << "1e308" << 1 << 3000.0 << 1000.0
                                          << refused + "its box 21 holds \"1e308\", which is not an amount." + typeIt;
        QTest::newRow("settlement past the bound") << "100" << "6000.00" << "100000000.01" << 1 << 3000.0 << 1000.0
                                                   << refused + "Proceeds of disposition is above 100,000,000.00, "
                                                                "more than any sale on a return holds." + typeIt;
        QTest::newRow("quantity of letters") << "ten" << "6000.00" << "10000.00" << 1 << 3000.0 << 1000.0
                                             << refused + "its box 16 holds \"ten\", which is not an amount." + typeIt;
        // Alpha's row without a cost: 10,000 + 3,000 of proceeds, and all
        // of Alpha's counted as gain until the cost is typed.
        QTest::newRow("book value missing") << "100" << "" << "10000.00" << 2 << 13000.0 << 11000.0
                                            << "The T5008 Statement of Securities Transactions (slip 1 of the "
                                               "record, Alpha Corp) gives no book value (box 20): its Schedule 3 row "
                                               "has no adjusted cost base, so all its proceeds count as a gain. Type "
                                               "the cost on that row.";
    }
    void refusedT5008BoxesAreNamedAndNotCounted()
    {
        QFETCH(QString, box16);
        QFETCH(QString, box20);
        QFETCH(QString, box21);
        QFETCH(int, rows);
        QFETCH(double, proceeds);
        QFETCH(double, gain);
        QFETCH(QString, note);
        CFamilyTaxData family;
        newReturn(family);
        TDDTaxDataOnePerson record(2024);
        record.slips.add(t5008Slip(box16.toUtf8().constData(), "Alpha Corp", box20.toUtf8().constData(),
                                   box21.toUtf8().constData()));
        record.slips.add(t5008Slip("50", "Beta Fund", "2000.00", "3000.00"));
        DataAFR options;
        setAll(options);
        std::list<CString> notes;
        QCOMPARE(family.AutoFillReturn(record, &options, &notes), 0);
        auto* sch3 = formOf<TaxData_Sch3>(*family.getCurIndvTaxData(), FORM_SCH3);
        QVERIFY(sch3);
        QCOMPARE(sch3->equityEntryRows(), rows);
        QCOMPARE(sch3->EquityEntryCount.m_value, rows);
        for (int row = 0; row < rows; ++row)
            QVERIFY(TaxData_Sch3::equityEntryProblem(sch3->equityEntry(row)).isEmpty());
        QCOMPARE(sch3->line13100SharesProceeds.m_value, proceeds);
        QCOMPARE(sch3->line13200SharesGain.m_value, gain);
        QVERIFY2(joinedNotes(notes).contains(note), qPrintable(joinedNotes(notes)));
    }

    // The notes on the agency's slips outlive the box that shows them: the
    // return keeps them, the filing's confirmations (Validate's warnings
    // and DirErad) name them again, and the next apply replaces them.
    void slipNotesAreFoundAgainBeforeFiling()
    {
        CFamilyTaxData family;
        newReturn(family);
        DataAFR options;
        setAll(options);
        TDDTaxDataOnePerson refused(2024);
        refused.slips.add(t5008Slip("100", "Alpha Corp", "-500", "10000.00"));
        refused.slips.add(t5008Slip("50", "Beta Fund", "2000.00", "3000.00"));
        std::list<CString> notes;
        QCOMPARE(family.AutoFillReturn(refused, &options, &notes), 0);
        const QString said = "The T5008 Statement of Securities Transactions (slip 1 of the record, Alpha Corp) was "
                             "not made a Schedule 3 row: Adjusted cost base is negative (-500.00)";
        QVERIFY(joinedNotes(notes).contains(said));
        const TaxData_T1New* t1 = family.getCurIndvTaxData()->GetT1();
        QVERIFY2(QString(t1->AutoFillSlipNotes.m_value).contains(said), qPrintable(QString(t1->AutoFillSlipNotes.m_value)));

        // Kept with the return.
        QTemporaryDir dir;
        const QString path = dir.filePath("kept.r24");
        QCOMPARE(family.saveToFile(CString(path), 2), 0);
        int code = -1;
        std::unique_ptr<CFamilyTaxData> read(CFamilyTaxData::serializeFromFile(CString(path), code));
        QCOMPARE(code, 0);
        read->Calculate(0, nullptr);
        // Past the question on a missing access code, to the slips' notes.
        read->getCurIndvTaxData()->GetT1()->DireradAccessCode.m_value = CString("ABCD1234");
        ScriptedPrompter prompter;
        for (int i = 0; i < 30; ++i)
            prompter.queueYes(true);
        read->AnyMsgBeforeDirerad(kPurposeDirerad, false);
        QStringList asked;
        for (const PromptRecord& record : prompter.records())
            asked << record.texts.join(QLatin1Char('|'));
        const QString joined = asked.join(QLatin1Char('\n'));
        QVERIFY2(joined.contains("The last Auto-fill (" + AppClock::now().date().toString(Qt::ISODate) +
                                 ") left these notes on the agency's slips:\n- " + said),
                 qPrintable(joined));

        // The next apply says anew: a good slip leaves nothing to say.
        TDDTaxDataOnePerson good(2024);
        good.slips.add(t5008Slip("50", "Beta Fund", "2000.00", "3000.00"));
        std::list<CString> again;
        QCOMPARE(family.AutoFillReturn(good, &options, &again), 0);
        QVERIFY(QString(t1->AutoFillSlipNotes.m_value).isEmpty());
    }

    // An apply carrying an RRSP deduction limit of 12,000, unused
    // contributions of 3,000, a receipt of 5,000 for the year and a federal
    // tuition carry-forward of 1,200, into a return with a T4 of 60,000 and
    // a T2202 (so the calculation asks for Schedule 11 too), calculated
    // before the apply or not yet at all; or the same limit and unused
    // contributions typed on Schedule 7 before an apply that carries the
    // receipt and the tuition only. The first calculation keeps all three
    // amounts on their forms and takes them into the T1's copies and the
    // last-year interview:
    //   20800 = unused 3,000 + contributions 5,000 = 8,000, under the limit.
    void lastYearsAmountsKeptThroughTheFirstCalculation_data()
    {
        QTest::addColumn<bool>("calculatedBefore");
        QTest::addColumn<bool>("limitApplied");
        QTest::newRow("return calculated before") << true << true;
        QTest::newRow("return not calculated yet") << false << true;
        QTest::newRow("limit typed on Schedule 7 before the apply") << false << false;
    }
    void lastYearsAmountsKeptThroughTheFirstCalculation()
    {
        QFETCH(bool, calculatedBefore);
        QFETCH(bool, limitApplied);
        CFamilyTaxData family;
        NewReturnBasicData data;
        data.FirstName = CString("Ann");
        data.LastName = CString("Lee");
        data.sin = CString("046454286");
        data.TaxPronv = PROV_ON;
        data.MaritalStatus = kSingle;
        family.NewData(&data);
        IndividualTaxData* person = family.getCurIndvTaxData();
        auto& t4 = static_cast<TaxData_Slip_T4&>(*person->NewSlipData(SLIP_T4, 0, 0)->data);
        t4.Province.m_value = PROV_ON;
        t4.box14EmploymentIncome.m_value = 60000;
        static_cast<TaxData_Slip_T2202&>(*person->NewSlipData(SLIP_T2202, 0, 0)->data).session1Fees.m_value = 1800;
        if (calculatedBefore)
            family.Calculate(-1, nullptr);
        TDDTaxDataOnePerson record(2024);
        if (limitApplied) {
            record.summary.rrspDeductionLimit = "12000.00";
            record.summary.rrspUnusedContributions = "3000.00";
        } else {
            auto* typed = qobject_cast<TaxData_Sch7*>(family.NewFormDataItem(FORM_SCH7, 0, true, 0, true)->data);
            typed->RRSPDeductionLimit.m_value = 12000;
            typed->UnusedRRSPContributions.m_value = 3000;
        }
        record.slips.add(receipt("0", "", "5000.00"));
        record.carryOver.federalTuition.add(tuition("2023", "1200.00"));
        DataAFR options;
        setAll(options);
        QCOMPARE(person->AutoFillReturn(record, &options), 0);
        family.Calculate(-1, nullptr);

        auto* sch7 = formOf<TaxData_Sch7>(*person, FORM_SCH7);
        auto* sch11 = formOf<TaxData_Sch11>(*person, FORM_SCH11);
        QVERIFY(sch7);
        QVERIFY(sch11);
        QCOMPARE(sch7->RRSPDeductionLimit.m_value, 12000.0);
        QCOMPARE(sch7->UnusedRRSPContributions.m_value, 3000.0);
        QCOMPARE(sch7->OwnCurrentYearContributions.m_value, 5000.0);
        QCOMPARE(sch11->FedTuitionCarryForward.m_value, 1200.0);
        const TaxData_T1New* t1 = person->GetT1();
        QCOMPARE(t1->RRSPDeductionLimit.m_value, 12000.0);
        QCOMPARE(t1->UnusedRRSPContributions.m_value, 3000.0);
        QCOMPARE(t1->FedTuitionCarryForward.m_value, 1200.0);
        QCOMPARE(t1->line20800RrspDeduction.m_value, 8000.0);
        auto* lastYear = qobject_cast<TaxData_LastYearAmounts*>(person->GetWizData(TAXWIZARD_LASTYEAR, false));
        QVERIFY(lastYear);
        QCOMPARE(lastYear->RRSPDeductionLimit.m_value, 12000.0);
        QCOMPARE(lastYear->UnusedRRSPContributions.m_value, 3000.0);
        QCOMPARE(lastYear->FedTuitionCarryForward.m_value, 1200.0);
    }

    void nothingSentChangesNothing()
    {
        CFamilyTaxData family;
        newReturn(family);
        IndividualTaxData* person = family.getCurIndvTaxData();
        TaxData_T1New* t1 = person->GetT1();
        t1->InstalmentsPaid.m_value = 500.0;
        auto* sch11 = formOf<TaxData_Sch11>(*person, FORM_SCH11, true);
        sch11->FedTuitionCarryForward.m_value = 300.0;
        sch11->TrainingCreditLimit.m_value = 250.0;
        TDDTaxDataOnePerson record(2024);
        DataAFR options;
        setAll(options);
        std::list<CString> notes;
        QCOMPARE(person->AutoFillReturn(record, &options, &notes), 0);
        QCOMPARE(t1->InstalmentsPaid.m_value, 500.0);
        QCOMPARE(sch11->FedTuitionCarryForward.m_value, 300.0);
        QCOMPARE(sch11->TrainingCreditLimit.m_value, 250.0);
        QCOMPARE(t1->AutoFillFlag.m_value, 0);
        QVERIFY(!t1->AutoFillDate.IsValid());
        QCOMPARE(int(notes.size()), 1);
    }

    void instalmentsWhenSent()
    {
        CFamilyTaxData family;
        newReturn(family);
        IndividualTaxData* person = family.getCurIndvTaxData();
        TDDTaxDataOnePerson record(2024);
        record.summary.instalmentAmount = "1200.00";
        DataAFR options;
        setAll(options);
        person->AutoFillReturn(record, &options);
        QCOMPARE(person->GetT1()->InstalmentsPaid.m_value, 1200.0);
        QCOMPARE(person->GetT1()->AutoFillFlag.m_value, 1);
    }

    void withoutT1NothingIsApplied()
    {
        CFamilyTaxData family;
        IndividualTaxData* person = family.getCurIndvTaxData();
        QVERIFY(!person->GetT1());
        TDDTaxDataOnePerson record(2024);
        record.slips.add(t4Slip("Acme", "100.00"));
        DataAFR options;
        setAll(options);
        std::list<CString> notes;
        QCOMPARE(family.AutoFillReturn(record, &options, &notes), IndividualTaxData::kAutoFillNoReturn);
        QVERIFY(person->m_slipList.empty());
        QCOMPARE(int(notes.size()), 1);
        QCOMPARE(person->AutoFillReturn(record, nullptr), IndividualTaxData::kAutoFillNoOptions);
    }

    // A replaced slip the spouse shared is not left as a link to nothing:
    // the spouse keeps it as the spouse's own.
    void replacedSharedSlipIsUnshared()
    {
        CFamilyTaxData family;
        newReturn(family, true);
        TDDTaxDataOnePerson record(2024);
        record.slips.add(t5Slip("Joint bank", "40.00"));
        DataAFR options;
        setAll(options);
        family.AutoFillReturn(record, &options);
        IndividualTaxData* taxpayer = family.getTaxpayer();
        CTaxData_Form* t5 = slipsOf(*taxpayer, SLIP_T5).front()->data;
        QVERIFY(family.ShareTaxSlipWithSpouse(t5, 0));
        QVERIFY(slipsOf(*family.getSpouse(), SLIP_T5).front()->sharedId > 0);

        family.AutoFillReturn(record, &options);
        const auto spouseT5s = slipsOf(*family.getSpouse(), SLIP_T5);
        QCOMPARE(int(spouseT5s.size()), 1);
        QCOMPARE(spouseT5s.front()->sharedId, 0);
        QCOMPARE(slipsOf(*taxpayer, SLIP_T5).front()->sharedId, 0);
    }

    void notesNameWhatToCheck()
    {
        CFamilyTaxData family;
        newReturn(family);
        TDDTaxDataOnePerson record(2024);
        record.slips.add(t5Slip("US Bank", "40.00", "USD"));
        DataAFR options;
        setAll(options);
        std::list<CString> notes;
        QCOMPARE(family.AutoFillReturn(record, &options, &notes), 0);
        QCOMPARE(int(notes.size()), 1);
        QVERIFY(notes.front().contains(QStringLiteral("US Bank")));
        QCOMPARE(int(slipsOf(*family.getTaxpayer(), SLIP_T5).size()), 1);
    }
    // A slip the user typed that the record also brings is named, so that
    // the user can be asked about it: the same kind from the same employer
    // (names compared without case or punctuation), or the same amounts
    // from any employer. A slip on the other spouse's return, a kind the
    // options leave out and a slip an earlier apply made are not.
    void typedSlipsLikeTheAgencys_data()
    {
        QTest::addColumn<bool>("onSpouse");
        QTest::addColumn<QString>("employer");
        QTest::addColumn<double>("income");
        QTest::addColumn<bool>("onlyT5Ticked");
        QTest::addColumn<bool>("madeByApply");
        QTest::addColumn<bool>("listed");
        QTest::addColumn<bool>("sameIssuer");
        QTest::addColumn<bool>("sameAmounts");
        QTest::newRow("same employer, another amount")
            << false << "Acme Ltd." << 40000.0 << false << false << true << true << false;
        QTest::newRow("another employer, the same amounts")
            << false << "Northwind" << 40001.0 << false << false << true << false << true;
        QTest::newRow("same employer and amounts")
            << false << "acme ltd" << 40001.0 << false << false << true << true << true;
        QTest::newRow("another employer and amount")
            << false << "Northwind" << 39000.0 << false << false << false << false << false;
        QTest::newRow("typed on the spouse's return")
            << true << "Acme Ltd." << 40001.0 << false << false << false << false << false;
        QTest::newRow("T4 not among the chosen elements")
            << false << "Acme Ltd." << 40001.0 << true << false << false << false << false;
        QTest::newRow("slip of an earlier apply")
            << false << "Acme Ltd." << 40001.0 << false << true << false << false << false;
    }

    void typedSlipsLikeTheAgencys()
    {
        QFETCH(bool, onSpouse);
        QFETCH(QString, employer);
        QFETCH(double, income);
        QFETCH(bool, onlyT5Ticked);
        QFETCH(bool, madeByApply);
        QFETCH(bool, listed);
        QFETCH(bool, sameIssuer);
        QFETCH(bool, sameAmounts);
        CFamilyTaxData family;
        newReturn(family, onSpouse, PROV_AB);
        IndividualTaxData* typedOn = onSpouse ? family.getSpouse() : family.getTaxpayer();
        TaxData_Slip_T4* typed = typedT4(*typedOn, employer.toUtf8().constData(), income, 4000.0);
        typed->setAutoFilled(madeByApply);
        typedT4(*typedOn, "Other work", 100.0, 0.0);
        TDDTaxDataOnePerson record(2024);
        record.slips.add(albertaT4("ACME LTD", "40001.00", "4000.00"));
        record.slips.add(t5Slip("Bank", "40001.00"));
        DataAFR options;
        setAll(options);
        if (onlyT5Ticked) {
            options.fld_iFillOption.m_value = DataAFR::kTickedElements;
            options.fld_bT5.m_value = 1;
        }
        const std::vector<TypedSlipLookAlike> found =
            ::typedSlipsLikeTheAgencys(*family.getTaxpayer(), record, options);
        QCOMPARE(int(found.size()), listed ? 1 : 0);
        if (!listed)
            return;
        QCOMPARE(found[0].typed, static_cast<CTaxData_Form*>(typed));
        QCOMPARE(found[0].type, int(SLIP_T4));
        QCOMPARE(found[0].sameIssuer, sameIssuer);
        QCOMPARE(found[0].sameAmounts, sameAmounts);
        const QString amount = QString::fromLatin1(income == 40000.0 ? "40,000.00" : "40,001.00");
        QCOMPARE(found[0].description, QStringLiteral("T4 - %1: employment income %2 typed, 40,001.00 from CRA")
                                           .arg(employer, amount));
    }

    // A single Alberta return holds a T4 the user typed from Acme: income
    // 40,000.00 (a dollar off the slip), tax deducted 4,000.00. The agency's
    // T4 of the same employer says 40,001.00 and 4,000.00. Worked by hand
    // from the 2024 T1, Schedule 1 and form AB428:
    //   Remove the typed slip: employment income 10100 = 40,001.00.
    //     Federal tax on 40,001.00 at 15 %           = 6,000.15
    //     Credits (15,705 basic + 1,433 Canada employment) x 15 %
    //                                                  = 2,570.70
    //     Basic federal tax 6,000.15 - 2,570.70        = 3,429.45
    //     Alberta tax 40,001.00 x 10 % = 4,000.10 - 21,885 x 10 % (2,188.50)
    //                                                  = 1,811.60
    //     Total payable 5,241.05 - deducted 4,000.00: balance owing 1,241.05
    //   Keep both: 10100 = 80,001.00, deducted 8,000.00.
    //     Federal 55,867 x 15 % = 8,380.05 + (80,001 - 55,867) 24,134 x 20.5 %
    //       = 4,947.47: 13,327.52 - 2,570.70          = 10,756.82
    //     Alberta 8,000.10 - 2,188.50                 = 5,811.60
    //     Total payable 16,568.42 - 8,000.00: balance owing 8,568.42
    // No Canada workers benefit at either income (past its end point).
    void typedSlipRemovedOnlyWhenChosen_data()
    {
        QTest::addColumn<bool>("remove");
        QTest::addColumn<int>("t4s");
        QTest::addColumn<double>("employment");
        QTest::addColumn<double>("balance");
        QTest::newRow("typed slip removed") << true << 1 << 40001.0 << 1241.05;
        QTest::newRow("both kept") << false << 2 << 80001.0 << 8568.42;
    }

    void typedSlipRemovedOnlyWhenChosen()
    {
        QFETCH(bool, remove);
        QFETCH(int, t4s);
        QFETCH(double, employment);
        QFETCH(double, balance);
        CFamilyTaxData family;
        newReturn(family, false, PROV_AB);
        IndividualTaxData* person = family.getTaxpayer();
        const quint64 typed = typedT4(*person, "Acme", 40000.0, 4000.0)->instanceNumber();
        family.Calculate(-1, nullptr);
        QCOMPARE(person->GetT1()->line48500BalanceOwing.m_value, 1240.80);
        TDDTaxDataOnePerson record(2024);
        record.slips.add(albertaT4("ACME", "40001.00", "4000.00"));
        DataAFR options;
        setAll(options);
        std::vector<CTaxData_Form*> chosen;
        for (const TypedSlipLookAlike& f : ::typedSlipsLikeTheAgencys(*person, record, options))
            chosen.push_back(f.typed);
        QCOMPARE(int(chosen.size()), 1);
        QCOMPARE(family.AutoFillReturn(record, &options, nullptr, remove ? chosen : std::vector<CTaxData_Form*>()),
                 0);
        QCOMPARE(int(slipsOf(*person, SLIP_T4).size()), t4s);
        QCOMPARE(holdsSlip(*person, typed), !remove);
        QCOMPARE(autoFilledSlips(*person), 1);
        const TaxData_T1New* t1 = person->GetT1();
        QCOMPARE(t1->line10100EmploymentIncome.m_value, employment);
        QCOMPARE(t1->line48500BalanceOwing.m_value, balance);
        QCOMPARE(t1->AutoFillFlag.m_value, 1);
    }

    // What the user agreed to remove goes only while it is still a typed
    // slip of this person: never a slip an apply made, nor another's.
    void onlyTypedSlipsOfThePersonAreRemoved()
    {
        CFamilyTaxData family;
        newReturn(family, true, PROV_AB);
        IndividualTaxData* taxpayer = family.getTaxpayer();
        TaxData_Slip_T4* spouses = typedT4(*family.getSpouse(), "Acme", 40001.0, 4000.0);
        TaxData_Slip_T4* earlier = typedT4(*taxpayer, "Acme", 40001.0, 4000.0);
        earlier->setAutoFilled(true);
        const quint64 spousesInstance = spouses->instanceNumber();
        const quint64 earlierInstance = earlier->instanceNumber();
        TDDTaxDataOnePerson record(2024);
        record.slips.add(albertaT4("Acme", "40001.00", "4000.00"));
        DataAFR options;
        options.fld_iFillOption.m_value = DataAFR::kTickedElements;
        options.fld_bT5.m_value = 1; // the earlier apply's T4 stays under these options
        QCOMPARE(family.AutoFillReturn(record, &options, nullptr, {spouses, earlier}), 0);
        QVERIFY(holdsSlip(*family.getSpouse(), spousesInstance));
        QVERIFY(holdsSlip(*taxpayer, earlierInstance));
    }

    // The return the agency accepted already is told apart from one being
    // prepared or amended.
    void filedReturns_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("filed");
        QTest::newRow("not filed") << 0 << false;
        QTest::newRow("filed") << 1 << true;
        QTest::newRow("amended, not sent yet") << 2 << false;
        QTest::newRow("refiled") << 3 << true;
    }

    void filedReturns()
    {
        QFETCH(int, status);
        QFETCH(bool, filed);
        CFamilyTaxData family;
        newReturn(family);
        TaxData_T1New* t1 = family.getTaxpayer()->GetT1();
        t1->FilingStatus.m_value = status;
        t1->FilingResultText.m_value = CString("A1B2C3");
        CString confirmation;
        QCOMPARE(AutoFillApply::wasFiled(*family.getTaxpayer(), &confirmation), filed);
        if (filed)
            QCOMPARE(QString(confirmation), QStringLiteral("A1B2C3"));
    }
};

QTEST_GUILESS_MAIN(TestAutoFillApply)
#include "tst_autofillapply.moc"
