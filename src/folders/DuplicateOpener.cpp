/*
 * The default opener is one static object, built on first use, so the returned reference outlives
 * the call.
 */
#include "folders/DuplicateOpener.h"

namespace {

class NoOpener final : public DuplicateOpener {
public:
    int OpenDuplicate(const QString&, std::uint16_t, std::int32_t) override { return 0; }
};

}  // namespace

template <> DuplicateOpener& Seam<DuplicateOpener>::Default()
{
    static NoOpener opener;
    return opener;
}
