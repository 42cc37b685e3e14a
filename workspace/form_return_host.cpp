// What the features ask of the open return's page (ReturnHost): its checks,
// its file, and the record of a filing in the program's logs and database.
#include "workspace/form_return.h"

#include "app/BasicEvent.h"
#include "app/mywaitcursor.h"
#include "app/tabwndapp.h"
#include "model/returnfileloadcode.h"
#include "workspace/featureenvironment.h"
#include "workspace/folderview.h"
#include "workspace/mainwindow.h"
#include "workspace/ui_form_return.h"

#include <QFileInfo>

int Form_Return::validateReturn()
{
    return ValidateTaxReturn(TabWndApp::s_appPurpose, false, false);
}

int Form_Return::validateForm(ENUMTYPE_FORM type)
{
    return ValidateTaxForm(TabWndApp::s_appPurpose, type, false, false);
}

int Form_Return::validateReturnAskingFirst()
{
    return ValidateTaxReturn(TabWndApp::s_appPurpose, false, true);
}

bool Form_Return::saveReturn()
{
    return saveReturnFile(false) == RFL_SUCCESS;
}

bool Form_Return::saveReturnKeepingBackup()
{
    return saveReturnFile(true) == RFL_SUCCESS;
}

bool Form_Return::saveReturnAs()
{
    // The window's Save As: its file choice, recalculation and status line.
    return m_pMainWindow && m_pMainWindow->doSaveReturn(this, true) == RFL_SUCCESS;
}

ReturnHost::TreeSelection Form_Return::selectedItem() const
{
    TreeSelection item;
    ui->treeFolderView->getSelectedData(item.category, item.type, item.id);
    return item;
}

QString Form_Return::returnFilePath() const
{
    QString path;
    getFilepath(path);
    return path;
}

void Form_Return::moveReturnToFile(const QString& path)
{
    QFileInfo info(path);
    setFilepath(&info);
    MyWaitCursor wait;
    saveReturnFile(false);
}

bool Form_Return::writeFilingLog(const QString& logPath, const CString& name, const CString& result,
                                 const CString& confirmation, const CString& message)
{
    TabWndApp* app = TabWndApp::getMainApp();
    return app && app->writeSuccFilingLog(logPath, name, result, confirmation, message) == 0;
}

int Form_Return::reportFiling(int formType, bool accepted, const QString& confirmation, const QString& message)
{
    // Through the sender a test set, so that it can record the records.
    if (m_filingRecordSender)
        return m_filingRecordSender(formType, accepted, confirmation, message);
    return sendFilingRecord(formType, accepted, confirmation, message);
}

int Form_Return::findTaxpayer(const CString& sin, const CString& name)
{
    TabWndApp* app = TabWndApp::getMainApp();
    return app ? CBasicEvent::findUserIDAndUpdateUser(app->m_dbManager.db(), sin, name, CString(), CString()) : 0;
}

bool Form_Return::saveHistoryEvent(int taxpayerId, int eventId, const CString& text)
{
    TabWndApp* app = TabWndApp::getMainApp();
    return app && CBasicEvent::saveUniqueEvent(app->m_dbManager.db(), taxpayerId, eventId, text, false, false, true) > 0;
}

void Form_Return::runLog(const QString& line)
{
    runLogLine(line);
}
