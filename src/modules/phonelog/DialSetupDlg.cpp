/*
 * Edits the dialling settings through tables that pair a control id with the functions reading and
 * writing its setting. InitControls loads the controls from the getters, and CheckOK writes them
 * back through the setters once the number fields have passed their check. The dialog keeps no
 * copy of the settings, so Cancel has nothing to undo. A new setting needs a control in kControls
 * and a row in the key table of its type; the loops then pick it up.
 */
#include "modules/phonelog/DialSetupDlg.h"

#include "framework/comms/DialSettings.h"
#include "framework/comms/Modem.h"
#include "framework/controls/ComboBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QValidator>

namespace {

using Dlg = DialSetupDlg;

// Id 0 marks group boxes and labels that the code never looks up, so it may repeat; ids 1 and 2
// are OK and Cancel. Designated initializers must follow the order in which CtrlSpec declares its
// members, and those left out take their defaults.
constexpr CtrlSpec kControls[] = {
    {.id = 0, .kind = CtrlKind::GroupBox, .caption = "Codes", .row = 0, .col = 0, .colSpan = 2},
    {.id = 0, .kind = CtrlKind::Label, .caption = "&Current Area Code:", .row = 1, .col = 0},
    {.id = Dlg::kIdCurAreaCode, .kind = CtrlKind::Edit, .limit = 25, .row = 1, .col = 1},
    {.id = 0, .kind = CtrlKind::Label, .caption = "Loc&al Area Code:", .row = 2, .col = 0},
    {.id = Dlg::kIdLocAreaCode, .kind = CtrlKind::Edit, .limit = 25, .row = 2, .col = 1},
    {.id = 0, .kind = CtrlKind::Label, .caption = "C&ountry Code:", .row = 3, .col = 0},
    {.id = Dlg::kIdCountryCode, .kind = CtrlKind::Edit, .limit = 25, .row = 3, .col = 1},
    {.id = 0, .kind = CtrlKind::Label, .caption = "&Int'l Code:", .row = 4, .col = 0},
    {.id = Dlg::kIdIntlCode, .kind = CtrlKind::Edit, .limit = 25, .row = 4, .col = 1},
    {.id = 0, .kind = CtrlKind::GroupBox, .caption = "Miscellaneous Options", .row = 5, .col = 0, .colSpan = 3},
    {.id = 0, .kind = CtrlKind::Label, .caption = "Dial extension as &last", .row = 6, .col = 0},
    {.id = Dlg::kIdExtDigits, .kind = CtrlKind::Edit, .limit = 5, .row = 6, .col = 1},
    {.id = 0, .kind = CtrlKind::Label, .caption = "digits", .row = 6, .col = 2},
    {.id = 0, .kind = CtrlKind::Label, .caption = "Local phone &number is", .row = 7, .col = 0},
    {.id = Dlg::kIdPhoneLength, .kind = CtrlKind::Edit, .limit = 5, .row = 7, .col = 1},
    {.id = 0, .kind = CtrlKind::Label, .caption = "long", .row = 7, .col = 2},
    {.id = 0, .kind = CtrlKind::GroupBox, .caption = "Modem Setup", .row = 0, .col = 3, .colSpan = 2},
    {.id = 0, .kind = CtrlKind::Label, .caption = "Dial &Prefix:", .row = 1, .col = 3},
    {.id = Dlg::kIdPrefix, .kind = CtrlKind::Edit, .limit = 25, .row = 1, .col = 4},
    {.id = 0, .kind = CtrlKind::Label, .caption = "Dial &Suffix:", .row = 2, .col = 3},
    {.id = Dlg::kIdSuffix, .kind = CtrlKind::Edit, .limit = 25, .row = 2, .col = 4},
    {.id = 0, .kind = CtrlKind::Label, .caption = "&Hang Up Code:", .row = 3, .col = 3},
    {.id = Dlg::kIdHangup, .kind = CtrlKind::Edit, .limit = 25, .row = 3, .col = 4},
    {.id = 0, .kind = CtrlKind::Label, .caption = "Ba&ud Rate:", .row = 4, .col = 3},
    {.id = Dlg::kIdBaudRate, .kind = CtrlKind::DropList, .row = 4, .col = 4},
    {.id = 0, .kind = CtrlKind::Label, .caption = "Por&t:", .row = 5, .col = 3},
    {.id = Dlg::kIdPort, .kind = CtrlKind::DropList, .row = 5, .col = 4},
    {.id = 0, .kind = CtrlKind::GroupBox, .caption = "PBX Setup", .row = 8, .col = 0, .colSpan = 2},
    {.id = Dlg::kIdUsePBX, .kind = CtrlKind::CheckBox, .caption = "Use PB&X prefix to Dial", .row = 9, .col = 0},
    {.id = Dlg::kIdPBXPrefix, .kind = CtrlKind::Edit, .limit = 25, .row = 9, .col = 1},
    {.id = 0, .kind = CtrlKind::GroupBox, .caption = "Local Access Codes", .row = 10, .col = 0, .colSpan = 2},
    {.id = 0, .kind = CtrlKind::Label, .caption = "P&refix:", .row = 11, .col = 0},
    {.id = Dlg::kIdAccessPrefix, .kind = CtrlKind::Edit, .limit = 25, .row = 11, .col = 1},
    {.id = 0, .kind = CtrlKind::Label, .caption = "Su&ffix:", .row = 12, .col = 0},
    {.id = Dlg::kIdAccessSuffix, .kind = CtrlKind::Edit, .limit = 25, .row = 12, .col = 1},
    {.id = Dlg::kIdUseAccess, .kind = CtrlKind::CheckBox, .caption = "Use to &Dial", .row = 13, .col = 1},
    {.id = 0, .kind = CtrlKind::GroupBox, .caption = "Long Access Codes", .row = 10, .col = 3, .colSpan = 2},
    {.id = 0, .kind = CtrlKind::Label, .caption = "Prefix:", .row = 11, .col = 3},
    {.id = Dlg::kIdLongAccessPrefix, .kind = CtrlKind::Edit, .limit = 25, .row = 11, .col = 4},
    {.id = 0, .kind = CtrlKind::Label, .caption = "Suffix:", .row = 12, .col = 3},
    {.id = Dlg::kIdLongAccessSuffix, .kind = CtrlKind::Edit, .limit = 25, .row = 12, .col = 4},
    {.id = Dlg::kIdUseLongAccess, .kind = CtrlKind::CheckBox, .caption = "Us&e to Dial", .row = 13, .col = 4},
    {.id = 0, .kind = CtrlKind::GroupBox, .caption = "Intl. Access Codes", .row = 14, .col = 0, .colSpan = 2},
    {.id = 0, .kind = CtrlKind::Label, .caption = "Prefix:", .row = 15, .col = 0},
    {.id = Dlg::kIdIntlAccessPrefix, .kind = CtrlKind::Edit, .limit = 25, .row = 15, .col = 1},
    {.id = 0, .kind = CtrlKind::Label, .caption = "Suffix:", .row = 16, .col = 0},
    {.id = Dlg::kIdIntlAccessSuffix, .kind = CtrlKind::Edit, .limit = 25, .row = 16, .col = 1},
    {.id = Dlg::kIdUseIntlAccess, .kind = CtrlKind::CheckBox, .caption = "Use to Dial", .row = 17, .col = 1},
    {.id = 1, .kind = CtrlKind::DefButton, .caption = "OK", .row = 6, .col = 4},
    {.id = 2, .kind = CtrlKind::Button, .caption = "Cancel", .row = 7, .col = 4},
    {.id = kIdHelpButton, .kind = CtrlKind::Button, .caption = "&Help", .row = 8, .col = 4},
};
// Template and control table have static storage, so they outlive any dialog built on them.
constexpr DialogTemplate kTemplate{.id = Dlg::kTemplateId, .caption = "Dial Setup", .controls = kControls};

// Each control and the [Dial] key it holds.
struct TextKey { unsigned id; QString (*get)(); void (*set)(const QString&); };
// The settings are free functions, so plain function pointers are enough and one loop serves all
// the text settings. The ids must belong to edit controls, because the pointer from EditOf is used
// without a test.
constexpr TextKey kTextKeys[] = {
    {Dlg::kIdCurAreaCode, GetCurAreaCode, SetCurAreaCode},
    {Dlg::kIdLocAreaCode, GetLocAreaCode, SetLocAreaCode},
    {Dlg::kIdCountryCode, GetCountryCode, SetCountryCode},
    {Dlg::kIdIntlCode, GetIntlCode, SetIntlCode},
    {Dlg::kIdPrefix, GetDialPrefix, SetDialPrefix},
    {Dlg::kIdSuffix, GetDialSuffix, SetDialSuffix},
    {Dlg::kIdHangup, GetDialHangup, SetDialHangup},
    {Dlg::kIdPBXPrefix, GetPBXPrefix, SetPBXPrefix},
    {Dlg::kIdAccessPrefix, GetAccessPrefix, SetAccessPrefix},
    {Dlg::kIdAccessSuffix, GetAccessSuffix, SetAccessSuffix},
    {Dlg::kIdLongAccessPrefix, GetLongAccessPrefix, SetLongAccessPrefix},
    {Dlg::kIdLongAccessSuffix, GetLongAccessSuffix, SetLongAccessSuffix},
    {Dlg::kIdIntlAccessPrefix, GetIntlAccessPrefix, SetIntlAccessPrefix},
    {Dlg::kIdIntlAccessSuffix, GetIntlAccessSuffix, SetIntlAccessSuffix},
};
struct WordKey { unsigned id; std::uint16_t (*get)(); void (*set)(std::uint16_t); };
// Numbers typed by the user. They are kept apart from the text settings because they get a
// validator in InitControls and are checked in CheckOK before anything is stored.
constexpr WordKey kWordKeys[] = {
    {Dlg::kIdExtDigits, GetExtDigits, SetExtDigits},
    {Dlg::kIdPhoneLength, GetPhoneLength, SetPhoneLength},
};
struct FlagKey { unsigned id; bool (*get)(); void (*set)(bool); };
// On/off settings, each held by a check box.
constexpr FlagKey kFlagKeys[] = {
    {Dlg::kIdUsePBX, GetUsePBXPrefix, SetUsePBXPrefix},
    {Dlg::kIdUseAccess, GetUseAccess, SetUseAccess},
    {Dlg::kIdUseLongAccess, GetUseLongAccess, SetUseLongAccess},
    {Dlg::kIdUseIntlAccess, GetUseIntlAccess, SetUseIntlAccess},
};
struct ListKey { unsigned id; std::uint16_t (*get)(); void (*set)(std::uint16_t); };
// Numbers chosen from a drop-down list: the stored value is the item data of the chosen row, not
// its text.
constexpr ListKey kListKeys[] = {
    {Dlg::kIdBaudRate, GetDialBaudRate, SetDialBaudRate},
    {Dlg::kIdPort, GetDialComPort, SetDialComPort},
};

// The setting holds the index in this array, not the speed: 9600 is stored as 6. Inserting or
// reordering rates would change the meaning of settings already saved; a new rate belongs at the
// end.
constexpr const char* kBaudRates[] = {"110", "300", "600", "1200", "2400", "4800", "9600", "19200"};

// These casts give null when the id is unknown or its control is of another class, so a row in a
// key table must match the control kind given in kControls.
QLineEdit* EditOf(Dialog* dlg, unsigned id) { return qobject_cast<QLineEdit*>(dlg->Item(id)); }
QComboBox* ListOf(Dialog* dlg, unsigned id) { return qobject_cast<QComboBox*>(dlg->Item(id)); }
QAbstractButton* BoxOf(Dialog* dlg, unsigned id) { return qobject_cast<QAbstractButton*>(dlg->Item(id)); }

} // namespace

DialSetupDlg::DialSetupDlg(QWidget* parent) : Dialog(parent, kTemplate) {}

unsigned DialSetupDlg::InitControls()
{
    for (const TextKey& key : kTextKeys)
        EditOf(this, key.id)->setText(key.get());
    for (const WordKey& key : kWordKeys) {
        QLineEdit* edit = EditOf(this, key.id);
        // The edit is the validator's parent and deletes it. The range is that of a 16-bit
        // unsigned number, so the cast in CheckOK loses nothing.
        edit->setValidator(new QIntValidator(0, 65535, edit));
        edit->setText(QString::number(key.get()));
    }
    for (const FlagKey& key : kFlagKeys)
        BoxOf(this, key.id)->setChecked(key.get());
    // Both lists are filled before the loop over kListKeys, since findData can match only rows
    // already added.
    QComboBox* baud = ListOf(this, kIdBaudRate);
    for (int i = 0; i < static_cast<int>(std::size(kBaudRates)); ++i)
        baud->addItem(QString::fromLatin1(kBaudRates[i]), i);
    QComboBox* port = ListOf(this, kIdPort);
    // The row for no port carries kNoModemPort as its data and comes first, which also makes it
    // the fallback when the stored port is not in the list.
    port->addItem(QStringLiteral("None"), static_cast<int>(kNoModemPort));
    // The data is the port's index from 0, one less than its row: index 0 sits in row 1, below
    // "None".
    for (unsigned i = 0; i < unsigned(COM_PORT_COUNT); ++i)
        port->addItem(GetComPortName(i), static_cast<int>(i));
    for (const ListKey& key : kListKeys) {
        QComboBox* list = ListOf(this, key.id);
        const int index = list->findData(static_cast<int>(key.get()));
        // A stored value that matches no row shows the first one, 110 baud or "None"; OK then
        // stores that choice unless the user picks another.
        list->setCurrentIndex(index >= 0 ? index : 0);
    }
    return kIdCurAreaCode;
}

bool DialSetupDlg::CheckOK()
{
    // The check is a pass of its own ahead of the first setter, so a refused OK leaves the
    // settings as they were. An empty field is refused as well, because QIntValidator does not
    // count it as acceptable.
    for (const WordKey& key : kWordKeys) {
        if (!EditOf(this, key.id)->hasAcceptableInput()) {
            QApplication::beep();
            // The loop stops at the first bad field in table order, so the focus lands there and a
            // second bad field shows up at the next OK.
            EditOf(this, key.id)->setFocus();
            return false;
        }
    }
    // From here on nothing can refuse the OK: the setters return no result.
    for (const TextKey& key : kTextKeys)
        key.set(EditOf(this, key.id)->text());
    // toUInt needs no success flag, as the check above has proved the text to be a number from 0
    // to 65535.
    for (const WordKey& key : kWordKeys)
        key.set(static_cast<std::uint16_t>(EditOf(this, key.id)->text().toUInt()));
    for (const FlagKey& key : kFlagKeys)
        key.set(BoxOf(this, key.id)->isChecked());
    // Reads back the data attached in InitControls, which always leaves a row selected, so the
    // port is stored by its index and not by its row.
    for (const ListKey& key : kListKeys)
        key.set(static_cast<std::uint16_t>(ListOf(this, key.id)->currentData().toInt()));
    return true;
}
