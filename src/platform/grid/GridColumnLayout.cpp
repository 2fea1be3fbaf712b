/*
 * Holds the widths by logical index and the shown order by visual index, and answers position
 * questions from sums built out of both. Changes only mark the sums stale, and the queries that
 * read them call Rebuild first, so a run of changes costs one pass. Widths are stored at 0 or
 * more, which keeps the left edges in rising order for the searches.
 */
#include "platform/grid/GridColumnLayout.h"

#include <algorithm>
#include <numeric>

void GridColumnLayout::Reset(int count, int width)
{
    count = std::max(count, 0);
    m_widths.assign(static_cast<std::size_t>(count), std::max(width, 0));
    m_order.resize(static_cast<std::size_t>(count));
    std::iota(m_order.begin(), m_order.end(), 0);
    m_dirty = true;
}

void GridColumnLayout::Remove(int logical)
{
    if (logical < 0 || logical >= Count())
        return;
    m_widths.erase(m_widths.begin() + logical);
    std::erase(m_order, logical);
    // The logical indexes above the removed one close up, so the order still points into m_widths.
    // Removing 0 from the order 2, 0, 1 leaves 2, 1 and then 1, 0.
    for (int& l : m_order)
        if (l > logical)
            --l;
    m_dirty = true;
}

void GridColumnLayout::SetWidth(int logical, int width)
{
    if (logical < 0 || logical >= Count())
        return;
    m_widths[static_cast<std::size_t>(logical)] = std::max(width, 0);
    m_dirty = true;
}

int GridColumnLayout::Width(int logical) const
{
    return logical >= 0 && logical < Count() ? m_widths[static_cast<std::size_t>(logical)] : 0;
}

int GridColumnLayout::VisualIndex(int logical) const
{
    if (logical < 0 || logical >= Count())
        return -1;
    Rebuild();
    return m_visual[static_cast<std::size_t>(logical)];
}

int GridColumnLayout::LogicalIndex(int visual) const
{
    return visual >= 0 && visual < Count() ? m_order[static_cast<std::size_t>(visual)] : -1;
}

void GridColumnLayout::Move(int fromVisual, int toVisual)
{
    const int n = Count();
    if (fromVisual < 0 || fromVisual >= n || toVisual < 0 || toVisual >= n || fromVisual == toVisual)
        return;
    const auto from = m_order.begin() + fromVisual;
    const auto to = m_order.begin() + toVisual;
    // The columns between shift by one place. From 0, 1, 2, 3 a move of 0 to 2 gives 1, 2, 0, 3,
    // and a move of 2 to 0 gives 2, 0, 1, 3.
    if (fromVisual < toVisual)
        std::rotate(from, from + 1, to + 1);
    else
        std::rotate(to, from, from + 1);
    m_dirty = true;
}

void GridColumnLayout::Rebuild() const
{
    if (!m_dirty)
        return;
    const std::size_t n = m_widths.size();
    m_visual.assign(n, 0);
    // One entry more than columns, so the total is there even with none. Widths 50, 0, 30 give 0,
    // 50, 50, 80.
    m_lefts.assign(n + 1, 0);
    for (std::size_t v = 0; v < n; ++v) {
        const auto logical = static_cast<std::size_t>(m_order[v]);
        m_visual[logical] = static_cast<int>(v);
        m_lefts[v + 1] = m_lefts[v] + m_widths[logical];
    }
    m_dirty = false;
}

int GridColumnLayout::Left(int logical) const
{
    Rebuild();
    if (logical < 0)
        return 0;
    if (logical >= Count())
        return m_lefts.back();
    return m_lefts[static_cast<std::size_t>(m_visual[static_cast<std::size_t>(logical)])];
}

int GridColumnLayout::TotalWidth() const
{
    Rebuild();
    return m_lefts.back();
}

int GridColumnLayout::LogicalAt(int x) const
{
    Rebuild();
    if (x < 0 || x >= m_lefts.back())
        return -1;
    // The last left edge at or before x; columns of width 0 are skipped by it.
    const auto it = std::upper_bound(m_lefts.begin(), m_lefts.end(), x);
    // With left edges 0, 50, 50, 80 an x of 50 finds 80 at index 3 and so visual column 2, not the
    // empty one before it.
    const auto visual = static_cast<int>(it - m_lefts.begin()) - 1;
    return LogicalIndex(visual);
}

int GridColumnLayout::EdgeAt(int x, int grip) const
{
    Rebuild();
    for (int v = Count() - 1; v >= 0; --v) {
        const int right = m_lefts[static_cast<std::size_t>(v) + 1];
        if (x >= right - grip && x <= right + grip)
            return LogicalIndex(v);
        // Edges further left are smaller still, so none of them can be within reach.
        if (right < x - grip)
            break;
    }
    return -1;
}

int GridColumnLayout::DropVisualAt(int x) const
{
    if (Count() == 0)
        return -1;
    if (x < 0)
        return 0;
    const int logical = LogicalAt(x);
    return logical < 0 ? Count() - 1 : VisualIndex(logical);
}
