/*
 * Turns messages into wire bytes and back. Encoding passes the type, the transaction and then the
 * fields of that type through a Writer, which remembers a field that is too long and reports it
 * only at the end; the frame form puts the payload's length in front. Decoding takes a payload
 * without that length and walks it with a Reader. The two switches must name the same fields in
 * the same order, so a change to one needs the same change in the other.
 */
#include "platform/ipc/IpcMessage.h"

#include <QtEndian>

namespace {

// Builds a payload by appending. A field over its limit only clears m_ok and the writing goes on,
// so callers need no check after each field, but must take the bytes through Result.
class Writer {
public:
    void U8(std::uint8_t v) { m_bytes.append(char(v)); }
    void U16(std::uint16_t v) { char b[2]; qToBigEndian(v, b); m_bytes.append(b, 2); }
    void U32(std::uint32_t v) { char b[4]; qToBigEndian(v, b); m_bytes.append(b, 4); }
    void Text(const QString& text)
    {
        QByteArray utf8 = text.toUtf8();
        if (utf8.size() > 0xFFFF)
            m_ok = false;
        // For a text of 65536 bytes the cast would write a length of 0; m_ok is already false by
        // then, so such bytes never leave Result.
        U16(std::uint16_t(utf8.size()));
        m_bytes.append(utf8);
    }
    void Data(const QByteArray& data)
    {
        if (std::uint64_t(data.size()) > kMaxIpcData)
            m_ok = false;
        U32(std::uint32_t(data.size()));
        m_bytes.append(data);
    }
    std::optional<QByteArray> Result() const
    {
        // Fields can each be within their limits and still be too much together: two texts of
        // 40000 bytes make 5 + 40002 + 40002 = 80009 bytes, over the 69632 allowed.
        if (!m_ok || std::uint64_t(m_bytes.size()) > kMaxIpcPayload)
            return std::nullopt;
        return m_bytes;
    }
private:
    QByteArray m_bytes;
    bool m_ok = true;
};

// Walks a payload from front to back; each read checks the bytes left before it moves m_at. It
// keeps a reference to the array, which must outlive it.
class Reader {
public:
    explicit Reader(const QByteArray& bytes) : m_bytes(bytes) {}
    bool U8(std::uint8_t& v) { if (!Have(1)) return false; v = std::uint8_t(m_bytes[m_at]); m_at += 1; return true; }
    bool U16(std::uint16_t& v) { if (!Have(2)) return false; v = qFromBigEndian<std::uint16_t>(m_bytes.constData() + m_at); m_at += 2; return true; }
    bool U32(std::uint32_t& v) { if (!Have(4)) return false; v = qFromBigEndian<std::uint32_t>(m_bytes.constData() + m_at); m_at += 4; return true; }
    bool Text(QString& text)
    {
        std::uint16_t n = 0;
        if (!U16(n) || !Have(n))
            return false;
        text = QString::fromUtf8(m_bytes.constData() + m_at, n);
        m_at += n;
        return true;
    }
    // kMaxIpcData is not applied here: longer data that is wholly present still decodes, though
    // Writer would refuse to send it.
    bool Data(QByteArray& data)
    {
        std::uint32_t n = 0;
        if (!U32(n) || !Have(n))
            return false;
        data = m_bytes.mid(m_at, qsizetype(n));
        m_at += n;
        return true;
    }
    bool AtEnd() const { return m_at == m_bytes.size(); }
private:
    // Compared in 64 bits, so a claimed length of 0xFFFFFFFF cannot wrap round and pass. m_at
    // never goes beyond the size, so the difference is not negative.
    bool Have(std::uint64_t n) const { return std::uint64_t(m_bytes.size() - m_at) >= n; }
    const QByteArray& m_bytes;
    qsizetype m_at = 0;
};

} // namespace

std::optional<QByteArray> EncodeIpcPayload(const IpcMessage& m)
{
    Writer w;
    w.U8(std::uint8_t(m.type));
    w.U32(m.transaction);
    switch (m.type) {
    case IpcType::Initiate: w.Text(m.service); w.Text(m.topic); break;
    case IpcType::Ack: w.U16(m.status); w.Text(m.item); break;
    case IpcType::Execute: w.Text(m.command); break;
    case IpcType::Request: w.U16(m.format); w.Text(m.item); break;
    case IpcType::Data:
    case IpcType::Poke: w.U16(m.format); w.Text(m.item); w.Data(m.data); break;
    case IpcType::Terminate:
    case IpcType::Activate: break;
    }
    return w.Result();
}

std::optional<QByteArray> EncodeIpcFrame(const IpcMessage& message)
{
    std::optional<QByteArray> payload = EncodeIpcPayload(message);
    if (!payload)
        return std::nullopt;
    char length[4];
    // A Terminate has a payload of 5 bytes, so its frame is 00 00 00 05 and those 5 bytes; the
    // length does not count itself.
    qToBigEndian(std::uint32_t(payload->size()), length);
    return QByteArray(length, 4) + *payload;
}

std::optional<IpcMessage> DecodeIpcPayload(const QByteArray& payload)
{
    Reader r(payload);
    IpcMessage m;
    std::uint8_t type = 0;
    if (!r.U8(type) || !r.U32(m.transaction))
        return std::nullopt;
    bool ok = false;
    // The enum has a fixed underlying type, so a byte that names no type may be cast and ends in
    // the default case.
    switch (IpcType(type)) {
    case IpcType::Initiate: ok = r.Text(m.service) && r.Text(m.topic); break;
    case IpcType::Ack: ok = r.U16(m.status) && r.Text(m.item); break;
    case IpcType::Execute: ok = r.Text(m.command); break;
    case IpcType::Request: ok = r.U16(m.format) && r.Text(m.item); break;
    case IpcType::Data:
    case IpcType::Poke: ok = r.U16(m.format) && r.Text(m.item) && r.Data(m.data); break;
    case IpcType::Terminate:
    case IpcType::Activate: ok = true; break;
    default: return std::nullopt;
    }
    // Left-over bytes are as wrong as missing ones: a Terminate payload of 6 bytes is refused.
    if (!ok || !r.AtEnd())
        return std::nullopt;
    m.type = IpcType(type);
    return m;
}
