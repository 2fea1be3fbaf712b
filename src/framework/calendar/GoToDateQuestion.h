#pragma once
// The Go To Date question a month calendar asks on a right click: the
// default runs the Go To Date dialog; tests register their own answer.
#include "util/Date.h"
#include "util/Seam.h"

class QWidget;

class GoToDateQuestion {
public:
    virtual ~GoToDateQuestion() = default;
    // Asks for a date starting from date; true and the chosen date when the
    // user confirmed.
    virtual bool AskGoToDate(QWidget* owner, Date& date) = 0;
};

template <> GoToDateQuestion& Seam<GoToDateQuestion>::Default();
