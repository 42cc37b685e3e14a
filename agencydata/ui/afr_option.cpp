#include "agencydata/ui/afr_option.h"

#include "agencydata/records/agencyslipkinds.h"
#include "agencydata/records/dataafr.h"
#include "agencydata/ui/afr_layouts.h"
#include "companion/ui/styledwidgets.h"

AFR_Option::AFR_Option(DataAFR* data, QWidget* parent)
    : PpgWizardPage(data, nullptr, parent)
    , m_ui(new Ui_AFR_Option)
{
    if (data)
        data->fld_iFillOption.m_value = DataAFR::kAllElements;
    m_ui->setupUi(this, data ? data->slipKinds() : agencySlipKinds());
}

AFR_Option::~AFR_Option()
{
    delete m_ui;
}

void AFR_Option::AssociateFormData()
{
    auto* options = record<DataAFR>();
    if (!options)
        return;
    bindRadioGroup(QStringLiteral("iFillOption"), &options->fld_iFillOption);
    // Each tick the page made edits the field it is named after.
    for (StyledCheckBox* box : m_ui->boxes)
        if (auto* tick = dynamic_cast<CBoolField*>(options->findField(box->objectName().mid(4).toLatin1().constData())))
            bindCheckBox(tick->name(), tick);
}

bool AFR_Option::validatePage()
{
    PpgWizardPage::validatePage();
    const auto* options = record<DataAFR>();
    return options && options->hasValidFillOption();
}
