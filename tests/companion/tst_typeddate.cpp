// Dates typed into a date field: the ISO form, the same without
// separators, and the locale's short order with a four-digit year.
#include <QtTest>

#include "companion/core/typeddate.h"

class TestTypedDate : public QObject
{
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void placeholder_data();
    void placeholder();
};

void TestTypedDate::parse_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("expected");
    QTest::addColumn<QString>("shown"); // the field's own display format
    const QDate may1(2020, 5, 1);
    QTest::newRow("ISO") << "en_US" << "2020-05-01" << may1 << QString();
    QTest::newRow("ISO without leading zeros") << "en_US" << "2020-5-1" << may1 << QString();
    QTest::newRow("eight digits") << "en_US" << "20200501" << may1 << QString();
    QTest::newRow("spaces around") << "en_US" << "  20200501 " << may1 << QString();
    QTest::newRow("United States order") << "en_US" << "05/01/2020" << may1 << QString();
    QTest::newRow("United States, no zeros") << "en_US" << "5/1/2020" << may1 << QString();
    QTest::newRow("British order") << "en_GB" << "01/05/2020" << may1 << QString();
    QTest::newRow("German order and dots") << "de_DE" << "01.05.2020" << may1 << QString();
    QTest::newRow("ISO in Britain") << "en_GB" << "2020-05-01" << may1 << QString();
    QTest::newRow("Canadian ISO locale") << "en_CA" << "2020-05-01" << may1 << QString();
    QTest::newRow("no thirtieth of February") << "en_US" << "2020-02-30" << QDate() << QString();
    QTest::newRow("month 13") << "en_US" << "20201301" << QDate() << QString();
    QTest::newRow("seven digits") << "en_US" << "2020501" << QDate() << QString();
    QTest::newRow("two-digit year") << "en_US" << "05/01/20" << QDate() << QString();
    QTest::newRow("words") << "en_US" << "yesterday" << QDate() << QString();
    QTest::newRow("empty") << "en_US" << "" << QDate() << QString();
    // The other order than the locale's is not guessed at.
    QTest::newRow("British date in the United States") << "en_US" << "13/05/2020" << QDate() << QString();
    // A field showing its dates in a form of its own takes that form too.
    QTest::newRow("as shown") << "en_US" << "2020/05/01" << may1 << "yyyy/MM/dd";
    QTest::newRow("as shown, no zeros") << "en_US" << "2020/5/1" << may1 << "yyyy/MM/dd";
    QTest::newRow("as shown, in Britain") << "en_GB" << "2020/05/01" << may1 << "yyyy/MM/dd";
    QTest::newRow("ISO where shown otherwise") << "en_US" << "2020-05-01" << may1 << "yyyy/MM/dd";
    QTest::newRow("locale's order where shown otherwise") << "en_US" << "05/01/2020" << may1 << "yyyy/MM/dd";
    QTest::newRow("as shown, no thirtieth of February") << "en_US" << "2020/02/30" << QDate() << "yyyy/MM/dd";
    QTest::newRow("as shown, month 13") << "en_US" << "2020/13/01" << QDate() << "yyyy/MM/dd";
    // Every field also takes the form the program shows dates in (the
    // wizard's), whatever its own and the locale's.
    QTest::newRow("the program's form in an ISO field") << "en_US" << "2020/05/01" << may1 << "yyyy-MM-dd";
    QTest::newRow("the program's form, no zeros") << "en_US" << "2020/5/1" << may1 << "yyyy-MM-dd";
    QTest::newRow("the program's form, C locale") << "C" << "2020/5/1" << may1 << QString();
    QTest::newRow("the program's form, month 13") << "C" << "2024/13/45" << QDate() << "yyyy-MM-dd";
    QTest::newRow("the program's order is never the other way") << "en_GB" << "2020/01/05" << QDate(2020, 1, 5)
                                                                 << "yyyy-MM-dd";
    QTest::newRow("shown without separators needs its zeros") << "en_US" << "2020051" << QDate() << "yyyyMMdd";
    QTest::newRow("a shown form with month names is not typed") << "en_US" << "2020 May 01" << QDate()
                                                                   << "yyyy MMM dd";
}

void TestTypedDate::parse()
{
    QFETCH(QString, locale);
    QFETCH(QString, typed);
    QFETCH(QDate, expected);
    QFETCH(QString, shown);
    QCOMPARE(typeddate::parse(typed, QLocale(locale), shown), expected);
}

void TestTypedDate::placeholder_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("shown");
    QTest::newRow("United States") << "en_US" << "YYYY-MM-DD or MM/DD/YYYY" << QString();
    QTest::newRow("Britain") << "en_GB" << "YYYY-MM-DD or DD/MM/YYYY" << QString();
    QTest::newRow("Germany") << "de_DE" << "YYYY-MM-DD or DD.MM.YYYY" << QString();
    QTest::newRow("shown as ISO") << "en_US" << "YYYY-MM-DD or MM/DD/YYYY" << "yyyy-MM-dd";
    QTest::newRow("shown in the locale's order") << "en_US" << "YYYY-MM-DD or MM/DD/YYYY" << "MM/dd/yyyy";
    QTest::newRow("shown with slashes") << "en_US" << "YYYY/MM/DD, YYYY-MM-DD or MM/DD/YYYY" << "yyyy/MM/dd";
    QTest::newRow("shown with slashes in Britain") << "en_GB" << "YYYY/MM/DD, YYYY-MM-DD or DD/MM/YYYY"
                                                   << "yyyy/MM/dd";
}

void TestTypedDate::placeholder()
{
    QFETCH(QString, locale);
    QFETCH(QString, expected);
    QFETCH(QString, shown);
    QCOMPARE(typeddate::placeholder(QLocale(locale), shown), expected);
}

QTEST_GUILESS_MAIN(TestTypedDate)
#include "tst_typeddate.moc"
