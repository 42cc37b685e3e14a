// The tools that work on a scratch copy of the open return, run from the
// real window: the optimisation of a coupled return and tax planning. The
// open return changes only when the user applies the optimiser's split.
#include <QtTest>
#include <QStatusBar>

#include "common/modalsteps.h"
#include "companion/core/numbertext.h"
#include "companion/forms/federal/minimumtax_split.h"
#include "companion/forms/schedules/taxdata_sch7.h"
#include "companion/forms/schedules/taxdata_sch9.h"
#include "companion/forms/slips/slips_employment.h"
#include "workspace/folderview.h"
#include "companion/ui/styledwidgets.h"
#include "dialogs/dlgoptimizereturn.h"
#include "dialogs/dlgtaxplanning.h"
#include "e2e/usersteps.h"
#include "returnpagefixture.h"

#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QWizard>

using namespace returnpage;
using modalsteps::whenModal;

namespace {

constexpr int kSchedule9 = 9;
constexpr int kT1032 = 118;

TaxData_T1032_New* t1032(IndividualTaxData* person)
{
    return qobject_cast<TaxData_T1032_New*>(person->GetFormData(kT1032, false));
}

void addT4(IndividualTaxData* person, double income, double taxDeducted)
{
    auto& t4 = static_cast<TaxData_Slip_T4&>(*person->NewSlipData(kSlipT4, 0, 0)->data);
    t4.Province.m_value = kOntario;
    t4.box14EmploymentIncome.m_value = income;
    t4.box22IncomeTaxDeducted.m_value = taxDeducted;
}

// Both spouses elect a pension split on a T1032; pensioner 0 (taxpayer),
// 1 (spouse) or -1 (neither has answered which role is theirs).
void electSplit(CFamilyTaxData* family, int pensioner)
{
    IndividualTaxData* people[] = {family->getTaxpayer(), family->getSpouse()};
    for (int i = 0; i < 2; ++i) {
        if (!t1032(people[i]))
            people[i]->GetFormData(kT1032, true);
        t1032(people[i])->ElectorIndicator.m_value = pensioner < 0 ? -1 : i == pensioner ? 0 : 1;
    }
}

// A couple: the taxpayer earns 90,000 and receives a pension of 5,001.50
// (so at most 2,500.75 may be split), gives 100 to charity; the spouse has
// no income. Moving pension to the spouse always lowers the family's tax,
// so the optimiser's best split is all it may move.
CFamilyTaxData* pensionCouple()
{
    CFamilyTaxData* family = newFamily(coupledRecord());
    IndividualTaxData* taxpayer = family->getTaxpayer();
    addT4(taxpayer, 90000, 20000);
    auto& t4a = static_cast<TaxData_Slip_T4A&>(*taxpayer->NewSlipData(2, 0, 0)->data);
    t4a.box16Pension.m_value = 5001.50;
    electSplit(family, 0);
    qobject_cast<TaxData_Sch9*>(taxpayer->GetFormData(kSchedule9, true))->OtherDonations.m_value = 100;
    family->Calculate(-1, nullptr);
    return family;
}

// The Saskatchewan senior couple, with no T1032: the taxpayer, born 1956,
// has CPP 9,000, OAS 8,600 and a pension plan's life annuity (T4A box 16)
// of 30,000; the spouse, born 1958, CPP 6,000, OAS 8,600 and a RRIF of
// 12,000.
CFamilyTaxData* saskatchewanSeniors()
{
    NewReturnBasicData record = coupledRecord();
    record.TaxPronv = 12;
    record.TaxPronvSpouse = 12;
    record.dob = QDate(1956, 3, 14);
    record.dobSpouse = QDate(1958, 7, 2);
    record.sin = CString("046454286");
    record.sinSpouse = CString("130692544");
    CFamilyTaxData* family = newFamily(record);
    IndividualTaxData* people[] = {family->getTaxpayer(), family->getSpouse()};
    // A return ready to file but for its figures: what validation asks of
    // every return is answered.
    for (IndividualTaxData* person : people) {
        TaxData_T1New* t1 = person->GetT1();
        t1->FirstTimeFilerAnswer.m_value = choices::kNo;
        t1->AddressLine1.m_value = CString("1820 Hamilton Street");
        t1->City.m_value = CString("Regina");
        t1->MailingProvince.m_value = 12;
        t1->PostalCode.m_value = CString("S4P 2B8");
        t1->CitizenshipAnswer.m_value = choices::kYes;
        t1->ElectionsCanadaAnswer.m_value = choices::kNo;
        t1->ForeignPropertyAnswer.m_value = choices::kNo;
    }
    const double cpp[] = {9000, 6000};
    for (int i = 0; i < 2; ++i) {
        static_cast<TaxData_Slip_T4AP&>(*people[i]->NewSlipData(SLIP_T4AP, 0, 0)->data).box20Taxable.m_value = cpp[i];
        static_cast<CSlipData_T4AOAS&>(*people[i]->NewSlipData(SLIP_T4AOAS, 0, 0)->data).box18NetPension.m_value = 8600;
    }
    static_cast<TaxData_Slip_T4A&>(*people[0]->NewSlipData(SLIP_T4A, 0, 0)->data).box16Pension.m_value = 30000;
    static_cast<TaxData_Slip_T4RIF&>(*people[1]->NewSlipData(SLIP_T4RIF, 0, 0)->data).box16Taxable.m_value = 12000;
    family->Calculate(-1, nullptr);
    return family;
}

double familyBalance(const CFamilyTaxData* family)
{
    double taxpayer = 0, spouse = 0, total = 0;
    family->GetFamilyReturnStatus(taxpayer, spouse, total);
    return total;
}

QString labelText(QWidget* dialog, const char* name)
{
    if (auto* edit = dialog->findChild<QLineEdit*>(QString::fromLatin1(name)))
        return edit->text();
    auto* label = dialog->findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : QString();
}

int formCount(const CFamilyTaxData* family)
{
    int count = int(family->getTaxpayer()->m_formList.size());
    if (family->IsCoupledReturn())
        count += int(family->getSpouse()->m_formList.size());
    return count;
}

} // namespace

class TestAnalyseTools : public QObject
{
    Q_OBJECT
private slots:
    void singleReturnIsNotOptimised()
    {
        WindowFixture f;
        QVERIFY(f.ready);
        Form_Return* page = present(f, newFamily(singleRecord()));
        QVERIFY(page);
        const int forms = formCount(page->familyData());
        f.prompter->clear();
        bool wizardShown = false;
        whenModal<QWizard>([&](QWizard* wizard) {
            wizardShown = true;
            wizard->reject();
        });
        f.action("actionOptimize")->trigger();
        QCoreApplication::processEvents();
        QCOMPARE(f.promptTexts(), QStringList{"Right now, optimize function is only targeted coupled tax return "
                                              "for married/common-law tax returns."});
        QVERIFY(!wizardShown);
        QCOMPARE(formCount(page->familyData()), forms);
        QVERIFY(!page->isChanged());
        QVERIFY(!page->isChanged());
    }

    void pensionerMustBeNamed()
    {
        WindowFixture f;
        QVERIFY(f.ready);
        CFamilyTaxData* family = newFamily(coupledRecord());
        electSplit(family, -1);
        Form_Return* page = present(f, family);
        const int forms = formCount(family);
        f.prompter->clear();
        modalsteps::closeModalLater();
        bool wizardShown = false;
        whenModal<QWizard>([&](QWizard* wizard) {
            wizardShown = true;
            wizard->reject();
        });
        f.action("actionOptimize")->trigger();
        QVERIFY(!wizardShown);
        QCOMPARE(f.promptTexts(), QStringList{"Please answer who is the pension transferer in form T1032 first."});
        QCOMPARE(formCount(page->familyData()), forms);
        QVERIFY(!page->isChanged());
    }

    // Cancelling at either step leaves the open return as it was: no
    // Schedule 9 appears for a spouse without one.
    void cancelledOptimisationChangesNothing_data()
    {
        QTest::addColumn<bool>("atResult");
        QTest::newRow("wizard cancelled") << false;
        QTest::newRow("No Change and Close") << true;
    }

    void cancelledOptimisationChangesNothing()
    {
        QFETCH(bool, atResult);
        WindowFixture f;
        QVERIFY(f.ready);
        Form_Return* page = present(f, newFamily(coupledRecord()));
        CFamilyTaxData* family = page->familyData();
        QVERIFY(!family->getTaxpayer()->GetFormData(kSchedule9, false));
        const QString status = statusText(f);
        modalsteps::closeModalLater();
        whenModal<QWizard>([atResult](QWizard* wizard) {
            wizard->findChild<DoubleLineEdit*>("fld_Donation_3")->setText("300");
            if (atResult)
                QTest::mouseClick(wizard->button(QWizard::FinishButton), Qt::LeftButton);
            else
                wizard->reject();
        });
        bool resultShown = false;
        if (atResult)
            whenModal<DlgOptimizeReturn>([&](DlgOptimizeReturn* dialog) {
                resultShown = true;
                QTest::mouseClick(dialog->findChild<QPushButton*>("btnClose"), Qt::LeftButton);
            });
        f.action("actionOptimize")->trigger();
        QCOMPARE(resultShown, atResult);
        QVERIFY(!family->getTaxpayer()->GetFormData(kSchedule9, false));
        QVERIFY(!family->getSpouse()->GetFormData(kSchedule9, false));
        QVERIFY(!page->isChanged());
        QCOMPARE(statusText(f), status);
    }

    void setT1032WritesTheBestSplit()
    {
        WindowFixture f;
        QVERIFY(f.ready);
        Form_Return* page = present(f, pensionCouple());
        CFamilyTaxData* family = page->familyData();
        QCOMPARE(t1032(family->getTaxpayer())->MaxSplit.m_value, 2500.75);
        QVERIFY(!page->isChanged());
        modalsteps::closeModalLater(60000);
        QString claimed;
        whenModal<QWizard>([&](QWizard* wizard) {
            claimed = wizard->findChild<DoubleLineEdit*>("fld_Donation_1_Claimed")->text();
            wizard->findChild<DoubleLineEdit*>("fld_Donation_1")->setText("100");
            wizard->findChild<DoubleLineEdit*>("fld_Donation_3")->setText("301");
            QTest::mouseClick(wizard->button(QWizard::FinishButton), Qt::LeftButton);
        });
        QString title, pension, donation;
        double best = 0.0;
        whenModal<DlgOptimizeReturn>([&](DlgOptimizeReturn* dialog) {
            title = labelText(dialog, "lblBestResultTitle");
            pension = labelText(dialog, "edtPension");
            donation = labelText(dialog, "edtDonation1");
            best = dialog->bestPension();
            dialog->grab().save(modalsteps::artefactPath("optimize-from-window.png"));
            // Exploring another split and going back with Re-Calculate
            // applies the best split found.
            dialog->findChild<QSlider*>("sldPensionSplit")->setValue(100);
            QTest::mouseClick(dialog->findChild<QPushButton*>("btnReCalc"), Qt::LeftButton);
            QTest::mouseClick(dialog->findChild<QPushButton*>("btnOptimize"), Qt::LeftButton);
        });
        f.action("actionOptimize")->trigger();
        QCOMPARE(claimed, DoubleLineEdit::formatAmount(100));
        QCOMPARE(best, 2500.75);
        QCOMPARE(title, QString("Best Result: pension split = [2500.75]"));
        QCOMPARE(pension, QString("2500.00"));
        QCOMPARE(donation, QString("250.00"));
        for (IndividualTaxData* person : {family->getTaxpayer(), family->getSpouse()}) {
            QCOMPARE(t1032(person)->line10321SplitAmount.m_value, 2500.75);
            QCOMPARE(t1032(person)->line10322Election.m_value, 1);
        }
        // Recalculated: the split reached the spouse's income and the results.
        QCOMPARE(family->getSpouse()->GetT1()->line11600ElectedSplitPension.m_value, 2500.75);
        QCOMPARE(statusText(f), QString(family->GetReturnStatusString(IndividualTaxData::kStatusOnScreen)));
        QVERIFY(page->isChanged());
        // The status bar says what was written.
        QCOMPARE(f.window->statusBar()->currentMessage(),
                 QString("Optimize: a pension split of 2,500.75 is set on both T1032 forms and the return is "
                         "recalculated"));
        QVERIFY(f.window->grab().save(modalsteps::artefactPath("optimize-set-status.png")));
    }

    // A couple that never added a T1032: Optimize still considers the split,
    // and "Set T1032 and Close" puts both forms in the return; the tree
    // shows the new form and the return validates without a finding.
    void optimiseSplitsPensionWithoutT1032()
    {
        WindowFixture f;
        QVERIFY(f.ready);
        Form_Return* page = present(f, saskatchewanSeniors());
        CFamilyTaxData* family = page->familyData();
        QVERIFY(!t1032(family->getTaxpayer()) && !t1032(family->getSpouse()));
        QVERIFY(!rowOf(page->folderView(), FROM_FORM, kT1032));
        const double before = familyBalance(family);
        modalsteps::closeModalLater(120000);
        QString pensionShown;
        bool pensionEnabled = true;
        whenModal<QWizard>([&](QWizard* wizard) {
            auto* pension = wizard->findChild<DoubleLineEdit*>("fld_Pension_1");
            pensionShown = pension->text();
            pensionEnabled = pension->isEnabled();
            QTest::mouseClick(wizard->button(QWizard::FinishButton), Qt::LeftButton);
        });
        QString title, familyBest, bestFirst, maxPension, nothingMoved;
        whenModal<DlgOptimizeReturn>([&](DlgOptimizeReturn* dialog) {
            title = labelText(dialog, "lblBestResultTitle");
            familyBest = labelText(dialog, "lblFamilyBest");
            bestFirst = labelText(dialog, "lblBestResult1");
            maxPension = labelText(dialog, "lblMaxPension");
            nothingMoved = labelText(dialog, "lblNothingMoved");
            dialog->grab().save(modalsteps::artefactPath("optimize-pension-without-t1032.png"));
            QTest::mouseClick(dialog->findChild<QPushButton*>("btnOptimize"), Qt::LeftButton);
        });
        f.action("actionOptimize")->trigger();
        // Half of the taxpayer's 30,000 of eligible pension may be split.
        QCOMPARE(pensionShown, DoubleLineEdit::formatAmount(15000));
        QVERIFY(!pensionEnabled);
        QCOMPARE(maxPension, QString("15000.00"));
        QCOMPARE(title, QString("Best Result: pension split = [15000.00]"));
        QVERIFY(nothingMoved.isEmpty());
        // Read as the status bar reads; the split pension counted once:
        // 47,600 + 26,600 = 74,200 of family income.
        QVERIFY2(familyBest.startsWith(QLatin1String("[Total Income]=74,200.00 [Net Income]=74,200.00")),
                 qPrintable(familyBest));
        QVERIFY2(bestFirst.startsWith(QLatin1String("[Total Income]=47,600.00 [Net Income]=32,600.00")),
                 qPrintable(bestFirst));

        TaxData_T1032_New* mine = t1032(family->getTaxpayer());
        TaxData_T1032_New* theirs = t1032(family->getSpouse());
        QVERIFY(mine && theirs);
        QCOMPARE(mine->ElectorIndicator.m_value, 0);
        QCOMPARE(theirs->ElectorIndicator.m_value, 1);
        for (TaxData_T1032_New* form : {mine, theirs}) {
            QCOMPARE(form->line10322Election.m_value, 1);
            QCOMPARE(form->line10321SplitAmount.m_value, 15000.0);
        }
        QCOMPARE(family->getSpouse()->GetT1()->line11600ElectedSplitPension.m_value, 15000.0);
        // The federal part alone lowers the balance by 73.69 (the
        // taxpayer's age amount no longer reduced: 15 % of 15 % x 3,275).
        QVERIFY2(familyBalance(family) < before - 73.68,
                 qPrintable(QStringLiteral("%1 -> %2").arg(before).arg(familyBalance(family))));
        // The tree followed the return's own announcement.
        QVERIFY(rowOf(page->folderView(), FROM_FORM, kT1032));
        QCOMPARE(statusText(f), QString(family->GetReturnStatusString(IndividualTaxData::kStatusOnScreen)));
        QVERIFY(page->isChanged());

        // Validation finds nothing to report on either return (the question
        // about errors would be answered No and the count returned).
        f.prompter->clear();
        QCOMPARE(int(page->ValidateTaxReturn(2, true, true)), 0);
        QVERIFY2(f.promptTexts().join(QLatin1Char('|')).contains(QLatin1String("passes validation check")),
                 qPrintable(f.promptTexts().join(QLatin1Char('|'))));
    }

    // The Saskatchewan couple through the real Optimize dialog: each spouse's
    // shareable pension is its own limit; the dialog shows the return as it
    // stands, the best result and the saving; a split typed in the box
    // moves the copy exactly as the slider does, one above the limit is
    // refused with a message, "Set T1032 and Close" writes nothing while the
    // box holds the refused amount, and applies the split typed once the box
    // holds it: the box and the T1032 agree. The T1032 pages of the split couple then show each person's
    // own tax first and the computed joint figures read-only.
    void typedSplitMovesAsTheSliderAndIsApplied()
    {
        WindowFixture f;
        QVERIFY(f.ready);
        f.window->resize(1100, 800);
        Form_Return* page = present(f, saskatchewanSeniors());
        CFamilyTaxData* family = page->familyData();
        const QString asItStands = family->GetFamilyReturnStatusString();
        modalsteps::closeModalLater(120000);
        QString shareable1, shareable2;
        whenModal<QWizard>([&](QWizard* wizard) {
            shareable1 = wizard->findChild<DoubleLineEdit*>("fld_Pension_1")->text();
            shareable2 = wizard->findChild<DoubleLineEdit*>("fld_Pension_2")->text();
            wizard->grab().save(modalsteps::artefactPath("optimize-shareable-own-limits.png"));
            QTest::mouseClick(wizard->button(QWizard::FinishButton), Qt::LeftButton);
        });
        struct Shown
        {
            QString family, first, second, title, box;
            int slider = -1;
            bool operator==(const Shown& o) const
            {
                return family == o.family && first == o.first && second == o.second && title == o.title &&
                       box == o.box && slider == o.slider;
            }
        };
        auto shown = [](QWidget* dialog) {
            return Shown{labelText(dialog, "lblFamilyChosen"), labelText(dialog, "lblChosenResult1"),
                         labelText(dialog, "lblChosenResult2"), labelText(dialog, "lblChosenTitle"),
                         labelText(dialog, "edtPension"), dialog->findChild<QSlider*>("sldPensionSplit")->value()};
        };
        auto type = [](QWidget* dialog, const QString& text) {
            auto* box = dialog->findChild<QLineEdit*>("edtPension");
            QApplication::setActiveWindow(dialog);
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, text);
            QTest::keyClick(box, Qt::Key_Tab);
            QApplication::processEvents();
        };
        QString currentFamily, bestFamily, bestSaving, chosenSaving, refusal, boxAfterRefusal;
        QString refusalAtSet, boxAtSet;
        bool refusalShown = false, openAfterRefusedSet = false;
        Shown typed, slid, afterRefusal;
        double scratchSplit = 0.0;
        whenModal<DlgOptimizeReturn>([&](DlgOptimizeReturn* dialog) {
            currentFamily = labelText(dialog, "lblFamilyResult");
            bestFamily = labelText(dialog, "lblFamilyBest");
            bestSaving = labelText(dialog, "lblBestSaving");
            dialog->grab().save(modalsteps::artefactPath("optimize-as-it-stands-and-saving.png"));
            type(dialog, QStringLiteral("3000"));
            typed = shown(dialog);
            chosenSaving = labelText(dialog, "lblChosenSaving");
            scratchSplit = dialog->chosenPension();
            dialog->grab().save(modalsteps::artefactPath("optimize-typed-3000.png"));
            // The slider taken away and back to 3,000.
            auto* slider = dialog->findChild<QSlider*>("sldPensionSplit");
            slider->setValue(4000);
            slider->setValue(3000);
            slid = shown(dialog);
            // Above the limit of 15,000: refused, the split stays.
            type(dialog, QStringLiteral("15000.01"));
            refusal = labelText(dialog, "lblPensionRefused");
            refusalShown = dialog->findChild<QLabel*>("lblPensionRefused")->isVisible();
            afterRefusal = shown(dialog);
            boxAfterRefusal = labelText(dialog, "edtPension");
            dialog->grab().save(modalsteps::artefactPath("optimize-typed-above-limit.png"));
            // Set with the refused amount in the box: nothing is written.
            QTest::mouseClick(dialog->findChild<QPushButton*>("btnOptimize"), Qt::LeftButton);
            QApplication::processEvents();
            openAfterRefusedSet = dialog->isVisible() && dialog->result() == QDialog::Rejected;
            refusalAtSet = labelText(dialog, "lblPensionRefused");
            dialog->grab().save(modalsteps::artefactPath("optimize-set-with-refused-amount.png"));
            // Corrected: Set writes what the box shows.
            type(dialog, QStringLiteral("3000"));
            boxAtSet = labelText(dialog, "edtPension");
            QTest::mouseClick(dialog->findChild<QPushButton*>("btnOptimize"), Qt::LeftButton);
        });
        f.action("actionOptimize")->trigger();

        // Half of each spouse's own eligible pension: the taxpayer's 30,000
        // (T4A box 16) and the spouse's 12,000 RRIF at 66.
        QCOMPARE(shareable1, DoubleLineEdit::formatAmount(15000));
        QCOMPARE(shareable2, DoubleLineEdit::formatAmount(6000));
        // The return as it stands, with no split, and the saving of the
        // best split by hand: federal 15 % of the 15 % of 3,275 of the
        // taxpayer's age amount no longer lost (73.69, as in the model
        // test), Saskatchewan 10.5 % of the 15 % of the 5,667 by which the
        // taxpayer's net income of 47,600 exceeds the SK428 age amount's
        // threshold of 41,933 (0.105 x 850.05 = 89.26); the spouse stays
        // under both thresholds (41,600 with the split of 15,000):
        // 73.69 + 89.26 = 162.95.
        QCOMPARE(currentFamily, asItStands);
        QVERIFY2(currentFamily.startsWith(QLatin1String("[Total Income]=74,200.00 [Net Income]=74,200.00")),
                 qPrintable(currentFamily));
        QVERIFY(bestFamily != currentFamily);
        QCOMPARE(bestSaving, QString("Saving against the return as it stands: 162.95"));
        // Typed and slid give the same figures.
        QCOMPARE(typed.slider, 3000);
        QCOMPARE(typed.box, QString("3000.00"));
        QCOMPARE(typed.title, QString("Result at the chosen split: pension split = [3000.00]"));
        QVERIFY2(typed == slid, qPrintable(typed.family + " | " + slid.family));
        QCOMPARE(scratchSplit, 3000.0);
        // At 3,000 the taxpayer's net income of 44,600 is still 275 above
        // the federal threshold and 2,667 above Saskatchewan's: the saving
        // is less than the best one.
        QVERIFY2(chosenSaving.startsWith(QLatin1String("Saving against the return as it stands: ")) &&
                     chosenSaving != bestSaving,
                 qPrintable(chosenSaving));
        QVERIFY(refusalShown);
        QVERIFY2(refusal.contains(QLatin1String("15,000.01 is more than the 15,000.00 that may be split")),
                 qPrintable(refusal));
        QVERIFY(afterRefusal.family == typed.family && afterRefusal.slider == 3000);
        QCOMPARE(boxAfterRefusal, QString("15000.01"));
        QVERIFY(openAfterRefusedSet);
        QVERIFY2(refusalAtSet.contains(QLatin1String("15,000.01 is more than the 15,000.00 that may be split")) &&
                     refusalAtSet.contains(QLatin1String("Nothing was written")),
                 qPrintable(refusalAtSet));
        QCOMPARE(boxAtSet, QString("3000.00"));

        // What was typed is what the return now splits.
        TaxData_T1032_New* mine = t1032(family->getTaxpayer());
        TaxData_T1032_New* theirs = t1032(family->getSpouse());
        QVERIFY(mine && theirs);
        for (TaxData_T1032_New* form : {mine, theirs})
            QCOMPARE(form->line10321SplitAmount.m_value, 3000.0);
        QCOMPARE(family->getTaxpayer()->GetT1()->line21000SplitPensionDeduction.m_value, 3000.0);
        QCOMPARE(family->getSpouse()->GetT1()->line11600ElectedSplitPension.m_value, 3000.0);

        // The T1032 page of each spouse: its own tax as "Your income tax".
        auto taxOf = [](IndividualTaxData* person) {
            const TaxData_T1New* t1 = person->GetT1();
            return t1->line42000NetFederalTax.m_value + t1->line42800ProvincialTax.m_value +
                   t1->line42100CppSelfEmployedPayable.m_value;
        };
        const int people[] = {CFamilyTaxData::kTaxpayer, CFamilyTaxData::kSpouse};
        for (int person : people) {
            QVERIFY(usersteps::switchTo(page, person));
            QVERIFY(usersteps::showForm(page, kT1032));
            IndividualTaxData* own = person == CFamilyTaxData::kTaxpayer ? family->getTaxpayer() : family->getSpouse();
            IndividualTaxData* other = own == family->getTaxpayer() ? family->getSpouse() : family->getTaxpayer();
            double shownOwn = 0, shownSpouse = 0, shownMonths = 0, shownMaximum = 0, shownPension = 0;
            QVERIFY(parseAmountText(usersteps::shownText(page, "OwnTax"), &shownOwn, QLocale::c()));
            QVERIFY(parseAmountText(usersteps::shownText(page, "SpouseTax"), &shownSpouse, QLocale::c()));
            QVERIFY(parseAmountText(usersteps::shownText(page, "JointAmount3"), &shownMonths, QLocale::c()));
            QVERIFY(parseAmountText(usersteps::shownText(page, "JointAmount2"), &shownMaximum, QLocale::c()));
            QVERIFY(parseAmountText(usersteps::shownText(page, "JointAmount1"), &shownPension, QLocale::c()));
            QCOMPARE(shownOwn, taxOf(own));
            QCOMPARE(shownSpouse, taxOf(other));
            QCOMPARE(shownMonths, 12.0);
            QCOMPARE(shownMaximum, 15000.0);
            QCOMPARE(shownPension, 30000.0);
            for (const char* computed : {"JointAmount1", "JointAmount2", "JointAmount3", "OwnTax", "SpouseTax"}) {
                auto* line = qobject_cast<QLineEdit*>(usersteps::editorOf(page, QString::fromLatin1(computed)));
                QVERIFY2(line && line->isReadOnly(), computed);
            }
            QVERIFY(usersteps::keepPicture(f.window, "t1032-pages",
                                           person == CFamilyTaxData::kTaxpayer ? "pensioner" : "transferee"));
        }
    }

    // Planning works on a copy: whatever is tried, the open return and its
    // status stay; opened again it starts from the open return.
    void planningLeavesTheReturnAlone()
    {
        WindowFixture f;
        QVERIFY(f.ready);
        CFamilyTaxData* family = newFamily(coupledRecord());
        addT4(family->getTaxpayer(), 60000, 9000);
        auto* sch7 = qobject_cast<TaxData_Sch7*>(family->getTaxpayer()->GetFormData(7, true));
        sch7->RRSPDeductionLimit.m_value = 5000.40;
        sch7->OwnPriorYearContributions.m_value = 3000;
        family->getTaxpayer()->GetT1()->line13000NotOnSlip.m_value = 1200;
        family->Calculate(-1, nullptr);
        Form_Return* page = present(f, family);
        const QString status = statusText(f);
        const QString ownStatus = family->getCurIndvTaxData()->GetReturnStatusString(0);
        modalsteps::closeModalLater();
        QStringList firstBefore, secondBefore, after;
        whenModal<DlgTaxPlanning>([&](DlgTaxPlanning* dialog) {
            firstBefore << labelText(dialog, "lblResult1_2") << labelText(dialog, "lblResult3_2");
            QCOMPARE(labelText(dialog, "edtRRSPMax"), QString("5000"));
            dialog->findChild<QSlider*>("sldRRSP")->setValue(5000);
            dialog->findChild<QSlider*>("sldIncome")->setValue(0);
            auto* deduction = dialog->findChild<QLineEdit*>("edtDeductionMax");
            deduction->setText("2000");
            emit deduction->editingFinished();
            dialog->findChild<QSlider*>("sldDeduction")->setValue(2000);
            after << labelText(dialog, "lblResult1_1");
            dialog->grab().save(modalsteps::artefactPath("tax-planning-from-window.png"));
            dialog->reject();
        });
        f.action("actionTax_Planning")->trigger();
        QVERIFY(!page->isChanged());
        QCOMPARE(statusText(f), status);
        QCOMPARE(sch7->OwnPriorYearContributions.m_value, 3000.0);
        QCOMPARE(family->getTaxpayer()->GetT1()->line13000NotOnSlip.m_value, 1200.0);
        QCOMPARE(firstBefore.first(), "Ann Lee - " + ownStatus);
        QCOMPARE(firstBefore.last(), "Family Result - " + family->GetFamilyReturnStatusString());
        QVERIFY(after.first() != firstBefore.first());

        whenModal<DlgTaxPlanning>([&](DlgTaxPlanning* dialog) {
            secondBefore << labelText(dialog, "lblResult1_2") << labelText(dialog, "lblResult3_2");
            QCOMPARE(labelText(dialog, "lblResult1_1"), secondBefore.first());
            dialog->reject();
        });
        f.action("actionTax_Planning")->trigger();
        QCOMPARE(secondBefore, firstBefore);
    }
};

QTEST_APPLESS_MAIN(TestAnalyseTools)
#include "tst_analysetools.moc"
