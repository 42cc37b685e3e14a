#include "companion/ui/basetaxpage.h"

#include <algorithm>

#include <QColor>
#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "companion/core/messages.h"
#include "companion/core/prompter.h"
#include "companion/forms/catalogue.h"
#include "companion/forms/ctaxdata_form.h"
#include "companion/forms/fields.h"
#include "companion/forms/formeventcodes.h"
#include "companion/forms/formrowtable.h"
#include "companion/forms/t1/taxdata_t1new.h"
#include "companion/ui/boxnote.h"
#include "companion/ui/fieldlabel.h"
#include "companion/ui/formevents.h"
#include "companion/ui/rowtableeditor.h"
#include "companion/ui/styledwidgets.h"

namespace {

// Whether a form's button applies to the form as it stands: the copy to the
// spouse's return only for a person who has a spouse (married or living
// common-law on the T1); every other button always.
bool actionApplies(const CTaxData_Form& form, const CTaxData_Form::PageAction& action)
{
    if (action.eventType != FORMEVENT_MAILING_TO_SPOUSE)
        return true;
    const auto* t1 = dynamic_cast<const TaxData_T1New*>(&form);
    return !t1 || t1->HasSpouse();
}

// The button a line gets when its amount comes from another form: "Go to
// Schedule 9" named "btnGoToSch9", from the form's short code. Nothing for a
// line without a linked form or one linked to a retired form.
struct GoToButton
{
    QString text;
    QString objectName;
};

GoToButton goToButtonFor(int formType)
{
    if (formType <= 0 || formType > FORMTYPE_LAST || Global_Forms_Info[formType].expired)
        return {};
    QString code = QString::fromUtf8(Global_Forms_Info[formType].code);
    QString compact = code;
    // Compiled once: a page asks for every line that leads to another form.
    static const QRegularExpression notAlphanumeric(QStringLiteral("[^A-Za-z0-9]"));
    compact.remove(notAlphanumeric);
    static const QString kSchedulePrefix = QStringLiteral("Sch. ");
    if (code.startsWith(kSchedulePrefix))
        code = QStringLiteral("Schedule ") + code.mid(kSchedulePrefix.size());
    return {BaseTaxPage::tr("Go to %1").arg(code), QStringLiteral("btnGoTo") + compact};
}

// Where the calendar of an empty date field opens, by the field's name: a
// dependant's date of birth about ten years back, an adult's about forty;
// any other date (of the tax year and the years around it) on today. The
// first pattern that matches counts.
struct CalendarStart
{
    const char* namePattern;
    int yearsAgo;
};

constexpr CalendarStart kCalendarStarts[] = {
    {"^BirthDate\\d+$", 10},          // the Dependants interview's children
    {"^DepBirthDate\\d+$", 10},
    {"^DependantBirthDate$", 10},
    {"BirthDate$", 40},                // the taxpayer's and the spouse's
};

int calendarYearsAgo(const QString& fieldName)
{
    // Compiled once: every date editor of every page asks.
    static const std::vector<QRegularExpression> patterns = [] {
        std::vector<QRegularExpression> compiled;
        for (const CalendarStart& start : kCalendarStarts)
            compiled.emplace_back(QLatin1String(start.namePattern));
        return compiled;
    }();
    for (size_t i = 0; i < patterns.size(); ++i)
        if (patterns[i].match(fieldName).hasMatch())
            return kCalendarStarts[i].yearsAgo;
    return 0;
}

enum Column { LineColumn = 0, LabelColumn = 1, EditorColumn = 2, NoteColumn = 3 };

// The lines a note may be shown beside: the return's five-digit lines.
constexpr int kNotedLineDigits = 5;

// A text field allowed more than this many characters is free text (a tax
// note) and is edited over several lines; shorter ones are names, numbers
// and codes, typed on one line.
constexpr int kLongestSingleLine = 255;

QString valueText(const CField* field)
{
    switch (field->kind()) {
    case FieldKind::Float:
        return static_cast<const CFloatField*>(field)->shownText();
    case FieldKind::Bool:
        return static_cast<const CBoolField*>(field)->m_value ? QStringLiteral("1") : QStringLiteral("0");
    default:
        return field->text();
    }
}

// An owner's share in percent, which keeps a refused text in its box.
bool isShare(const CField* field)
{
    return field->kind() == FieldKind::Float && field->amountKind() == AmountKind::Share;
}

// A number that is no amount of money (a share, a count of days) says where
// it was typed why it is not taken, and keeps the text there to be
// corrected: its limits depend on what it counts, which a message box
// gone by the next keystroke would leave unexplained.
bool keepsRefusedText(const CField* field)
{
    return field->kind() == FieldKind::Float &&
           (field->amountKind() == AmountKind::Share || field->amountKind() == AmountKind::Count);
}

// A list may offer two answers that store one value ("Not answered" and "No"
// of a flag); the stored value is shown as the last, the definite answer.
int lastIndexOf(const QComboBox* combo, int value)
{
    for (int i = combo->count() - 1; i >= 0; --i)
        if (combo->itemData(i).toInt() == value)
            return i;
    return -1;
}

}  // namespace

BaseTaxPage::BaseTaxPage(CTaxData_Form* form, const std::vector<CField*>& fields, const QString& title,
                         QWidget* parent)
    : QWidget(parent), m_form(form), m_title(title)
{
    // signalCalc's arguments must be known by name for queued connections and spies.
    static const bool registered = (qRegisterMetaType<CField*>("CField*"),
                                    qRegisterMetaType<CTaxData_Form*>("CTaxData_Form*"), true);
    Q_UNUSED(registered);
    auto* grid = new QGridLayout;
    m_grid = grid;
    grid->setColumnStretch(LabelColumn, 1);
    grid->setColumnMinimumWidth(EditorColumn, 160);
    grid->setHorizontalSpacing(10);

    QFont headingFont = font();
    headingFont.setBold(true);

    m_bindings.reserve(fields.size());
    m_builtFrom.reserve(fields.size());
    for (const CField* f : fields)
        m_builtFrom.emplace_back(f, f->flags());
    const std::vector<CTaxData_Form::PageAction> actions = form ? form->pageActions() : std::vector<CTaxData_Form::PageAction>();
    FormRowTable* rows = dynamic_cast<FormRowTable*>(form);
    QString section;
    int row = 0;
    for (CField* f : fields) {
        if (f->isHidden())
            continue;
        if (f->section() != section) {
            section = f->section();
            if (!section.isEmpty()) {
                auto* heading = new FieldLabel(section, this);
                heading->setFont(headingFont);
                heading->setObjectName(QStringLiteral("section_%1").arg(row));
                grid->addWidget(heading, row++, LineColumn, 1, 3);
            }
        }
        if (rows && f->hasName(rows->anchorField()) && !m_rowTable) {
            // The form's rows stand above the line that totals them, under
            // its heading, across the page.
            m_rowTable = new RowTableEditor(rows, this);
            connect(m_rowTable, &RowTableEditor::edited, this, [this] { emit signalCalc(m_form, nullptr); });
            grid->addWidget(m_rowTable, row++, LineColumn, 1, NoteColumn + 1);
        }
        const QString line = f->lineNumber();
        if (!line.isEmpty()) {
            auto* lineLabel = new FieldLabel(line, this);
            lineLabel->setObjectName(QStringLiteral("line_") + f->name());
            lineLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->addWidget(lineLabel, row, LineColumn);
        }
        auto* label = new FieldLabel(f->label(), this);
        label->setObjectName(QStringLiteral("label_") + f->name());
        label->setWordWrap(true);
        grid->addWidget(label, row, LabelColumn);

        QWidget* editor = makeEditor(f);
        label->setBuddy(editor);
        if (qobject_cast<LongTextEdit*>(editor) || f->hasFlag(FieldWideText))
            // Free text, and a name or an address longer than a box, takes
            // the page's width on the row below its label: a box that cuts
            // it hides what was typed.
            grid->addWidget(editor, ++row, LineColumn, 1, EditorColumn + 1);
        else
            grid->addWidget(editor, row, EditorColumn);
        m_bindings.push_back(Binding{f, editor, QString(), row, QString()});
        // The row under the editor stays free for its box note (a refusal,
        // boxnote.h); empty, it takes no room.
        row += 2;
        if (const GoToButton goTo = goToButtonFor(f->linkedForm()); !goTo.objectName.isEmpty()) {
            QPushButton* button = makeActionButton(goTo.text, goTo.objectName, FORMEVENT_FORWARD_EDIT, f->linkedForm());
            // Several lines may go to one form (13500 and 13700 to the T2125):
            // the button says which line it belongs to.
            button->setProperty(kGoToLineProperty, f->name());
            grid->addWidget(button, row++, EditorColumn);
        }
        for (size_t a = 0; a < actions.size(); ++a) {
            const CTaxData_Form::PageAction& action = actions[a];
            if (!f->hasName(QString::fromLatin1(action.afterField)))
                continue;
            QPushButton* button = makeActionButton(tr(action.text), QString::fromLatin1(action.objectName),
                                                   action.eventType, action.formType);
            m_actionButtons.emplace_back(button, a);
            grid->addWidget(button, row++, EditorColumn);
        }
    }

    // A line of the return may get a note beside it after a calculation
    // ("not computed", setLineNotes), in a column of its own. The column
    // keeps its room from the start on a page with such lines: appearing
    // with the first note, it would narrow the labels and move every box of
    // the page under the mouse of the user filling it.
    const bool mayHaveLineNotes = std::any_of(m_bindings.begin(), m_bindings.end(), [](const Binding& b) {
        return b.field->lineNumber().size() == kNotedLineDigits;
    });
    if (mayHaveLineNotes) {
        auto* room = new QLabel(tr("not computed"), this);
        room->setObjectName(QStringLiteral("noteColumnRoom"));
        QSizePolicy kept = room->sizePolicy();
        kept.setRetainSizeWhenHidden(true);
        room->setSizePolicy(kept);
        room->hide();
        grid->addWidget(room, 0, NoteColumn);
    }

    auto* outer = new QVBoxLayout(this);
    outer->addLayout(grid);
    outer->addStretch(1);

    reload();
}

BaseTaxPage::~BaseTaxPage()
{
    // The editors go after this part of the page: a focused one losing its
    // focus on the way must not store into a form that may be gone already.
    for (const Binding& b : m_bindings)
        b.editor->disconnect(this);
}

QPushButton* BaseTaxPage::makeActionButton(const QString& text, const QString& objectName, int eventType,
                                           int formType)
{
    auto* button = new QPushButton(text, this);
    button->setObjectName(objectName);
    connect(button, &QPushButton::clicked, this, [this, eventType, formType] {
        store();
        postFormEvent(this, eventType == FORMEVENT_FORWARD_EDIT ? new EventForwardEdit(formType)
                                                                 : new MyEvent(eventType));
    });
    return button;
}

QWidget* BaseTaxPage::makeEditor(CField* field)
{
    const int index = int(m_bindings.size());
    const bool readOnly = field->isReadOnly();
    QWidget* editor = nullptr;
    switch (field->kind()) {
    case FieldKind::Float: {
        auto* e = new DoubleLineEdit(this);
        // A share's box takes whatever is typed and says, when the user is
        // done, why a text is no share: keys kept out one by one would leave
        // "abc" unexplained, and a share has more to say than an amount.
        if (isShare(field))
            e->setValidator(nullptr);
        e->setReadOnly(readOnly);
        connect(e, &QLineEdit::editingFinished, this, [this, index] { onEdited(index); });
        editor = e;
        break;
    }
    case FieldKind::Int: {
        const auto choices = field->choices();
        if (!choices.isEmpty()) {
            auto* e = new ChoiceComboBox(this);
            for (const auto& c : choices)
                e->addItem(c.second, c.first);
            e->setEnabled(!readOnly);
            e->setFocusPolicy(Qt::StrongFocus);
            connect(e, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this, index] { onEdited(index); });
            editor = e;
            break;
        }
        auto* e = new StringLineEdit(this);
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        e->setValidator(new QIntValidator(e));
        e->setReadOnly(readOnly);
        connect(e, &QLineEdit::editingFinished, this, [this, index] { onEdited(index); });
        editor = e;
        break;
    }
    case FieldKind::String: {
        const int max = static_cast<CStringField*>(field)->maxLength();
        if (max > kLongestSingleLine) {
            auto* e = new LongTextEdit(this);
            e->setReadOnly(readOnly);
            connect(e, &LongTextEdit::editingFinished, this, [this, index] { onEdited(index); });
            editor = e;
            break;
        }
        auto* e = new StringLineEdit(this);
        if (max > 0)
            e->setMaxLength(max);
        e->setReadOnly(readOnly);
        connect(e, &QLineEdit::editingFinished, this, [this, index] { onEdited(index); });
        editor = e;
        break;
    }
    case FieldKind::Bool: {
        // Every yes/no question is the same list, whatever its stored type; a
        // ticked/unticked value has no unanswered state, so "Not answered"
        // stores No.
        auto* e = new ChoiceComboBox(this);
        e->addItem(tr("Not answered"), QStringLiteral("0"));
        e->addItem(tr("Yes"), QStringLiteral("1"));
        e->addItem(tr("No"), QStringLiteral("0"));
        e->setEnabled(!readOnly);
        e->setFocusPolicy(Qt::StrongFocus);
        connect(e, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this, index] { onEdited(index); });
        editor = e;
        break;
    }
    case FieldKind::Date: {
        auto* e = new StyledDateEdit(this);
        e->setReadOnly(readOnly);
        e->setEmptyCalendarYearsAgo(calendarYearsAgo(field->name()));
        connect(e, &StyledDateEdit::dateChanged, this, [this, index] { onEdited(index); });
        editor = e;
        break;
    }
    }
    editor->setObjectName(QStringLiteral("fld_") + field->name());
    if (readOnly) {
        // A value the user cannot change must look it: shaded like the page,
        // no focus for typing, and a tip saying where it comes from.
        editor->setFocusPolicy(Qt::NoFocus);
        editor->setProperty("computed", field->isComputed());
        QPalette shaded = editor->palette();
        shaded.setColor(QPalette::Base, shaded.color(QPalette::Window));
        editor->setPalette(shaded);
        editor->setToolTip(field->isComputed() ? tr("computed") : tr("filled in from elsewhere in the return"));
    }
    return editor;
}

QString BaseTaxPage::editorText(const Binding& b) const
{
    switch (b.field->kind()) {
    case FieldKind::Date: {
        const QDate d = static_cast<StyledDateEdit*>(b.editor)->nullableDate();
        return d.isValid() ? d.toString(Qt::ISODate) : QString();
    }
    default:
        if (auto* combo = qobject_cast<QComboBox*>(b.editor))
            // Nothing chosen keeps the stored value (for example -1, no choice yet).
            return combo->currentIndex() < 0 ? b.shown : combo->currentData().toString();
        if (auto* text = qobject_cast<QPlainTextEdit*>(b.editor))
            return text->toPlainText();
        return static_cast<QLineEdit*>(b.editor)->text();
    }
}

namespace {

// A value longer than its box shows from its start, as a person reads it:
// setText leaves the cursor at the end, and the box would show only the
// tail ("026-12-11 03:33:12" for a time stamp). A box being typed into
// keeps its cursor.
// A box already showing the text is left alone: rewriting it repaints it,
// and a reload after each edit rewrites every box of the page.
void showLineText(QLineEdit* edit, const QString& text)
{
    if (edit->text() != text)
        edit->setText(text);
    if (!edit->hasFocus() && edit->cursorPosition() != 0)
        edit->setCursorPosition(0);
}

// Why the form does not compute the field, from the form's list of lines
// not computed ("<field name>: <reason>", a line each); empty when it does
// (or the form keeps no such list). Such a line reads "not computed": a
// 0.00 there would pass for a credit worked out to nothing.
QString notComputedReason(const CTaxData_Form* form, const CField* field)
{
    if (!form || !field->isComputed() || field->kind() != FieldKind::Float)
        return QString();
    const CField* list = form->findField(QLatin1String("notComputedLines"));
    if (!list || list->kind() != FieldKind::String || list->isBlank())
        return QString();
    const QString prefix = field->name() + QStringLiteral(": ");
    QStringList reasons;
    for (const QString& line : list->text().split(QLatin1Char('\n')))
        if (line.startsWith(prefix))
            reasons << line.mid(prefix.size());
    return reasons.join(QStringLiteral("; "));
}

} // namespace

void BaseTaxPage::showValue(Binding& b)
{
    if (!b.refused.isEmpty()) {
        // The page shows its stored values again after every edit: a share
        // still as it was when a text was refused keeps that text in the box
        // to be corrected. A share changed since (by the other spouse's copy)
        // is shown as it now is.
        if (valueText(b.field) == b.shown)
            return;
        dropRefusal(b);
    }
    const QString reason = notComputedReason(m_form, b.field);
    if (!reason.isEmpty() || b.editor->property("notComputed").toBool()) {
        b.editor->setProperty("notComputed", !reason.isEmpty());
        b.editor->setToolTip(reason.isEmpty() ? tr("computed") : reason);
        if (auto* edit = qobject_cast<QLineEdit*>(b.editor)) {
            b.shown = valueText(b.field);
            const QSignalBlocker block(edit);
            showLineText(edit, reason.isEmpty() ? b.shown : tr("not computed"));
            return;
        }
    }
    b.shown = valueText(b.field);
    // Showing a value is not an edit.
    const QSignalBlocker block(b.editor);
    switch (b.field->kind()) {
    case FieldKind::Bool:
        static_cast<QComboBox*>(b.editor)->setCurrentIndex(b.shown == QLatin1String("1") ? 1 : 2);
        break;
    case FieldKind::Date:
        static_cast<StyledDateEdit*>(b.editor)->setNullableDate(static_cast<CDateField*>(b.field)->m_value);
        break;
    default:
        if (auto* combo = qobject_cast<QComboBox*>(b.editor))
            combo->setCurrentIndex(lastIndexOf(combo, static_cast<CIntField*>(b.field)->m_value));
        else if (auto* text = qobject_cast<QPlainTextEdit*>(b.editor)) {
            if (text->toPlainText() != b.shown)
                text->setPlainText(b.shown);
        } else
            showLineText(static_cast<QLineEdit*>(b.editor), b.shown);
        break;
    }
}

void BaseTaxPage::reload()
{
    for (Binding& b : m_bindings) {
        showValue(b);
        showFormNote(b);
    }
    if (m_rowTable)
        m_rowTable->reload();
    // A button that does not apply now (the spouse's copy on a single
    // person's return) is not offered.
    if (!m_form || m_actionButtons.empty())
        return;
    const std::vector<CTaxData_Form::PageAction> actions = m_form->pageActions();
    for (const auto& [button, index] : m_actionButtons)
        button->setHidden(index < actions.size() && !actionApplies(*m_form, actions[index]));
}

bool BaseTaxPage::storeOne(Binding& b)
{
    if (b.field->isReadOnly())
        return false;
    QString now = editorText(b);
    if (now == b.shown) {
        // Typed back as it is stored: nothing is refused any more.
        if (!b.refused.isEmpty()) {
            dropRefusal(b);
            showValue(b);
        }
        return false;
    }
    const QString before = valueText(b.field);
    QString problem;
    const bool accepted = !m_form || m_form->checkEntry(*b.field, now, problem);
    if (accepted && !agreedToChange(b, now)) {
        dropRefusal(b);
        showValue(b);
        return false;
    }
    if (!accepted || !b.field->setText(now)) {
        if (keepsRefusedText(b.field) && !problem.isEmpty()) {
            keepRefused(b, now, problem);
            return false;
        }
        // Refused: the stored value is shown again, and the user is told why
        // rather than finding the entry quietly gone.
        showValue(b);
        if (!problem.isEmpty())
            promptWarning(this, tr("Entry not accepted"), problem);
        return false;
    }
    dropRefusal(b);
    showValue(b);
    // Taken, with a note on what the value cannot be used for.
    if (!problem.isEmpty() && b.shown != before)
        promptInformation(this, tr("Entry accepted"), problem);
    return b.shown != before;
}

bool BaseTaxPage::agreedToChange(const Binding& b, const QString& text)
{
    const QString question = m_form ? m_form->entryQuestion(*b.field, text) : QString();
    if (question.isEmpty())
        return true;
    MessageBoxRequest request;
    request.icon = Prompt::Question;
    request.title = tr("Change a filed return");
    request.text = question;
    request.buttons = Prompt::Yes | Prompt::No;
    // Enter keeps what the agency was told.
    request.defaultButton = Prompt::No;
    request.buttonTexts.insert(Prompt::Yes, tr("Change it"));
    request.buttonTexts.insert(Prompt::No, tr("Keep it as it was"));
    return Prompter::instance().messageBox(this, request) == Prompt::Yes;
}

bool BaseTaxPage::store()
{
    bool changed = false;
    for (Binding& b : m_bindings)
        changed = storeOne(b) || changed;
    return changed;
}

void BaseTaxPage::onEdited(int index)
{
    if (index < 0 || index >= int(m_bindings.size()))
        return;
    Binding& b = m_bindings[size_t(index)];
    if (storeOne(b))
        emit signalCalc(m_form, b.field);
}

void BaseTaxPage::setLineNotes(const QHash<QString, QString>& notesByLine)
{
    for (const Binding& b : m_bindings) {
        const QString line = b.field->lineNumber();
        const QString note = line.isEmpty() ? QString() : notesByLine.value(line);
        QLabel* shown = m_lineNotes.value(b.field);
        if (note.isEmpty()) {
            if (shown) {
                m_lineNotes.remove(b.field);
                delete shown;
            }
            continue;
        }
        if (!shown) {
            shown = new QLabel(tr("not computed"), this);
            shown->setObjectName(QStringLiteral("note_") + b.field->name());
            QPalette warn = shown->palette();
            warn.setColor(QPalette::WindowText, QColor(0xb0, 0x40, 0x00));
            shown->setPalette(warn);
            // On the editor's row: the editor's own cell may hold its box
            // note under it by now.
            m_grid->addWidget(shown, b.row, NoteColumn);
            m_lineNotes.insert(b.field, shown);
        }
        shown->setToolTip(note);
    }
}

// What the form says of a box under it (a slip's box whose amount the
// return cannot carry, an amount that counts for nothing as typed), after
// every reload; a refusal's note, while there is one, stays in its place.
// The note is the box's own note, under it in the page's layout: it covers
// nothing and moves with its row; it stays, whatever the user does
// meanwhile, until the share is corrected. Nothing is stored or counted from
// the refused text.
void BaseTaxPage::keepRefused(Binding& b, const QString& text, const QString& problem)
{
    b.refused = text;
    boxnote::show(b.editor, problem);
    widenNoteUnder(b);
}

void BaseTaxPage::dropRefusal(Binding& b)
{
    b.refused.clear();
    boxnote::hide(b.editor);
    // The form's own note, if it has one, is what the box says again.
    if (!b.noted.isEmpty()) {
        boxnote::show(b.editor, b.noted);
        widenNoteUnder(b);
    }
}

// Only a box that has, or had, a note of its form touches the note: a page
// of hundreds of boxes is shown again after every edit.
void BaseTaxPage::showFormNote(Binding& b)
{
    const QString note = m_form ? m_form->boxNote(*b.field) : QString();
    if (note == b.noted)
        return;
    b.noted = note;
    // A refusal being corrected keeps the box's note until it is gone.
    if (!b.refused.isEmpty())
        return;
    if (note.isEmpty()) {
        boxnote::hide(b.editor);
        return;
    }
    boxnote::show(b.editor, note);
    widenNoteUnder(b);
}

QLabel* BaseTaxPage::formNoteFor(const CField* field) const
{
    for (const Binding& b : m_bindings)
        if (b.field == field && !b.noted.isEmpty() && b.refused.isEmpty())
            return boxnote::of(b.editor);
    return nullptr;
}

// A note is a sentence or two; under a box of a day count alone it would
// stand a word a line. The row under the box is the note's (the page keeps
// it free), so the note takes the label's cell of that row as well.
void BaseTaxPage::widenNoteUnder(const Binding& b)
{
    QLabel* note = boxnote::of(b.editor);
    const int index = note && m_grid ? m_grid->indexOf(note) : -1;
    if (index < 0)
        return;
    int row = 0, column = 0, rows = 0, columns = 0;
    m_grid->getItemPosition(index, &row, &column, &rows, &columns);
    if (column != EditorColumn || columns != 1 || m_grid->itemAtPosition(row, LabelColumn))
        return;
    m_grid->removeWidget(note);
    m_grid->addWidget(note, row, LabelColumn, 1, EditorColumn - LabelColumn + 1);
    // Its height for the width it now has: held to the box's narrow column
    // the note would stand a word a line, a tall empty frame once widened.
    const int boxAt = m_grid->indexOf(b.editor);
    if (boxAt < 0)
        return;
    int boxRow = 0;
    m_grid->getItemPosition(boxAt, &boxRow, &column, &rows, &columns);
    const QRect from = m_grid->cellRect(boxRow, LabelColumn);
    const QRect to = m_grid->cellRect(boxRow, EditorColumn);
    if (from.isValid() && to.isValid() && to.right() > from.left()) {
        // A label measures itself no smaller than its minimum: let go of
        // the narrow one first.
        note->setMinimumHeight(0);
        note->setMinimumHeight(note->heightForWidth(to.right() - from.left() + 1));
    }
}

QLabel* BaseTaxPage::refusalNoteFor(const CField* field) const
{
    for (const Binding& b : m_bindings)
        if (b.field == field && !b.refused.isEmpty())
            return boxnote::of(b.editor);
    return nullptr;
}

bool BaseTaxPage::builtFrom(const std::vector<CField*>& fields) const
{
    if (fields.size() != m_builtFrom.size())
        return false;
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i] != m_builtFrom[i].first || fields[i]->flags() != m_builtFrom[i].second)
            return false;
    return true;
}

QWidget* BaseTaxPage::editorFor(const CField* field) const
{
    for (const Binding& b : m_bindings)
        if (b.field == field)
            return b.editor;
    return nullptr;
}

void BaseTaxPage::installAsPageFactory()
{
    CTaxData_Form::installPageFactory([](CTaxData_Form* form, const std::vector<CField*>& fields,
                                         const QString& title, QWidget* parent) -> BaseTaxPage* {
        return new BaseTaxPage(form, fields, title, parent);
    });
}

namespace {

[[maybe_unused]] const bool g_pageFactoryInstalled = (BaseTaxPage::installAsPageFactory(), true);

} // namespace
