#pragma once

#include <list>

#include "companion/forms/formblocks.h"
#include "companion/forms/taxtypes.h"

class CTaxData_Form;

// List items of a person's return. The person owns each item and the object
// it points at. Ids are unique within the person across forms and slips; a
// shared id names the linked item of the same type in the other spouse's
// list (0: not shared).

// Items and the lists' links take their memory from the form blocks, as the
// objects they point at do: a return read makes and frees hundreds of each.
struct ItemInFormBlocks
{
    static void* operator new(std::size_t bytes) { return formblocks::take(bytes); }
    static void operator delete(void* block, std::size_t bytes) noexcept { formblocks::give(block, bytes); }
};

struct STRUCT_FORMDATA_ITEM_2004 : ItemInFormBlocks
{
    ENUMTYPE_FORM type = 0;
    int id = 0;
    int sharedId = 0;
    CTaxData_Form* data = nullptr;
};

struct STRUCT_SLIPDATA_ITEM_2004 : ItemInFormBlocks
{
    ENUMTYPE_SLIP type = 0;
    int id = 0;
    int sharedId = 0;
    CTaxData_Form* data = nullptr;
};

struct STRUCT_NOTEDATA_ITEM_2004 : ItemInFormBlocks
{
    int id = 0;
    CTaxData_Form* data = nullptr;
};

struct STRUCT_WIZDATA_ITEM_2004 : ItemInFormBlocks
{
    ENUMTYPE_TAXWIZARD type = 0;
    CTaxData_Form* data = nullptr;
};

template <typename Item>
using ItemList = std::list<Item*, formblocks::Allocator<Item*>>;
using FormItemList = ItemList<STRUCT_FORMDATA_ITEM_2004>;
using SlipItemList = ItemList<STRUCT_SLIPDATA_ITEM_2004>;
using NoteItemList = ItemList<STRUCT_NOTEDATA_ITEM_2004>;
using WizardItemList = ItemList<STRUCT_WIZDATA_ITEM_2004>;

// Visitors over a person's items. A walk over forms or slips calls begin,
// then doWork per item until one returns false, then end (also after an
// early stop). The note walk has no begin or end; the interview-data walk
// visits every item whatever doWork answers.
class CEnumTaxFormObj
{
public:
    virtual ~CEnumTaxFormObj() = default;
    virtual bool doWork(STRUCT_FORMDATA_ITEM_2004* item, void* param);
    virtual bool begin(void* param);
    virtual bool end(void* param);
    int m_counter = 0;
};

class CEnumTaxSlipObj
{
public:
    virtual ~CEnumTaxSlipObj() = default;
    virtual bool doWork(STRUCT_SLIPDATA_ITEM_2004* item, void* param);
    virtual bool begin(void* param);
    virtual bool end(void* param);
    int m_counter = 0;
};

class CEnumTaxNoteObj
{
public:
    virtual ~CEnumTaxNoteObj() = default;
    virtual bool doWork(STRUCT_NOTEDATA_ITEM_2004* item, void* param);
    int m_counter = 0;
};

class CEnumTaxWizardObj
{
public:
    virtual ~CEnumTaxWizardObj() = default;
    virtual bool doWork(STRUCT_WIZDATA_ITEM_2004* item, void* param);
    int m_counter = 0;
};

// Gives every form the coupled flag that param (a bool*) points at.
class CSetCoupledFlagObj : public CEnumTaxFormObj
{
public:
    CSetCoupledFlagObj() { m_counter = 0; }
    bool doWork(STRUCT_FORMDATA_ITEM_2004* item, void* param) override;
};
