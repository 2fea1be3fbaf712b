#include "db/LinkRemover.h"

namespace {

class NoLinks final : public LinkRemover {
public:
    void DeleteLinks(const QString&, std::uint16_t, std::int32_t) override {}
};

NoLinks g_defaultRemover;
LinkRemover* g_remover = nullptr;

}  // namespace

void SetLinkRemover(LinkRemover* remover) { g_remover = remover; }

LinkRemover& GetLinkRemover() { return g_remover ? *g_remover : g_defaultRemover; }
