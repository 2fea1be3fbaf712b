#include "browser/commands/BrowseCommands.h"

#include "browser/view/BarToolButton.h"
#include "browser/view/BrowseBar.h"
#include "browser/view/BrowseView.h"
#include "browser/base/BrowserAssert.h"
#include "browser/base/BrowserSettings.h"
#include "browser/grid/GridRedrawLock.h"
#include "browser/print/ReportBridge.h"
#include "browser/print/ReportCommands.h"
#include "browser/view/RowCursor.h"
#include "browser/view/TableDoc.h"
#include "browser/view/TableGrid.h"
#include "db/Blob.h"
#include "db/Volume.h"
#include "framework/base/CommandTarget.h"
#include "framework/base/WndHelpers.h"
#include "framework/sound/SoundOutput.h"
#include "notes/RecordNotesDlg.h"
#include "util/Directories.h"
#include "util/MessageBox.h"
#include "util/ResString.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QBoxLayout>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QList>
#include <QPointer>
#include <QStyle>
#include <QVariant>

#include <algorithm>

namespace {

constexpr ErrorCode kSite = MakeErrorCode(kLibBrowser, kFileBrowseView, 0);

enum : unsigned {
    kTagLimitId = 12903,          // "The maximum number of tags allowed is %d."
    kReportExtId = 12927,         // "fp"
    kNoDefaultReportId = 12952,   // "Default report "%s" was not found."
    kNotesForId = 12954,          // "Notes for "
};

// The bar's tag buttons: command, tip, the picture standing in for its bitmap.
struct TagButton {
    unsigned id;
    const char* tip;
    QStyle::StandardPixmap icon;
};
constexpr TagButton kTagButtons[] = {
    {BrowseView::kCmdTagUntag, "Tag or untag the selected rows", QStyle::SP_DialogApplyButton},
    {BrowseView::kCmdPrevTag, "Go to the previous tag", QStyle::SP_ArrowUp},
    {BrowseView::kCmdNextTag, "Go to the next tag", QStyle::SP_ArrowDown},
    {BrowseView::kCmdUntagAll, "Untag all rows", QStyle::SP_DialogResetButton},
};

void Beep() { Seam<SoundOutput>::Get().Beep(); }

// The style draws its standard pictures from image files on every request:
// each window's bar would decode them again. They are kept on the style, so
// that they go with it.
QIcon TagButtonIcon(QStyle& style, std::size_t n)
{
    static constexpr char kKey[] = "_tessary_tag_icons";
    QVariant kept = style.property(kKey);
    if (!kept.canConvert<QList<QIcon>>()) {
        QList<QIcon> icons;
        for (const TagButton& b : kTagButtons)
            icons << style.standardIcon(b.icon);
        kept = QVariant::fromValue(icons);
        style.setProperty(kKey, kept);
    }
    return kept.value<QList<QIcon>>().value(static_cast<qsizetype>(n));
}

}  // namespace

void BrowseCommands::OnScrollBarChanged(BrowseView& view)
{
    // The control has the desktop's scroll bars; the choice only repaints.
    (void)GridCustScrollBar();
    view.Grid().viewport()->update();
}

void BrowseCommands::OnTagColorChanged(BrowseView& view)
{
    TableGrid& grid = view.Grid();
    GridRedrawLock lock(grid);
    grid.ColourTaggedRows();
}

bool BrowseCommands::CanGoToTag(BrowseView& view)
{
    TableGrid& grid = view.Grid();
    const int tags = grid.NumTags();
    return tags > 1 || (tags == 1 && !grid.Tags().IsRowTagged(grid.GetActiveRow()));
}

void BrowseCommands::OnGridDoubleClick(BrowseView& view, int col, std::int32_t row)
{
    if (row == TableGrid::kHeaderRow) {
        if (col >= 0)
            view.OnCommand(CommandRecord{BrowseView::kCmdSortBySelection, 0, nullptr});
        return;
    }
    // Whole columns selected: a double click there is no request to edit.
    if (view.Grid().IsAllRows())
        return;
    OnEdit(view);
}

void BrowseCommands::AddTagButtons(BrowseView&, QWidget* bar, QBoxLayout* row)
{
    for (std::size_t n = 0; n < std::size(kTagButtons); ++n) {
        const TagButton& b = kTagButtons[n];
        auto* button = new BarToolButton(bar);
        button->setObjectName(QString::number(b.id));
        button->setToolTip(QString::fromUtf8(b.tip));
        button->setIcon(TagButtonIcon(*bar->style(), n));
        button->setFocusPolicy(Qt::NoFocus);
        // The bar may go from view to view (BrowseBar): the click finds its view.
        const unsigned id = b.id;
        QObject::connect(button, &QAbstractButton::clicked, button, [button, id] {
            if (BrowseView* owner = BrowseBar::ViewOf(button))
                SendCommand(id, owner);
        });
        row->addWidget(button);
    }
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(bar->thread())) {
        QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, bar, [bar] {
            if (BrowseView* owner = BrowseBar::ViewOf(bar))
                UpdateTagButtons(*owner);
        });
    }
}

void BrowseCommands::UpdateTagButtons(BrowseView& view)
{
    // The buttons come before the grid exists.
    if (!view.findChild<TableGrid*>())
        return;
    for (const TagButton& b : kTagButtons) {
        auto* button = view.findChild<QAbstractButton*>(QString::number(b.id));
        if (!button)
            continue;
        CommandUI ui;
        ui.id = b.id;
        button->setEnabled(!view.OnUpdateCommand(ui) || ui.enabled);
    }
}

void BrowseCommands::OnEdit(BrowseView& view)
{
    if (view.Grid().GoToActiveRow())
        (void)view.EditOrAddRecord(kEditCurrentRecord);
}

void BrowseCommands::OnNotes(BrowseView& view)
{
    Volume& table = view.GetVolume();
    BrowserCheck(table.HasBlob(), kSite | __LINE__, "GetVolume()->HasBlob()");
    TableGrid& grid = view.Grid();
    if (!grid.GoToActiveRow())
        return;
    Record& record = table.GetRecord();
    if (record.Read() != kDbOk)
        return;
    const QString title = LoadResString(kNotesForId) + view.GetDocument().GetRecordDescription(record);
    Blob blob(record, table.BlobField());
    if (!RecordNotesDlg::Run(&view, blob, title, kMaxNotes, false))
        return;
    {
        GridRedrawLock lock(grid);
        grid.FillRows(-1);
    }
    view.NotifyTableChanged();
}

void BrowseCommands::OnTagUntag(BrowseView& view)
{
    TableGrid& grid = view.Grid();
    if (!grid.ToggleTags() && grid.Tags().IsFull())
        WarningBox(kTagLimitId, TagList::kMaxTags);
    view.UpdatePanes();
}

void BrowseCommands::OnUntagAll(BrowseView& view)
{
    view.Grid().ClearTags();
    view.UpdatePanes();
}

void BrowseCommands::OnNextTag(BrowseView& view, bool bNext)
{
    TableGrid& grid = view.Grid();
    if (!(bNext ? grid.NextTag() : grid.PrevTag()))
        Beep();
}

void BrowseCommands::OnShowButtonBar(BrowseView& view)
{
    // The view places its bar and grid again at once (a minimised window's
    // when it is shown again).
    view.SetBarVisible(!view.IsBarVisible());
}

void BrowseCommands::OnPrintWithDefaultReport(BrowseView& view)
{
    Volume& table = view.GetVolume();
    const QString name = (table.GetDefaultName() + QLatin1Char('.') + LoadResString(kReportExtId)).toUpper();
    const QString path = QDir(GetReportsDir()).filePath(name);
    if (!QFileInfo(path).isFile()) {
        WarningBox(kNoDefaultReportId, qUtf8Printable(QDir::toNativeSeparators(path)));
        return;
    }
    // Through the bridge: one session at a time, over the rows the user selected.
    ReportBridge::Get().RunReport(view, false, path, RowCursor::kSelectedRows);
}
