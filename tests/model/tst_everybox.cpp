// Amounts that reach their line or are named: a partner's T5013 income on the
// partner's lines with the self-employed CPP it calls for, the earned income
// of child care without rent, and RRSP contributions that a nil limit keeps
// from deducting. Each return is entered as a user enters it and its figures
// are worked by hand from the agency's 2024 forms.
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>
#include <memory>

#include "companion/forms/federal/credits.h"
#include "companion/forms/federal/statements.h"
#include "companion/forms/mydatastream.h"
#include "companion/forms/schedules/taxdata_sch7.h"
#include "companion/forms/slips/slipboxaudit.h"
#include "companion/forms/slips/slips_employment.h"
#include "companion/forms/slips/slips_investment.h"
#include "companion/forms/wizard/interviewdata.h"
#include "model/validationrecord.h"
#include "common/partnerreturn.h"
#include "modelfixture.h"

using namespace modelfixture;

namespace {

constexpr int kSingle = 5;

template <typename Slip>
Slip& addSlip(IndividualTaxData& person, ENUMTYPE_SLIP type)
{
    return static_cast<Slip&>(*person.NewSlipData(type, 0, 0)->data);
}

template <typename Form>
Form& addForm(IndividualTaxData& person, ENUMTYPE_FORM type)
{
    return static_cast<Form&>(*person.NewFormDataItem(type, 0, true, 0, true)->data);
}

QStringList personMessages(IndividualTaxData& person)
{
    std::list<_STRUCT_FORM_VALIDATE_INFO*> records;
    person.Validate(2, records);
    QStringList out;
    for (auto* r : records) {
        if (r->source == VALIDATE_SOURCE_PERSON)
            for (const CString& m : r->messages)
                out << m;
        delete r;
    }
    return out;
}

} // namespace

class TestEveryBox : public QObject
{
    Q_OBJECT
    std::unique_ptr<CFamilyTaxData> family;
    IndividualTaxData* person = nullptr;
    TaxData_T1New* t1 = nullptr;

    void start()
    {
        family = std::make_unique<CFamilyTaxData>();
        const NewReturnBasicData data = newReturn(kSingle, false, kOntario);
        family->NewData(&data);
        person = family->getTaxpayer();
        t1 = person->GetT1();
    }
    void calculate() { family->Calculate(0, nullptr); }
    TaxData_Slip_T4& addT4(double employment, double cpp)
    {
        auto& t4 = addSlip<TaxData_Slip_T4>(*person, SLIP_T4);
        t4.Province.m_value = kOntario;
        t4.box14EmploymentIncome.m_value = employment;
        t4.box16CppContributions.m_value = cpp;
        return t4;
    }

private slots:
    void cleanup() { family.reset(); }

    // The active partner of Ontario (tests/common/partnerreturn.h, worked
    // by hand there from the 2024 Schedule 8, T1 and ON428): T4 60,000 and
    // a T5013's box 116 of 5,000 on line 13500; total income 65,000; CPP on
    // self-employment 595.00 (42100), 347.50 deducted (22200), 247.50
    // credited (31000); balance due 2,207.75.
    void activePartnersBusinessIncome()
    {
        family = std::make_unique<CFamilyTaxData>();
        partnerreturn::makeReturn(*family);
        person = family->getTaxpayer();
        t1 = person->GetT1();
        calculate();
        QCOMPARE(t1->line13500BusinessNet.m_value, 5000.0);
        QCOMPARE(t1->line12200PartnershipIncome.m_value, 0.0);
        QCOMPARE(t1->line15000TotalIncome.m_value, 65000.0);
        QCOMPARE(t1->line42100CppSelfEmployedPayable.m_value, 595.0);
        QCOMPARE(t1->line22200CppSelfEmployed.m_value, 347.5);
        QCOMPARE(t1->line31000CppSelfEmployed.m_value, 247.5);
        QCOMPARE(t1->line22215CppEnhancedEmployment.m_value, 565.0);
        QCOMPARE(t1->line23600NetIncome.m_value, 64087.5);
        QCOMPARE(t1->line26000TaxableIncome.m_value, 64087.5);
        QCOMPARE(t1->line42000NetFederalTax.m_value, 7037.91);
        QCOMPARE(t1->line42800ProvincialTax.m_value, 3574.84);
        QCOMPARE(t1->line43500TotalPayable.m_value, 11207.75);
        QCOMPARE(t1->line48500BalanceOwing.m_value, 2207.75);
    }

    // A limited partner's fishing income (box 103, new to the slip) is kept
    // in the return file and counts again when the file is read back.
    void box103IsKeptInTheFile()
    {
        start();
        addT4(40000, 2171.75);
        addSlip<TaxData_Slip_T5013>(*person, SLIP_T5013).box103.m_value = 1000;
        calculate();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("partner.r24"));
        QCOMPARE(family->saveToFile(CString(path), 2), 0);
        int code = -1;
        std::unique_ptr<CFamilyTaxData> reopened(CFamilyTaxData::serializeFromFile(CString(path), code));
        QCOMPARE(code, 0);
        reopened->Calculate(0, nullptr);
        QCOMPARE(reopened->getTaxpayer()->GetT1()->line14300FishingNet.m_value, 1000.0);
    }

    // Each partner's box to its line, 1,000 alone beside a T4 of 40,000
    // (the slip's instructions and the agency's line 12200 page): the
    // line moves by 1,000 and the total income with it.
    void partnerBoxesToTheirLines_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("line");
        QTest::newRow("101 limited partner's farming") << "amount03Box101" << "line14100FarmingNet";
        QTest::newRow("103 limited partner's fishing") << "box103" << "line14300FishingNet";
        QTest::newRow("104 limited partner's business") << "amount04Box104" << "line12200PartnershipIncome";
        QTest::newRow("107 limited partner's rental") << "amount05Box107" << "line12600NetRental";
        QTest::newRow("110 rental") << "amount06Box110" << "line12600NetRental";
        QTest::newRow("116 business") << "amount08Box116" << "line13500BusinessNet";
        QTest::newRow("120 professional") << "amount11Box120" << "line13700ProfessionalNet";
        QTest::newRow("122 commission") << "amount13Box122" << "line13900CommissionNet";
        QTest::newRow("124 farming") << "amount18Box124" << "line14100FarmingNet";
        QTest::newRow("126 fishing") << "amount20Box126" << "line14300FishingNet";
    }
    void partnerBoxesToTheirLines()
    {
        QFETCH(QString, box);
        QFETCH(QString, line);
        start();
        addT4(40000, 2171.75);
        auto& t5013 = addSlip<TaxData_Slip_T5013>(*person, SLIP_T5013);
        static_cast<CFloatField*>(t5013.findField(box))->m_value = 1000;
        calculate();
        QCOMPARE(static_cast<CFloatField*>(t1->findField(line))->m_value, 1000.0);
        QCOMPARE(t1->line15000TotalIncome.m_value, 41000.0);
    }

    // A box the return cannot carry (box 113, a return of capital) is named
    // by Validate while it holds an amount, and only then.
    void aBoxNotCarriedIsNamedByValidate()
    {
        start();
        addT4(40000, 2171.75);
        auto& t5013 = addSlip<TaxData_Slip_T5013>(*person, SLIP_T5013);
        calculate();
        const auto namesBox113 = [](const QStringList& messages) {
            for (const QString& m : messages)
                if (m.contains(QStringLiteral("box 113")) && m.contains(QStringLiteral("Return of capital")))
                    return true;
            return false;
        };
        QVERIFY(!namesBox113(personMessages(*person)));
        t5013.amount07Box113.m_value = 1000;
        calculate();
        QVERIFY2(namesBox113(personMessages(*person)), qPrintable(personMessages(*person).join('\n')));
        QCOMPARE(t1->line15000TotalIncome.m_value, 40000.0);
    }

    // Ontario, single, T4 20,000; child care 16,000 for two children under
    // 7 (limit 2 x 8,000 = 16,000): the deduction is two thirds of the
    // earned income, 20,000 x 2 / 3 = 13,333.33. A T776 of 9,000 net rent
    // changes nothing: rental income is not earned income on form T778
    // (its list: salaries, wages, net self-employment income, training
    // allowances, ...). A T5013's business income (box 116) is: 3,000 more
    // makes 23,000 x 2 / 3 = 15,333.33.
    void childCareEarnedIncome_data()
    {
        QTest::addColumn<double>("rent");
        QTest::addColumn<double>("partnerBusiness");
        QTest::addColumn<double>("line21400");
        QTest::newRow("employment alone") << 0.0 << 0.0 << 13333.33;
        QTest::newRow("with 9,000 of net rent") << 9000.0 << 0.0 << 13333.33;
        QTest::newRow("with a partner's business income") << 0.0 << 3000.0 << 15333.33;
    }
    void childCareEarnedIncome()
    {
        QFETCH(double, rent);
        QFETCH(double, partnerBusiness);
        QFETCH(double, line21400);
        start();
        addT4(20000, 981.75);
        if (rent != 0.0)
            addForm<TaxData_T776New>(*person, FORM_T776).line8141GrossRents.m_value = rent;
        if (partnerBusiness != 0.0)
            addSlip<TaxData_Slip_T5013>(*person, SLIP_T5013).amount08Box116.m_value = partnerBusiness;
        auto& t778 = addForm<TaxData_T778New>(*person, FORM_T778);
        t778.OwnAmount.m_value = 16000;
        t778.ChildrenUnder7.m_value = 2;
        calculate();
        QCOMPARE(t1->line12600NetRental.m_value, rent);
        QCOMPARE(t1->line21400ChildCare.m_value, line21400);
    }

    // RRSP contributions of 5,000 typed on the interview with the deduction
    // limit left at 0.00 deduct nothing: the limit box says why, and so
    // does Validate. A limit Auto-fill brought onto Schedule 7 is used
    // (5,000 deducted) and nothing is said; so is a limit typed.
    void rrspNilLimitIsSaid_data()
    {
        QTest::addColumn<double>("typedLimit");
        QTest::addColumn<double>("scheduleLimit");
        QTest::addColumn<double>("line20800");
        QTest::newRow("no limit") << 0.0 << 0.0 << 0.0;
        QTest::newRow("limit typed on the interview") << 12000.0 << 0.0 << 5000.0;
        QTest::newRow("limit brought by Auto-fill") << 0.0 << 12000.0 << 5000.0;
    }
    void rrspNilLimitIsSaid()
    {
        QFETCH(double, typedLimit);
        QFETCH(double, scheduleLimit);
        QFETCH(double, line20800);
        start();
        addT4(60000, 3361.75);
        if (scheduleLimit != 0.0)
            qobject_cast<TaxData_Sch7*>(person->GetFormData(FORM_SCH7, true))->RRSPDeductionLimit.setAmount(scheduleLimit);
        auto* w = qobject_cast<TaxData_RRSPContrib*>(person->GetWizData(TAXWIZARD_RRSP, true));
        QVERIFY(w);
        w->OwnPriorYearContributions.m_value = 5000;
        w->RRSPDeductionLimit.m_value = typedLimit;
        person->ReadDataFromWizards(TAXWIZARD_RRSP);
        calculate();
        QCOMPARE(t1->line20800RrspDeduction.m_value, line20800);
        auto* sch7 = qobject_cast<TaxData_Sch7*>(person->GetFormData(FORM_SCH7, false));
        QVERIFY(sch7);
        const bool nil = line20800 == 0.0;
        const QString wizardNote = w->boxNote(w->RRSPDeductionLimit);
        QCOMPARE(!wizardNote.isEmpty(), nil);
        QCOMPARE(!sch7->boxNote(sch7->RRSPDeductionLimit).isEmpty(), nil);
        QVERIFY(w->boxNote(w->OwnPriorYearContributions).isEmpty());
        const QStringList messages = personMessages(*person);
        QCOMPARE(messages.filter(QStringLiteral("deduct nothing on line 20800")).size(), nil ? 1 : 0);
        if (nil)
            QVERIFY(messages.contains(wizardNote));
    }

    // A farming or fishing statement's total expenses include its capital
    // cost allowance, as the 2024 T2042 (Part 4: line 9936 is one of the
    // expense lines line 9898 adds) and T2121 (line 9936 among those line
    // 9368 adds) have them. Typed as the client's forms show them:
    //   T2042: gross 50,000, total farm expenses 30,000 of which CCA 5,000:
    //     net 50,000 - 30,000 = 20,000.00 on line 14100 (not 15,000: the
    //     CCA is not deducted again).
    //   T2121: gross 40,000, total fishing expenses 25,000 of which CCA
    //     4,000: net 15,000.00 on line 14300.
    void statementTotalIncludesItsCca_data()
    {
        QTest::addColumn<int>("form");
        QTest::addColumn<double>("gross");
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("cca");
        QTest::addColumn<QString>("line");
        QTest::addColumn<double>("net");
        QTest::newRow("T2042") << int(FORM_T2042) << 50000.0 << 30000.0 << 5000.0 << "line14100FarmingNet" << 20000.0;
        QTest::newRow("T2121") << int(FORM_T2121) << 40000.0 << 25000.0 << 4000.0 << "line14300FishingNet" << 15000.0;
    }
    void statementTotalIncludesItsCca()
    {
        QFETCH(int, form);
        QFETCH(double, gross);
        QFETCH(double, total);
        QFETCH(double, cca);
        QFETCH(QString, line);
        QFETCH(double, net);
        start();
        CTaxData_Form* statement = person->NewFormDataItem(form, 0, true, 0, true)->data;
        const bool farm = form == FORM_T2042;
        QVERIFY(statement->findField(farm ? "line9659GrossIncome" : "line8299GrossIncome")->setText(QString::number(gross)));
        QVERIFY(statement->findField(farm ? "line9898Expenses" : "line9368Expenses")->setText(QString::number(total)));
        QVERIFY(statement->findField("line9936CCA")->setText(QString::number(cca)));
        calculate();
        QCOMPARE(static_cast<CFloatField*>(t1->findField(line))->m_value, net);
        QCOMPARE(static_cast<CFloatField*>(statement->findField("NetResult"))->m_value, net);
        // The total stays as typed.
        QCOMPARE(static_cast<CFloatField*>(statement->findField(farm ? "line9898Expenses" : "line9368Expenses"))->m_value,
                 total);
    }

    // A statement saved before its total included the CCA (its total was
    // the other expenses, 25,000, and the CCA 5,000 was deducted beside
    // it) gives the same net income when read back: 50,000 - 25,000 - 5,000
    // = 20,000.00, and its total now reads as the form's, 30,000.00; saved
    // again, it is of the new version and reads back as it is.
    void storedStatementTotalKeepsItsNet()
    {
        TaxData_T2042New written;
        written.line9659GrossIncome.m_value = 50000;
        written.line9898Expenses.m_value = 25000;
        written.line9936CCA.m_value = 5000;
        QByteArray bytes;
        {
            MyDataStream out(&bytes, QIODevice::WriteOnly);
            QCOMPARE(written.storeFields(out), 0);
        }
        // The object's data version follows its length and format: 1, as
        // the first version wrote it.
        QCOMPARE(qFromLittleEndian<quint16>(bytes.constData() + 6), quint16(2));
        qToLittleEndian<quint16>(1, bytes.data() + 6);
        start();
        auto& farm = static_cast<TaxData_T2042New&>(*person->NewFormDataItem(FORM_T2042, 0, true, 0, true)->data);
        {
            MyDataStream in(&bytes, QIODevice::ReadOnly);
            QCOMPARE(farm.loadFields(in, IndividualTaxData::kFileVersion), 0);
        }
        QCOMPARE(farm.line9898Expenses.m_value, 30000.0);
        calculate();
        QCOMPARE(t1->line14100FarmingNet.m_value, 20000.0);
        // A second calculation, and a save and reopen, add nothing again.
        calculate();
        QCOMPARE(farm.line9898Expenses.m_value, 30000.0);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("farm.r24"));
        QCOMPARE(family->saveToFile(CString(path), 2), 0);
        int code = -1;
        std::unique_ptr<CFamilyTaxData> reopened(CFamilyTaxData::serializeFromFile(CString(path), code));
        QCOMPARE(code, 0);
        reopened->Calculate(0, nullptr);
        IndividualTaxData* again = reopened->getTaxpayer();
        QCOMPARE(again->GetT1()->line14100FarmingNet.m_value, 20000.0);
        auto* read = qobject_cast<TaxData_T2042New*>(again->GetFormData(FORM_T2042, false));
        QVERIFY(read);
        QCOMPARE(read->line9898Expenses.m_value, 30000.0);
    }

    // Capital cost allowance cannot create or increase a rental loss
    // (T776, Area A and line 9936: the CCA claimed is at most the net income
    // before it). Rents 20,000, property taxes 4,000 and utilities 6,000:
    // 10,000 left; a claim of 12,000 deducts 10,000.00, line 12600 is 0.00,
    // and the box and Validate say so. A claim of 8,000 deducts 8,000 and
    // says nothing (line 12600 2,000.00).
    void rentalCcaAboveTheRentIsSaid_data()
    {
        QTest::addColumn<double>("claimed");
        QTest::addColumn<double>("deducted");
        QTest::addColumn<double>("line12600");
        QTest::newRow("more than the rent left") << 12000.0 << 10000.0 << 0.0;
        QTest::newRow("within the rent left") << 8000.0 << 8000.0 << 2000.0;
    }
    void rentalCcaAboveTheRentIsSaid()
    {
        QFETCH(double, claimed);
        QFETCH(double, deducted);
        QFETCH(double, line12600);
        start();
        auto& rental = addForm<TaxData_T776New>(*person, FORM_T776);
        rental.line8141GrossRents.m_value = 20000;
        rental.line9180PropertyTaxes.m_value = 4000;
        rental.line9220Utilities.m_value = 6000;
        QVERIFY(rental.line9936CCA.setText(QString::number(claimed)));
        calculate();
        QCOMPARE(rental.CCADeducted.m_value, deducted);
        QCOMPARE(rental.NetResult.m_value, line12600);
        QCOMPARE(t1->line12600NetRental.m_value, line12600);
        QCOMPARE(rental.line9936CCA.m_value, claimed);
        const QString note = rental.boxNote(rental.line9936CCA);
        const QStringList messages = personMessages(*person);
        if (claimed == deducted) {
            QVERIFY2(note.isEmpty(), qPrintable(note));
            QVERIFY(messages.filter(QStringLiteral("Capital cost allowance deducted")).isEmpty());
            return;
        }
        QVERIFY2(note.startsWith(QStringLiteral("Capital cost allowance deducted: 10,000.00 of the 12,000.00 claimed. "
                                                "Capital cost allowance cannot create or increase a rental loss")),
                 qPrintable(note));
        QVERIFY2(note.contains(QStringLiteral("no capital cost allowance schedule")), qPrintable(note));
        QVERIFY2(messages.contains(note), qPrintable(messages.join(QLatin1Char('\n'))));
    }

    // A limit typed on the RRSP interview and then set back to 0 is 0: it
    // holds on the page and on Schedule 7 after the calculation, and the
    // 5,000 of contributions stop deducting (line 20800 is the lesser of
    // the contributions and the limit, Schedule 7 line 10). A limit typed
    // over another one is taken the same way.
    void rrspLimitTypedAgainIsTaken_data()
    {
        QTest::addColumn<double>("secondLimit");
        QTest::addColumn<double>("line20800");
        QTest::newRow("set back to 0") << 0.0 << 0.0;
        QTest::newRow("lowered to 3,000") << 3000.0 << 3000.0;
    }
    void rrspLimitTypedAgainIsTaken()
    {
        QFETCH(double, secondLimit);
        QFETCH(double, line20800);
        start();
        addT4(60000, 3361.75);
        auto* w = qobject_cast<TaxData_RRSPContrib*>(person->GetWizData(TAXWIZARD_RRSP, true));
        QVERIFY(w);
        QVERIFY(w->OwnPriorYearContributions.setText(QStringLiteral("5000")));
        QVERIFY(w->RRSPDeductionLimit.setText(QStringLiteral("10000")));
        family->Calculate(FROM_TAXWIZARD, w);
        QCOMPARE(t1->line20800RrspDeduction.m_value, 5000.0);
        QVERIFY(w->RRSPDeductionLimit.setText(QString::number(secondLimit, 'f', 2)));
        family->Calculate(FROM_TAXWIZARD, w);
        auto* sch7 = qobject_cast<TaxData_Sch7*>(person->GetFormData(FORM_SCH7, false));
        QVERIFY(sch7);
        QCOMPARE(sch7->RRSPDeductionLimit.m_value, secondLimit);
        QCOMPARE(w->RRSPDeductionLimit.m_value, secondLimit);
        QCOMPARE(t1->line20800RrspDeduction.m_value, line20800);
    }
};

QTEST_GUILESS_MAIN(TestEveryBox)
#include "tst_everybox.moc"
