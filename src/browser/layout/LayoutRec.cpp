/*
 * Translates between the fields of a LAYOUT record and the types a layout uses: strings, fonts and
 * column lists. The setters change the record's buffer, which reaches the table with Modify or
 * with the column write. The columns travel as one block of bytes, and checking them on the way in
 * is left to the reader of those bytes.
 */
#include "browser/layout/LayoutRec.h"

#include "browser/layout/LayoutVol.h"
#include "db/Blob.h"

namespace {

// Offsets from a font's first field: face, point size, bold, italic, colour.
constexpr std::uint16_t kFaceAt = 0, kSizeAt = 1, kBoldAt = 2, kItalicAt = 3, kColorAt = 4;

}  // namespace

LayoutRec::LayoutRec(LayoutVol& volume) : Record(volume) {}

std::int16_t LayoutRec::GetViewType() const { return GetShort(LayoutVol::kViewType); }
void LayoutRec::SetViewType(std::int16_t viewType) { (void)SetShort(LayoutVol::kViewType, viewType); }
QString LayoutRec::GetName() const { return GetString(LayoutVol::kName); }
void LayoutRec::SetName(const QString& name) { (void)SetString(LayoutVol::kName, name); }
std::int16_t LayoutRec::GetNumColumns() const { return GetShort(LayoutVol::kNumColumns); }
void LayoutRec::SetEnumAsText() { (void)SetShort(LayoutVol::kEnumAsText, 0); }
FontDesc LayoutRec::GetCellFont() const { return GetFont(LayoutVol::kCellFontName); }
void LayoutRec::SetCellFont(const FontDesc& font) { SetFont(LayoutVol::kCellFontName, font); }
FontDesc LayoutRec::GetHeaderFont() const { return GetFont(LayoutVol::kHeaderFontName); }
void LayoutRec::SetHeaderFont(const FontDesc& font) { SetFont(LayoutVol::kHeaderFontName, font); }

// A font is five fields in a row, so one routine serves both: the cell font starts at field 5 and
// the header font at 10, which puts the header's point size at 10 + 1 = 11 and its colour at 14.
FontDesc LayoutRec::GetFont(std::uint16_t first) const
{
    return FontDesc(GetString(first + kFaceAt), GetShort(first + kSizeAt), GetShort(first + kBoldAt) != 0,
                    GetShort(first + kItalicAt) != 0, static_cast<std::uint32_t>(GetLong(first + kColorAt)));
}

// Must use the same offsets as GetFont. The face name is cut to the length FontDesc allows, and
// the colour is stored as a signed number that GetFont casts back unchanged.
void LayoutRec::SetFont(std::uint16_t first, const FontDesc& font)
{
    (void)SetString(first + kFaceAt, font.faceName.left(FontDesc::kFaceChars));
    (void)SetShort(first + kSizeAt, static_cast<std::int16_t>(font.pointSize));
    (void)SetShort(first + kBoldAt, font.bold ? 1 : 0);
    (void)SetShort(first + kItalicAt, font.italic ? 1 : 0);
    (void)SetLong(first + kColorAt, static_cast<std::int32_t>(font.colour));
}

QByteArray LayoutRec::ReadColumnBytes()
{
    Blob blob(*this, LayoutVol::kColumnInfo);
    const std::uint32_t size = blob.GetSize();
    // An empty BLOB gives an empty array without a read, which fails the caller's length check as
    // soon as one column is expected.
    return size ? blob.ReadBytes(size) : QByteArray();
}

// The count goes into the buffer before the BLOB is written, so that the two are stored together:
// 3 columns give a count of 3 and 420 bytes.
DbResult LayoutRec::WriteColumns(const std::vector<ColumnInfo>& columns)
{
    QByteArray bytes;
    bytes.reserve(static_cast<int>(columns.size()) * ColumnInfo::kSize);
    for (const ColumnInfo& column : columns)
        column.AppendTo(bytes);
    (void)SetShort(LayoutVol::kNumColumns, static_cast<std::int16_t>(columns.size()));
    // The write modifies the record with the buffer as it stands.
    return Blob(*this, LayoutVol::kColumnInfo).WriteBytes(bytes);
}
