/*
 * Carries the Phone Book's letter, merge, paging and fax commands to the built-in word processor
 * or to outside programs. For the built-in one a request is set first and a new window is then
 * opened to take it; for an outside one a command line is started or a merge is run directly.
 * Cancelling the merge or fax dialog ends the command with nothing done.
 */
#include "modules/outside/OutsideLetters.h"

#include "browser/view/RowCursor.h"
#include "framework/base/WinApp.h"
#include "framework/mdi/DocTemplate.h"
#include "modules/contacts/ContactClipboard.h"
#include "modules/contacts/ContactView.h"
#include "modules/outside/ContactMerges.h"
#include "modules/outside/MergeDlgs.h"
#include "modules/outside/OutsidePrograms.h"
#include "modules/outside/OutsideRun.h"
#include "modules/outside/Paging.h"
#include "modules/wordproc/PendingRequests.h"

namespace {

constexpr std::uint16_t kWordProcessorViewType = 6;

// A new Word Processor window, which carries out the request set for it.
bool OpenWordProcessorWindow()
{
    // Without an application object or a template for this view type, the request is dropped just
    // as when opening fails, so that a later window does not carry it out.
    WinApp* app = WinApp::TheApp();
    DocTemplate* tmpl = app ? app->GetDocTemplate(kWordProcessorViewType) : nullptr;
    if (tmpl && tmpl->OpenNewDocument())
        return true;
    (void)TakePendingRequest();   // nobody is left to carry it out
    return false;
}

}  // namespace

OutsideLetters::OutsideLetters() : m_scope(*this) {}

// The leading :: reaches the free function; without it the method would call itself without end.
bool OutsideLetters::HasFaxManager() const { return ::HasFaxManager(); }

void OutsideLetters::WriteLetter(ContactView& view)
{
    // The clipboard is filled before the word processor is chosen, since both the pending paste
    // and a letter in an outside program rely on it.
    if (!CopyContactsToClipboard(view.window(), view.Grid(), view.GetVolume(), RowCursor::kSelectedRows, true))
        return;
    const int wordProcessor = GetAddHocWP();
    if (wordProcessor == kBuiltInWordProcessor) {
        SetPendingPaste();
        (void)OpenWordProcessorWindow();
        return;
    }
    // An outside word processor takes no paste from another program: it
    // opens a new document, and the letter's address waits on the clipboard.
    (void)StartOutsideProgram(view.window(), GetWPCommandLine(GetWPInfo(wordProcessor)));
}

void OutsideLetters::MailFaxMerge(ContactView& view)
{
    MailFaxMergeDlg dialog(view.window(), view.Grid());
    if (!dialog.Execute())
        return;
    if (dialog.IsInternal()) {
        SetPendingMerge(dialog.Document(), &view, dialog.Scope(), dialog.Fax(), dialog.Prompt());
        (void)OpenWordProcessorWindow();
        return;
    }
    (void)RunWordProcessorMerge(view.window(), view.Grid(), view.GetVolume(), dialog.WordProcessor(), dialog.Fax(),
                                dialog.Prompt(), dialog.Document(), dialog.Scope());
}

void OutsideLetters::BroadcastPaging(ContactView& view) { ::BroadcastPaging(view); }

void OutsideLetters::BroadcastFaxing(ContactView& view)
{
    BroadcastFaxDlg dialog(view.window(), view.Grid());
    if (!dialog.Execute())
        return;
    (void)BroadcastFaxDocument(view.window(), view.Grid(), view.GetVolume(), dialog.Scope(), dialog.Document(),
                               dialog.Prompt());
}

bool OutsideLetters::Pager::IsConfigured() { return !GetPagingCommand().isEmpty(); }

bool OutsideLetters::Pager::SendPage(const QString& serviceAndPin, const QString& message)
{
    return SendPagerMessage(nullptr, serviceAndPin, message);
}
