/*
 * Edits one reminder in a dialog with a message, a type and two pages, for dates and for custom
 * settings. RecordToControls shows the record and, for a new one, first puts the user's defaults
 * into it; ControlsToRecord takes the message and type back and gives a new reminder its owner.
 * That owner is the link hook handed to the constructor, if it has a uid. Both directions work on
 * m_record, and what is not handled here goes to DbDialog.
 */
#include "modules/reminders/list/AddAlertsDlg.h"

#include "browser/view/BrowseView.h"
#include "modules/reminders/AlertsVol.h"
#include "modules/reminders/ReminderSettings.h"
#include "modules/reminders/ReminderTypes.h"
#include "modules/reminders/list/AlertsCustomDlg.h"
#include "modules/reminders/list/AlertsDatesDlg.h"
#include "util/ErrorCode.h"
#include "util/ErrorReport.h"
#include "util/ResString.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

using Dlg = AddAlertsDlg;

// The last part is left 0 so that __LINE__ can be combined into it where an error is reported.
constexpr ErrorCode kSite = MakeErrorCode(kLibModules, 202, 0);
// Must match the number of entries in kReminderTypeCaptions: the captions are the strings from
// kReminderTypeCaptionBase on, here 4841 to 4857.
constexpr int kTypeCount = 17;

// The contact picker comes with the record pickers; until then its button keeps its place, disabled.
constexpr CtrlSpec kControls[] = {
    {.id = 0, .kind = CtrlKind::Label, .caption = "&Message:", .row = 0, .col = 0},
    {.id = Dlg::kIdMessage, .kind = CtrlKind::Combo, .limit = Dlg::kMessageLimit, .row = 0, .col = 1, .colSpan = 3},
    {.id = 0, .kind = CtrlKind::Label, .caption = "T&ype:", .row = 1, .col = 0},
    {.id = Dlg::kIdType, .kind = CtrlKind::DropList, .row = 1, .col = 1, .colSpan = 2},
    {.id = TabDlg::kTabAreaId, .kind = CtrlKind::Frame, .row = 2, .col = 0, .colSpan = 4},
    {.id = TabDlg::kPageAreaId, .kind = CtrlKind::Frame, .row = 3, .col = 0, .colSpan = 4},
    {.id = DbDialog::kIdTagBox, .kind = CtrlKind::CheckBox, .caption = "&Tag this Reminder for frequent access", .row = 4, .col = 0, .colSpan = 4},
    {.id = DbDialog::kIdFirst, .kind = CtrlKind::Button, .caption = "|<", .row = 5, .col = 0},
    {.id = DbDialog::kIdPrevious, .kind = CtrlKind::Button, .caption = "&<", .row = 5, .col = 1},
    {.id = DbDialog::kIdNext, .kind = CtrlKind::Button, .caption = "&>", .row = 5, .col = 2},
    {.id = DbDialog::kIdLast, .kind = CtrlKind::Button, .caption = ">|", .row = 5, .col = 3},
    {.id = 1, .kind = CtrlKind::DefButton, .caption = "OK", .row = 0, .col = 4},
    {.id = DbDialog::kIdClose, .kind = CtrlKind::Button, .caption = "Cancel", .row = 1, .col = 4},
    {.id = DbDialog::kIdAdd, .kind = CtrlKind::Button, .caption = "&Add", .row = 2, .col = 4},
    {.id = DbDialog::kIdLinks, .kind = CtrlKind::Button, .caption = "Lin&ks...", .row = 3, .col = 4},
    {.id = Dlg::kIdContact, .kind = CtrlKind::Button, .caption = "Contact...", .style = kCtlDisabled, .row = 4, .col = 4},
    {.id = kIdHelpButton, .kind = CtrlKind::Button, .caption = "&Help", .row = 5, .col = 4},
};
constexpr DialogTemplate kTemplate{.id = Dlg::kTemplateId, .caption = "Reminder", .controls = kControls};

const QString kMessageList = QStringLiteral("__Reminder Message__");

}  // namespace

// The view must show an AlertsVol: the cast is to a reference and throws std::bad_cast for any
// other table.
AddAlertsDlg::AddAlertsDlg(BrowseView& view, bool bNew, const LinkInfo* linkHook, QWidget* parent)
    : DbDialog(parent, view, bNew, kTemplate, linkHook, true),
      m_record(dynamic_cast<AlertsVol&>(view.GetVolume()))
{
    AddPages();
}

AddAlertsDlg::AddAlertsDlg(AlertsVol& table, bool bNew, const LinkInfo* linkHook, QWidget* parent)
    : DbDialog(parent, table, bNew, kTemplate, linkHook, true), m_record(table)
{
    AddPages();
}

void AddAlertsDlg::AddPages()
{
    // GetCustomPage expects the custom page under CUSTOM_TAB; keep the two in step when pages are
    // added or moved.
    AddPage(std::make_unique<AlertsDatesDlg>());
    AddPage(std::make_unique<AlertsCustomDlg>());
}

// Null has two meanings here: a page that is absent or of another class, which is reported as an
// error, or a page that is there but not active, which is not. Callers must test the result.
AlertsCustomDlg* AddAlertsDlg::GetCustomPage() const
{
    PageTabDlg* page = GetPage(CUSTOM_TAB);
    auto* custom = qobject_cast<AlertsCustomDlg*>(page);
    if (!custom)
        ReportError(kSite | __LINE__, "GetPage(CUSTOM_TAB)->IsKindOf(RUNTIME_CLASS(AlertsCustomDlg))");
    return custom && custom->IsActive() ? custom : nullptr;
}

LinkInfo AddAlertsDlg::GetLinkInfo() { return m_record.GetLinkInfo(); }

unsigned AddAlertsDlg::InitControls()
{
    // Both combos are attached before the base class takes its turn, because RecordToControls
    // needs them to show a record.
    m_message.Attach(this, kIdMessage, kMessageList);
    // A QComboBox has a line edit only while it is editable, so it is tested before the limit is
    // set.
    if (QComboBox* box = m_message.Combo(); box && box->lineEdit())
        box->lineEdit()->setMaxLength(kMessageLimit);
    m_type.Attach(this, kIdType, kReminderTypeCaptionBase, kTypeCount);
    (void)DbDialog::InitControls();
    return kIdMessage;
}

void AddAlertsDlg::OnUnhandledCommand(const CommandRecord& command)
{
    if (command.id == kIdContact)
        return;   // no contact picker yet: the button stays disabled
    DbDialog::OnUnhandledCommand(command);
}

void AddAlertsDlg::RecordToControls(std::int16_t state)
{
    // Outside of a save a failed write is shown by the table layer.
    const auto write = [](DbResult) {};
    const LinkInfo* hook = GetLinkHook();
    QComboBox* box = m_message.Combo();
    if (box) {
        // A reminder not yet stored that hangs from a record starts with that record's
        // description, selected so that typing replaces it. A stored one shows its own message.
        if (state != kStateStored && hook && hook->uid != 0) {
            box->setEditText(hook->description);
            if (box->lineEdit())
                box->lineEdit()->selectAll();
        } else {
            box->setEditText(m_record.GetString(AlertsVol::kMessage));
        }
        box->setFocus();
    }
    // The defaults go into the record rather than straight into the controls, and before the type
    // is read below, so that the list shows the default type.
    if (state == kStateNew) {
        write(m_record.SetShort(AlertsVol::kType, static_cast<std::int16_t>(GetDefaultAlertType())));
        write(m_record.SetShort(AlertsVol::kLeadUnit, static_cast<std::int16_t>(GetDefaultLeadUnit())));
        write(m_record.SetShort(AlertsVol::kLeadTime, static_cast<std::int16_t>(GetDefaultLeadTime())));
        write(m_record.SetShort(AlertsVol::kShowPopup, GetShowPopup() ? 1 : 0));
        write(m_record.SetString(AlertsVol::kSoundName, GetDefaultSound()));
        write(m_record.SetShort(AlertsVol::kAction, 0));
    }
    // A type number with no item in the list shows as the first item.
    if (m_type.FindItemData(static_cast<std::uint32_t>(m_record.GetType()), true) < 0)
        m_type.SetCurSel(0);
}

bool AddAlertsDlg::ControlsToRecord(bool bNew)
{
    // With nothing selected the reminder is saved as a Misc Alert.
    const auto type = static_cast<std::int16_t>(m_type.GetCurSel() >= 0 ? m_type.GetItemData() : std::uint32_t{kReminderMiscAlert});
    m_message.LearnTypedText();
    // The type is stored twice, as a number and as its caption: type 9 also stores string 4841 + 9
    // = 4850. The first value refused ends the chain, and the values set before it stay in the
    // record.
    if (m_record.SetString(AlertsVol::kMessage, m_message.GetEditText()) != kDbOk
        || m_record.SetShort(AlertsVol::kType, type) != kDbOk
        || m_record.SetString(AlertsVol::kTypeName, LoadResString(kReminderTypeCaptionBase + static_cast<unsigned>(type)))
               != kDbOk)
        return false;
    // The owner is set once, when the reminder is made; editing an existing one must not move it
    // to another record.
    if (!bNew)
        return true;
    const LinkInfo* hook = GetLinkHook();
    // A hook with uid 0 counts as none. Otherwise the view type, uid and table file together name
    // the owner, so all three must be accepted.
    if (hook && hook->uid != 0)
        return m_record.SetShort(AlertsVol::kView, hook->viewType) == kDbOk
               && m_record.SetLong(AlertsVol::kObjectUid, hook->uid) == kDbOk
               && m_record.SetFileName(hook->tableFile) == kDbOk;
    return m_record.SetShort(AlertsVol::kView, kOwnerNone) == kDbOk;
}
