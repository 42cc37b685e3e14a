#pragma once

#include "print/esign/quillorclient.h"

#include <QJsonObject>
#include <QString>

#include <functional>

// The preparer's customised client letter, kept with the e-signature
// service: when the service has a newer template than the one installed (or
// the installed one is missing), its PDF and XML layout are downloaded into
// the print engine's template folders and the new version is recorded.
// A download that fails or does not look like its kind leaves the installed
// template and its version as they were: a layout the print engine could
// not read (it would print the letter without the client's facts) is never
// put in place.
class QuillorClientLetter
{
public:
    enum Result {
        Current = 0,         // nothing newer; nothing downloaded
        Deployed = 100,      // both files replaced and the version recorded
        NotDeployed = 106,   // no reply, or a download failed
        Refused = 107,       // the service's template failed its checks (refusal() says why)
        BadReply = 111,      // not a JSON object, or "success" is not true
        LoginFailed = QuillorClient::LoginFailed,
        NoAccount = QuillorClient::LoginNotConfigured,
    };

    static constexpr const char* kPdfName = "t1_clientletter_own.pdf";
    static constexpr const char* kXmlName = "t1_clientletter_own.xml";

    // installedVersion is the version recorded last; recordVersion stores a
    // new one (setting and settings row).
    QuillorClientLetter(QuillorClient& client, QuillorRunLog runLog, int installedVersion,
                        std::function<void(int)> recordVersion);

    // How the print engine takes a template: why a print with the PDF and
    // the XML layout at these paths would put its built-in letter in their
    // place (empty when it would not). Asked once, on the downloaded pair,
    // before anything is put in place; without it the PDF is only checked to
    // be a PDF of a letter's size.
    using TemplateCheck = std::function<QString(const QString& pdfPath, const QString& xmlPath)>;
    void setTemplateCheck(TemplateCheck check) { m_templateCheck = std::move(check); }

    // Where the last refused template is remembered (a text this class
    // writes and reads, empty for none): the same template offered again is
    // neither downloaded nor checked again.
    struct RefusalMemory
    {
        std::function<QString()> read;
        std::function<void(const QString&)> write;
    };
    void setRefusalMemory(RefusalMemory memory) { m_refusalMemory = std::move(memory); }

    // Largest template PDF deployed, in bytes: the print engine's own bound.
    static constexpr qint64 kMaxTemplateBytes = qint64(8) << 20;

    int fetch(const QString& pdfFolder, const QString& xmlFolder);
    // After Refused: why the service's template was not deployed, in words
    // for the user ("the layout is refused: it holds a document type
    // declaration (DOCTYPE)."); empty otherwise.
    const QString& refusal() const { return m_refusal; }

private:
    // An address the template may be fetched from: https on the service's
    // own host and port.
    bool isServiceUrl(const QString& url) const;
    // Downloads both files beside their targets, checks them and then puts
    // them in place; false (with the reason logged) leaves both as they were.
    bool replaceTemplate(const QString& pdfUrl, const QString& pdfFile, const QString& xmlUrl,
                         const QString& xmlFile);
    // Why the downloaded pair would not print as the letter (empty: it
    // would): its layout's check, then the engine's trial print.
    QString pairRefusal(const QString& pdfPath, const QString& xmlPath) const;
    // The refusal remembered ({version, pdfUrl, xmlUrl, pdfSha256, xmlSha256,
    // reason}); empty when none.
    QJsonObject rememberedRefusal() const;
    // Remembers m_refusal for the offer being fetched and these digests.
    void rememberRefusal(const QString& pdfDigest, const QString& xmlDigest) const;
    void log(const QString& line) const;

    QuillorClient& m_client;
    QuillorRunLog m_runLog;
    int m_installedVersion;
    std::function<void(int)> m_recordVersion;
    QString m_refusal;
    TemplateCheck m_templateCheck;
    RefusalMemory m_refusalMemory;
    // The offer being fetched, for the memory of a refusal.
    int m_offeredVersion = 0;
    QString m_offeredPdfUrl;
    QString m_offeredXmlUrl;
};
