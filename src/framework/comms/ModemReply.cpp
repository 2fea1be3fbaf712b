/*
 * Turns raw modem characters into lines and lines into reply codes. ModemReplyLines keeps an
 * unfinished line between calls, and ClassifyModemReply searches a line for the known texts in
 * table order.
 */
#include "framework/comms/ModemReply.h"

#include <utility>

namespace {

struct ReplyText { const char* text; short code; };
// In the order they are tested: "NO CARRIER" must win over "CONNECT"-like
// texts, and "BUSY" over everything.
constexpr ReplyText kReplyTexts[] = {
    {"BUSY", kReplyBusy},
    {"NO DIALTONE", kReplyNoDialTone},
    {"NO CARRIER", kReplyNoCarrier},
    {"NO ANSWER", kReplyNoAnswer},   // a final reply of its own, as BUSY
    {"OK", kReplyOk},
    {"CONNECT", kReplyConnect},
};

// Changes only a to z, independent of locale; other bytes stay as they are.
QByteArray UpperAscii(const QByteArray& text)
{
    QByteArray upper = text;
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return upper;
}

} // namespace

short ClassifyModemReply(const QByteArray& text)
{
    QByteArray upper = UpperAscii(text);
    for (const ReplyText& entry : kReplyTexts)
        if (upper.contains(entry.text))
            return entry.code;
    return kReplyOther;
}

QList<QByteArray> ModemReplyLines::Add(const QByteArray& bytes)
{
    QList<QByteArray> lines;
    for (char c : bytes) {
        if (c == '\r' || c == '\n') {
            // In a CR LF pair the LF finds nothing gathered and adds no line. "OK\r\nBU" gives
            // "OK" and keeps "BU"; a following "SY\r" completes "BUSY".
            if (!m_partial.isEmpty())
                lines.append(std::exchange(m_partial, QByteArray()));
            continue;
        }
        if (c == '\0')
            continue;
        m_partial.append(c);
        if (m_partial.size() >= kMaxLine)
            lines.append(std::exchange(m_partial, QByteArray()));
    }
    return lines;
}

QByteArray ModemReplyLines::TakePartial()
{
    return std::exchange(m_partial, QByteArray());
}
