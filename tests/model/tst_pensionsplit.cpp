// Eligible pension income and its split between spouses: the slips'
// eligibility answers decide line 31400 and what may be split, the
// optimiser considers the split without a T1032 in the return, applying it
// adds both forms, and the checks and the family's result line agree with
// the split.
#include <QtTest>

#include "calcfixture.h"
#include "companion/forms/direradlines.h"
#include "companion/forms/federal/minimumtax_split.h"
#include "companion/rules/money.h"
#include "model/coupledsplit.h"
#include "model/dialogrecords.h"
#include "modelfixture.h"
#include "model/returnchanges.h"
#include "model/validationrecord.h"

using namespace calcfixture;

namespace {

constexpr ENUMTYPE_PROVINCE kSaskatchewan = 12;
constexpr ENUMTYPE_FORM kT1032 = 118;

TaxData_T1032_New* t1032(IndividualTaxData* person) { return form<TaxData_T1032_New>(person, kT1032); }

TaxData_Slip_T4RIF& addT4RIF(IndividualTaxData* person, double amount)
{
    auto& slip = static_cast<TaxData_Slip_T4RIF&>(*person->NewSlipData(SLIP_T4RIF, 0, 0)->data);
    slip.box16Taxable.m_value = amount;
    return slip;
}

void addCppAndOas(IndividualTaxData* person, double cpp, double oas)
{
    static_cast<TaxData_Slip_T4AP&>(*person->NewSlipData(SLIP_T4AP, 0, 0)->data).box20Taxable.m_value = cpp;
    static_cast<CSlipData_T4AOAS&>(*person->NewSlipData(SLIP_T4AOAS, 0, 0)->data).box18NetPension.m_value = oas;
}

void setBirthDate(IndividualTaxData* person, const QDate& date) { person->GetT1()->BirthDate.m_value = date; }

// The Saskatchewan senior couple: the taxpayer, born 1956, has CPP 9,000,
// OAS 8,600 and a pension plan's life annuity (T4A box 16) of 30,000; the
// spouse, born 1958, has CPP 6,000, OAS 8,600 and a RRIF of 12,000. No
// T1032 is in the return.
std::unique_ptr<CFamilyTaxData> saskatchewanSeniors()
{
    auto family = makeFamily(true, kSaskatchewan);
    IndividualTaxData* taxpayer = family->getTaxpayer();
    IndividualTaxData* spouse = family->getSpouse();
    setBirthDate(taxpayer, QDate(1956, 3, 14));
    setBirthDate(spouse, QDate(1958, 7, 2));
    addCppAndOas(taxpayer, 9000, 8600);
    addPensionT4A(taxpayer, 30000);
    addCppAndOas(spouse, 6000, 8600);
    addT4RIF(spouse, 12000);
    family->Calculate(-1, nullptr);
    return family;
}

double familyBalance(const CFamilyTaxData& family)
{
    double taxpayer = 0, spouse = 0, total = 0;
    family.GetFamilyReturnStatus(taxpayer, spouse, total);
    return total;
}

double familyFederalTax(CFamilyTaxData& family)
{
    return family.getTaxpayer()->GetT1()->line42000NetFederalTax.m_value +
           family.getSpouse()->GetT1()->line42000NetFederalTax.m_value;
}

// Every finding of a whole-return validation of both spouses, as text.
QStringList findings(CFamilyTaxData& family)
{
    QStringList out;
    for (bool spouse : {false, true}) {
        std::list<_STRUCT_FORM_VALIDATE_INFO*> records;
        CString name;
        family.ValidateTaxReturn(2, records, name, spouse, !spouse);
        for (_STRUCT_FORM_VALIDATE_INFO* record : records) {
            for (const CString& message : record->messages)
                out << message;
            delete record;
        }
    }
    return out;
}

QStringList pensionFindings(CFamilyTaxData& family)
{
    QStringList out;
    for (const QString& message : findings(family))
        if (message.contains(QLatin1String("31400")) || message.contains(QLatin1String("T1032")))
            out << message;
    return out;
}

} // namespace

class TestPensionSplit : public QObject
{
    Q_OBJECT
private slots:
    // What each answer makes of a pension slip, by age. The agency's
    // "Line 31400 - Pension income amount" charts: a registered plan's life
    // annuity (T4A box 016) is eligible at any age; RRIF income (T4RIF box
    // 16) at 65 or older, and before 65 only when received because of a
    // spouse's death. Line 31400 is the lesser of 2,000 and the eligible
    // pension income.
    void answersDecideEligiblePension_data()
    {
        QTest::addColumn<int>("slip");
        QTest::addColumn<int>("birthYear");
        QTest::addColumn<int>("answer");
        QTest::addColumn<double>("eligible");
        QTest::addColumn<int>("answerShown");
        // T4A box 16 of 30,000: eligible whatever the age, unless answered No.
        QTest::newRow("T4A unanswered, 60") << int(SLIP_T4A) << 1964 << 0 << 30000.0 << 0;
        QTest::newRow("T4A unanswered, 68") << int(SLIP_T4A) << 1956 << 0 << 30000.0 << 0;
        QTest::newRow("T4A answered No") << int(SLIP_T4A) << 1956 << 2 << 0.0 << 2;
        // T4RIF of 30,000.
        QTest::newRow("T4RIF at 66 shows the age rule") << int(SLIP_T4RIF) << 1958 << 0 << 30000.0 << 2;
        QTest::newRow("T4RIF at 60 is not eligible") << int(SLIP_T4RIF) << 1964 << 0 << 0.0 << 0;
        QTest::newRow("T4RIF at 60 after a spouse's death") << int(SLIP_T4RIF) << 1964 << 1 << 30000.0 << 1;
        // An answer the age rule gave goes back once the person is under 65
        // (a birth date corrected).
        QTest::newRow("T4RIF age answer at 60") << int(SLIP_T4RIF) << 1964 << 2 << 0.0 << 0;
    }

    void answersDecideEligiblePension()
    {
        QFETCH(int, slip);
        QFETCH(int, birthYear);
        QFETCH(int, answer);
        QFETCH(double, eligible);
        QFETCH(int, answerShown);
        auto family = makeFamily(false, kSaskatchewan);
        IndividualTaxData* person = family->getTaxpayer();
        setBirthDate(person, QDate(birthYear, 5, 1));
        CIntField* mark = nullptr;
        if (slip == SLIP_T4A)
            mark = &addPensionT4A(person, 30000).pensionMark;
        else
            mark = &addT4RIF(person, 30000).pensionMark;
        mark->m_value = answer;
        family->Calculate(-1, nullptr);
        const TaxData_T1New* t1 = person->GetT1();
        // The income is in total income either way (a RRIF before 65 not
        // received after a spouse's death is other income, line 13000).
        QCOMPARE(t1->line15000TotalIncome.m_value, 30000.0);
        QCOMPARE(t1->PensionAmount.m_value, eligible);
        QCOMPARE(t1->line31400PensionIncomeAmount.m_value, std::min(2000.0, eligible));
        QCOMPARE(mark->m_value, answerShown);
    }

    // What may be split follows the same answers: a T4A box 16 answered No
    // leaves the taxpayer nothing to split, and a RRIF under 65 neither.
    void splitFollowsTheAnswers()
    {
        auto family = saskatchewanSeniors();
        QCOMPARE(splittablePensioner(*family), family->getTaxpayer());
        DataShareAmtDlg amounts;
        ShareableLookup lookup = readShareableAmounts(*family, amounts);
        QVERIFY(lookup.pensionSplittable);
        // Half the taxpayer's 30,000 of eligible pension.
        QCOMPARE(amounts.fld_Pension_1.m_value, 15000.0);
        QVERIFY(!t1032(family->getTaxpayer()));

        for (auto* item : family->getTaxpayer()->m_slipList)
            if (auto* t4a = qobject_cast<TaxData_Slip_T4A*>(item->data))
                t4a->pensionMark.m_value = choices::kT4aBox16NotEligible;
        family->Calculate(-1, nullptr);
        // Now only the spouse's RRIF (at 66) is eligible: the spouse may split.
        QCOMPARE(splittablePensioner(*family), family->getSpouse());
        setBirthDate(family->getSpouse(), QDate(1964, 7, 2));
        family->Calculate(-1, nullptr);
        QCOMPARE(splittablePensioner(*family), nullptr);
        DataShareAmtDlg none;
        lookup = readShareableAmounts(*family, none);
        QVERIFY(!lookup.pensionSplittable);
        QCOMPARE(none.fld_Pension_1.m_value, 0.0);
    }

    // The optimiser splits the pension of a couple that never added a T1032.
    void optimiserSplitsWithoutT1032()
    {
        auto family = saskatchewanSeniors();
        const double before = familyBalance(*family);
        const double federalBefore = familyFederalTax(*family);
        DataShareAmtDlg amounts;
        readShareableAmounts(*family, amounts);

        CFamilyTaxData scratch(family->mode());
        scratch = *family;
        QVERIFY(scratch.DoCoupledReturnOptimize(&amounts, nullptr));
        TaxData_T1032_New* mine = t1032(scratch.getTaxpayer());
        TaxData_T1032_New* theirs = t1032(scratch.getSpouse());
        QVERIFY(mine && theirs);
        QCOMPARE(mine->ElectorIndicator.m_value, 0);
        QCOMPARE(theirs->ElectorIndicator.m_value, 1);
        QCOMPARE(amounts.fld_Pension_1.m_value, 15000.0);
        const double split = mine->line10321SplitAmount.m_value;
        // By hand: federal brackets and credits, with the agency's 2024
        // figures (Schedule 1: 15 % up to 55,867, basic personal amount
        // 15,705; Federal Worksheet, line 30100 chart: age amount 8,790 less
        // 15 % of net income over 44,325; line 31400: at most 2,000), as
        // companion/rules/federalconstants2024.cpp holds them. Both spouses stay in the
        // 15 % bracket (taxable income under 55,867) whatever the split, and
        // both keep a pension amount of 2,000 (the taxpayer keeps at least
        // 15,000 of eligible pension, the spouse has 12,000 of its own). The
        // taxpayer's net income of 47,600 (9,000 + 8,600 + 30,000) is 3,275
        // over the age amount's threshold of 44,325, which costs
        // 15 % x 3,275 = 491.25 of the 8,790 age amount; the spouse's
        // 26,600 (6,000 + 8,600 + 12,000) is under it. A split of at least
        // 3,275, and at most 15,000 (half of 30,000, which leaves the spouse
        // at 41,600, still under the threshold) gives both the whole age
        // amount: the family's federal tax falls by 15 % x 491.25 = 73.69.
        QVERIFY2(split >= 3275 - 0.005 && split <= 15000 + 0.005, qPrintable(QString::number(split)));
        // Line 42000 by hand, with the basic personal amount of 15,705:
        // before, the taxpayer 15 % x 47,600 = 7,140 less 15 % x (15,705 +
        // 8,298.75 + 2,000) = 3,900.56, which is 3,239.44; the spouse
        // 3,990 less 15 % x (15,705 + 8,790 + 2,000) = 3,974.25, 15.75.
        // After, the taxpayer 4,890 - 3,974.25 = 915.75 and the spouse
        // 6,240 - 3,974.25 = 2,265.75.
        QCOMPARE(federalBefore, 3239.44 + 15.75);
        QCOMPARE(familyFederalTax(scratch), 915.75 + 2265.75);
        QCOMPARE(taxrules::roundCents(federalBefore - familyFederalTax(scratch)), 73.69);
        QVERIFY2(familyBalance(scratch) < before - 73.68,
                 qPrintable(QStringLiteral("%1 -> %2").arg(before).arg(familyBalance(scratch))));
        scratch.FreeData();
    }

    // Applying the split to the return adds both forms, announces them,
    // and the return validates without a finding on its pension.
    void applyingTheSplitAddsTheFormsAndValidates()
    {
        auto family = saskatchewanSeniors();
        QStringList announced;
        QObject::connect(&family->changes(), &ReturnChangeNotifier::itemsChanged, [&](int person, int kind) {
            announced << QStringLiteral("%1:%2").arg(person).arg(kind);
        });
        QVERIFY(writePensionSplit(*family, 15000));
        QCOMPARE(t1032(family->getTaxpayer())->ElectorIndicator.m_value, 0);
        QCOMPARE(t1032(family->getSpouse())->ElectorIndicator.m_value, 1);
        for (IndividualTaxData* person : {family->getTaxpayer(), family->getSpouse()}) {
            QCOMPARE(t1032(person)->line10322Election.m_value, 1);
            QCOMPARE(t1032(person)->line10321SplitAmount.m_value, 15000.0);
        }
        QVERIFY(announced.contains(QStringLiteral("%1:0").arg(CFamilyTaxData::kTaxpayer)));
        QVERIFY(announced.contains(QStringLiteral("%1:0").arg(CFamilyTaxData::kSpouse)));
        const TaxData_T1New* giver = family->getTaxpayer()->GetT1();
        const TaxData_T1New* taker = family->getSpouse()->GetT1();
        // The taxpayer deducts 15,000 and keeps 15,000 of eligible pension:
        // line 31400 stays 2,000. The spouse reports 15,000 on line 11600.
        QCOMPARE(giver->line21000SplitPensionDeduction.m_value, 15000.0);
        QCOMPARE(giver->line31400PensionIncomeAmount.m_value, 2000.0);
        QCOMPARE(giver->line23600NetIncome.m_value, 32600.0);
        QCOMPARE(taker->line11600ElectedSplitPension.m_value, 15000.0);
        QCOMPARE(taker->line31400PensionIncomeAmount.m_value, 2000.0);
        QCOMPARE(taker->line23600NetIncome.m_value, 41600.0);
        QCOMPARE(pensionFindings(*family), QStringList());

        // The family received the split pension once: total income 74,200
        // (47,600 + 26,600), not 89,200.
        const QString line = family->GetFamilyReturnStatusString();
        QVERIFY2(line.startsWith(QLatin1String("[Total Income]=74,200.00 [Net Income]=74,200.00")), qPrintable(line));

        // Nothing to move, nothing added.
        auto alone = saskatchewanSeniors();
        QVERIFY(!writePensionSplit(*alone, 0.0));
        QVERIFY(!t1032(alone->getTaxpayer()) && !t1032(alone->getSpouse()));
    }

    // The couple's election stays what they chose through a slip edit that
    // lowers the maximum and one that restores it: while the maximum is
    // below the election the return splits the maximum and validation says
    // so; once it is back the return splits the election again.
    void electionKeptThroughSlipEdits()
    {
        auto family = saskatchewanSeniors();
        IndividualTaxData* pensioner = family->getTaxpayer();
        IndividualTaxData* transferee = family->getSpouse();
        QVERIFY(writePensionSplit(*family, 15000));
        TaxData_Slip_T4A* t4a = nullptr;
        for (auto* item : pensioner->m_slipList)
            if (auto* slip = qobject_cast<TaxData_Slip_T4A*>(item->data))
                t4a = slip;
        QVERIFY(t4a);
        const TaxData_T1New* giver = pensioner->GetT1();
        const TaxData_T1New* taker = transferee->GetT1();

        // The pension falls to 20,000: half of it, 10,000, may be split.
        t4a->box16Pension.m_value = 20000;
        family->Calculate(-1, nullptr);
        for (IndividualTaxData* person : {pensioner, transferee}) {
            QCOMPARE(t1032(person)->line10321SplitAmount.m_value, 15000.0);
            QCOMPARE(t1032(person)->MaxSplit.m_value, 10000.0);
            QCOMPARE(t1032(person)->SplitApplied.m_value, 10000.0);
        }
        QCOMPARE(giver->line21000SplitPensionDeduction.m_value, 10000.0);
        QCOMPARE(taker->line11600ElectedSplitPension.m_value, 10000.0);
        const QStringList found = pensionFindings(*family);
        QCOMPARE(found.size(), 1);
        QVERIFY2(found.first().contains(QLatin1String("Elected split-pension amount (line 10321): $15,000.00 is "
                                                      "more than the maximum split-pension amount of $10,000.00")),
                 qPrintable(found.first()));

        // What leaves the program on the form's line 10321 is the split the
        // return makes, as lines 21000 and 11600 carry it; the election
        // stays on the form.
        DireradFreeFormatMap sent;
        DireradGenObjParamStru param;
        param.outputKind = DireradGenObjParamStru::OutputFreeFormatOnly;
        param.data = &sent;
        t1032(pensioner)->WriteDireradData(DireradGenObjParamStru::ModeDirerad, param);
        QVERIFY(sent.count(10321));
        QCOMPARE(sent.at(10321).amount, 10000.0);
        QCOMPARE(t1032(pensioner)->line10321SplitAmount.m_value, 15000.0);

        // Saved now and read back, the file holds the election, not the
        // maximum; the restored slip splits it.
        int code = -1;
        std::unique_ptr<CFamilyTaxData> reread(modelfixture::savedAndReadBack(*family, code));
        QCOMPARE(code, 0);
        QVERIFY(reread);
        QCOMPARE(t1032(reread->getTaxpayer())->line10321SplitAmount.m_value, 15000.0);
        for (auto* item : reread->getTaxpayer()->m_slipList)
            if (auto* slip = qobject_cast<TaxData_Slip_T4A*>(item->data))
                slip->box16Pension.m_value = 30000;
        reread->Calculate(-1, nullptr);
        QCOMPARE(reread->getTaxpayer()->GetT1()->line21000SplitPensionDeduction.m_value, 15000.0);
        QCOMPARE(reread->getSpouse()->GetT1()->line11600ElectedSplitPension.m_value, 15000.0);

        // Back to 30,000: the 15,000 elected is split again.
        t4a->box16Pension.m_value = 30000;
        family->Calculate(-1, nullptr);
        for (IndividualTaxData* person : {pensioner, transferee}) {
            QCOMPARE(t1032(person)->line10321SplitAmount.m_value, 15000.0);
            QCOMPARE(t1032(person)->SplitApplied.m_value, 15000.0);
        }
        QCOMPARE(giver->line21000SplitPensionDeduction.m_value, 15000.0);
        QCOMPARE(taker->line11600ElectedSplitPension.m_value, 15000.0);
        QCOMPARE(pensionFindings(*family), QStringList());
        // The pensioner's balance by hand, net and taxable income 32,600
        // (47,600 less the 15,000 split), no tax deducted:
        // federal 15 % x 32,600 = 4,890 less 15 % x (15,705 + 8,790 +
        // 2,000) = 3,974.25, which is 915.75 (as above);
        // Saskatchewan (SK428 2024 as companion/rules/provincialtables2024.cpp
        // and provincialcredits2024.cpp hold it: 10.5 % up to 52,057, basic
        // personal amount 18,491, age amount 5,633 reduced above 41,933,
        // pension amount at most 1,000, senior supplementary amount 1,488)
        // 10.5 % x 32,600 = 3,423.00 less 10.5 % x (18,491 + 5,633 + 1,000
        // + 1,488) = 2,794.26, which is 628.74; in all 1,544.49. (With the
        // 10,000 the lost election left, net income 37,600: federal 5,640 -
        // 3,974.25 = 1,665.75, Saskatchewan 3,948 - 2,794.26 = 1,153.74,
        // 2,819.49.)
        QCOMPARE(giver->line42000NetFederalTax.m_value, 915.75);
        QCOMPARE(giver->line42800ProvincialTax.m_value, 628.74);
        QCOMPARE(giver->line48500BalanceOwing.m_value, 1544.49);
    }

    // The joint figures of the form are computed on both spouses' pages:
    // the pensioner's pension income, the maximum, the months of marriage;
    // each page shows its own person's tax as "Your income tax". A marriage
    // that began in the year limits the maximum to its months.
    void jointFiguresAreComputed_data()
    {
        QTest::addColumn<QDate>("married");
        QTest::addColumn<double>("months");
        QTest::addColumn<double>("maximum");
        // Half of 30,000 of eligible pension.
        QTest::newRow("married all year") << QDate() << 12.0 << 15000.0;
        // Married on 10 April: April to December, 9 months: 15,000 x 9 / 12.
        QTest::newRow("married in April") << QDate(2024, 4, 10) << 9.0 << 11250.0;
    }

    void jointFiguresAreComputed()
    {
        QFETCH(QDate, married);
        QFETCH(double, months);
        QFETCH(double, maximum);
        auto family = saskatchewanSeniors();
        if (married.isValid()) {
            for (IndividualTaxData* person : {family->getTaxpayer(), family->getSpouse()}) {
                person->GetT1()->MaritalStatusChanged.m_value = 1;
                person->GetT1()->MaritalStatusChangeDate.m_value = married;
            }
        }
        QVERIFY(writePensionSplit(*family, 5000));
        for (IndividualTaxData* person : {family->getTaxpayer(), family->getSpouse()}) {
            const TaxData_T1032_New* form = t1032(person);
            QCOMPARE(form->JointAmount1.m_value, 30000.0);
            QCOMPARE(form->JointAmount3.m_value, months);
            QCOMPARE(form->JointAmount2.m_value, maximum);
            QCOMPARE(form->MaxSplit.m_value, maximum);
            for (const CFloatField* field :
                 {&form->JointAmount1, &form->JointAmount2, &form->JointAmount3, &form->OwnTax, &form->SpouseTax})
                QVERIFY2(field->isReadOnly(), qPrintable(field->name()));
            // The election is typed on the pensioner's form; the transferee's
            // copy follows it (the exchange writes it over) and takes no typing.
            QCOMPARE(form->line10321SplitAmount.isReadOnly(), form->ElectorIndicator.m_value == 1);
        }
        // Each person's own tax first, the other spouse's second.
        auto taxOf = [](IndividualTaxData* person) {
            const TaxData_T1New* t1 = person->GetT1();
            return t1->line42000NetFederalTax.m_value + t1->line42800ProvincialTax.m_value +
                   t1->line42100CppSelfEmployedPayable.m_value;
        };
        IndividualTaxData* people[] = {family->getTaxpayer(), family->getSpouse()};
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(t1032(people[i])->OwnTax.m_value, taxOf(people[i]));
            QCOMPARE(t1032(people[i])->SpouseTax.m_value, taxOf(people[1 - i]));
        }
        QVERIFY(taxOf(people[0]) != taxOf(people[1]));
    }

    // A line 31400 claimed beyond the eligible pension left after the split
    // is reported with the form, the page and what to change.
    void pensionAmountBeyondWhatIsLeftIsNamed()
    {
        auto family = makeFamily(true, kSaskatchewan);
        IndividualTaxData* taxpayer = family->getTaxpayer();
        setBirthDate(taxpayer, QDate(1956, 3, 14));
        setBirthDate(family->getSpouse(), QDate(1958, 7, 2));
        addPensionT4A(taxpayer, 3000);
        family->Calculate(-1, nullptr);
        QVERIFY(writePensionSplit(*family, 1500));
        // 3,000 - 1,500 = 1,500 kept: line 31400 is 1,500, and no finding.
        QCOMPARE(taxpayer->GetT1()->line31400PensionIncomeAmount.m_value, 1500.0);
        QCOMPARE(pensionFindings(*family), QStringList());
        // A figure the calculation would not give (as a return read from an
        // older file may hold) is named.
        taxpayer->GetT1()->line31400PensionIncomeAmount.m_value = 2000;
        const QStringList found = pensionFindings(*family);
        QCOMPARE(found.size(), 1);
        QVERIFY2(found.first().contains(QLatin1String("Federal credits page")) &&
                     found.first().contains(QLatin1String("$1,500.00")) &&
                     found.first().contains(QLatin1String("form T1032")),
                 qPrintable(found.first()));
    }
};

QTEST_GUILESS_MAIN(TestPensionSplit)
#include "tst_pensionsplit.moc"
