/*
 * Runs the life of one record in a tabbed dialog: showing it, adding, copying, deleting, moving to
 * a neighbour and saving. The controls edit a record buffer, while m_baseline keeps a copy of what
 * was last read or written, so a save can tell the user's changes from those of other users.
 * Moving, adding and closing with OK go through SaveRecord first and stop if it returns false.
 * m_bInsertOnSave decides whether a new row enters the table at once or at the first save, and
 * most branches on m_bNew depend on it. With a browse view the dialog also handles tags and
 * printing.
 */
#include "browser/dialog/DbDialog.h"

#include "browser/links/ShowLinksDlg.h"

#include "browser/view/BrowseView.h"
#include "browser/base/BrowserSettings.h"
#include "browser/links/LinksList.h"
#include "browser/view/TableDoc.h"
#include "browser/view/TableGrid.h"
#include "browser/links/LinkOps.h"
#include "browser/dialog/NotesTabDlg.h"
#include "db/Blob.h"
#include "db/FieldDesc.h"
#include "db/Volume.h"
#include "framework/base/ControlId.h"
#include "framework/base/WaitCursor.h"
#include "notes/RecordNotesDlg.h"
#include "platform/dbengine/DbSession.h"
#include "util/AbandonOperation.h"
#include "util/AppIdentity.h"
#include "util/ErrorReport.h"
#include "util/MessageBox.h"
#include "util/Profile.h"
#include "util/ResString.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>
#include <QPushButton>

#include <optional>

namespace {

// The line part is left 0 so that each report can OR its own __LINE__ into the code.
constexpr ErrorCode kSite = MakeErrorCode(kLibBrowser, 20, 0);
constexpr int kNotesLimit = 32000;
constexpr int kMaxTags = 30000;
const char* const kDeletedText = "This record has been deleted.  Insert it again?";
const char* const kChangedText =
    "Another user changed this record after you opened it.  Save your changes over theirs?\n\n"
    "No shows the record as it is stored now; Cancel returns to your changes without saving.";

// Empty until the setting is first asked for; after that it saves reading the profile again.
// ForgetConfirmDlgCancel empties it, so the next question reads the stored setting.
std::optional<bool> s_confirmDlgCancel;

int AskUser(unsigned style, const QString& text)
{
    return ShowMessageBox(style, AppIdentity::Title(), text);
}

// The lock of the table's current record for one write; released when it ends.
class WriteLock {
public:
    explicit WriteLock(Volume& volume) : m_volume(volume), m_result(volume.LockRecord(DbLockType::Write)) {}
    ~WriteLock()
    {
        // Unlocks just what this object obtained, and asks the table again because it may have
        // been closed or lost the lock in the meantime.
        if (m_result == kDbOk && m_volume.IsOpen() && m_volume.IsRecordLocked())
            (void)m_volume.UnlockRecord();
    }
    // A copy would unlock the same record a second time.
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;
    DbResult Result() const { return m_result; }

private:
    Volume& m_volume;
    DbResult m_result;
};

int StartPageOf(const QString& section)
{
    // An empty section gives page 0 without reading the profile, and a stored negative number such
    // as -1 is raised to 0. WriteDefaultTab writes the value read here.
    return section.isEmpty() ? 0 : qMax(0, GetIniInt(section, QStringLiteral("DefaultTab"), 0));
}

}  // namespace

DbDialog::DbDialog(QWidget* parent, Volume& volume, bool bNew, const DialogTemplate& tmpl, const LinkInfo* linkHook,
                   bool bInsertOnSave, const QString& iniSection)
    : TabDlg(tmpl, parent, StartPageOf(iniSection), true),
      m_volume(volume),
      m_baseline(volume),
      m_bNew(bNew),
      m_bInsertOnSave(bInsertOnSave),
      m_iniSection(iniSection),
      m_nState(bNew ? kStateNew : kStateStored)
{
    // The hook is copied, so the caller's LinkInfo need not outlive the constructor.
    if (linkHook)
        m_linkHook = *linkHook;
}

DbDialog::DbDialog(QWidget* parent, BrowseView& view, bool bNew, const DialogTemplate& tmpl, const LinkInfo* linkHook,
                   bool bInsertOnSave, const QString& iniSection)
    : DbDialog(parent, view.GetVolume(), bNew, tmpl, linkHook, bInsertOnSave, iniSection)
{
    // m_view stays null when the dialog is opened on a table alone; tagging and printing test it
    // before they do anything.
    m_view = &view;
}

DbDialog::~DbDialog() = default;

bool DbDialog::GetConfirmDlgCancel()
{
    if (!s_confirmDlgCancel)
        s_confirmDlgCancel = ReadConfirmDlgCancel() != 0;
    return *s_confirmDlgCancel;
}

void DbDialog::SetConfirmDlgCancel(bool bConfirm)
{
    s_confirmDlgCancel = bConfirm;
    WriteConfirmDlgCancel(bConfirm ? 1 : 0);
}

void DbDialog::ForgetConfirmDlgCancel() { s_confirmDlgCancel.reset(); }

void DbDialog::SetLinkHook(const LinkInfo* linkHook)
{
    m_linkHook = linkHook ? *linkHook : LinkInfo();
    // The set holds the records already linked to the previous hook. Kept, it would stop
    // LinkToHook from linking those same records to the new one.
    m_linked.clear();
    if (IsActive())
        BuildTitle();
}

const LinkInfo* DbDialog::GetLinkHook() const { return m_linkHook.uid != 0 ? &m_linkHook : nullptr; }

bool DbDialog::DeleteCurrentRecord() { return m_volume.DeleteRecord() == kDbOk; }

// A uid of 0 in the result means there is nothing to link: LinkToHook and ShowLinksOrHistory both
// return at once on it.
LinkInfo DbDialog::GetLinkInfo() { return {}; }

unsigned DbDialog::InitControls()
{
    if (Item(kIdTagBox)) {
        m_tagBox.Attach(this, kIdTagBox);
        // The tag list is the browse view's; a dialog opened on a table has none.
        if (!m_view)
            EnableItem(kIdTagBox, false);
    }
    if (!m_view && Item(kIdPrint))
        EnableItem(kIdPrint, false);
    if (m_linkHook.uid != 0)
        BuildTitle();
    if (m_bNew)
        StartNewRecord();
    else
        ShowCurrentRecord();
    return 0;
}

void DbDialog::BuildTitle()
{
    // The template's title is kept apart so that each build starts from it. "Part" becomes "Part
    // for Order 12", and a later hook replaces that ending instead of adding a second one.
    if (m_baseTitle.isEmpty())
        m_baseTitle = windowTitle();
    QString title = m_baseTitle;
    if (m_linkHook.uid != 0)
        title += QStringLiteral(" for ") + m_linkHook.description;
    setWindowTitle(title);
}

// Discards whatever the buffer held and starts again from the table's current row, so callers save
// first or mean to drop the edits. The baseline is taken before the controls are filled, and
// matches the record as read.
void DbDialog::ShowCurrentRecord()
{
    m_bNew = false;
    // A failed read is shown inside; the controls then show the buffer as it stands.
    (void)GetRecord().Read();
    m_baseline.Assign(GetRecord());
    m_nState = kStateStored;
    RecordToControls(kStateStored);
    LoadPages(true);
    UpdateControls();
}

std::int16_t DbDialog::StartNewRecord()
{
    GetRecord().Clear();
    m_baseline.Clear();
    // Without m_bInsertOnSave the row enters the table now, and CheckCancel has to delete it
    // again. With it the table stays untouched until WriteRecord inserts the record. A failed
    // insert returns its code before the controls are changed.
    if (!m_bInsertOnSave) {
        const int result = GetRecord().Insert(false);
        if (result != 0)
            return static_cast<std::int16_t>(result);
    }
    m_nState = kStateNew;
    RecordToControls(kStateNew);
    LoadPages(true);
    UpdateControls();
    return 0;
}

bool DbDialog::IsTagged()
{
    const std::int32_t uid = GetRecord().GetUid();
    // FindTag gives a negative number when the record has no tag. A uid of 0 counts as untagged,
    // since there is no id to look for.
    return m_view && uid != 0 && m_view->Grid().FindTag(-1, uid) >= 0;
}

void DbDialog::UpdateControls()
{
    if (m_view && Item(kIdTagBox)) {
        const bool bTagged = IsTagged();
        m_tagBox.SetTriState(true, bTagged);
        // At 30000 tags the box is disabled for an untagged record, but stays enabled for a tagged
        // one so that its tag can still be removed.
        EnableItem(kIdTagBox, m_view->Grid().NumTags() < kMaxTags || bTagged);
    }
    if (Item(kIdFirst)) {
        const std::int32_t seq = m_volume.GetSeqNo();
        const std::int32_t count = m_volume.GetRecordCount();
        QWidget* focus = QApplication::focusWidget();
        const auto setPair = [&](unsigned a, unsigned b, bool bAtEnd) {
            // A disabled button cannot keep the keyboard focus, so the focus goes to Close before
            // the pair is disabled.
            if (bAtEnd && focus && (focus == Item(a) || focus == Item(b)) && Item(kIdClose))
                Item(kIdClose)->setFocus();
            for (unsigned id : {a, b})
                if (Item(id))
                    EnableItem(id, !bAtEnd);
        };
        // For record 3 of 3 this leaves First and Previous enabled and disables Last and Next; for
        // a single record all four are disabled.
        setPair(kIdFirst, kIdPrevious, seq == 1);
        setPair(kIdLast, kIdNext, seq == count);
    }
    const bool bLinks = GetRecord().GetUid() > 0 && GetCreateLinks() != 0;
    for (unsigned id : {kIdLinks, kIdHistory})
        if (Item(id))
            EnableItem(id, bLinks);
}

void DbDialog::OnUnhandledCommand(const CommandRecord& command)
{
    switch (command.id) {
    case kIdAdd: case kIdAddOther: SaveAndNew(true); break;
    case kIdDuplicate: SaveAndNew(false); break;
    case kIdDelete: DeleteWithConfirmation(); break;
    case kIdNotes: EditNotes(); break;
    case kIdPrint: PrintRecord(); break;
    case kIdLinks: ShowLinksOrHistory(true); break;
    case kIdHistory: ShowLinksOrHistory(false); break;
    case kIdNext: case kIdPrevious: case kIdFirst: case kIdLast: Move(command.id); break;
    default: break;
    }
}

void DbDialog::Move(unsigned id)
{
    // A failed save keeps the dialog on the record with its edits. SaveRecord also returns true
    // when the user declines to insert a deleted record again, and then the move goes on and those
    // edits are dropped.
    if (!SaveRecord(true))
        return;
    DbResult result = kDbOk;
    switch (id) {
    case kIdNext:
        // Moving wraps round: past the last record it continues at the first, and Previous does
        // the reverse. Any other error, or a failed wrap, beeps and leaves the shown record alone.
        result = m_volume.Next();
        if (result == kDbErrEof)
            result = m_volume.First();
        break;
    case kIdPrevious:
        result = m_volume.Prior();
        if (result == kDbErrBof)
            result = m_volume.Last();
        break;
    case kIdFirst: result = m_volume.First(); break;
    default: result = m_volume.Last(); break;
    }
    if (result != kDbOk) {
        QApplication::beep();
        return;
    }
    ShowCurrentRecord();
}

void DbDialog::SaveAndNew(bool bNew)
{
    if (!SaveRecord(true))
        return;
    // Set after the save, because SaveRecord clears the flag once the record is stored.
    m_bNew = true;
    if (bNew) {
        StartNewRecord();
        return;
    }
    // The buffer still holds the saved record, and that is what makes the copy. Either it is
    // inserted as a second row now, or it waits in the buffer for the next save.
    if (!m_bInsertOnSave) {
        if (GetRecord().Insert(false) != 0)
            return;
    } else if (m_volume.HasUid()) {
        // Cleared so that the save takes a new id; a failure is shown inside,
        // and an id already taken gets a fresh one on insert anyway.
        (void)GetRecord().SetUid(0);
    }
    m_nState = kStateDuplicate;
    RecordToControls(kStateDuplicate);
    LoadPages(false);
    UpdateControls();
}

void DbDialog::DeleteWithConfirmation()
{
    const QString noun = m_view ? m_view->GetDocument().GetNounSingular() : LoadResString(12907);
    const QString text = QStringLiteral("Delete current %1?").arg(noun);
    if (AskUser(MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2, text) != IDYES)
        return;
    // A new record that waits for its save has no row yet. Deleting here would hit whatever row
    // the table stands on, so the dialog just drops the input and shows that row.
    if (!(m_bNew && m_bInsertOnSave)) {
        // Read before the delete, because the buffer is read again afterwards and would then give
        // the id of another record.
        const std::int32_t uid = GetRecord().GetUid();
        if (!DeleteCurrentRecord())
            return;
        if (m_view && uid != 0)
            (void)m_view->Grid().RemoveTag(-1, uid, false);
        (void)GetRecord().Read();   // the record after it; ShowCurrentRecord reads it again
        m_bChanged = true;
    }
    ShowCurrentRecord();
}

void DbDialog::EditNotes()
{
    if (!m_volume.HasBlob())
        ReportError(kSite | __LINE__, "poVol->HasBlob()");
    // The blob needs a stored record to belong to, so a new one is written first. This short form
    // of the save leaves out the tag, the links and the pages.
    if (m_bNew && !SaveRecord(false))
        return;
    const QString title =
        m_view ? QStringLiteral("Notes for ") + m_view->GetDocument().GetRecordDescription(GetRecord()) : QString();
    Blob blob(GetRecord(), 0);
    if (RecordNotesDlg::Run(this, blob, title, kNotesLimit, false))
        m_bChanged = true;
}

void DbDialog::SaveTag()
{
    if (!m_view || !Item(kIdTagBox) || !Item(kIdTagBox)->isEnabled())
        return;
    const std::int32_t uid = GetRecord().GetUid();
    if (uid == 0)
        return;
    bool bChecked = false;
    (void)m_tagBox.GetTriState(&bChecked);
    // The grid is touched just when the box and its tag list disagree, so saving twice neither
    // adds a tag again nor marks the dialog as changed.
    if (bChecked == IsTagged())
        return;
    TableGrid& grid = m_view->Grid();
    // The table stands on the saved record: its row is its sequence number less one.
    const bool bDone = bChecked ? grid.AddTag(m_volume.GetSeqNo() - 1, uid) : grid.RemoveTag(-1, uid, false);
    if (bDone)
        m_bChanged = true;
}

void DbDialog::PrintRecord()
{
    if (!m_view || !SaveRecord(false))
        return;
    // Taken while the table stands on the saved record. Grid rows count from 0, so record 5 is
    // selected as row 4.
    const std::int32_t seq = m_volume.GetSeqNo();
    m_view->Refresh();
    m_view->Grid().repaint();
    m_view->Grid().SelectRow(seq - 1, GridBase::SelectMode::Replace);
    m_view->PrintSelectedRows();
    activateWindow();
    setFocus();
}

void DbDialog::ShowLinksOrHistory(bool bLinks)
{
    const LinkInfo info = GetLinkInfo();
    if (info.uid == 0)
        return;
    // A modeless record dialog keeps its owner out of the way while the list runs.
    QPointer<QWidget> owner = isModal() ? nullptr : parentWidget();
    if (owner)
        owner->setEnabled(false);
    LinkInfo chosen;
    (void)RunShowLinksDlg(this, info, bLinks, &chosen);   // Go To belongs to the application's link action
    // The QPointer becomes null if the owner was destroyed while the list was open, so a dead
    // window is not enabled.
    if (owner)
        owner->setEnabled(true);
}

// Three answers are needed because No is not an error: the callers then end the save as finished
// without writing, whereas Failed makes it return false and keeps the input.
DbDialog::Reinsert DbDialog::AskReinsert()
{
    if (AskUser(MB_YESNO | MB_ICONEXCLAMATION, QString::fromLatin1(kDeletedText)) != IDYES)
        return Reinsert::No;
    // The deleted row took its BLOBs with it: the record goes in without
    // them, and the pages that show them write them again after the insert.
    if (!CopyWithoutBlobs())
        return Reinsert::Failed;
    m_bReinserted = true;
    return Reinsert::Yes;
}

bool DbDialog::CopyWithoutBlobs()
{
    // The copy is built in a separate record and taken over at the end, so a field that fails
    // leaves the dialog's record whole.
    Record fresh(m_volume);
    fresh.Clear();
    const DbRecord& from = GetRecord().GetBuffer();
    DbRecord& to = fresh.GetBuffer();
    for (std::uint16_t f = 1; f <= m_volume.NumFields(); ++f) {
        if (m_volume.GetField(f)->IsBlob())
            continue;
        bool bBlank = false;
        QString text;
        std::int32_t whole = 0;
        double number = 0;
        // The getters are tried in turn, text, then whole number, then floating point, and the
        // first that accepts the field decides how it is written. A blank value is written as
        // blank, not as empty text or 0.
        DbResult r = kDbOk;
        if (from.GetString(f, text, bBlank) == kDbOk)
            r = bBlank ? to.SetBlank(f) : to.PutString(f, text);
        else if (from.GetInt(f, whole, bBlank) == kDbOk)
            r = bBlank ? to.SetBlank(f) : to.PutInt(f, whole);
        else if (from.GetDouble(f, number, bBlank) == kDbOk)
            r = bBlank ? to.SetBlank(f) : to.PutDouble(f, number);
        if (r != kDbOk)
            return false;
    }
    GetRecord().Assign(fresh);
    return true;
}

// Without an id the question cannot be answered, and the record counts as present. The scratch
// record keeps the read from overwriting the edits. If the dialog shows uid 17 and the table
// stands on uid 20, FindUid(17) decides: 0 means found, and the table now stands on it; anything
// else means gone.
bool DbDialog::IsStoredRecordGone(std::int32_t uid)
{
    if (uid == 0 || !m_volume.HasUid())
        return false;
    Record scratch(m_volume);
    if (scratch.Read() == kDbOk && scratch.GetUid() == uid)
        return false;
    // FindUid leaves the table on the edited record when it is still there.
    return m_volume.FindUid(uid) != 0;
}

// True means that the caller may go on, not that something was written: a declined reinsertion
// also gives true. With bFull false the save stops after the record itself. An AbandonOperation
// thrown at any step counts as a failed save.
bool DbDialog::SaveRecord(bool bFull)
{
    WaitCursor wait;
    try {
        // 1. Deleted by another user while the dialog showed it.
        if (!m_bNew && IsStoredRecordGone(GetRecord().GetUid())) {
            const Reinsert answer = AskReinsert();
            if (answer == Reinsert::No)
                return true;
            if (answer == Reinsert::Failed)
                return false;
            m_bNew = true;
            // The old row no longer exists, so the baseline must not be compared with the row that
            // replaces it; MayOverwriteStored asks nothing while the ids differ.
            m_baseline.Clear();
            if (!m_bInsertOnSave && GetRecord().Insert(false) != 0)
                return false;
        }
        // 2. The pages and the dialog's own controls into the record.
        if (!m_bOKChosen && !CheckShownPageOK())
            return false;
        // Runs left to right and stops at the first refusal, so the record buffer is not filled
        // from the controls until the pages are valid, and nothing has been written yet.
        if (!ValidatePages() || !ControlsToRecord(m_bNew) || !StageNotesPages())
            return false;
        // 3. The write.
        bool bDone = false;
        if (!WriteRecord(bDone)) {
            // Set when the user chose to see the stored version. The reload waits until here
            // because WriteRecord has returned and the record lock is released. The result is
            // still false, so the user sees that version before anything else happens.
            if (m_bReloadStored) {
                m_bReloadStored = false;
                ShowCurrentRecord();
            }
            return false;
        }
        // The write ended without a stored record, so there is nothing to tag, link or save pages
        // for.
        if (bDone)
            return true;
        // 4.
        if (auto* close = qobject_cast<QPushButton*>(Item(kIdClose)))
            close->setText(QStringLiteral("Close"));
        // Cleared before the pages are saved. If one of them fails and the user saves again, the
        // record is modified instead of being inserted a second time.
        m_bNew = false;
        if (!bFull) {
            NoteStored();
            return true;
        }
        // 6.
        SaveTag();
        // 7.
        LinkToHook();
        // 8, 9.
        if (!SavePages() || !AfterSave())
            return false;
        // 10.
        NoteStored();
        return true;
    } catch (const AbandonOperation&) {
        return false;
    }
}

bool DbDialog::StageNotesPages()
{
    // Pages of other kinds are passed over; the first notes page that cannot stage its text stops
    // the save.
    for (int i = 0; i < GetPageCount(); ++i)
        if (auto* notes = dynamic_cast<NotesTabDlg*>(GetPage(i)); notes && !notes->StageNotes())
            return false;
    return true;
}

// Inserts just the new record that has waited for its save; a row that entered the table early is
// already there and is modified like a stored one. An insert result below 0 beeps and ends the
// save through bDone, above 0 fails it, and 0 means stored.
bool DbDialog::WriteRecord(bool& bDone)
{
    if (m_bNew && m_bInsertOnSave) {
        const int result = GetRecord().Insert(true);
        if (result < 0) {
            QApplication::beep();
            bDone = true;
            return true;
        }
        if (result > 0)
            return false;
        m_bChanged = true;
        m_baseline.Assign(GetRecord());
        return true;
    }
    return WriteUnderLock(bDone);
}

bool DbDialog::WriteUnderLock(bool& bDone)
{
    const std::int32_t uid = GetRecord().GetUid();
    // The record the dialog inserted or showed is the one the lock must hold.
    if (uid != 0 && m_volume.HasUid()) {
        // The lock applies to the row the table stands on, which may no longer be the edited one.
        // The check uses its own record so that the edits in the buffer survive.
        Record current(m_volume);
        if (current.Read() != kDbOk || current.GetUid() != uid)
            (void)m_volume.FindUid(uid);
    }
    // Held until the function returns, so the check for deletion, the comparison with the baseline
    // and Modify all run under the same lock.
    WriteLock lock(m_volume);
    DbResult result = lock.Result();
    // Under the lock, make sure the record is still the stored one: another
    // process may have deleted it since the question of step 1.
    if (result == kDbOk && IsStoredRecordGone(uid))
        result = kDbErrKeyOrRecDeleted;
    // A row that vanished after the first check gets the same question as there. After a
    // successful insert bDone stays false, so the tag, links and pages are still saved.
    if (result == kDbErrKeyOrRecDeleted || result == kDbErrNoCurrRec) {
        const Reinsert answer = AskReinsert();
        if (answer == Reinsert::No) {
            bDone = true;
            return true;
        }
        if (answer == Reinsert::Failed)
            return false;
        const int inserted = GetRecord().Insert(true);
        if (inserted < 0) {
            QApplication::beep();
            bDone = true;
            return true;
        }
        if (inserted > 0)
            return false;
        m_bChanged = true;
        m_baseline.Assign(GetRecord());
        return true;
    }
    if (result != kDbOk) {
        AskUser(MB_OK | MB_ICONEXCLAMATION, QStringLiteral("Unable to lock record."));
        return false;
    }
    if (!MayOverwriteStored(uid))
        return false;
    if (GetRecord().Modify() != kDbOk)
        return false;
    NoteStored();
    return true;
}

// Compares the stored row with the baseline, not with the edits. If the baseline has a price of 10
// and the user typed 12, a stored 10 raises no question, but a stored 11 does. Yes overwrites it,
// No asks SaveRecord for a reload, and Cancel returns to the edits.
bool DbDialog::MayOverwriteStored(std::int32_t uid)
{
    // The baseline is the record as this dialog last read or wrote it; it
    // stands for the stored one only while it is the same record.
    if (!m_volume.HasUid() || m_baseline.GetUid() != uid)
        return true;
    Record stored(m_volume);
    if (stored.Read() != kDbOk || !stored.IsDifferent(m_baseline))
        return true;
    switch (AskUser(MB_YESNOCANCEL | MB_ICONEXCLAMATION, QString::fromLatin1(kChangedText))) {
    case IDYES: return true;
    case IDNO: m_bReloadStored = true; return false;
    default: return false;
    }
}

void DbDialog::NoteStored()
{
    // Must come before the assignment below, after which the record and the baseline are equal and
    // no change could be seen.
    if (!m_bChanged && m_baseline.GetUid() != 0 && GetRecord().IsDifferent(m_baseline))
        m_bChanged = true;
    m_baseline.Assign(GetRecord());
}

void DbDialog::LinkToHook()
{
    if (m_linkHook.uid == 0)
        return;
    const LinkInfo chain = GetLinkInfo();
    // Each record once a run: a second save of the same record adds no link.
    if (chain.uid == 0 || m_linked.contains(chain.uid))
        return;
    // A failure is not the save's: the record is stored, and a later save
    // tries the link again.
    if (CreateLink(m_linkHook, chain, true) == 0)
        m_linked.insert(chain.uid);
}

void DbDialog::WriteDefaultTab()
{
    // Without a section the page is not remembered, and StartPageOf starts such a dialog on page
    // 0.
    if (!m_iniSection.isEmpty())
        WriteIniInt(m_iniSection, QStringLiteral("DefaultTab"), GetCurPageIndex());
}

bool DbDialog::CheckOK()
{
    // Tells SaveRecord to leave out its own CheckShownPageOK call.
    m_bOKChosen = true;
    const bool bSaved = SaveRecord(true);
    if (bSaved) {
        (void)m_volume.Flush();
        WriteDefaultTab();
    }
    return bSaved;
}

bool DbDialog::CheckCancel()
{
    if (GetConfirmDlgCancel()
        && AskUser(MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2, QStringLiteral("Cancel the changes for current record?"))
               != IDYES)
        return false;
    // Takes back the row that StartNewRecord or SaveAndNew put in the table early. A record that
    // waits for its save has no row, and the table is left alone.
    if (m_bNew && !m_bInsertOnSave) {
        (void)m_volume.DeleteRecord();
        m_bChanged = true;
    }
    WriteDefaultTab();
    return true;
}
