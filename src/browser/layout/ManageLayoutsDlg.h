#pragma once
// Select Layout: the stored layouts of a view type, adding, duplicating,
// editing and deleting them, and the one the view is to show. Add and
// Duplicate insert a record before Edit Layout opens and delete it again
// when that is cancelled; Delete removes the record at once.
#include "browser/layout/LayoutRec.h"
#include "framework/controls/ListBox.h"
#include "framework/dialogs/Dialog.h"

#include <memory>

class Layout;
class LayoutManager;
class Volume;

class ManageLayoutsDlg : public Dialog {
public:
    enum : unsigned {
        kTemplateId = 12809, kIdLayouts = 1300, kIdCurrent = 1301, kIdDefault = 1400, kIdDefaultLabel = 1401,
        kIdAdd = 90, kIdEdit = 121, kIdDelete = 91, kIdDuplicate = 97,
    };
    static constexpr int kMaxLayouts = 1000;

    ManageLayoutsDlg(QWidget* parent, LayoutManager& manager, Volume& table, std::int16_t viewType);

    // After OK: the chosen layout is not the current one; the current one was edited here.
    [[nodiscard]] bool SelectionDiffers() const { return m_selectionDiffers; }
    [[nodiscard]] bool CurrentEdited() const { return m_currentEdited; }
    // The layout of the record chosen (the caller owns it).
    std::unique_ptr<Layout> GetChosenLayout();

    void AddLayout(bool bDuplicate);
    void DeleteSelected();
    void EditSelected();

protected:
    unsigned InitControls() override;
    void OnUnhandledCommand(const CommandRecord& command) override;
    bool CheckOK() override;

private:
    std::int32_t SelectedUid() const;
    [[nodiscard]] bool SelectLayout(std::int32_t uid);
    void UpdateButtons();

    LayoutRec m_record;
    LayoutManager& m_manager;
    Volume& m_table;
    std::int16_t m_viewType;
    ListBox m_layouts;
    bool m_currentEdited = false;
    std::int32_t m_currentUid = -1;
    std::int32_t m_defaultUid = -1;
    bool m_selectionDiffers = false;
};
