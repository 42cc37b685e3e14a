#pragma once

#include <QString>
#include <vector>

// Rows a form keeps beside its field table, any number of them and each with
// the same columns (the sales of shares and fund units on Schedule 3). A form
// class that keeps such rows derives from this as well as from CTaxData_Form;
// its page shows them as a table the user edits, just above the field the
// form names. What an edit does to a row (and whether it may be stored) is
// the form's rule, so the page holds none.
class FormRowTable
{
public:
    enum class CellKind { Amount, Number, Text };
    struct Column
    {
        const char* name;  // stable: the page names the column's cells by it
        const char* title; // the heading the page shows
        CellKind kind;
        bool editable;     // false: worked out from the row's other cells
    };

    virtual ~FormRowTable() = default;

    // The name of the field the table stands above, with that field's
    // section heading before it.
    virtual QString anchorField() const = 0;
    virtual const std::vector<Column>& rowColumns() const = 0;
    virtual int rowCount() const = 0;
    // A cell as shown: amounts to the cent, numbers with their own decimals.
    virtual QString cellText(int row, int column) const = 0;
    // Stores text typed into a cell. False, with problem saying why in the
    // user's words, when the text is refused (the row is unchanged); changed
    // tells whether the row took a new value.
    virtual bool setCellText(int row, int column, const QString& text, bool& changed, QString& problem) = 0;
    // The row was made from the agency's data and not edited since.
    virtual bool rowFromAgency(int row) const = 0;
    // The row was made from the agency's data and the user changed it: it
    // is the user's, still tied to the agency's item it came from.
    virtual bool rowEditedFromAgency(int /*row*/) const { return false; }
    // Why the row counts for nothing in the form's totals (what it holds is
    // refused by the form's rules: an older file's negative amount), in the
    // user's words; empty for a row that counts. Its worked-out cells say so
    // where they are shown, rather than a figure the totals leave out.
    virtual QString rowNotCountedReason(int /*row*/) const { return QString(); }
    // Anything was typed or brought into the row (removing it loses that).
    virtual bool rowHasEntries(int row) const = 0;
    // What one row stands for ("sale"), in the page's button texts.
    virtual QString rowNoun() const = 0;
    // What the row is called in a question about it.
    virtual QString rowCaption(int row) const = 0;
    // A new empty row at the end: its index, or -1 when no more are kept.
    virtual int addRow() = 0;
    virtual bool removeRow(int row) = 0;
};
