/*
 * Asks whether to add a record that duplicates others. CheckDuplicateRecord is the entry: it runs
 * the dialog, or a warning while the dialog is already open, and returns the result. Create leads
 * to InitControls, which loads the options and searches; an empty list then ends the question
 * without showing the dialog. View opens a duplicate and searches again, since the user may have
 * changed it. The volume and the record are held by reference and must outlive the dialog.
 */
#include "folders/ShowDuplicatesDlg.h"

#include "db/FieldDesc.h"
#include "db/Record.h"
#include "db/Volume.h"
#include "folders/DuplicateOpener.h"
#include "folders/DuplicateOptions.h"
#include "folders/DuplicatesWarningDlg.h"
#include "framework/base/ControlId.h"
#include "framework/base/NotifyCodes.h"
#include "util/ErrorReport.h"
#include "util/MessageBox.h"

#include <QApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>

#include <array>

namespace {

using namespace DuplicateOptions;

constexpr int kMaxDuplicateFields = 10;

constexpr CtrlSpec kControls[] = {
    {.id = 0xFFFF, .kind = CtrlKind::Label, .caption = "The following duplicates were &found:", .row = 0, .col = 0},
    {.id = ShowDuplicatesDlg::kListId, .kind = CtrlKind::List, .row = 1, .col = 0, .rowSpan = 3},
    {.id = 0xFFFF, .kind = CtrlKind::Label, .caption = "trying to add the following &record:", .row = 4, .col = 0},
    {.id = ShowDuplicatesDlg::kRecordEditId, .kind = CtrlKind::MultiEdit, .style = kCtlReadOnly, .row = 5, .col = 0, .rowSpan = 3},
    {.id = 102, .kind = CtrlKind::GroupBox, .caption = "Check Duplicates Options", .row = 8, .col = 0, .rowSpan = 3},
    {.id = kDontCheck, .kind = CtrlKind::Radio, .caption = "Don't &check for duplicates", .style = kCtlGroup, .row = 8, .col = 0},
    {.id = kShowAll, .kind = CtrlKind::Radio, .caption = "Sho&w all duplicates", .row = 9, .col = 0},
    {.id = kSkipAll, .kind = CtrlKind::Radio, .caption = "S&kip all duplicates (dont prompt)", .row = 10, .col = 0},
    {.id = 1013, .kind = CtrlKind::Label, .caption = "(Use Preferences dialog box to modify these options)", .row = 11, .col = 0},
    {.id = kAdd, .kind = CtrlKind::DefButton, .caption = "&Add", .row = 1, .col = 1},
    {.id = kDontAdd, .kind = CtrlKind::Button, .caption = "&Don't Add", .row = 2, .col = 1},
    {.id = 2, .kind = CtrlKind::Button, .caption = "Cancel", .row = 3, .col = 1},
    {.id = ShowDuplicatesDlg::kViewId, .kind = CtrlKind::Button, .caption = "&View...", .row = 4, .col = 1},
    {.id = 998, .kind = CtrlKind::Button, .caption = "&Help", .row = 5, .col = 1},
};
constexpr DialogTemplate kTemplate{.id = ShowDuplicatesDlg::kTemplateId, .caption = "Show Duplicates", .controls = kControls};

// Set while CheckDuplicateRecord runs the dialog, so that a nested check can tell.
bool gShowDuplicatesOpen = false;

}  // namespace

ShowDuplicatesDlg::ShowDuplicatesDlg(QWidget* parent, Volume& volume, Record& record)
    : Dialog(parent, kTemplate), m_volume(volume), m_record(record)
{
}

unsigned ShowDuplicatesDlg::InitControls()
{
    Load(*this);
    SearchDuplicates();
    return kAdd;
}

int ShowDuplicatesDlg::DuplicateCount() const
{
    auto* list = FindControlAs<QListWidget>(this, kListId);
    return list ? list->count() : 0;
}

bool ShowDuplicatesDlg::Execute()
{
    Create();
    // Create has already run the search, so the count is known before the dialog is shown.
    if (DuplicateCount() == 0) {
        EndWithoutDuplicates();
        return true;
    }
    return Dialog::Execute();
}

void ShowDuplicatesDlg::EndWithoutDuplicates()
{
    ErrorBox("No duplicate found.");
    Store(*this);
    m_result = 1;
    // When called from Execute the dialog is not shown yet and Execute itself returns; after a
    // View it is visible and has to be closed here.
    if (isVisible())
        OnOK();
}

void ShowDuplicatesDlg::SearchDuplicates()
{
    if (!m_volume.HasUid())
        ReportError(MakeErrorCode(kLibFolders, 7, __LINE__), "Volume has no unique id field.");
    auto* list = FindControlAs<QListWidget>(this, kListId);
    if (!list)
        return;
    // Repainting is held back while the list is rebuilt and switched on again below.
    list->setUpdatesEnabled(false);
    list->clear();
    const std::optional<std::vector<std::int32_t>> duplicates = m_volume.FindDuplicates(m_record);
    if (duplicates && !duplicates->empty()) {
        // The record's text is built once; a search repeated after View finds the box filled and
        // leaves it.
        if (auto* edit = FindControlAs<QPlainTextEdit>(this, kRecordEditId); edit && edit->toPlainText().isEmpty()) {
            // Three key fields give k = 2, so fields 1 and 2 are listed; a single key field is
            // kept.
            std::uint16_t k = m_volume.GetKeyFieldCount();
            if (k > 1)
                --k;   // the trailing unique-id field
            // Zeros mark the unused places, so the loop below stops at the first 0.
            std::array<std::uint16_t, kMaxDuplicateFields> fields{};
            m_volume.GetDuplicateFields(fields.data(), kMaxDuplicateFields);
            QString text;
            auto addLine = [&](std::uint16_t f) {
                FieldDesc* desc = m_volume.GetField(f);
                text += (desc ? desc->GetDisplayName() : QString()) + QStringLiteral(": ") + m_record.Format(f)
                        + QStringLiteral("\r\n");
            };
            for (std::uint16_t f = 1; f <= k; ++f)
                addLine(f);
            for (const std::uint16_t f : fields) {
                if (f == 0)
                    break;
                addLine(f);
            }
            edit->setPlainText(text);
        }
        long number = 0;
        for (const std::int32_t uid : *duplicates) {
            auto* item = new QListWidgetItem(QStringLiteral("Duplicate Record %1").arg(++number), list);
            // The uid goes with the row, because the caption holds only a running number.
            item->setData(Qt::UserRole, uid);
        }
    }
    list->setUpdatesEnabled(true);
    if (list->count() > 0)
        list->setCurrentRow(0);
}

void ShowDuplicatesDlg::OnUnhandledCommand(const CommandRecord& command)
{
    // Don't Add stores the options too; only the result differs, 1 or 0.
    if (command.id == kAdd || command.id == kDontAdd) {
        Store(*this);
        m_result = command.id == kAdd ? 1 : 0;
        OnOK();
        return;
    }
    const bool bView = command.id == kViewId || (command.id == kListId && IsDblClkNotify(command.code));
    if (!bView)
        return;
    auto* list = FindControlAs<QListWidget>(this, kListId);
    if (!list || !list->currentItem())
        return;
    const auto uid = list->currentItem()->data(Qt::UserRole).toInt();
    // Opening the record may outlast this dialog; the QPointer turns null when the dialog is
    // destroyed, and then no member may be touched.
    QPointer<ShowDuplicatesDlg> self(this);
    const int opened = Seam<DuplicateOpener>::Get().OpenDuplicate(m_volume.GetFileName(), m_volume.GetViewType(), uid);
    if (!self || opened == 0)
        return;
    // The opened record may no longer be a duplicate, so the old list cannot be kept.
    SearchDuplicates();
    if (DuplicateCount() == 0)
        EndWithoutDuplicates();
}

int CheckDuplicateRecord(Volume& volume, Record& record)
{
    QWidget* parent = QApplication::activeWindow();
    if (gShowDuplicatesOpen) {
        DuplicatesWarningDlg warning(parent);
        warning.Execute();
        return warning.GetResult();
    }
    gShowDuplicatesOpen = true;
    // Clears the flag on each way out, an exception included. Being declared before the dialog, it
    // is destroyed after it.
    struct Clear {
        ~Clear() { gShowDuplicatesOpen = false; }
    } clear;
    ShowDuplicatesDlg dialog(parent, volume, record);
    dialog.Execute();
    return dialog.GetResult();
}
