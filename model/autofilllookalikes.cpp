#include "model/autofilllookalikes.h"

#include <QCoreApplication>

#include <algorithm>
#include <memory>

#include "agencydata/records/dataafr.h"
#include "agencydata/records/tddtaxdataoneperson.h"
#include "companion/forms/catalogue.h"
#include "companion/forms/ctaxdata_form.h"
#include "companion/forms/formfactory.h"
#include "companion/rules/money.h"
#include "model/autofillapply.h"
#include "model/individualtaxdata.h"

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("AutoFillLookAlikes", text);
}

// "ACME Ltd." and "Acme ltd" name one employer: only letters and digits
// count, without case.
QString issuerKey(const CTaxData_Form& slip)
{
    CString caption;
    slip.GetCaption(caption);
    QString key;
    for (const QChar c : QString(caption))
        if (c.isLetterOrNumber())
            key += c.toUpper();
    return key;
}

// The amounts a user types on a slip (money the calculation does not
// work out itself).
bool isTypedAmount(const CField& field)
{
    return field.isMoney() && !field.isComputed();
}

// Every amount typed on the user's slip is in the same box of the agency's,
// and the user typed at least one.
bool sameAmounts(const CTaxData_Form& typed, const CTaxData_Form& agency)
{
    int compared = 0;
    for (const CField* field : typed.fieldList()) {
        if (!isTypedAmount(*field) || field->isBlank())
            continue;
        const CField* other = agency.findFieldById(field->id());
        if (!other || !other->equals(*field))
            return false;
        ++compared;
    }
    return compared > 0;
}

// The slip's first amount, as the question names it: its label and value.
const CField* firstAmount(const CTaxData_Form& slip)
{
    for (const CField* field : slip.fieldList())
        if (isTypedAmount(*field) && !field->isBlank())
            return field;
    return nullptr;
}

QString amountText(const CField* field)
{
    return field ? QString::fromStdString(taxrules::formatAmountGrouped(static_cast<const CFloatField*>(field)->m_value))
                 : QStringLiteral("0.00");
}

QString describe(const CTaxData_Form& typed, const CTaxData_Form& agency, int type)
{
    CString caption;
    typed.GetCaption(caption);
    // The slip's short code ("T4"), as its page's title names it.
    const STRUCT_SLIP_INFO* info = getSlipInfo(ENUMTYPE_SLIP(type));
    QString name = info ? QString::fromUtf8(info->code) : QString::fromUtf8(getSlipName(ENUMTYPE_SLIP(type)));
    if (!caption.isEmpty())
        name += QStringLiteral(" - ") + QString(caption);
    const CField* amount = firstAmount(typed);
    if (!amount)
        return name;
    const CField* theirs = agency.findFieldById(amount->id());
    return tr("%1: %2 %3 typed, %4 from CRA")
        .arg(name, amount->label().toLower(), amountText(amount), amountText(theirs));
}

} // namespace

std::vector<TypedSlipLookAlike> typedSlipsLikeTheAgencys(const IndividualTaxData& person,
                                                         const TDDTaxDataOnePerson& record, const DataAFR& options)
{
    std::vector<TypedSlipLookAlike> found;
    for (const std::unique_ptr<TaxSlip>& slip : record.slips) {
        const int type = slip->slipType();
        if (!AutoFillApply::becomesReturnSlip(type) || !options.allowApplySlip(type))
            continue;
        // The agency's slip as the apply would make it, so that both are
        // compared box by box in the return's own fields.
        const std::unique_ptr<CTaxData_Form> agency(CFormFactory::AllocSlipData(ENUMTYPE_SLIP(type)));
        if (!agency)
            continue;
        slip->copyToSlipData(agency.get());
        const QString agencyIssuer = issuerKey(*agency);
        for (const STRUCT_SLIPDATA_ITEM_2004* item : person.m_slipList) {
            if (item->type != type || !item->data || item->data->isAutoFilled())
                continue;
            const bool issuer = !agencyIssuer.isEmpty() && issuerKey(*item->data) == agencyIssuer;
            const bool amounts = sameAmounts(*item->data, *agency);
            if (!issuer && !amounts)
                continue;
            auto known = std::find_if(found.begin(), found.end(),
                                      [&](const TypedSlipLookAlike& f) { return f.typed == item->data; });
            if (known != found.end()) {
                known->sameIssuer = known->sameIssuer || issuer;
                known->sameAmounts = known->sameAmounts || amounts;
                continue;
            }
            found.push_back({item->data, type, issuer, amounts, describe(*item->data, *agency, type)});
        }
    }
    // The question lists them as the return tree does.
    std::vector<TypedSlipLookAlike> ordered;
    for (const STRUCT_SLIPDATA_ITEM_2004* item : person.m_slipList)
        for (const TypedSlipLookAlike& f : found)
            if (f.typed == item->data)
                ordered.push_back(f);
    return ordered;
}
