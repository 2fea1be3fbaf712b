#include "app/ModuleToolBar.h"

#include "app/MainApp.h"
#include "browser/grid/GridBase.h"
#include "browser/grid/GridRowsMime.h"
#include "browser/links/LinkInfo.h"
#include "browser/links/LinkOps.h"
#include "folders/SelectFolderDlg.h"
#include "framework/base/DispatchGuard.h"
#include "framework/base/WinMessageEvent.h"
#include "util/ResString.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

#include <algorithm>

namespace {

// Calendar items: which button takes which kind of item.
enum class ItemRule { Always, CallBackOnly, ActivityOnly };
struct ItemDrop {
    unsigned commandId;
    ItemRule rule;
};
constexpr ItemDrop kItemDrops[] = {
    {4783, ItemRule::Always},        // Reminders view: the item's reminder
    {4789, ItemRule::Always},        // Create a reminder
    {4892, ItemRule::Always},        // Reminder
    {4800, ItemRule::CallBackOnly},  // Dial Contact: the call-back's contact
    {12972, ItemRule::Always},       // Set Hook
    {12973, ItemRule::Always},       // Link to Hook
    {13905, ItemRule::Always},       // Delete, with confirmation
    {13906, ItemRule::ActivityOnly}, // Notes
};

// Record rows: which button takes which rows, and the module whose record
// the drop makes.
enum class RowsRule { NotActivities, SingleRow };
// How the target's folder is chosen: none, or the "Select %s" dialog of the
// target's folders (the nouns' string ids and their texts;
// the singular also names the module's settings section).
struct FolderChoice {
    unsigned nounId = 0;
    unsigned pluralId = 0;
    const char* noun = nullptr;
    const char* plural = nullptr;
};
struct RowsDrop {
    unsigned commandId;
    RowsRule rule;
    int targetViewType;
    FolderChoice folder = {};
};
constexpr int kContactViewType = 0;
constexpr int kTodoViewType = 1;
constexpr int kReminderViewType = 2;
constexpr int kActivityViewType = 3;
constexpr int kDocumentViewType = 5;
constexpr RowsDrop kRowsDrops[] = {
    {4779, RowsRule::NotActivities, kActivityViewType},   // Calendar view: a new activity
    {4780, RowsRule::NotActivities, kActivityViewType},   // Activity List view
    {4781, RowsRule::SingleRow, kContactViewType, {4866, 4867, "Phone Book", "Phone Books"}},   // a linked contact
    {4782, RowsRule::SingleRow, kTodoViewType, {4870, 4871, "To-Do List", "To-Do Lists"}},      // a linked to-do
    {4783, RowsRule::SingleRow, kReminderViewType},       // Reminders view: a linked reminder
    {4789, RowsRule::SingleRow, kReminderViewType},       // Create a reminder
    {4784, RowsRule::SingleRow, kDocumentViewType},       // Document Manager view: a linked document
};

const RowsDrop* FindRowsDrop(unsigned commandId)
{
    const auto* drop = std::ranges::find(kRowsDrops, commandId, &RowsDrop::commandId);
    return drop == std::end(kRowsDrops) ? nullptr : drop;
}

QString Text(unsigned id, const char* fallback)
{
    const QString text = LoadResString(id);
    return text.isEmpty() ? QString::fromUtf8(fallback) : text;
}

// The module whose hook takes the drop: the calendar makes its activities
// itself; activities and to-dos dropped on the reminders run their own
// module's reminder step. None: the rows become a linked record.
int HookViewType(const RowsDrop& drop, const RecordRows& rows)
{
    if (drop.targetViewType == kActivityViewType)
        return kActivityViewType;
    if (drop.targetViewType == kReminderViewType &&
        (rows.viewType == kActivityViewType || rows.viewType == kTodoViewType))
        return rows.viewType;
    return -1;
}

} // namespace

bool ModuleToolBar::AcceptsCalendarItem(unsigned commandId, CalendarItem item)
{
    const auto* drop = std::ranges::find(kItemDrops, commandId, &ItemDrop::commandId);
    if (drop == std::end(kItemDrops))
        return false;
    switch (drop->rule) {
    case ItemRule::Always: return true;
    case ItemRule::CallBackOnly: return item == CalendarItem::CallBack;
    case ItemRule::ActivityOnly: return item == CalendarItem::Activity;
    }
    return false;
}

ModuleToolBar::RowsAnswer ModuleToolBar::AcceptsRecordRows(unsigned commandId, int sourceViewType, int selectedRows)
{
    const RowsDrop* drop = FindRowsDrop(commandId);
    if (!drop)
        return RowsAnswer::AsSuperBar;
    const bool bAccept = drop->rule == RowsRule::NotActivities ? sourceViewType != kActivityViewType
                                                                : selectedRows == 1;
    return bAccept ? RowsAnswer::Accept : RowsAnswer::Refuse;
}

ModuleToolBar::ModuleToolBar() { setAcceptDrops(true); }

int ModuleToolBar::TargetViewType(unsigned commandId)
{
    const RowsDrop* drop = FindRowsDrop(commandId);
    return drop ? drop->targetViewType : -1;
}

bool ModuleToolBar::CanDropRecordRows(unsigned commandId, const RecordRows& rows)
{
    const RowsDrop* drop = FindRowsDrop(commandId);
    MainApp* app = MainApp::TheMainApp();
    if (!drop || !app ||
        AcceptsRecordRows(commandId, rows.viewType, static_cast<int>(rows.uids.size())) != RowsAnswer::Accept)
        return false;
    if (const int hook = HookViewType(*drop, rows); hook >= 0)
        return static_cast<bool>(app->GetViewModule(hook).dropRecordRows);
    // A linked record needs the target's record dialog and a source whose
    // records links can name.
    return app->HasModuleRecordDialog(drop->targetViewType) &&
           static_cast<bool>(app->GetViewModule(rows.viewType).makeVolume);
}

bool ModuleToolBar::DropRecordRows(unsigned commandId, const RecordRows& rows, QWidget* parent)
{
    if (!CanDropRecordRows(commandId, rows))
        return false;
    const RowsDrop& drop = *FindRowsDrop(commandId);
    MainApp& app = *MainApp::TheMainApp();
    if (const int hook = HookViewType(drop, rows); hook >= 0)
        return app.GetViewModule(hook).dropRecordRows(commandId, rows, parent);
    QString table;
    if (drop.folder.noun) {
        SelectFolderDlg dlg(parent, static_cast<std::int16_t>(drop.targetViewType), drop.folder.nounId,
                            Text(drop.folder.nounId, drop.folder.noun),
                            Text(drop.folder.pluralId, drop.folder.plural), QString::fromUtf8(drop.folder.noun));
        if (!dlg.Execute())
            return false;
        table = dlg.GetFileName();
    }
    // The dropped record, read again from its table: the link names what is
    // stored, and a record gone meanwhile makes nothing.
    LinkInfo source;
    source.tableFile = rows.tablePath;
    source.viewType = static_cast<std::int16_t>(rows.viewType);
    source.uid = rows.activeUid > 0 ? rows.activeUid : rows.uids.front();
    if (OpenLinkInfo(source, kLinkFillInfo) == 0)
        return false;
    return OpenLinkedRecord(0, drop.targetViewType, table, &source, kLinkOpenRecord) != 0;
}

bool ModuleToolBar::MayDrop(const QMimeData* mime, QPoint screenPoint, unsigned& commandId)
{
    commandId = CmdIdFromPoint(screenPoint);
    const std::optional<RecordRows> rows = RecordRowsMime::Take(mime);
    if (commandId == 0 || !rows)
        return false;
    if (AcceptsRecordRows(commandId, rows->viewType, static_cast<int>(rows->uids.size())) != RowsAnswer::AsSuperBar)
        return CanDropRecordRows(commandId, *rows);
    // The SuperBar's buttons act on the window the rows come from.
    const auto* ours = qobject_cast<const GridRowsMime*>(mime);
    GridBase* source = ours ? ours->Source() : nullptr;
    if (!source)
        return false;
    RowDragRecord record{nullptr, source->parentWidget(), screenPoint};
    return SendWinMessage(this, kMsgRowsDragOver, 0, &record) != 0;
}

void ModuleToolBar::dragEnterEvent(QDragEnterEvent* event)
{
    // Rows over the bar are followed button by button (the move that comes
    // with the enter decides); anything else is the frame's.
    if (RecordRowsMime::Has(event->mimeData())) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
        return;
    }
    event->ignore();
}

void ModuleToolBar::dragMoveEvent(QDragMoveEvent* event)
{
    unsigned id = 0;
    if (RecordRowsMime::Has(event->mimeData()) &&
        MayDrop(event->mimeData(), mapToGlobal(event->position().toPoint()), id)) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void ModuleToolBar::dropEvent(QDropEvent* event)
{
    unsigned id = 0;
    const QPoint screenPoint = mapToGlobal(event->position().toPoint());
    if (!MayDrop(event->mimeData(), screenPoint, id)) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    const std::optional<RecordRows> rows = RecordRowsMime::Take(event->mimeData());
    if (AcceptsRecordRows(id, rows->viewType, static_cast<int>(rows->uids.size())) == RowsAnswer::AsSuperBar) {
        const auto* ours = qobject_cast<const GridRowsMime*>(event->mimeData());
        RowDragRecord record{nullptr, ours->Source()->parentWidget(), screenPoint};
        SendWinMessage(this, kMsgRowsDropped, 0, &record);
        return;
    }
    // The drop's dialogs open after the drag has ended, not inside it.
    QPointer<ModuleToolBar> self(this);
    const RecordRows dropped = *rows;
    QMetaObject::invokeMethod(this, GuardedSlot([self, id, dropped] {
        if (self)
            DropRecordRows(id, dropped, self->window());
    }), Qt::QueuedConnection);
}
