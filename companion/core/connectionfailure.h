#pragma once

#include <QAbstractSocket>
#include <QList>
#include <QSslError>
#include <QString>

// Why a connection to a web service ended before any reply, named so the
// user can act on it: a certificate the program does not trust, one made out
// for another host, one past its date, a server that does not speak TLS, a
// refusal, a host that does not exist, a silence. Both web clients (the
// filing client and the general one) name their failures here, so the same
// failure reads the same on every road.
enum class ConnectionCause {
    UntrustedCertificate, // no authority the program trusts vouches for it (a self-signed one among them)
    WrongHostName,        // the certificate is made out for another host
    ExpiredCertificate,   // the certificate is past its date (or not yet valid)
    NotTlsServer,         // the handshake failed without a certificate to judge: plain HTTP, or no TLS we accept
    Refused,              // nothing listens there
    HostNotFound,         // the name does not resolve
    TimedOut,             // no answer in the time allowed
    Closed,               // the server closed the connection before answering
    Unreachable,          // the network did not carry the connection
    Other,                // anything else; the socket's own words say what
};

// The cause the failed certificate checks name. A certificate for another
// host wins over an expired one, and both over an untrusted issuer: the
// first two say what to fix, the last is what every other check leads to.
ConnectionCause certificateCause(const QList<QSslError>& errors);

// The TLS errors' own texts, joined by "; ".
QString tlsErrorsText(const QList<QSslError>& errors);

// The cause of a socket error; tlsErrors are the certificate checks that
// failed on the way (never ignored), which decide a failed handshake.
ConnectionCause causeOfSocketError(QAbstractSocket::SocketError error, const QList<QSslError>& tlsErrors);

// What the user reads for cause at where ("host:port"); detail, the TLS
// errors' or the socket's own words, follows in brackets when there is any.
// A time-out has its own words (timedOutText).
QString connectionFailureText(ConnectionCause cause, const QString& where, const QString& detail);

// A connection that got no answer within timeoutMs from where.
QString timedOutText(const QString& where, int timeoutMs);
