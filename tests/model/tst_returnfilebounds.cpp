// A return file's amounts obey the bound their box has when typed: a box
// the user types refuses more than 100,000,000.00, a share anything outside
// 0 to 100, and no box holds what is not a number. A file whose box holds a
// value no return can hold (not a number, infinite, far past any sum or
// share), whichever way it came there, is refused with the form, the box
// and the value named; it never opens with the value (a 309-digit balance,
// a political contribution that takes the province's credit to its
// maximum) nor with a 0 put silently in its place. A value past the typed
// bound short of that (a sum a couple's calculation wrote, an older file's
// share of 150 %) opens as written and the return's validation names it on
// its own form. A value at the bound, and one in a box the calculation
// fills, open as they are.
#include <QTemporaryDir>
#include <QtTest>

#include "companion/rules/money.h"

#include <cmath>
#include <algorithm>
#include <functional>
#include <limits>
#include <memory>

#include "companion/forms/federal/statements.h"
#include "companion/forms/schedules/taxdata_sch7.h"
#include "companion/forms/slips/slips_employment.h"
#include "companion/forms/slips/slips_investment.h"
#include "companion/forms/t1/taxdata_t1new.h"
#include "model/cfamilytaxdata.h"
#include "model/individualtaxdata.h"
#include "model/dialogrecords.h"
#include "model/returnfileloadcode.h"
#include "model/validationrecord.h"
#include "model/validationtarget.h"

namespace {

constexpr int kSingle = 5;
constexpr int kOntario = 9;
constexpr int kAsWritten = -1;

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

// A box of the person's Schedule 7, and a province's interview answer as
// the T1 keeps it.
FieldOf sch7Box(CFloatField TaxData_Sch7::*box)
{
    return [box](IndividualTaxData& person) -> CFloatField& {
        return qobject_cast<TaxData_Sch7*>(person.GetFormData(FORM_SCH7, true))->*box;
    };
}

FieldOf keptAnswer(CFloatField TaxData_T1New::*box)
{
    return [box](IndividualTaxData& person) -> CFloatField& { return person.GetT1()->*box; };
}

CFloatField& provincialTaxTotal(IndividualTaxData& person)
{
    return person.GetT1()->ProvincialTaxTotal;
}

CFloatField& politicalCredit(IndividualTaxData& person)
{
    return person.GetT1()->line41000PoliticalCredit;
}

// The person's slip of the type, added when it has none.
template <class Slip>
Slip& slipOf(IndividualTaxData& person, int type)
{
    STRUCT_SLIPDATA_ITEM_2004* slip = nullptr;
    for (STRUCT_SLIPDATA_ITEM_2004* item : person.m_slipList)
        if (item->type == type)
            slip = item;
    if (!slip)
        slip = person.NewSlipData(type, person.GetNextUniqueID(), 0);
    return *static_cast<Slip*>(slip->data);
}

// The person's statement of the type, added when it has none.
template <class Form>
Form& statementOf(IndividualTaxData& person, int type)
{
    for (STRUCT_FORMDATA_ITEM_2004* item : person.m_formList)
        if (item->type == type)
            return *qobject_cast<Form*>(item->data);
    return *qobject_cast<Form*>(person.NewFormDataItem(type, 0, true, 0, true)->data);
}

// The share box of a T5013 that scales nothing (the partner's share of the
// partnership, information from the slip).
CFloatField& partnershipShare(IndividualTaxData& person)
{
    return slipOf<TaxData_Slip_T5013>(person, SLIP_T5013).box5Percent;
}

CFloatField& t4EmploymentIncome(IndividualTaxData& person)
{
    return slipOf<TaxData_Slip_T4>(person, SLIP_T4).box14EmploymentIncome;
}

// An owner's share that scales the slip's amounts.
CFloatField& t5Share(IndividualTaxData& person)
{
    return slipOf<TaxData_Slip_T5>(person, SLIP_T5).SharePercent;
}

CFloatField& rentalOwnership(IndividualTaxData& person)
{
    return statementOf<TaxData_T776New>(person, FORM_T776).OwnershipPercent;
}

// A business statement not marked as a partnership: its percentage is not
// applied, and still takes only 0 to 100 typed.
CFloatField& businessPartnershipShare(IndividualTaxData& person)
{
    return statementOf<TaxData_T2125_New>(person, FORM_T2125).PartnershipPercent;
}

struct Named
{
    int source = 0;
    int itemType = 0;
    int itemId = 0;
    QString text;
};

// Every message of the person's validation, with the record it is on.
QList<Named> validationOf(IndividualTaxData& person)
{
    std::list<_STRUCT_FORM_VALIDATE_INFO*> records;
    person.Validate(2, records);
    QList<Named> named;
    for (_STRUCT_FORM_VALIDATE_INFO* record : records) {
        for (const CString& m : record->messages)
            named << Named{record->source, record->itemType, record->itemId, QString(m)};
        delete record;
    }
    return named;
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
        // What the return's validation says of the box once the file opened,
        // on the record of the box's own form; empty: nothing.
        QTest::addColumn<QString>("named");
        // The kind byte the box's entry in the file is given (one byte
        // changed), or kAsWritten.
        QTest::addColumn<int>("entryKind");

        const double nan = std::nan("");
        const double infinity = std::numeric_limits<double>::infinity();
        const QString t1 = "is damaged: T1 Income Tax and Benefit Return in the taxpayer's return: its box ";
        const QString kept = "\"Province's interview: political contributions\" ";
        QTest::newRow("T1, kept political contributions 1e308")
            << FieldOf(keptPoliticalContributions) << 1e308
            << t1 + kept + "holds 1e+308, beyond any amount a return holds" << QString() << kAsWritten;
        QTest::newRow("T1, kept political contributions NaN")
            << FieldOf(keptPoliticalContributions) << nan << t1 + kept + "holds a value that is not a number"
            << QString() << kAsWritten;
        QTest::newRow("T1, kept political contributions minus infinity")
            << FieldOf(keptPoliticalContributions) << -infinity << t1 + kept + "holds an infinite value" << QString() << kAsWritten;
        // The value as read, every digit: 1e12 opens, one dollar more does not.
        QTest::newRow("T1, kept political contributions 1,000,000,000,001")
            << FieldOf(keptPoliticalContributions) << 1000000000001.0
            << t1 + kept + "holds 1000000000001, beyond any amount a return holds" << QString() << kAsWritten;
        // Kept for a province's interview the user types: named by that box.
        QTest::newRow("T1, kept political contributions 3e8")
            << FieldOf(keptPoliticalContributions) << 3e8 << QString()
            << "Province's interview: political contributions: 300,000,000.00 is more than the 100,000,000.00 "
               "this box takes when typed. Correct it before the return is filed."
            << kAsWritten;
        // The calculation fills it from the province's form: no box the
        // user types, whatever a file holds.
        QTest::newRow("T1, a provincial tax total of 3e8 the calculation fills")
            << FieldOf(provincialTaxTotal) << 3e8 << QString() << QString() << kAsWritten;
        QTest::newRow("T1, kept political contributions at the bound")
            << FieldOf(keptPoliticalContributions) << 100000000.0 << QString() << QString() << kAsWritten;
        QTest::newRow("T1, kept political contributions of 1,500")
            << FieldOf(keptPoliticalContributions) << 1500.0 << QString() << QString() << kAsWritten;
        const QString hbp = "Home Buyers' Plan balance at the end of 2023";
        const QString sch7 = "is damaged: Schedule 7 RRSP, PRPP and SPP Unused Contributions, Transfers, and HBP or "
                             "LLP Activities in the taxpayer's return: its box \"" + hbp + "\" ";
        QTest::newRow("Schedule 7, HBP balance at the start 1e308")
            << FieldOf(hbpBalanceAtStart) << 1e308 << sch7 + "holds 1e+308, beyond any amount a return holds"
            << QString() << kAsWritten;
        QTest::newRow("Schedule 7, HBP balance at the start NaN")
            << FieldOf(hbpBalanceAtStart) << nan << sch7 + "holds a value that is not a number" << QString() << kAsWritten;
        QTest::newRow("Schedule 7, HBP balance at the start -1e13")
            << FieldOf(hbpBalanceAtStart) << -1e13 << sch7 + "holds -1e+13, beyond any amount a return holds"
            << QString() << kAsWritten;
        // A box a couple's calculation may fill past the typed bound: a file
        // the program wrote opens, and the box is named until corrected.
        QTest::newRow("Schedule 7, HBP balance at the start 3e8")
            << FieldOf(hbpBalanceAtStart) << 3e8 << QString()
            << hbp + ": 300,000,000.00 is more than the 100,000,000.00 this box takes when typed. Correct it "
                     "before the return is filed." << kAsWritten;

        // A balance owed to the plans is never below zero.
        QTest::newRow("Schedule 7, HBP balance at the start -3e8")
            << FieldOf(hbpBalanceAtStart) << -3e8 << QString()
            << hbp + ": -300,000,000.00 is less than the 0.00 this box takes when typed. Correct it "
                     "before the return is filed."
            << kAsWritten;
        // Contributions, repayments, transfers and balances owed are never
        // below zero: the page refuses a negative one typed, and one a file
        // holds opens as written (an older file stays readable) and is named
        // until corrected, as a T4's box 14 is.
        const QString lessThanNothing = ": -5.00 is less than the 0.00 this box takes when typed. Correct it before "
                                        "the return is filed.";
        const struct
        {
            const char* tag;
            CFloatField TaxData_Sch7::*box;
            const char* label;
        } kNeverNegative[] = {
            {"unused contributions of last year", &TaxData_Sch7::UnusedRRSPContributions,
             "Unused RRSP, PRPP and SPP contributions from last year"},
            {"own contributions to December", &TaxData_Sch7::OwnPriorYearContributions,
             "Your contributions, March 1 to December 31, 2024"},
            {"spousal contributions to December", &TaxData_Sch7::SpousalPriorYearContributions,
             "Spousal contributions, March 1 to December 31, 2024"},
            {"own contributions to March", &TaxData_Sch7::OwnCurrentYearContributions,
             "Your contributions, January 1 to March 3, 2025"},
            {"spousal contributions to March", &TaxData_Sch7::SpousalCurrentYearContributions,
             "Spousal contributions, January 1 to March 3, 2025"},
            {"HBP repayment", &TaxData_Sch7::line24600HbpRepayment, "Repayment under the Home Buyers' Plan"},
            {"LLP repayment", &TaxData_Sch7::line24620LlpRepayment, "Repayment under the Lifelong Learning Plan"},
            {"transfers", &TaxData_Sch7::line24640TransferIn, "Transfers"},
            {"HBP balance at the start", &TaxData_Sch7::HbpBalanceAtStart,
             "Home Buyers' Plan balance at the end of 2023"},
            {"LLP balance at the start", &TaxData_Sch7::LlpBalanceAtStart,
             "Lifelong Learning Plan balance at the end of 2023"},
        };
        for (const auto& row : kNeverNegative)
            QTest::newRow(qPrintable(QStringLiteral("Schedule 7, %1 of -5").arg(QLatin1String(row.tag))))
                << sch7Box(row.box) << -5.0 << QString() << QString::fromUtf8(row.label) + lessThanNothing
                << kAsWritten;
        // A past service pension adjustment the agency certifies can leave
        // the deduction limit below zero (down to -8,000): a file's opens
        // unnamed, as the page takes it typed.
        QTest::newRow("Schedule 7, a deduction limit of -5,000")
            << sch7Box(&TaxData_Sch7::RRSPDeductionLimit) << -5000.0 << QString() << QString() << kAsWritten;
        // The province's interview answers the T1 keeps: rent, property
        // tax, transit costs and contributions paid are never below zero.
        const struct
        {
            const char* tag;
            CFloatField TaxData_T1New::*box;
            const char* label;
        } kKeptNeverNegative[] = {
            {"rent", &TaxData_T1New::ProvRentPaid, "Province's interview: rent paid"},
            {"property tax", &TaxData_T1New::ProvPropertyTaxPaid, "Province's interview: property tax paid"},
            {"transit costs", &TaxData_T1New::ProvTransitCosts, "Province's interview: public transit costs"},
            {"political contributions", &TaxData_T1New::ProvPoliticalContributions,
             "Province's interview: political contributions"},
        };
        for (const auto& row : kKeptNeverNegative)
            QTest::newRow(qPrintable(QStringLiteral("T1, kept %1 of -5").arg(QLatin1String(row.tag))))
                << keptAnswer(row.box) << -5.0 << QString() << QString::fromUtf8(row.label) + lessThanNothing
                << kAsWritten;

        // A slip box that holds no loss refuses a negative amount typed: one
        // in a file opens as written and is named until corrected.
        const QString t4 = "is damaged: T4 Statement of Remuneration Paid in the taxpayer's return: its box "
                           "\"Employment income\" ";
        QTest::newRow("T4, employment income of -5")
            << FieldOf(t4EmploymentIncome) << -5.0 << QString()
            << "Employment income: -5.00 is less than the 0.00 this box takes when typed. Correct it before the "
               "return is filed."
            << kAsWritten;
        QTest::newRow("T4, employment income of 0") << FieldOf(t4EmploymentIncome) << 0.0 << QString() << QString()
                                                      << kAsWritten;
        // An entry of another kind where an amount belongs (one byte of the
        // file changed) is damage, as a value that is no number is: never
        // an amount of 0 put in its place.
        QTest::newRow("T4, employment income in an entry of text")
            << FieldOf(t4EmploymentIncome) << 55000.0 << t4 + "holds a text where an amount belongs" << QString()
            << int(FieldKind::String);
        QTest::newRow("T4, employment income in an entry of a date")
            << FieldOf(t4EmploymentIncome) << 55000.0 << t4 + "holds a date where an amount belongs" << QString()
            << int(FieldKind::Date);
        QTest::newRow("T4, employment income in an entry of kind 200")
            << FieldOf(t4EmploymentIncome) << 55000.0 << t4 + "holds an entry of kind 200 where an amount belongs"
            << QString() << 200;

        // Shares. A page takes 0 to 100; a file written before the pages
        // refused more (or a test return filled box by box) may hold 150 or
        // 1,100.25, which opens and is named; a share no one could have
        // meant, past any figure a return holds, is damage.
        const QString box5 = "Recipient's share of partnership (%)";
        const QString t5013 = "is damaged: T5013 Statement of Partnership Income in the taxpayer's return: its box \"" +
                              box5 + "\" ";
        const QString outside = " is outside the 0 to 100 this share takes when typed. Correct it before the return "
                                "is filed.";
        QTest::newRow("T5013, a share of 1e308")
            << FieldOf(partnershipShare) << 1e308
            << t5013 + "holds the share 1e+308 %, far outside the 0 to 100 a share takes" << QString() << kAsWritten;
        QTest::newRow("T5013, a share of -1e13")
            << FieldOf(partnershipShare) << -1e13
            << t5013 + "holds the share -1e+13 %, far outside the 0 to 100 a share takes" << QString() << kAsWritten;
        QTest::newRow("T5013, a share of NaN")
            << FieldOf(partnershipShare) << nan << t5013 + "holds a value that is not a number" << QString() << kAsWritten;
        QTest::newRow("T5013, a share of infinity")
            << FieldOf(partnershipShare) << infinity << t5013 + "holds an infinite value" << QString() << kAsWritten;
        QTest::newRow("T5013, a share of -5") << FieldOf(partnershipShare) << -5.0 << QString()
                                              << box5 + ": -5 %" + outside << kAsWritten;
        QTest::newRow("T5013, a share of 150") << FieldOf(partnershipShare) << 150.0 << QString()
                                               << box5 + ": 150 %" + outside << kAsWritten;
        QTest::newRow("T5013, a share in an entry of a whole number")
            << FieldOf(partnershipShare) << 37.5 << t5013 + "holds a whole number where a share belongs" << QString()
            << int(FieldKind::Int);
        QTest::newRow("T5013, a share of 100 %") << FieldOf(partnershipShare) << 100.0 << QString() << QString() << kAsWritten;
        QTest::newRow("T5013, a share of 0 %") << FieldOf(partnershipShare) << 0.0 << QString() << QString() << kAsWritten;
        // An owner's share that scales the slip: the words say what it
        // counts at too, once.
        const QString slipShare = "Your share of the slip (%)";
        QTest::newRow("T5, an owner's share of 1e308")
            << FieldOf(t5Share) << 1e308
            << "is damaged: T5 Statement of Investment Income in the taxpayer's return: its box \"" + slipShare +
                   "\" holds the share 1e+308 %, far outside the 0 to 100 a share takes"
            << QString() << kAsWritten;
        QTest::newRow("T5, an owner's share of 150")
            << FieldOf(t5Share) << 150.0 << QString()
            << "The T5 slip holds 150 % in \"" + slipShare + "\", but a share is a number from 0 to 100: it is "
                                                             "counted as 100 % until a share from 0 to 100 is "
                                                             "typed there." << kAsWritten;
        QTest::newRow("T776, an ownership of -5")
            << FieldOf(rentalOwnership) << -5.0 << QString()
            << "The T776 statement holds -5 % in \"Your percentage of ownership\", but a share is a number from 0 "
               "to 100: it is counted as 0 % until a share from 0 to 100 is typed there." << kAsWritten;
        QTest::newRow("T776, the ownership 1,100.25 a return filled box by box holds")
            << FieldOf(rentalOwnership) << 1100.25 << QString()
            << "The T776 statement holds 1100.25 % in \"Your percentage of ownership\", but a share is a number "
               "from 0 to 100: it is counted as 100 % until a share from 0 to 100 is typed there." << kAsWritten;
        // Not applied while the business is no partnership, and still a
        // box that takes 0 to 100 typed.
        QTest::newRow("T2125 not a partnership, a share of 150")
            << FieldOf(businessPartnershipShare) << 150.0 << QString()
            << "Your percentage of the partnership: 150 %" + outside << kAsWritten;
        // The calculation fills this box: the typed bound is not its own.
        QTest::newRow("T1, a computed credit of 1e9") << FieldOf(politicalCredit) << 1e9 << QString() << QString() << kAsWritten;
    }

    void amountsObeyTheTypedBounds()
    {
        QFETCH(FieldOf, field);
        QFETCH(double, value);
        QFETCH(QString, words);
        QFETCH(QString, named);
        QFETCH(int, entryKind);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("bounds.r24"));
        {
            // Stored past the page's check, as a file from elsewhere holds it.
            std::unique_ptr<CFamilyTaxData> family = ontarian();
            field(*family->getTaxpayer()).m_value = value;
            QCOMPARE(family->saveToFile(CString(path), 2), 0);
        }
        if (entryKind != kAsWritten) {
            // The entry's header (id, kind, size) stands just before the
            // value's eight bytes, which the return holds nowhere else.
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QByteArray bytes = file.readAll();
            const QByteArray written(reinterpret_cast<const char*>(&value), sizeof value);
            const int at = bytes.indexOf(written);
            QVERIFY(at >= 5 && bytes.indexOf(written, at + 1) < 0);
            QCOMPARE(int(quint8(bytes.at(at - 5))), int(FieldKind::Float));
            bytes[at - 5] = char(entryKind);
            QVERIFY(file.seek(0) && file.write(bytes) == bytes.size());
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
        IndividualTaxData& person = *read->getTaxpayer();
        CFloatField& kept = field(person);
        QCOMPARE(kept.m_value, value);
        // Kept as written, and past the typed bound named by the return's
        // validation, once, on the record of its own form, which leads to
        // the box, until it is corrected.
        const QList<Named> messages = validationOf(person);
        QStringList texts;
        for (const Named& m : messages)
            texts << m.text;
        const auto aboutTheBox = [&](const QString& text) {
            return text.startsWith(kept.label() + QLatin1Char(':')) ||
                   text.contains(QStringLiteral("in \"%1\", but a share").arg(kept.label()));
        };
        if (named.isEmpty()) {
            QVERIFY2(std::none_of(texts.begin(), texts.end(), aboutTheBox), qPrintable(texts.join('\n')));
            return;
        }
        QVERIFY2(texts.count(named) == 1, qPrintable(texts.join('\n')));
        QCOMPARE(std::count_if(texts.begin(), texts.end(), aboutTheBox), 1);
        const Named& said = messages.at(texts.indexOf(named));
        QVERIFY(said.source == VALIDATE_SOURCE_SLIP || said.source == VALIDATE_SOURCE_FORM);
        // A copy kept hidden of a box typed elsewhere (the province's
        // interview) leads to its form; its label names the box.
        if (!kept.hasFlag(FieldTypedElsewhere))
            QCOMPARE(validationTargetOf(person, said.source, said.itemType, said.itemId, said.text).field, kept.name());
    }
};

QTEST_GUILESS_MAIN(TestReturnFileBounds)
#include "tst_returnfilebounds.moc"
