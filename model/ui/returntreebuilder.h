#pragma once

#include <map>

#include "companion/core/cstring.h"
#include "model/taxdataitems.h"

#include <QString>
#include <QVector>

// One row a branch of the return tree should hold: the list item it stands
// for, by kind, type and id, and the label it shows.
struct ReturnTreeRow
{
    int kind = 0;
    int type = 0;
    int id = 0;
    QString label;
};
using ReturnTreeRows = QVector<ReturnTreeRow>;

// The walks that say what the return tree's branches hold: each visits the
// current person's list in order and appends one row per item to the
// ReturnTreeRows the walk parameter points at. ReturnTreeModel makes a
// branch hold those rows (model/ui/returntreemodel.h).

class CPopFormObj : public CEnumTaxFormObj
{
public:
    explicit CPopFormObj(bool coupled) : m_bCoupled(coupled) {}
    bool doWork(STRUCT_FORMDATA_ITEM_2004* item, void* param) override;
    bool begin(void* param) override;
    bool end(void* param) override;

    // Forms that never get a row: the return summary (shown by Result), the
    // T183 and two forms kept only for filing.
    static bool hasRow(int formType);

private:
    bool m_bCoupled;
};

class CPopSlipObj : public CEnumTaxSlipObj
{
public:
    explicit CPopSlipObj(bool coupled) : m_bCoupled(coupled) {}
    bool doWork(STRUCT_SLIPDATA_ITEM_2004* item, void* param) override;
    bool begin(void* param) override;
    bool end(void* param) override;

private:
    bool m_bCoupled;
    std::map<int, int> m_seen; // slips of each kind walked so far
};

class CPopNoteObj : public CEnumTaxNoteObj
{
public:
    bool doWork(STRUCT_NOTEDATA_ITEM_2004* item, void* param) override;
};

class CPopWizObj : public CEnumTaxWizardObj
{
public:
    bool doWork(STRUCT_WIZDATA_ITEM_2004* item, void* param) override;
};

// Label of a slip row: "S-" for a shared slip of a coupled return, the
// slip's name, and " - " with the slip's caption when it has one.
void slipDisplayName(bool coupled, const STRUCT_SLIPDATA_ITEM_2004* item, CString& out);
// A slip row's label at its place among the slips of its kind (1 the
// first): " (2)", " (3)" ... appended to repeated slips that name no payer.
QString numberedSlipLabel(const QString& label, int place);
// Label of a note row: its caption.
void noteDisplayName(const STRUCT_NOTEDATA_ITEM_2004* item, CString& out);
