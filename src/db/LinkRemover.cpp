/*
 * Supplies the seam's default remover, whose DeleteLinks does nothing for any record.
 */
#include "db/LinkRemover.h"

namespace {

class NoLinks final : public LinkRemover {
public:
    void DeleteLinks(const QString&, std::uint16_t, std::int32_t) override {}
};

}  // namespace

template <> LinkRemover& Seam<LinkRemover>::Default()
{
    static NoLinks none;
    return none;
}
