#pragma once
// Edit Layout: one stored layout of the LAYOUT table, its name, its columns
// (fields on the left, the layout's columns on the right, the options of
// the current column below) and its cell and header fonts. OK writes the
// record back.
#include "browser/layout/ColumnListBox.h"
#include "browser/layout/FieldListBox.h"
#include "framework/controls/CheckBox.h"
#include "framework/controls/RadioGroup.h"
#include "framework/dialogs/Dialog.h"
#include "framework/edits/FilterEdit.h"
#include "framework/edits/NumberEdit.h"
#include "framework/paint/FontDesc.h"

class LayoutRec;
class Volume;

class EditLayoutDlg : public Dialog {
public:
    enum : unsigned {
        kTemplateId = 12812, kIdName = 1377, kIdView = 1376, kIdFields = 1300, kIdColumns = 1301,
        kIdShowHeaders = 1082, kIdInsert = 93, kIdRemove = 91, kIdOptions = 1087, kIdHeader = 1081,
        kIdHeaderLabel = 1085, kIdWidth = 1080, kIdWidthLabel = 1083, kIdUnits = 1086, kIdJustLeft = 1077,
        kIdJustCenter = 1078, kIdJustRight = 1079, kIdJustGroup = 1084, kIdBitmapAsText = 1379,
        kIdHeaderFonts = 126, kIdCellFonts = 127,
    };
    static constexpr unsigned kHeaderFontTitleId = 12917;   // "Header Font"
    static constexpr unsigned kCellFontTitleId = 12918;     // "Cell Font"

    EditLayoutDlg(QWidget* parent, Volume& table, LayoutRec& record, const QString& caption);

    bool IsChanged() const { return m_changed; }

    // mode 0 appends the selected field, 1 inserts it after the index, 2
    // stores the option controls into the column at the index (-1: current).
    void PutColumn(int mode, int index);
    void RemoveColumn();
    ColumnListBox& ColumnList() { return m_columns; }
    FieldListBox& FieldList() { return m_fields; }

protected:
    unsigned InitControls() override;
    void OnUnhandledCommand(const CommandRecord& command) override;
    bool OnWinMessage(WinMessageEvent& message) override;
    bool CheckOK() override;

private:
    void ShowColumn();
    void ShowNoColumn();
    void UpdateBitmapCheck();
    void UpdateButtons();
    void ShowOptionsFor(const QString& name);
    void ChooseFont(bool bHeader);

    FilterEdit m_name;
    FieldListBox m_fields;
    ColumnListBox m_columns;
    CheckBox m_showHeaders;
    FilterEdit m_header;
    NumberEdit m_width;
    RadioGroup m_just;
    CheckBox m_bitmapCheck;
    Volume& m_table;
    bool m_changed = false;
    LayoutRec& m_record;
    QString m_caption;
    QString m_optionsFormat;
    FontDesc m_cellFont;
    FontDesc m_headerFont;
};

class Layout;

// Whether LAYOUT holds the layout with that uid for the view type (the volume
// then on it); else the warning "Layout "%ld" not found!".
[[nodiscard]] bool CheckLayoutExists(std::int32_t uid, std::int16_t viewType);
// Edit Layout over the stored record of the layout; true when it ended with
// OK and changed something.
[[nodiscard]] bool RunEditLayout(QWidget* parent, Layout& layout);
