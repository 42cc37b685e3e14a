#pragma once

#include "filing/filingresult.h"
#include "filing/soapfilingresult.h"

#include "companion/core/prompter.h"

#include <QString>

#include <string>

// Reads the agency's terms reply into r: the message texts each followed by
// CR LF, the link text as the confirmation and the link target as the codes.
// 0, or -1 when the reply was not XML ("response error") or held no terms
// ("unknown response error").
int parseDireradTermSoapResponseResult(const std::string& reply, SoapFilingResult* r);

struct FilingExchangeSettings;

// Fetches the terms into r and traces the exchange in the result file.
// 0 received; -9 the request could not be composed; -50 no reply (nothing is
// filed by this request, so every transport failure counts alike); 51 the
// reply held no terms. When the terms did not come, cause (if given) gets
// what failed in its own words: the network's for a transport failure.
int DireradSOAP_request1_internal(SoapFilingResult* r, bool isReFile, const FilingExchangeSettings& settings,
                                  QString* cause = nullptr);

// The same exchange with its outcome as a value: the terms (kind
// SoapFilingResult::KindTerms), or the failure with the code above, the
// cause in words (the network's own for a transport failure, the parser's
// for a reply that is not XML) and, as its summary, the codes text the
// terms step has always shown beside the code.
Result<SoapFilingResult> fetchDireradTerms(bool isReFile, const FilingExchangeSettings& settings);

// The message box of a terms step whose terms did not come. The terms come
// before anything of the return or statement is sent, so the box says, for
// the road that asked (`road`, as the menu names it: "DirErad to CRA",
// "File T1135 Online"), that nothing was sent, nothing is filed and the
// return is unchanged; beneath it what failed in the program's words (with
// the network's or the parser's where they say more), what to do, and the
// code the filing result file keeps beside the exchange's details.
MessageBoxRequest direradTermsFailureBox(const FilingFailure& failure, const QString& road);

// The names of the two roads that fetch the terms, as the menu gives them.
extern const char* const kDireradRoadName;  // "DirErad to CRA"
extern const char* const kT1135RoadName;    // "File T1135 Online"
