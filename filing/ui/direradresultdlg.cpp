#include "filing/ui/direradresultdlg.h"

#include "filing/direradsending.h"
#include "filing/efilesending.h"
#include "filing/ui/direradsendingwindows.h"
#include "filing/ui/pagewidgets.h"

#include "companion/core/messages.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

QSpacerItem* gap()
{
    return new QSpacerItem(20, 12, QSizePolicy::Minimum, QSizePolicy::Fixed);
}

} // namespace

void Ui_CDireradResultDlg::setupUi(QDialog* dialog)
{
    using namespace pagewidgets;
    dialog->setObjectName("CDireradResultDlg");
    dialog->resize(704, 367);
    setPointSize(dialog, 12);
    dialog->setWindowTitle("Corporate Internet Filing");

    auto* verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName("verticalLayout");
    frame = new QFrame(dialog);
    frame->setObjectName("frame");
    verticalLayout->addWidget(frame);
    auto* inner = new QVBoxLayout(frame);
    inner->setObjectName("verticalLayout_3");
    inner->setSpacing(3);
    inner->setContentsMargins(5, 5, 5, 5);

    auto* grid = new QGridLayout;
    grid->setObjectName("gridLayout");
    lblResult = label(frame, "lblResult", "TextLabel");
    setPointSize(lblResult, 12, true);
    lblResult->setStyleSheet("font-weight: bold;");
    edtTestcase = new QLineEdit(frame);
    edtTestcase->setObjectName("edtTestcase");
    // The agency's test case the tester files under (test mode only).
    lblTestcase = label(frame, "lblTestcase", "Test case ID:");
    lblTestcase->setBuddy(edtTestcase);
    edtTestcase->setAccessibleName(lblTestcase->text());
    grid->addWidget(lblResult, 0, 0);
    grid->addWidget(lblTestcase, 0, 1, Qt::AlignRight);
    grid->addWidget(edtTestcase, 0, 2);
    inner->addLayout(grid);

    label_5 = label(frame, "label_5", "Please confirm the return result below before you submit the return to CRA.");
    inner->addWidget(label_5);
    lblResult_2 = label(frame, "lblResult_2", QString());
    setPointSize(lblResult_2, 10);
    lblResult_2->setStyleSheet("color:blue");
    inner->addWidget(lblResult_2);
    inner->addWidget(sunkenLine(frame, "line"));
    inner->addItem(gap());
    lblMsg1 = label(frame, "lblMsg1",
                    "DirErad/EFile is for one person only at a time, please don't forget to submit spouse's return.");
    inner->addWidget(lblMsg1);
    inner->addItem(gap());
    label_2 = label(frame, "label_2",
                    "T1134/T1135 and E-Auth (former T1013) is NOT filed along with T1 return, you need to file them "
                    "separately.");
    label_2->setWordWrap(true);
    inner->addWidget(label_2);
    inner->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Expanding));
    lblMsgBottom = label(frame, "lblMsgBottom", QString());
    inner->addWidget(lblMsgBottom);
    inner->addWidget(sunkenLine(frame, "line_2"));

    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    buttonBox->setObjectName("buttonBox");
    verticalLayout->addWidget(buttonBox);
}

CDireradResultDlg::CDireradResultDlg(int mode, CFamilyTaxData* data, int isReFile, CString& xml, QWidget* parent,
                                     DireradSubmissionSettings settings)
    : QDialog(parent),
      m_nMode(mode),
      m_ui(new Ui_CDireradResultDlg),
      m_pFamilyData(data),
      m_nIsReFile(isReFile),
      m_pXml(&xml),
      m_settings(std::move(settings))
{
    m_ui->setupUi(this);
    // An amended return says so from its title on: the agency takes it as a
    // change to the return it has, not as a second return.
    if (isReFile)
        setWindowTitle(mode == 1 ? tr("EFile Amended Tax Return (ReFILE) to CRA")
                                 : tr("DirErad Amended Tax Return (ReFILE) to CRA"));
    else
        setWindowTitle(mode == 1 ? tr("EFile Tax Return to CRA") : tr("DirErad Tax Return to CRA"));
    connect(m_ui->buttonBox, &QDialogButtonBox::clicked, this, &CDireradResultDlg::on_buttonBox_clicked);
}

CDireradResultDlg::~CDireradResultDlg()
{
    delete m_ui;
}

void CDireradResultDlg::SetStringInfo(const CString& status, const CString& name)
{
    m_strStatus = status;
    m_strName = name;
}

bool CDireradResultDlg::allowTestId() const
{
    return m_settings.exchange.testMode;
}

void CDireradResultDlg::showEvent(QShowEvent* event)
{
    if (!allowTestId()) {
        m_ui->lblTestcase->hide();
        m_ui->edtTestcase->hide();
    }
    QString line;
    QPushButton* ok = m_ui->buttonBox->button(QDialogButtonBox::Ok);
    if (m_nMode == 1) {
        m_ui->lblResult->setText(tr("EFile (by Tax Professional)"));
        ok->setText(tr("EFile Return"));
        line = tr("This T1 EFile filing is only for %1").arg(m_strName);
    } else {
        m_ui->lblResult->setText(tr("DirErad (for yourself, family member or friend's tax return)"));
        ok->setText(tr("DirErad Return"));
        line = tr("This T1 DirErad filing is only for %1").arg(m_strName);
    }
    if (m_nIsReFile) {
        ok->setText(m_nMode == 1 ? tr("EFile Amended Return") : tr("DirErad Amended Return"));
        line = (m_nMode == 1 ? tr("This T1 EFile filing of an amended return (ReFILE) is only for %1")
                             : tr("This T1 DirErad filing of an amended return (ReFILE) is only for %1"))
                   .arg(m_strName);
    }
    m_ui->lblResult_2->setText(m_strStatus);
    m_ui->lblMsg1->setText(line);
    QDialog::showEvent(event);
}

bool CDireradResultDlg::askToSend()
{
    return m_question.ask();
}

void CDireradResultDlg::submissionEnded()
{
    if (!m_question.takeYes())
        return;
    m_mutex.unlock();
    done(0);
}

void CDireradResultDlg::on_buttonBox_clicked(QAbstractButton* button)
{
    const QDialogButtonBox::StandardButton which = m_ui->buttonBox->standardButton(button);
    if (which == QDialogButtonBox::Cancel) {
        done(0);
        return;
    }
    if (which != QDialogButtonBox::Ok)
        return;
    // A press that arrives while a submission runs (through the event loop
    // of a nested dialog) must neither send again nor close the dialog
    // under the running submission.
    if (!m_mutex.tryLock())
        return;
    m_ui->buttonBox->setEnabled(false);
    if (m_question.isAsking()) {
        // The road sends; the dialog stays up, held, until it is done.
        if (allowTestId())
            m_strTestCase = m_ui->edtTestcase->text();
        m_question.answered();
        return;
    }
    onSendInterdirErad();
    m_mutex.unlock();
    done(0);
}

void CDireradResultDlg::onSendInterdirErad()
{
    if (m_nMode == 1)
        sendEFile();
    else
        sendDirErad();
}

DireradSubmissionRequest CDireradResultDlg::submissionRequest()
{
    if (allowTestId())
        m_strTestCase = m_ui->edtTestcase->text();
    DireradSubmissionRequest request;
    request.family = m_pFamilyData;
    request.isReFile = m_nIsReFile;
    request.xml = m_pXml;
    request.status = m_strStatus;
    request.name = m_strName;
    request.parent = this;
    request.settings = m_settings;
    return request;
}

void CDireradResultDlg::keep(const DireradSubmissionResult& result)
{
    m_outcome = result.outcome;
    m_bSucceeded = m_outcome == DireradOutcome::Accepted;
    m_strConfirmation = result.confirmation;
    m_strAgencyMessage = result.agencyMessage;
}

void CDireradResultDlg::sendEFile()
{
    const DireradSubmissionRequest request = submissionRequest();
    DireradSendingWindows questions(*this);
    keep(sendEfileReturn(request, questions));
}

void CDireradResultDlg::sendDirErad()
{
    const DireradSubmissionRequest request = submissionRequest();
    DireradSendingWindows questions(*this);
    keep(sendDireradReturn(request, questions));
}
