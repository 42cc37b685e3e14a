// A return with a 2024 date of death is the person's final return: the T1
// says so under the date of death with the day it is due, Validate lists it
// among its notes, and the questions that do not apply to a deceased person
// (Elections Canada, the organ donor registry) are not asked.
//
// Due dates, canada.ca, "Due date for the final return" (What to do when
// someone has died): a death from January 1 to October 31 - April 30 of
// the next year; from November 1 to December 31 - 6 months after the date
// of death. Where the deceased (or the spouse) carried on a business: a
// death up to December 15 - June 15 of the next year; from December 16 - 6
// months after the date of death.
#include <QtTest>

#include <memory>

#include "companion/forms/fieldchoices.h"
#include "companion/forms/t1/taxdata_t1new.h"
#include "model/validationrecord.h"
#include "modelfixture.h"
#include "provincialformskit.h"

using namespace provincialformskit;

namespace {

constexpr int kAlberta = 1;

// Every message Validate gives the person: errors and notes.
QStringList allMessages(IndividualTaxData* person, bool notes)
{
    std::list<_STRUCT_FORM_VALIDATE_INFO*> records;
    person->Validate(2, records);
    QStringList out;
    for (auto* r : records) {
        if (isNoteRecord(*r) == notes)
            for (const CString& m : r->messages)
                out << m;
        delete r;
    }
    return out;
}

} // namespace

class TestFinalReturn : public QObject, ProvincialFamily
{
    Q_OBJECT

private slots:
    void cleanup() { family.reset(); }

    void dueDate_data()
    {
        QTest::addColumn<QDate>("death");
        QTest::addColumn<bool>("business");
        QTest::addColumn<QDate>("due");
        QTest::newRow("died in September") << QDate(2024, 9, 15) << false << QDate(2025, 4, 30);
        QTest::newRow("died on October 31") << QDate(2024, 10, 31) << false << QDate(2025, 4, 30);
        QTest::newRow("died on November 1") << QDate(2024, 11, 1) << false << QDate(2025, 5, 1);
        QTest::newRow("died in November") << QDate(2024, 11, 20) << false << QDate(2025, 5, 20);
        QTest::newRow("died on December 31") << QDate(2024, 12, 31) << false << QDate(2025, 6, 30);
        QTest::newRow("business, died in November") << QDate(2024, 11, 20) << true << QDate(2025, 6, 15);
        QTest::newRow("business, died on December 15") << QDate(2024, 12, 15) << true << QDate(2025, 6, 15);
        QTest::newRow("business, died on December 20") << QDate(2024, 12, 20) << true << QDate(2025, 6, 20);
        QTest::newRow("died in 2023: not this year's final return") << QDate(2023, 12, 1) << false << QDate();
        QTest::newRow("living") << QDate() << false << QDate();
    }
    void dueDate()
    {
        QFETCH(QDate, death);
        QFETCH(bool, business);
        QFETCH(QDate, due);
        TaxData_T1New t1;
        t1.DateOfDeath.m_value = death;
        if (business)
            t1.line13500BusinessNet.m_value = 12000;
        QCOMPARE(t1.finalReturnDueDate(), due);
        QCOMPARE(t1.finalReturnNote().isEmpty(), !due.isValid());
    }

    // Alberta, died September 15, 2024: the T1's note under the date of
    // death and Validate's note say the same words; the Elections Canada
    // question is neither asked nor required of a citizen who died.
    void finalReturnSaysWhatItIs_data()
    {
        QTest::addColumn<QDate>("death");
        QTest::addColumn<QString>("words");
        QTest::newRow("September") << QDate(2024, 9, 15)
                                   << QStringLiteral("Final return: the person died on September 15, 2024. This 2024 "
                                                     "return is the final return, due on April 30, 2025.");
        QTest::newRow("November") << QDate(2024, 11, 20)
                                  << QStringLiteral("Final return: the person died on November 20, 2024. This 2024 "
                                                    "return is the final return, due on May 20, 2025.");
    }
    void finalReturnSaysWhatItIs()
    {
        QFETCH(QDate, death);
        QFETCH(QString, words);
        startFamily(kAlberta, kSingle);
        t1->DateOfDeath.m_value = death;
        t1->CitizenshipAnswer.m_value = choices::kYes;
        t1->ElectionsCanadaAnswer.m_value = choices::kNotAnswered;
        family->Calculate(0, nullptr);

        const QString note = t1->boxNote(t1->DateOfDeath);
        QVERIFY2(note.startsWith(words), qPrintable(note));
        QVERIFY(note.contains(QLatin1String("optional returns (rights or things, a business's stub period, income "
                                            "from a testamentary trust) are not prepared by this program")));
        const QStringList notes = allMessages(person, true);
        QVERIFY2(notes.contains(note), qPrintable(notes.join('\n')));
        const QString errors = allMessages(person, false).join('\n');
        QVERIFY2(!errors.contains(QLatin1String("Authorize Elections Canada")), qPrintable(errors));
        QVERIFY2(!errors.contains(QLatin1String("Final return")), qPrintable(errors));

        // Not asked: the boxes are locked, and say why.
        QVERIFY(t1->ElectionsCanadaAnswer.isReadOnly());
        QVERIFY(t1->DonorAnswer.isReadOnly());
        QVERIFY(t1->boxNote(t1->ElectionsCanadaAnswer).startsWith(QLatin1String("Not asked on a final return")));
    }

    // A living citizen is asked, and must answer; an Ontario resident who
    // died is not asked the organ donor question either.
    void questionsOfTheLiving()
    {
        startFamily(modelfixture::kOntario, kSingle);
        t1->CitizenshipAnswer.m_value = choices::kYes;
        t1->ElectionsCanadaAnswer.m_value = choices::kNotAnswered;
        family->Calculate(0, nullptr);
        QVERIFY(!t1->ElectionsCanadaAnswer.isReadOnly());
        QVERIFY(t1->isDonorInfoNeeded());
        QVERIFY(t1->boxNote(t1->DateOfDeath).isEmpty());
        std::list<CString> messages;
        t1->Validate(2, messages);
        QStringList texts;
        for (const CString& m : messages)
            texts << m;
        QVERIFY(texts.join('\n').contains(QLatin1String("Authorize Elections Canada")));

        t1->DateOfDeath.m_value = QDate(2024, 3, 2);
        family->Calculate(0, nullptr);
        QVERIFY(!t1->isDonorInfoNeeded());
        QVERIFY(t1->ElectionsCanadaAnswer.isReadOnly());
        messages.clear();
        t1->Validate(2, messages);
        texts.clear();
        for (const CString& m : messages)
            texts << m;
        QVERIFY(!texts.join('\n').contains(QLatin1String("Authorize Elections Canada")));
    }
};

QTEST_APPLESS_MAIN(TestFinalReturn)
#include "tst_finalreturn.moc"
