#include "companion/ui/rowtableeditor.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include "companion/core/messages.h"
#include "companion/core/prompter.h"
#include "companion/forms/formrowtable.h"

namespace {

// A row Auto-fill made stands out from the typed ones by its shade as well
// as by its last column.
const QColor kAgencyRowShade(0xe8, 0xf0, 0xfa);
// The colour of the page's other "not computed" notes.
const QColor kNotCountedText(0xb0, 0x40, 0x00);

// A column's title on lines of a few words: a header is as wide as its
// longest line, and the amounts below it need no more. A text column takes
// what width is left, and longer lines.
constexpr int kHeaderLineLength = 12;
constexpr int kTextHeaderLineLength = 18;

QString headerText(const QString& title, int lineLength = kHeaderLineLength)
{
    QStringList lines;
    for (const QString& word : title.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!lines.isEmpty() && lines.last().size() + 1 + word.size() <= lineLength)
            lines.last() += QLatin1Char(' ') + word;
        else
            lines << word;
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace

RowTableEditor::RowTableEditor(FormRowTable* rows, QWidget* parent) : QWidget(parent), m_rows(rows)
{
    setObjectName(QStringLiteral("rowTableEditor"));
    const auto& columns = m_rows->rowColumns();
    m_table = new QTableWidget(0, int(columns.size()) + 1, this);
    m_table->setObjectName(QStringLiteral("rowTable"));
    QStringList titles;
    for (const FormRowTable::Column& column : columns)
        titles << headerText(tr(column.title), column.kind == FormRowTable::CellKind::Text ? kTextHeaderLineLength
                                                                                        : kHeaderLineLength);
    titles << headerText(tr("Made by"));
    m_table->setHorizontalHeaderLabels(titles);
    m_table->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    for (int c = 0; c < int(columns.size()); ++c)
        m_table->horizontalHeader()->setSectionResizeMode(
            c, columns[size_t(c)].kind == FormRowTable::CellKind::Text ? QHeaderView::Stretch
                                                                       : QHeaderView::ResizeToContents);
    m_table->horizontalHeader()->setSectionResizeMode(sourceColumn(), QHeaderView::ResizeToContents);
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // A sale is known by its name, not by a number: the room goes to the columns.
    m_table->verticalHeader()->hide();
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);

    m_add = new QPushButton(tr("Add a %1").arg(m_rows->rowNoun()), this);
    m_add->setObjectName(QStringLiteral("btnAddRow"));
    m_remove = new QPushButton(tr("Remove the %1").arg(m_rows->rowNoun()), this);
    m_remove->setObjectName(QStringLiteral("btnRemoveRow"));
    // A row goes only when the user means it: Enter in a dialog around the
    // page never presses either button.
    m_add->setAutoDefault(false);
    m_remove->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_add);
    buttons->addWidget(m_remove);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_table);
    layout->addLayout(buttons);

    connect(m_table, &QTableWidget::itemChanged, this, &RowTableEditor::onItemChanged);
    connect(m_table, &QTableWidget::itemSelectionChanged, this, &RowTableEditor::updateButtons);
    connect(m_add, &QPushButton::clicked, this, &RowTableEditor::addRow);
    connect(m_remove, &QPushButton::clicked, this, [this] { removeRow(m_table->currentRow()); });

    reload();
}

int RowTableEditor::sourceColumn() const
{
    return int(m_rows->rowColumns().size());
}

void RowTableEditor::reload()
{
    const QSignalBlocker block(m_table);
    m_showing = true;
    // Rows are shown again in place: a reload comes after every edit, while
    // the edited cell's item is still the table's.
    if (m_table->rowCount() != m_rows->rowCount())
        m_table->setRowCount(m_rows->rowCount());
    for (int row = 0; row < m_rows->rowCount(); ++row)
        showRow(row);
    m_showing = false;
    fitHeight();
    updateButtons();
}

void RowTableEditor::showRow(int row)
{
    const auto& columns = m_rows->rowColumns();
    const bool agency = m_rows->rowFromAgency(row);
    const bool edited = !agency && m_rows->rowEditedFromAgency(row);
    const QString madeBy = agency ? tr("Auto-fill") : edited ? tr("Auto-fill, edited") : tr("Typed");
    const QString tip = agency ? tr("Made by Auto-fill from the agency's T5008 slip. Correct it here: once edited "
                                    "the row is yours, and the next Auto-fill keeps it.")
                        : edited ? tr("Made by Auto-fill and changed by you: the next Auto-fill keeps it as it is "
                                      "and does not add its T5008 sale again.")
                                 : QString();
    // A row the totals leave out shows no figure that would read as counted.
    const QString notCounted = m_rows->rowNotCountedReason(row);
    for (int c = 0; c <= sourceColumn(); ++c) {
        QTableWidgetItem* item = m_table->item(row, c);
        if (!item) {
            item = new QTableWidgetItem;
            m_table->setItem(row, c, item);
        }
        const bool isSource = c == sourceColumn();
        const bool editable = !isSource && columns[size_t(c)].editable;
        const bool workedOut = !isSource && !columns[size_t(c)].editable;
        item->setText(isSource ? madeBy : workedOut && !notCounted.isEmpty() ? tr("not counted") : m_rows->cellText(row, c));
        item->setFlags(editable ? Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable
                                : Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        const bool text = !isSource && columns[size_t(c)].kind == FormRowTable::CellKind::Text;
        item->setTextAlignment(int((text || isSource ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter));
        item->setBackground(agency ? QBrush(kAgencyRowShade) : QBrush());
        item->setForeground(workedOut && !notCounted.isEmpty() ? QBrush(kNotCountedText) : QBrush());
        item->setToolTip(!notCounted.isEmpty() && (workedOut || isSource) ? notCounted
                         : editable || isSource                           ? tip
                                                                          : tr("computed"));
    }
}

void RowTableEditor::onItemChanged(QTableWidgetItem* item)
{
    if (m_showing || !item || item->column() >= sourceColumn())
        return;
    const int row = item->row();
    bool changed = false;
    QString problem;
    const bool accepted = m_rows->setCellText(row, item->column(), item->text(), changed, problem);
    {
        // The row as the form keeps it now: the typed text in its shown
        // form, the row's gain worked out again, or what was there before.
        const QSignalBlocker block(m_table);
        m_showing = true;
        showRow(row);
        m_showing = false;
    }
    if (!accepted && !problem.isEmpty())
        promptWarning(this, tr("Entry not accepted"), problem);
    if (changed)
        emit edited();
}

void RowTableEditor::addRow()
{
    const int row = m_rows->addRow();
    if (row < 0)
        return;
    reload();
    // The keyboard goes where the new row is typed: left on the button, the
    // next keys would press the buttons (a space removes the row) and Tab
    // would carry the sale's figures into the page's lines below.
    m_table->setFocus(Qt::OtherFocusReason);
    m_table->setCurrentCell(row, 0);
    m_table->scrollToItem(m_table->item(row, 0));
    m_table->editItem(m_table->item(row, 0));
    emit edited();
}

bool RowTableEditor::removeRow(int row)
{
    if (row < 0 || row >= m_rows->rowCount())
        return false;
    if (m_rows->rowHasEntries(row)) {
        MessageBoxRequest request;
        request.icon = Prompt::Question;
        request.title = tr("Remove the %1").arg(m_rows->rowNoun());
        request.text = tr("Remove the %1 \"%2\" and everything typed in it?")
                           .arg(m_rows->rowNoun(), m_rows->rowCaption(row));
        request.buttons = Prompt::Yes | Prompt::No;
        // Enter keeps the row.
        request.defaultButton = Prompt::No;
        if (Prompter::instance().messageBox(this, request) != Prompt::Yes)
            return false;
    }
    if (!m_rows->removeRow(row))
        return false;
    reload();
    emit edited();
    return true;
}

void RowTableEditor::fitHeight()
{
    int height = m_table->horizontalHeader()->height() + 2 * m_table->frameWidth();
    for (int row = 0; row < m_table->rowCount(); ++row)
        height += m_table->rowHeight(row);
    if (m_table->horizontalScrollBar()->isVisible())
        height += m_table->horizontalScrollBar()->height();
    // Room for one more line, so an empty table still reads as a table.
    height += m_table->verticalHeader()->defaultSectionSize();
    m_table->setFixedHeight(height);
}

void RowTableEditor::updateButtons()
{
    const int row = m_table->currentRow();
    m_remove->setEnabled(row >= 0 && row < m_rows->rowCount() && !m_table->selectedItems().isEmpty());
}
