#pragma once

#include "companion/forms/ctaxdata_form.h"
#include "companion/forms/fieldchoices.h"
#include "companion/forms/formrowtable.h"

#include <memory>
#include <vector>

// One disposition of shares or units, a row of Schedule 3 that the user
// types or agency data adds; the schedule owns any number of them. A row
// that Auto-fill made from the agency's data is marked, so that the next
// Auto-fill replaces it instead of adding it again; a marked row the user
// edits is the user's from then on. Either way the row keeps the tie to the
// agency's slip it came from (AgencyItem): the next Auto-fill does not add
// that slip again beside the user's correction.
struct Sch3EquityEntry
{
    double Quantity = 0;
    CString Identification;
    double Proceeds = 0;
    double Cost = 0;
    double Outlays = 0;
    bool AutoFilled = false;
    CString AgencyItem;
};

// Schedule 3: capital gains (or losses). Its share-disposition rows are
// the table of its page (FormRowTable); their totals are line 13199 (the
// proceeds, kept in the field of id 13100 that files have always held) and
// line 13200 (the gain or loss).
class TaxData_Sch3 : public CTaxData_Form, public FormRowTable
{
    Q_OBJECT
public:
    TaxData_Sch3() : CTaxData_Form(FROM_FORM, FORM_SCH3) {}

    // Bookkeeping of the rows, kept for the files that hold them; the page
    // shows the rows themselves.
    CIntField EquityEntryCount{this, 1, "EquityEntryCount", "", "Share disposition rows", fld::Hidden()};
    CFloatField EquityEntryCountAmount{this, 2, "EquityEntryCountAmount", "", "Share disposition rows in use",
                                       fld::Count().hidden()};
    CFloatField line10700QSBCSGain{this, 10700, "line10700QSBCSGain", "10700", "Qualified small business corporation shares, gain"};
    CFloatField line11000FarmFishingGain{this, 11000, "line11000FarmFishingGain", "11000", "Qualified farm or fishing property, gain"};
    CFloatField line12400FarmFishingMortgage{this, 12400, "line12400FarmFishingMortgage", "12400", "Qualified farm or fishing property mortgage foreclosures"};
    // The rows' total. A file written before the rows could be typed may
    // hold a figure typed here with no rows: it is kept in view (and named
    // by validation) until a row is typed, as it reports no gain.
    CFloatField line13100SharesProceeds{this, 13100, "line13100SharesProceeds", "13199",
                                        "Publicly traded shares, mutual fund units and other shares: total proceeds",
                                        fld::Section(kSharesSection).readOnly()};
    CFloatField line13200SharesGain{this, 13200, "line13200SharesGain", "13200", "Mutual fund units and shares, gain", fld::ReadOnly()};
    CFloatField line13200SharesLoss{this, 13201, "line13200SharesLoss", "13200", "Mutual fund units and shares, loss", fld::ReadOnly()};
    CFloatField line13800RealEstateGain{this, 13800, "line13800RealEstateGain", "13800", "Real estate and depreciable property, gain",
                                        fld::Section(kOtherPropertySection)};
    CFloatField line15300BondsGain{this, 15300, "line15300BondsGain", "15300", "Bonds, debentures and promissory notes, gain"};
    CFloatField line15500OtherGain{this, 15500, "line15500OtherGain", "15500", "Other mortgage foreclosures and conditional sales repossessions"};
    CFloatField line15800PersonalUseGain{this, 15800, "line15800PersonalUseGain", "15800", "Personal-use property, gain"};
    CFloatField line16100ListedPersonalGain{this, 16100, "line16100ListedPersonalGain", "16100", "Listed personal property, net gain"};
    CFloatField line17400SlipGains{this, 17400, "line17400SlipGains", "17400", "Capital gains from information slips",
                                   fld::Section("Information slips, reserves and totals")};
    CFloatField line17600CapitalGainsReserves{this, 17600, "line17600CapitalGainsReserves", "17600", "Capital gains deferral from investment in small business"};
    CFloatField line17800LossesFromSlips{this, 17800, "line17800LossesFromSlips", "17800", "Capital losses from a reduction in business investment loss"};
    // Starts unanswered (-1): a Schedule 3 that has nothing to do with a
    // principal residence must not claim one.
    CIntField line17900PrincipalResidences{this, 17900, "line17900PrincipalResidences", "17900", "Principal residences designated", fld::Start(-1).choices("-1:Not answered|1:One|2:Two|3:More than two")};
    CIntField line17905PropertyFlipping{this, 17905, "line17905PropertyFlipping", "17905", "Housing unit disposed of within 12 months", fld::Question()};
    CIntField line17906LifeEvent{this, 17906, "line17906LifeEvent", "17906", "A life event applies to that disposition", fld::Choices(choices::kYesNoFlag)};
    CFloatField line19200CapitalGainsOrLoss{this, 19200, "line19200CapitalGainsOrLoss", "19200", "Total capital gains or losses", fld::ReadOnly()};
    CFloatField line19700TaxableGain{this, 19700, "line19700TaxableGain", "19700", "Taxable capital gains", fld::ReadOnly()};
    CFloatField SlipFedAmount{this, 3, "SlipFedAmount", "", "Capital gains from slips", fld::ReadOnly()};
    CIntField DeceasedFlag{this, 4, "DeceasedFlag", "", "The person died in the year", fld::Choices(choices::kYesNoFlag)};
    CFloatField T2091Sum{this, 5, "T2091Sum", "", "Gains from forms T2091", fld::ReadOnly()};
    CFloatField T1170Amount1{this, 6, "T1170Amount1", "", "Gifts of property, gain 1", fld::ReadOnly()};
    CFloatField T1170Base1{this, 7, "T1170Base1", "", "Gifts of property, base 1", fld::ReadOnly()};
    CFloatField T1170Amount2{this, 8, "T1170Amount2", "", "Gifts of property, gain 2", fld::ReadOnly()};
    CFloatField T1170Base2{this, 9, "T1170Base2", "", "Gifts of property, base 2", fld::ReadOnly()};
    CFloatField T1170Amount3{this, 10, "T1170Amount3", "", "Gifts of property, gain 3", fld::ReadOnly()};
    CFloatField T1170Base3{this, 11, "T1170Base3", "", "Gifts of property, base 3", fld::ReadOnly()};
    CFloatField T1Amount{this, 12, "T1Amount", "", "Capital gains from the return", fld::ReadOnly()};
    CFloatField T2017Reserve{this, 13, "T2017Reserve", "", "Reserves from form T2017", fld::ReadOnly()};
    CFloatField Result{this, 14, "Result", "", "Net capital gain or loss", fld::Computed()};
    CFloatField Result2{this, 15, "Result2", "", "Gains eligible for the capital gains deduction", fld::Computed()};
    CFloatField Result3{this, 16, "Result3", "", "Capital gains reduction", fld::Computed()};
    CFloatField MortgageForeclosure{this, 17, "MortgageForeclosure", "", "Mortgage foreclosures and conditional sales"};

    static constexpr const char* kSharesSection = "Publicly traded shares, mutual fund units and other shares";
    static constexpr const char* kOtherPropertySection = "Other capital property";

    int Calculate01() override;
    void CalculateBeforeLine193();
    void CalculateTaxableCapGain();
    void CalculateCapGainReduction();
    double getMortgageForClosureAndConditionSale() const;
    int getF17906LifeEvents(CString& text) const;

    // Grows the share-disposition table to hold at least n rows.
    void AllocateMoreEquityEntries(int n);
    int equityEntryRows() const { return int(m_equity.size()); }
    Sch3EquityEntry& equityEntry(int row) { return m_equity.at(size_t(row)); }
    const Sch3EquityEntry& equityEntry(int row) const { return m_equity.at(size_t(row)); }
    // Drops the rows Auto-fill made; the user's rows keep their order. The
    // row counts follow. Returns the number of rows dropped.
    int removeAutoFilledEquityEntries();
    // The user's changes to the rows. An edit that changes a row Auto-fill
    // made makes it the user's (the next Auto-fill keeps it); the counts
    // follow, and once no row is left the total proceeds go with them.
    int addEquityEntry();
    bool removeEquityEntry(int row);
    // True when the row took a new value. A value the rows refuse
    // (equityEntryProblem) is not taken: false, with the reason in problem.
    bool setEquityEntry(int row, const Sch3EquityEntry& value, QString* problem = nullptr);
    // A row from outside the page (agency data) at the end, through the
    // same rules as a typed one: its index, or -1 with the reason in problem.
    int addEquityEntry(const Sch3EquityEntry& value, QString& problem);
    // The one set of rules every row obeys, typed, brought by Auto-fill or
    // read from a file: every amount and count a finite number, not
    // negative, at most entrycheck::kAmountBound; a description of at most
    // kLongestDescription characters. Empty when the row is acceptable,
    // else what is wrong, naming the cell.
    static QString equityEntryProblem(const Sch3EquityEntry& value);
    // Rows holding what the rules refuse (only a file of before the rules
    // can bring them): they count for nothing, and validation names them.
    bool equityEntryRefused(int row) const;
    // The agency items of the rows the user changed after Auto-fill made
    // them, one entry a row.
    std::vector<CString> editedAgencyItems() const;
    // The row was made by Auto-fill and changed by the user since.
    bool equityEntryEditedFromAgency(int row) const;
    // The row's gain (or loss, negative): proceeds less cost and outlays.
    double equityGain(int row) const;
    // Proceeds on line 13100 from a file of before the rows, with no row
    // to report their gain.
    bool hasProceedsWithoutRows() const;

    // The rows as the page's table.
    QString anchorField() const override { return QStringLiteral("line13100SharesProceeds"); }
    const std::vector<Column>& rowColumns() const override;
    int rowCount() const override { return equityEntryRows(); }
    QString cellText(int row, int column) const override;
    bool setCellText(int row, int column, const QString& text, bool& changed, QString& problem) override;
    bool rowFromAgency(int row) const override;
    bool rowEditedFromAgency(int row) const override { return equityEntryEditedFromAgency(row); }
    QString rowNotCountedReason(int row) const override;
    bool rowHasEntries(int row) const override;
    QString rowNoun() const override { return QStringLiteral("sale"); }
    QString rowCaption(int row) const override;
    int addRow() override { return addEquityEntry(); }
    bool removeRow(int row) override { return removeEquityEntry(row); }

    // Line 13200 goes as the rows' gain or loss, whichever it is.
    int WriteDireradData(unsigned char mode, DireradGenObjParamStru& param) override;

    void CopyData(const CTaxData_Form* from) override;
    bool CompareData(const CTaxData_Form* other) const override;

    // At most this many rows are kept; a file claiming more is damaged.
    static constexpr int kMaxEquityRows = 10000;
    // A description longer than this is a paste gone wrong; the agency's
    // form has room for a name and a class of shares.
    static constexpr int kLongestDescription = 120;

protected:
    void clearExtraData() override { m_equity.clear(); }
    bool writeExtraData(QDataStream& out) const override;
    bool readExtraData(QDataStream& in, quint16 dataVersion) override;

private:
    void countRows();

    std::vector<Sch3EquityEntry> m_equity;
};
