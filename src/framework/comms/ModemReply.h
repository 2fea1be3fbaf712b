#pragma once
// The modem's answers: the reply codes of Modem::WaitForReply, the
// classification of one reply line, and the gathering of received characters
// into lines. A reply is classified only once its line is complete (ended by
// CR or LF), so that "O" and "K" read apart still make "OK".
#include <QByteArray>
#include <QList>

enum : short {
    kReplyBusy = 0,
    kReplyNoDialTone = 1,
    kReplyNoCarrier = 2,
    kReplyQuitting = 3,
    kReplyConnect = 4,
    kReplyOk = 5,
    kReplyOther = 6,
    kReplyNothing = 7,
    kReplyCancelled = 8,   // a dial ended by a hang-up before the modem's verdict
    kReplyNoAnswer = 9,
};

// The code of one reply text: the first of BUSY, NO DIALTONE, NO CARRIER,
// NO ANSWER, OK, CONNECT that the text contains (letters compared in capitals), else 6.
short ClassifyModemReply(const QByteArray& text);

class ModemReplyLines {
public:
    static constexpr qsizetype kMaxLine = 256;   // a longer run counts as a line

    // Adds received characters; answers the lines they completed, without
    // their ends; empty lines are dropped.
    QList<QByteArray> Add(const QByteArray& bytes);
    // The characters of a line not yet ended, taken out.
    QByteArray TakePartial();
    bool HasPartial() const { return !m_partial.isEmpty(); }

private:
    QByteArray m_partial;
};
