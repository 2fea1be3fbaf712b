/*
 * Supplies the default linker, which links nothing and still answers 0, the value for done.
 */
#include "browser/DbDialogLink.h"

namespace {

class NoLinker final : public DbDialogLinker {
public:
    int CreateLink(const DbLinkInfo&, const DbLinkInfo&, bool) override { return 0; }
};

}  // namespace

template <> DbDialogLinker& Seam<DbDialogLinker>::Default()
{
    static NoLinker none;
    return none;
}
