#pragma once
// The contact dialog as the Phone Book view reaches it: the dialog lives in
// its own library, which registers itself here. The default has no dialog
// and saves nothing.
#include "util/Seam.h"

class ContactView;
class LinkInfo;

class ContactDialogRunner {
public:
    virtual ~ContactDialogRunner() = default;
    // Mode 1 adds a contact (linked to the record when one is given), 0 edits
    // the view's current one; true when any contact was saved or deleted.
    virtual bool RunContactDialog(ContactView& view, int mode, const LinkInfo* link) = 0;
};

template <>
ContactDialogRunner& Seam<ContactDialogRunner>::Default();
