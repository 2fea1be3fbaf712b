/*
 * Sends a text message to one pager, or to the pagers of the contacts selected in a view, by
 * filling the user's paging command template and running the resulting program to its end. Both
 * ways in hold a ReminderScanLock, check that a paging command is set and go through SendPage. The
 * broadcast asks for the message first, copies what it needs from the selected rows, then pages
 * the contacts one after another. A contact's history entry is written after its page has gone
 * out, and a cancelled number prompt, a failed page or a failed link ends the whole run.
 */
#include "modules/outside/Paging.h"

#include "browser/links/LinkInfo.h"
#include "browser/links/LinkOps.h"
#include "browser/view/RowCursor.h"
#include "browser/view/TableGrid.h"
#include "framework/base/NotifyCodes.h"
#include "framework/dialogs/MsgBox.h"
#include "modules/contacts/ContactRec.h"
#include "modules/contacts/ContactSettings.h"
#include "modules/contacts/ContactView.h"
#include "modules/contacts/ContactVol.h"
#include "modules/outside/ContactNumbers.h"
#include "modules/outside/OutsidePrograms.h"
#include "modules/outside/OutsideRun.h"
#include "modules/outside/OutsideTexts.h"
#include "modules/reminders/ReminderScanLock.h"
#include "util/ResString.h"

#include <QLineEdit>

#include <vector>

namespace {

constexpr std::int16_t kPageRecordType = 6;

constexpr CtrlSpec kControls[] = {
    {.id = 0, .kind = CtrlKind::Label, .caption = "&Message:", .row = 0, .col = 0},
    {.id = BroadcastPagingDlg::kIdMessage, .kind = CtrlKind::Edit, .limit = BroadcastPagingDlg::kMessageLimit, .row = 0, .col = 1},
    {.id = 1, .kind = CtrlKind::DefButton, .caption = "OK", .row = 0, .col = 2},
    {.id = 2, .kind = CtrlKind::Button, .caption = "Cancel", .row = 1, .col = 2},
};
constexpr DialogTemplate kTemplate{.id = BroadcastPagingDlg::kTemplateId, .caption = "Broadcast Paging", .controls = kControls};

// Null when the item is not a QLineEdit. The callers use the result unchecked, so kIdMessage has
// to stay an Edit in kControls.
QLineEdit* MessageEdit(const Dialog& dialog)
{
    return qobject_cast<QLineEdit*>(dialog.Item(BroadcastPagingDlg::kIdMessage));
}

bool PagingConfigured(QWidget* parent)
{
    if (GetPagingCommand().isEmpty()) {
        (void)WndMsgBox(parent, MB_OK | MB_ICONEXCLAMATION, 0, kIdsNoPagingProgram);
        return false;
    }
    return true;
}

LinkInfo PageHistoryEntry(const QString& message)
{
    LinkInfo link;
    link.viewType = kPageRecordType;
    link.uid = 0;
    // The resource text takes %s as a char pointer; the UTF-8 buffer made here lives until the end
    // of this statement.
    link.description = FormatResString(kIdsPagedMessage, qUtf8Printable(message));
    link.date = Date();   // today
    link.time = Time();   // now
    return link;
}

// What the paging loop needs of a contact, copied out so that neither the cursor nor the record is
// used once dialogs appear.
struct PagedContact {
    LinkInfo link;
    QString nameAtCompany;
    PagerNumber pager;
};

}  // namespace

BroadcastPagingDlg::BroadcastPagingDlg(QWidget* parent) : Dialog(parent, kTemplate) {}

unsigned BroadcastPagingDlg::InitControls()
{
    MessageEdit(*this)->setText(GetPagerMsg());
    UpdateOK();
    return 0;
}

void BroadcastPagingDlg::UpdateOK() { EnableItem(IDOK, !MessageEdit(*this)->text().trimmed().isEmpty()); }

void BroadcastPagingDlg::OnUnhandledCommand(const CommandRecord& command)
{
    if (command.id == kIdMessage && IsEditChangeNotify(command.code))
        UpdateOK();
}

bool BroadcastPagingDlg::CheckOK()
{
    m_message = BlankControlCharacters(MessageEdit(*this)->text().trimmed());
    // Tested again after blanking: a lone character 1 is no white space, so it survives the first
    // trim, becomes a blank and is refused here.
    if (m_message.trimmed().isEmpty())
        return false;
    (void)SetPagerMsg(m_message);
    return true;
}

QString BlankControlCharacters(const QString& text)
{
    QString out = text;
    // One blank for one character, so the length stays the same: a CR LF pair becomes two blanks.
    for (QChar& c : out)
        if (c.unicode() < 32)
            c = QLatin1Char(' ');
    return out;
}

bool SendPage(QWidget* parent, const QString& service, const QString& pin, const QString& message)
{
    // Blanked here as well, because SendPagerMessage passes its message on as it came.
    const TemplateValues values = {{TemplateKey::kService, service},
                                   {TemplateKey::kPin, pin},
                                   {TemplateKey::kMessage, BlankControlCharacters(message)}};
    return RunOutsideProgram(parent, ExpandCommandTemplate(GetPagingCommand(), values), kOutsideRunTimeoutMs);
}

bool SendPagerMessage(QWidget* parent, const QString& serviceAndPin, const QString& message)
{
    // Held until the function returns, so it also covers the run of the program, which may take up
    // to 120000 ms.
    ReminderScanLock scanLock;
    if (!PagingConfigured(parent))
        return false;
    // The service is everything before the last comma: a service name may hold one, a PIN does not.
    const qsizetype comma = serviceAndPin.lastIndexOf(QLatin1Char(','));
    // "North, East,5551234" gives the service "North, East" and the PIN "5551234"; without a comma
    // the service is empty and the whole text is the PIN.
    const QString service = comma < 0 ? QString() : serviceAndPin.left(comma).trimmed();
    const QString pin = (comma < 0 ? serviceAndPin : serviceAndPin.mid(comma + 1)).trimmed();
    return SendPage(parent, service, pin, message);
}

void BroadcastPaging(ContactView& view)
{
    BroadcastPagingDlg dialog(view.window());
    if (!dialog.Execute())
        return;
    ReminderScanLock scanLock;
    QWidget* parent = view.window();
    if (!PagingConfigured(parent))
        return;
    auto* table = dynamic_cast<ContactVol*>(&view.GetVolume());
    if (!table)
        return;
    // The rows are read before any dialog lets the grid paint.
    std::vector<PagedContact> contacts;
    RowCursor rows(view.Grid(), RowCursor::kSelectedRows, false);
    if (rows.IsStarted()) {
        for (std::int32_t row = rows.CurrentRow(); row >= 0; row = rows.Next()) {
            ContactRec contact(*table);
            if (contact.Read() == kDbOk)
                contacts.push_back({BuildContactLinkInfo(contact), contact.GetNameAtCompany(), FindContactPager(contact)});
        }
    }
    // Built once, so the contacts of one broadcast share the same text, date and time.
    const LinkInfo entry = PageHistoryEntry(dialog.Message());
    for (PagedContact& contact : contacts) {
        if (contact.pager.pin.isEmpty() && !AskPagerNumber(parent, contact.nameAtCompany, contact.pager))
            return;
        // The prompt was accepted but there is still no PIN: this contact is skipped and the
        // broadcast goes on.
        if (contact.pager.pin.isEmpty())
            continue;
        if (!SendPage(parent, contact.pager.service, contact.pager.pin, dialog.Message()))
            return;
        if (CreateLink(contact.link, entry, false) != 0)
            return;
    }
}
