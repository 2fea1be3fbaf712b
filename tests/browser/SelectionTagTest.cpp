// Selection blocks walked by columns and rows, and the tag list: limits,
// order, next and previous with wrap-around, deletion shifts, and the stored
// form with its damaged variants. Headless.
#include "browser/grid/GridSelection.h"
#include "browser/grid/TagList.h"

#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// Collects one full walk. BeginColumns restarts it, so the function can be called again on the
// same selection. A negative number ends the walk, since 0 is a valid column.
std::vector<std::int32_t> Columns(GridSelection& s)
{
    std::vector<std::int32_t> out;
    s.BeginColumns();
    for (std::int32_t c = s.NextSelectedColumn(); c >= 0; c = s.NextSelectedColumn())
        out.push_back(c);
    return out;
}

// The same walk by rows, with its own start call.
std::vector<std::int32_t> Rows(GridSelection& s)
{
    std::vector<std::int32_t> out;
    s.BeginRows();
    for (std::int32_t r = s.NextSelectedRow(); r >= 0; r = s.NextSelectedRow())
        out.push_back(r);
    return out;
}

// Lays out 32-bit words in little-endian order whatever the machine's own order, so the expected
// bytes are the same everywhere.
QByteArray Stored(std::vector<qint32> words)
{
    QByteArray bytes(static_cast<qsizetype>(words.size() * 4), '\0');
    for (std::size_t i = 0; i < words.size(); ++i)
        qToLittleEndian(words[i], reinterpret_cast<uchar*>(bytes.data()) + 4 * i);
    return bytes;
}

}  // namespace

TEST(GridSelectionTest, BlocksYieldEachColumnAndRowOnceInOrder)
{
    struct Case { std::vector<GridBlock> blocks; std::vector<std::int32_t> cols; std::vector<std::int32_t> rows; };
    // A block is left column, top row, right column, bottom row, with both ends included. In the
    // first case columns 4 to 7 and 2 to 5 merge into 2 to 7, with 4 and 5 given once, and rows 0
    // and 1 come out sorted although row 1 belongs to the second block.
    const Case cases[] = {
        // overlapping column blocks 2-5 and 4-7, given in reverse order
        {{{4, 0, 7, 0}, {2, 1, 5, 1}}, {2, 3, 4, 5, 6, 7}, {0, 1}},
        // touching, nested and apart
        {{{1, 3, 2, 4}, {3, 5, 3, 5}, {9, 10, 9, 12}, {1, 11, 1, 11}}, {1, 2, 3, 9}, {3, 4, 5, 10, 11, 12}},
        {{{0, 2, 9, 20}, {3, 4, 4, 5}}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
         {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
        {{}, {}, {}},
    };
    for (const Case& c : cases) {
        GridSelection s;
        s.Read(c.blocks, 100, 10);
        EXPECT_EQ(Columns(s), c.cols);
        EXPECT_EQ(Rows(s), c.rows);
        // The counts must agree with the walks, so an overlap may not be counted twice.
        EXPECT_EQ(s.CountSelectedColumns(), static_cast<std::int32_t>(c.cols.size()));
        EXPECT_EQ(s.CountSelectedRows(), static_cast<std::int32_t>(c.rows.size()));
    }
}

TEST(GridSelectionTest, WholeRowsAndAllRowsComeFromTheSpan)
{
    GridSelection s;
    // The grid has 100 rows and 10 columns. Columns 0 to 9 span its full width, which makes these
    // whole rows, but rows 5 to 6 are not all of them.
    s.Read({{0, 5, 9, 6}}, 100, 10);
    EXPECT_TRUE(s.IsWholeRows());
    EXPECT_FALSE(s.IsAllRows());
    EXPECT_TRUE(s.IsCellSelected(9, 6));
    EXPECT_FALSE(s.IsCellSelected(9, 7));
    // Reading again replaces the earlier selection. Rows 0 to 99 are all the rows, in a single
    // column.
    s.Read({{3, 0, 3, 99}}, 100, 10);
    EXPECT_FALSE(s.IsWholeRows());
    EXPECT_TRUE(s.IsAllRows());
    EXPECT_FALSE(s.HasMultipleColumns());
    EXPECT_TRUE(s.HasMultipleRows());
}

TEST(TagListTest, TagsStayInRowOrderAndOncePerRowAndRecord)
{
    TagList tags;
    EXPECT_TRUE(tags.AddTag(10, 110));
    EXPECT_TRUE(tags.AddTag(3, 103));
    EXPECT_TRUE(tags.AddTag(4, 104));
    EXPECT_FALSE(tags.AddTag(3, 999));   // row tagged
    EXPECT_FALSE(tags.AddTag(7, 110));   // record tagged
    ASSERT_EQ(tags.NumTags(), 3);
    EXPECT_EQ(tags.TagAt(0), 3);
    EXPECT_EQ(tags.TagAt(2), 10);
    // With a row of -1 the tag is looked up by its record alone. The result is its position in the
    // list: 104 sits at row 4, second after row 3.
    EXPECT_EQ(tags.FindTag(-1, 104), 1);
    // Deleting row 3 moves the later tags up one row.
    EXPECT_TRUE(tags.RemoveTag(3, 0, true));
    EXPECT_EQ(tags.TagAt(0), 3);
    EXPECT_EQ(tags.TagAt(1), 9);
}

TEST(TagListTest, TheLimitRefusesTheNextTag)
{
    TagList tags;
    // Rows and records must both be distinct, or a tag would be refused as a duplicate before the
    // limit is reached. Records start at 1 because 0 is not a valid uid.
    for (int i = 0; i < TagList::kMaxTags; ++i)
        ASSERT_TRUE(tags.AddTag(i, i + 1));
    EXPECT_FALSE(tags.AddTag(TagList::kMaxTags, TagList::kMaxTags + 1));
    EXPECT_EQ(tags.NumTags(), TagList::kMaxTags);
}

TEST(TagListTest, NextAndPreviousWrapAround)
{
    TagList tags;
    // An empty list has no row to go to.
    EXPECT_FALSE(tags.NextTagRow(0));
    ASSERT_TRUE(tags.AddTag(2, 1));
    ASSERT_TRUE(tags.AddTag(5, 2));
    ASSERT_TRUE(tags.AddTag(9, 3));
    EXPECT_EQ(tags.NextTagRow(5), 9);
    EXPECT_EQ(tags.NextTagRow(9), 2);
    EXPECT_EQ(tags.PrevTagRow(5), 2);
    EXPECT_EQ(tags.PrevTagRow(2), 9);
    // The starting row need not be tagged: nothing lies before row 0, so the search wraps to the
    // last tag.
    EXPECT_EQ(tags.PrevTagRow(0), 9);
    TagList one;
    ASSERT_TRUE(one.AddTag(4, 1));
    // The only tag is the row one is already on, so there is nowhere to go in either direction.
    EXPECT_FALSE(one.NextTagRow(4));
    EXPECT_FALSE(one.PrevTagRow(4));
}

TEST(TagListTest, TheStoredFormRoundTrips)
{
    TagList tags;
    ASSERT_TRUE(tags.AddTag(1, 501));
    ASSERT_TRUE(tags.AddTag(0, 777));
    const QByteArray bytes = tags.Write();
    // The form is a count, the uids in row order and a closing 0. Record 777 comes first because
    // it is on row 0, although it was added last.
    EXPECT_EQ(bytes, Stored({2, 777, 501, 0}));
    std::optional<TagList> back = TagList::Read(bytes);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->NumTags(), 2);
    EXPECT_EQ(back->EntryAt(0).uid, 777);
    // Rows are not stored. They stay at -1 until AssignRows finds them again.
    EXPECT_EQ(back->EntryAt(0).row, -1);
    // No tags at all is a valid list.
    ASSERT_TRUE(TagList::Read(Stored({0, 0})));
}

TEST(TagListTest, ADamagedStoredListIsRefused)
{
    struct Case { const char* what; QByteArray bytes; };
    // Each case breaks one rule. {3, 5, 6} promises three uids but holds two words after the
    // count, while {2, 5, 0, 0} has the right length and fails only because its second uid is 0.
    const Case cases[] = {
        {"negative count", Stored({-1, 5, 0})},
        {"count above the limit", Stored({30001, 5, 0})},
        {"more uids than bytes", Stored({3, 5, 6})},
        {"a uid of 0", Stored({2, 5, 0, 0})},
        {"shorter than a count", QByteArray("\x01\x00", 2)},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(TagList::Read(c.bytes)) << c.what;
}

TEST(TagListTest, RowsAreFoundAgainFromAWalkOfTheRecords)
{
    // The uids are stored in an order that differs from that of the rows, so the sort below has
    // something to do.
    std::optional<TagList> tags = TagList::Read(Stored({3, 30, 10, 99, 0}));
    ASSERT_TRUE(tags);
    // Records 10, 20, 30 at rows 0, 1, 2; record 99 no longer exists.
    const std::pair<std::int32_t, std::int32_t> records[] = {{10, 0}, {20, 1}, {30, 2}};
    std::size_t next = 0;
    int asked = 0;
    // The callback hands over one record at a time and returns false at the end. The result counts
    // the tags that found a row: 30 and 10, but not 99.
    EXPECT_EQ(tags->AssignRows([&](std::int32_t& uid, std::int32_t& row) {
        ++asked;
        if (next >= std::size(records))
            return false;
        std::tie(uid, row) = records[next++];
        return true;
    }), 2);
    // AssignRows leaves the tag of the vanished record in the list. This call removes it and sorts
    // the rest by row, so record 10 on row 0 now precedes record 30 on row 2.
    tags->DropUnknownAndSort();
    ASSERT_EQ(tags->NumTags(), 2);
    EXPECT_EQ(tags->EntryAt(0).uid, 10);
    EXPECT_EQ(tags->EntryAt(1).row, 2);
}
