#include "agencydata/recordbounds.h"

#include "agencydata/records/agencyslipkinds.h"
#include "agencydata/records/declaredtaxslip.h"
#include "agencydata/records/taxslipkinds.h"
#include "agencydata/records/tddtaxdataoneperson.h"
#include "agencydata/records/slipkindparts.h"

#include <QCoreApplication>

#include <string>

namespace {

QString tr(const char* text, const char* disambiguation = nullptr, int n = -1)
{
    return QCoreApplication::translate("RecordBounds", text, disambiguation, n);
}

// The length of a UTF-8 text in characters, counted no further than past
// limit; and the byte where the character numbered limit begins.
std::size_t utf8CutAt(const std::string& text, int limit, bool* longer)
{
    int characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xc0) == 0x80)
            continue;
        if (characters == limit) {
            *longer = true;
            return i;
        }
        ++characters;
    }
    *longer = false;
    return text.size();
}

// The digits of an amount text's whole part, leading zeros left out; -1
// when the text is no amount (a sign, digits with commas between, a point
// and digits, an exponent: what the apply reads as a number).
long long wholeDigits(const QString& text)
{
    const QString t = text.trimmed();
    int i = 0;
    if (i < t.size() && (t.at(i) == QLatin1Char('+') || t.at(i) == QLatin1Char('-')))
        ++i;
    long long digits = 0;
    bool any = false;
    bool leading = true;
    for (; i < t.size() && (t.at(i).isDigit() || t.at(i) == QLatin1Char(',')); ++i) {
        if (t.at(i) == QLatin1Char(','))
            continue;
        if (t.at(i).unicode() < '0' || t.at(i).unicode() > '9')
            return -1;
        any = true;
        if (leading && t.at(i) == QLatin1Char('0'))
            continue;
        leading = false;
        ++digits;
    }
    long long exponent = 0;
    if (i < t.size() && t.at(i) == QLatin1Char('.')) {
        for (++i; i < t.size() && t.at(i).unicode() >= '0' && t.at(i).unicode() <= '9'; ++i)
            any = true;
    }
    if (any && i < t.size() && (t.at(i) == QLatin1Char('e') || t.at(i) == QLatin1Char('E'))) {
        ++i;
        bool negative = false;
        if (i < t.size() && (t.at(i) == QLatin1Char('+') || t.at(i) == QLatin1Char('-')))
            negative = t.at(i++) == QLatin1Char('-');
        const int start = i;
        for (; i < t.size() && t.at(i).unicode() >= '0' && t.at(i).unicode() <= '9'; ++i)
            exponent = std::min<long long>(exponent * 10 + (t.at(i).unicode() - '0'), 1000000);
        if (i == start)
            return -1;
        if (negative)
            exponent = -exponent;
    }
    if (!any || i != t.size())
        return -1;
    return digits == 0 ? 0 : std::max<long long>(0, digits + exponent);
}

class Bounding
{
public:
    explicit Bounding(RecordBounding& out) : m_out(out) {}

    bool refused() const { return m_out.refused; }

    void name(std::string& text, const QString& what)
    {
        bool longer = false;
        const std::size_t cut = utf8CutAt(text, kMaxRecordNameChars, &longer);
        if (!longer)
            return;
        const qulonglong bytes = text.size();
        text.resize(cut);
        text.shrink_to_fit();
        // A record of many long names is told by its first few and a count.
        if (m_out.cuts.size() < kToldCuts)
            m_out.cuts << tr("%1 was %2 bytes long: only its first %3 characters are kept.")
                              .arg(what)
                              .arg(bytes)
                              .arg(kMaxRecordNameChars);
        else
            ++m_untold;
    }

    void amount(CString& text, const QString& what)
    {
        if (m_out.refused)
            return;
        const long long digits = wholeDigits(text);
        if (digits > kMaxRecordAmountDigits) {
            m_out.refused = true;
            m_out.refusal = tr("%1 holds an amount of %2 digits; the return holds amounts of at most %3 digits "
                               "before the decimal point.")
                                .arg(what)
                                .arg(digits)
                                .arg(kMaxRecordAmountDigits);
            return;
        }
        // The apply reads amounts as a page does, with no exponent: such a
        // text is refused here in the apply's words, the record with it,
        // rather than passed as an amount and refused at the slip.
        if (digits >= 0 && QString(text).contains(QLatin1Char('e'), Qt::CaseInsensitive)) {
            m_out.refused = true;
            m_out.refusal = tr("%1 holds \"%2\", which is not an amount.").arg(what, QString(text).trimmed().left(40));
            return;
        }
        if (digits < 0 && text.size() > kMaxRecordNameChars) {
            std::string kept = text.toStdString();
            name(kept, what);
            text = CString(QString::fromStdString(kept));
        }
    }

    void amount(std::string& text, const QString& what)
    {
        // Only a long text is looked at as a whole: a short one holds no
        // more digits than the bound.
        if (text.size() <= std::size_t(kMaxRecordAmountDigits) && text.find_first_of("eE") == std::string::npos)
            return;
        CString wide(QString::fromStdString(text));
        amount(wide, what);
        if (!m_out.refused)
            text = wide.toStdString();
    }

    // Closes the list of cuts with the count of those not told one by one.
    void finish()
    {
        if (m_untold > 0)
            m_out.cuts << tr("%n more name(s) of the record were cut the same way.", nullptr, m_untold);
    }

private:
    static constexpr int kToldCuts = 10;
    RecordBounding& m_out;
    int m_untold = 0;
};

QString slipNamed(const TaxSlip& slip, int number)
{
    const QString name = QString::fromUtf8(slip.getName());
    return tr("The %1 (slip %2 of the record)").arg(name.isEmpty() ? tr("agency slip") : name).arg(number);
}

void boundSlip(Bounding& bound, TaxSlip& slip, int number)
{
    const QString slipName = slipNamed(slip, number);
    bound.name(slip.m_issuerName, tr("%1: its issuer's name").arg(slipName));
    for (auto& box : slip.m_boxValues)
        bound.amount(box.second, tr("%1: its box %2").arg(slipName, QString::fromStdString(box.first)));

    const AgencySlipKind* kind = agencySlipKindOfType(agencySlipKinds(), slip.slipType());
    auto* declared = dynamic_cast<DeclaredTaxSlip*>(&slip);
    if (kind && kind->parts && declared) {
        for (const SlipTextRow& row : kind->parts->texts) {
            std::string& text = declared->*(row.member);
            if (row.box)
                bound.amount(text, tr("%1: its box %2").arg(slipName, QLatin1String(row.box)));
            else
                bound.name(text, tr("%1: its %2").arg(slipName, QLatin1String(row.ending)));
        }
    }
    if (auto* t2202 = dynamic_cast<TaxSlipT2202*>(&slip)) {
        for (int k = 0; k < TaxSlipT2202::kMaxSessions; ++k) {
            const QString session = tr("%1: its session %2").arg(slipName).arg(k + 1);
            for (std::string* text : {&t2202->m_fromPeriod[k], &t2202->m_toPeriod[k], &t2202->m_partTimeMonths[k],
                                      &t2202->m_fullTimeMonths[k], &t2202->m_eligibleFees[k]})
                bound.amount(*text, session);
        }
    }
}

void boundAmounts(Bounding& bound, TDDTaxDataOnePerson& record)
{
    _SummaryStruct& summary = record.summary;
    const QString ofSummary = tr("The record's summary");
    for (std::string* amount : {&summary.instalmentAmount, &summary.trainingCreditLimit, &summary.rrspDeductionLimit,
                                &summary.rrspUnusedContributions})
        bound.amount(*amount, ofSummary);
    for (auto* repayments : {&summary.hbpRequiredRepayments, &summary.llpRequiredRepayments})
        for (StructRequiredRepayment& repayment : *repayments)
            bound.amount(repayment.amount, ofSummary);
    for (auto* rows : {&record.carryOver.federalTuition, &record.carryOver.provincialTuition})
        for (auto& row : *rows)
            bound.amount(row->carryForwardAvailable, tr("The record's tuition carry-forward"));
}

} // namespace

RecordBounding boundAutoFillRecord(TDDTaxDataOnePerson& record)
{
    RecordBounding out;
    Bounding bound(out);
    int number = 0;
    for (std::unique_ptr<TaxSlip>& slip : record.slips) {
        ++number;
        if (slip)
            boundSlip(bound, *slip, number);
        if (bound.refused())
            return out;
    }
    boundAmounts(bound, record);
    bound.finish();
    return out;
}
