#pragma once
// The telephone line of one call: the modem opened, the number dialled, the
// modem's verdict, the hang-up; every step started here and ended by the
// modem's signals, so the Call dialog that owns the line never waits in a
// loop of its own and may be closed at any step.
//
//   Idle --Dial--> Opening --opened--> Dialling --verdict--> OnLine
//     ^                |  (no modem)        |  HangUp             | HangUp
//     +----------------+                    +--> HangingUp <------+
//     +------------------------------------------ hung up --------+
//
// The line is given up with the dialog: a line still taken is hung up by a
// modem left on its own, which closes its port and deletes itself after.
#include "framework/comms/Modem.h"

#include <QObject>
#include <QString>

#include <memory>

class CallLine final : public QObject {
    Q_OBJECT
public:
    enum class State { Idle, Opening, Dialling, OnLine, HangingUp };

    CallLine();
    ~CallLine() override;

    // Opens the modem and dials the dial string; only from Idle.
    void Dial(const QString& dialString);
    // The Hangup button: ends a dial under way, hangs up and closes the port.
    void HangUp();
    // The owner goes: with bHangUp a line still taken is hung up first (by
    // the modem on its own); without it the port is just closed.
    void Release(bool bHangUp);

    State GetState() const { return m_state; }
    // While the modem dials or holds the line.
    bool IsHangUpEnabled() const { return m_state == State::Dialling || m_state == State::OnLine; }
    bool IsPortOpen() const { return m_modem && m_modem->IsOpen(); }

signals:
    void StateChanged();
    // The modem's verdict on the dial (ModemReply codes; 8 when hung up first).
    void DialEnded(short code);

private:
    void SetState(State state);
    void OnOpened(bool ok);
    void OnDialEnded(short code);
    void OnHungUp(bool ok);

    std::unique_ptr<Modem> m_modem;
    State m_state = State::Idle;
    QString m_dialString;
};
