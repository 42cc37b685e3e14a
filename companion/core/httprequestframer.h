#pragma once

#include <QByteArray>

// Cuts a byte stream from one connection into whole HTTP requests: the header
// up to the first blank line (CRLF or bare LF), then as many body bytes as
// Content-Length says. Anything it cannot frame safely - a request larger than
// the limit, a malformed or conflicting Content-Length, or a chunked body -
// puts it in the failed state, after which the connection should be dropped.
class HttpRequestFramer
{
public:
    explicit HttpRequestFramer(int maxRequestBytes = 1024 * 1024);

    // One request per connection, and only its request line: a request is
    // complete at the first line end, and whatever follows it is ignored.
    // For listeners that read nothing but the request line.
    void setRequestLineOnly(bool on) { m_lineOnly = on; }
    // With setRequestLineOnly: the request is taken with its header, up to
    // the blank line that ends it, and request line and header together must
    // fit the limit (a request that passes it is refused whole, never handed
    // on without its header). A client that sends a request line and no
    // header end is not waited for past what its listener allows:
    // takeArrived() hands on the line with what of the header came. For a
    // listener that reads the request line, yet must see the header a
    // browser writes with it.
    void setKeepArrivedHeader(bool on) { m_keepArrivedHeader = on; }

    // Adds received bytes. Returns false once the stream is unusable.
    bool append(const QByteArray& bytes);

    // Moves the next complete request, header and body, into request.
    // Returns false when no complete request is buffered.
    bool takeRequest(QByteArray& request);

    // With setKeepArrivedHeader: the request line has come, its header has
    // not ended yet.
    bool waitsForHeader() const;
    // Then: takes the request line with what of its header came (all within
    // the limit). False when there is no such request.
    bool takeArrived(QByteArray& request);

    bool hasFailed() const { return m_failed; }
    // The stream failed because a request passed the limit (not because it
    // could not be framed).
    bool failedTooLarge() const { return m_tooLarge; }
    // True while part of a request is buffered but not yet complete.
    bool hasPartialRequest() const { return !m_buffer.isEmpty(); }
    int maxRequestBytes() const { return m_maxRequestBytes; }

private:
    // Length of the complete request at the front of the buffer, 0 when it is
    // still incomplete, Unframable or TooLarge when it can never be taken.
    static constexpr qint64 Unframable = -1;
    static constexpr qint64 TooLarge = -2;
    qint64 frontRequestLength() const;
    void fail(qint64 why);
    void dropLeadingBlankLines();
    static qint64 contentLength(const QByteArray& header);

    QByteArray m_buffer;
    int m_maxRequestBytes;
    bool m_failed = false;
    bool m_tooLarge = false;
    bool m_lineOnly = false;
    bool m_keepArrivedHeader = false;
    bool m_taken = false; // request-line mode: the one request was taken
};
