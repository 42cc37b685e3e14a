#pragma once

#include "companion/ui/basedialog.h"

#include <QStringList>
#include <list>
#include <vector>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QTabWidget;
struct _STRUCT_FORM_VALIDATE_INFO;

// "Validation Result": the errors the validation found, one tab per person,
// grouped by where each was found, each line wrapped to the list's width. It
// changes nothing; the caller owns the records. A message double-clicked, or
// selected when OK is pressed, is the one the user wants to put right: the
// dialog closes and chosen() says which, for the caller to open its form at
// the field it names.
class DlgValidationMsgs : public BaseDialog
{
    Q_OBJECT
public:
    using Records = std::list<_STRUCT_FORM_VALIDATE_INFO*>;

    static constexpr int kWidth = 712;
    static constexpr int kHeight = 585;

    explicit DlgValidationMsgs(QWidget* parent);

    // The first person's tab and, for a coupled return, the second's; the
    // first stays current.
    void loadValErrors(const QString& name1, const Records& list1, bool coupled, const QString& name2,
                       const Records& list2);

    // One person's rows, as the tab lists them.
    static QStringList rowTexts(const Records& records);

    // The message the user chose to go to: the person's tab (0 the first
    // list's, 1 the second's), its record's source, item type and id, and
    // the message as the model wrote it. person is -1 when none was chosen.
    struct Chosen
    {
        int person = -1;
        int source = 0;
        int itemType = 0;
        int itemId = 0;
        QString message;
        bool isChosen() const { return person >= 0; }
    };
    Chosen chosen() const { return m_chosen; }

private:
    struct Row
    {
        QString text;
        bool isHeader; // a slip's or form's header, in the header colour
        const _STRUCT_FORM_VALIDATE_INFO* record = nullptr; // a message's own record
        QString message; // a message row's text without its number
    };
    static std::vector<Row> rowsOf(const Records& records);

    void makeOnePersonTab(const QString& title, const Records& records);
    // The message of the item, if it is a message row, as the choice.
    bool choose(const QListWidgetItem* item);
    void okPressed();

    QLabel* m_summary = nullptr;
    QTabWidget* m_tabPeople = nullptr;
    Chosen m_chosen;
};
