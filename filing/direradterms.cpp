#include "filing/direradterms.h"

#include "filing/filingoutcome.h"
#include "filing/soapfilingresult.h"

#include "companion/core/outsidexml.h"
#include "companion/core/xmlreader.h"

int parseDireradTermSoapResponseResult(const std::string& reply, SoapFilingResult* r)
{
    int result = 0;
    TiXmlDocument doc;
    QString refusal;
    if (!parseOutsideXml(doc, reply, TIXML_DEFAULT_ENCODING, &refusal)) {
        r->m_bAccepted = false;
        r->m_strCodes = CString("response error");
        r->m_strMessage = refusal;
        return -1;
    }
    if (doc.Error()) {
        r->m_bAccepted = false;
        r->m_strCodes = CString("response error");
        result = -1;
    }
    // Matched by local name: the service may use any prefix.
    const MyTiXmlHandle terms = MyTiXmlHandle(doc.RootElement())
                                    .FirstChildElement("soapenv:Body")
                                    .FirstChildElement("t1rsp:TermsAndConditionsResponse")
                                    .FirstChildElement("t1rsp:TermsAndConditions");
    if (!terms.ToElement()) {
        r->m_bAccepted = false;
        r->m_strCodes = CString("unknown response error");
        return -1;
    }
    r->m_bAccepted = true;
    const MyTiXmlHandle english = terms.FirstChildElement("t1rsp:EnglishMessage");
    for (MyTiXmlHandle text = english.FirstChildElement("t1rsp:MessageText"); text.ToElement();
         text = text.NextSiblingElement())
        r->m_strMessage += QString::fromUtf8(text.Text()) + QStringLiteral("\r\n");
    if (TiXmlElement* link = english.FirstChildElement("t1rsp:Hyperlink").ToElement()) {
        r->m_strConfirmation = QString::fromUtf8(getElementSubEleStringText(link, "t1rsp:HyperlinkText"));
        r->m_strCodes = QString::fromUtf8(getElementSubEleStringText(link, "t1rsp:HyperlinkTarget"));
    }
    return result;
}

#include "filing/filingexchangesettings.h"
#include "filing/filingwebclient.h"
#include "filing/resultfiletrace.h"

#include "companion/core/datetimetext.h"
#include "companion/core/messages.h"
#include "companion/core/templatefill.h"
#include "companion/core/templatevaluemap.h"

namespace {

// The exchange of the terms; cause gets why they did not come.
int exchangeTerms(SoapFilingResult* r, bool isReFile, const FilingExchangeSettings& settings, QString& cause)
{
    ResultFileTrace trace(settings.resultFilePath, ResultFileTrace::Append);
    auto write = [&](const QByteArray& text) { trace.write(text); };
    write("\n\n" + GetCurTime(CurTimeLocal).toUtf8() + " \n");

    TemplateValueMap values;
    values["termrequestkw"] = CString(isReFile ? "RefileTermsAndConditionsRequest" : "TermsAndConditionsRequest");
    std::string request;
    if (processTemplatePart(request, ":/net/net/nwsreq.xmt", values, 0) != 0) {
        r->m_strCodes += " cannot assemble request of Direrad Term and Agreement.\n";
        cause = QStringLiteral("The terms request could not be made.");
        write(r->m_strCodes.toUtf8());
        return -9;
    }
    write(settings.direradHost.toUtf8() + "\n");

    FilingWebClient client(settings.fileReturnServiceUrl());
    std::string reply;
    if (!client.postSoapXML(request, "text/xml; charset=UTF-8", nullptr, nullptr, reply)) {
        r->m_strCodes += " read Direrad Term failed or network interruption.\n";
        cause = client.lastResult().error;
        write(r->m_strCodes.toUtf8());
        return -50;
    }
    if (settings.testMode)
        write(QByteArray::fromStdString(reply));
    if (parseDireradTermSoapResponseResult(reply, r) != 0) {
        r->m_strCodes += " parses Direrad Term failed.\n";
        cause = QStringLiteral("CRA's filing service answered, but not with its terms and conditions.");
        // A reply the XML guard refused says why in the parser's words.
        if (!r->m_strMessage.isEmpty())
            cause += QLatin1Char(' ') + QString(r->m_strMessage).trimmed();
        write(r->m_strCodes.toUtf8());
        return 51;
    }
    return 0;
}

} // namespace

int DireradSOAP_request1_internal(SoapFilingResult* r, bool isReFile, const FilingExchangeSettings& settings,
                                  QString* cause)
{
    QString why;
    const int code = exchangeTerms(r, isReFile, settings, why);
    if (code != 0 && cause)
        *cause = why;
    return code;
}

Result<SoapFilingResult> fetchDireradTerms(bool isReFile, const FilingExchangeSettings& settings)
{
    SoapFilingResult terms(SoapFilingResult::KindTerms);
    QString cause;
    const int code = exchangeTerms(&terms, isReFile, settings, cause);
    if (code != 0)
        return FilingFailure{code, cause, false, QString(terms.m_strCodes)};
    return terms;
}

const char* const kDireradRoadName = "DirErad to CRA";
const char* const kT1135RoadName = "File T1135 Online";

namespace {

QString sentence(QString text)
{
    text = text.trimmed();
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('.');
    return text;
}

// What failed, in the program's words, with the network's or the parser's
// own words where they say more.
QString termsFailureCause(const FilingFailure& failure)
{
    const QString detail = failure.message.trimmed();
    switch (failure.code) {
    case -50:
        return detail.isEmpty() ? QStringLiteral("CRA's filing service could not be reached.")
                                : sentence(QStringLiteral("CRA's filing service could not be reached: ") + detail);
    case 51:
        return detail.isEmpty() ? QStringLiteral("CRA's filing service answered, but not with its terms and "
                                                 "conditions.")
                                : detail;
    case -9: return QStringLiteral("The request for CRA's terms and conditions could not be made.");
    default: return sentence(detail);
    }
}

// What the user can do about it, naming the road to choose again.
QString termsFailureAdvice(int code, const QString& road)
{
    switch (code) {
    case -50:
        return QStringLiteral("Check the Internet connection, and that no firewall or proxy keeps the program from "
                              "CRA, then choose \"%1\" again.")
            .arg(road);
    case 51:
        return QStringLiteral("CRA's service may be busy or closed for maintenance: choose \"%1\" again later.")
            .arg(road);
    default: return QStringLiteral("Choose \"%1\" again.").arg(road);
    }
}

} // namespace

MessageBoxRequest direradTermsFailureBox(const FilingFailure& failure, const QString& road)
{
    MessageBoxRequest box;
    box.icon = Prompt::Information;
    box.title = gMsgTitle(2);
    // Nothing of the return goes before the terms: whatever failed, the
    // agency has nothing, and a second try is safe. Beneath it, what failed
    // and what to do, in the program's words (the network's or the parser's
    // where they say more); the codes of the exchange stay in the filing
    // result file, which the last sentence names with the code.
    box.text = road + QStringLiteral(": ") + QString::fromLatin1(kNothingSentText)
               + QStringLiteral(" The return and its filing status are unchanged.");
    box.informativeText = termsFailureCause(failure) + QStringLiteral("\n\n") + termsFailureAdvice(failure.code, road)
                          + QStringLiteral(" The filing result file keeps the details (code %1).").arg(failure.code);
    box.buttons = Prompt::Ok;
    return box;
}
