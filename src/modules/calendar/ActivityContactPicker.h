#pragma once
// What the Activity dialog's "Contact..." runs: the program's contact
// picker, in which the user chooses the contact that the activities added
// from then on are linked to. The application registers the picker;
// without one the button stays disabled.
#include "browser/links/LinkInfo.h"
#include "util/Seam.h"

#include <optional>

class QWidget;

class ActivityContactPicker {
public:
    virtual ~ActivityContactPicker() = default;
    virtual bool IsAvailable() const = 0;
    // The chosen contact's descriptor; none on Cancel.
    virtual std::optional<LinkInfo> PickContact(QWidget* parent) = 0;
};

template <> ActivityContactPicker& Seam<ActivityContactPicker>::Default();
