#include "model/ui/returntreebuilder.h"

#include "companion/forms/catalogue.h"
#include "companion/forms/ctaxdata_form.h"
#include "model/individualtaxdata.h"

#include <QCoreApplication>

namespace {

ReturnTreeRows& rowsOf(void* param)
{
    return *static_cast<ReturnTreeRows*>(param);
}

} // namespace

void slipDisplayName(bool coupled, const STRUCT_SLIPDATA_ITEM_2004* item, CString& out)
{
    out = CString();
    if (!item)
        return;
    if (coupled && item->sharedId > 0)
        out = CString("S-");
    out += QString::fromUtf8(getSlipName(item->type));
    CString caption;
    if (item->data) {
        item->data->GetCaption(caption);
        // Appended before the caption is tested, so that a slip made by
        // Auto-fill is marked even without a caption.
        if (item->data->isAutoFilled())
            caption += QStringLiteral(" by Auto-Fill");
    }
    if (!caption.isEmpty())
        out += QStringLiteral(" - ") + caption;
}

QString numberedSlipLabel(const QString& label, int place)
{
    // A second slip of a kind with no payer named would read exactly like
    // the first: it is told apart by its place among the slips of its kind.
    return place > 1 && !label.contains(QLatin1String(" - ")) ? label + QStringLiteral(" (%1)").arg(place) : label;
}

void noteDisplayName(const STRUCT_NOTEDATA_ITEM_2004* item, CString& out)
{
    out = CString();
    if (item && item->data)
        item->data->GetCaption(out);
    // A note without a title still needs a row one can see and click.
    if (QString(out).trimmed().isEmpty())
        out = CString(QCoreApplication::translate("FolderView", "Tax note (no title)"));
}

bool CPopFormObj::hasRow(int formType)
{
    return formType != FORM_T1KS && formType != FORM_T183 && formType != FORM_T1KS_REFILE && formType != FORM_T1KS_PRIOR;
}

bool CPopFormObj::begin(void* param)
{
    rowsOf(param).clear();
    return true;
}

bool CPopFormObj::doWork(STRUCT_FORMDATA_ITEM_2004* item, void* param)
{
    if (!item || !hasRow(item->type))
        return true;
    CString label;
    formDisplayName(m_bCoupled, item, label);
    rowsOf(param).append({FROM_FORM, item->type, item->id, label});
    return true;
}

bool CPopFormObj::end(void*)
{
    return true;
}

bool CPopSlipObj::begin(void* param)
{
    rowsOf(param).clear();
    m_seen.clear();
    return true;
}

bool CPopSlipObj::doWork(STRUCT_SLIPDATA_ITEM_2004* item, void* param)
{
    if (!item)
        return true;
    CString name;
    slipDisplayName(m_bCoupled, item, name);
    rowsOf(param).append({FROM_SLIP, item->type, item->id, numberedSlipLabel(name, ++m_seen[item->type])});
    return true;
}

bool CPopSlipObj::end(void*)
{
    return true;
}

bool CPopNoteObj::doWork(STRUCT_NOTEDATA_ITEM_2004* item, void* param)
{
    if (!item)
        return true;
    CString label;
    noteDisplayName(item, label);
    rowsOf(param).append({FROM_NOTE, 0, item->id, label});
    return true;
}

bool CPopWizObj::doWork(STRUCT_WIZDATA_ITEM_2004* item, void* param)
{
    if (!item)
        return true;
    // A person holds one interview object of each type: the type is its id.
    rowsOf(param).append({FROM_TAXWIZARD, item->type, item->type, QString::fromUtf8(getTaxWizardName(item->type))});
    return true;
}
