/*
 * Turns rows dragged from a browse grid into a copy to another folder's table. Two event routes,
 * the grid's private messages on the list widget and Qt's drag events on its viewport, each find
 * the dragging BrowseView and then use CanDrop and Drop. The only thing handed from CanDrop to
 * Drop is the list's selection, so a Drop counts on an earlier CanDrop having selected the target.
 */
#include "folders/FolderRowsDrop.h"

#include "browser/view/BrowseView.h"
#include "browser/grid/GridBase.h"
#include "browser/grid/GridRowDrop.h"
#include "browser/grid/GridRowsMime.h"
#include "browser/view/TableDoc.h"
#include "db/Volume.h"
#include "folders/FolderList.h"
#include "folders/FolderVol.h"
#include "framework/base/WinMessageEvent.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QListWidget>

namespace {

// Looks at the direct parent only: a grid nested deeper in its view gives null, which callers take
// as no source.
BrowseView* ViewOfGrid(const GridBase* grid)
{
    return grid ? dynamic_cast<BrowseView*>(grid->parentWidget()) : nullptr;
}

BrowseView* ViewOfMime(const QMimeData* mime)
{
    const auto* rows = qobject_cast<const GridRowsMime*>(mime);
    return rows ? ViewOfGrid(rows->Source()) : nullptr;
}

// The table's file name without directory and extension.
QString BaseName(const QString& file) { return QFileInfo(file).completeBaseName(); }

}  // namespace

// The list widget must exist before this object is made. Both widgets are filtered because the
// private messages go to the list, while Qt delivers drag events to the viewport.
FolderRowsDrop::FolderRowsDrop(FolderList& list) : m_list(list)
{
    QListWidget* widget = m_list.List();
    widget->installEventFilter(this);
    widget->viewport()->installEventFilter(this);
    widget->viewport()->setAcceptDrops(true);
}

FolderRowsDrop::~FolderRowsDrop() = default;

bool FolderRowsDrop::CanDrop(BrowseView& source, QPoint globalPos)
{
    const int index = m_list.ItemFromPoint(globalPos);
    if (index < 0 || source.GetDocument().GetRecordType() != static_cast<std::uint16_t>(m_list.GetRecordType()))
        return false;
    const QString file = m_list.GetItemFile(index);
    // Directory, extension and case are left out, so "data/CO1A2B.DB" and "co1a2b" count as one
    // table. A folder without a file yet passes.
    if (!file.isEmpty() && BaseName(file).compare(BaseName(source.GetVolume().GetName()), Qt::CaseInsensitive) == 0)
        return false;
    if (m_list.GetCurSel() != index) {
        const int old = m_list.GetCurSel();
        m_list.SetCurSel(index);
        if (old >= 0)
            m_list.InvalidateItem(old);
    }
    return true;
}

bool FolderRowsDrop::Drop(BrowseView& source, bool bMove)
{
    const std::int32_t uid = m_list.GetItemUid();
    if (uid == 0)
        return false;
    TableDoc& doc = source.GetDocument();
    // A separate volume is switched to the target folder, so the source window's own table stays
    // where it is. "folder" only borrows it; "table" keeps ownership until the return.
    std::unique_ptr<Volume> table = doc.CreateVolume();
    auto* folder = dynamic_cast<FolderVol*>(table.get());
    if (!folder)
        return false;
    bool bDone = false;
    if (folder->OpenFolder(uid, m_list.GetRecordType()) && BrowseView::CopyRowsToTable(source, bMove, *folder)) {
        TableDoc::UpdateTemplateDocs(doc.GetDocTemplate(), *folder, nullptr);
        bDone = true;
    }
    if (folder->IsOpen())
        (void)folder->Close();   // reported inside; the rows are written either way
    return bDone;
}

bool FolderRowsDrop::eventFilter(QObject* watched, QEvent* event)
{
    QListWidget* widget = m_list.List();
    if (watched == widget && event->type() == WinMessageEvent::EventType()) {
        auto* message = static_cast<WinMessageEvent*>(event);
        if (message->Message() != kMsgRowsDragOver && message->Message() != kMsgRowsDropped)
            return false;
        const auto* block = static_cast<const RowDropBlock*>(message->Pointer());
        BrowseView* source = block ? ViewOfGrid(block->source) : nullptr;
        bool bAnswer = false;
        if (source && message->Message() == kMsgRowsDragOver)
            bAnswer = CanDrop(*source, block->globalPos);
        else if (source)
            bAnswer = Drop(*source, message->WParam() != 0);
        // Set even when no source was found, so the grid then reads 0, a refusal.
        message->SetResult(bAnswer ? 1 : 0);
        return true;
    }
    if (watched != widget->viewport())
        return false;
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        BrowseView* source = ViewOfMime(drag->mimeData());
        if (!source)
            return false;   // not rows of a grid: the list's own handling
        if (CanDrop(*source, widget->viewport()->mapToGlobal(drag->position().toPoint())))
            drag->acceptProposedAction();
        else
            drag->ignore();
        // True also after a refusal, which keeps the list's own drag handling from running on grid
        // rows.
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        BrowseView* source = ViewOfMime(drop->mimeData());
        if (!source)
            return false;
        const bool bMove = drop->modifiers().testFlag(Qt::ShiftModifier);
        // CanDrop runs again at the release point, because Drop writes to the selected folder and
        // takes no position.
        if (CanDrop(*source, widget->viewport()->mapToGlobal(drop->position().toPoint())) && Drop(*source, bMove))
            drop->acceptProposedAction();
        else
            drop->ignore();
        return true;
    }
    default:
        return false;
    }
}
