// Field descriptors and the formatter family.
#include "SampleTableTest.h"

#include "db/Blob.h"
#include "db/formatters/BlobFldFmtr.h"
#include "db/formatters/BoolFldFmtr.h"
#include "db/DbProgress.h"
#include "db/formatters/EnumFldFmtr.h"
#include "db/formatters/DurationFldFmtr.h"
#include "db/FieldDesc.h"
#include "db/formatters/IntFldFmtr.h"
#include "db/formatters/MultiStringFldFmtr.h"
#include "db/formatters/PhoneFldFmtr.h"
#include "db/SharedFormatters.h"
#include "util/AbandonOperation.h"
#include "util/Date.h"
#include "util/NumberFormat.h"
#include "util/Time.h"

namespace {

class FieldTest : public SampleTableTest {};

// Switches internal mode on merely by existing: a test declares a local one, and m_scope puts it
// in place as the DbProgress.
class InternalMode final : public DbProgress {
public:
    bool IsInternalMode() override { return true; }

private:
    SeamScope<DbProgress> m_scope{*this};
};

}  // namespace

TEST_F(FieldTest, DescriptorsFollowTheEngineFields)
{
    struct Case { std::uint16_t field; std::uint16_t kind; std::uint16_t length; };
    // Each row gives a field, the storage kind expected and the length expected. The field number
    // is printed on failure, since all rows share the same two checks.
    const Case cases[] = {
        {SampleTable::kName, kFieldString, 30}, {SampleTable::kUid, kFieldLong, 10},
        {SampleTable::kBorn, kFieldDate, 10}, {SampleTable::kCalled, kFieldTime, 15},
        {SampleTable::kCount, kFieldShort, 5}, {SampleTable::kAmount, kFieldMoney, 20},
        {SampleTable::kPrice, kFieldNumber, 20}, {SampleTable::kActive, kFieldLogical, 3},
        {SampleTable::kNotes, kFieldMemo, 1}, {SampleTable::kPhoto, kFieldBinary, 1},
    };
    ASSERT_EQ(table.NumFields(), 13);
    for (const Case& c : cases) {
        const FieldDesc* field = table.GetField(c.field);
        EXPECT_EQ(field->GetStorageKind(), c.kind) << c.field;
        EXPECT_EQ(field->GetLength(), c.length) << c.field;
    }
    EXPECT_EQ(table.UidField(), SampleTable::kUid);
    EXPECT_EQ(table.BlobField(), SampleTable::kNotes);
    EXPECT_TRUE(table.GetField(SampleTable::kNotes)->IsBlob());
    EXPECT_FALSE(table.GetField(SampleTable::kPhoto)->IsDisplayable());
    // The table has 13 fields, so 14 is the first number past the end. GetField throws there
    // instead of returning null, which is why its result is used unchecked above.
    EXPECT_THROW(table.GetField(14), AbandonOperation);
    // The table class's own caption and formatter.
    EXPECT_EQ(table.GetField(SampleTable::kCalled)->GetDisplayName(), "Last called");
    EXPECT_EQ(table.GetField(SampleTable::kName)->GetDisplayName(), "Name");
    EXPECT_EQ(table.GetField(SampleTable::kLevel)->GetDisplayKind(), kFieldChoice);
}

TEST_F(FieldTest, HiddenFieldsShowOnlyInInternalMode)
{
    // Found as the unique-id field by its name, whatever the constructor said.
    Volume plain(table.GetName());
    ASSERT_TRUE(plain.Open());
    EXPECT_EQ(plain.UidField(), SampleTable::kUid);
    EXPECT_FALSE(plain.GetField(SampleTable::kUid)->IsVisible());
    // The volume stays open and untouched, yet the same field answers differently next. Visibility
    // is therefore worked out at each call and not fixed by Open.
    InternalMode internal;
    EXPECT_TRUE(plain.GetField(SampleTable::kUid)->IsVisible());
}

TEST_F(FieldTest, SettingAFormatterChangesKindAndKeepsWidthWhenItHasNone)
{
    FieldDesc* field = table.GetField(SampleTable::kName);
    // The integer formatter brings no width of its own, so the name field's 30 stays although its
    // display kind changes.
    field->SetFmtr(GetIntFmtr());
    EXPECT_EQ(field->GetDisplayKind(), kFieldShort);
    EXPECT_EQ(field->GetDisplayWidth(), 30);
    // The phone formatter does bring a width, and its 14 replaces the 30.
    field->SetFmtr(GetPhoneFmtr());
    EXPECT_EQ(field->GetDisplayKind(), kFieldString);
    EXPECT_EQ(field->GetDisplayWidth(), 14);
    EXPECT_THROW(field->Format(rec()), AbandonOperation);
}

TEST_F(FieldTest, FormattersShowValuesByKind)
{
    // A logical field need not hold 1 to be true: 5 shows as "Yes" as well.
    ASSERT_EQ(rec().SetShort(SampleTable::kActive, 5), kDbOk);
    EXPECT_EQ(rec().Format(SampleTable::kActive), "Yes");
    EXPECT_EQ(GetBoolFmtr()->GetBitmapId(rec(), SampleTable::kActive), 16904u);
    // Neither -1 nor 7 gives an empty text or an exception; both come out as the same choice.
    ASSERT_EQ(rec().SetShort(SampleTable::kLevel, -1), kDbOk);
    EXPECT_EQ(rec().Format(SampleTable::kLevel), "Tuesday");
    ASSERT_EQ(rec().SetShort(SampleTable::kLevel, 7), kDbOk);
    EXPECT_EQ(rec().Format(SampleTable::kLevel), "Tuesday");

    ASSERT_EQ(rec().SetDouble(SampleTable::kAmount, -12.5), kDbOk);
    // The expected text comes from FormatNumber itself, so the test does not depend on the
    // currency sign or on how negatives are written. The next line makes sure the amount shows at
    // all: if every number gave the same text, this one would pass unnoticed.
    EXPECT_EQ(rec().Format(SampleTable::kAmount), FormatNumber("C", -12.5));
    EXPECT_NE(rec().Format(SampleTable::kAmount), FormatNumber("C", 0.0));
    ASSERT_EQ(rec().SetDouble(SampleTable::kPrice, 3.14159), kDbOk);
    EXPECT_EQ(rec().Format(SampleTable::kPrice), "3.14");
    ASSERT_EQ(rec().SetShort(SampleTable::kCount, -7), kDbOk);
    EXPECT_EQ(rec().Format(SampleTable::kCount), "-7");
    ASSERT_EQ(rec().SetDate(SampleTable::kBorn, Date(7, 4, 1976)), kDbOk);
    EXPECT_EQ(rec().Format(SampleTable::kBorn), Date(7, 4, 1976).FormatShort());
    ASSERT_EQ(rec().SetTime(SampleTable::kCalled, Time(9, 5, 7)), kDbOk);
    EXPECT_EQ(rec().Format(SampleTable::kCalled), Time(9, 5, 7).Format(false));
    // The time just stored, 9:05:07, read as a duration: each part is padded to two digits.
    EXPECT_EQ(GetDurationFmtr()->GetText(rec(), SampleTable::kCalled), "09:05:07");
    ASSERT_EQ(rec().SetString(SampleTable::kName, "two\nlines"), kDbOk);
    // The line break becomes a space in the shown text only; the stored value keeps it, as the
    // next check relies on.
    EXPECT_EQ(GetMultiStringFmtr()->GetText(rec(), SampleTable::kName), "two lines");
    // A room of 4 leaves 3 characters beside the terminator, so the text stops just before the
    // line break.
    EXPECT_EQ(rec().FormatBuf(SampleTable::kName, 4), "two");
}

TEST_F(FieldTest, ATextShowsWholeInARoomOfItsSizeAndCutBelowIt)
{
    // The room counts a terminator: a room of n shows n - 1 characters, a
    // character of two units is never cut in half, no room shows nothing.
    const QString name = QStringLiteral("Ab") + QString::fromUcs4(U"\U0001F600") + QStringLiteral("cd");   // 6 units
    struct Case {
        int size;
        QString shown;
    };
    // With 6 units in the name, a room of 6 shows 5 of them, "Ab", the pair and "c"; 7 is the
    // first room that shows it whole, and larger ones add nothing.
    const Case cases[] = {
        {0, QString()},
        {1, QString()},
        {2, QStringLiteral("A")},
        {4, QStringLiteral("Ab")},   // the pair would be cut after its first unit
        {5, QStringLiteral("Ab") + QString::fromUcs4(U"\U0001F600")},
        {6, name.left(5)},
        {7, name},
        {8, name},
        {512, name},
    };
    ASSERT_EQ(rec().SetString(SampleTable::kName, name), kDbOk);
    for (const Case& c : cases) {
        const QString shown = rec().FormatBuf(SampleTable::kName, c.size);
        EXPECT_EQ(shown, c.shown) << c.size;
        // QString compares a null string equal to an empty one, so the check above cannot tell
        // them apart. Rooms of 0 and 1 must give a null string, the others one that is not null.
        EXPECT_EQ(shown.isNull(), c.shown.isNull()) << c.size;
    }
}

TEST_F(FieldTest, AMemoHoldingOnlyItsTerminatorShowsNo)
{
    Blob notes(rec(), 0);
    EXPECT_EQ(rec().Format(SampleTable::kNotes), "No");
    // Written as raw bytes because SetText("") stores nothing and so cannot produce a memo with
    // only a terminator.
    ASSERT_EQ(notes.WriteBytes(QByteArray(1, '\0')), kDbOk);
    EXPECT_EQ(notes.GetSize(), 1u);
    // The size is 1 here, so HasData and the shown "No" must go by the content and not by the size
    // alone.
    EXPECT_FALSE(notes.HasData());
    EXPECT_EQ(rec().Format(SampleTable::kNotes), "No");
    ASSERT_EQ(notes.SetText("abc"), kDbOk);
    EXPECT_EQ(rec().Format(SampleTable::kNotes), "Yes");
    EXPECT_EQ(GetBlobFmtr()->GetBitmapId(rec(), SampleTable::kNotes), 16906u);
    EXPECT_THROW(GetBlobFmtr()->GetTextBuf(rec(), SampleTable::kNotes, 1), AbandonOperation);
}
