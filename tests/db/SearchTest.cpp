// Indexes and searches: by key, by field, by text and by scan.
#include "DbFixture.h"
#include "SampleTable.h"

#include "db/KeyIter.h"
#include "platform/dbengine/DbSession.h"
#include "util/AbandonOperation.h"
#include "util/Date.h"

namespace {

// Gives the tests five records with ids in insertion order: the blank one 1, Adams 2, baker 3,
// Clark 4, Davis 5. In the primary order, by name and case-sensitive, they stand as blank, Adams,
// Clark, Davis, baker. The expected results of the scans below depend on that order, so a new row
// or a changed letter case can move them.
class SearchTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        // Named now that the session knows the data directory.
        table.SetName(table.GetDefaultName(), SampleTable::kUid, SampleTable::kNotes);
        ASSERT_TRUE(table.Open());
        // The blank record first, then four people.
        struct Row { const char* name; const char* city; int total; const char* notes; };
        const Row rows[] = {
            {"Adams", "Boston", 10, "likes tea"},
            {"baker", "Chicago", 20, "Prefers COFFEE"},
            {"Clark", "Denver", 30, ""},
            {"Davis", "Austin", 20, "tea and cake"},
        };
        for (const Row& row : rows) {
            Record& rec = table.GetRecord();
            rec.Init();
            ASSERT_EQ(rec.SetString(SampleTable::kName, row.name), kDbOk);
            ASSERT_EQ(rec.SetString(SampleTable::kCity, row.city), kDbOk);
            ASSERT_EQ(rec.SetLong(SampleTable::kTotal, row.total), kDbOk);
            ASSERT_EQ(rec.Insert(), 0);
            // The note is set after Insert, on the record just added. Clark's empty note is
            // skipped, so his field is left as Init made it.
            if (*row.notes) {
                ASSERT_EQ(rec.SetText(SampleTable::kNotes, row.notes), kDbOk);
            }
        }
        ASSERT_EQ(table.First(), kDbOk);
        // Drops what the setup may have shown, so a test that expects no boxes judges its own
        // calls alone.
        m_boxes.boxes.clear();
    }
    // Reads the record under the cursor before asking for the name; without the Read the answer
    // could be what the buffer held before the search. It uses EXPECT because the ASSERT macros
    // return without a value and do not compile in a function that returns a QString.
    QString Current()
    {
        EXPECT_EQ(table.GetRecord().Read(), kDbOk);
        return table.GetRecord().GetString(SampleTable::kName);
    }

    SampleTable table;
};

}  // namespace

TEST_F(SearchTest, SeekStringFoldsCaseOnASecondaryIndexOnly)
{
    // Primary index: the key as typed.
    EXPECT_EQ(table.SeekString(SampleTable::kName, "Bak"), kDbErrRecNotFound);
    // The search text is a prefix: "bak" is enough to reach "baker", while "Bak" above fails on
    // the capital alone.
    EXPECT_EQ(table.SeekString(SampleTable::kName, "bak"), 0);
    EXPECT_EQ(Current(), "baker");
    // A secondary index on the city folds case.
    ASSERT_EQ(table.AddFieldIndex(SampleTable::kCity, kIndexSecondary), kDbOk);
    // "DEN" meets "Denver", Clark's city, through both the prefix and the case folding.
    EXPECT_EQ(table.SeekString(SampleTable::kCity, "DEN"), 0);
    EXPECT_EQ(Current(), "Clark");
    EXPECT_TRUE(table.IsPrimaryKey());   // switched back
    EXPECT_TRUE(m_boxes.boxes.isEmpty());
}

TEST_F(SearchTest, SeekFieldWithoutAnIndexSaysSo)
{
    // The value sought sits in a record of its own, apart from the table's current record.
    Record key(table);
    ASSERT_EQ(key.SetLong(SampleTable::kTotal, 30), kDbOk);
    EXPECT_EQ(table.SeekField(SampleTable::kTotal, key), kDbErrRecNotFound);
    // The message gives the field by number: kTotal is the seventh name in Field. The missing
    // index is reported both by this box and by the result code.
    EXPECT_EQ(m_boxes.LastText(), "No index for field 7.");
    ASSERT_EQ(table.AddFieldIndex(SampleTable::kTotal, kIndexSecondary), kDbOk);
    EXPECT_EQ(table.SeekField(SampleTable::kTotal, key), 0);
    EXPECT_EQ(Current(), "Clark");
}

TEST_F(SearchTest, TypedSearchesUseAnIndexOrScan)
{
    // No index on the total: a scan, from the first record or after the current one.
    EXPECT_EQ(table.SeekLong(SampleTable::kTotal, 20, false), 0);
    EXPECT_EQ(Current(), "Davis");   // the primary order is case-sensitive: "baker" sorts last
    // With true the scan goes on after Davis, so the other 20 is found and not Davis again.
    EXPECT_EQ(table.SeekLong(SampleTable::kTotal, 20, true), 0);
    EXPECT_EQ(Current(), "baker");
    // Nothing found: 0x2202 and the cursor stays.
    const std::int32_t before = table.GetSeqNo();
    EXPECT_EQ(table.SeekLong(SampleTable::kTotal, 99, false), kDbErrEof);
    EXPECT_EQ(table.GetSeqNo(), before);
    // The text "30" is matched against a numeric field. The search starts at the first record
    // again, which it must, as the cursor still stands on baker, the last one.
    EXPECT_EQ(table.SeekText(SampleTable::kTotal, "30", false), 0);
    EXPECT_EQ(Current(), "Clark");
    // The unique id has its own index.
    Record& rec = table.GetRecord();
    ASSERT_EQ(table.First(), kDbOk);
    EXPECT_EQ(table.FindUid(3), 0);
    ASSERT_EQ(rec.Read(), kDbOk);
    EXPECT_EQ(rec.GetUid(), 3);
    // A missed id lookup goes through an index and gives kDbErrRecNotFound, where the missed scan
    // above gave kDbErrEof.
    EXPECT_EQ(table.FindUid(77), kDbErrRecNotFound);
    EXPECT_TRUE(m_boxes.boxes.isEmpty());
}

TEST_F(SearchTest, SeekTextMatchComparesPrefixesAndSubstrings)
{
    struct Case { std::uint16_t field; const char* text; bool bCase; bool bSub; int op; int result; const char* name; };
    // Matches are taken in primary order. With GT and "C", Adams in Boston is passed over and
    // Clark in Denver is the first city above it. "TEA" is in the notes of both Adams and Davis,
    // and Adams comes first. "coffee" fails with case respected because baker's note has it in
    // capitals. A null name marks a case that finds nothing.
    const Case cases[] = {
        {SampleTable::kCity, "chi", false, false, EQ, 0, "baker"},
        {SampleTable::kCity, "chi", true, false, EQ, kDbErrEof, nullptr},
        {SampleTable::kCity, "C", true, false, GT, 0, "Clark"},
        {SampleTable::kNotes, "TEA", false, true, EQ, 0, "Adams"},
        {SampleTable::kNotes, "coffee", true, true, EQ, kDbErrEof, nullptr},
        {SampleTable::kNotes, "cake", false, true, EQ, 0, "Davis"},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(table.First(), kDbOk);
        EXPECT_EQ(table.SeekTextMatch(c.field, c.text, false, c.bCase, c.bSub, c.op), c.result) << c.text;
        if (c.name) {
            EXPECT_EQ(Current(), c.name) << c.text;
        }
    }
    // A substring search combined with LT is refused by an exception, not by a result code.
    EXPECT_THROW(table.SeekTextMatch(SampleTable::kNotes, "tea", false, false, true, LT), AbandonOperation);
}

TEST_F(SearchTest, SeekKeyFindsTheFirstKeyFields)
{
    Record key(table);
    ASSERT_EQ(key.SetString(SampleTable::kName, "Clark"), kDbOk);
    ASSERT_EQ(key.SetString(SampleTable::kCity, "Denver"), kDbOk);
    EXPECT_EQ(table.SeekKey(key, 2), 0);
    EXPECT_EQ(Current(), "Clark");
    ASSERT_EQ(key.SetString(SampleTable::kName, "Cz"), kDbOk);
    // With a count of 1 just the name is compared, though the key still holds "Denver". No name
    // starts with "Cz", so the exact search fails; GreaterEqual then lands on Davis, the next name
    // after Clark and "Cz".
    EXPECT_EQ(table.SeekKey(key, 1), kDbErrRecNotFound);
    EXPECT_EQ(table.SeekKey(key, 1, DbSearchCond::GreaterEqual), 0);
    EXPECT_EQ(Current(), "Davis");
}

TEST_F(SearchTest, IndexNamesAndKinds)
{
    ASSERT_EQ(table.AddFieldIndex(SampleTable::kTotal, kIndexSecondary), kDbOk);
    const std::uint16_t pair[] = {SampleTable::kCity, SampleTable::kTotal};
    ASSERT_EQ(table.AddIndex(pair, 2, kIndexSecondary), kDbOk);
    // A second composite index made in the same second: the id tells them apart.
    const std::uint16_t other[] = {SampleTable::kTotal, SampleTable::kCity};
    ASSERT_EQ(table.AddIndex(other, 2, kIndexSecondary), kDbOk);

    std::vector<DbIndexDesc> indexes;
    ASSERT_EQ(table.GetIndexes(indexes), kDbOk);
    ASSERT_EQ(indexes.size(), 5u);   // primary, uid, total, two composites
    EXPECT_TRUE(indexes[0].primary);
    EXPECT_TRUE(indexes[0].unique);
    EXPECT_FALSE(indexes[0].caseInsensitive);
    EXPECT_TRUE(indexes[0].name.startsWith("Key "));
    const DbIndexDesc* total = nullptr;
    // These pointers, like total, point into indexes, so the vector must not grow or be filled
    // again while they are in use.
    std::vector<const DbIndexDesc*> composites;
    for (const DbIndexDesc& index : indexes) {
        if (index.id == SampleTable::kTotal)
            total = &index;
        // A single-field index has its field's number as id, as the total shows; composite ids
        // start at kDbFirstCompositeIndexId, so the two ranges can be told apart here.
        if (index.id >= kDbFirstCompositeIndexId)
            composites.push_back(&index);
    }
    ASSERT_TRUE(total);
    EXPECT_EQ(total->name, "Total");
    EXPECT_FALSE(total->caseInsensitive);
    ASSERT_EQ(composites.size(), 2u);
    EXPECT_NE(composites[0]->id, composites[1]->id);
    for (const DbIndexDesc* index : composites) {
        // Both composites contain the city, a text field, and fold case; the index on the numeric
        // total alone does not.
        EXPECT_TRUE(index->caseInsensitive);
        EXPECT_EQ(index->name.size(), 8);
    }
    EXPECT_EQ(table.FindIndex(pair, 2), composites[0]->id);
    // With a count of 1 just the total is asked for, and the answer is its own index, not the
    // composite that also begins with it.
    EXPECT_EQ(table.FindIndex(other, 1), SampleTable::kTotal);

    // The walk shows every index by its fields' display names.
    QStringList names;
    for (KeyIter it(table); it.IsValid(); it.Next())
        names << it.GetName();
    // The second entry is the uid index: the walk visits it although its display name comes out
    // empty.
    EXPECT_EQ(names, QStringList({"Name + City", "", "Total", "City + Total", "Total + City"}));
}

TEST_F(SearchTest, DeletingTheCurrentIndexReopensOnThePrimaryIndex)
{
    ASSERT_EQ(table.AddFieldIndex(SampleTable::kTotal, kIndexSecondary), kDbOk);
    // The table must be sorted by this index when it is deleted, since that is what forces the
    // reopening on the primary one.
    ASSERT_EQ(table.SwitchToIndex(SampleTable::kTotal), kDbOk);
    EXPECT_EQ(table.GetSortField(), SampleTable::kTotal);
    EXPECT_TRUE(table.DeleteSecondaryIndex(SampleTable::kTotal));
    EXPECT_TRUE(table.IsOpen());
    EXPECT_TRUE(table.IsPrimaryKey());
    EXPECT_FALSE(table.HasIndexFor(SampleTable::kTotal));
    // Id 0 brings an exception, not a false return.
    EXPECT_THROW(table.DeleteSecondaryIndex(0), AbandonOperation);
}
