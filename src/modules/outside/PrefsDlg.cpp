/*
 * Extends the base Preferences dialog with the outside word processors, the fax manager, the
 * paging command and the sound switch, and edits the custom fax manager in a dialog of its own.
 * The template is the base dialog's controls with further rows below them. One set of fields
 * serves whichever word processor or fax manager is chosen in its list; m_shownWP and m_shownFax
 * remember whose values the fields hold, so that they can be stored before another entry is shown.
 * On OK the base dialog checks first, then the shown entries and the choices are written.
 */
#include "modules/outside/PrefsDlg.h"

#include "framework/base/NotifyCodes.h"
#include "modules/outside/OutsidePrograms.h"
#include "util/Profile.h"
#include "util/ResString.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include <vector>

namespace {

constexpr unsigned kNoneTextId = 11335;   // "None"

// Builds the combined template on the first call and keeps both the control list and the template
// static, so the reference handed to the base constructor stays valid for later dialogs too.
const DialogTemplate& PrefsTemplate()
{
    static const std::vector<CtrlSpec> controls = [] {
        std::vector<CtrlSpec> all;
        std::uint8_t row = 0;
        for (const CtrlSpec& spec : PreferencesDlg::Template().controls) {
            // The base dialog's OK and Cancel are left out, and their rows are not counted; the
            // same ids come back in the last row of the added controls.
            if (spec.id == 1 || spec.id == 2)
                continue;
            all.push_back(spec);
            // Ends as the highest row in use. If that is 5, r(1) puts the sound box in row 6 and
            // r(12) puts OK and Cancel in row 17.
            row = std::max<std::uint8_t>(row, spec.row);
        }
        const auto r = [&](int n) { return static_cast<std::uint8_t>(row + n); };
        const CtrlSpec own[] = {
            {.id = PrefsDlg::kIdDisableSound, .kind = CtrlKind::CheckBox, .caption = "Disa&ble Sound", .row = r(1), .col = 0},
            {.id = 0, .kind = CtrlKind::Label, .caption = "Word processor &Name:", .row = r(2), .col = 0},
            {.id = PrefsDlg::kIdWPList, .kind = CtrlKind::DropList, .row = r(2), .col = 1},
            {.id = PrefsDlg::kIdInstalled, .kind = CtrlKind::CheckBox, .caption = "&Installed", .row = r(3), .col = 0},
            {.id = 0, .kind = CtrlKind::Label, .caption = "&Directory (if not in path):", .row = r(4), .col = 0},
            {.id = PrefsDlg::kIdWPDir, .kind = CtrlKind::Edit, .limit = 260, .row = r(4), .col = 1},
            {.id = 0, .kind = CtrlKind::Label, .caption = "Co&mmand (%file):", .row = r(5), .col = 0},
            {.id = PrefsDlg::kIdCustomWPCommand, .kind = CtrlKind::Edit, .limit = 260, .row = r(5), .col = 1},
            {.id = 0, .kind = CtrlKind::Label, .caption = "Add-hoc letters using:", .row = r(6), .col = 0},
            {.id = PrefsDlg::kIdInternalWP, .kind = CtrlKind::Radio, .caption = "Internal word processor", .style = kCtlGroup, .row = r(6), .col = 1},
            {.id = PrefsDlg::kIdSelectedWP, .kind = CtrlKind::Radio, .caption = "Selected word processor", .row = r(7), .col = 1},
            {.id = 0, .kind = CtrlKind::Label, .caption = "&Fax Manager Installed:", .row = r(8), .col = 0},
            {.id = PrefsDlg::kIdFaxList, .kind = CtrlKind::DropList, .row = r(8), .col = 1},
            {.id = 0, .kind = CtrlKind::Label, .caption = "Di&rectory (if not in path):", .row = r(9), .col = 0},
            {.id = PrefsDlg::kIdFaxDir, .kind = CtrlKind::Edit, .limit = 260, .row = r(9), .col = 1},
            {.id = PrefsDlg::kIdCustomFax, .kind = CtrlKind::Button, .caption = "Custom Fa&x...", .row = r(10), .col = 1},
            {.id = 0, .kind = CtrlKind::Label, .caption = "Pa&ging command (%service %pin %message):", .row = r(11), .col = 0},
            {.id = PrefsDlg::kIdPagingCommand, .kind = CtrlKind::Edit, .limit = 260, .row = r(11), .col = 1},
            {.id = 1, .kind = CtrlKind::DefButton, .caption = "OK", .row = r(12), .col = 0},
            {.id = 2, .kind = CtrlKind::Button, .caption = "Cancel", .row = r(12), .col = 1},
        };
        all.insert(all.end(), std::begin(own), std::end(own));
        return all;
    }();
    static const DialogTemplate tmpl{.id = PreferencesDlg::kTemplateId, .caption = "Preferences", .controls = controls};
    return tmpl;
}

constexpr CtrlSpec kCustomFaxControls[] = {
    {.id = 1147, .kind = CtrlKind::Label, .caption = "The program is started once for every fax, with the arguments below.", .row = 0, .col = 0, .colSpan = 2},
    {.id = 1148, .kind = CtrlKind::Label, .caption = "%file is the document (PDF), %number the fax number, %name and %company the recipient.", .row = 1, .col = 0, .colSpan = 2},
    {.id = 0, .kind = CtrlKind::Label, .caption = "Fax Manager &Name:", .row = 2, .col = 0},
    {.id = CustomFaxManagerDlg::kIdName, .kind = CtrlKind::Edit, .limit = 25, .row = 2, .col = 1},
    {.id = 0, .kind = CtrlKind::Label, .caption = "E&xecutable Name:", .row = 3, .col = 0},
    {.id = CustomFaxManagerDlg::kIdExeName, .kind = CtrlKind::Edit, .limit = 256, .row = 3, .col = 1},
    {.id = 0, .kind = CtrlKind::Label, .caption = "&Arguments:", .row = 4, .col = 0},
    {.id = CustomFaxManagerDlg::kIdArguments, .kind = CtrlKind::Edit, .limit = 256, .row = 4, .col = 1},
    {.id = 1, .kind = CtrlKind::DefButton, .caption = "OK", .row = 5, .col = 0},
    {.id = 2, .kind = CtrlKind::Button, .caption = "Cancel", .row = 5, .col = 1},
};
constexpr DialogTemplate kCustomFaxTemplate{.id = CustomFaxManagerDlg::kTemplateId, .caption = "Custom Fax Manager",
                                            .controls = kCustomFaxControls};

// Null when the item is of another widget class. Most callers use the result unchecked, so W has
// to match the control's kind in the template.
template <class W>
W* Control(const Dialog& dialog, unsigned id)
{
    return qobject_cast<W*>(dialog.Item(id));
}

}  // namespace

PrefsDlg::PrefsDlg(QWidget* parent) : PreferencesDlg(parent, PrefsTemplate()) {}

// Gives the number stored with the chosen item, not its position in the list, since entries that
// are not offered leave gaps. -1 means that nothing is chosen.
int PrefsDlg::SelectedData(unsigned listId) const
{
    auto* list = Control<QComboBox>(*this, listId);
    return list && list->currentIndex() >= 0 ? list->currentData().toInt() : -1;
}

unsigned PrefsDlg::InitControls()
{
    (void)PreferencesDlg::InitControls();
    Control<QCheckBox>(*this, kIdDisableSound)->setChecked(GetDisableSound());
    auto* wps = Control<QComboBox>(*this, kIdWPList);
    // The custom entry is listed without asking whether it is offered. With 0 and 3 listed, entry
    // 3 stands at position 1, which is why the number goes along as item data.
    for (int index : {0, 2, 3}) {
        if (index == kCustomEntry || IsWordProcessorOffered(index))
            wps->addItem(GetWPInfo(index).name, index);
    }
    // A default that is not listed gives -1 from findData, which clears the choice;
    // ShowWordProcessor then gets -1 and shows empty, disabled fields.
    wps->setCurrentIndex(wps->findData(GetDefaultWP()));
    ShowWordProcessor(SelectedData(kIdWPList));
    FillFaxManagers(GetFaxManager());
    Control<QLineEdit>(*this, kIdPagingCommand)->setText(GetPagingCommand());
    const bool bInternal = GetIniInt(QStringLiteral("Preferences"), QStringLiteral("AddHocWP"), kBuiltInWordProcessor)
                           == kBuiltInWordProcessor;
    Control<QRadioButton>(*this, bInternal ? kIdInternalWP : kIdSelectedWP)->setChecked(true);
    return 0;
}

// Loads the fields for one entry, or empties them for -1, and makes it the entry that
// StoreWordProcessor will later be called for.
void PrefsDlg::ShowWordProcessor(int index)
{
    // Set before UpdateDirEnabled runs below, which decides by this number.
    m_shownWP = index;
    const WPInfo info = index >= 0 ? GetWPInfo(index) : WPInfo{};
    // The tick comes from the entry's own "Enabled" value in [Preferences], 0 if absent; for -1
    // the setting is not read.
    Control<QCheckBox>(*this, kIdInstalled)->setChecked(index >= 0 && GetIniInt(QStringLiteral("Preferences"),
                                                                                 info.key + QStringLiteral("Enabled"), 0) != 0);
    Control<QLineEdit>(*this, kIdWPDir)->setText(info.directory);
    Control<QLineEdit>(*this, kIdCustomWPCommand)->setText(index == kCustomEntry ? GetCustomWPCommand() : QString());
    EnableItem(kIdInstalled, index >= 0);
    UpdateDirEnabled();
}

// Writes the fields back to the entry they were loaded for. Call it before the fields are
// refilled; -1 means no entry was shown and nothing is written.
void PrefsDlg::StoreWordProcessor(int index)
{
    if (index < 0)
        return;
    if (index == kCustomEntry)
        SetCustomWPCommand(Control<QLineEdit>(*this, kIdCustomWPCommand)->text());
    // Read first, so that the parts the dialog does not edit, such as the name and the key, go
    // back unchanged.
    WPInfo info = GetWPInfo(index);
    info.bInstalled = Control<QCheckBox>(*this, kIdInstalled)->isChecked();
    info.directory = Control<QLineEdit>(*this, kIdWPDir)->text().trimmed();
    SetWPInfo(info, index);
}

// Rebuilds the list and selects the given manager. "None" is added last, so the list is never
// empty and SelectedData has an answer afterwards.
void PrefsDlg::FillFaxManagers(int select)
{
    auto* faxes = Control<QComboBox>(*this, kIdFaxList);
    faxes->clear();
    for (int index = 0; index < GetFaxManagerCount(); ++index)
        if (IsFaxManagerOffered(index))
            faxes->addItem(GetFaxManagerInfo(index).name, index);
    faxes->addItem(QStringLiteral("<%1>").arg(LoadResString(kNoneTextId)), kNoFaxManager);
    int at = faxes->findData(select);
    // A manager that is no longer offered falls back to "None": with three items in the list and
    // no match, position 2 is chosen.
    faxes->setCurrentIndex(at >= 0 ? at : faxes->count() - 1);
    ShowFaxManager(SelectedData(kIdFaxList));
}

// "None" has no directory, so the field is emptied and disabled instead of asking for one.
void PrefsDlg::ShowFaxManager(int number)
{
    m_shownFax = number;
    Control<QLineEdit>(*this, kIdFaxDir)->setText(number == kNoFaxManager ? QString() : GetFaxManagerDir(number));
    EnableItem(kIdFaxDir, number != kNoFaxManager);
}

// The directory needs a shown entry that is ticked as installed; the command field needs the
// custom entry as well.
void PrefsDlg::UpdateDirEnabled()
{
    const bool bInstalled = m_shownWP >= 0 && Control<QCheckBox>(*this, kIdInstalled)->isChecked();
    EnableItem(kIdWPDir, bInstalled);
    EnableItem(kIdCustomWPCommand, bInstalled && m_shownWP == kCustomEntry);
}

void PrefsDlg::OnUnhandledCommand(const CommandRecord& command)
{
    switch (command.id) {
    case kIdWPList:
        // Choosing the entry already shown does nothing. Otherwise the outgoing entry is stored
        // first, because showing the new one overwrites the fields.
        if (IsSelChangeNotify(command.code) && SelectedData(kIdWPList) != m_shownWP) {
            StoreWordProcessor(m_shownWP);
            ShowWordProcessor(SelectedData(kIdWPList));
        }
        return;
    case kIdFaxList:
        if (IsSelChangeNotify(command.code) && SelectedData(kIdFaxList) != m_shownFax) {
            // The field belongs to the manager shown so far, not to the one just chosen, so it is
            // stored under m_shownFax.
            if (m_shownFax != kNoFaxManager)
                SetFaxManagerDir(Control<QLineEdit>(*this, kIdFaxDir)->text().trimmed(), m_shownFax);
            ShowFaxManager(SelectedData(kIdFaxList));
        }
        return;
    case kIdInstalled:
        UpdateDirEnabled();
        return;
    case kIdCustomFax: {
        CustomFaxManagerDlg dialog(this);
        // The list is rebuilt because the custom manager's name, or whether it is listed, may have
        // changed. With a count of 4 the custom entry is selected, otherwise the stored manager.
        if (dialog.Execute())
            FillFaxManagers(GetFaxManagerCount() == 4 ? kCustomEntry : GetFaxManager());
        return;
    }
    default:
        PreferencesDlg::OnUnhandledCommand(command);
    }
}

bool PrefsDlg::CheckOK()
{
    // The base dialog checks its values before anything is written, so a
    // refused value leaves these settings as they were too.
    if (!PreferencesDlg::CheckOK())
        return false;
    SetPagingCommand(Control<QLineEdit>(*this, kIdPagingCommand)->text());
    // Has to come before the AddHocWP choice below, which reads bInstalled back through GetWPInfo
    // and must see the tick as it is now.
    StoreWordProcessor(m_shownWP);
    const int selected = SelectedData(kIdWPList);
    if (selected >= 0)
        SetDefaultWP(selected);
    const bool bInternal = Control<QRadioButton>(*this, kIdInternalWP)->isChecked();
    // The built-in word processor is taken if its button is set, if nothing is selected, or if the
    // selected program is not ticked as installed. So entry 2 without the tick still gives
    // kBuiltInWordProcessor.
    SetAddHocWP(bInternal || selected < 0 || !GetWPInfo(selected).bInstalled ? kBuiltInWordProcessor : selected);
    SetDisableSound(Control<QCheckBox>(*this, kIdDisableSound)->isChecked());
    const int fax = SelectedData(kIdFaxList);
    // No choice at all is stored as "None", and the directory is then left alone.
    SetFaxManager(fax < 0 ? kNoFaxManager : fax);
    if (fax >= 0 && fax != kNoFaxManager)
        SetFaxManagerDir(Control<QLineEdit>(*this, kIdFaxDir)->text().trimmed(), fax);
    return true;
}

CustomFaxManagerDlg::CustomFaxManagerDlg(QWidget* parent) : Dialog(parent, kCustomFaxTemplate) {}

unsigned CustomFaxManagerDlg::InitControls()
{
    const CustomFaxManager custom = GetCustomFaxManager();
    Control<QLineEdit>(*this, kIdName)->setText(custom.name);
    Control<QLineEdit>(*this, kIdExeName)->setText(custom.exeName);
    Control<QLineEdit>(*this, kIdArguments)->setText(custom.arguments);
    return 0;
}

bool CustomFaxManagerDlg::CheckOK()
{
    // The three texts are stored as typed, empty ones included; their lengths are held by the edit
    // limits of 25 and 256.
    SetCustomFaxManager({Control<QLineEdit>(*this, kIdName)->text(), Control<QLineEdit>(*this, kIdExeName)->text(),
                         Control<QLineEdit>(*this, kIdArguments)->text()});
    return true;
}

// The result of Execute is not needed, since CheckOK has already written the settings when OK was
// accepted.
void RunPrefsDlg(QWidget* parent)
{
    PrefsDlg dialog(parent);
    dialog.Execute();
}
