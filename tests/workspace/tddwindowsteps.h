#pragma once

// What a person does when the window's Auto-fill or Express NOA command
// starts: agree to the agency's terms, then type the S.I.N. to fetch.
#include "agencydata/ui/dlgtddentersin.h"
#include "common/modalsteps.h"
#include "companion/ui/styledwidgets.h"
#include "filing/ui/DlgFilingTerm.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPushButton>

namespace tddwindowsteps {

// The terms accepted, and the S.I.N. typed, when their dialogs show.
inline void agreeAndEnter(const QString& sin)
{
    modalsteps::whenModal<DlgFilingTerm>([](DlgFilingTerm* terms) {
        terms->ui()->fld_bAgree->setChecked(true);
        terms->ui()->buttonBox->button(QDialogButtonBox::Ok)->click();
    });
    modalsteps::whenModal<DlgTDDEnterSin>([sin](DlgTDDEnterSin* entry) {
        entry->edit(0)->setText(sin);
        entry->accept();
    });
}

} // namespace tddwindowsteps
