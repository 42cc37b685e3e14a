// The figure of every line of a 2024 form 428 that copies an amount of the
// return, or caps it at the province's own figure: the table of
// companion/rules/provincialcopiedlines2024.cpp, each row with its 2024
// source, walked against the calculation and against the forms' lines
// (provincialformlines2024.cpp), so that a line copies the province's own
// figure and not the federal one, and no copied line of a form is left
// without its figure audited.
//
// A row's federal amount is typed above the province's figure (which the
// line then takes) and below it (the amount whole); a line without a figure
// of the province's own takes the amount whole. The volunteer amounts are
// the case that moved: the return's 6,000 of 2024 gives New Brunswick's
// 5,000 (its Income Tax Act s. 36.1), and 3,000 in Manitoba, Saskatchewan,
// British Columbia and Newfoundland and Labrador.
#include <QtTest>

#include <algorithm>
#include <cstring>

#include "companion/rules/province.h"
#include "companion/rules/provincialcalc.h"
#include "companion/rules/provincialcopiedlines2024.h"
#include "companion/rules/provincialformlines2024.h"

using namespace taxrules;

Q_DECLARE_METATYPE(const CopiedLine*)

namespace {

using P = Province;
const Province kJurisdictions[] = {P::ON, P::BC, P::AB, P::MB, P::SK, P::NB,
                                   P::NS, P::PE, P::NL, P::NT, P::NU, P::YT};

const char* codeOf(Province p)
{
    switch (p) {
    case Province::ON: return "ON";
    case Province::BC: return "BC";
    case Province::AB: return "AB";
    case Province::MB: return "MB";
    case Province::SK: return "SK";
    case Province::NB: return "NB";
    case Province::NS: return "NS";
    case Province::PE: return "PE";
    case Province::NL: return "NL";
    case Province::NT: return "NT";
    case Province::NU: return "NU";
    case Province::YT: return "YT";
    default: return "--";
    }
}

// A single person with 60,000 of taxable and net income and nothing else.
ProvincialInput baseInput()
{
    ProvincialInput in;
    in.taxableIncome = 60000.0;
    in.netIncome = 60000.0;
    in.familyNetIncome = 60000.0;
    return in;
}

// The 428's figure for the row: its own field, or what it adds to line
// 58800 where the form adds it there with others.
double figureOf(const CopiedLine& row, const ProvincialResult& with, const ProvincialResult& without)
{
    return row.shown ? with.*row.shown : with.creditAmounts - without.creditAmounts;
}

} // namespace

class TestProvincialCopiedFigures : public QObject
{
    Q_OBJECT
private slots:
    void copiedLineTakesTheProvincesFigure_data()
    {
        QTest::addColumn<const CopiedLine*>("row");
        QTest::addColumn<double>("typed");
        QTest::addColumn<double>("expected");
        for (const CopiedLine& row : provincialCopiedLines2024()) {
            const QByteArray name = QByteArray(codeOf(row.province)) + " " + row.line + " (line " + row.federalLine
                                    + ")";
            if (row.namedInstead) {
                QTest::newRow(name + " named") << &row << 1234.56 << 0.0;
            } else if (row.maximum) {
                QTest::newRow(name + " above the province's figure") << &row << *row.maximum + 1000.0
                                                                      << *row.maximum;
                QTest::newRow(name + " below it") << &row << *row.maximum / 2.0 << *row.maximum / 2.0;
            } else {
                QTest::newRow(name + " whole") << &row << 1234.56 << 1234.56;
            }
        }
    }
    void copiedLineTakesTheProvincesFigure()
    {
        QFETCH(const CopiedLine*, row);
        QFETCH(double, typed);
        QFETCH(double, expected);
        QVERIFY2(row->source && std::strlen(row->source) > 10, "every figure names its 2024 source");
        const ProvincialResult without = computeProvincial(row->province, baseInput());
        ProvincialInput in = baseInput();
        in.*row->from = typed;
        const ProvincialResult with = computeProvincial(row->province, in);
        QVERIFY(with.computed);
        QCOMPARE(figureOf(*row, with, without), expected);
        // A line the province's form has but this build does not credit is
        // named, never a silent nil.
        if (row->namedInstead)
            QVERIFY(with.notComputed.size() > without.notComputed.size());
    }

    // The 2024 federal volunteer amount is 6,000; the provinces whose forms
    // copy line 31220 or 31240 kept their own figure.
    void volunteerAmountOfTheFederalSixThousand_data()
    {
        QTest::addColumn<int>("province");
        QTest::addColumn<double>("figure");
        QTest::newRow("NB") << int(Province::NB) << 5000.0;
        QTest::newRow("NL") << int(Province::NL) << 3000.0;
        QTest::newRow("MB") << int(Province::MB) << 3000.0;
        QTest::newRow("SK") << int(Province::SK) << 3000.0;
        QTest::newRow("BC") << int(Province::BC) << 3000.0;
    }
    void volunteerAmountOfTheFederalSixThousand()
    {
        QFETCH(int, province);
        QFETCH(double, figure);
        for (const char* line : {"58315", "58316"}) {
            const CopiedLine* row = provincialCopiedLine2024(Province(province), line);
            QVERIFY2(row, line);
            QVERIFY(row->maximum);
            QCOMPARE(*row->maximum, figure);
            ProvincialInput in = baseInput();
            in.*row->from = 6000.0;
            QCOMPARE(computeProvincial(Province(province), in).*row->shown, figure);
        }
    }

    // Every line of a 2024 form 428 whose words name a line of the return
    // ("(line 31220)") has its figure in the table, unless the form's
    // table names it as not computed; every row is a line of its form.
    void everyCopiedLineHasItsFigure_data()
    {
        QTest::addColumn<int>("province");
        for (Province p : kJurisdictions)
            QTest::newRow(codeOf(p)) << int(p);
    }
    void everyCopiedLineHasItsFigure()
    {
        QFETCH(int, province);
        const Province p = Province(province);
        const std::vector<LineNotComputed>& missing = provincialLinesNotComputed2024(p);
        for (const FormLine& line : provincialFormLines2024(p)) {
            if (!*line.line || !std::strstr(line.what, "(line 3"))
                continue;
            const bool named = std::any_of(missing.begin(), missing.end(), [&line](const LineNotComputed& m) {
                return std::strcmp(m.line, line.line) == 0;
            });
            QVERIFY2(named || provincialCopiedLine2024(p, line.line),
                     qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(line.line), QString::fromUtf8(line.what))));
        }
        for (const CopiedLine& row : provincialCopiedLines2024())
            if (row.province == p)
                QVERIFY2(provincialFormHasLine2024(p, row.line), row.line);
    }
};

QTEST_GUILESS_MAIN(TestProvincialCopiedFigures)
#include "tst_provincialcopiedfigures.moc"
