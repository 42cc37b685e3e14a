// The T2202's own reading, report block and copy: its tuition sessions are
// elements of their own inside the slip, and each keeps five texts, more
// than a row of plain texts can say.
#include "agencydata/records/taxslipkinds.h"

#include "companion/core/htmllines.h"
#include "companion/core/numbertext.h"
#include "companion/core/xmlreader.h"
#include "companion/forms/slips/slips_other.h"

#include <tinyxml.h>

#include <QString>

#include <algorithm>

namespace {

constexpr int kCopied = 0;
constexpr int kNotCopied = -1;

} // namespace

int TaxSlipT2202::parseXMLData(TiXmlElement* slipElement)
{
    // Only elements named as sessions are sessions: anything else the list
    // holds is passed over, and a fifth session and beyond are dropped.
    MyTiXmlHandle session =
        MyTiXmlHandle(slipElement).FirstChildElement("TuitionSessionPeriods").FirstChildElement("TuitionSessionPeriod");
    for (; session.ToElement() && m_sessionCount < kMaxSessions;
         session = session.NextSiblingElement("TuitionSessionPeriod")) {
        const TiXmlElement* period = session.ToElement();
        const int k = m_sessionCount;
        m_fromPeriod[k] = getElementSubEleStringText(period, "FromPeriod");
        m_toPeriod[k] = getElementSubEleStringText(period, "ToPeriod");
        m_partTimeMonths[k] = getElementSubEleStringText(period, "PartTimeMonthCount");
        m_fullTimeMonths[k] = getElementSubEleStringText(period, "FullTimeMonthCount");
        m_eligibleFees[k] = getElementSubEleStringText(period, "TuitionSessionEligibleFeesAmount");
        ++m_sessionCount;
    }
    return 0;
}

int TaxSlipT2202::toHtml(CString& out, int /*n*/) const
{
    // The school's boxes come from the box map, trimmed.
    static const struct
    {
        const char* key;
        const char* label;
    } boxes[] = {
        {"11", "Box 11 - School Type"},
        {"12", "Box 12 - Flying School or club"},
        {"13", "Box 13 - Name of Program or Course"},
        {"14", "Box 14 - Student Number"},
        {"15", "Box 15 - Filer Account Number"},
        {"24", "Box 24 - Total number of months part-time"},
        {"25", "Box 25 - Total number of months full-time"},
        {"26", "Box 26 - Total eligible tuition fee"},
    };
    out += QLatin1String("<h3>");
    toHtmlOneLineItem(out, m_issuerName, "School Name", "");
    for (const auto& box : boxes)
        toHtmlOneLineItem(out, getNumberedBoxStrValue(box.key), box.label, "");
    const int sessions = std::max(0, std::min(m_sessionCount, kMaxSessions));
    for (int k = 0; k < sessions; ++k) {
        toHtmlNewLine(out);
        out += QStringLiteral("Session: %1<br>\n").arg(k + 1);
        toHtmlOneLineItem(out, m_fromPeriod[k], "Box 19 - From (YYYY-MM)", "");
        toHtmlOneLineItem(out, m_toPeriod[k], "Box 20 - To (YYYY-MM)", "");
        toHtmlOneLineItem(out, m_partTimeMonths[k], "Box 21 - Number of months part-time", "0");
        toHtmlOneLineItem(out, m_fullTimeMonths[k], "Box 22 - Number of months full-time", "0");
        toHtmlOneLineItem(out, m_eligibleFees[k], "Box 23 - Eligible tuition fee", "");
    }
    out += QLatin1String("</h3>");
    return 0;
}

int TaxSlipT2202::copyToSlipData(CTaxData_Form* target)
{
    using T = TaxData_Slip_T2202;
    auto* slip = dynamic_cast<T*>(target);
    if (!slip)
        return kNotCopied;
    struct BoxText
    {
        const char* key;
        CStringField T::*field;
    };
    static const BoxText texts[] = {
        {"10", &T::box10School},  {"11", &T::box11SchoolType}, {"12", &T::box12FlyingClub},
        {"13", &T::box13Program}, {"14", &T::box14Student},    {"15", &T::box15Address},
    };
    struct SessionPeriod
    {
        CStringField T::*from;
        CStringField T::*to;
    };
    static const SessionPeriod periods[kMaxSessions] = {
        {&T::session1From, &T::session1To},
        {&T::session2From, &T::session2To},
        {&T::session3From, &T::session3To},
        {&T::session4From, &T::session4To},
    };
    static_assert(kMaxSessions == T::kSessions, "a slip session for every session the agency sends");
    for (const BoxText& text : texts)
        (slip->*text.field).m_value = getNumberedBoxCStrValue(text.key);
    // The slip's issuer is the school; a record without its name leaves what
    // the user typed.
    if (!QString::fromStdString(m_issuerName).trimmed().isEmpty())
        slip->InstitutionName.m_value = CString(QString::fromStdString(m_issuerName).trimmed());
    // Sessions the agency did not send keep what the slip holds.
    const int sessions = std::min(std::max(m_sessionCount, 0), int(kMaxSessions));
    for (int i = 0; i < sessions; ++i) {
        const std::size_t k = std::size_t(i);
        (slip->*periods[i].from).m_value = CString(m_fromPeriod[k]);
        (slip->*periods[i].to).m_value = CString(m_toPeriod[k]);
        slip->partTimeMonths(i + 1).setAmount(myStringToDouble(m_partTimeMonths[k]));
        slip->fullTimeMonths(i + 1).setAmount(myStringToDouble(m_fullTimeMonths[k]));
        slip->eligibleFees(i + 1).setAmount(myStringToDouble(m_eligibleFees[k]));
    }
    return kCopied;
}
