// Layouts: the 140-byte column record, default columns and widths, the column
// limits, and the LAYOUT table: round trips, fall-backs, damaged records and
// a save that fails.
#include "DbFixture.h"
#include "SampleTable.h"

#include "browser/layout/ColumnInfo.h"
#include "browser/layout/Layout.h"
#include "browser/layout/LayoutManager.h"
#include "browser/layout/LayoutRec.h"
#include "browser/layout/LayoutVol.h"
#include "db/Blob.h"
#include "db/FieldDesc.h"
#include "util/ResString.h"

#include <QtEndian>

namespace {

// The fixture gives each test an open sample table and an open LAYOUT volume, with a manager
// working on both under one view type. Both volumes must be open before Attach. The manager is
// built on a reference to the volume, so it is declared last and destroyed first.
class LayoutTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        m_table = std::make_unique<SampleTable>();
        m_layouts = std::make_unique<LayoutVol>();
        m_manager = std::make_unique<LayoutManager>(*m_layouts);
        ASSERT_TRUE(m_table->Open());
        ASSERT_TRUE(m_layouts->Open());
        m_manager->Attach(*m_table, kView);
    }
    void TearDown() override
    {
        // Closing is checked, so a test that leaves a volume unable to close fails here. Both
        // volumes close before the base class tears down.
        EXPECT_EQ(m_layouts->Close(), kDbOk);
        EXPECT_EQ(m_table->Close(), kDbOk);
        DbFixture::TearDown();
    }
    // Overwrites the stored layout's column BLOB and count with raw bytes.
    void Damage(std::int32_t uid, const QByteArray& bytes, std::int16_t count)
    {
        // FindUid positions m_layouts, and the LayoutRec below reads whichever record that volume
        // stands on. A failed ASSERT leaves only this helper, and the calling test carries on.
        ASSERT_EQ(m_layouts->FindUid(uid), 0);
        LayoutRec rec(*m_layouts);
        // The record is read first so that Modify writes the untouched fields back with their
        // stored values.
        ASSERT_EQ(rec.Read(), kDbOk);
        ASSERT_EQ(Blob(rec, LayoutVol::kColumnInfo).WriteBytes(bytes), kDbOk);
        ASSERT_EQ(rec.SetShort(LayoutVol::kNumColumns, count), kDbOk);
        ASSERT_EQ(rec.Modify(), kDbOk);
    }

    static constexpr std::int16_t kView = 6;
    // Made once the data directory is known.
    std::unique_ptr<SampleTable> m_table;
    std::unique_ptr<LayoutVol> m_layouts;
    std::unique_ptr<LayoutManager> m_manager;
};

}  // namespace

TEST(ColumnInfoTest, BytesSitAtTheirOffsetsLittleEndian)
{
    // 0x0102 has two different bytes, so a swapped order would show: the low byte 0x02 must come
    // first, at offset 0.
    ColumnInfo info = ColumnInfo::Init(0x0102);
    info.width = 1500;
    info.just = 2;
    info.title = QStringLiteral("Name");
    info.bitmapAsText = 1;
    QByteArray bytes;
    info.AppendTo(bytes);
    ASSERT_EQ(bytes.size(), 140);
    const auto* b = reinterpret_cast<const uchar*>(bytes.constData());
    EXPECT_EQ(qFromLittleEndian<qint16>(b + 0), 0x0102);
    EXPECT_EQ(b[0], 0x02);
    EXPECT_EQ(qFromLittleEndian<qint16>(b + 2), 1500);
    EXPECT_EQ(qFromLittleEndian<qint16>(b + 4), 2);
    EXPECT_EQ(qFromLittleEndian<qint16>(b + 6), 1);
    // The explicit length of 5 brings the terminating zero into the comparison. The title area
    // starts at offset 8 and takes 64 bytes, so the next area starts at 72.
    EXPECT_EQ(QByteArray(bytes.constData() + 8, 5), QByteArray("Name\0", 5));
    EXPECT_EQ(b[72], 0);
    EXPECT_EQ(b[104], 0);
    EXPECT_EQ(qFromLittleEndian<qint16>(b + 136), 1);
    // The last 16-bit value sits at 138 and ends the record exactly: 138 + 2 = 140.
    EXPECT_EQ(qFromLittleEndian<qint16>(b + 138), 1);
    // FromBytes returns an optional. An empty one never equals a value, so a refused record would
    // fail this check too.
    EXPECT_EQ(ColumnInfo::FromBytes(bytes.constData()), info);
}

TEST(ColumnInfoTest, TitlesFitSixtyThreeBytesWithoutCuttingACharacter)
{
    struct Case { QString title; int chars; };
    // The title area holds 63 bytes plus a terminator, and a character that does not fit whole is
    // dropped. With two bytes each, 31 characters take 62 bytes; with three, 21 take all 63; with
    // four, 15 take 60, which is 30 UTF-16 code units.
    const Case cases[] = {
        {QString(70, QLatin1Char('a')), 63},
        {QString(40, QChar(0x00E9)), 31},                       // two bytes each
        {QString(30, QChar(0x20AC)), 21},                       // three bytes each
        {QString::fromUtf8("\xF0\x9F\x98\x80").repeated(20), 30},   // four bytes, two code units each
    };
    for (const Case& c : cases) {
        ColumnInfo info = ColumnInfo::Init(1);
        info.title = c.title;
        QByteArray bytes;
        info.AppendTo(bytes);
        const std::optional<ColumnInfo> back = ColumnInfo::FromBytes(bytes.constData());
        ASSERT_TRUE(back);
        // QString::left counts UTF-16 code units, so the expected lengths are given in those and
        // not in characters.
        EXPECT_EQ(back->title, c.title.left(c.chars));
        EXPECT_LE(back->title.toUtf8().size(), 63);
    }
}

TEST(ColumnInfoTest, ATitleWithoutTerminatorIsRefused)
{
    // With all 140 bytes set to 'x', the title area has no zero byte to end the text.
    QByteArray bytes(140, 'x');
    EXPECT_FALSE(ColumnInfo::FromBytes(bytes.constData()));
}

TEST_F(LayoutTest, DefaultColumnsFollowTheFields)
{
    Layout layout(*m_table, false);
    // Twelve visible fields: ten columns unless all are asked for.
    EXPECT_EQ(layout.NumCols(), 10);
    EXPECT_EQ(Layout(*m_table, true).NumCols(), 12);
    EXPECT_EQ(layout.GetName(), "Default");
    EXPECT_FALSE(layout.IsChanged());
    // The getters without an index read the current column. First and a successful FindField both
    // move it, so each group of checks below depends on the call before it.
    layout.First();
    EXPECT_EQ(layout.GetFieldNumber(), SampleTable::kName);
    // Display width 30 with a short title: 15 characters.
    EXPECT_EQ(layout.GetWidth(), 1500);
    EXPECT_EQ(layout.GetJust(), 0);
    // FindField gives a negative number when no column shows the field. Stopping here keeps the
    // next checks from reading the wrong column.
    ASSERT_GE(layout.FindField(SampleTable::kTotal), 0);
    EXPECT_EQ(layout.GetJust(), 2);
    EXPECT_EQ(layout.GetCellType(), kCellLong);
    ASSERT_GE(layout.FindField(SampleTable::kCalled), 0);
    EXPECT_EQ(layout.GetTitle(), "Last called");
}

TEST_F(LayoutTest, WidthsAndColumnCountsStayInTheirLimits)
{
    Layout layout(*m_table, false);
    layout.First();
    struct Case { int set; int stored; };
    // Widths are hundredths of a character, held between 100 and 9900. The record stores 16 signed
    // bits, where 60000 would turn into -5536, so the limit has to apply before any narrowing.
    for (const Case& c : {Case{0, 100}, Case{60000, 9900}, Case{250, 250}}) {
        layout.SetWidth(c.set);
        EXPECT_EQ(layout.GetWidth(), c.stored);
    }
    // 2.345 characters are 234.5 hundredths, which must round up to 235 and not be cut to 234.
    layout.SetWidthChars(2.345);
    EXPECT_EQ(layout.GetWidth(), 235);
    EXPECT_TRUE(layout.IsChanged());
    // The layout starts with ten columns, so this loop adds ninety and fills it exactly.
    for (int i = layout.NumCols(); i < Layout::kMaxColumns; ++i)
        layout.InsertColumn(0, ColumnInfo::Init(1));
    // This is the insert above the limit. It must leave the count at 100.
    layout.InsertColumn(0, ColumnInfo::Init(1));
    EXPECT_EQ(layout.NumCols(), 100);
    // The lower limit is one column: removing the only one has no effect.
    Layout single = Layout::LayoutOfFields(*m_table, {SampleTable::kCity});
    single.RemoveColumn(0);
    EXPECT_EQ(single.NumCols(), 1);
}

TEST_F(LayoutTest, ASavedLayoutLoadsBackAsItWas)
{
    std::unique_ptr<Layout> made = m_manager->MakeDefaultLayout(true);
    // A positive uid shows that the layout was stored, not just built. The manager also makes it
    // the current one.
    ASSERT_GT(made->GetUid(), 0);
    EXPECT_EQ(m_manager->GetCurrentUid(), made->GetUid());
    made->First();
    // The apostrophe is U+2019, three bytes in UTF-8, so the title also tests the conversion to
    // bytes and back.
    made->SetTitle(QString::fromUtf8("Nom d\xE2\x80\x99usage"));
    made->SetWidth(777);
    made->SetName(QStringLiteral("Mine"));
    FontDesc font(QStringLiteral("Courier"), 120, true, false, 0x00112233);
    made->SetCellFont(font);
    ASSERT_TRUE(m_manager->SaveLayout(*made));
    EXPECT_FALSE(made->IsChanged());

    // LoadLayout builds a second object from the table, so the checks below compare stored data
    // and not the object that was edited.
    std::unique_ptr<Layout> loaded = m_manager->LoadLayout(made->GetUid(), false);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Columns(), made->Columns());
    EXPECT_EQ(loaded->GetName(), "Mine");
    EXPECT_EQ(loaded->GetCellFont().faceName, "Courier");
    EXPECT_EQ(loaded->GetCellFont().colour, 0x00112233u);
    EXPECT_EQ(loaded->GetViewType(), kView);
    EXPECT_FALSE(loaded->IsChanged());
}

TEST_F(LayoutTest, MissingLayoutsFallBack)
{
    // Nothing stored: a default layout is made and stored.
    std::unique_ptr<Layout> first = m_manager->LoadLayout(4711, false);
    // This layout stays the first one of view kView, and the last part of the test expects to get
    // it back.
    ASSERT_TRUE(first);
    EXPECT_GT(first->GetUid(), 0);
    EXPECT_TRUE(LayoutExists(first->GetUid(), kView, *m_layouts));
    // A missing default asked for explicitly: the message and no layout.
    m_manager->SetDefaultUid(4711);
    // Unlike LoadLayout above, which makes a new layout for the same unknown uid, this call
    // returns null and shows a message.
    EXPECT_FALSE(m_manager->LoadDefaultLayout());
    EXPECT_EQ(CountBoxes(LoadResString(LayoutManager::kDefaultMissingId)), 1);
    // A layout of another view: message 12938 and the view's first layout.
    LayoutManager other(*m_layouts);
    // The second manager works on the same LAYOUT volume under another view type, so its layout is
    // a real record that m_manager must not accept.
    other.Attach(*m_table, kView + 1);
    std::unique_ptr<Layout> foreign = other.MakeDefaultLayout(true);
    LayoutRec rec(*m_layouts);
    // The record object follows the volume's position, so the search must come before the read.
    ASSERT_EQ(m_layouts->FindUid(foreign->GetUid()), 0);
    ASSERT_EQ(rec.Read(), kDbOk);
    std::unique_ptr<Layout> got = m_manager->LoadFromRecord(rec);
    EXPECT_EQ(got->GetUid(), first->GetUid());
    EXPECT_EQ(CountBoxes(LoadResString(LayoutManager::kWrongViewId)), 1);
}

TEST_F(LayoutTest, DamagedColumnRecordsGiveTheDefaultLayout)
{
    std::unique_ptr<Layout> stored = m_manager->MakeDefaultLayout(true);
    QByteArray good;
    for (const ColumnInfo& c : stored->Columns())
        c.AppendTo(good);
    // Each damaged copy starts from the intact bytes of ten columns, 1400 in all, so it has
    // exactly one defect.
    QByteArray badField = good;
    // Byte 0 is the low byte of the first column's field number. One bad column is enough to
    // reject the whole set.
    badField[0] = 99;   // no such field
    QByteArray noTerminator = good;
    // Offset 8 and length 64 cover the first column's title area. The replacement has the same
    // length, so the later columns keep their offsets.
    noTerminator.replace(8, 64, QByteArray(64, 'x'));
    struct Case { const char* what; QByteArray bytes; std::int16_t count; };
    // In the first case ten columns need 1400 bytes, but only 420 are stored.
    const Case cases[] = {
        {"count above the stored bytes", good.left(140 * 3), 10},
        {"field beyond the table", badField, 10},
        {"title without terminator", noTerminator, 10},
        {"no bytes at all", QByteArray(), 5},
    };
    int boxes = 0;
    for (const Case& c : cases) {
        // Every pass overwrites the record again, so no case depends on what the load before it
        // left in the table.
        Damage(stored->GetUid(), c.bytes, c.count);
        std::unique_ptr<Layout> loaded = m_manager->LoadLayout(stored->GetUid(), false);
        ASSERT_TRUE(loaded) << c.what;
        // Ten columns mean the full default set. The three readable columns of the first case are
        // not kept on their own.
        EXPECT_EQ(loaded->NumCols(), 10) << c.what;
        EXPECT_EQ(loaded->GetUid(), stored->GetUid()) << c.what;
        for (const ColumnInfo& col : loaded->Columns())
            EXPECT_TRUE(col.field >= 1 && col.field <= m_table->NumFields()) << c.what;
        // CountBoxes counts over the whole test, so the expected number rises by one with each
        // case.
        EXPECT_EQ(CountBoxes(LoadResString(LayoutManager::kNoColumnsId)), ++boxes) << c.what;
    }
}

TEST_F(LayoutTest, MoreThanAHundredStoredColumnsLoadAHundred)
{
    // Here the count and the bytes agree, 150 columns in 21000 bytes, and every column is valid.
    // Only the limit applies, so the first hundred are kept rather than replaced by a default.
    std::unique_ptr<Layout> stored = m_manager->MakeDefaultLayout(true);
    QByteArray bytes;
    for (int i = 0; i < 150; ++i)
        ColumnInfo::Init(1).AppendTo(bytes);
    Damage(stored->GetUid(), bytes, 150);
    EXPECT_EQ(m_manager->LoadLayout(stored->GetUid(), false)->NumCols(), 100);
}

TEST_F(LayoutTest, AFailedSaveKeepsTheLayoutChanged)
{
    std::unique_ptr<Layout> layout = m_manager->MakeDefaultLayout(true);
    layout->SetName(QStringLiteral("Changed"));
    // Another cursor holds the table lock: the write is refused.
    LayoutVol holder;
    ASSERT_TRUE(holder.Open());
    ASSERT_EQ(holder.LockTable(DbLockType::Write), kDbOk);
    EXPECT_FALSE(m_manager->SaveLayout(*layout));
    // The changed flag must survive the failed write, as it is what tells a caller that the edit
    // is still unsaved.
    EXPECT_TRUE(layout->IsChanged());
    // The lock has to go before the second attempt, which then succeeds with the same object.
    EXPECT_EQ(holder.UnlockTable(DbLockType::Write), kDbOk);
    EXPECT_EQ(holder.Close(), kDbOk);
    EXPECT_TRUE(m_manager->SaveLayout(*layout));
    EXPECT_FALSE(layout->IsChanged());
}

TEST_F(LayoutTest, TheTablesBlankRecordIsNoLayout)
{
    // View type 0 is what the blank record of a new LAYOUT table reads as.
    LayoutManager phoneBook(*m_layouts);
    phoneBook.Attach(*m_table, 0);
    // The blank record would match view type 0 by its value alone, so the search has to pass over
    // it.
    EXPECT_FALSE(HasLayoutsOfViewType(0, *m_layouts));
    // The uid -1 matches no stored layout, so the load falls back: first to a new default, and on
    // the second call to the one just stored.
    std::unique_ptr<Layout> first = phoneBook.LoadLayout(-1, false);
    ASSERT_TRUE(first);
    EXPECT_TRUE(m_boxes.boxes.isEmpty());
    // Loaded again: the stored one, not another new default.
    std::unique_ptr<Layout> again = phoneBook.LoadLayout(-1, false);
    EXPECT_EQ(again->GetUid(), first->GetUid());
    EXPECT_TRUE(m_boxes.boxes.isEmpty());
}
