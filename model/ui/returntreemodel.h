#pragma once

#include "model/ui/returntreebuilder.h"
#include "model/ui/returntreeitem.h"

#include <QAbstractItemModel>
#include <QPointer>

class CFamilyTaxData;
class CTaxData_Form;
class IndividualTaxData;
class ReturnChangeNotifier;

// The return tree as an item model: top-level branches with their rows, one
// column, for a QTreeView. The rows are TreeItem nodes the model owns. Every
// change goes through the model's own calls, one row at a time, so that a
// view and its selection hear of each insertion, removal and new label as it
// happens (the current row follows, or goes with a removed row).
//
// Given a return (showReturn), the model holds the six branches of that
// return's tree, Start, Tax Slips, Express Wizard, Tax Notes, Tax Forms and
// Result, and fills them with the current person's slips, interview data,
// notes and forms in the order of the person's lists. It listens to what the
// return announces and brings only the branch that changed up to date:
// rows are matched by kind, type and id, so a row whose item is still there
// stays the same row (a view's selection and expansion stay on it), new
// items get new rows at their place, and rows of items gone are removed. A
// person switch empties the branches and fills them for the new person; a
// recalculation only relabels.
class ReturnTreeModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    explicit ReturnTreeModel(QObject* parent = nullptr);
    ~ReturnTreeModel() override;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The rows by node.
    QModelIndex indexOf(const TreeItem* item) const;
    TreeItem* itemAt(const QModelIndex& index) const;
    int topLevelItemCount() const;
    TreeItem* topLevelItem(int row) const;
    int indexOfTopLevelItem(const TreeItem* item) const;

    // Changes; each is told to the views. The model takes the rows it is given.
    void addTopLevelItem(TreeItem* branch);
    void appendRow(TreeItem* branch, TreeItem* row);
    // Removes and deletes the child at position row of branch.
    void removeRow(TreeItem* branch, int row);
    void setLabel(TreeItem* item, const QString& label);
    void setToolTip(TreeItem* item, const QString& tip);
    void setItemKey(TreeItem* item, int kind, int type, int id);

    // The return shown: places the six branches (once), fills them for the
    // return's current person and follows the return's announcements from
    // then on. Null leaves the branches empty and follows nothing.
    void showReturn(CFamilyTaxData* family);
    // The return shown; null once it is gone (its announcer went with it).
    CFamilyTaxData* family() const;

    TreeItem* startItem() const { return m_itemStart; }
    TreeItem* slipsItem() const { return m_itemSlips; }
    TreeItem* wizardItem() const { return m_itemWizard; }
    TreeItem* notesItem() const { return m_itemNotes; }
    TreeItem* formsItem() const { return m_itemForms; }
    TreeItem* resultItem() const { return m_itemResult; }

    // Brings a branch up to date with the current person's list (rows kept
    // by key, as above).
    void followForms();
    void followSlips();
    void followNotes();
    void followWizard();
    void followAll();
    // New labels for the rows there are; no row added or removed.
    void relabelForms();
    void relabelSlipsAndNotes();
    // Removes a branch's children, the last first.
    void clearBranch(TreeItem* branch);
    // Makes the branch hold exactly the given rows, in their order, keeping
    // every row whose kind, type and id are among them.
    void setBranchRows(TreeItem* branch, const ReturnTreeRows& rows);

    // The child of the branch of that kind with that id (forms for any kind
    // other than slip, note and interview data; the Result item for 99).
    TreeItem* findRow(int kind, int id) const;
    // The object a row stands for, looked up in the current person's lists;
    // null for branch heads and for rows whose item is gone.
    CTaxData_Form* dataObject(const TreeItem* row) const;

    // Kind of the Result item.
    static constexpr int kKindResult = 99;

signals:
    // Around every change the model makes to follow the return: a view
    // tells its own selection changes from the ones the model causes.
    void followStarted();
    void followEnded();

private:
    class FollowScope;
    friend class FollowScope;

    void changed(TreeItem* item);
    IndividualTaxData* person() const;
    bool coupled() const;
    ReturnTreeRows formRows() const;
    ReturnTreeRows slipRows() const;
    ReturnTreeRows noteRows() const;
    ReturnTreeRows wizardRows() const;
    void relabel(TreeItem* branch, const ReturnTreeRows& rows);
    void insertRow(TreeItem* branch, int at, const ReturnTreeRow& row);
    void placeInOrder(TreeItem* branch, const ReturnTreeRows& rows);

    void onPersonSwitched();
    void onItemsChanged(int person, int kind);
    void onCalculated();

    // The branches; as in a tree widget, a branch has no parent item.
    QList<TreeItem*> m_top;
    TreeItem* m_itemStart;
    TreeItem* m_itemSlips;
    TreeItem* m_itemWizard;
    TreeItem* m_itemNotes;
    TreeItem* m_itemForms;
    TreeItem* m_itemResult;
    CFamilyTaxData* m_family = nullptr;
    QPointer<ReturnChangeNotifier> m_listening;
    int m_following = 0;
};
