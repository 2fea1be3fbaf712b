/*
 * Drives one call's modem by signals: Dial creates it, and OnOpened, OnDialEnded and OnHungUp move
 * the state on as the steps end. The slots test m_state first, so a late signal cannot move a line
 * that has gone on. LeftModem is shared by all lines and makes a new call wait for a modem still
 * hanging up.
 */
#include "modules/phonelog/CallLine.h"

#include <QPointer>

namespace {
constexpr int kReceiveQueue = 1024;
constexpr int kSendQueue = 128;

// A modem left to finish a hang-up after its dialog went; it holds the port
// until it is done, so the next call opens the port after it.
QPointer<Modem>& LeftModem()
{
    static QPointer<Modem> modem;
    return modem;
}
} // namespace

CallLine::CallLine() = default;

CallLine::~CallLine() { Release(false); }

void CallLine::SetState(State state)
{
    if (m_state == state)
        return;
    m_state = state;
    emit StateChanged();
}

void CallLine::Dial(const QString& dialString)
{
    if (m_state != State::Idle || dialString.isEmpty())
        return;
    m_dialString = dialString;
    m_modem = std::make_unique<Modem>();
    connect(m_modem.get(), &Modem::Opened, this, &CallLine::OnOpened);
    connect(m_modem.get(), &Modem::DialEnded, this, &CallLine::OnDialEnded);
    connect(m_modem.get(), &Modem::HangUpEnded, this, &CallLine::OnHungUp);
    SetState(State::Opening);
    // The open waits for the left modem's destruction, and is dropped if the line is no longer
    // Opening by then.
    if (Modem* left = LeftModem().data()) {
        connect(left, &QObject::destroyed, this, [this] {
            if (m_state == State::Opening && m_modem)
                m_modem->BeginOpen(kReceiveQueue, kSendQueue);
        });
        return;
    }
    m_modem->BeginOpen(kReceiveQueue, kSendQueue);
}

void CallLine::OnOpened(bool ok)
{
    if (m_state != State::Opening)
        return;
    if (!ok) {   // the modem has said why
        m_modem.reset();
        SetState(State::Idle);
        return;
    }
    SetState(State::Dialling);
    m_modem->BeginDial(m_dialString);
}

void CallLine::OnDialEnded(short code)
{
    // After HangUp the state is already HangingUp and stays so, but the verdict is still passed
    // on.
    if (m_state == State::Dialling)
        SetState(State::OnLine);
    emit DialEnded(code);
}

void CallLine::HangUp()
{
    switch (m_state) {
    case State::Dialling:
    case State::OnLine:
        SetState(State::HangingUp);
        m_modem->BeginHangUp();
        break;
    case State::Opening:   // nothing sent yet: the open is given up
        m_modem.reset();
        SetState(State::Idle);
        break;
    case State::Idle:
    case State::HangingUp:
        break;
    }
}

void CallLine::OnHungUp(bool)
{
    if (m_state != State::HangingUp)
        return;
    m_modem.reset();   // closes the port
    SetState(State::Idle);
}

void CallLine::Release(bool bHangUp)
{
    if (!m_modem)
        return;
    std::unique_ptr<Modem> modem = std::move(m_modem);
    // Cut off first, so that no later signal reaches a line that may be in its destructor.
    modem->disconnect(this);
    const bool bTaken = m_state == State::Dialling || m_state == State::OnLine || m_state == State::HangingUp;
    // Set without SetState, so the departing owner gets no StateChanged.
    m_state = State::Idle;
    if (!bTaken || !modem->IsOpen())
        return;   // closed with the modem
    Modem* alone = modem.release();
    // A hang-up already under way is left to finish even without bHangUp.
    if (!bHangUp && !alone->IsHangingUp()) {
        delete alone;
        return;
    }
    // Connected before BeginHangUp, so that even an immediate end deletes the modem.
    connect(alone, &Modem::HangUpEnded, alone, &QObject::deleteLater);
    LeftModem() = alone;
    if (!alone->IsHangingUp())
        alone->BeginHangUp();
}
