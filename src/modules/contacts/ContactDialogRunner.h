#pragma once
// The contact dialog as the Phone Book view and the actions on linked
// contacts reach it: the dialog registers itself here. The default has no
// dialog and saves nothing.
#include "util/Seam.h"

class ContactView;
enum RecordEditMode : int;   // browser/view/BrowseView.h
class ContactVol;
class LinkInfo;
class QWidget;

class ContactDialogRunner {
public:
    virtual ~ContactDialogRunner() = default;
    // Mode 1 adds a contact (linked to the record when one is given), 0 edits
    // the view's current one; true when any contact was saved or deleted.
    [[nodiscard]] virtual bool RunContactDialog(ContactView& view, RecordEditMode mode, const LinkInfo* link) = 0;
    // On a table without a view, over parent, from the page startPage (the
    // dialog's page index; 0 the first, an index past the last keeps the
    // page the Phone Book remembers): bNew adds a contact linked to the
    // record when one is given, else the table's current contact is edited;
    // true when any contact was saved or deleted. A runner without it saves
    // nothing.
    [[nodiscard]] virtual bool RunContactTableDialog(ContactVol& table, bool bNew, const LinkInfo* link, int startPage,
                                                     QWidget* parent);
};

template <>
ContactDialogRunner& Seam<ContactDialogRunner>::Default();
