// Tools that restructure the open return (province, de-couple) and those
// that work on a scratch copy of it (optimisation, tax planning).
#include "workspace/form_return.h"

#include "app/mywaitcursor.h"
#include "app/tabwndapp.h"
#include "companion/forms/catalogue.h"
#include "companion/rules/money.h"
#include "dialogs/dlgchangeprov.h"
#include "dialogs/dlgdecouplereturn.h"
#include "dialogs/dlgoptimizereturn.h"
#include "dialogs/dlgtaxplanning.h"
#include "dialogs/shareamtdlg.h"
#include "model/cfamilytaxdata.h"
#include "model/coupledsplit.h"
#include "model/medicalclaim.h"
#include "model/provincechangecheck.h"
#include "model/returnchanges.h"
#include "workspace/folderview.h"
#include "workspace/mainwindow.h"
#include "workspace/ui_form_return.h"

#include <QComboBox>
#include <QStatusBar>
#include <QCoreApplication>

#include <memory>

namespace {

// A deep copy of the family, freed with its data when it goes.
struct ScratchFamily
{
    explicit ScratchFamily(const CFamilyTaxData& from)
        : family(std::make_unique<CFamilyTaxData>(from.mode()))
    {
        *family = from;
    }
    ~ScratchFamily() { family->FreeData(); }
    ScratchFamily(const ScratchFamily&) = delete;
    ScratchFamily& operator=(const ScratchFamily&) = delete;

    std::unique_ptr<CFamilyTaxData> family;
};

} // namespace

void Form_Return::taxReturnChangeProvince()
{
    IndividualTaxData* person = m_pFamilyData ? m_pFamilyData->getCurIndvTaxData() : nullptr;
    if (!person)
        return;
    DataDlgChangeProv record;
    if (runChangeProvinceWizard(record, this) != 1)
        return;
    const int from = person->m_province;
    const int to = record.fld_NewTaxProv.m_value;
    const bool both = record.fld_ChgBoth.m_value == 0;
    if (to == from) {
        TabWndApp::gAppInformation(tr("Tax return province is not changed!"), this);
        return;
    }
    // A return is only ever moved into a province this program calculates.
    if (!IsProvinceSupported(to)) {
        TabWndApp::gAppInformation(tr("Tax Province is not supported!"), this);
        return;
    }
    const QStringList losing = provincialFormsWithEntries(*m_pFamilyData, to, both);
    if (!losing.isEmpty()
        && !TabWndApp::gAppQuestion(tr("These provincial forms hold data that the change of province deletes:\n%1\n\n"
                                       "Do you want to change the province?")
                                        .arg(losing.join(QLatin1Char('\n'))),
                                    this))
        return;
    // The change deletes forms: the return as it was can be kept in its
    // file first.
    CString written;
    if (isChanged() && !settleUnsavedChanges(UnsavedOccasion::ChangeProvince, written))
        return;
    const QStringList t4s = t4sEmployedIn(*m_pFamilyData, from, both);
    // The pages may be bound to forms the change deletes: they go first.
    destroyFormTabs();
    {
        // The new province's forms and their figures are one change of the
        // return: the tree and the results follow its announcement.
        ReturnChangeGuard change(m_pFamilyData->changes());
        m_pFamilyData->ChangeProvince(from, to, both ? 1 : 0);
        m_pFamilyData->Calculate(0, nullptr);
    }
    if (m_listPages.empty())
        showT1();
    TabWndApp::gAppInformation(
        tr("Tax return file is changed to the new province, you need to save file the confirm the changes."), this);
    // The slips stay as the employer wrote them; the user is told which
    // still name the province left.
    if (!t4s.isEmpty())
        TabWndApp::gAppInformation(
            tr("These T4 slips keep %1 as the province of employment (box 10):\n%2\n\nIf the work was done in %3, "
               "change box 10 on each slip.")
                .arg(QString::fromUtf8(getProvName(from)), t4s.join(QLatin1Char('\n')),
                     QString::fromUtf8(getProvName(to))),
            this);
}

void Form_Return::deCoupleReturn()
{
    if (!m_pFamilyData || !m_pFamilyData->IsCoupledReturn())
        return;
    CString taxpayerName, spouseName;
    m_pFamilyData->getTaxpayer()->getFedStringClaimed(17, taxpayerName);
    m_pFamilyData->getSpouse()->getFedStringClaimed(17, spouseName);
    DlgDeCoupleReturn dialog(taxpayerName, spouseName, this);
    dialog.setWindowTitle(tr("De-Couple Tax Return"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The page leaves the coupled file for a new single return: changes not
    // saved to it would be lost without a word.
    CString written;
    if (isChanged() && !settleUnsavedChanges(UnsavedOccasion::DeCouple, written))
        return;

    MyWaitCursor wait;
    m_bSwitching = true;
    // Nothing may stay bound to the person whose data go.
    destroyFormTabs();
    m_pCurForm = nullptr;
    m_shown = ShownKey();
    {
        // The person who stays and the figures of the single return are one
        // change of the return: the tree lists that person's items and the
        // results follow its announcement.
        ReturnChangeGuard change(m_pFamilyData->changes());
        m_pFamilyData->DecoupleReturn(dialog.keptPerson() == 1);
        m_pFamilyData->Calculate(-1, nullptr);
    }
    // The person chooser offers the one person left.
    m_pFamilyData->fillComboBox(ui->comboBox, false);
    ui->treeFolderView->ShowItem(FROM_FORM, 0);
    // The coupled file on disk stays as it was: the single return is new.
    setFilepath(nullptr);
    m_bSwitching = false;
    showT1();
}

void Form_Return::optimizeReturn()
{
    if (!m_pFamilyData)
        return;
    DataShareAmtDlg amounts;
    // Only looked up: the open return gains no form from a look at it.
    const ShareableLookup lookup = readShareableAmounts(*m_pFamilyData, amounts);
    if (lookup.start == ShareableStart::NotCoupled) {
        TabWndApp::gAppInformation(
            tr("Right now, optimize function is only targeted coupled tax return for married/common-law tax returns."),
            nullptr);
        return;
    }
    if (lookup.start == ShareableStart::TransfererUnknown) {
        TabWndApp::gAppInformation(tr("Please answer who is the pension transferer in form T1032 first."), nullptr);
        return;
    }
    if (runShareAmountsWizard(amounts, m_pFamilyData, this) != QDialog::Accepted)
        return;

    double chosenPension = 0.0;
    int medicalClaimant = -1; // weighed by the optimiser: who claims the couple's medical expenses
    {
        ScratchFamily scratch(*m_pFamilyData);
        {
            MyWaitCursor wait;
            // The window keeps painting while the optimiser recalculates.
            OptimizeRun run([](int) {
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                return true;
            });
            scratch.family->DoCoupledReturnOptimize(&amounts, &run);
        }
        DlgOptimizeReturn dialog(scratch.family.get(), &amounts, this, m_pFamilyData);
        if (dialog.exec() != QDialog::Accepted)
            return;
        chosenPension = dialog.chosenPension();
        if (dialog.medicalWeighed())
            medicalClaimant = dialog.bestMedicalClaimant();
    }

    MyWaitCursor wait;
    // Only the pension split and the medical expenses' claimant come back (the optimiser's, or the one the
    // user chose in the dialog), on the T1032 forms the couple has or that
    // the split adds; the return announces the change.
    const bool splitWritten = lookup.pensionSplittable && writePensionSplit(*m_pFamilyData, chosenPension);
    // And who claims the couple's medical expenses, as the best result has it.
    if (medicalClaimant >= 0)
        writeMedicalClaimant(*m_pFamilyData, medicalClaimant);
    // The whole return is recalculated and the tree, the pages and the
    // results follow it.
    onSignalCalc(nullptr, nullptr);
    // The dialog is gone: the status bar says what it left in the return.
    if (m_pMainWindow)
        m_pMainWindow->statusBar()->showMessage(
            splitWritten ? tr("Optimize: a pension split of %1 is set on both T1032 forms and the return is "
                              "recalculated")
                               .arg(QString::fromStdString(taxrules::formatAmountGrouped(chosenPension)))
                         : tr("Optimize: no pension split is written; the return is recalculated"));
}

void Form_Return::taxPlanning()
{
    if (!m_pFamilyData)
        return;
    ScratchFamily scratch(*m_pFamilyData);
    DlgTaxPlanning dialog(scratch.family.get(), this);
    dialog.exec();
}
