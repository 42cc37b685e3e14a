#include "filing/ui/heldquestion.h"

#include <QDialog>
#include <QEventLoop>

bool HeldQuestion::ask()
{
    m_yes = false;
    QEventLoop answer;
    m_waiting = &answer;
    const QMetaObject::Connection closed = QObject::connect(&m_dialog, &QDialog::finished, &answer, &QEventLoop::quit);
    m_dialog.setWindowModality(Qt::ApplicationModal);
    m_dialog.show();
    answer.exec(QEventLoop::DialogExec);
    QObject::disconnect(closed);
    m_waiting = nullptr;
    return m_yes;
}

void HeldQuestion::answered()
{
    m_yes = true;
    if (m_waiting)
        m_waiting->quit();
}

bool HeldQuestion::takeYes()
{
    const bool yes = m_yes;
    m_yes = false;
    return yes;
}
