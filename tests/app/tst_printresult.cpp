#include <QtTest>

#include <QTemporaryDir>
#include <QTemporaryFile>

#include <cstdio>

#include <sys/stat.h>
#include <unistd.h>

#include "app/tabwndapp.h"
#include "common/damagedreturns.h"
#include "common/scriptedprompter.h"
#include "common/specialfiles.h"
#include "common/unprivileged.h"
#include "companion/core/quietprompter.h"
#include "common/albertashareseller.h"
#include "common/newcomerreturn.h"
#include "common/partnerreturn.h"
#include "common/provincialanswersreturn.h"
#include "model/cfamilytaxdata.h"

namespace {

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A single Ontario return saved under path.
bool saveReturn(const QString& path, const QString& password = QString())
{
    CFamilyTaxData family;
    NewReturnBasicData record;
    record.FirstName = CString("Cy");
    record.LastName = CString("Orr");
    record.TaxPronv = 9;
    record.MaritalStatus = 5;
    family.NewData(&record);
    family.getTaxpayer()->m_readPassword = CString(password);
    return family.saveToFile(CString(path), 2) == 0;
}

// A single Ontario return with a T4 saved under path, then one field of it
// damaged.
bool saveDamagedReturn(const QString& path, damagedreturns::Part part)
{
    CFamilyTaxData family;
    NewReturnBasicData record;
    record.FirstName = CString("Di");
    record.LastName = CString("Roy");
    record.TaxPronv = 9;
    record.MaritalStatus = 5;
    family.NewData(&record);
    if (!family.getTaxpayer()->NewSlipData(1, 0, 0) || family.saveToFile(CString(path), 2) != 0)
        return false;
    return damagedreturns::damage(path, part);
}

// What the code run while it lives writes to standard error.
class CapturedStandardError
{
public:
    CapturedStandardError()
    {
        std::fflush(stderr);
        m_saved = ::dup(STDERR_FILENO);
        m_file.open();
        ::dup2(m_file.handle(), STDERR_FILENO);
    }
    ~CapturedStandardError() { restore(); }
    QByteArray text()
    {
        restore();
        m_file.seek(0);
        return m_file.readAll();
    }

private:
    void restore()
    {
        if (m_saved < 0)
            return;
        std::fflush(stderr);
        ::dup2(m_saved, STDERR_FILENO);
        ::close(m_saved);
        m_saved = -1;
    }
    QTemporaryFile m_file;
    int m_saved = -1;
};

} // namespace

class TestPrintResult : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void listCases_data();
    void listCases();
    void noListAndUnreadableList();
    void listThatIsNotARegularFile_data();
    void listThatIsNotARegularFile();
    void unreadableReturnToldWhy();
    void namesAsTheFileSystemHasThem();
    void namesThatAreNotValidText_data();
    void namesThatAreNotValidText();
    void resultIsTheUsersOnly();
    void refusesWhatIsNotAFile_data();
    void refusesWhatIsNotAFile();
    void outputThatCannotBeCreatedIsReported();
    void longListReadBySeveralProcesses();
    void shareSalesReadBackFromTheFile();
    void partnerSlipReadBackFromTheFile();
    void newcomerReadBackFromTheFile();
    void provincialAnswersReadBackFromTheFile_data();
    void provincialAnswersReadBackFromTheFile();

private:
    std::unique_ptr<QTemporaryDir> m_work;
    QString m_previousDir;
    QString m_goodStatus;
};

void TestPrintResult::init()
{
    m_work = std::make_unique<QTemporaryDir>();
    m_previousDir = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_work->path()));
    QDir().mkpath(QStringLiteral("returns"));
    QVERIFY(saveReturn(QStringLiteral("returns/good.r24")));
    QVERIFY(saveReturn(QStringLiteral("returns/locked.r24"), QStringLiteral("pw")));
    QVERIFY(writeBytes(QStringLiteral("returns/damaged.r24"), QByteArray("\x01\x02\x03\x04\x05\x06", 6)));
    const QByteArray whole = readBytes(QStringLiteral("returns/good.r24"));
    QVERIFY(writeBytes(QStringLiteral("returns/cut.r24"), whole.left(whole.size() / 2)));
    QVERIFY(saveDamagedReturn(QStringLiteral("returns/form.r24"), damagedreturns::Part::FormType));
    QVERIFY(saveDamagedReturn(QStringLiteral("returns/slip.r24"), damagedreturns::Part::SlipType));
    QVERIFY(saveDamagedReturn(QStringLiteral("returns/province.r24"), damagedreturns::Part::Province));
    m_goodStatus = TabWndApp::GetTaxResult(QStringLiteral("returns/good.r24"));
}

void TestPrintResult::cleanup()
{
    // Qt cannot name a file whose name is not valid text, so removing the
    // work folder would leave it (and the folder) behind: it goes by its bytes.
    std::remove("returns/caf\xe9.r24");
    QDir::setCurrent(m_previousDir);
    m_work.reset();
}

// A return with a sale of shares typed as a Schedule 3 row, saved, then
// read back by the batch mode, which works it out from the file alone: the
// sale's gain is in its figures. Worked by hand in tests/model/tst_sharesales:
// total income 40,000 + 5,000 + half of the 4,000 gained = 47,000; net and
// taxable income 47,000 - RRSP 5,000 - CPP 2,536.75 = 39,463.25; owing
// 3,292.73 + CPP 4,343.50 + 1,577.15 - 500 withheld = 8,713.38.
void TestPrintResult::shareSalesReadBackFromTheFile()
{
    {
        CFamilyTaxData family;
        shareseller::makeReturn(family, {shareseller::acmeSale()});
        family.Calculate(-1, nullptr);
        QCOMPARE(family.saveToFile(CString(QStringLiteral("returns/shares.r24")), 2), 0);
    }
    QVERIFY(writeBytes(QStringLiteral("list.txt"), QByteArray("shares.r24\n")));
    QuietPrompter quiet;
    const ScopedPrompter installed(&quiet);
    QCOMPARE(TabWndApp::CmdlinePrintResult(QStringLiteral("returns/"), QStringLiteral("list.txt")), 0);
    QCOMPARE(readBytes(QStringLiteral("taxresult.txt")),
             QByteArray("shares.r24\n[Total Income]=47000.00 [Net Income]=39463.25 [Taxable Income]=39463.25 "
                        "[Balance Due]=8713.38\n\n"));
}

// A partner's T5013 business income (box 116) saved with the return: the
// batch mode finds it on line 13500 with the CPP on self-employment it calls
// for (worked by hand in tests/common/partnerreturn.h: total income 65,000,
// net and taxable income 64,087.50, balance due 2,207.75).
void TestPrintResult::partnerSlipReadBackFromTheFile()
{
    {
        CFamilyTaxData family;
        partnerreturn::makeReturn(family);
        family.Calculate(-1, nullptr);
        QCOMPARE(family.saveToFile(CString(QStringLiteral("returns/partner.r24")), 2), 0);
    }
    QVERIFY(writeBytes(QStringLiteral("list.txt"), QByteArray("partner.r24\n")));
    QuietPrompter quiet;
    const ScopedPrompter installed(&quiet);
    QCOMPARE(TabWndApp::CmdlinePrintResult(QStringLiteral("returns/"), QStringLiteral("list.txt")), 0);
    QCOMPARE(readBytes(QStringLiteral("taxresult.txt")),
             QByteArray("partner.r24\n[Total Income]=65000.00 [Net Income]=64087.50 [Taxable Income]=64087.50 "
                        "[Balance Due]=2207.75\n\n"));
}

// A newcomer's date of entry is saved with the return: the batch mode finds
// her credits prorated by the days resident and no workers benefit (worked
// by hand in tests/common/newcomerreturn.h: total income 30,000, net and
// taxable income 29,735.00, balance due 1,948.68).
void TestPrintResult::newcomerReadBackFromTheFile()
{
    {
        CFamilyTaxData family;
        newcomerreturn::makeReturn(family);
        family.Calculate(-1, nullptr);
        QCOMPARE(family.getTaxpayer()->GetT1()->line48500BalanceOwing.m_value, newcomerreturn::kBalanceOwing);
        QCOMPARE(family.saveToFile(CString(QStringLiteral("returns/newcomer.r24")), 2), 0);
    }
    QVERIFY(writeBytes(QStringLiteral("list.txt"), QByteArray("newcomer.r24\n")));
    QuietPrompter quiet;
    const ScopedPrompter installed(&quiet);
    QCOMPARE(TabWndApp::CmdlinePrintResult(QStringLiteral("returns/"), QStringLiteral("list.txt")), 0);
    QCOMPARE(readBytes(QStringLiteral("taxresult.txt")),
             QByteArray("newcomer.r24\n[Total Income]=30000.00 [Net Income]=29735.00 [Taxable Income]=29735.00 "
                        "[Balance Due]=1948.68\n\n"));
}

// The province's interview answers are saved with the return: the batch
// mode, which reads the file and calculates it, finds the credit built on
// them. The credits are worked by hand in tests/model/tst_provincialanswers.cpp
// (Yukon: 500 gives 350 off the territorial tax; Ontario: 100 gives 75 on
// the ON479); the refund with them is the refund without them plus the credit.
void TestPrintResult::provincialAnswersReadBackFromTheFile_data()
{
    QTest::addColumn<int>("province");
    QTest::addColumn<double>("contributions");
    QTest::addColumn<double>("credit");
    QTest::newRow("Yukon") << int(PROV_YT) << 500.0 << 350.0;
    QTest::newRow("Ontario") << int(PROV_ON) << 100.0 << 75.0;
}

void TestPrintResult::provincialAnswersReadBackFromTheFile()
{
    QFETCH(int, province);
    QFETCH(double, contributions);
    QFETCH(double, credit);
    CFamilyTaxData without;
    QVERIFY(provincialanswers::makeReturn(without, province, 0.0));
    const double refundWithout = without.getTaxpayer()->GetT1()->line48400Refund.m_value;
    QVERIFY(refundWithout > 0.0);
    QString status;
    {
        CFamilyTaxData family;
        QVERIFY(provincialanswers::makeReturn(family, province, contributions));
        QCOMPARE(family.getTaxpayer()->GetT1()->line48400Refund.m_value, refundWithout + credit);
        status = QString(family.GetFamilyReturnStatusString());
        QCOMPARE(family.saveToFile(CString(QStringLiteral("returns/answers.r24")), 2), 0);
    }
    QVERIFY2(status.endsWith(QStringLiteral("[Refund]=%1").arg(refundWithout + credit, 0, 'f', 2)), qPrintable(status));
    QVERIFY(writeBytes(QStringLiteral("list.txt"), QByteArray("answers.r24\n")));
    QuietPrompter quiet;
    const ScopedPrompter installed(&quiet);
    QCOMPARE(TabWndApp::CmdlinePrintResult(QStringLiteral("returns/"), QStringLiteral("list.txt")), 0);
    QCOMPARE(readBytes(QStringLiteral("taxresult.txt")), QByteArray("answers.r24\n" + status.toUtf8() + "\n\n"));
}

void TestPrintResult::listCases_data()
{
    QTest::addColumn<QString>("folder"); // "*" is the work folder
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QByteArray>("expected"); // "@" is the good file's status line
    const QByteArray missing = "cannot find return file";
    QTest::newRow("missing then good") << "returns/" << QByteArray("missing.r24\ngood.r24\n")
                                       << QByteArray("missing.r24\n" + missing + "\n\ngood.r24\n@\n\n");
    QTest::newRow("blank lines skipped, last line without newline")
        << "returns" << QByteArray("\n\ngood.r24\n  \n\nmissing.r24")
        << QByteArray("good.r24\n@\n\nmissing.r24\n" + missing + "\n\n");
    QTest::newRow("folder joined as a path") << "returns" << QByteArray("good.r24\n")
                                             << QByteArray("good.r24\n@\n\n");
    QTest::newRow("full paths with an empty folder") << "" << QByteArray("returns/good.r24\n")
                                                     << QByteArray("returns/good.r24\n@\n\n");
    QTest::newRow("carriage return echoed, path still found")
        << "returns/" << QByteArray("good.r24\r\n") << QByteArray("good.r24\r\n@\n\n");
    QTest::newRow("one-character line is a name") << "returns/" << QByteArray("a\ngood.r24\n")
                                                  << QByteArray("a\n" + missing + "\n\ngood.r24\n@\n\n");
    const QByteArray longName = QByteArray(300, 'x') + ".r24";
    QTest::newRow("line longer than 127 bytes") << "returns/" << QByteArray(longName + "\n")
                                                << QByteArray(longName + "\n" + missing + "\n\n");
    QTest::newRow("password-protected file: no prompt") << "returns/" << QByteArray("locked.r24\n")
                                                        << QByteArray("locked.r24\nreturn file read error, read error 112\n\n");
    QTest::newRow("foreign file") << "returns/" << QByteArray("damaged.r24\n")
                                  << QByteArray("damaged.r24\nreturn file read error, read error 111: the file is not a "
                                                "return file of this program\n\n");
    QTest::newRow("cut short") << "returns/" << QByteArray("cut.r24\n")
                               << QByteArray("cut.r24\nreturn file read error, read error 111: the file is damaged or "
                                             "cut short\n\n");
    // One field of a whole return damaged: the code as before, and the part.
    QTest::newRow("a form's type damaged")
        << "returns/" << QByteArray("form.r24\n")
        << QByteArray("form.r24\nreturn file read error, read error -3: the file is damaged: a form in the "
                      "taxpayer's return is of a type this program does not know (type 177)\n\n");
    QTest::newRow("a slip's type damaged")
        << "returns/" << QByteArray("slip.r24\n")
        << QByteArray("slip.r24\nreturn file read error, read error -4: the file is damaged: a slip in the "
                      "taxpayer's return is of a type this program does not know (type 12)\n\n");
    QTest::newRow("the province damaged")
        << "returns/" << QByteArray("province.r24\n")
        << QByteArray("province.r24\nreturn file read error, read error 119: the file is damaged: the taxpayer's "
                      "return names no province or territory (code 14)\n\n");
    QTest::newRow("a folder is no return file")
        << "" << QByteArray("returns\n")
        << QByteArray("returns\nreturn file read error, read error 107: the file is not a regular file\n\n");
}

void TestPrintResult::listCases()
{
    QFETCH(QString, folder);
    QFETCH(QByteArray, list);
    QFETCH(QByteArray, expected);
    QVERIFY(m_goodStatus.startsWith(QStringLiteral("[Total Income]=")));
    expected.replace('@', m_goodStatus.toUtf8());
    QVERIFY(writeBytes(QStringLiteral("list.txt"), list));

    QuietPrompter quiet;
    const ScopedPrompter installed(&quiet);
    QCOMPARE(TabWndApp::CmdlinePrintResult(folder, QStringLiteral("list.txt")), 0);
    QCOMPARE(readBytes(QStringLiteral("taxresult.txt")), expected);
}

void TestPrintResult::noListAndUnreadableList()
{
    ScriptedPrompter prompter;
    QVERIFY(writeBytes(QStringLiteral("taxresult.txt"), QByteArray("old contents that must go\n")));
    QCOMPARE(TabWndApp::CmdlinePrintResult(QStringLiteral("returns/"), QString()), 0);
    QCOMPARE(readBytes(QStringLiteral("taxresult.txt")), QByteArray("====> no input file\n"));
    // A list that is not there is a failed run, told on standard error.
    CapturedStandardError error;
    QCOMPARE(TabWndApp::CmdlinePrintResult(QStringLiteral("returns/"), QStringLiteral("nolist.txt")), 1);
    QCOMPARE(error.text(), QByteArray("printresult: the list nolist.txt does not exist\n"));
    QCOMPARE(readBytes(QStringLiteral("taxresult.txt")), QByteArray("====> cannot open input file\n"));
    QVERIFY(prompter.records().isEmpty());
}

void TestPrintResult::listThatIsNotARegularFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("FIFO") << "fifo";
    QTest::newRow("directory") << "directory";
}

// A list that is a FIFO is refused at once: its open would wait for a
// writer, and its reads for ever.
void TestPrintResult::listThatIsNotARegularFile()
{
    QFETCH(QString, kind);
    const QString list = QStringLiteral("list.txt");
    if (kind == "fifo")
        QVERIFY(specialfiles::makeFifo(list));
    else
        QVERIFY(QDir().mkdir(list));
    const FifoReleaser releaser(list);
    QuietPrompter quiet;
    const ScopedPrompter installed(&quiet);
    CapturedStandardError error;
    QCOMPARE(TabWndApp::CmdlinePrintResult(QStringLiteral("returns/"), list), 1);
    QCOMPARE(error.text(), QByteArray("printresult: the list list.txt is not a regular file\n"));
    // Refused without waiting for a writer.
    QVERIFY(!releaser.released());
    QCOMPARE(readBytes(QStringLiteral("taxresult.txt")), QByteArray("====> cannot open input file\n"));
}

// A return the user may not read is told as such. Root reads any file, so
// the read is made as another user.
void TestPrintResult::unreadableReturnToldWhy()
{
    // The folders may be passed through by anyone; the file is its owner's
    // to write only.
    const QFileDevice::Permissions open = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                          | QFileDevice::ReadOther | QFileDevice::ExeOther;
    QVERIFY(QFile::setPermissions(m_work->path(), open));
    QVERIFY(QFile::setPermissions(QStringLiteral("returns"), open));
    QVERIFY(QFile::setPermissions(QStringLiteral("returns/good.r24"), QFileDevice::WriteOwner));
    const QString expected =
        QStringLiteral("return file read error, read error 107: the file cannot be read (permission denied)");
    const QString path = QDir::current().filePath(QStringLiteral("returns/good.r24"));
    const int same = runUnprivileged([&] { return TabWndApp::GetTaxResult(path) == expected ? 0 : 1; });
    QCOMPARE(same, 0);
}

void TestPrintResult::outputThatCannotBeCreatedIsReported()
{
    // A folder where the result file should be: it cannot be created, even by root.
    QVERIFY(QDir().mkdir(QStringLiteral("taxresult.txt")));
    QVERIFY(writeBytes(QStringLiteral("list.txt"), QByteArray("good.r24\n")));
    QCOMPARE(TabWndApp::CmdlinePrintResult(QStringLiteral("returns/"), QStringLiteral("list.txt")), 1);
}

// A long list is read by several processes at once: the result is the one
// a single process writes, entry for entry and in the list's order.
void TestPrintResult::longListReadBySeveralProcesses()
{
    const QByteArray kinds[] = {"good.r24", "missing.r24", "locked.r24", "damaged.r24"};
    QByteArray list;
    for (int i = 0; i < 150; ++i)
        list += kinds[(i * 7) % 4] + '\n';
    QVERIFY(writeBytes(QStringLiteral("list.txt"), list));
    QuietPrompter quiet;
    const ScopedPrompter installed(&quiet);
    QByteArray results[2];
    const QByteArray processes[2] = {"1", "3"};
    for (int run = 0; run < 2; ++run) {
        qputenv("VODAREVIVO_PRINTRESULT_PROCESSES", processes[run]);
        QCOMPARE(TabWndApp::CmdlinePrintResult(QStringLiteral("returns/"), QStringLiteral("list.txt")), 0);
        results[run] = readBytes(QStringLiteral("taxresult.txt"));
    }
    qunsetenv("VODAREVIVO_PRINTRESULT_PROCESSES");
    QCOMPARE(results[1], results[0]);
    const QList<QByteArray> lines = results[0].split('\n');
    QCOMPARE(lines.size(), 150 * 3 + 1);
    for (int i = 0; i < 150; ++i)
        QCOMPARE(lines[3 * i], kinds[(i * 7) % 4]);
    QCOMPARE(lines[1], m_goodStatus.toUtf8());
    QCOMPARE(lines[4],
             QByteArray("return file read error, read error 111: the file is not a return file of this program"));
    QCOMPARE(lines[7], QByteArray("return file read error, read error 112"));
    QCOMPARE(lines[10], QByteArray("cannot find return file"));
}

// The program's own default name for an accented taxpayer, and names with
// leading or doubled spaces, are found as they are written in the list.
void TestPrintResult::namesAsTheFileSystemHasThem()
{
    const QStringList names{QString::fromUtf8("Émilie_Côté.r24"), QStringLiteral(" lead.r24"),
                            QStringLiteral("two  spaces.r24")};
    QByteArray list, expected;
    for (const QString& name : names) {
        QVERIFY(QFile::copy(QStringLiteral("returns/good.r24"), QStringLiteral("returns/") + name));
        list += QFile::encodeName(name) + "\n";
        expected += QFile::encodeName(name) + "\n" + m_goodStatus.toUtf8() + "\n\n";
    }
    QVERIFY(writeBytes(QStringLiteral("list.txt"), list));
    QuietPrompter quiet;
    const ScopedPrompter installed(&quiet);
    QCOMPARE(TabWndApp::CmdlinePrintResult(QStringLiteral("returns/"), QStringLiteral("list.txt")), 0);
    QCOMPARE(readBytes(QStringLiteral("taxresult.txt")), expected);
}

void TestPrintResult::namesThatAreNotValidText_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QByteArray>("expected"); // "@" is the good file's status line
    // "caf\xe9.r24" is "café.r24" written in Latin-1: not valid UTF-8.
    QTest::newRow("in the folder") << "returns/" << QByteArray("caf\xe9.r24\n")
                                   << QByteArray("caf\xe9.r24\n@\n\n");
    QTest::newRow("folder without its separator") << "returns" << QByteArray("caf\xe9.r24\n")
                                                  << QByteArray("caf\xe9.r24\n@\n\n");
    QTest::newRow("a full path") << "" << QByteArray("returns/caf\xe9.r24\r\n")
                                 << QByteArray("returns/caf\xe9.r24\r\n@\n\n");
    QTest::newRow("missing, echoed as listed") << "returns/" << QByteArray("na\xefve.r24\ncaf\xe9.r24\n")
                                               << QByteArray("na\xefve.r24\ncannot find return file\n\n"
                                                             "caf\xe9.r24\n@\n\n");
}

// A list line's bytes are the path: a name written under another encoding
// is found, and the result file names it with the very bytes of the list.
void TestPrintResult::namesThatAreNotValidText()
{
    QFETCH(QString, folder);
    QFETCH(QByteArray, list);
    QFETCH(QByteArray, expected);
    expected.replace('@', m_goodStatus.toUtf8());
    const QByteArray good = readBytes(QStringLiteral("returns/good.r24"));
    QVERIFY(!good.isEmpty());
    std::FILE* copy = std::fopen("returns/caf\xe9.r24", "wb");
    QVERIFY(copy);
    QCOMPARE(std::fwrite(good.constData(), 1, size_t(good.size()), copy), size_t(good.size()));
    QCOMPARE(std::fclose(copy), 0);

    QVERIFY(writeBytes(QStringLiteral("list.txt"), list));
    QuietPrompter quiet;
    const ScopedPrompter installed(&quiet);
    QCOMPARE(TabWndApp::CmdlinePrintResult(folder, QStringLiteral("list.txt")), 0);
    QCOMPARE(readBytes(QStringLiteral("taxresult.txt")), expected);
}

// The result names taxpayers' files and their amounts: only the user may
// read it, also when an earlier one was left readable by others.
void TestPrintResult::resultIsTheUsersOnly()
{
    const mode_t previousMask = ::umask(022);
    QVERIFY(writeBytes(QStringLiteral("list.txt"), QByteArray("good.r24\n")));
    QVERIFY(writeBytes(QStringLiteral("taxresult.txt"), QByteArray("old\n")));
    QVERIFY(::chmod("taxresult.txt", 0644) == 0);
    QuietPrompter quiet;
    const ScopedPrompter installed(&quiet);
    const int result = TabWndApp::CmdlinePrintResult(QStringLiteral("returns/"), QStringLiteral("list.txt"));
    ::umask(previousMask);
    QCOMPARE(result, 0);
    struct stat status {};
    QCOMPARE(::stat("taxresult.txt", &status), 0);
    QCOMPARE(int(status.st_mode & 07777), 0600);
}

void TestPrintResult::refusesWhatIsNotAFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("FIFO") << "fifo";
    QTest::newRow("directory") << "directory";
    QTest::newRow("socket") << "socket";
}

// An object named like a return that is no regular file is refused at once,
// never waited on: a FIFO's open would block until a writer came.
void TestPrintResult::refusesWhatIsNotAFile()
{
    QFETCH(QString, kind);
    QVERIFY(QDir().mkpath(QStringLiteral("special")));
    const QString path = QStringLiteral("special/x.r24");
    int socket = -1;
    if (kind == "fifo")
        QVERIFY(specialfiles::makeFifo(path));
    else if (kind == "directory")
        QVERIFY(QDir().mkdir(path));
    else
        QVERIFY((socket = specialfiles::makeSocket(path)) >= 0);
    const FifoReleaser releaser(path);
    QVERIFY(writeBytes(QStringLiteral("list.txt"), QByteArray("x.r24\ngood.r24\n")));
    QVERIFY(QFile::copy(QStringLiteral("returns/good.r24"), QStringLiteral("special/good.r24")));

    QuietPrompter quiet;
    const ScopedPrompter installed(&quiet);
    QCOMPARE(TabWndApp::CmdlinePrintResult(QStringLiteral("special/"), QStringLiteral("list.txt")), 0);
    if (socket >= 0)
        ::close(socket);
    // Refused without waiting for a writer.
    QVERIFY(!releaser.released());
    QCOMPARE(readBytes(QStringLiteral("taxresult.txt")),
             QByteArray("x.r24\nreturn file read error, read error 107: the file is not a regular file\n\ngood.r24\n"
                        + m_goodStatus.toUtf8() + "\n\n"));
}

QTEST_MAIN(TestPrintResult)
#include "tst_printresult.moc"
