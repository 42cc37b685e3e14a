#include "companion/core/connectionfailure.h"

#include <QStringList>

namespace {

bool anyOf(const QList<QSslError>& errors, std::initializer_list<QSslError::SslError> kinds)
{
    for (const QSslError& e : errors)
        for (QSslError::SslError kind : kinds)
            if (e.error() == kind)
                return true;
    return false;
}

QString withDetail(const QString& text, const QString& detail)
{
    return detail.isEmpty() ? text : QStringLiteral("%1 (%2)").arg(text, detail);
}

} // namespace

ConnectionCause certificateCause(const QList<QSslError>& errors)
{
    if (anyOf(errors, {QSslError::HostNameMismatch}))
        return ConnectionCause::WrongHostName;
    if (anyOf(errors, {QSslError::CertificateExpired, QSslError::CertificateNotYetValid}))
        return ConnectionCause::ExpiredCertificate;
    return ConnectionCause::UntrustedCertificate;
}

QString tlsErrorsText(const QList<QSslError>& errors)
{
    QStringList texts;
    for (const QSslError& e : errors)
        texts << e.errorString();
    return texts.join(QStringLiteral("; "));
}

ConnectionCause causeOfSocketError(QAbstractSocket::SocketError error, const QList<QSslError>& tlsErrors)
{
    if (!tlsErrors.isEmpty())
        return certificateCause(tlsErrors);
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
        return ConnectionCause::Refused;
    case QAbstractSocket::HostNotFoundError:
        return ConnectionCause::HostNotFound;
    case QAbstractSocket::SslHandshakeFailedError:
    case QAbstractSocket::SslInternalError:
    case QAbstractSocket::SslInvalidUserDataError:
        return ConnectionCause::NotTlsServer;
    case QAbstractSocket::RemoteHostClosedError:
        return ConnectionCause::Closed;
    case QAbstractSocket::NetworkError:
        return ConnectionCause::Unreachable;
    case QAbstractSocket::SocketTimeoutError:
        return ConnectionCause::TimedOut;
    default:
        return ConnectionCause::Other;
    }
}

QString connectionFailureText(ConnectionCause cause, const QString& where, const QString& detail)
{
    switch (cause) {
    case ConnectionCause::UntrustedCertificate:
        return withDetail(QStringLiteral("certificate not trusted (%1): untrusted certificate, no authority this "
                                         "program trusts issued it")
                              .arg(where),
                          detail);
    case ConnectionCause::WrongHostName:
        return withDetail(
            QStringLiteral("certificate not trusted (%1): wrong host name, the certificate is for another host")
                .arg(where),
            detail);
    case ConnectionCause::ExpiredCertificate:
        return withDetail(QStringLiteral("certificate not trusted (%1): expired certificate, outside its dates of "
                                         "validity")
                              .arg(where),
                          detail);
    case ConnectionCause::NotTlsServer:
        return withDetail(QStringLiteral("secure connection failed: %1 did not complete the TLS handshake, not a TLS "
                                         "server (or none with a TLS version this program accepts)")
                              .arg(where),
                          detail);
    case ConnectionCause::Refused:
        return QStringLiteral("connection refused by %1").arg(where);
    case ConnectionCause::HostNotFound:
        return QStringLiteral("host name not found: %1").arg(where);
    case ConnectionCause::TimedOut:
        return withDetail(QStringLiteral("timed out: no answer from %1").arg(where), detail);
    case ConnectionCause::Closed:
        return withDetail(QStringLiteral("connection closed by %1 before it answered").arg(where), detail);
    case ConnectionCause::Unreachable:
        return withDetail(QStringLiteral("network unreachable for %1").arg(where), detail);
    case ConnectionCause::Other:
        break;
    }
    return withDetail(QStringLiteral("connection to %1 failed").arg(where), detail);
}

QString timedOutText(const QString& where, int timeoutMs)
{
    // Whole seconds as the settings give them; a finer time-out as it was set.
    const QString within = timeoutMs % 1000 == 0 ? QStringLiteral("%1 s").arg(timeoutMs / 1000)
                                                 : QStringLiteral("%1 ms").arg(timeoutMs);
    return QStringLiteral("no answer within %1 from %2 (timed out)").arg(within, where);
}
