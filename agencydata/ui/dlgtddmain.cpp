#include "agencydata/ui/dlgtddmain.h"

#include "agencydata/TddHttpServer.h"
#include "agencydata/recordbounds.h"
#include "agencydata/storedautofillrecord.h"
#include "agencydata/records/dataafr.h"
#include "agencydata/records/tddtaxdataoneperson.h"
#include "agencydata/ui/afr_data.h"
#include "agencydata/ui/afr_message.h"
#include "agencydata/ui/afr_option.h"
#include "agencydata/ui/dlgtddentersin.h"
#include "agencydata/ui/dlgtddprogresswait.h"
#include "agencydata/ui/tdddataentry.h"
#include "agencydata/ui/workbesidewindow.h"
#include "companion/core/messages.h"
#include "companion/core/prompter.h"
#include "companion/core/sincheck.h"
#include "companion/ui/urlopener.h"
#include "companion/ui/wizardbase.h"
#include "model/autofillapply.h"
#include "model/autofilllookalikes.h"
#include "model/cfamilytaxdata.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QUrl>
#include <QVBoxLayout>

static void initTermsResources()
{
    Q_INIT_RESOURCE(tddtemplates);
}

namespace {

// The wait cursor for as long as it lives.
struct WaitCursor
{
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

bool sameSin(const CString& a, const CString& b)
{
    const std::string left = normaliseSIN(a.toUtf8().constData());
    return !left.empty() && left == normaliseSIN(b.toUtf8().constData());
}

QString joined(const std::list<CString>& notes)
{
    QStringList lines;
    for (const CString& note : notes)
        lines << note;
    return lines.join(QLatin1Char('\n'));
}

} // namespace

DlgTDDMain::DlgTDDMain(short forWhich, QSqlDatabase& db, const CString& sin, const TddMainContext& context,
                       QWidget* parent)
    : QDialog(parent), m_forWhich(forWhich), m_db(db), m_sin(sin), m_context(context),
      m_model(new TDDDataEntriesModel(this)), m_proxy(new QSortFilterProxyModel(this))
{
    initTermsResources();
    setObjectName(QStringLiteral("DlgTDDMain"));
    resize(813, 423);
    setWindowTitle(isAutoFill() ? QStringLiteral("Auto Fill Tax Data") : QStringLiteral("Express Notice of Assessment"));
    auto* layout = new QVBoxLayout(this);
    m_label = new QLabel(
        QStringLiteral("Click 'New' to fetch new tax data; 'View' to show tax data; 'Remove' to delete tax data."), this);
    m_label->setObjectName(QStringLiteral("label"));
    layout->addWidget(m_label);
    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("tableView"));
    layout->addWidget(m_table);
    auto* buttons = new QHBoxLayout();
    layout->addLayout(buttons);
    auto makeButton = [&](const char* name, const char* text) {
        auto* button = new QPushButton(QString::fromLatin1(text), this);
        button->setObjectName(QString::fromLatin1(name));
        button->setAutoDefault(false);
        buttons->addWidget(button);
        return button;
    };
    m_btnView = makeButton("btnView", "View");
    m_btnNew = makeButton("btnNew", "New/Update");
    m_btnRemove = makeButton("btnRemove", "Remove");
    m_btnClose = makeButton("btnClose", "Close");
    m_btnClose->setDefault(true);
    // A browser command may start and still show no page (the desktop's
    // opener gives up, the browser starts without the file): the file is
    // named where the user can read it, and copy it, whatever came.
    m_viewedNotice = new QLabel(this);
    m_viewedNotice->setObjectName(QStringLiteral("lblViewedNotice"));
    m_viewedNotice->setWordWrap(true);
    m_viewedNotice->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_viewedNotice->hide();
    layout->addWidget(m_viewedNotice);
    connect(m_btnView, &QPushButton::clicked, this, &DlgTDDMain::on_btnView_clicked);
    connect(m_btnNew, &QPushButton::clicked, this, &DlgTDDMain::on_btnNew_clicked);
    connect(m_btnRemove, &QPushButton::clicked, this, &DlgTDDMain::on_btnRemove_clicked);
    connect(m_btnClose, &QPushButton::clicked, this, &DlgTDDMain::on_btnClose_clicked);

    m_table->verticalHeader()->hide();
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setStyleSheet(QStringLiteral("QHeaderView::section {background-color:cyan; font-weight:bold; height:22;}"));
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->setSortingEnabled(true);
    m_proxy->setSourceModel(m_model);
    m_table->setModel(m_proxy);
}

DlgTDDMain::~DlgTDDMain() = default;

void DlgTDDMain::showEvent(QShowEvent* event)
{
    RefillItems();
    m_table->setColumnWidth(0, 120);
    m_table->setColumnWidth(1, 260);
    m_table->setColumnWidth(2, 50);
    QDialog::showEvent(event);
}

void DlgTDDMain::tell(const QString& text)
{
    gMsgInformation(m_context.edition, text, this);
}

bool DlgTDDMain::ask(const QString& text)
{
    return gMsgQuestion(m_context.edition, text, this) == Prompt::Yes;
}

int DlgTDDMain::RefillItems()
{
    m_model->clear();
    return isAutoFill() ? LoadTDDDataFromDB() : LoadNOADataFromDB();
}

int DlgTDDMain::LoadTDDDataFromDB()
{
    return loadRows(QStringLiteral("select p.sin, d.id, d.create_time, d.taxyear from tb_taxdata d, tb_taxpayers p "
                                   "where d.uid=p.id order by create_time desc"));
}

int DlgTDDMain::LoadNOADataFromDB()
{
    return loadRows(QStringLiteral("select p.sin, d.id, d.create_time, d.taxyear from tb_taxnoa d, tb_taxpayers p "
                                   "where d.uid=p.id order by create_time desc"));
}

int DlgTDDMain::loadRows(const QString& sql)
{
    QSqlQuery query(m_db);
    if (!query.prepare(sql) || !query.exec()) {
        tell(QStringLiteral("The stored records cannot be read: %1").arg(query.lastError().text()));
        return 0;
    }
    int rows = 0;
    while (query.next()) {
        m_model->append(new TDDDataEntry(query.value(QStringLiteral("id")).toInt(),
                                         query.value(QStringLiteral("sin")).toString(),
                                         query.value(QStringLiteral("create_time")).toString(),
                                         query.value(QStringLiteral("taxyear")).toInt()));
        ++rows;
    }
    return rows;
}

int DlgTDDMain::LoadHtmlByIDFromDB(int id, CString& sin, int& taxYear, CString& html)
{
    QSqlQuery query(m_db);
    const QString sql =
        isAutoFill() ? QStringLiteral("select p.sin, html1, create_time, taxyear from tb_taxdata d, tb_taxpayers p "
                                      "where d.id=:id and p.id=d.uid order by create_time desc")
                     : QStringLiteral("select p.sin, htmlfile, create_time from tb_taxnoa d, tb_taxpayers p "
                                      "where d.id=:id and p.id=d.uid order by create_time desc");
    if (!query.prepare(sql)) {
        tell(QStringLiteral("The stored record cannot be read: %1").arg(query.lastError().text()));
        return 0;
    }
    query.bindValue(QStringLiteral(":id"), id);
    if (!query.exec()) {
        tell(QStringLiteral("The stored record cannot be read: %1").arg(query.lastError().text()));
        return 0;
    }
    if (!query.next())
        return 0;
    sin = CString(query.value(QStringLiteral("sin")).toString());
    if (isAutoFill()) {
        html = CString(query.value(QStringLiteral("html1")).toString());
        taxYear = query.value(QStringLiteral("taxyear")).toInt();
    } else {
        html = CString(query.value(QStringLiteral("htmlfile")).toString());
    }
    return 1;
}

int DlgTDDMain::readStoredRecordText(int id, QByteArray& xml)
{
    QSqlQuery query(m_db);
    // The text's bytes as stored (UTF-8): a record is as large as the reply
    // it came from, and is not held a second time as a wide string.
    if (!query.prepare(QStringLiteral("select cast(data1 as blob) as data1, create_time from tb_taxdata "
                                      "where id=:id order by create_time desc")))
        return -100;
    query.bindValue(QStringLiteral(":id"), id);
    if (!query.exec())
        return -100;
    if (!query.next())
        return 0;
    xml = query.value(0).toByteArray();
    return 1;
}

int DlgTDDMain::LoadPersonDataByIDFromDB(int id, TDDTaxDataOnePerson& person, QString* reason)
{
    QByteArray xml;
    const int read = readStoredRecordText(id, xml);
    if (read != 1)
        return read;
    return parseStoredAutoFillRecord(xml, person, reason);
}

bool DlgTDDMain::isRemovableNoticePage(const QString& path, int id)
{
    const QFileInfo page(path);
    if (path.isEmpty() || !page.isAbsolute() || m_context.noticeFolder.isEmpty())
        return false;
    const QString folder = QFileInfo(m_context.noticeFolder).canonicalFilePath();
    const QString canonical = page.canonicalFilePath();
    if (folder.isEmpty() || canonical.isEmpty() || !canonical.startsWith(folder + QLatin1Char('/')))
        return false;
    QSqlQuery others(m_db);
    others.prepare(QStringLiteral("select count(*) from tb_taxnoa where htmlfile=:path and id<>:id"));
    others.bindValue(QStringLiteral(":path"), path);
    others.bindValue(QStringLiteral(":id"), id);
    return others.exec() && others.next() && others.value(0).toInt() == 0;
}

bool DlgTDDMain::removeByIDFromDB(int id)
{
    QString page;
    if (!isAutoFill()) {
        CString sin, text;
        int year = 0;
        if (LoadHtmlByIDFromDB(id, sin, year, text))
            page = text;
        if (!isRemovableNoticePage(page, id))
            page.clear();
    }
    QSqlQuery query(m_db);
    query.prepare(isAutoFill() ? QStringLiteral("delete from tb_taxdata where id=:uid")
                               : QStringLiteral("delete from tb_taxnoa where id=:uid"));
    query.bindValue(QStringLiteral(":uid"), id);
    if (!query.exec()) {
        tell(QStringLiteral("The record cannot be removed: %1").arg(query.lastError().text()));
        return false;
    }
    if (!page.isEmpty())
        QFile::remove(page);
    return true;
}

QModelIndex DlgTDDMain::selectedModelIndex() const
{
    const QModelIndexList rows = m_table->selectionModel() ? m_table->selectionModel()->selectedRows(0)
                                                           : QModelIndexList();
    if (rows.isEmpty())
        return QModelIndex();
    return m_proxy->mapToSource(rows.first());
}

TDDDataEntry* DlgTDDMain::getSelEntry() const
{
    const QModelIndex index = selectedModelIndex();
    return index.isValid() ? m_model->getElementData(index.row()) : nullptr;
}

void DlgTDDMain::on_btnClose_clicked()
{
    reject();
}

void DlgTDDMain::on_btnRemove_clicked()
{
    TDDDataEntry* entry = getSelEntry();
    if (!entry)
        return;
    if (!ask(QStringLiteral("Do you want to remove the selected record (S.I.N. %1, tax year %2)?")
                 .arg(entry->getName())
                 .arg(entry->getTaxyear())))
        return;
    const QModelIndex index = selectedModelIndex();
    if (removeByIDFromDB(entry->getId()))
        m_model->remove(index);
}

void DlgTDDMain::on_btnView_clicked()
{
    TDDDataEntry* entry = getSelEntry();
    if (!entry)
        return;
    CString sin, html;
    int taxYear = 0;
    if (!LoadHtmlByIDFromDB(entry->getId(), sin, taxYear, html)) {
        tell(QStringLiteral("The selected record cannot be found."));
        return;
    }
    if (isAutoFill())
        viewAutoFill(*entry, sin, taxYear, html);
    else
        viewNotice(html);
}

void DlgTDDMain::viewNotice(const CString& text)
{
    // What names an earlier notice's file is not about this one.
    m_viewedNotice->hide();
    if (text.startsWith(QLatin1String("For "))) {
        tell(text);
        return;
    }
    if (text.isEmpty() || !QFileInfo(text).isFile()) {
        tell(QStringLiteral("cannot find the file for viewing"));
        return;
    }
    // Without a program that shows it, the user is told where the notice
    // is, to open it some other way.
    const QString file = QDir::toNativeSeparators(text);
    if (!UrlOpener::open(QUrl::fromLocalFile(text))) {
        tell(QStringLiteral("No program on this computer could show the notice. It is kept in the file %1: open it "
                            "with a web browser.")
                 .arg(file));
        return;
    }
    // Handed over: whether a page came is the browser's to say, so the
    // file is named here too, for the user who sees none.
    m_viewedNotice->setText(QStringLiteral("The notice was handed to your web browser. If no page opened, open this "
                                           "file with a web browser: %1")
                                .arg(file));
    m_viewedNotice->show();
}

void DlgTDDMain::viewAutoFill(const TDDDataEntry& entry, const CString& sin, int taxYear, const CString& html)
{
    IndividualTaxData* person = m_context.family ? m_context.family->getCurIndvTaxData() : nullptr;
    bool canApply = person && sameSin(m_sin, sin);
    if (canApply && taxYear != person->m_taxYear) {
        tell(QStringLiteral("This record is for the tax year %1 and the open return for %2: it can be viewed, "
                            "not applied.")
                 .arg(taxYear)
                 .arg(person->m_taxYear));
        canApply = false;
    }
    // The record is read before the user chooses anything: one that cannot
    // be applied is told as such first, and the wizard then only shows it.
    std::unique_ptr<TDDTaxDataOnePerson> record;
    if (canApply) {
        record = readRecordToApply(entry.getId(), taxYear);
        canApply = record != nullptr;
    }
    DataAFR options;
    WizardBase wizard(this, QStringLiteral("Auto-Fill Tax Return"));
    wizard.addPage(new AFR_Data(html, &wizard));
    if (canApply) {
        wizard.addPage(new AFR_Message(&options, &wizard));
        wizard.addPage(new AFR_Option(&options, &wizard));
        wizard.setButtonText(QWizard::FinishButton, QStringLiteral("Auto-Fill Return"));
    }
    wizard.initUI(800, 700);
    wizard.setWizardStyle(QWizard::ClassicStyle);
    if (wizard.exec() != QDialog::Accepted || !canApply)
        return;
    applyRecord(*record, options);
}

std::unique_ptr<TDDTaxDataOnePerson> DlgTDDMain::readRecordToApply(int id, int taxYear)
{
    QByteArray xml;
    const int read = readStoredRecordText(id, xml);
    if (read != 1) {
        tell(read == 0 ? QStringLiteral("The selected record cannot be found.")
                       : QStringLiteral("The stored tax data cannot be read from the database: %1")
                             .arg(m_db.lastError().text()));
        return nullptr;
    }
    auto record = std::make_unique<TDDTaxDataOnePerson>(taxYear);
    int parsed = -2;
    QString reason;
    QString failure;
    RecordBounding bounding;
    // Parsed beside the window: the window repaints and takes no click
    // meanwhile, and the return is not touched until the record is whole
    // and bounded (no name or amount longer than the return's own).
    const bool ran = runBesideWindow(
        this, QStringLiteral("Reading the stored tax data..."),
        [&] {
            parsed = parseStoredAutoFillRecord(xml, *record, &reason);
            xml = QByteArray();
            if (parsed == 1)
                bounding = boundAutoFillRecord(*record);
        },
        &failure);
    if (!ran || parsed != 1) {
        tell(QStringLiteral("The stored tax data cannot be read: %1\n\nIt can be viewed, not applied to the return. "
                            "Fetch it again with \"New/Update\".")
                 .arg(ran ? reason : QStringLiteral("reading it failed: %1").arg(failure)));
        return nullptr;
    }
    if (bounding.refused) {
        tell(QStringLiteral("The stored tax data cannot be applied: %1\n\nIt can be viewed, not applied to the "
                            "return. Fetch it again with \"New/Update\".")
                 .arg(bounding.refusal));
        return nullptr;
    }
    m_recordCuts = bounding.cuts;
    return record;
}

bool DlgTDDMain::agreeToChangeFiledReturn(const CString& confirmation)
{
    MessageBoxRequest question;
    question.icon = Prompt::Warning;
    question.title = gMsgTitle(m_context.edition);
    const QString filed = confirmation.isEmpty()
                              ? QStringLiteral("This return has already been filed with CRA.")
                              : QStringLiteral("This return has already been filed with CRA (confirmation %1).")
                                    .arg(QString(confirmation));
    // What CRA holds does not change with the file on this computer: a
    // change reaches it only as a ReFILE or an adjustment request.
    question.text = filed + QStringLiteral(" Auto-Fill changes the return on this computer only; CRA keeps the "
                                           "return as it was filed until you send a change with ReFILE or an "
                                           "adjustment request.\n\nDo you want to auto-fill the filed return?");
    question.buttons = Prompt::Yes | Prompt::No;
    question.defaultButton = Prompt::No;
    question.buttonTexts.insert(Prompt::Yes, QStringLiteral("Auto-Fill the filed return"));
    question.buttonTexts.insert(Prompt::No, QStringLiteral("Don't change it"));
    return Prompter::instance().messageBox(this, question) == Prompt::Yes;
}

int DlgTDDMain::askAboutTypedLookAlikes(const QStringList& lines)
{
    MessageBoxRequest question;
    question.icon = Prompt::Question;
    question.title = gMsgTitle(m_context.edition);
    question.text = QStringLiteral("This return holds slips you typed that look like slips of CRA's data:\n\n%1\n\n"
                                   "Keeping both counts their amounts twice. Do you want to remove the typed slips "
                                   "listed and keep CRA's in their place, or keep both?")
                        .arg(lines.join(QLatin1Char('\n')));
    question.buttons = Prompt::Yes | Prompt::No | Prompt::Cancel;
    // Nothing the user typed goes without a deliberate answer.
    question.defaultButton = Prompt::No;
    question.buttonTexts.insert(Prompt::Yes, QStringLiteral("Remove the typed slips"));
    question.buttonTexts.insert(Prompt::No, QStringLiteral("Keep both"));
    return Prompter::instance().messageBox(this, question);
}

void DlgTDDMain::applyRecord(TDDTaxDataOnePerson& record, DataAFR& options)
{
    IndividualTaxData* person = m_context.family->getCurIndvTaxData();
    CString confirmation;
    if (AutoFillApply::wasFiled(*person, &confirmation) && !agreeToChangeFiledReturn(confirmation))
        return;
    if (AutoFillApply::holdsEarlierApply(*person) &&
        !ask(QStringLiteral(
            "This return already holds tax data of an earlier Auto-Fill. Applying again replaces the slips and "
            "amounts it brought in: your changes to those slips and amounts are lost.\n\nThe sales it made into "
            "Schedule 3 rows are replaced only where you have not changed the row. A row you changed stays as you "
            "left it, and its T5008 sale is not added again beside it.\n\nDo you want to continue?")))
        return;
    std::vector<CTaxData_Form*> typedToRemove;
    const std::vector<TypedSlipLookAlike> lookAlikes = typedSlipsLikeTheAgencys(*person, record, options);
    if (!lookAlikes.empty()) {
        QStringList lines;
        for (const TypedSlipLookAlike& slip : lookAlikes)
            lines << QStringLiteral("- ") + slip.description;
        const int answer = askAboutTypedLookAlikes(lines);
        if (answer != Prompt::Yes && answer != Prompt::No)
            return;
        if (answer == Prompt::Yes)
            for (const TypedSlipLookAlike& slip : lookAlikes)
                typedToRemove.push_back(slip.typed);
    }
    std::list<CString> notes;
    {
        WaitCursor wait;
        m_context.family->AutoFillReturn(record, &options, &notes, typedToRemove);
    }
    // What the record held beyond the return's bounds was cut before the
    // apply: the user sees what and where.
    for (const QString& cut : m_recordCuts)
        notes.push_back(CString(cut));
    if (!notes.empty())
        tell(joined(notes));
    close();
}

void DlgTDDMain::on_btnNew_clicked()
{
    const QString title = isAutoFill() ? QStringLiteral("Auto-Fill Tax Return") : QStringLiteral("Express NOA");
    const char* resource = isAutoFill() ? ":/tdd/tdd/tdd_direrad.txt" : ":/tdd/tdd/noa_direrad.txt";
    if (!m_context.host || !m_context.host->agreeToTerms(this, title, resource))
        return;
    // Most sessions are for the return that is open: its S.I.N. comes filled
    // in, as nine digits, and can be changed or joined by others.
    std::list<std::string> sins;
    const QByteArray openSin = QString(m_sin).toUtf8();
    if (CheckSIN(openSin.constData()))
        sins.push_back(normaliseSIN(openSin.constData()));
    DlgTDDEnterSin enterSin(sins, this, m_context.edition);
    if (enterSin.exec() != QDialog::Accepted)
        return;
    DlgTDDProgressWait progress(m_forWhich, sins, this);
    progress.setSessionOptions(m_context.host->sessionOptions());
    progress.exec();
    if (progress.savedCount() <= 0) {
        // Says what failed: a service out of reach, a login left unfinished
        // and an answer without this taxpayer call for different steps.
        // Under it, what failed in its own words: which check refused the
        // connection, or what the reader could not take in the reply.
        MessageBoxRequest box;
        box.icon = Prompt::Information;
        box.title = gMsgTitle(m_context.edition);
        box.text = tddFailureText(progress.failure(), progress.errorExtra(), 2024);
        if (progress.failure() == TddFailure::Unreachable || progress.failure() == TddFailure::Unreadable
            || progress.failure() == TddFailure::Refused)
            box.informativeText = TddHttpServer::getInstance(nullptr)->webService().lastFailureCause();
        box.buttons = Prompt::Ok;
        Prompter::instance().messageBox(nullptr, box);
        return;
    }
    RefillItems();
    for (const auto& message : TddHttpServer::getInstance(nullptr)->webService().noticeMessages())
        gMsgInformation(m_context.edition, message.second, nullptr);
}
