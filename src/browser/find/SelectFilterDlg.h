#pragma once
// The Select Filter dialog: the filter in use and the table's filters, with
// Add, Edit, Delete and Duplicate (through Define Filter); OK chooses the
// selected filter for the view.
#include "framework/dialogs/Dialog.h"

#include <cstdint>

class BrowseView;
class Layout;
class RowFilter;
class Volume;

class SelectFilterDlg : public Dialog {
public:
    enum : unsigned {
        kTemplateId = 13026,
        kIdList = 1300, kIdCurrent = 1301, kIdAdd = 90, kIdDelete = 91, kIdEdit = 92, kIdDuplicate = 97,
        kNoneId = 13048,          // "None"
        kDeleteQuestionId = 13047,// "Delete filter "%s"?"
        kCopyNameId = 13050,      // "Copy of %s"
    };

    SelectFilterDlg(QWidget* parent, BrowseView& view);
    // The filters of a table that no browse view shows: current is the one
    // in use (none: "None"), the layout's fields are the ones Define offers.
    SelectFilterDlg(QWidget* parent, Volume& table, Layout& layout, const RowFilter* current);

    // After OK: the uid of the chosen filter.
    std::int32_t GetChosenUid() const { return m_chosen; }

protected:
    unsigned InitControls() override;
    void OnUnhandledCommand(const CommandRecord& command) override;
    bool OnDialogCommand(const CommandRecord& command) override;
    bool CheckOK() override;

private:
    void FillList(std::int32_t selectUid);
    void UpdateControls();
    std::int32_t SelectedUid() const;
    void Define(bool bNew, bool bCopy);
    void Delete();

    Volume& m_table;
    Layout& m_layout;
    const RowFilter* m_current;
    std::int32_t m_chosen = 0;
};
