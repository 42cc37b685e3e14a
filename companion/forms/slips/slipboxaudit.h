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

struct Row
{
    ENUMTYPE_SLIP slip;
    const char* box;       // the slip class's field name
    int form;              // the form the target field is on: 0 for the T1
    const char* target;    // that form's field the amount reaches; nullptr with a note
    const char* note;      // why the amount reaches no line; nullptr with a target
};

const std::vector<Row>& rows();

// The row of the slip type's box; null when the box has none.
const Row* rowFor(ENUMTYPE_SLIP slip, const QString& box);

// The note under a slip's box: the row's note while the box holds an
// amount, else empty (also for a form that is no slip).
QString noteFor(const CTaxData_Form& slip, const CField& box);

// The notes of a slip's boxes that hold an amount, each naming the slip and
// its box, as Validate lists them.
QStringList notesOf(const CTaxData_Form& slip);

} // namespace slipboxaudit
