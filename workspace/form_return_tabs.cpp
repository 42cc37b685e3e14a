// The open-return page's right pane: the shown object's pages in tabs, the
// recalculation after an edit, what a tree selection shows, and the
// look-up of the shown object after every structural change.
#include "workspace/form_return.h"

#include "app/mywaitcursor.h"
#include "app/tabwndapp.h"
#include "companion/forms/catalogue.h"
#include "companion/forms/cfield.h"
#include "companion/forms/ctaxdata_form.h"
#include "companion/ui/basetaxpage.h"
#include "companion/ui/scrolltaxform.h"
#include "model/cfamilytaxdata.h"
#include "model/returnchanges.h"
#include "workspace/folderview.h"
#include "workspace/mainwindow.h"
#include "workspace/treeitem.h"
#include "workspace/ui_form_return.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextBrowser>
#include <QUrl>

#include <algorithm>
#include <vector>

namespace {

// A dividing line on a page is drawn as an orange bar. It is found by its
// name: a rule on the frame's shape would be weighed against every label,
// box and list of the page (all frames to the style) as each is polished
// and drawn, reading its shape by name each time, for a line that pages
// seldom hold.
QString pageStyle(int pointSize)
{
    return QStringLiteral("QWidget {font-size: %1pt;margin-top: 1px;margin-bottom: 1px;} QPushButton {border:2px "
                          "solid #8f8f91;min-width: 80px;background-color: qlineargradient(x1: 0, y1: 0, x2: 0, "
                          "y2: 1, stop: 0 #f6f7fa, stop: 1 #dadbde);} QPushButton:pressed {background-color: "
                          "qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #dadbde, stop: 1 #f6f7fa);} "
                          "QFrame#pageDivider{border:none; background:#E67112;}")
        .arg(pointSize);
}

// Where a tab widget keeps its pages. A frame made there stays where it
// was made when its tab is added; one made elsewhere is moved in, which
// styles it and each of its parts again. The tab widget itself, should a
// style keep its pages otherwise.
QWidget* pageHolder(QTabWidget* tabs)
{
    if (auto* stack = tabs->findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly))
        return stack;
    return tabs;
}

// Takes a widget out of the tab widget's way and deletes it once the event
// loop is back, not at once: the switch may have come from one of its
// editors, and a test holds the old page alive until then. It is hidden and
// made of no size first, because a child widget that is deleted marks the
// area it last covered in its parent for repainting: deleted after the new
// page was painted, it would have the whole new page painted a second time.
void giveUpLater(QWidget* widget)
{
    widget->hide();
    widget->setGeometry(QRect());
    widget->deleteLater();
}

QString catalogueName(const CTaxData_Form* object)
{
    switch (object->m_kind) {
    case FROM_SLIP:
        return QString::fromUtf8(getSlipName(object->m_type));
    case FROM_TAXWIZARD:
        return QString::fromUtf8(getTaxWizardName(object->m_type));
    case FROM_NOTE:
        return QCoreApplication::translate("Form_Return", "Tax Note");
    default:
        return QString::fromUtf8(getFormName(object->m_type));
    }
}

// Help pages by the branch head that shows them.
struct HelpPage
{
    TreeItem* (FolderView::*branch)() const;
    const char* file;
};

const HelpPage kHelpPages[] = {
    {&FolderView::startItem, "mkst_start.html"},
    {&FolderView::slipsItem, "mkst_slip.html"},
    {&FolderView::wizardItem, "mkst_wiz.html"},
    {&FolderView::formsItem, "mkst_form.html"},
};

} // namespace

Form_Return::ShownKey Form_Return::keyOf(const CTaxData_Form* object) const
{
    ShownKey key;
    const IndividualTaxData* person = m_pFamilyData ? m_pFamilyData->getCurIndvTaxData() : nullptr;
    if (!object || !person)
        return key;
    for (const STRUCT_FORMDATA_ITEM_2004* item : person->m_formList)
        if (item->data == object)
            return {true, FROM_FORM, item->type, item->id};
    for (const STRUCT_SLIPDATA_ITEM_2004* item : person->m_slipList)
        if (item->data == object)
            return {true, FROM_SLIP, item->type, item->id};
    for (const STRUCT_NOTEDATA_ITEM_2004* item : person->m_noteList)
        if (item->data == object)
            return {true, FROM_NOTE, 0, item->id};
    for (const STRUCT_WIZDATA_ITEM_2004* item : person->m_wizList)
        if (item->data == object)
            return {true, FROM_TAXWIZARD, item->type, item->type};
    return key;
}

CTaxData_Form* Form_Return::lookUp(const ShownKey& key) const
{
    IndividualTaxData* person = m_pFamilyData ? m_pFamilyData->getCurIndvTaxData() : nullptr;
    if (!key.valid || !person)
        return nullptr;
    switch (key.kind) {
    case FROM_FORM:
        return static_cast<const IndividualTaxData*>(person)->GetFormData(key.type, key.id);
    case FROM_SLIP:
        return person->GetSlipData(key.type, key.id, false);
    case FROM_TAXWIZARD:
        return person->GetWizData(key.type, false);
    case FROM_NOTE:
        for (const STRUCT_NOTEDATA_ITEM_2004* item : person->m_noteList)
            if (item->id == key.id)
                return item->data;
        return nullptr;
    default:
        return nullptr;
    }
}

int Form_Return::showTaxForm(int, CTaxData_Form* object)
{
    if (!object)
        return 0;
    MyWaitCursor wait;
    // The new tabs are placed after the old ones, which go once the first
    // new tab is current: emptied, if only for a moment, the tab bar would
    // give its height to the pane, and every frame in it would be moved,
    // laid out and painted again as it took the height back. The form on
    // its way out keeps its built pages for a return to it, unless they are
    // bound to an object the return no longer holds, or it is the object
    // shown again (built anew).
    const int leavingTabs = ui->tabForm->count();
    const bool keepLeaving = keepsShownFormFor(object);
    KeptForm leaving = shownFormAsKept();
    std::vector<FormTab> leavingTabPlans = releaseShownPages(keepLeaving ? &leaving : nullptr);
    const auto letLeavingTabsGo = [&] {
        removeLeadingTabs(leavingTabs, leavingTabPlans, keepLeaving ? &leaving : nullptr);
        if (keepLeaving)
            keepForm(std::move(leaving));
    };
    m_pCurForm = object;
    m_shownInstance = object->instanceNumber();
    m_shown = keyOf(object);

    // Every tab gets a bare stand-in now and its scrolling frame and page
    // when it is first shown: a form such as the T1 has many pages of
    // editors, a person reads one at a time, and a frame costs about as much
    // to make and to throw away as a dozen editors. The first tab's frame is
    // made at once, and its page is built here. A form shown before gets
    // back the frames and pages it had.
    std::vector<CTaxData_Form::PagePlan> plans = object->planPages();
    if (plans.empty()) {
        letLeavingTabsGo();
        return -1;
    }
    KeptForm returning;
    const bool resumed = takeKeptForm(object, plans, returning);
    {
        const QSignalBlocker quiet(ui->tabForm);
        m_formTabs.reserve(plans.size());
        QWidget* holder = pageHolder(ui->tabForm);
        for (size_t i = 0; i < plans.size(); ++i) {
            const QString title = plans[i].title;
            FormTab tab{std::move(plans[i]), nullptr, nullptr, QString()};
            if (resumed && returning.tabs[i].page) {
                tab.frame = returning.tabs[i].frame;
                tab.page = returning.tabs[i].page;
            } else if (i == 0) {
                tab.frame = new ScrollTaxForm(QString(), holder, nullptr);
            }
            QWidget* shown = tab.frame ? static_cast<QWidget*>(tab.frame) : new QWidget(holder);
            m_formTabs.push_back(std::move(tab));
            ui->tabForm->addTab(shown, title);
        }
        ui->tabForm->setCurrentIndex(leavingTabs);
        letLeavingTabsGo();
    }
    if (resumed) {
        for (const QPointer<QObject>& widget : returning.silenced)
            if (widget)
                widget->blockSignals(false);
        for (FormTab& tab : m_formTabs) {
            if (!tab.page)
                continue;
            // As a page built now: the object's values, the notes of the
            // last recalculation, bound to the recalculation, seen from its
            // top.
            tab.page->syncData();
            tab.page->setLineNotes(m_notComputedByLine);
            connect(tab.page, &BaseTaxPage::signalCalc, this, &Form_Return::onSignalCalc);
            tab.frame->horizontalScrollBar()->setValue(0);
            tab.frame->verticalScrollBar()->setValue(0);
        }
        listBuiltPages();
    }
    if (!buildTabPage(ui->tabForm->currentIndex())) {
        // No page factory: nothing can be shown.
        destroyFormTabs();
        m_pCurForm = object;
        return -1;
    }
    ui->lblFormDesc->setText(catalogueName(object));
    return int(m_formTabs.size());
}

bool Form_Return::keepsShownFormFor(const CTaxData_Form* next) const
{
    return !m_listPages.empty() && shownFormStillHeld() && m_pCurForm != next;
}

Form_Return::KeptForm Form_Return::shownFormAsKept() const
{
    return KeptForm{m_pCurForm, m_shownInstance, m_shown.kind == FROM_FORM && m_shown.type == FORM_T1, {}, {}};
}

void Form_Return::leaveShownForm()
{
    if (keepsShownFormFor(nullptr)) {
        KeptForm leaving = shownFormAsKept();
        clearFormTabs(&leaving);
        keepForm(std::move(leaving));
    } else {
        clearFormTabs(nullptr);
    }
}

bool Form_Return::shownFormStillHeld() const
{
    if (!m_pCurForm)
        return false;
    const CTaxData_Form* now = lookUp(m_shown);
    return now == m_pCurForm && now->instanceNumber() == m_shownInstance;
}

void Form_Return::keepForm(KeptForm&& kept)
{
    // A person goes back and forth between a few forms, and always back to
    // the T1 (the schedules behind its lines): the pages of forms left
    // longer ago go, the T1's stay.
    constexpr size_t kKeptForms = 6;
    m_keptForms.push_back(std::move(kept));
    if (m_keptForms.size() <= kKeptForms)
        return;
    auto oldest = std::find_if(m_keptForms.begin(), m_keptForms.end(), [](const KeptForm& k) { return !k.isT1; });
    if (oldest == m_keptForms.end())
        oldest = m_keptForms.begin();
    for (FormTab& tab : oldest->tabs)
        if (tab.frame)
            giveUpLater(tab.frame);
    m_keptForms.erase(oldest);
}

bool Form_Return::takeKeptForm(CTaxData_Form* object, const std::vector<CTaxData_Form::PagePlan>& plans,
                               KeptForm& taken)
{
    // The object is alive: its number can be read. Kept tabs of an object
    // freed since carry a number no living object has.
    const auto kept = std::find_if(m_keptForms.begin(), m_keptForms.end(), [object](const KeptForm& k) {
        return k.object == object && k.instance == object->instanceNumber();
    });
    if (kept == m_keptForms.end())
        return false;
    taken = std::move(*kept);
    m_keptForms.erase(kept);
    bool fits = taken.tabs.size() == plans.size();
    for (size_t i = 0; fits && i < plans.size(); ++i) {
        const FormTab& tab = taken.tabs[i];
        fits = tab.plan.title == plans[i].title && tab.plan.fields == plans[i].fields &&
               (!tab.page || tab.page->builtFrom(plans[i].fields));
    }
    if (fits)
        return true;
    for (FormTab& tab : taken.tabs)
        if (tab.frame)
            giveUpLater(tab.frame);
    taken = KeptForm();
    return false;
}

void Form_Return::dropKeptForms()
{
    for (KeptForm& kept : m_keptForms)
        for (FormTab& tab : kept.tabs)
            if (tab.frame)
                giveUpLater(tab.frame);
    m_keptForms.clear();
}

void Form_Return::listBuiltPages()
{
    m_listPages.clear();
    for (const FormTab& built : m_formTabs)
        if (built.page)
            m_listPages.push_back(built.page);
}

BaseTaxPage* Form_Return::buildTabPage(int index)
{
    if (index < 0 || index >= int(m_formTabs.size()))
        return nullptr;
    FormTab& tab = m_formTabs[size_t(index)];
    if (tab.page)
        return tab.page;
    // The planned fields belong to the shown object: a page is never built
    // for an object the return no longer holds.
    if (!shownFormStillHeld())
        return nullptr;
    ScrollTaxForm* frame = frameOf(index);
    // The page is made in its frame, under the page style set on the
    // frame's empty viewport: its widgets take the style as they are first
    // polished. A page styled after it was built, or moved into its frame
    // after, has every widget polished again, which is most of the time a
    // page takes to show.
    frame->viewport()->setStyleSheet(pageStyle(m_iFontSize));
    BaseTaxPage* page = m_pCurForm->makePage(tab.plan, frame->viewport());
    if (!page)
        return nullptr;
    tab.page = page;
    // Polished before the frame takes it: the frame measures what it takes,
    // and a page measured before its style has set its fonts is measured
    // over again once it is shown.
    page->ensurePolished();
    frame->setContent(page);
    page->syncData();
    page->setLineNotes(m_notComputedByLine);
    connect(page, &BaseTaxPage::signalCalc, this, &Form_Return::onSignalCalc);
    listBuiltPages();
    return page;
}

ScrollTaxForm* Form_Return::frameOf(int index)
{
    FormTab& tab = m_formTabs[size_t(index)];
    if (tab.frame)
        return tab.frame;
    // The frame takes the stand-in's place in the tab, which stays current
    // if it was; the tab widget says nothing of it, as the person has not
    // moved. The frame takes no background colour unless one was chosen
    // while it waited: under the page style the page is drawn in the
    // window's own colour, as it always was.
    auto* frame = new ScrollTaxForm(tab.frameColour, pageHolder(ui->tabForm), nullptr);
    const QSignalBlocker quiet(ui->tabForm);
    const bool current = ui->tabForm->currentIndex() == index;
    QWidget* standIn = ui->tabForm->widget(index);
    const QString title = ui->tabForm->tabText(index);
    ui->tabForm->removeTab(index);
    ui->tabForm->insertTab(index, frame, title);
    if (current)
        ui->tabForm->setCurrentIndex(index);
    giveUpLater(standIn);
    tab.frame = frame;
    return frame;
}

void Form_Return::onFormTabChanged(int index)
{
    buildTabPage(index);
}

const std::list<BaseTaxPage*>& Form_Return::allPages()
{
    for (int i = 0; i < int(m_formTabs.size()); ++i)
        buildTabPage(i);
    return m_listPages;
}

bool Form_Return::goToField(const QString& fieldName)
{
    for (int i = 0; i < int(m_formTabs.size()); ++i) {
        for (const CField* field : m_formTabs[size_t(i)].plan.fields) {
            if (!field->hasName(fieldName))
                continue;
            BaseTaxPage* page = buildTabPage(i);
            QWidget* editor = page ? page->editorFor(field) : nullptr;
            if (!editor)
                return false;
            ui->tabForm->setCurrentIndex(i);
            m_formTabs[size_t(i)].frame->ensureWidgetVisible(editor);
            editor->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return false;
}

void Form_Return::destroyFormTabs()
{
    clearFormTabs(nullptr);
    dropKeptForms();
}

void Form_Return::clearFormTabs(KeptForm* keep)
{
    const int count = ui->tabForm->count();
    std::vector<FormTab> tabs = releaseShownPages(keep);
    const QSignalBlocker quiet(ui->tabForm);
    removeLeadingTabs(count, tabs, keep);
}

std::vector<Form_Return::FormTab> Form_Return::releaseShownPages(KeptForm* keep)
{
    ui->lblFormDesc->clear();
    for (BaseTaxPage* page : m_listPages) {
        // A page that goes, or waits, must neither ask for a recalculation
        // nor write into its form when its editor loses the focus on the
        // way out: the form may be gone already, or be by the time it is
        // shown again. Kept pages remember whom they silenced, to let just
        // those speak again.
        disconnect(page, nullptr, this, nullptr);
        const auto silence = [keep](QObject* widget) {
            if (widget->signalsBlocked())
                return;
            widget->blockSignals(true);
            if (keep)
                keep->silenced.emplace_back(widget);
        };
        silence(page);
        const QList<QWidget*> editors = page->findChildren<QWidget*>();
        for (QWidget* editor : editors)
            silence(editor);
    }
    m_listPages.clear();
    m_pCurForm = nullptr;
    // No page is built for a tab on its way out.
    std::vector<FormTab> tabs = std::move(m_formTabs);
    m_formTabs.clear();
    return tabs;
}

void Form_Return::removeLeadingTabs(int count, std::vector<FormTab>& tabs, KeptForm* keep)
{
    // From the last: a tab taken from before the current one makes the next
    // current, which shows its frame only for it to go in turn. A kept frame
    // stays where it is, hidden, in the tab widget's page holder: moved out
    // of it, its page would be styled anew as it came back.
    for (int last = count - 1; last >= 0; --last) {
        QWidget* frame = ui->tabForm->widget(last);
        ui->tabForm->removeTab(last);
        const bool kept = keep && size_t(last) < tabs.size() && tabs[size_t(last)].page &&
                          tabs[size_t(last)].frame == frame;
        if (!kept)
            giveUpLater(frame);
    }
    if (keep) {
        for (FormTab& tab : tabs)
            if (!tab.page)
                tab.frame = nullptr;
        keep->tabs = std::move(tabs);
    }
}

bool Form_Return::storePages()
{
    if (m_listPages.empty() || !shownFormStillHeld())
        return false;
    bool changed = false;
    for (BaseTaxPage* page : m_listPages)
        changed = page->store() || changed;
    return changed;
}

void Form_Return::saveCurFormDataToDoc()
{
    if (m_listPages.empty())
        return;
    if (!shownFormStillHeld()) {
        // The pages are bound to an object the return no longer holds.
        revalidateShownForm();
        return;
    }
    const bool stored = storePages();
    // A slip or statement shared with the spouse is brought to the other
    // copy only when something was typed on it: a copy merely looked at
    // must not re-split a pair that a file holds (its shares are named by
    // Validate, and change only when the user types one).
    const bool linked = m_pFamilyData && m_pCurForm &&
                        (m_pCurForm->m_kind == FROM_SLIP ? m_pFamilyData->IsTaxSlipSharedWithSpouse(m_pCurForm)
                                                         : m_pCurForm->m_kind == FROM_FORM &&
                                                               m_pFamilyData->IsTaxFormSharedWithSpouse(m_pCurForm));
    onSignalCalc(linked && !stored ? nullptr : m_pCurForm, nullptr);
}

void Form_Return::refreshCurTabDataFromDoc()
{
    if (!shownFormStillHeld())
        return;
    // The box in hand stays under the mouse: a note the entry brought above
    // it scrolls the page rather than pushing the box down.
    const ScrollTaxForm::PlaceKeeper inHand(QApplication::focusWidget());
    for (BaseTaxPage* page : m_listPages)
        page->reload();
}

void Form_Return::onSignalCalc(CTaxData_Form* pData, CField*)
{
    // The return announces the recalculation, and the forms it added or
    // removed: the tree, the pages and the result lines follow from there.
    if (m_pFamilyData)
        pData ? m_pFamilyData->Calculate(pData->m_kind, pData) : m_pFamilyData->Calculate(-1, nullptr);
}

void Form_Return::onReturnItemsChanged(int person, int kind)
{
    Q_UNUSED(kind);
    if (!m_pFamilyData || (person != 0 && person != m_pFamilyData->getCurIndv()))
        return;
    // The tree's model has followed the change already (it heard it
    // first); the shown object may be the one that went.
    if (!revalidateShownForm() || !ui->treeFolderView->currentItem())
        selectShownRow();
}

void Form_Return::onReturnCalculated()
{
    if (!m_pFamilyData)
        return;
    // The tree's model relabels its rows itself.
    if (revalidateShownForm())
        refreshCurTabDataFromDoc();
    if (!revalidateShownForm() || !ui->treeFolderView->currentItem())
        selectShownRow();
    QString status;
    refreshReturnStatus(status);
}

void Form_Return::onReturnFilingStatusChanged(int)
{
    // The filing marks and confirmations show on the pages, and the title's
    // "*" says at once that the return now differs from its file.
    refreshCurTabDataFromDoc();
    if (m_pMainWindow)
        m_pMainWindow->refreshWindowTitle();
}

void Form_Return::onReturnPersonSwitched(int person)
{
    if (!m_pFamilyData)
        return;
    // Switched from elsewhere than the person chooser: the chooser follows.
    const bool wasSwitching = m_bSwitching;
    m_bSwitching = true;
    const int index = ui->comboBox->findData(person, Qt::UserRole);
    if (index >= 0 && index != ui->comboBox->currentIndex())
        ui->comboBox->setCurrentIndex(index);
    // Nothing of the person left stays in the tabs; the tree's model shows
    // the person already.
    FolderView* tree = ui->treeFolderView;
    destroyFormTabs();
    m_shown = ShownKey();
    m_bSwitching = wasSwitching;

    // The row the user last had for this person is shown again.
    int kind = 0, id = 0;
    m_pFamilyData->settings().getCurrentFormForSide(sideOf(person), kind, id);
    tree->ShowItem(kind, id);
    if (m_listPages.empty() && !m_pCurForm)
        showT1();
    QString status;
    refreshReturnStatus(status);
}

void Form_Return::syncFolderView(bool forms, bool slips)
{
    // The tree follows the return's announcements by itself; this is for a
    // list changed without one.
    FolderView* tree = ui->treeFolderView;
    if (forms)
        tree->SyncFromFormData();
    else
        tree->SyncFormsName();
    if (slips)
        tree->SyncFromSlipData();
    else
        tree->SyncSlipsNotesName();
    if (!revalidateShownForm() || !tree->currentItem())
        selectShownRow();
}

bool Form_Return::revalidateShownForm()
{
    if (!m_shown.valid)
        return true;
    CTaxData_Form* now = lookUp(m_shown);
    if (shownFormStillHeld() && !m_listPages.empty())
        return true;
    if (now) {
        showTaxForm(0, now);
        return false;
    }
    destroyFormTabs();
    showT1();
    return false;
}

void Form_Return::showT1()
{
    STRUCT_FORMDATA_ITEM_2004* t1 = m_pFamilyData ? m_pFamilyData->GetFormDataItem(FORM_T1, false) : nullptr;
    if (!t1 || !t1->data) {
        destroyFormTabs();
        m_shown = ShownKey();
        return;
    }
    showTaxForm(0, t1->data);
    selectShownRow();
}

void Form_Return::selectShownRow()
{
    if (!m_shown.valid)
        return;
    FolderView* tree = ui->treeFolderView;
    TreeItem* row = m_shown.kind == FROM_FORM && m_shown.type == FORM_T1KS ? tree->resultItem()
                                                                                 : tree->findItem(m_shown.kind, m_shown.id);
    if (!row || tree->currentItem() == row)
        return;
    const bool wasSwitching = m_bSwitching;
    m_bSwitching = true;
    tree->setCurrentItem(row);
    m_bSwitching = wasSwitching;
}

void Form_Return::onFolderViewSelChange(const QItemSelection&, const QItemSelection&)
{
    // A row the tree's model moved or removed is none of the user's choice.
    FolderView* tree = ui->treeFolderView;
    if (m_bSwitching || tree->isFollowingReturn() || !m_pFamilyData)
        return;
    TreeItem* chosen = tree->getSelected();
    if (!chosen)
        return;
    MyWaitCursor wait;
    // What was typed on the visible page goes into the return before its
    // tabs are replaced. The recalculation may rebuild the tree: the chosen
    // row is found again by its key.
    const bool isBranch = chosen->isBranch();
    const int chosenKind = chosen->itemKind();
    const int chosenId = chosen->itemId();
    saveCurFormDataToDoc();
    TreeItem* row = isBranch ? chosen : tree->findItem(chosenKind, chosenId);
    if (!row)
        return;
    if (tree->currentItem() != row) {
        const bool wasSwitching = m_bSwitching;
        m_bSwitching = true;
        tree->setCurrentItem(row);
        m_bSwitching = wasSwitching;
    }

    CTaxData_Form* object = nullptr;
    const QTreeWidgetItem* parent = row->parent();
    if (row == tree->resultItem()) {
        object = m_pFamilyData->GetFormData(FORM_T1KS, false);
    } else if (parent == tree->formsItem() || parent == tree->slipsItem() || parent == tree->wizardItem() ||
               parent == tree->notesItem()) {
        object = tree->dataObject(row);
    } else {
        for (const HelpPage& help : kHelpPages) {
            if ((tree->*help.branch)() == row) {
                showHtml(QString(), helpPageUrl(QString::fromLatin1(help.file)));
                return;
            }
        }
        return; // the Tax Notes head shows nothing new
    }
    if (object)
        showTaxForm(0, object);
}

QString Form_Return::helpPageUrl(const QString& fileName)
{
    const QString folder = QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../Resources/help/mkst");
    return QUrl::fromLocalFile(folder + QLatin1Char('/') + fileName).toString();
}

int Form_Return::showHtml(const QString&, const QString& url)
{
    leaveShownForm();
    m_pCurForm = nullptr;
    m_shown = ShownKey();
    auto* browser = new QTextBrowser(ui->tabForm);
    browser->setObjectName(QStringLiteral("quickHelp"));
    browser->setSource(QUrl(url, QUrl::TolerantMode));
    auto* frame = new ScrollTaxForm(QStringLiteral("white"), this, browser);
    ui->tabForm->addTab(frame, tr("Quick Help"));
    return 99;
}

void Form_Return::forwardTaxFormThere(ENUMTYPE_FORM type)
{
    if (type == 0 || !m_pFamilyData)
        return;
    MyWaitCursor wait;
    int id = 0;
    {
        // The forms added and the recalculation they need are one change of
        // the return, announced before the form is shown.
        ReturnChangeGuard change(m_pFamilyData->changes());
        if (const ENUMTYPE_FORM companion = m_pFamilyData->FindExtraFormToBeAdded(type)) {
            if (!m_pFamilyData->GetFormDataItem(companion, true))
                return;
        }
        STRUCT_FORMDATA_ITEM_2004* item = m_pFamilyData->GetFormDataItem(type, true);
        if (!item)
            return;
        id = item->id;
        onSignalCalc(nullptr, nullptr);
    }
    ui->treeFolderView->ShowItem(FROM_FORM, id);
    if (!(m_shown.valid && m_shown.kind == FROM_FORM && m_shown.id == id)) {
        if (CTaxData_Form* form = lookUp({true, FROM_FORM, type, id}))
            showTaxForm(0, form);
    }
}
