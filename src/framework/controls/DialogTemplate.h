#pragma once
// A dialog template: the dialog's controls as a table kept beside its class.
// Each row names the control's id, kind, caption, style bits, text limit and
// its cell in the dialog's grid. BuildDialogControls makes the widgets, gives
// each its id (ControlId.h) and routes their notifications to the dialog.
#include <cstdint>
#include <span>

class QComboBox;
class QGridLayout;
class QListWidget;
class QWidget;

enum class CtrlKind : std::uint8_t {
    Label,      // static text; its '&' letter moves the focus to the next control
    Frame,      // an empty static that marks an area (the tab and page areas)
    Edit,       // single-line edit
    MultiEdit,  // multi-line edit
    Button,     // push button
    DefButton,  // the default push button
    CheckBox,
    Radio,      // a radio button; kCtlGroup starts a new group
    GroupBox,
    Combo,      // drop-down combo box with an edit
    DropList,   // drop-down list without an edit
    List,       // list box
};

enum CtrlStyle : std::uint32_t {
    kCtlDisabled = 0x0001,
    kCtlHidden = 0x0002,
    kCtlNoTabStop = 0x0004,
    kCtlSort = 0x0008,        // sorted combo or list
    kCtlMultiSel = 0x0010,    // list: every click toggles
    kCtlExtendedSel = 0x0020, // list: Shift and Ctrl extend
    kCtlPassword = 0x0040,
    kCtlReadOnly = 0x0080,
    kCtlGroup = 0x0100,       // first radio button of a group
    kCtlTriState = 0x0200,    // check box with a grey state
    kCtlWantReturn = 0x0400,  // multi-line edit takes Enter
};

struct CtrlSpec {
    std::uint16_t id;
    CtrlKind kind;
    const char* caption = "";
    std::uint32_t style = 0;
    std::uint16_t limit = 0;     // text limit in characters, 0 = none
    std::uint8_t row = 0;
    std::uint8_t col = 0;
    std::uint8_t rowSpan = 1;
    std::uint8_t colSpan = 1;
};

struct DialogTemplate {
    std::uint16_t id = 0;        // the template's resource id (also the default help id)
    const char* caption = "";
    std::span<const CtrlSpec> controls;
};

// Makes the template's controls as children of the dialog in a grid layout
// (the dialog's own, created when it has none); answers the grid.
QGridLayout* BuildDialogControls(QWidget* dialog, const DialogTemplate& tmpl);

// The notifications of lists and combos made in code, as the template gives them.
void WireListNotifications(QListWidget* list);
void WireComboNotifications(QComboBox* combo);
