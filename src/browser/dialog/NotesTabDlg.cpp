/*
 * Keeps the text of a record's memo field 0 in an edit and carries it between the control and the
 * record of the owning dialog. LoadPage fills the edit, StageNotes puts a modified text into the
 * record's buffer ahead of the record's write, and SavePage afterwards settles the flags or writes
 * a text that was not staged. The edit's modified mark and m_bStaged together tell which of the
 * two has happened.
 */
#include "browser/dialog/NotesTabDlg.h"

#include "browser/dialog/DbDialog.h"
#include "notes/NotesEdit.h"
#include "notes/ZoomNotesDlg.h"
#include "db/Blob.h"
#include "framework/edits/ControlEdit.h"
#include "util/ErrorReport.h"

#include <utility>

namespace {

constexpr ErrorCode kSite = MakeErrorCode(kLibBrowser, 21, 0);
constexpr int kNotesLimit = 32000;

}  // namespace

NotesTabDlg::NotesTabDlg(const DialogTemplate& tmpl, unsigned captionId) : PageTabDlg(tmpl, captionId) {}

NotesTabDlg::~NotesTabDlg() = default;

DbDialog& NotesTabDlg::Owner() const
{
    auto* owner = qobject_cast<DbDialog*>(GetTabDlg());
    if (!owner)
        ReportError(kSite | __LINE__, "GetParent()->IsKindOf(RUNTIME_CLASS(DbDialog))");
    return *owner;
}

// The edit is attached before m_edit takes it, so the other methods, which test m_edit for null,
// meet either no edit or an attached one.
unsigned NotesTabDlg::InitControls()
{
    auto edit = std::make_unique<NotesEdit>();
    edit->Attach(this, kIdNotesEdit, kNotesLimit);
    m_edit = std::move(edit);
    return 0;
}

void NotesTabDlg::LoadPage(bool bFirst)
{
    if (!bFirst || !m_edit)
        return;
    DbDialog& owner = Owner();
    if (owner.GetState() != DbDialog::kStateStored) {
        // A duplicate keeps what is shown: its pages are loaded with FALSE.
        m_edit->SetText(QString());
    } else {
        Blob blob(owner.GetRecord(), 0);
        m_edit->SetText(blob.GetText());
    }
    // Setting the text is not a user's change; without this reset an untouched page could count as
    // modified at the next save.
    m_edit->SetModified(false);
}

bool NotesTabDlg::StageNotes()
{
    if (!m_edit)
        return true;
    DbDialog& owner = Owner();
    // After a re-insert even an untouched text must go into the new record.
    if (!m_edit->IsModified() && !owner.IsReinserted())
        return true;
    Blob blob(owner.GetRecord(), 0);
    m_bStaged = blob.Stage(Blob::MemoBytes(m_edit->GetText())) == kDbOk;
    return m_bStaged;
}

bool NotesTabDlg::SavePage()
{
    if (!m_edit)
        return true;
    DbDialog& owner = Owner();
    // A staged text must pass this test even if the edit is no longer marked, so that the flag is
    // cleared below and cannot make a later save skip its write.
    if (!m_edit->IsModified() && !owner.IsReinserted() && !m_bStaged)
        return true;
    // Written with the record; only a text not staged (a page that came
    // later) is written on its own.
    if (!std::exchange(m_bStaged, false) && Blob(owner.GetRecord(), 0).SetText(m_edit->GetText()) != kDbOk)
        return false;
    m_edit->SetModified(false);
    owner.SetChanged();
    return true;
}

void NotesTabDlg::OnUnhandledCommand(const CommandRecord& command)
{
    if (!m_edit)
        return;
    switch (command.id) {
    case kIdZoom: {
        DbDialog& owner = Owner();
        // A modeless dialog's parent is still open to input, so it is disabled while the editor
        // runs and enabled again afterwards.
        QWidget* parent = owner.IsModeless() ? owner.parentWidget() : nullptr;
        if (parent)
            parent->setEnabled(false);
        ZoomNotesDlg::Run(&owner, *m_edit, QString(), kNotesLimit);
        if (parent)
            parent->setEnabled(true);
        break;
    }
    case kIdInsertDateTime:
        // Two line breaks go in at the top and the caret returns to 0, so the stamp lands before
        // them: a text "abc" becomes the stamp, an empty line, then "abc".
        m_edit->SetSel(0, 0);
        m_edit->ReplaceSel(QStringLiteral("\n\n"));
        m_edit->SetSel(0, 0);
        m_edit->OnEditCommand(kCmdInsertDateTime);
        m_edit->Widget()->setFocus();
        break;
    case kIdInsertAtCaret:
        m_edit->OnEditCommand(kCmdInsertDateTime);
        m_edit->Widget()->setFocus();
        break;
    default:
        break;
    }
}
