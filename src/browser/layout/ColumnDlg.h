#pragma once
// The base of the dialogs that edit one column of a grid's layout (Insert
// Column, Format Column): the field list, the column's width, title,
// justification and picture-or-text choice. A double click on a field acts
// as OK; OK puts the column into the layout and closes.
#include "browser/layout/ColumnInfo.h"
#include "browser/layout/FieldListBox.h"
#include "framework/controls/CheckBox.h"
#include "framework/controls/RadioGroup.h"
#include "framework/dialogs/Dialog.h"
#include "framework/edits/FilterEdit.h"
#include "framework/edits/NumberEdit.h"

class LayoutGrid;

class ColumnDlg : public Dialog {
public:
    enum : unsigned {
        kIdJustLeft = 1077, kIdJustCenter = 1078, kIdJustRight = 1079, kIdWidth = 1080, kIdHeader = 1081,
        kIdBitmapAsText = 1379, kIdFields = 1657,
    };

    // The width shown in characters, stored in hundredths.
    static std::int16_t CharsToHundredths(double chars);
    // Whether the field's formatter (custom, else default) shows bitmaps.
    [[nodiscard]] static bool FieldHasBitmap(Volume& table, std::int16_t field);

protected:
    ColumnDlg(LayoutGrid& grid, const DialogTemplate& tmpl);

    // Puts the record into the layout.
    virtual void ApplyColumn(const ColumnInfo& column) = 0;
    // Fills the rest of a record whose field is set.
    virtual ColumnInfo ColumnForField(std::int16_t field) = 0;
    void Choose() { PostOKCancel(true); }

    unsigned InitControls() override;
    void OnUnhandledCommand(const CommandRecord& command) override;
    bool CheckOK() override;

    void ShowColumn();
    // The layout moved to the grid's active column; false when there is none.
    [[nodiscard]] bool SeekActiveColumn();
    ColumnInfo ReadColumn() const;
    void Apply();

    LayoutGrid& m_grid;
    CheckBox m_bitmapCheck;
    NumberEdit m_widthEdit;
    FilterEdit m_headerEdit;
    RadioGroup m_just;
    FieldListBox m_fields;
};
