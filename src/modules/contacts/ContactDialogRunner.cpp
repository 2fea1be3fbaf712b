/*
 * Supplies the answers given while no contact dialog is registered: both ways of running one
 * return false, meaning nothing was saved or deleted.
 */
#include "modules/contacts/ContactDialogRunner.h"

bool ContactDialogRunner::RunContactTableDialog(ContactVol&, bool, const LinkInfo*, int, QWidget*) { return false; }

namespace {

class NoContactDialog final : public ContactDialogRunner {
public:
    bool RunContactDialog(ContactView&, RecordEditMode, const LinkInfo*) override { return false; }
};

}  // namespace

template <>
ContactDialogRunner& Seam<ContactDialogRunner>::Default()
{
    static NoContactDialog none;
    return none;
}
