#pragma once
// The choice of a contact for the Document dialog's "Contact..." button:
// the Phone Book's picker registers itself; the default shows the contacts
// of the default phone book in a list.
#include "browser/links/LinkInfo.h"
#include "util/Seam.h"

#include <optional>

class QWidget;

class ContactPicker {
public:
    virtual ~ContactPicker() = default;
    // The chosen contact's descriptor; none on Cancel.
    virtual std::optional<LinkInfo> PickContact(QWidget* parent) = 0;
};

template <> ContactPicker& Seam<ContactPicker>::Default();
