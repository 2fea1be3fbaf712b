#pragma once
// The contacts chosen for the merge, fax and copy commands, handed to the
// outside programs: a print or fax merge through the outside word processor
// and the fax manager, one document faxed to every contact, or the
// contacts' address blocks put on the clipboard. Registered for as long as
// the object lives (the program's composition keeps one).
//
// The outside programs work on a grid's rows of a scope; the chosen contacts
// are the tagged rows of a grid of their own over the table, which nobody
// sees, so exactly the contacts chosen are merged, in the table's order.
#include "interapp/DdeExecute.h"
#include "util/Seam.h"

class OutsideContactsAction final : public PickedContactsAction {
public:
    OutsideContactsAction();
    OutsideContactsAction(const OutsideContactsAction&) = delete;
    OutsideContactsAction& operator=(const OutsideContactsAction&) = delete;

    bool Run(Mode mode, int wordProcessor, const QString& document, bool bPromptFax, const QString& table,
             std::span<const std::int32_t> uids) override;

private:
    SeamScope<PickedContactsAction> m_scope;
};
