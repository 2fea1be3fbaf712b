#pragma once
// The call about to be recorded: who, the number and its dial format,
// whether it is dialled, and the outcome it starts with. The module keeps one;
// a new call overwrites it, and the Call dialog uses it once.
#include <QString>

#include <cstdint>

struct PendingCall {
    QString lastName;
    QString firstName;
    QString title;
    QString company;
    QString number;
    std::uint16_t dialFormat = 0;
    bool bDial = false;
    std::int16_t outcome = 0;
};
