// The agency-data commands: the stored-records dialog over the return page
// shown, with the terms dialog of filing, a session that stores what it
// fetches through a worker connection of the application database. The
// return's tree and status follow an apply through the return's announcement.
#include "workspace/mainwindow.h"

#include "agencydata/TddHttpServer.h"
#include "agencydata/ui/dlgtddmain.h"
#include "agencydata/ui/tddurlopener.h"
#include "app/tabwndapp.h"
#include "filing/ui/DlgFilingTerm.h"
#include "model/cfamilytaxdata.h"
#include "workspace/form_return.h"
#include "workspace/featureenvironment.h"

#include <QDir>
#include <QSqlDatabase>

namespace {

// The window's answers to the stored-records dialog: the terms dialog of
// filing, and a session whose readers are the service's own, so what it
// fetches is stored.
class WindowRecordsHost : public TddMainHost
{
public:
    bool agreeToTerms(QWidget* parent, const QString& title, const char* resource) override;
    TddSessionOptions sessionOptions() override;
};

bool WindowRecordsHost::agreeToTerms(QWidget* parent, const QString& title, const char* resource)
{
    DlgFilingTerm terms(0, parent);
    terms.setMsg(QStringLiteral("I agree to the terms and conditions"), QString(), title, resource);
    return terms.exec() == QDialog::Accepted;
}

TddSessionOptions WindowRecordsHost::sessionOptions()
{
    TabWndApp* app = TabWndApp::getMainApp();
    const FeatureSettings& settings = currentFeatureSettings();
    TddSessionOptions options = tddSessionOptionsFrom(settings, TabWndApp::s_appPurpose, tddDesktopLinkOpener());
    TddWebService& service = TddHttpServer::getInstance(nullptr)->webService();
    service.installDataParsers();
    service.setDatabaseOpener([app](QSqlDatabase& db) { return app->openExtraDBHandle(db); });
    service.setNoticeFolders(CString(QDir(settings.resourceFolder).filePath(QStringLiteral("noa"))),
                             settings.noticeFolder);
    options.autoFillParser = [&service](FILE* log, std::string& reply) {
        return service.parseTDDTaxData(log, std::move(reply));
    };
    options.noaParser = [&service](FILE* log, const std::string& reply) {
        return service.parseNOATaxData(log, reply);
    };
    return options;
}

} // namespace

void MainWindow::_doTDDorAFR(bool isAFR)
{
    auto* page = dynamic_cast<Form_Return*>(currentReturnPage());
    TddMainContext context;
    context.edition = TabWndApp::s_appPurpose;
    CString sin;
    if (page && page->familyData()) {
        context.family = page->familyData();
        context.family->getFedStringClaimed(1, sin);
    }
    WindowRecordsHost host;
    context.host = &host;
    context.noticeFolder = currentFeatureSettings().noticeFolder;
    QSqlDatabase db = QSqlDatabase::database();
    DlgTDDMain dialog(isAFR ? 1 : 2, db, sin, context, this);
    dialog.exec();
}
