#include "companion/forms/recordreader.h"

#include <QBuffer>

RecordReader::RecordReader(MyDataStream& stream) : m_stream(stream)
{
    // A buffer's bytes are read where they lie; while the reader reads,
    // nothing but a part read through throughStream moves its position.
    m_memory = qobject_cast<QBuffer*>(stream.device());
    if (!m_memory || !m_memory->isReadable()) {
        m_memory = nullptr;
        return;
    }
    m_bytes = m_memory->data().constData();
    m_end = m_memory->size();
    resumeFromStream();
}

RecordReader::~RecordReader()
{
    if (m_bytes)
        seekStream();
}

void RecordReader::fail(QDataStream::Status status)
{
    // setStatus keeps an earlier failure; make sure ours shows.
    if (m_stream.status() == QDataStream::Ok)
        m_stream.setStatus(status);
}

void RecordReader::seekStream()
{
    m_memory->seek(m_at);
}

void RecordReader::resumeFromStream()
{
    m_at = qBound<qint64>(0, m_memory->pos(), m_end);
}
