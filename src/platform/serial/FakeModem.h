#pragma once
// A scripted modem for tests, at the far end of a pseudo-terminal: the code
// under test opens SlavePath() like a serial device; the fake records every
// byte it receives and answers each command line (ended by CR) with the
// reply of the first rule whose prefix the line begins with. A reply may be
// split into chunks sent a little apart. No rule: silence.
// It runs on the event loop of the thread that made it.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>

class QSocketNotifier;

class FakeModem final : public QObject {
    Q_OBJECT
public:
    FakeModem();
    ~FakeModem() override;

    bool IsReady() const { return m_master >= 0; }
    QString SlavePath() const { return m_slavePath; }

    // Answers a command line beginning with prefix (compared without case).
    void AddReply(const QByteArray& prefix, const QList<QByteArray>& chunks, int gapMs = 100);
    void ClearReplies() { m_rules.clear(); }
    // Sends bytes at once, unasked.
    void SendNow(const QByteArray& bytes);

    QByteArray Received() const { return m_received; }
    // The command lines received so far, without their CR.
    QList<QByteArray> Lines() const { return m_lines; }

private:
    struct Rule { QByteArray prefix; QList<QByteArray> chunks; int gapMs; };
    void OnReadable();
    void Answer(const QByteArray& line);

    int m_master = -1;
    int m_slaveKeeper = -1;   // keeps the line up while the code under test has it closed
    QString m_slavePath;
    std::unique_ptr<QSocketNotifier> m_notifier;
    QList<Rule> m_rules;
    QByteArray m_received;
    QByteArray m_pending;
    QList<QByteArray> m_lines;
};
