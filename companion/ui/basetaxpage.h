#pragma once

#include <QHash>
#include <QWidget>
#include <utility>
#include <vector>

class CField;
class CTaxData_Form;
class QGridLayout;
class QLabel;
class QPushButton;
class RowTableEditor;

// One page of a form, slip, note or interview-data object, generated from
// its field table: section headings, the line or box number column, labels,
// right-aligned amounts, check boxes, text and date editors; computed and
// read-only values are shown but not editable. Each editor is named
// "fld_" + the field's name.
//
// An edit is stored into its field when the editor finishes (focus leaves,
// Return, a tick, a date pick); when the value changed, signalCalc is
// emitted. store() stores only editors whose text differs from what the page
// last showed, so storing an untouched page never rounds a value.
// Property of a "Go to" button: the name of the field whose line it belongs to.
constexpr const char* kGoToLineProperty = "goToFromField";

class BaseTaxPage : public QWidget
{
    Q_OBJECT
public:
    // Makes every form's pages BaseTaxPages (CTaxData_Form::CreatePages).
    // Loading this library does it once; a page that makes forms' pages calls
    // it too, so that no linker setting can leave a form without pages.
    static void installAsPageFactory();
    BaseTaxPage(CTaxData_Form* form, const std::vector<CField*>& fields, const QString& title,
                QWidget* parent = nullptr);
    ~BaseTaxPage() override;

    QString getTitle() const { return m_title; }
    CTaxData_Form* getFormData() const { return m_form; }

    // Shows the object's current values; called once after the page is
    // placed in its tab (the constructor has already shown them).
    virtual void syncData() { reload(); }
    // Every editor from its field.
    virtual void reload();
    // Every edited editor into its field; emits nothing (the caller
    // recalculates). True when a field's value changed.
    virtual bool store();

    // The editor of a field, null when the field is not on this page.
    QWidget* editorFor(const CField* field) const;
    int fieldCount() const { return int(m_bindings.size()); }
    // True when a page built now from these fields would be this one: the
    // same fields, each still hidden, computed, read-only or locked as it
    // was when this page was built. A page kept for a return to its form is
    // shown again only then.
    bool builtFrom(const std::vector<CField*>& fields) const;

    // Notes shown beside the lines they name (line number -> note), such as
    // an amount this program does not take into account; lines not named
    // lose their note. The note's tool tip holds the whole text.
    void setLineNotes(const QHash<QString, QString>& notesByLine);
    // The note beside a field, null when it has none.
    QLabel* lineNoteFor(const CField* field) const { return m_lineNotes.value(field); }
    // The table of the form's rows (FormRowTable), on the page that shows
    // the line they total; null on any other page.
    RowTableEditor* rowTableEditor() const { return m_rowTable; }
    // Why the text in a share's or a count's box was not taken, under the
    // box (a box note) until it is corrected; null when nothing is refused
    // there.
    QLabel* refusalNoteFor(const CField* field) const;

signals:
    void signalCalc(CTaxData_Form* pData, CField* pField);

private:
    struct Binding {
        CField* field;
        QWidget* editor;
        QString shown;  // the text the editor showed after the last reload or store
        int row;        // the editor's row of the page's grid
        QString refused; // a text the field did not take, left in the editor to correct
    };

    QWidget* makeEditor(CField* field);
    QPushButton* makeActionButton(const QString& text, const QString& objectName, int eventType, int formType);
    void showValue(Binding& b);
    void showBoxNote(Binding& b);
    QString editorText(const Binding& b) const;
    // Stores one editor if it was edited; true when the field's value changed.
    bool storeOne(Binding& b);
    // Asks the form's question on a change of b to text, if it has one;
    // true when the change may be stored.
    bool agreedToChange(const Binding& b, const QString& text);
    // A refused share or count stays in its box, with the reason beside it.
    void keepRefused(Binding& b, const QString& text, const QString& problem);
    void dropRefusal(Binding& b);
    void onEdited(int index);

    CTaxData_Form* m_form;
    QString m_title;
    std::vector<Binding> m_bindings;
    // The fields the page was built from, with their flags then.
    std::vector<std::pair<const CField*, unsigned>> m_builtFrom;
    QGridLayout* m_grid = nullptr;
    QHash<const CField*, QLabel*> m_lineNotes;
    RowTableEditor* m_rowTable = nullptr;
    // The form's own buttons, each with its place in the form's list of them.
    std::vector<std::pair<QPushButton*, size_t>> m_actionButtons;
};
