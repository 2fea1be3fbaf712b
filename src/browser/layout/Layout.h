#pragma once
// A grid's column layout: an ordered list of 1 to 100 columns, each showing
// one field of a table (borrowed) with its title, width, justification and
// picture-or-text choice, plus a cell font and a header font. Every
// modifying operation raises the changed flag; loading, Reset and saving
// clear it. The column operations work on the current column (First, Next,
// Seek, FindField move it).
#include "browser/layout/ColumnInfo.h"
#include "framework/paint/FontDesc.h"

#include <QString>

#include <cstdint>
#include <vector>

class Record;
class Volume;

// The grid's cell kinds of a column (the numbers GridBase's column kinds use).
enum CellType : std::uint16_t {
    kCellText = 1,
    kCellNumber = 3,
    kCellShort = 4,
    kCellStatic = 5,
    kCellPicture = 7,
    kCellDate = 9,
    kCellTime = 10,
    kCellCurrency = 11,
    kCellLong = 12,
};

class Layout {
public:
    static constexpr int kMaxColumns = 100;
    static constexpr int kMaxNameChars = 25;
    static constexpr int kDefaultVisibleColumns = 10;
    static constexpr unsigned kDefaultNameId = 12896;   // "Default"

    // One column per visible field in field order (the first 10 unless
    // bAllFields); a table without a visible field gets one column on field 1.
    Layout(Volume& table, bool bAllFields);
    // Copies of the stored columns, named "Default", with the default fonts.
    Layout(Volume& table, std::vector<ColumnInfo> columns);
    virtual ~Layout() = default;

    // One column per listed field, then Reset.
    static Layout LayoutOfFields(Volume& table, const std::vector<std::int16_t>& fields);

    // Name "Default", default fonts, every column the default column of its field.
    void Reset();
    // The default column of the field: title, width and justification from
    // the field's descriptor.
    ColumnInfo DefaultColumn(std::int16_t field) const;

    // Column cursor.
    void First() { m_current = 0; }
    void Next();
    void Seek(int index);
    // The first column showing the field (the cursor left there), or -1.
    int FindField(std::int16_t field);
    int NumCols() const { return static_cast<int>(m_columns.size()); }
    bool IsValid() const { return m_current < m_columns.size(); }

    // The current column.
    std::int16_t GetFieldNumber() const;
    QString GetTitle() const;
    void SetTitle(const QString& title);
    std::int16_t GetJust() const;
    void SetJust(std::int16_t just);
    bool GetBitmapAsText() const;
    void SetBitmapAsText(bool bAsText);
    std::int16_t GetWidth() const;
    // Kept within 100 to 9900.
    void SetWidth(int hundredths);
    double GetWidthChars() const;
    // characters x 100, rounded half away from zero, then kept in range.
    void SetWidthChars(double chars);
    const ColumnInfo& GetColumn() const;
    void SetColumn(const ColumnInfo& info);
    QString Format(Record& record) const;
    std::uint16_t GetCellType() const;
    unsigned GetBitmapId(Record& record) const;
    std::uint16_t GetDisplayKind() const;

    const ColumnInfo& ColumnAt(int index) const { return m_columns.at(static_cast<std::size_t>(index)); }
    const std::vector<ColumnInfo>& Columns() const { return m_columns; }

    // Nothing at 100 columns or beyond the end.
    void InsertColumn(int position, const ColumnInfo& info);
    // Nothing for the only column or beyond the end.
    void RemoveColumn(int position);

    QString GetName() const { return m_name; }
    void SetName(const QString& name);
    std::int32_t GetUid() const { return m_uid; }
    void SetUid(std::int32_t uid);
    std::int16_t GetViewType() const { return m_viewType; }
    void SetViewType(std::int16_t viewType);
    const FontDesc& GetCellFont() const { return m_cellFont; }
    void SetCellFont(const FontDesc& font);
    const FontDesc& GetHeaderFont() const { return m_headerFont; }
    void SetHeaderFont(const FontDesc& font);
    Volume& GetVolume() const { return *m_volume; }
    bool IsChanged() const { return m_changed; }
    void SetChanged(bool bChanged) { m_changed = bChanged; }

    static FontDesc DefaultCellFont();
    static FontDesc DefaultHeaderFont();

private:
    ColumnInfo& Current();
    void SetDefaultFontsAndName();

    QString m_name;
    std::int32_t m_uid = 0;
    std::int16_t m_viewType = 0;
    std::size_t m_current = 0;
    std::vector<ColumnInfo> m_columns;
    Volume* m_volume;
    FontDesc m_cellFont;
    FontDesc m_headerFont;
    bool m_changed = false;
};
