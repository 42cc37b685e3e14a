// Validation of the open return: the model's records shown in the
// "Validation Result" dialog, and the confirmations before filing offered
// when nothing was found.
#include "workspace/form_return.h"

#include <list>

#include "app/tabwndapp.h"
#include "dialogs/dlgvalidationmsgs.h"
#include "model/cfamilytaxdata.h"
#include "model/prefilingconfirm.h"
#include "model/validationrecord.h"
#include "model/validationtarget.h"
#include "workspace/folderview.h"
#include "workspace/treeitem.h"
#include "workspace/ui_form_return.h"

#include <QComboBox>

namespace {

constexpr ENUMTYPE_FORM kT1135 = 101;

// Frees the records however the command ends.
struct OwnedRecords
{
    DlgValidationMsgs::Records list;
    ~OwnedRecords()
    {
        for (auto* record : list)
            delete record;
    }
};

bool hasNotes(const DlgValidationMsgs::Records& records)
{
    for (const auto* record : records)
        if (record && isNoteRecord(*record) && !record->messages.empty())
            return true;
    return false;
}

} // namespace

int Form_Return::ValidateTaxReturn(unsigned char edition, bool offerWarnings, bool askFirst)
{
    CFamilyTaxData* family = familyData();
    if (!family)
        return 0;
    OwnedRecords first, second;
    CString firstName, secondName;
    const bool coupled = family->IsCoupledReturn();
    quint64 count = 0;
    if (coupled) {
        // The current person first, with the checks between the spouses.
        const bool spouseCurrent = family->getCurIndv() == CFamilyTaxData::kSpouse;
        count = family->ValidateTaxReturn(edition, first.list, firstName, spouseCurrent, true) +
                family->ValidateTaxReturn(edition, second.list, secondName, !spouseCurrent, false);
    } else {
        count = family->ValidateTaxReturn(edition, first.list, firstName, false, false);
    }

    // A return whose only findings are notes of what the program does not
    // compute passes: the validation command lists them, filing and
    // printing go on (the filing roads ask about them once themselves).
    const bool onlyNotes = count == 0 && (hasNotes(first.list) || hasNotes(second.list));
    if (count > 0 || (offerWarnings && onlyNotes)) {
        if (count > 0 && askFirst &&
            !TabWndApp::gAppChoice(
                tr("This return contains validation errors. Do you want to view the validation errors?"),
                tr("Show the errors"), tr("Don't show them"), nullptr))
            return int(count);
        // The people of the tabs, as listed: the current one first.
        const int current = family->getCurIndv();
        const int other = current == CFamilyTaxData::kSpouse ? CFamilyTaxData::kTaxpayer : CFamilyTaxData::kSpouse;
        DlgValidationMsgs dialog(this);
        dialog.loadValErrors(firstName, first.list, coupled, secondName, second.list);
        dialog.resize(750, 650);
        dialog.exec();
        const DlgValidationMsgs::Chosen chosen = dialog.chosen();
        if (chosen.isChosen())
            goToValidationMessage(chosen.person == 0 ? current : other, chosen.source, chosen.itemType,
                                  chosen.itemId, chosen.message);
        if (count > 0 || chosen.isChosen())
            return int(count);
    }
    // Yes here shows the questions asked before filing, which the question
    // calls the warning message: the button answers it in its own words.
    // Nothing is filed here, so the boxes offer the next warning or a stop,
    // never to continue a filing.
    if (offerWarnings &&
        TabWndApp::gAppChoice(tr("This tax return passes validation check, there are no errors found.\n\nDo you "
                                 "want to view the warning message?"),
                              tr("View the warning message"), tr("Close"), nullptr)) {
        int reFile = 0;
        family->getFedAmountClaimed(2, reFile);
        PreFilingReview review;
        // The run ends with a word, whichever way: the last box otherwise
        // just closes, and a stop looks like the end of the warnings.
        if (family->AnyMsgBeforeDirerad(2, reFile != 0))
            TabWndApp::gAppInformation(tr("That was the last warning: the questions asked before filing have "
                                          "nothing more to show. Nothing was filed."),
                                       nullptr);
        else
            TabWndApp::gAppInformation(tr("You stopped at a warning. Nothing was filed; change the return if the "
                                          "warning calls for it, then Validate again."),
                                       nullptr);
    }
    return 0;
}

int Form_Return::ValidateTaxForm(unsigned char edition, ENUMTYPE_FORM type, bool showPass, bool askFirst)
{
    CFamilyTaxData* family = familyData();
    OwnedRecords records;
    // Only the T1135 has a validation of its own.
    const int count = family && type == kT1135 ? family->ValidateT1135(edition, records.list) : 0;
    if (count < 1) {
        if (showPass)
            TabWndApp::gAppInformation(tr("Form passes validation check, there are no errors found."), nullptr);
        return 0;
    }
    if (askFirst &&
        !TabWndApp::gAppChoice(tr("Form contains validation errors. Do you want to view the validation errors?"),
                               tr("Show the errors"), tr("Don't show them"), nullptr))
        return count;
    DlgValidationMsgs dialog(this);
    dialog.loadValErrors(QStringLiteral("T1135"), records.list, false, QString(), DlgValidationMsgs::Records());
    dialog.exec();
    const DlgValidationMsgs::Chosen chosen = dialog.chosen();
    if (chosen.isChosen())
        goToValidationMessage(family->getCurIndv(), chosen.source, chosen.itemType, chosen.itemId, chosen.message);
    return count;
}

bool Form_Return::goToValidationMessage(int person, int source, int itemType, int itemId, const QString& message)
{
    CFamilyTaxData* family = familyData();
    if (!family)
        return false;
    IndividualTaxData* whose = person == CFamilyTaxData::kSpouse ? family->getSpouse() : family->getTaxpayer();
    if (!whose)
        return false;
    IndividualTaxData* spouse = whose == family->getSpouse() ? family->getTaxpayer() : family->getSpouse();
    const ValidationTarget target =
        validationTargetOf(*whose, source, itemType, itemId, message, family->IsCoupledReturn() ? spouse : nullptr);
    if (!target.found())
        return false;
    // The other person's message: that person's return is shown first, as
    // the choice of the person list does.
    if (person != family->getCurIndv()) {
        const int index = ui->comboBox->findData(person, Qt::UserRole);
        if (index < 0)
            return false;
        ui->comboBox->setCurrentIndex(index);
        if (family->getCurIndv() != person)
            return false;
    }
    TreeItem* row = folderView()->findItem(target.kind, target.id);
    if (!row)
        return false;
    folderView()->setCurrentItem(row);
    if (!target.field.isEmpty())
        goToField(target.field);
    return true;
}
