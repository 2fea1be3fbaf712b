#pragma once
// What the Call dialog's "Select C&ontact..." runs: the program's contact
// picker, in which the user chooses a contact and then which of its phones
// the call is on. The application registers the picker; without one the
// button stays disabled.
#include "browser/links/LinkInfo.h"
#include "util/Seam.h"

#include <QString>

#include <optional>

class QWidget;

struct PickedCallContact {
    LinkInfo link;
    QString lastName;
    QString firstName;
    QString title;
    QString company;
    QString phone;   // the chosen phone, with its extension
};

class CallContactPicker {
public:
    virtual ~CallContactPicker() = default;
    virtual bool IsAvailable() const = 0;
    // None on Cancel.
    virtual std::optional<PickedCallContact> PickContact(QWidget* parent) = 0;
};

template <> CallContactPicker& Seam<CallContactPicker>::Default();
