// The 428's lines copied from the return leave the program as the page shows
// them: each on its own line code, with the return's amount, in the
// electronic return (read back from the document, not from the code that
// writes it), beside the lines the 428 already sent.
//
// The return worked by hand: Jean of Ottawa, a T4 of 40,000 with the CPP and
// EI due on it, and 300 of interest on his student loans.
//   CPP (40,000 - 3,500) x 5.95 % = 2,171.75, of which the base part
//   2,171.75 x 4.95 / 5.95 = 1,806.75 (line 30800, copied on the ON428's
//   line 58240); EI 40,000 x 1.66 % = 664.00 (line 31200, copied on
//   58300); nothing on lines 31000 and 31217, so nothing on 58280 and
//   58305; the interest lowers both taxes and is claimed whole on line
//   31900, copied on 58520. The ON428 has no line 58310 (Yukon's alone).
//   Line 58040 is Ontario's basic personal amount, 12,399 (ON428 2024).
#include <QtTest>

#include "companion/forms/slips/slips_employment.h"
#include "efilefixture.h"

#include <QRegularExpression>

using namespace efilefixture;

namespace {

// Every text the electronic return sends on the line code, in order.
QStringList documentLines(const QString& xml, int line)
{
    const QRegularExpression element(
        QStringLiteral("<t1:FreeFormatLine LineCode=\"%1\">([^<]*)</t1:FreeFormatLine>").arg(line));
    QStringList texts;
    for (QRegularExpressionMatchIterator it = element.globalMatch(xml); it.hasNext();)
        texts << it.next().captured(1);
    return texts;
}

} // namespace

class TestProvincial428Efile : public QObject
{
    Q_OBJECT
private slots:
    void copiedLinesSentOnTheirOwnCodes_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("DirErad") << int(kDirerad);
        QTest::newRow("EFILE") << int(kEfile);
    }
    void copiedLinesSentOnTheirOwnCodes()
    {
        QFETCH(int, kind);
        CFamilyTaxData family;
        newFilableJean(family);
        IndividualTaxData& person = *family.getTaxpayer();
        auto& t4 = static_cast<TaxData_Slip_T4&>(*person.NewSlipData(SLIP_T4, 0, 0)->data);
        t4.Province.m_value = kOntario;
        t4.box14EmploymentIncome.m_value = 40000;
        t4.box16CppContributions.m_value = 2171.75;
        t4.box18EiPremiums.m_value = 664.00;
        t4.box24EiInsurableEarnings.m_value = 40000;
        t4.box26PensionableEarnings.m_value = 40000;
        person.GetT1()->StudentLoanInterestPaid.m_value = 300;
        family.Calculate(-1, nullptr);
        QCOMPARE(person.GetT1()->line30800CppEmployment.m_value, 1806.75);
        QCOMPARE(person.GetT1()->line31900StudentLoanInterest.m_value, 300.0);

        CString xml;
        CString problem;
        QCOMPARE(CreateElectronicFile(family, xml, static_cast<unsigned char>(kind), &problem),
                 int(ElectronicFileBuilt));
        const QString document = QString(xml);
        const struct {
            int line;
            QStringList sent;
        } lines[] = {
            {58040, {"12399.00"}}, {58240, {"1806.75"}}, {58280, {}}, {58300, {"664.00"}},
            {58305, {}},           {58310, {}},          {58520, {"300.00"}},
        };
        for (const auto& line : lines)
            QCOMPARE(documentLines(document, line.line), line.sent);
    }
};

QTEST_GUILESS_MAIN(TestProvincial428Efile)
#include "tst_provincial428efile.moc"
