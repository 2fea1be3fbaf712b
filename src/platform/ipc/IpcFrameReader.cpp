/*
 * Collects received bytes and cuts them into messages, each a 4-byte big-endian length followed by
 * that many payload bytes. After the first bad frame, each further Feed answers Malformed.
 */
#include "platform/ipc/IpcFrameReader.h"

#include <QtEndian>

IpcFrameReader::Status IpcFrameReader::Feed(const QByteArray& bytes, QList<IpcMessage>& messages)
{
    if (m_failed)
        return Status::Malformed;
    m_buffer.append(bytes);
    while (m_buffer.size() >= 4) {
        std::uint32_t length = qFromBigEndian<std::uint32_t>(m_buffer.constData());
        if (length == 0 || length > kMaxIpcPayload) {
            m_failed = true;
            m_buffer.clear();
            return length == 0 ? Status::Malformed : Status::TooLong;
        }
        // For a length of 10, 14 bytes are needed; if 9 are there, they wait for the next Feed.
        if (std::uint64_t(m_buffer.size()) < 4u + length)
            break;
        std::optional<IpcMessage> message = DecodeIpcPayload(m_buffer.mid(4, qsizetype(length)));
        m_buffer.remove(0, qsizetype(4 + length));
        if (!message) {
            m_failed = true;
            m_buffer.clear();
            return Status::Malformed;
        }
        messages.append(std::move(*message));
    }
    return Status::Ok;
}
