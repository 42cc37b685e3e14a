// Figures for replies within the depth and tag bounds that would cost an
// unguarded reader seconds and gigabytes, and for the largest replies the
// guard still lets through, handed to every reader of outside XML (and the
// e-signature service's JSON reader): the time of one reading and the
// reader's peak memory above what the process held before it. Each must
// stay under a second and a few hundred MB.
//
// The hostile shapes: 14 million empty elements side by side (56 MB),
// 60 MB of elements of 256 attributes, 250 levels of 255 namespace
// declarations over 6.2 million prefixed elements (59 MB). The largest
// accepted: 199,990 empty elements, elements of 256 attributes up to the
// node bound, 64 declarations in scope over 199,000 prefixed elements, a
// JSON array of 199,991 values.
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "agencydata/NOATaxDataOnePerson.h"
#include "agencydata/TddWebService.h"
#include "agencydata/tddsoap.h"
#include "companion/core/jsonutil.h"
#include "companion/core/outsidexml.h"
#include "filing/direradreturn.h"
#include "filing/direradterms.h"
#include "filing/efileexchange.h"
#include "filing/soapfilingresult.h"
#include "print/esign/clientletterlayout.h"
#include "../tests/common/hostilexml.h"

#include "benchstats.h"

#include <malloc.h>

#include <fstream>
#include <functional>
#include <string>

namespace {

constexpr double kBudgetMs = 1000.0;
constexpr double kBudgetMb = 300.0;
constexpr int kRuns = 3;

long statusKb(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.compare(0, prefix.size(), prefix) == 0)
            return std::stol(line.substr(prefix.size()));
    return 0;
}

// The peak resident memory while work runs, above what was resident before
// (the kernel's high-water mark, reset first).
double peakGrowthMb(const std::function<void()>& work)
{
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = statusKb("VmRSS");
    work();
    return double(statusKb("VmHWM") - before) / 1024.0;
}

void measure(const std::string& name, const std::function<void()>& read)
{
    benchstats::Figure time{name.c_str(), kBudgetMs, {}};
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer timer;
        timer.start();
        CALLGRIND_START_INSTRUMENTATION;
        read();
        CALLGRIND_STOP_INSTRUMENTATION;
        time.samplesMs.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    benchstats::print(time);
    const std::string memoryName = "  peak memory";
    benchstats::Figure memory{memoryName.c_str(), kBudgetMb, {peakGrowthMb(read)}, "MB"};
    benchstats::print(memory);
}

std::string inEnvelope(const QByteArray& fragment)
{
    return ("<soapenv:Envelope xmlns:soapenv=\"urn:s\"><soapenv:Body>" + fragment
            + "</soapenv:Body></soapenv:Envelope>")
        .toStdString();
}

void everyReader(const char* shape, const QByteArray& fragment, const QString& layoutPath)
{
    std::printf("-- %s: %s\n", shape,
                checkOutsideXml(inEnvelope(fragment)).accepted ? "accepted"
                                                               : qPrintable(checkOutsideXml(inEnvelope(fragment)).message));
    const std::string reply = inEnvelope(fragment);
    measure("terms", [&] {
        SoapFilingResult r(SoapFilingResult::KindTerms);
        parseDireradTermSoapResponseResult(reply, &r);
    });
    for (const int kind : {int(SoapFilingResult::KindT1Return), int(SoapFilingResult::KindT1135)}) {
        const std::string form = kind == SoapFilingResult::KindT1Return ? "T1" : "T1135";
        measure("DirErad " + form, [&] {
            SoapFilingResult r(kind);
            parseDireradSoapResponseResult(nullptr, kind, reply, &r);
        });
        measure("EFILE " + form, [&] {
            SoapFilingResult r(kind);
            parseEOLSoapResponseResult(nullptr, reply, kind, &r);
        });
    }
    measure("agency data token", [&] {
        StructTDDSoapResult result;
        parseTDDTokenSoapResponseResult(reply, "GetTDDDireradResponse", "TokenIdentifier", &result);
    });
    TddWebService service;
    measure("Auto-fill reply", [&] { service.parseTDDTaxData(nullptr, reply); });
    measure("Express NOA reply", [&] { service.parseNOATaxData(nullptr, reply); });
    // Masked in place: an accepted reply's number is masked at the first
    // run, and the later runs read the same tree.
    std::string masked = inEnvelope(fragment + "<MaskedAccountNumber>1</MaskedAccountNumber>");
    measure("notice account masking", [&] { NOATaxDataOnePerson::maskAccountNumbers(masked, "xxxx"); });
    measure("stored record / T1013 (tree parser)", [&] {
        TiXmlDocument doc;
        parseOutsideXml(doc, reply, TIXML_DEFAULT_ENCODING);
    });
    measure("error page check (every reading)", [&] { checkOutsideXml(reply); });
    {
        QFile layout(layoutPath);
        layout.open(QIODevice::WriteOnly | QIODevice::Truncate);
        layout.write(fragment);
    }
    measure("client letter layout", [&] { isClientLetterLayout(layoutPath); });
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    const QString layout = folder.filePath("t1_clientletter_own.xml");

    for (const hostilexml::CostlyShape& shape : hostilexml::costlyShapes())
        everyReader(shape.name, "<r>" + shape.fragment + "</r>", layout);

    const QByteArray wideTag = hostilexml::manyAttributes(256);
    everyReader("199,990 empty elements side by side", "<r>" + hostilexml::emptySiblings(199990) + "</r>", layout);
    everyReader("775 elements of 256 attributes", "<r>" + wideTag.repeated(775) + "</r>", layout);
    everyReader("64 declarations in scope (the envelope's one of them) over 199,000 prefixed elements",
                "<r>" + hostilexml::namespaceScopes(9, 7, 199000) + "</r>", layout);

    const QByteArray values = "{\"a\":[" + QByteArray("0,").repeated(199990) + "0]}";
    std::printf("-- a JSON array of 199,991 values\n");
    measure("e-signature JSON reader", [&] {
        JsonUtil reader;
        reader.parseBytes(values);
    });
    const QByteArray tooMany = "{\"a\":[" + QByteArray("0,").repeated(16000000) + "0]}";
    std::printf("-- a JSON array of 16 million values (32 MB)\n");
    measure("e-signature JSON reader", [&] {
        JsonUtil reader;
        reader.parseBytes(tooMany);
    });
    return 0;
}
