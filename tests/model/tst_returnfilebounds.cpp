// A return file's amounts obey the bound their box has when typed: a box
// the user types refuses more than 100,000,000.00, and no box holds what
// is not a number. A file whose box holds such a
// value, whichever way it came there, is refused with the form, the box and
// the value named; it never opens with the value (a 309-digit balance, a
// political contribution that takes the province's credit to its maximum)
// nor with a 0 put silently in its place. A value at the bound, and one in
// a box the calculation fills, open as they are.
#include <QTemporaryDir>
#include <QtTest>

#include "companion/rules/money.h"

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include "companion/forms/schedules/taxdata_sch7.h"
#include "companion/forms/slips/slips_investment.h"
#include "companion/forms/t1/taxdata_t1new.h"
#include "model/cfamilytaxdata.h"
#include "model/individualtaxdata.h"
#include "model/dialogrecords.h"
#include "model/returnfileloadcode.h"

namespace {

constexpr int kSingle = 5;
constexpr int kOntario = 9;

std::unique_ptr<CFamilyTaxData> ontarian()
{
    auto family = std::make_unique<CFamilyTaxData>();
    NewReturnBasicData record;
    record.FirstName = CString("Ada");
    record.LastName = CString("Tremblay");
    record.sin = CString("046454286");
    record.dob = QDate(1979, 1, 1);
    record.TaxPronv = kOntario;
    record.MaritalStatus = kSingle;
    family->NewData(&record);
    return family;
}

// The field of the return that a row writes, found (or made) in the person's return.
using FieldOf = std::function<CFloatField&(IndividualTaxData&)>;

CFloatField& keptPoliticalContributions(IndividualTaxData& person)
{
    return person.GetT1()->ProvPoliticalContributions;
}

CFloatField& hbpBalanceAtStart(IndividualTaxData& person)
{
    return qobject_cast<TaxData_Sch7*>(person.GetFormData(FORM_SCH7, true))->HbpBalanceAtStart;
}

CFloatField& politicalCredit(IndividualTaxData& person)
{
    return person.GetT1()->line41000PoliticalCredit;
}

CFloatField& partnershipShare(IndividualTaxData& person)
{
    STRUCT_SLIPDATA_ITEM_2004* slip = nullptr;
    for (STRUCT_SLIPDATA_ITEM_2004* item : person.m_slipList)
        if (item->type == SLIP_T5013)
            slip = item;
    if (!slip)
        slip = person.NewSlipData(SLIP_T5013, person.GetNextUniqueID(), 0);
    return static_cast<TaxData_Slip_T5013*>(slip->data)->box5Percent;
}

} // namespace

Q_DECLARE_METATYPE(FieldOf)

class TestReturnFileBounds : public QObject
{
    Q_OBJECT

private slots:
    void amountsObeyTheTypedBounds_data()
    {
        QTest::addColumn<FieldOf>("field");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("words"); // empty: the file opens with the value

        const double nan = std::nan("");
        const double infinity = std::numeric_limits<double>::infinity();
        const QString t1 = "is damaged: T1 Income Tax and Benefit Return in the taxpayer's return: its box ";
        const QString kept = "\"Province's interview: political contributions\" ";
        QTest::newRow("T1, kept political contributions 1e308")
            << FieldOf(keptPoliticalContributions) << 1e308
            << t1 + kept + "holds 1e+308, beyond any amount a return holds";
        QTest::newRow("T1, kept political contributions NaN")
            << FieldOf(keptPoliticalContributions) << nan << t1 + kept + "holds a value that is not a number";
        QTest::newRow("T1, kept political contributions minus infinity")
            << FieldOf(keptPoliticalContributions) << -infinity << t1 + kept + "holds an infinite value";
        QTest::newRow("T1, kept political contributions at the bound")
            << FieldOf(keptPoliticalContributions) << 100000000.0 << QString();
        QTest::newRow("T1, kept political contributions of 1,500") << FieldOf(keptPoliticalContributions) << 1500.0
                                                                   << QString();
        const QString sch7 = "is damaged: Schedule 7 RRSP, PRPP and SPP Unused Contributions, Transfers, and HBP or "
                             "LLP Activities in the taxpayer's return: its box \"Home Buyers' Plan balance at the "
                             "end of 2023\" ";
        QTest::newRow("Schedule 7, HBP balance at the start 1e308")
            << FieldOf(hbpBalanceAtStart) << 1e308
            << sch7 + "holds 1e+308, beyond any amount a return holds";
        QTest::newRow("Schedule 7, HBP balance at the start NaN")
            << FieldOf(hbpBalanceAtStart) << nan << sch7 + "holds a value that is not a number";
        QTest::newRow("Schedule 7, HBP balance at the start -1e13")
            << FieldOf(hbpBalanceAtStart) << -1e13
            << sch7 + "holds -1e+13, beyond any amount a return holds";
        // A box a couple's calculation may fill past the typed bound: a file
        // the program wrote opens.
        QTest::newRow("Schedule 7, HBP balance at the start 3e8") << FieldOf(hbpBalanceAtStart) << 3e8 << QString();
        const QString t5013 = "is damaged: T5013 Statement of Partnership Income in the taxpayer's return: its box \"Recipient's share of "
                              "partnership (%)\" ";
        QTest::newRow("T5013, a share of NaN")
            << FieldOf(partnershipShare) << nan << t5013 + "holds a value that is not a number";
        QTest::newRow("T5013, a share of 100 %") << FieldOf(partnershipShare) << 100.0 << QString();
        // The calculation fills this box: the typed bound is not its own.
        QTest::newRow("T1, a computed credit of 1e9") << FieldOf(politicalCredit) << 1e9 << QString();
    }

    void amountsObeyTheTypedBounds()
    {
        QFETCH(FieldOf, field);
        QFETCH(double, value);
        QFETCH(QString, words);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("bounds.r24"));
        {
            // Stored past the page's check, as a file from elsewhere holds it.
            std::unique_ptr<CFamilyTaxData> family = ontarian();
            field(*family->getTaxpayer()).m_value = value;
            QCOMPARE(family->saveToFile(CString(path), 2), 0);
        }
        int code = -1;
        ReturnFileFault fault;
        std::unique_ptr<CFamilyTaxData> read;
        {
            const QuietReturnFileRead quiet;
            read.reset(CFamilyTaxData::serializeFromFile(CString(path), code, &fault));
        }
        if (!words.isEmpty()) {
            QVERIFY(code != 0);
            QCOMPARE(returnFileFaultWords(fault), words);
            QCOMPARE(returnFileOpenFailureText(code, fault),
                     QStringLiteral("Open return file failed: the file %1.").arg(words));
            return;
        }
        QCOMPARE(code, 0);
        QVERIFY(read);
        CFloatField& kept = field(*read->getTaxpayer());
        QCOMPARE(kept.m_value, value);
        // Kept as written, and past the typed bound named by Validate on its
        // form until it is corrected.
        std::list<CString> messages;
        IndividualTaxData* person = read->getTaxpayer();
        for (STRUCT_FORMDATA_ITEM_2004* item : person->m_formList)
            if (item->data)
                item->data->Validate(0, messages);
        for (STRUCT_SLIPDATA_ITEM_2004* item : person->m_slipList)
            if (item->data)
                item->data->Validate(0, messages);
        QStringList texts;
        for (const CString& m : messages)
            texts << QString(m);
        const bool named = texts.join('\n').contains(
            QStringLiteral("%1: %2 is more than the 100,000,000.00 this box takes when typed.")
                .arg(kept.label(), QString::fromStdString(taxrules::formatAmount(value))));
        QCOMPARE(named, !kept.isReadOnly() && std::fabs(value) > 100000000.0);
    }
};

QTEST_GUILESS_MAIN(TestReturnFileBounds)
#include "tst_returnfilebounds.moc"
