#pragma once

// What the return tree shows against what the return holds, as lists of
// "type:id" a test compares.

#include "companion/forms/catalogue.h"
#include "model/individualtaxdata.h"
#include "model/ui/returntreeitem.h"

#include <QString>
#include <QStringList>

namespace treerows {

// "type:id" of each row of branch, in order.
inline QStringList keys(const TreeItem* branch)
{
    QStringList out;
    for (int i = 0; i < branch->childCount(); ++i) {
        const auto* row = static_cast<const TreeItem*>(branch->child(i));
        out << QStringLiteral("%1:%2").arg(row->itemType()).arg(row->itemId());
    }
    return out;
}

// The person's forms that the tree lists, as "type:id": every form but the
// return summaries and the T183, which the tree never shows as rows.
inline QStringList listedForms(const IndividualTaxData& person)
{
    QStringList out;
    for (const STRUCT_FORMDATA_ITEM_2004* item : person.m_formList)
        if (item->type != FORM_T1KS && item->type != FORM_T183 && item->type != FORM_T1KS_REFILE
            && item->type != FORM_T1KS_PRIOR)
            out << QStringLiteral("%1:%2").arg(item->type).arg(item->id);
    return out;
}

inline QStringList listedSlips(const IndividualTaxData& person)
{
    QStringList out;
    for (const STRUCT_SLIPDATA_ITEM_2004* item : person.m_slipList)
        out << QStringLiteral("%1:%2").arg(item->type).arg(item->id);
    return out;
}

// Notes are listed with type 0.
inline QStringList listedNotes(const IndividualTaxData& person)
{
    QStringList out;
    for (const STRUCT_NOTEDATA_ITEM_2004* item : person.m_noteList)
        out << QStringLiteral("0:%1").arg(item->id);
    return out;
}

inline QString slipName(int type)
{
    return QString::fromUtf8(getSlipName(ENUMTYPE_SLIP(type)));
}

} // namespace treerows
