/*
 * Connects the Phone Book view to its commands, its dialog and rows dragged in from other views.
 * One table pairs each command id with its action and, where needed, a test for enabling it and a
 * text; running, updating and listing commands consult this table first and then the browse view.
 * Work done by other modules is reached through Seam hooks. Constructor and destructor keep a
 * shared list of the live views, which NotifyContactsChanged walks to update them.
 */
#include "modules/contacts/ContactView.h"

#include "browser/grid/GridRowDrop.h"
#include "browser/view/TableDoc.h"
#include "browser/view/RowCursor.h"
#include "browser/view/TableGrid.h"
#include "framework/base/CommandTable.h"
#include "browser/commands/BrowserTools.h"
#include "framework/base/WinMessageEvent.h"
#include "modules/contacts/ContactDialHook.h"
#include "modules/contacts/ContactClipboard.h"
#include "modules/contacts/ContactDialogRunner.h"
#include "modules/contacts/ContactLetterHook.h"
#include "modules/contacts/ContactRec.h"
#include "modules/contacts/ContactVol.h"
#include "modules/contacts/ContactDoc.h"
#include "util/ResString.h"

#include <QPointer>

#include <vector>

namespace {

constexpr unsigned kShowHistoryTextId = 13020;   // "Sho&w History..."

// The base view's state of a command, for the rows that only change its text.
bool BaseEnabled(ContactView& view, unsigned id)
{
    // The base class is asked by its qualified name: a virtual call would find the same row in the
    // contact table again and recurse without end.
    CommandUI ui;
    ui.id = id;
    (void)view.BrowseView::OnUpdateCommand(ui);
    return ui.enabled;
}

QString ShowHistoryText(ContactView&) { return LoadResString(kShowHistoryTextId); }

bool LettersAvailable(ContactView&) { return Seam<ContactLetterHook>::Get().IsAvailable(); }

// The Phone Book's commands, asked before the browse view's. Letters, merges,
// paging and faxing are the work of the modules above (ContactLetterHook).
constexpr CommandRow<ContactView> kContactCommands[] = {
    {.id = ContactView::kCmdDialContact, .run = [](ContactView& v) { v.OnDialContact(); },
     .enabled = [](ContactView&) { return Seam<ContactDialHook>::Get().CanDial(); }},
    {.id = ContactView::kCmdCopyContact, .run = [](ContactView& v) { v.OnCopyContact(); }},
    {.id = ContactView::kCmdWriteLetter, .run = [](ContactView& v) { Seam<ContactLetterHook>::Get().WriteLetter(v); },
     .enabled = LettersAvailable},
    {.id = ContactView::kCmdMailFaxMerge, .run = [](ContactView& v) { Seam<ContactLetterHook>::Get().MailFaxMerge(v); },
     .enabled = LettersAvailable},
    {.id = ContactView::kCmdBroadcastPaging,
     .run = [](ContactView& v) { Seam<ContactLetterHook>::Get().BroadcastPaging(v); }, .enabled = LettersAvailable},
    {.id = ContactView::kCmdBroadcastFaxing,
     .run = [](ContactView& v) { Seam<ContactLetterHook>::Get().BroadcastFaxing(v); },
     .enabled = [](ContactView&) { return Seam<ContactLetterHook>::Get().HasFaxManager(); }},
    // Both items show a contact's history, of one contact at a time.
    {.id = BrowseView::kCmdShowLinks,
     .run = [](ContactView& v) { (void)v.BrowseView::OnCommand({BrowseView::kCmdShowLinks, 0, nullptr}); },
     .enabled = [](ContactView& v) { return BaseEnabled(v, BrowseView::kCmdShowLinks); }, .text = ShowHistoryText},
    {.id = BrowseView::kCmdShowHistory,
     .run = [](ContactView& v) { (void)v.BrowseView::OnCommand({BrowseView::kCmdShowHistory, 0, nullptr}); },
     .enabled = [](ContactView& v) { return BaseEnabled(v, BrowseView::kCmdShowHistory); }, .text = ShowHistoryText},
};

// The live Phone Book views, in the order they were made.
std::vector<ContactView*>& LiveViews()
{
    // Holds plain pointers and owns none of the views; it is created at first use.
    static std::vector<ContactView*> views;
    return views;
}

}  // namespace

ContactView::ContactView(ContactDoc& doc, QWidget* parent) : BrowseView(doc, BrowserTools::Instance(), parent) { LiveViews().push_back(this); }

// The view must leave the list before it is gone, or the next NotifyContactsChanged would build a
// guard from a dangling pointer.
ContactView::~ContactView() { std::erase(LiveViews(), this); }

void NotifyContactsChanged(std::uint32_t)
{
    const QString everyTable;
    // A copy, guarded: a view that re-reads may close windows.
    std::vector<QPointer<ContactView>> views(LiveViews().begin(), LiveViews().end());
    // A view destroyed during an earlier view's update has a null guard by now and is passed over.
    for (const QPointer<ContactView>& view : views)
        if (view)
            view->OnUpdate(nullptr, &everyTable);
}

bool ContactView::EditRecord(RecordEditMode mode, const LinkInfo* link)
{
    return Seam<ContactDialogRunner>::Get().RunContactDialog(*this, mode, link);
}

// Also true for kCmdShowLinks and kCmdShowHistory, which have rows in the table because their text
// differs here.
bool ContactView::IsContactCommand(unsigned id)
{
    return FindCommandRow<ContactView>(kContactCommands, id) != nullptr;
}

// The table sees just the id; a command it does not take goes on to the browse view with its full
// record.
bool ContactView::OnCommand(const CommandRecord& command)
{
    return RunCommand<ContactView>(kContactCommands, *this, command.id) || BrowseView::OnCommand(command);
}

bool ContactView::OnUpdateCommand(CommandUI& ui)
{
    return UpdateCommand<ContactView>(kContactCommands, *this, ui) || BrowseView::OnUpdateCommand(ui);
}

void ContactView::AddCommandIds(std::vector<unsigned>& ids)
{
    AppendCommandIds<ContactView>(kContactCommands, ids);
    BrowseView::AddCommandIds(ids);
}

void ContactView::OnDialContact()
{
    // The hook is asked again because this method is public and can be called without the
    // command's own test. GoToActiveRow has to come before the Read below, which loads the table's
    // current record.
    if (!Seam<ContactDialHook>::Get().CanDial() || !Grid().GoToActiveRow())
        return;
    auto* table = dynamic_cast<ContactVol*>(&GetVolume());
    if (!table)
        return;
    ContactRec contact(*table);
    if (contact.Read() != kDbOk)
        return;
    (void)DialContact(window(), contact);
}

void ContactView::OnCopyContact()
{
    (void)CopyContactsToClipboard(window(), Grid(), GetVolume(), RowCursor::kSelectedRows, true);
}

// Asked both while dragging and at the drop. A selection of none passes as well as one row; two or
// more are refused.
bool ContactView::CanAcceptForeignRows(BrowseView& source)
{
    return source.Grid().CountSelectedRows() <= 1;
}

// True means the drop was dealt with, not that a contact was made: with three rows selected
// nothing is added and the answer is the same.
bool ContactView::AcceptForeignRows(BrowseView& source)
{
    if (CanAcceptForeignRows(source))
        (void)AddLinkedRecord(source);   // the dialog has shown what went wrong
    return true;
}

// Answers the two row-drag messages when they come from a browse view of another record type;
// everything else, including a block without a source, goes to the base class.
bool ContactView::event(QEvent* event)
{
    if (event->type() == WinMessageEvent::EventType()) {
        auto* message = static_cast<WinMessageEvent*>(event);
        const unsigned id = message->Message();
        if (id == kMsgRowsDragOver || id == kMsgRowsDropped) {
            // The cast relies on the message id checked above, so both messages must carry a
            // RowDropBlock. The source's parent widget is expected to be the view; another kind of
            // parent gives null.
            auto* block = static_cast<RowDropBlock*>(message->Pointer());
            auto* source = block && block->source ? dynamic_cast<BrowseView*>(block->source->parentWidget()) : nullptr;
            // Rows of a phone book stay with the browser's copy and move.
            if (source && source->GetDocument().GetRecordType() != GetDocument().GetRecordType()) {
                // Dragging over just asks, while the drop goes on to add the linked contact. The
                // answer travels back to the sender in the message's result, and returning true
                // keeps the base class from handling the same rows.
                const bool bAnswer = id == kMsgRowsDragOver ? CanAcceptForeignRows(*source) : AcceptForeignRows(*source);
                message->SetResult(bAnswer ? 1 : 0);
                return true;
            }
        }
    }
    return BrowseView::event(event);
}
