#pragma once

// The start of a fuzz target whose code under test needs a Qt application:
// one QCoreApplication for the run, and Qt's warnings (which every refused
// input gives) kept out of the fuzzer's log.
#include <QCoreApplication>

namespace fuzzquiet {
inline void dropMessages(QtMsgType, const QMessageLogContext&, const QString&) {}
} // namespace fuzzquiet

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    qInstallMessageHandler(fuzzquiet::dropMessages);
    return 0;
}
