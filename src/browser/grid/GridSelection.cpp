/*
 * Answers which columns and rows a set of possibly overlapping blocks covers. Read stores the
 * blocks and marks both sorted copies stale; Begin sorts a stale copy again and rewinds, and Next
 * then steps through it, so a walk needs its Begin first. Counting sorts a copy of its own and
 * leaves a walk in progress undisturbed.
 */
#include "browser/grid/GridSelection.h"

#include <algorithm>

namespace {

// The template flag picks the axis, so one algorithm serves rows and columns.
template <bool Rows>
std::int32_t First(const GridBlock& b) { return Rows ? b.firstRow : b.firstCol; }
template <bool Rows>
std::int32_t Last(const GridBlock& b) { return Rows ? b.lastRow : b.lastCol; }

}  // namespace

void GridSelection::Read(std::vector<GridBlock> blocks, std::int32_t rows, std::int32_t cols)
{
    m_blocks = std::move(blocks);
    m_wholeRows = m_allRows = false;
    for (const GridBlock& b : m_blocks) {
        // One block must span the axis alone; two halves do not set the flag. With a count of 0
        // the last position would be compared with -1, hence the guard.
        if (cols > 0 && b.firstCol <= 0 && b.lastCol >= cols - 1)
            m_wholeRows = true;
        if (rows > 0 && b.firstRow <= 0 && b.lastRow >= rows - 1)
            m_allRows = true;
    }
    MarkChanged();
}

bool GridSelection::IsCellSelected(std::int32_t col, std::int32_t row) const
{
    return std::any_of(m_blocks.begin(), m_blocks.end(), [&](const GridBlock& b) { return b.Contains(col, row); });
}

template <bool Rows>
void GridSelection::Begin(Walk& walk, const std::vector<GridBlock>& blocks, bool& stale)
{
    if (stale) {
        walk.sorted = blocks;
        std::stable_sort(walk.sorted.begin(), walk.sorted.end(),
                         [](const GridBlock& a, const GridBlock& b) { return First<Rows>(a) < First<Rows>(b); });
        stale = false;
    }
    walk.index = 0;
    walk.current = walk.sorted.empty() ? 0 : First<Rows>(walk.sorted.front());
}

template <bool Rows>
std::int32_t GridSelection::Next(Walk& walk)
{
    if (walk.index >= walk.sorted.size())
        return -1;
    const std::int32_t answer = walk.current++;
    if (walk.current <= Last<Rows>(walk.sorted[walk.index]))
        return answer;
    // Past this block: skip the blocks that end before the new position; the
    // next one either overlaps (continue) or starts further on (jump there).
    const std::int32_t previousLast = Last<Rows>(walk.sorted[walk.index]);
    ++walk.index;
    while (walk.index < walk.sorted.size() && Last<Rows>(walk.sorted[walk.index]) < walk.current)
        ++walk.index;
    // With rows 2-4, 3-6 and 9-9: after 4 the position is 5, inside the second block, so the walk
    // goes on with 5 and 6; after 6 the third block starts further on, so the position jumps to 9.
    if (walk.index < walk.sorted.size() && First<Rows>(walk.sorted[walk.index]) > previousLast)
        walk.current = First<Rows>(walk.sorted[walk.index]);
    return answer;
}

template <bool Rows>
std::int32_t GridSelection::Count() const
{
    // The union's length, by arithmetic rather than a walk.
    std::vector<GridBlock> sorted = m_blocks;
    std::sort(sorted.begin(), sorted.end(),
              [](const GridBlock& a, const GridBlock& b) { return First<Rows>(a) < First<Rows>(b); });
    std::int64_t count = 0;
    std::int64_t end = -1;   // last counted position
    for (const GridBlock& b : sorted) {
        // Starts after what is already counted: 2-4 adds 3, 3-6 adds 2 (5 and 6), 9-9 adds 1, in
        // total 6. The 64-bit type keeps end + 1 from overflowing.
        const std::int64_t from = std::max<std::int64_t>(First<Rows>(b), end + 1);
        if (Last<Rows>(b) >= from)
            count += Last<Rows>(b) - from + 1;
        end = std::max<std::int64_t>(end, Last<Rows>(b));
    }
    return static_cast<std::int32_t>(count);
}

void GridSelection::BeginColumns() { Begin<false>(m_columns, m_blocks, m_columnsStale); }
std::int32_t GridSelection::NextSelectedColumn() { return Next<false>(m_columns); }
void GridSelection::BeginRows() { Begin<true>(m_rows, m_blocks, m_rowsStale); }
std::int32_t GridSelection::NextSelectedRow() { return Next<true>(m_rows); }
std::int32_t GridSelection::CountSelectedColumns() { return Count<false>(); }
std::int32_t GridSelection::CountSelectedRows() { return Count<true>(); }
bool GridSelection::HasMultipleColumns() { return CountSelectedColumns() > 1; }
bool GridSelection::HasMultipleRows() { return CountSelectedRows() > 1; }
