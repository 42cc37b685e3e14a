// The memory an Auto-fill reply costs from the moment it is received until
// its taxpayer's record is stored: the poll's reading of the reply (return
// code and token), then the data reader, which walks the items and stores
// the requested taxpayer's item and report in the application database.
// Each shape is a reply of about 60 MB, inside the 64 MB a reply may have,
// and runs in a process of its own, so that its peak is its own; the figure
// is the peak resident size above what the process held with the reply in
// memory. The budget: five times the reply, of the order of the reply (the
// record read from it, the stored item, its report and the database's own
// copies while it writes the row), never many times it; it took seventeen
// times the reply when the item was printed from a copy of its tree, the
// tree stayed while the row was written and the texts went to the
// database widened to UTF-16.
//
// The shapes: one taxpayer's item holding 2,000 T4 slips whose issuer names
// fill the 60 MB (every byte goes into the record, the report and the row),
// and one whose slips sit beside 60 MB of start tags near the reader's
// 64 KB each (16 attributes of 4,000 bytes), which the record does not
// read but the stored item keeps.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlDatabase>
#include <QTemporaryDir>

#include "agencydata/TddWebService.h"
#include "agencydata/tddsoap.h"
#include "companion/core/digest.h"
#include "dbschema/dbschema.h"

#include "benchstats.h"

#include <malloc.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

constexpr double kReplyMB = 60.0;
constexpr double kBudgetMB = 5 * kReplyMB;
constexpr double kBudgetMs = 15000.0;
const char* const kSin = "046454286";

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

std::string reply(const QByteArray& shape)
{
    const std::size_t target = std::size_t(kReplyMB * 1024 * 1024);
    const std::string digest = SHA256()(kSin);
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                      "<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\"><soapenv:Body>"
                      "<ns2:GetTDDDireradResponse xmlns:ns2=\"urn:agency:tdd\"><ns2:ReturnCode>20</ns2:ReturnCode>"
                      "<ns2:TaxDataDelivery><ns2:TaxData><ns2:IndividualIncomeTaxDataItem>"
                      "<ns2:IndividualTaxpayerIdentifier>" +
                      digest + "</ns2:IndividualTaxpayerIdentifier><ns2:Slips>";
    const std::string tail = "</ns2:Slips></ns2:IndividualIncomeTaxDataItem></ns2:TaxData></ns2:TaxDataDelivery>"
                             "</ns2:GetTDDDireradResponse></soapenv:Body></soapenv:Envelope>";
    xml.reserve(target + 4096);
    if (shape == "names") {
        constexpr int kSlips = 2000;
        const std::size_t nameBytes = (target - xml.size()) / kSlips - 200;
        for (int i = 0; i < kSlips; ++i)
            xml += "<ns2:T4Slip><ns2:SlipTaxYear>2024</ns2:SlipTaxYear><ns2:IssuerName>" +
                   std::string(nameBytes, char('a' + i % 26)) +
                   "</ns2:IssuerName><ns2:EmploymentIncomeAmount>55000.00</ns2:EmploymentIncomeAmount>"
                   "</ns2:T4Slip>";
    } else {
        for (int i = 0; i < 10; ++i)
            xml += "<ns2:T4Slip><ns2:SlipTaxYear>2024</ns2:SlipTaxYear><ns2:IssuerName>Issuer</ns2:IssuerName>"
                   "<ns2:EmploymentIncomeAmount>55000.00</ns2:EmploymentIncomeAmount></ns2:T4Slip>";
        // Start tags near the reader's 64 KB, of 16 attributes each.
        constexpr int kAttributes = 16;
        const std::size_t valueBytes = 4000;
        std::string tag = "<e";
        for (int i = 0; i < kAttributes; ++i)
            tag += " a" + std::to_string(i) + "=\"" + std::string(valueBytes, 'v') + "\"";
        tag += "/>";
        const int kTags = int((target - xml.size() - tail.size()) / tag.size());
        for (int i = 0; i < kTags; ++i)
            xml += tag;
    }
    return xml + tail;
}

int runShape(const QByteArray& shape)
{
    QTemporaryDir home;
    const QString dbFile = home.filePath(QStringLiteral("mydata2024n.db"));
    {
        QSqlDatabase main = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench_main"));
        main.setDatabaseName(dbFile);
        QString error;
        if (!main.open() || !DbSchema::createMissing(main, error)) {
            std::fprintf(stderr, "cannot make the database: %s\n", qPrintable(error));
            return 1;
        }
        main.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench_main"));
    FILE* log = std::fopen(QFile::encodeName(home.filePath(QStringLiteral("tddlog2.txt"))).constData(), "a");

    const std::string received = reply(shape);
    TddWebService service;
    service.setSins({kSin});
    service.setDatabaseOpener([&dbFile](QSqlDatabase& db) {
        db.setDatabaseName(dbFile);
        return db.open();
    });

    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = statusKb("VmRSS");
    QElapsedTimer timer;
    timer.start();
    StructTDDSoapResult polled;
    parseTDDTokenSoapResponseResult(received, tddServiceNames(TddAutoFill).dataReply, "TokenIdentifier", &polled);
    const int stored = service.parseTDDTaxData(log, received);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    const double grewMB = double(statusKb("VmHWM") - before) / 1024.0;
    std::fclose(log);
    if (stored != 1 || QString(polled.ReturnCode) != QLatin1String("20")) {
        std::fprintf(stderr, "%s: the reply was not read and stored (%d): %s\n", shape.constData(), stored,
                     qPrintable(service.lastFailureCause()));
        return 1;
    }
    const std::string timeName = "Auto-fill reply 60 MB, " + shape.toStdString() + ": stored";
    benchstats::Figure time{timeName.c_str(), kBudgetMs, {ms}};
    benchstats::print(time);
    const std::string memoryName = "  peak growth";
    benchstats::Figure memory{memoryName.c_str(), kBudgetMB, {grewMB}, "MB"};
    benchstats::print(memory);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc > 1)
        return runShape(QByteArray(argv[1]));
    int failed = 0;
    for (const char* shape : {"names", "wide"}) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(shape)});
        child.waitForFinished(-1);
        failed += child.exitCode() != 0;
    }
    return failed;
}
