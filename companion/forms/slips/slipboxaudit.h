#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "companion/forms/taxtypes.h"

class CField;
class CTaxData_Form;

// Where every amount box of every slip the program offers goes: one row per
// box, naming the return's field the amount reaches (as the agency's own
// text for that slip names the line), or, where that text gives no line or
// the program cannot carry the amount, the note the box shows under it and
// Validate lists while the box holds an amount.
//
// The boxes that are not amounts (shares, rates, counts) have no row: they
// scale or qualify the others.
namespace slipboxaudit {

// A row holds one of four things: the field the amount reaches (target,
// on the T1 or on the form of type `form`), the note the box shows instead
// (note), the box of the same slip the amount only qualifies (with: an
// actual amount of dividends beside its taxable amount, the line takes the
// taxable one), or the box of the same slip the amount is part of (partOf:
// the agency's slip reports it inside that box, as a T4's taxable benefits
// are in box 14 and a T4A's lump-sum codes in box 018), counted once,
// through that box.
struct Row
{
    ENUMTYPE_SLIP slip;
    const char* box;       // the slip class's field name
    int form;              // the form the target field is on: 0 for the T1
    const char* target;    // that form's field the amount reaches
    const char* note;      // why the amount reaches no line
    const char* with;      // the box of the slip the amount goes with
    const char* partOf;    // the box of the slip the amount is part of
    double probe;          // an amount that reaches the target (an exemption comes off first)
};

const std::vector<Row>& rows();

// The row of the slip type's box; null when the box has none.
const Row* rowFor(ENUMTYPE_SLIP slip, const QString& box);

// The note under a slip's box while it holds an amount, else empty (also
// for a form that is no slip): where the amount goes (the line, or the form
// and its box), the box it goes with or is part of, or why it reaches no line.
QString noteFor(const CTaxData_Form& slip, const CField& box);

// The notes of a slip's boxes that hold an amount the return does not take
// (the rows with a note), each naming the slip and its box, as Validate
// lists them.
QStringList notesOf(const CTaxData_Form& slip);

} // namespace slipboxaudit
