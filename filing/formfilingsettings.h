#pragma once

#include "filing/filingexchangesettings.h"

#include "companion/core/appclock.h"
#include "companion/core/cstring.h"

#include <QDateTime>
#include <QString>

class ReturnHost;

// What the filing of one form apart from the return (T1135, T1013, T185)
// needs of the program: the exchanges' settings, the filing log's path, the
// clock and the open return's page, which keeps the record of an answered
// filing. The road (or the dialog that files) fills it.
struct FormFilingSettings
{
    FilingExchangeSettings exchange;
    QString filingLogPath;
    // Writes the filing log line of an accepted filing and reports each
    // answered filing to the filing-record service (whose result is not
    // looked at: the filing with the agency stands whatever it says).
    // Null: nothing is recorded.
    ReturnHost* host = nullptr;
    QDateTime fixedTime; // the filing's time stamp when valid; invalid: the program's clock
    // The maker's web host (configuration voDarevivoWebServer), whose help
    // page on the agency's error codes a refused T1013 points to.
    QString makerWebHost;
    unsigned char edition = 2;      // titles the message boxes

    // The filing's time stamp.
    QDateTime currentTime() const { return fixedTime.isValid() ? fixedTime : AppClock::now(); }
};
