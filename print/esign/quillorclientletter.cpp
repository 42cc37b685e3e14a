#include "print/esign/quillorclientletter.h"

#include "companion/core/jsonutil.h"
#include "companion/core/qwebclient.h"
#include "print/esign/clientletterlayout.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryFile>
#include <QUrl>

#include <cstdio>
#include <memory>

namespace {

const char* const kTemplatePath = "/api/templates/latest";
const char* const kTemplateType = "client_letter";
constexpr int kHttpsPort = 443;

QString inFolder(const QString& folder, const char* name)
{
    return folder + QDir::separator() + QString::fromLatin1(name);
}

// Why the downloaded file is not a letter's PDF; empty when it may be one.
QString pdfRefusal(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0 || file.read(5) != "%PDF-")
        return QStringLiteral("the letter's file is not a PDF.");
    if (file.size() > QuillorClientLetter::kMaxTemplateBytes)
        return QStringLiteral("the letter's PDF is %1 bytes; a letter's template is at most %2 bytes.")
            .arg(file.size())
            .arg(QuillorClientLetter::kMaxTemplateBytes);
    return QString();
}

// The file's SHA-256 in hex; empty when it cannot be read.
QString sha256Of(const QString& path)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
        return QString();
    return QString::fromLatin1(hash.result().toHex());
}

// A temporary file beside target, so that putting it in place is a rename
// within one file system.
std::unique_ptr<QTemporaryFile> besideTarget(const QString& target)
{
    auto file = std::make_unique<QTemporaryFile>(target + QStringLiteral(".XXXXXX.download"));
    if (!file->open())
        return nullptr;
    file->close();
    return file;
}

// Replaces target by source in one step (rename over an existing file).
bool putInPlace(const QString& source, const QString& target)
{
    return std::rename(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) == 0;
}

} // namespace

QuillorClientLetter::QuillorClientLetter(QuillorClient& client, QuillorRunLog runLog, int installedVersion,
                                         std::function<void(int)> recordVersion)
    : m_client(client), m_runLog(std::move(runLog)), m_installedVersion(installedVersion),
      m_recordVersion(std::move(recordVersion))
{
}

void QuillorClientLetter::log(const QString& line) const
{
    if (m_runLog)
        m_runLog(line);
}

bool QuillorClientLetter::isServiceUrl(const QString& url) const
{
    const QUrl service(QuillorClient::url(m_client.settings().server, QString()));
    const QUrl candidate(url, QUrl::StrictMode);
    return candidate.isValid() && candidate.scheme() == QLatin1String("https")
        && candidate.host().compare(service.host(), Qt::CaseInsensitive) == 0
        && candidate.port(kHttpsPort) == service.port(kHttpsPort) && candidate.userInfo().isEmpty();
}

int QuillorClientLetter::fetch(const QString& pdfFolder, const QString& xmlFolder)
{
    qInfo("fetchCustomizedClientLetter");
    QString token;
    const int login = m_client.loginToQuillorCA(token);
    if (login != QuillorClient::LoginOk) {
        qInfo("cannot get quillor token:%d", login);
        return login;
    }

    QWebClient web(m_client.url(QString::fromLatin1(kTemplatePath)), false);
    web.addQueryItem(QStringLiteral("software_name"), QString::fromLatin1(QuillorClient::kProductCode));
    web.addQueryItem(QStringLiteral("software_version"), QString::fromLatin1(QuillorClient::kTaxYear));
    web.addQueryItem(QStringLiteral("type"), QString::fromLatin1(kTemplateType));
    web.addQueryItem(QStringLiteral("version_info_only"), QStringLiteral("0"));
    const QuillorReply reply = m_client.post(web, QuillorClient::Auth::Bearer, token);
    if (!reply.arrived) {
        log(QStringLiteral("client letter: no reply to the template request: %1").arg(reply.cause));
        return NotDeployed;
    }

    JsonUtil json;
    if (json.parseBytes(reply.bytes) != JsonUtil::kOk || !json.getBoolParam(QStringLiteral("success")))
        return BadReply;
    const QJsonArray data = json.getSubArray(QStringLiteral("data"));
    if (data.isEmpty())
        return Current;

    const QJsonObject entry = data.at(0).toObject();
    const int version = entry.value(QStringLiteral("template_version")).toInt();
    const QString pdfFile = inFolder(pdfFolder, kPdfName);
    if (m_installedVersion >= version && QFileInfo::exists(pdfFile))
        return Current;

    qInfo("tempVer:%d", version);
    const QString pdfUrl = entry.value(QStringLiteral("template_pdf_url")).toString();
    const QString xmlUrl = entry.value(QStringLiteral("template_xml_url")).toString();
    m_offeredVersion = version;
    m_offeredPdfUrl = pdfUrl;
    m_offeredXmlUrl = xmlUrl;
    // The template refused at an earlier run, offered again as it was: its
    // download and check would end the same way at every run.
    const QJsonObject remembered = rememberedRefusal();
    if (!remembered.isEmpty() && remembered.value(QStringLiteral("version")).toInt() == version
        && remembered.value(QStringLiteral("pdfUrl")).toString() == pdfUrl
        && remembered.value(QStringLiteral("xmlUrl")).toString() == xmlUrl) {
        log(QStringLiteral("client letter: version %1 was refused before (%2); not fetched again")
                .arg(version)
                .arg(remembered.value(QStringLiteral("reason")).toString()));
        return Current;
    }
    if (!replaceTemplate(pdfUrl, pdfFile, xmlUrl, inFolder(xmlFolder, kXmlName)))
        return m_refusal.isEmpty() ? NotDeployed : Refused;

    if (m_refusalMemory.write)
        m_refusalMemory.write(QString());
    if (m_recordVersion)
        m_recordVersion(version);
    return Deployed;
}

QJsonObject QuillorClientLetter::rememberedRefusal() const
{
    if (!m_refusalMemory.read)
        return QJsonObject();
    return QJsonDocument::fromJson(m_refusalMemory.read().toUtf8()).object();
}

void QuillorClientLetter::rememberRefusal(const QString& pdfDigest, const QString& xmlDigest) const
{
    if (!m_refusalMemory.write)
        return;
    const QJsonObject record{{QStringLiteral("version"), m_offeredVersion},
                             {QStringLiteral("pdfUrl"), m_offeredPdfUrl},
                             {QStringLiteral("xmlUrl"), m_offeredXmlUrl},
                             {QStringLiteral("pdfSha256"), pdfDigest},
                             {QStringLiteral("xmlSha256"), xmlDigest},
                             {QStringLiteral("reason"), m_refusal}};
    m_refusalMemory.write(QString::fromUtf8(QJsonDocument(record).toJson(QJsonDocument::Compact)));
}

QString QuillorClientLetter::pairRefusal(const QString& pdfPath, const QString& xmlPath) const
{
    // Read aside from the window's thread, and never by the engine unless
    // it can place the letter's facts.
    const QString layout = checkAside([&xmlPath] { return clientLetterLayoutRefusal(xmlPath); });
    if (!layout.isEmpty() || !m_templateCheck)
        return layout;
    // Printed once as a print would print it: a template that opens may
    // still fail when its pages are copied and filled.
    const QString engine = m_templateCheck(pdfPath, xmlPath);
    return engine.isEmpty() ? QString() : QStringLiteral("the print engine cannot print the letter: %1.").arg(engine);
}

bool QuillorClientLetter::replaceTemplate(const QString& pdfUrl, const QString& pdfFile, const QString& xmlUrl,
                                          const QString& xmlFile)
{
    // The template addresses come from the reply: only the service itself is
    // asked for files.
    for (const QString& url : {pdfUrl, xmlUrl}) {
        if (!isServiceUrl(url)) {
            log(QStringLiteral("client letter: template address is not on the service: %1").arg(url.left(200)));
            return false;
        }
    }

    const std::unique_ptr<QTemporaryFile> pdfTemp = besideTarget(pdfFile);
    const std::unique_ptr<QTemporaryFile> xmlTemp = besideTarget(xmlFile);
    if (!pdfTemp || !xmlTemp) {
        log(QStringLiteral("client letter: template folder cannot be written: %1")
                .arg(QFileInfo(pdfTemp ? xmlFile : pdfFile).absolutePath()));
        return false;
    }

    QWebClient pdfWeb(pdfUrl, false);
    if (!pdfWeb.getDownloadFile(pdfTemp->fileName())) {
        log(QStringLiteral("client letter: PDF download failed (status %1)").arg(pdfWeb.lastStatusCode()));
        return false;
    }
    m_refusal = pdfRefusal(pdfTemp->fileName());
    if (!m_refusal.isEmpty()) {
        log(QStringLiteral("client letter: refused: %1").arg(m_refusal));
        rememberRefusal(sha256Of(pdfTemp->fileName()), QString());
        return false;
    }
    QWebClient xmlWeb(xmlUrl, false);
    const QString xmlPath = xmlTemp->fileName();
    if (!xmlWeb.getDownloadFile(xmlPath)) {
        log(QStringLiteral("client letter: XML download failed (status %1)").arg(xmlWeb.lastStatusCode()));
        return false;
    }
    // The pair refused before (offered again under another version or
    // address) is refused for the same reason without its check.
    const QString pdfDigest = sha256Of(pdfTemp->fileName());
    const QString xmlDigest = sha256Of(xmlPath);
    const QJsonObject remembered = rememberedRefusal();
    if (!pdfDigest.isEmpty() && remembered.value(QStringLiteral("pdfSha256")).toString() == pdfDigest
        && remembered.value(QStringLiteral("xmlSha256")).toString() == xmlDigest) {
        m_refusal = remembered.value(QStringLiteral("reason")).toString();
        log(QStringLiteral("client letter: the same template was refused before; not checked again"));
    } else
        m_refusal = pairRefusal(pdfTemp->fileName(), xmlPath);
    if (!m_refusal.isEmpty()) {
        log(QStringLiteral("client letter: refused: %1").arg(m_refusal));
        rememberRefusal(pdfDigest, xmlDigest);
        return false;
    }

    // Both checked: the PDF first, put back when the XML cannot follow, so
    // that the installed pair always belongs together.
    QString keptPdf;
    if (QFileInfo::exists(pdfFile)) {
        const std::unique_ptr<QTemporaryFile> backup = besideTarget(pdfFile);
        if (!backup || !QFile::remove(backup->fileName()) || !QFile::copy(pdfFile, backup->fileName())) {
            log(QStringLiteral("client letter: template folder cannot be written: %1")
                    .arg(QFileInfo(pdfFile).absolutePath()));
            return false;
        }
        backup->setAutoRemove(false);
        keptPdf = backup->fileName();
    }
    if (!putInPlace(pdfTemp->fileName(), pdfFile)) {
        log(QStringLiteral("client letter: cannot replace %1").arg(pdfFile));
        if (!keptPdf.isEmpty())
            QFile::remove(keptPdf);
        return false;
    }
    if (!putInPlace(xmlTemp->fileName(), xmlFile)) {
        log(QStringLiteral("client letter: cannot replace %1").arg(xmlFile));
        if (keptPdf.isEmpty())
            QFile::remove(pdfFile);
        else
            putInPlace(keptPdf, pdfFile);
        return false;
    }
    if (!keptPdf.isEmpty())
        QFile::remove(keptPdf);
    return true;
}
