#pragma once
// Cuts a byte stream into messages. A declared length of 0 or above
// kMaxIpcPayload, or a malformed payload, is an error after which the stream
// cannot be trusted: the caller drops the connection.
#include "platform/ipc/IpcMessage.h"

#include <QList>

class IpcFrameReader {
public:
    enum class Status { Ok, TooLong, Malformed };

    // Adds received bytes and appends the messages they completed.
    Status Feed(const QByteArray& bytes, QList<IpcMessage>& messages);
    // Bytes of a frame that has begun but not ended are waiting.
    bool HasPartialFrame() const { return !m_buffer.isEmpty(); }

private:
    QByteArray m_buffer;
    bool m_failed = false;
};
