// Sales of shares and fund units typed on Schedule 3, row by row: the gain
// each row works out, the totals 13199 and 13200, the taxable part on line
// 12700 and the balance of a whole return worked by hand; the rows through a
// save and a read; and a file of before the rows, whose proceeds typed on
// line 13100 report no gain, kept in view and named by validation.
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <limits>
#include <memory>

#include "common/albertashareseller.h"
#include "model/returnfileloadcode.h"
#include "model/validationrecord.h"

namespace {

constexpr int kSingle = 5;

struct Sale
{
    const char* description;
    double proceeds;
    double cost;
    double outlays;
};

// A single Albertan's return, made as the new-return wizard makes one.
struct Return
{
    std::unique_ptr<CFamilyTaxData> family = std::make_unique<CFamilyTaxData>();
    IndividualTaxData* person = nullptr;
    TaxData_T1New* t1 = nullptr;

    Return()
    {
        NewReturnBasicData record;
        record.FirstName = CString("Ada");
        record.LastName = CString("Tremblay");
        record.sin = CString("046454286");
        record.dob = QDate(1979, 1, 1);
        record.TaxPronv = PROV_AB;
        record.MaritalStatus = kSingle;
        family->NewData(&record);
        adopt(*family);
    }
    explicit Return(CFamilyTaxData* read) : family(read) { adopt(*family); }

    void adopt(CFamilyTaxData& f)
    {
        person = f.getTaxpayer();
        t1 = person->GetT1();
    }
    TaxData_Sch3* sch3() { return qobject_cast<TaxData_Sch3*>(person->GetFormData(FORM_SCH3, true)); }
    void sell(const Sale& sale)
    {
        TaxData_Sch3* s = sch3();
        const int row = s->addEquityEntry();
        Sch3EquityEntry entry;
        entry.Identification = CString(sale.description);
        entry.Proceeds = sale.proceeds;
        entry.Cost = sale.cost;
        entry.Outlays = sale.outlays;
        s->setEquityEntry(row, entry);
    }
    void calculate() { family->Calculate(-1, nullptr); }
};

QStringList validationMessages(IndividualTaxData* person)
{
    std::list<_STRUCT_FORM_VALIDATE_INFO*> records;
    person->Validate(2, records);
    QStringList out;
    for (auto* r : records) {
        if (r->source == VALIDATE_SOURCE_PERSON)
            for (const CString& m : r->messages)
                out << QString(m);
        delete r;
    }
    return out;
}

std::unique_ptr<CFamilyTaxData> saveAndRead(CFamilyTaxData& family, const QString& path)
{
    if (family.saveToFile(CString(path), 2) != 0)
        return nullptr;
    int code = -1;
    std::unique_ptr<CFamilyTaxData> read(CFamilyTaxData::serializeFromFile(CString(path), code));
    return code == 0 ? std::move(read) : nullptr;
}

const char* const kNoRowsText =
    "proceeds of 10,000.00 on line 13100 have no share rows: type each sale with its cost, or the gain is not "
    "reported";

} // namespace

Q_DECLARE_METATYPE(QVector<Sale>)

class TestShareSales : public QObject
{
    Q_OBJECT
private slots:
    void albertaReturnWithOneSale();
    void rowsGiveTheGainOrLoss_data();
    void rowsGiveTheGainOrLoss();
    void rowsTravelThroughTheFile();
    void rowsTypedBeforeTheFirstCalculation();
    void oldProceedsWithoutRowsAreKeptAndNamed();
    void lastRowRemovedTakesTheTotal();
    void editingAnAgencyRowMakesItTheUsers();
    void typedTextIsCheckedAsTheRowsRuleSays_data();
    void typedTextIsCheckedAsTheRowsRuleSays();
    void fileRowsObeyTheRowsRules_data();
    void fileRowsObeyTheRowsRules();
};

// The 2024 figures below are the agency's: Schedule 1 (5000-S1) Part B, 15 %
// up to 55,867 and line 30000's 15,705; canada.ca "CPP contribution rates,
// maximums and exemptions" for 2024 (a basic exemption of 3,500, 5.95 % a
// share, 4.95 % of it base and 1 % first enhanced); Alberta's AB428 for
// 2024 (5009-C): 10 % up to 148,269 and a basic amount of 21,885. The
// inclusion rate is one-half: the agency's "Reproduction of Schedule 3"
// (canada.ca) multiplies line 19700 by 50 %, and its answer tabled in the
// House of Commons on 2025-09-15 says it reverted to "the currently enacted
// capital gains inclusion rate of one-half" once the proposed two-thirds
// was deferred (2025-01-31) and then dropped.
void TestShareSales::albertaReturnWithOneSale()
{
    // A business netting 40,000, an RRSP withdrawal of 5,000 (500
    // withheld), an RRSP deduction of 5,000 within a 10,000 limit, and one
    // sale: ACME shares for 10,000 that cost 6,000.
    auto* family = new CFamilyTaxData;
    shareseller::makeReturn(*family, {shareseller::acmeSale()});
    Return r(family);
    r.calculate();

    // Schedule 3: 10,000 - 6,000 = 4,000 on line 13200; x 50 % = 2,000.
    TaxData_Sch3* sch3 = r.sch3();
    QCOMPARE(sch3->line13100SharesProceeds.m_value, 10000.0);
    QCOMPARE(sch3->line13200SharesGain.m_value, 4000.0);
    QCOMPARE(sch3->line13200SharesLoss.m_value, 0.0);
    QCOMPARE(r.t1->line12700TaxableCapitalGains.m_value, 2000.0);

    // Total income: business 60,000 - 20,000 = 40,000 + RRSP income 5,000
    // + taxable capital gain 2,000 = 47,000.
    QCOMPARE(r.t1->line15000TotalIncome.m_value, 47000.0);
    // CPP on self-employment: (40,000 - 3,500) = 36,500 x 11.9 % = 4,343.50
    // payable; deducted: the employer's share 5.95 % and the employee's
    // enhanced 1 %, 6.95 % x 36,500 = 2,536.75; credited: the employee's
    // base 4.95 % x 36,500 = 1,806.75.
    // Net income 47,000 - RRSP 5,000 - 2,536.75 = 39,463.25 (also taxable).
    QCOMPARE(r.t1->line23600NetIncome.m_value, 39463.25);
    QCOMPARE(r.t1->line26000TaxableIncome.m_value, 39463.25);
    // Federal: 15 % x 39,463.25 = 5,919.49, less (15,705 + 1,806.75) x 15 %
    // = 2,626.76: 3,292.73.
    QCOMPARE(r.t1->line42000NetFederalTax.m_value, 3292.73);
    // Alberta: 10 % x 39,463.25 = 3,946.33, less (21,885 + 1,806.75) x 10 %
    // = 2,369.18: 1,577.15.
    QCOMPARE(r.t1->line42800ProvincialTax.m_value, 1577.15);
    // Total payable 3,292.73 + CPP 4,343.50 + 1,577.15 = 9,213.38, less the
    // 500 withheld on the RRSP withdrawal: 8,713.38 owing.
    QCOMPARE(r.t1->line43500TotalPayable.m_value, 9213.38);
    QCOMPARE(r.t1->line48500BalanceOwing.m_value, 8713.38);
    QCOMPARE(r.t1->line48400Refund.m_value, 0.0);
}

void TestShareSales::rowsGiveTheGainOrLoss_data()
{
    QTest::addColumn<QVector<Sale>>("sales");
    QTest::addColumn<double>("line13199");
    QTest::addColumn<double>("gain");
    QTest::addColumn<double>("loss");
    QTest::addColumn<double>("line12700");
    QTest::addColumn<double>("carriedLoss"); // net capital loss of the year
    // 10,000 - 6,000 = 4,000 and 3,000 - 4,400 - 100 = -1,500: 2,500, half of
    // it taxable.
    QTest::newRow("a gain and a loss")
        << QVector<Sale>{{"ACME", 10000, 6000, 0}, {"Fund B", 3000, 4400, 100}} << 13000.0 << 2500.0 << 0.0
        << 1250.0 << 0.0;
    // The same two in the other order give the same.
    QTest::newRow("the loss typed first")
        << QVector<Sale>{{"Fund B", 3000, 4400, 100}, {"ACME", 10000, 6000, 0}} << 13000.0 << 2500.0 << 0.0
        << 1250.0 << 0.0;
    // A net loss: nothing on 12700; half of it, 750, is the year's net
    // capital loss, carried to other years as before.
    QTest::newRow("a net loss") << QVector<Sale>{{"Fund B", 3000, 4400, 100}} << 3000.0 << 0.0 << -1500.0 << 0.0
                                << 750.0;
    // Cents: 1,000.01 - 333.33 - 9.99 = 656.69; half is 328.345, 328.35.
    QTest::newRow("cents") << QVector<Sale>{{"Odd lot", 1000.01, 333.33, 9.99}} << 1000.01 << 656.69 << 0.0
                           << 328.35 << 0.0;
}

void TestShareSales::rowsGiveTheGainOrLoss()
{
    QFETCH(QVector<Sale>, sales);
    QFETCH(double, line13199);
    QFETCH(double, gain);
    QFETCH(double, loss);
    QFETCH(double, line12700);
    QFETCH(double, carriedLoss);
    Return r;
    r.t1->line13000NotOnSlip.m_value = 30000;
    for (const Sale& sale : sales)
        r.sell(sale);
    r.calculate();
    TaxData_Sch3* sch3 = r.sch3();
    QCOMPARE(sch3->line13100SharesProceeds.m_value, line13199);
    QCOMPARE(sch3->line13200SharesGain.m_value, gain);
    QCOMPARE(sch3->line13200SharesLoss.m_value, loss);
    QCOMPARE(r.t1->line12700TaxableCapitalGains.m_value, line12700);
    QCOMPARE(qMax(0.0, -sch3->Result.m_value), carriedLoss);
    QCOMPARE(r.t1->line15000TotalIncome.m_value, 30000.0 + line12700);
}

void TestShareSales::rowsTravelThroughTheFile()
{
    QTemporaryDir dir;
    auto* family = new CFamilyTaxData;
    shareseller::makeReturn(*family, {shareseller::acmeSale(), shareseller::fundSale()});
    Return r(family);
    r.calculate();
    const double owing = r.t1->line48500BalanceOwing.m_value;

    std::unique_ptr<CFamilyTaxData> read = saveAndRead(*r.family, dir.filePath("sales.r24"));
    QVERIFY(read);
    Return again(read.release());
    again.calculate();
    TaxData_Sch3* sch3 = again.sch3();
    QCOMPARE(sch3->equityEntryRows(), 2);
    QCOMPARE(QString(sch3->equityEntry(1).Identification), QStringLiteral("Prairie Growth Fund units"));
    QCOMPARE(sch3->equityEntry(1).Outlays, 100.0);
    QCOMPARE(sch3->line13100SharesProceeds.m_value, 13000.0);
    QCOMPARE(sch3->line13200SharesGain.m_value, 2500.0);
    QCOMPARE(again.t1->line12700TaxableCapitalGains.m_value, 1250.0);
    QCOMPARE(again.t1->line48500BalanceOwing.m_value, owing);
}

void TestShareSales::rowsTypedBeforeTheFirstCalculation()
{
    // Rows in a file never calculated (a script's, an import's): the first
    // calculation after the read works them out.
    QTemporaryDir dir;
    Return r;
    r.t1->line13000NotOnSlip.m_value = 30000;
    r.sell({"ACME", 10000, 6000, 0});
    std::unique_ptr<CFamilyTaxData> read = saveAndRead(*r.family, dir.filePath("uncalculated.r24"));
    QVERIFY(read);
    Return again(read.release());
    again.calculate();
    QCOMPARE(again.sch3()->line13100SharesProceeds.m_value, 10000.0);
    QCOMPARE(again.sch3()->line13200SharesGain.m_value, 4000.0);
    QCOMPARE(again.t1->line12700TaxableCapitalGains.m_value, 2000.0);
}

void TestShareSales::oldProceedsWithoutRowsAreKeptAndNamed()
{
    // A file of before the rows: 10,000 typed on line 13100 and no row.
    QTemporaryDir dir;
    Return r;
    r.t1->line13000NotOnSlip.m_value = 30000;
    r.sch3()->line13100SharesProceeds.m_value = 10000;
    std::unique_ptr<CFamilyTaxData> read = saveAndRead(*r.family, dir.filePath("old.r24"));
    QVERIFY(read);
    Return old(read.release());
    old.calculate();
    TaxData_Sch3* sch3 = old.sch3();
    // Kept in view, read-only, and still no gain.
    QVERIFY(sch3->line13100SharesProceeds.isReadOnly());
    QCOMPARE(sch3->line13100SharesProceeds.m_value, 10000.0);
    QVERIFY(sch3->hasProceedsWithoutRows());
    QCOMPARE(sch3->line13200SharesGain.m_value, 0.0);
    QCOMPARE(old.t1->line12700TaxableCapitalGains.m_value, 0.0);
    QVERIFY2(validationMessages(old.person).contains(QString::fromLatin1(kNoRowsText)),
             qPrintable(validationMessages(old.person).join('\n')));

    // Typing the sale as a row: the total is the row's, and the message goes.
    old.sell({"ACME", 10000, 6000, 0});
    old.calculate();
    QCOMPARE(sch3->line13100SharesProceeds.m_value, 10000.0);
    QCOMPARE(sch3->line13200SharesGain.m_value, 4000.0);
    QVERIFY(!validationMessages(old.person).contains(QString::fromLatin1(kNoRowsText)));
}

void TestShareSales::lastRowRemovedTakesTheTotal()
{
    Return r;
    r.t1->line13000NotOnSlip.m_value = 30000;
    r.sell({"ACME", 10000, 6000, 0});
    r.sell({"Fund B", 2000, 1000, 0});
    r.calculate();
    TaxData_Sch3* sch3 = r.sch3();
    QVERIFY(sch3->removeEquityEntry(0));
    r.calculate();
    QCOMPARE(sch3->line13100SharesProceeds.m_value, 2000.0);
    QCOMPARE(sch3->EquityEntryCount.m_value, 1);
    QVERIFY(sch3->removeEquityEntry(0));
    QVERIFY(!sch3->removeEquityEntry(0));
    r.calculate();
    // Nothing is left over to be named as proceeds without rows.
    QCOMPARE(sch3->line13100SharesProceeds.m_value, 0.0);
    QCOMPARE(sch3->line13200SharesGain.m_value, 0.0);
    QCOMPARE(sch3->EquityEntryCount.m_value, 0);
    QCOMPARE(sch3->EquityEntryCountAmount.m_value, 0.0);
    QVERIFY(!sch3->hasProceedsWithoutRows());
}

void TestShareSales::editingAnAgencyRowMakesItTheUsers()
{
    TaxData_Sch3 sch3;
    sch3.AllocateMoreEquityEntries(2);
    sch3.equityEntry(0).AutoFilled = true;
    sch3.equityEntry(0).Proceeds = 1800;
    sch3.equityEntry(1).AutoFilled = true;
    QVERIFY(sch3.rowFromAgency(0));
    // The same value again is no edit: the row stays the agency's.
    bool changed = true;
    QString problem;
    QVERIFY(sch3.setCellText(0, 2, QStringLiteral("1800.00"), changed, problem));
    QVERIFY(!changed);
    QVERIFY(sch3.rowFromAgency(0));
    // The cost the slip left out, typed: the row is the user's now.
    QVERIFY(sch3.setCellText(0, 3, QStringLiteral("1,200"), changed, problem));
    QVERIFY(changed);
    QVERIFY(!sch3.rowFromAgency(0));
    QCOMPARE(sch3.equityEntry(0).Cost, 1200.0);
    QCOMPARE(sch3.cellText(0, 5), QStringLiteral("600.00"));
    QVERIFY(sch3.rowFromAgency(1));
    // The next Auto-fill drops only the row still the agency's.
    QCOMPARE(sch3.removeAutoFilledEquityEntries(), 1);
    QCOMPARE(sch3.equityEntryRows(), 1);
    QCOMPARE(sch3.equityEntry(0).Cost, 1200.0);
}

void TestShareSales::typedTextIsCheckedAsTheRowsRuleSays_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("shown");
    QTest::newRow("proceeds rounded to the cent") << 2 << "1234.565" << true << "1234.57";
    QTest::newRow("units to four decimals") << 0 << "12.34567" << true << "12.3457";
    QTest::newRow("a description") << 1 << "  XYZ Fund, series A  " << true << "XYZ Fund, series A";
    QTest::newRow("letters refused") << 3 << "12abc" << false << "0.00";
    QTest::newRow("a negative cost refused") << 3 << "-100" << false << "0.00";
    QTest::newRow("past the bound refused") << 2 << "200000000" << false << "0.00";
    QTest::newRow("the gain is not typed") << 5 << "50" << false << "0.00";
    QTest::newRow("a description too long") << 1 << QString(121, QLatin1Char('x')) << false << "";
}

void TestShareSales::typedTextIsCheckedAsTheRowsRuleSays()
{
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QFETCH(QString, shown);
    TaxData_Sch3 sch3;
    QCOMPARE(sch3.addEquityEntry(), 0);
    bool changed = false;
    QString problem;
    QCOMPARE(sch3.setCellText(0, column, text, changed, problem), accepted);
    QCOMPARE(changed, accepted);
    QCOMPARE(problem.isEmpty(), accepted || column == 5);
    QCOMPARE(sch3.cellText(0, column), shown);
}

// A return file whose Schedule 3 row holds what no row may hold, patched
// into the bytes a save wrote (the rows are written as their count, then
// each row's quantity, description, proceeds, cost and outlays). A number
// no program writes, or more rows than are kept, or a row cut short,
// refuses the file, naming the row and why; a negative amount, which an
// earlier Auto-fill could bring, opens and counts for nothing, named by
// validation. The other row, Fund B, counts either way: 13199 = 3,000,
// 13200 = 3,000 - 2,000 = 1,000.
void TestShareSales::fileRowsObeyTheRowsRules_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QString>("words");
    auto number = [](double value) {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setByteOrder(QDataStream::LittleEndian);
        out << value;
        return bytes;
    };
    auto count = [](qint32 value) {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setByteOrder(QDataStream::LittleEndian);
        out << value;
        return bytes;
    };
    const QString damaged = "is damaged: Schedule 3 Capital Gains (or Losses) in the taxpayer's return: ";
    QTest::newRow("cost -500") << "cost" << number(-500) << true
                               << "Schedule 3, sale \"Marker Corp\": Adjusted cost base is negative (-500.00); a "
                                  "sale has no negative count, price or cost. The sale is not counted until you "
                                  "correct or remove its row.";
    QTest::newRow("proceeds NaN") << "proceeds" << number(std::nan("")) << false
                                  << damaged + "share-disposition row 1 (Marker Corp): Proceeds of disposition is "
                                               "not a number";
    QTest::newRow("cost 1e308") << "cost" << number(1e308) << false
                                << damaged + "share-disposition row 1 (Marker Corp): Adjusted cost base is above "
                                             "100,000,000.00, more than any sale on a return holds";
    QTest::newRow("outlays infinite") << "outlays" << number(std::numeric_limits<double>::infinity()) << false
                                      << damaged + "share-disposition row 1 (Marker Corp): Outlays and expenses is "
                                                   "infinite";
    QTest::newRow("10,001 rows") << "count" << count(10001) << false
                                 << damaged + "it claims 10001 share-disposition rows; at most 10000 are kept";
    QTest::newRow("a row cut short") << "description length" << count(4000) << false
                                     << damaged + "share-disposition row 1 of 2 is cut short";
    // The file itself ends inside the first row's amounts.
    QTest::newRow("the file cut inside a row") << "cut" << QByteArray() << false
                                               << damaged + "share-disposition row 1 of 2 is cut short";
}

void TestShareSales::fileRowsObeyTheRowsRules()
{
    QFETCH(QString, cell);
    QFETCH(QByteArray, value);
    QFETCH(bool, opens);
    QFETCH(QString, words);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("patched.r24"));
    {
        Return r;
        r.sell({"Marker Corp", 6000, 4000, 50});
        r.sell({"Fund B", 3000, 2000, 0});
        QCOMPARE(r.family->saveToFile(CString(path), 2), 0);
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    file.close();
    const QString marker = QStringLiteral("Marker Corp");
    const QByteArray description(reinterpret_cast<const char*>(marker.utf16()), marker.size() * 2);
    const int at = bytes.indexOf(description);
    QVERIFY(at > 16);
    QCOMPARE(bytes.indexOf(description, at + 1), -1);
    // Before the description: the row count, the quantity, the text's
    // length; after it the three amounts.
    const QMap<QString, int> offsets = {{"count", at - 16},
                                        {"description length", at - 4},
                                        {"proceeds", at + description.size()},
                                        {"cost", at + description.size() + 8},
                                        {"outlays", at + description.size() + 16},
                                        {"cut", at + description.size() + 4}};
    if (cell == QLatin1String("cut"))
        bytes.truncate(offsets.value(cell));
    else
        bytes.replace(offsets.value(cell), value.size(), value);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.close();

    int code = -1;
    ReturnFileFault fault;
    std::unique_ptr<CFamilyTaxData> read;
    {
        const QuietReturnFileRead quiet;
        read.reset(CFamilyTaxData::serializeFromFile(CString(path), code, &fault));
    }
    if (!opens) {
        QVERIFY(code != 0);
        QCOMPARE(returnFileFaultWords(fault), words);
        QCOMPARE(returnFileOpenFailureText(code, fault), QStringLiteral("Open return file failed: the file %1.").arg(words));
        return;
    }
    QCOMPARE(code, 0);
    Return old(read.release());
    old.calculate();
    TaxData_Sch3* sch3 = old.sch3();
    QCOMPARE(sch3->equityEntryRows(), 2);
    QCOMPARE(sch3->equityEntry(0).Cost, -500.0);
    QVERIFY(sch3->equityEntryRefused(0));
    QCOMPARE(sch3->line13100SharesProceeds.m_value, 3000.0);
    QCOMPARE(sch3->line13200SharesGain.m_value, 1000.0);
    QVERIFY2(validationMessages(old.person).contains(words), qPrintable(validationMessages(old.person).join('\n')));
    // Corrected, the sale counts: 6,000 - 4,000 - 50 = 1,950 more.
    bool changed = false;
    QString problem;
    QVERIFY(sch3->setCellText(0, 3, QStringLiteral("4000"), changed, problem));
    old.calculate();
    QCOMPARE(sch3->line13100SharesProceeds.m_value, 9000.0);
    QCOMPARE(sch3->line13200SharesGain.m_value, 2950.0);
    QVERIFY(!validationMessages(old.person).contains(words));
}

QTEST_GUILESS_MAIN(TestShareSales)
#include "tst_sharesales.moc"
