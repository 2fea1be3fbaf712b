#include "platform/grid/GridFonts.h"

#include <deque>

const QFont& GridFonts::Shared(const QFont& font)
{
    // A handful: the cell and header fonts of the layouts in use.
    constexpr std::size_t kKept = 8;
    // Never destroyed: fonts must not outlive the application's font cache.
    static auto& kept = *new std::deque<QFont>;
    for (const QFont& f : kept)
        if (f == font)
            return f;
    if (kept.size() >= kKept)
        kept.pop_front();
    return kept.emplace_back(font);
}
