// The memory an Auto-fill reply costs from the moment it is received until
// its taxpayer's record is stored. Two roads, each shape in a process of its
// own, so that its peak is its own:
//   stored    the reply already in memory: the poll's reading of it (return
//             code and token), then the data reader, which walks the items
//             and stores the requested taxpayer's item and report in the
//             application database; the figure is the peak resident size
//             above what the process held with the reply in memory.
//   received  the web client's post alone over TLS to a loopback stand-in
//             of the service (a process of its own, so that the server's
//             copies are not counted), the reply handed back and nothing read
//             from it; then the whole road: the poll's request sent through
//             the web client, the reply received, read and stored as above.
//             Each figure is the peak resident size above what the process
//             held before the request, the reply itself included.
// Each shape is a reply of about 60 MB, inside the 64 MB a reply may have.
// The budget: five times the reply, of the order of the reply (the reply as
// received, the record read from it, the stored item, its report and the
// database's own copies while it writes the row), never many times it; it
// took seventeen times the reply when the item was printed from a copy of
// its tree, the tree stayed while the row was written and the texts went to
// the database widened to UTF-16.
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
#include "agencydata/tddservicesettings.h"
#include "agencydata/tddsoap.h"
#include "companion/core/digest.h"
#include "companion/core/qwebclient.h"
#include "dbschema/dbschema.h"
#include "fakes/fakehttpserver.h"
#include "fakes/testcerts.h"

#include "benchstats.h"

#include <malloc.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

constexpr double kReplyMB = 60.0;
constexpr double kBudgetMB = 5 * kReplyMB;
constexpr double kBudgetMs = 15000.0;
// Received over loopback TLS, then stored.
constexpr double kRoadBudgetMs = 30000.0;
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

// The application database in home, made with its schema; empty when it
// could not be made.
QString madeDatabase(const QTemporaryDir& home)
{
    const QString dbFile = home.filePath(QStringLiteral("mydata2024n.db"));
    {
        QSqlDatabase main = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench_main"));
        main.setDatabaseName(dbFile);
        QString error;
        if (!main.open() || !DbSchema::createMissing(main, error)) {
            std::fprintf(stderr, "cannot make the database: %s\n", qPrintable(error));
            return QString();
        }
        main.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench_main"));
    return dbFile;
}

void printFigures(const QByteArray& shape, const char* road, double ms, double budgetMs, double grewMB)
{
    const std::string timeName = "Auto-fill reply 60 MB, " + shape.toStdString() + ": " + road;
    benchstats::Figure time{timeName.c_str(), budgetMs, {ms}};
    benchstats::print(time);
    const std::string memoryName = "  peak growth";
    benchstats::Figure memory{memoryName.c_str(), kBudgetMB, {grewMB}, "MB"};
    benchstats::print(memory);
}

int runShape(const QByteArray& shape)
{
    QTemporaryDir home;
    const QString dbFile = madeDatabase(home);
    if (dbFile.isEmpty())
        return 1;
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
    printFigures(shape, "stored", ms, kBudgetMs, grewMB);
    return 0;
}

// The service's stand-in: answers every request with the shape's reply over
// TLS on 127.0.0.1, and prints its port; runs until it is ended.
int serveShape(const QByteArray& shape)
{
    const std::string body = reply(shape);
    FakeHttpServer server;
    server.setDefaultReply(FakeReply::xml(QByteArray::fromStdString(body)));
    if (!server.startTls(TestCerts::serverPem(), TestCerts::serverKey())) {
        std::fprintf(stderr, "the stand-in did not start\n");
        return 1;
    }
    std::printf("%u\n", unsigned(server.port()));
    std::fflush(stdout);
    return QCoreApplication::exec();
}

// The poll that finds the data ready, from its request to the stored record.
int receiveShape(const QByteArray& shape)
{
    QTemporaryDir home;
    const QString dbFile = madeDatabase(home);
    if (dbFile.isEmpty())
        return 1;
    QProcess stand;
    stand.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    stand.start(QCoreApplication::applicationFilePath(), {QStringLiteral("serve"), QString::fromLatin1(shape)});
    if (!stand.waitForStarted(10000) || !stand.waitForReadyRead(60000)) {
        std::fprintf(stderr, "%s: the stand-in gave no port\n", shape.constData());
        return 1;
    }
    const quint16 port = quint16(stand.readLine().trimmed().toUInt());
    const auto endStand = [&stand] {
        stand.kill();
        stand.waitForFinished(10000);
    };
    QWebClient::addTrustedCaFile(TestCerts::caPem());

    TddServiceSettings settings;
    settings.softwareCode = QStringLiteral("095");
    settings.afrKey = QStringLiteral("bench-key");
    settings.serviceHost = QStringLiteral("127.0.0.1:%1").arg(port);
    settings.dataDeliveryPath = QStringLiteral("/ebci/awsc/tdd/ws/");
    settings.tddServicePath = QStringLiteral("/TaxDataDeliveryService");
    settings.sessionLogPath = home.filePath(QStringLiteral("tddlog2.txt"));
    settings.timeoutMs = 120000;
    TddWebService service;
    service.setSettings(settings);
    service.setForWhich("2024", TddAutoFill);
    service.setSins({kSin});
    service.setDatabaseOpener([&dbFile](QSqlDatabase& db) {
        db.setDatabaseName(dbFile);
        return db.open();
    });
    service.installDataParsers();

    // The receiving step alone: the web client's post and the reply it
    // hands back, nothing read from it.
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    long before = statusKb("VmRSS");
    QElapsedTimer timer;
    timer.start();
    bool received = false;
    {
        QWebClient client(QStringLiteral("https://127.0.0.1:%1/ebci/awsc/tdd/ws/2024/TaxDataDeliveryService").arg(port));
        client.setTimeoutMs(settings.timeoutMs);
        std::string text;
        received = client.postSoapXML("<request/>", nullptr, nullptr, nullptr, text) && text.size() > kReplyMB * 1e6;
    }
    const double receivedMs = double(timer.nsecsElapsed()) / 1e6;
    const double receivedMB = double(statusKb("VmHWM") - before) / 1024.0;
    if (!received) {
        endStand();
        std::fprintf(stderr, "%s: the reply was not received\n", shape.constData());
        return 1;
    }
    printFigures(shape, "received", receivedMs, kRoadBudgetMs, receivedMB);

    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    before = statusKb("VmRSS");
    timer.start();
    const int stored = service.wsGetDataAtLast(std::string("bench-token-0001"));
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    const double grewMB = double(statusKb("VmHWM") - before) / 1024.0;
    endStand();
    if (stored != 1) {
        std::fprintf(stderr, "%s: the reply was not received and stored (%d): %s\n", shape.constData(), stored,
                     qPrintable(service.lastFailureCause()));
        return 1;
    }
    printFigures(shape, "received, read and stored", ms, kRoadBudgetMs, grewMB);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc > 2) {
        const QByteArray road(argv[1]);
        const QByteArray shape(argv[2]);
        if (road == "stored")
            return runShape(shape);
        if (road == "received")
            return receiveShape(shape);
        if (road == "serve")
            return serveShape(shape);
        return 2;
    }
    int failed = 0;
    for (const char* shape : {"names", "wide"}) {
        for (const char* road : {"stored", "received"}) {
            QProcess child;
            child.setProcessChannelMode(QProcess::ForwardedChannels);
            child.start(QCoreApplication::applicationFilePath(),
                        {QString::fromLatin1(road), QString::fromLatin1(shape)});
            child.waitForFinished(-1);
            failed += child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0;
        }
    }
    return failed;
}
