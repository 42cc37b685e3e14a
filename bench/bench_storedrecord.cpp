// Figures for reading a stored Auto-fill record as the stored-records
// dialog does before it offers to apply it (the guard, then the item), on
// the large shapes a reply the guard lets through may have: 14 million empty
// sibling elements (about 56 MB) and 60 MB of tags with 256 attributes each.
// Each shape runs in a process of its own, so that its peak resident size is
// its own. The read runs beside the window; these are the seconds the user
// waits under the wait cursor and the memory the program takes meanwhile.
#include <QCoreApplication>
#include <QProcess>

#include "agencydata/records/tddtaxdataoneperson.h"
#include "agencydata/storedautofillrecord.h"

#include "benchstats.h"

#include <sys/resource.h>

namespace {

constexpr double kBudgetMs = 1000.0;
constexpr double kBudgetMB = 300.0;
constexpr int kRuns = 3;

const QByteArray kHead = "<IndividualIncomeTaxDataItem><IndividualTaxpayerIdentifier>1a4e"
                         "</IndividualTaxpayerIdentifier><Slips>";
const QByteArray kTail = "</Slips></IndividualIncomeTaxDataItem>";

QByteArray storedRecord(const QByteArray& shape)
{
    if (shape == "siblings")
        return kHead + QByteArray("<e/>").repeated(14000000) + kTail;
    // 60 MB of tags, each of 256 attributes named apart.
    QByteArray tag("<e");
    for (int i = 0; i < 256; ++i)
        tag += " a" + QByteArray::number(i) + "=\"\"";
    tag += "/>";
    return kHead + tag.repeated(int(60.0 * 1024 * 1024 / tag.size())) + kTail;
}

double peakMB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

int runShape(const QByteArray& shape)
{
    const QByteArray xml = storedRecord(shape);
    const double before = peakMB();
    benchstats::Figure time{shape == "siblings" ? "Stored record: 14 M siblings"
                                                : "Stored record: 60 MB of wide tags",
                            kBudgetMs, {}};
    for (int i = 0; i < kRuns; ++i) {
        TDDTaxDataOnePerson person(2024);
        QElapsedTimer timer;
        timer.start();
        CALLGRIND_START_INSTRUMENTATION;
        parseStoredAutoFillRecord(xml, person);
        CALLGRIND_STOP_INSTRUMENTATION;
        time.samplesMs.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    benchstats::print(time);
    benchstats::Figure memory{shape == "siblings" ? "Stored record: 14 M siblings, peak growth"
                                                  : "Stored record: wide tags, peak growth",
                              kBudgetMB, {peakMB() - before}, "MB"};
    benchstats::print(memory);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc > 1)
        return runShape(QByteArray(argv[1]));
    for (const char* shape : {"siblings", "wide"}) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(shape)});
        child.waitForFinished(-1);
    }
    return 0;
}
