#pragma once

#include <QString>

// The certificates of the fake agency, made afresh for every test run by
// the CTest fixture that runs tests/fakes/certs/run-certs.sh: a folder of
// that run's own, "run-<id of the CTest process>", in the folder named by
// VR_AGENCY_CERTS. A VR_AGENCY_CERTS that holds a set itself (ca.pem) is
// that set: a program a test starts is handed its run's folder so. A test
// run alone, without the fixture, makes a set of its own.
//
//   ca.pem                   the test CA the program is told to trust
//   server.pem/.key          127.0.0.1 and localhost, by the test CA
//   wrong-host.pem/.key      another host name only, by the test CA
//   other-server.pem/.key    127.0.0.1 and localhost, by a CA nobody trusts
//   self-signed.pem/.key     127.0.0.1 and localhost, signed by its own key
//   expired.pem/.key         127.0.0.1 and localhost, by the test CA, valid in 2000 only
namespace AgencyCerts {
// The folder. A test run without the fixture (no variable, or no run
// folder in it) makes a set of its own once, in a temporary folder; empty
// only when that could not be made.
QString dir();
QString path(const QString& fileName);
inline QString caPem() { return path(QStringLiteral("ca.pem")); }
// True when every file above is present.
bool available();
} // namespace AgencyCerts
