// Every refundable credit of the twelve 2024 provincial and territorial
// forms (the 479 forms, the 428's Part D, Schedule NB(S12)) is in the table
// of companion/rules/provincialrefundablecredits2024.cpp with how this
// program takes it, and the table holds: a credit worked out shows on the
// province's page, a credit the return can hold an amount for is named
// when it does, and every credit not worked out is in the README's list
// of what the program does not do. A credit on a page and in no row fails.
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

#include <cstring>
#include <set>

#include "companion/rules/province.h"
#include "companion/rules/provincialformlines2024.h"
#include "companion/rules/provincialrefundablecredits2024.h"
#include "model/notcomputed.h"
#include "provincialformskit.h"

using namespace provincialformskit;
using taxrules::RefundableCreditRow;
using taxrules::RefundableCreditTaken;

Q_DECLARE_METATYPE(const RefundableCreditRow*)

namespace {

QString flowing(const QString& text)
{
    return QString(text).replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
}

void rowPerCredit(RefundableCreditTaken taken)
{
    QTest::addColumn<const RefundableCreditRow*>("row");
    for (const RefundableCreditRow& row : taxrules::provincialRefundableCredits2024())
        if (row.taken == taken)
            QTest::newRow((QByteArray(row.form) + " " + row.credit).constData()) << &row;
}

// The fields of a 479 page that are amounts a credit starts from, not credits.
const std::set<QString> kNotCredits = {QStringLiteral("total"), QStringLiteral("transitCosts"),
                                       QStringLiteral("politicalContributions")};

} // namespace

class TestProvincialRefundableAudit : public QObject, private ProvincialFamily
{
    Q_OBJECT

    // The page a province shows its refundable credits on: its 479, or its
    // 428 where it has none (Prince Edward Island's Part D).
    const CTaxData_Form* creditsPage(int province)
    {
        const ENUMTYPE_FORM type479 = provincialFormOf(province, "479");
        const ENUMTYPE_FORM type = type479 ? type479 : taxFormOf(province);
        return person->GetFormData(type, true);
    }

private slots:
    void computedCreditShowsOnThePage_data() { rowPerCredit(RefundableCreditTaken::Computed); }
    void computedCreditShowsOnThePage()
    {
        QFETCH(const RefundableCreditRow*, row);
        QVERIFY(*row->source);
        const int province = int(row->province);
        startFamily(province);
        const CTaxData_Form* page = creditsPage(province);
        QVERIFY(page);
        const CField* field = page->findField(QString::fromLatin1(row->field));
        QVERIFY2(field, row->field);
        QVERIFY2(!field->isHidden(), row->field);
    }

    // Every credit a 479 page shows for its province is a row of the table.
    void everyCreditOnAPageHasARow_data() { rowPerJurisdiction(); }
    void everyCreditOnAPageHasARow()
    {
        QFETCH(int, province);
        const ENUMTYPE_FORM type = provincialFormOf(province, "479");
        if (!type)
            return;
        startFamily(province);
        const CTaxData_Form* page = person->GetFormData(type, true);
        QVERIFY(page);
        for (const CField* field : page->fieldList()) {
            if (field->isHidden() || !field->isComputed() || field->kind() != FieldKind::Float
                || kNotCredits.count(field->name()))
                continue;
            bool inTable = false;
            for (const RefundableCreditRow& row : taxrules::provincialRefundableCredits2024())
                inTable = inTable
                          || (int(row.province) == province && row.taken == RefundableCreditTaken::Computed
                              && field->name() == QLatin1String(row.field));
            QVERIFY2(inTable, qPrintable(field->name()));
        }
        // And every credit the forms' table lists for the province.
        for (const taxrules::FormLine& credit : taxrules::provincialCreditLines2024(taxrules::Province(province))) {
            bool inTable = false;
            for (const RefundableCreditRow& row : taxrules::provincialRefundableCredits2024())
                inTable = inTable
                          || (int(row.province) == province && credit.shownIn
                              && std::strcmp(row.field, credit.shownIn) == 0);
            QVERIFY2(inTable, credit.what);
        }
    }

    // A credit fed by an answer of the province's page is named when the
    // answer holds an amount (Validate Return, and the list of what is not
    // computed, under line 47900), and not otherwise.
    void namedCreditIsNamedWhenFed_data() { rowPerCredit(RefundableCreditTaken::Named); }
    void namedCreditIsNamedWhenFed()
    {
        QFETCH(const RefundableCreditRow*, row);
        const int province = int(row->province);
        startFamily(province);
        t1->line13000NotOnSlip.m_value = 20000;
        family->Calculate(-1, nullptr);
        const QString credit = QString::fromUtf8(row->credit).toLower();
        auto named = [&]() {
            for (const QString& item : notComputedByThisProgram(*person))
                if (item.startsWith(QLatin1String("line 47900: the provincial ")) && item.contains(credit))
                    return true;
            return false;
        };
        QVERIFY(!named());
        CTaxData_Form* page = person->GetWizData(TAXWIZARD_PROVINCIAL, true);
        QVERIFY(page);
        CField* feed = page->findField(QString::fromLatin1(row->field));
        QVERIFY2(feed, row->field);
        QVERIFY(feed->setText(QStringLiteral("1200")));
        family->Calculate(FROM_TAXWIZARD, page);
        QVERIFY2(named(), qPrintable(notComputedByThisProgram(*person).join(QLatin1Char('\n'))));
    }

    // The README's list of what the program does not do names every credit
    // not worked out, by the form's words.
    void readmeNamesEveryCreditNotComputed()
    {
        QFile readme(QStringLiteral(VR_TESTS_SOURCE_DIR "/../README.md"));
        QVERIFY(readme.open(QIODevice::ReadOnly));
        const QString text = flowing(QString::fromUtf8(readme.readAll()));
        for (const RefundableCreditRow& row : taxrules::provincialRefundableCredits2024())
            if (row.taken != RefundableCreditTaken::Computed)
                QVERIFY2(text.contains(QString::fromUtf8(row.credit)), row.credit);
    }
};

QTEST_GUILESS_MAIN(TestProvincialRefundableAudit)
#include "tst_provincialrefundableaudit.moc"
