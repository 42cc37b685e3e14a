#pragma once

#include <algorithm>

#include <QtEndian>
#include <type_traits>

#include "companion/forms/mydatastream.h"

class QBuffer;

// Reads the items of a return file's record: the numbers of their headers
// and the objects' bytes. When the stream reads a buffer (a return file is
// read whole first) they are taken from the bytes where they lie, without a
// stream call per number, else through the stream. Either way a read fails as
// the stream's would: a value that is not all there reads as 0, leaves the
// reader at the end and sets the stream's status to ReadPastEnd; reads go on
// after a failure, and the first failure's status is kept.
//
// The stream's own position is not kept up while the reader reads: a part
// read through the stream goes through throughStream, and the stream goes on
// from where the reader stands when the reader ends.
class RecordReader
{
public:
    explicit RecordReader(MyDataStream& stream);
    ~RecordReader();
    RecordReader(const RecordReader&) = delete;
    RecordReader& operator=(const RecordReader&) = delete;

    bool ok() const { return m_stream.status() == QDataStream::Ok; }
    // Sets a failure, unless the stream failed already.
    void fail(QDataStream::Status status);

    template <typename T>
    RecordReader& operator>>(T& value)
    {
        static_assert(std::is_integral<T>::value, "numbers of item headers only");
        if (!m_bytes) {
            m_stream >> value;
            return *this;
        }
        if (m_end - m_at < qint64(sizeof(T))) {
            value = 0;
            m_at = m_end;
            fail(QDataStream::ReadPastEnd);
            return *this;
        }
        value = qFromLittleEndian<T>(m_bytes + m_at);
        m_at += qint64(sizeof(T));
        return *this;
    }

    // The next length bytes where they lie, or null when the stream is not
    // over memory (read them through the stream) or fewer are left (the
    // reader is then at the end and the stream has failed).
    const char* take(quint32 length)
    {
        if (!m_bytes)
            return nullptr;
        if (quint64(m_end - m_at) < length) {
            m_at = m_end;
            fail(QDataStream::ReadPastEnd);
            return nullptr;
        }
        const char* at = m_bytes + m_at;
        m_at += qint64(length);
        return at;
    }
    bool inMemory() const { return m_bytes != nullptr; }
    // The bytes left from the reader's position, where they lie (null when
    // the stream is not over memory); the reader does not move.
    const char* rest(quint32& size) const
    {
        if (!m_bytes)
            return nullptr;
        size = quint32(std::min<qint64>(m_end - m_at, qint64(0xffffffffu)));
        return m_bytes + m_at;
    }

    // A part read with the stream itself, from the reader's position; the
    // reader goes on from where the part leaves the stream.
    template <typename Read>
    auto throughStream(Read&& read) -> decltype(read(std::declval<MyDataStream&>()))
    {
        if (!m_bytes)
            return read(m_stream);
        seekStream();
        auto result = read(m_stream);
        resumeFromStream();
        return result;
    }

private:
    void seekStream();
    void resumeFromStream();

    MyDataStream& m_stream;
    QBuffer* m_memory = nullptr;
    const char* m_bytes = nullptr; // null: read through the stream
    qint64 m_at = 0;
    qint64 m_end = 0;
};
