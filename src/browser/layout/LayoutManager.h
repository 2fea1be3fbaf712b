#pragma once
// The layouts of one browse view: which stored layout it shows (the current
// uid) and which is its default, loading them from LAYOUT with their
// fall-backs, saving them and making a default layout for the view's table.
// A stored record is trusted only as far as it checks out against the table:
// a damaged one gives the default layout with a message, never a read past
// its data.
#include "browser/layout/Layout.h"

#include <cstdint>
#include <memory>

class LayoutRec;
class LayoutVol;
class Volume;

class LayoutManager {
public:
    static constexpr unsigned kDefaultMissingId = 12937;   // "Default layout not available."
    static constexpr unsigned kWrongViewId = 12938;
    static constexpr unsigned kNoColumnsId = 12939;
    static constexpr unsigned kSavingId = 12879;

    explicit LayoutManager(LayoutVol& layouts);

    // The view's table and view type.
    void Attach(Volume& table, std::int16_t viewType);

    // uid 0 or less: the current uid. None only when the default was asked
    // for explicitly and is missing.
    std::unique_ptr<Layout> LoadLayout(std::int32_t uid, bool bDefault);
    // The layout of the record the rec stands on (after its fall-backs).
    std::unique_ptr<Layout> LoadFromRecord(LayoutRec& rec);
    // False (the changed flag kept) when the record could not be written.
    [[nodiscard]] bool SaveLayout(Layout& layout);
    std::unique_ptr<Layout> MakeDefaultLayout(bool bSave);
    std::unique_ptr<Layout> LoadDefaultLayout();
    bool IsCurrentDefault() const;

    std::int32_t GetCurrentUid() const { return m_currentUid; }
    void SetCurrentUid(std::int32_t uid) { m_currentUid = uid; }
    std::int32_t GetDefaultUid() const { return m_defaultUid; }
    void SetDefaultUid(std::int32_t uid) { m_defaultUid = uid; }
    bool IsDefaultLayoutValid() const { return m_defaultUid != -1; }

private:
    Volume& Table() const;
    // The column records of the record, checked; none when any is damaged.
    std::optional<std::vector<ColumnInfo>> ReadColumns(LayoutRec& rec, int count);

    std::int32_t m_currentUid = -1;
    std::int32_t m_defaultUid = -1;
    std::int16_t m_viewType = 0;
    Volume* m_table = nullptr;
    LayoutVol& m_layouts;
};

// Whether LAYOUT holds a layout of the view type (the volume then on the first).
bool HasLayoutsOfViewType(std::int16_t viewType, LayoutVol& layouts);
// The same, with the first such layout read into rec.
[[nodiscard]] bool ReadFirstLayoutOfViewType(std::int16_t viewType, LayoutVol& layouts, LayoutRec& rec);
// Whether the layout exists and belongs to the view type (the volume then on it).
[[nodiscard]] bool LayoutExists(std::int32_t uid, std::int16_t viewType, LayoutVol& layouts);
