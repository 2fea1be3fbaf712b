#include "browser/view/BrowseView.h"

#include "browser/view/BarLabel.h"
#include "browser/view/BrowseBar.h"
#include "browser/view/BrowseLinkCommands.h"
#include "browser/view/BrowseState.h"
#include "browser/view/BrowseViewTools.h"
#include "browser/view/RowFilter.h"
#include "browser/base/BrowserAssert.h"
#include "browser/base/BrowserSettings.h"
#include "browser/links/CopyRowsDlg.h"
#include "browser/grid/GridRowDrop.h"
#include "browser/layout/LayoutVol.h"
#include "browser/links/LinkOps.h"
#include "browser/view/RowCursor.h"
#include "browser/links/ShowLinksDlg.h"
#include "browser/view/TableDoc.h"
#include "browser/view/TableGrid.h"
#include "browser/view/ViewLayoutCommands.h"
#include "browser/view/ViewSortCommands.h"
#include "db/RowMove.h"
#include "db/Volume.h"
#include "framework/base/WinApp.h"
#include "framework/base/WinMessageEvent.h"
#include "framework/mdi/MDIChild.h"
#include "framework/mdi/MDIFrame.h"
#include "util/AppIdentity.h"
#include "util/MessageBox.h"
#include "util/ResString.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <QWidgetItem>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

namespace {

constexpr ErrorCode kSite = MakeErrorCode(kLibBrowser, kFileBrowseView, 0);

enum : unsigned {
    kDeleteQuestionId = 12993,   // "Delete selected %s?"
    kLayoutChangedId = 12893,    // "Layout "%s" has changed.  Save it now?"
    kTaggedRowsId = 12905,       // "%d %s tagged out of %ld"
    kRowsId = 12906,             // "%ld %s"
    kMovingId = 12913,
    kCopyingId = 12914,
    kCopyQuestionId = 12915,     // "Copy selected %s from "%s" to "%s"?"
    kMoveQuestionId = 12916,     // "Move selected %s from "%s" to "%s"?"
    kMsgAddOrEditOffer = 0x3213, // to the active MDI child before the record dialog runs
    kLinkToItselfId = 12984,     // "Cannot set a link to itself.  Skipping "%s"."
    kHookStatusId = 12986,       // "Current Hook for Links: %s."
};

constexpr int kHookStatusChars = 75;

QByteArray Utf8(const QString& text) { return text.toUtf8(); }

// The bar over the grid as a vertical box without margins or spacing lays
// them out, the grid stretching; a hidden bar takes no room.
std::unique_ptr<QVBoxLayout> MakeColumn(QWidget* bar, QWidget& grid)
{
    auto column = std::make_unique<QVBoxLayout>();
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (bar)
        column->addItem(new QWidgetItem(bar));
    column->addItem(new QWidgetItem(&grid));
    column->setStretch(column->count() - 1, 1);
    return column;
}

}  // namespace

// The hook in the main frame's date bar, or the date again without one.
void UpdateHookStatus()
{
    WinApp* app = WinApp::TheApp();
    if (!app)
        return;
    if (!AnyCurrentHook()) {
        app->SetDateBarText(std::nullopt);
        return;
    }
    QString text = FormatResString(kHookStatusId, GetCurrentHook().description.toUtf8().constData());
    if (text.size() > kHookStatusChars)
        text = text.left(kHookStatusChars) + QStringLiteral("...");
    app->SetDateBarText(text);
}

BrowseView::BrowseView(TableDoc& doc, BrowseViewTools& tools, QWidget* parent)
    : QWidget(parent), m_doc(doc), m_tools(tools), m_docAlive(&doc), m_layouts(GetLayoutVol())
{
    m_doc.AddView(this);
}

BrowseView::~BrowseView()
{
    // The bar goes back for the next view before the children go, without
    // the box's item that kept its hints.
    m_column.reset();
    m_rowsText = nullptr;
    BrowseBar::Keep(std::exchange(m_bar, nullptr));
    if (m_docAlive)
        m_docAlive->RemoveView(this);
}

Volume& BrowseView::GetVolume() const
{
    Volume* volume = m_doc.GetVolume();
    BrowserCheck(volume && volume->IsOpen(), kSite | __LINE__, "poVol && poVol->IsOpen()");
    return *volume;
}

bool BrowseView::Create()
{
    Volume& table = GetVolume();
    m_layouts.Attach(table, static_cast<std::int16_t>(m_doc.GetRecordType()));
    bool bNewBar = false;
    m_column.reset();
    m_bar = BrowseBar::Take(*this, &m_tools, bNewBar);
    if (bNewBar) {
        m_bar->setObjectName(QString::number(kBarId));
        QHBoxLayout& barRow = m_bar->Row();
        m_tools.AddTagButtons(*this, m_bar, &barRow);
        auto* rowsText = new BarLabel(m_bar);
        rowsText->setObjectName(QString::number(kRowsTextId));
        AddLayoutSortButtons(*this, m_bar, &barRow);
        barRow.addWidget(rowsText);
        barRow.addStretch();
        m_bar->SetFilled();
    }
    m_rowsText = m_bar->findChild<QLabel*>(QString::number(kRowsTextId), Qt::FindDirectChildrenOnly);
    m_grid = new TableGrid(this, this);
    m_grid->setObjectName(QString::number(kGridId));
    m_tools.RestoreFilter(*this);
    if (!ReadState())
        return false;
    m_grid->SetRowDragAllowed(m_doc.CanDragRows());
    return true;
}

void BrowseView::SetFilter(std::unique_ptr<RowFilter> filter) { m_filter = std::move(filter); }

bool BrowseView::IsBarVisible() const { return m_bar && !m_bar->isHidden(); }

void BrowseView::SetBarVisible(bool bVisible)
{
    if (!m_bar)
        return;
    m_bar->setHidden(!bVisible);
    // Out of sight the view is placed when it is shown.
    if (isVisible())
        LayOut();
}

void BrowseView::LayOut()
{
    if (!m_grid)
        return;
    const QRect area = rect();
    const bool bBar = m_bar && !m_bar->isHidden();
    // Where there is room for the bar's height and the grid's size hint the
    // box gives the bar that height and the grid the rest. (The box would
    // first ask the grid for its minimum size hint too, which measures its
    // scroll bars in the style at every new layout; a scroll area's minimum
    // is its scroll bars and frame, below its size hint.)
    const int barHeight = bBar ? QWidgetItem(m_bar).sizeHint().height() : 0;
    const int gridHint = std::max(m_grid->sizeHint().height(), m_grid->minimumHeight());
    if (area.height() < barHeight + gridHint) {
        MakeColumn(m_bar, *m_grid)->setGeometry(area);
        return;
    }
    if (bBar)
        m_bar->setGeometry(QRect(area.topLeft(), QSize(area.width(), barHeight).boundedTo(m_bar->maximumSize())));
    m_grid->setGeometry(QRect(QPoint(area.left(), area.top() + barHeight),
                              QSize(area.width(), area.height() - barHeight).boundedTo(m_grid->maximumSize())));
}

QVBoxLayout& BrowseView::Column() const
{
    if (!m_column) {
        m_column = std::make_unique<QVBoxLayout>();
        m_column->setContentsMargins(0, 0, 0, 0);
        m_column->setSpacing(0);
        // The items a layout makes: each keeps its widget's hints until the
        // widget's geometry is updated (a new text, font or content).
        if (m_bar)
            m_column->addItem(new QWidgetItemV2(m_bar));
        m_column->addItem(new QWidgetItemV2(m_grid));
        m_column->setStretch(m_column->count() - 1, 1);
    } else {
        // The box's own sums again, over what its items know now (the bar
        // shown or hidden among them).
        m_column->invalidate();
    }
    return *m_column;
}

QSize BrowseView::sizeHint() const { return m_grid ? Column().sizeHint() : QWidget::sizeHint(); }

QSize BrowseView::minimumSizeHint() const { return m_grid ? Column().minimumSize() : QWidget::minimumSizeHint(); }

void BrowseView::setVisible(bool bVisible)
{
    // Placed before the bar and the grid are shown, as a layout would be.
    if (bVisible)
        LayOut();
    QWidget::setVisible(bVisible);
}

void BrowseView::resizeEvent(QResizeEvent* event)
{
    LayOut();
    QWidget::resizeEvent(event);
}

bool BrowseView::EditRecord(RecordEditMode, const LinkInfo*) { return false; }

void BrowseView::NotifyTableChanged() { TableDoc::UpdateTemplateDocs(m_doc.GetDocTemplate(), GetVolume(), this); }

QString BrowseView::GetFindSection() { return m_doc.GetIniSection(); }

void BrowseView::OnUpdate(BrowseView* sender, const QString* hint)
{
    if (!hint || sender == this)
        return;
    if (hint->isEmpty() || *hint == GetVolume().GetName())
        Refresh();
}

void BrowseView::Refresh()
{
    ++m_rereads;
    (void)GetVolume().Refresh();   // a failure is shown inside; the grid shows what the table gives
    m_grid->Reload(false);
    UpdatePanes();
}

void BrowseView::RefreshAfterChange(bool bKeepCurrent)
{
    ++m_rereads;
    (void)GetVolume().Refresh();   // a failure is shown inside; the grid shows what the table gives
    m_grid->Reload(bKeepCurrent);
    UpdatePanes();
    NotifyTableChanged();
}

void BrowseView::OnNetworkRefresh()
{
    if (GetVolume().HasChanged())
        RefreshAfterChange(false);
}

int BrowseView::EditOrAddRecord(RecordEditMode mode)
{
    if (MDIFrame* frame = MDIFrame::GetMDIFrame()) {
        if (MDIChild* active = frame->ActiveChild()) {
            const std::intptr_t answer = SendWinMessage(active, kMsgAddOrEditOffer, static_cast<std::uintptr_t>(mode));
            if (answer != 0)
                return static_cast<int>(answer);
        }
    }
    if (mode == kEditCurrentRecord && !m_grid->GoToActiveRow())
        return 0;
    if (!EditRecord(mode, nullptr))
        return 0;
    RefreshAfterChange(true);
    return 1;
}

void BrowseView::OnDelete()
{
    const QString noun = m_grid->CountSelectedRows() > 1 ? m_doc.GetNounPlural() : m_doc.GetNounSingular();
    const QString text = FormatResString(kDeleteQuestionId, Utf8(noun).constData());
    if (ShowMessageBox(MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2, AppIdentity::Title(), text) == IDYES)
        DeleteSelectedRows();
}

void BrowseView::DeleteSelectedRows()
{
    m_grid->DeleteSelectedRows();
    UpdatePanes();
    NotifyTableChanged();
}

int BrowseView::AddLinkedRecord(BrowseView& source)
{
    if (!source.Grid().GoToActiveRow())
        return 1;
    Record& record = source.GetVolume().GetRecord();
    if (record.Read() != kDbOk)
        return 1;
    const LinkInfo link = source.GetDocument().GetLinkInfo(record);
    if (EditRecord(kAddNewRecord, &link))
        RefreshAfterChange(false);
    return 1;
}

bool BrowseView::ReadState()
{
    const std::optional<BrowseState> state = BrowseState::Read(GetVolume().GetBrowseStatePath());
    std::int32_t layoutUid = -1;
    if (state) {
        SetBarVisible(state->bBarVisible);
        layoutUid = state->layoutUid;
        m_layouts.SetDefaultUid(state->defaultLayoutUid);
    }
    std::unique_ptr<Layout> layout = m_layouts.LoadLayout(layoutUid, false);
    if (!layout)
        return false;
    m_grid->Create(std::move(layout));
    // Tags belong to the layout they were made in; without one none are restored.
    if (layoutUid == -1 || !state)
        m_grid->ClearTags();
    else if (!m_grid->ReadTags(state->tags))
        return false;
    UpdatePanes();
    return true;
}

bool BrowseView::WriteState()
{
    BrowseState state;
    state.bBarVisible = IsBarVisible();
    state.layoutUid = m_layouts.GetCurrentUid();
    state.defaultLayoutUid = m_layouts.GetDefaultUid();
    state.tags = m_grid->WriteTags();
    // A state that cannot be written never keeps the window open.
    (void)state.Write(GetVolume().GetBrowseStatePath());
    return true;
}

bool BrowseView::QuerySaveLayout()
{
    Layout& layout = m_grid->GetLayout();
    if (!layout.IsChanged())
        return true;
    const QString text = FormatResString(kLayoutChangedId, Utf8(layout.GetName()).constData());
    switch (ShowMessageBox(MB_YESNOCANCEL | MB_ICONEXCLAMATION | MB_DEFBUTTON2, AppIdentity::Title(), text)) {
    // A layout the user chose to keep that could not be stored (told inside)
    // keeps the window open rather than losing the changes.
    case IDYES: return m_layouts.SaveLayout(layout);
    case IDCANCEL: return false;
    default: return true;
    }
}

bool BrowseView::OnSaveViewState() { return QuerySaveLayout() && WriteState(); }

void BrowseView::OnSetHook()
{
    if (AnyCurrentHook()) {
        ClearCurrentHook();
    } else {
        if (!m_grid->GoToActiveRow())
            return;
        Record record(GetVolume());
        if (record.Read() != kDbOk)
            return;
        SetCurrentHook(m_doc.GetLinkInfo(record));
    }
    UpdateHookStatus();
}

void BrowseView::OnLinkToHook()
{
    if (!AnyCurrentHook())
        return;
    RowCursor cursor(*m_grid, RowCursor::kSelectedRows, false);
    if (!cursor.IsStarted())
        return;
    for (std::int32_t row = cursor.CurrentRow(); row >= 0; row = cursor.Next()) {
        const LinkInfo chain = m_doc.GetLinkInfo(GetVolume().GetRecord());
        if (chain.IsSame(GetCurrentHook())) {
            WarningBox(kLinkToItselfId, chain.description.toUtf8().constData());
            continue;
        }
        if (CreateLinkToHook(chain, true) != 0)
            break;
    }
}

bool BrowseView::CanAcceptRows(BrowseView& source)
{
    return source.GetDocument().GetRecordType() == m_doc.GetRecordType() &&
           source.GetVolume().GetName() != GetVolume().GetName();
}

bool BrowseView::AcceptRows(BrowseView& source, bool bMove)
{
    if (!CanAcceptRows(source) || !CopyRowsToTable(source, bMove, GetVolume()))
        return false;
    RefreshAfterChange(false);
    return true;
}

bool BrowseView::CopyRowsToTable(BrowseView& source, bool bMove, Volume& target)
{
    TableGrid& grid = source.Grid();
    TableDoc& doc = source.GetDocument();
    const QString noun = grid.CountSelectedRows() > 1 ? doc.GetNounPlural() : doc.GetNounSingular();
    const QString text = FormatResString(bMove ? kMoveQuestionId : kCopyQuestionId, Utf8(noun).constData(),
                                         Utf8(source.GetVolume().GetTitle()).constData(),
                                         Utf8(target.GetTitle()).constData());
    // While links are written the user chooses whether they go with the copies.
    bool bCopyLinks = false;
    if (GetCreateLinks() != 0) {
        bCopyLinks = true;
        if (!Seam<CopyRowsQuestion>::Get().Ask(&source, text, bCopyLinks))
            return false;
    } else if (ShowMessageBox(MB_YESNO | MB_ICONEXCLAMATION, AppIdentity::Title(), text) != IDYES) {
        return false;
    }
    RowCursor cursor(grid, RowCursor::kSelectedRows, false);
    if (!cursor.IsStarted())
        return false;
    Volume& from = source.GetVolume();
    // A move is journalled: it completes, or leaves the rows in the source alone.
    std::optional<RowMove> move;
    if (bMove && !move.emplace(from, target).Begin())
        return false;
    std::vector<std::int32_t> copied;
    std::vector<LinkInfo> movedLinks;   // a move's links go along once its copies are committed
    bool bCompleted = true;
    for (std::int32_t row = cursor.CurrentRow(); row >= 0; row = cursor.Next()) {
        Record& record = from.GetRecord();
        const LinkInfo sourceInfo = doc.GetLinkInfo(record);
        const int r = move ? move->Copy(record) : target.CopyRecord(record);
        if (r < 0)
            continue;   // the duplicate test refused this one
        if (r > 0) {
            bCompleted = false;
            break;
        }
        if (move && bCopyLinks)
            movedLinks.push_back(sourceInfo);
        if (!move && bCopyLinks) {
            LinkInfo targetInfo = sourceInfo;
            targetInfo.tableFile = target.GetName();
            targetInfo.uid = target.GetRecord().GetUid();
            if (!CopyLinks(sourceInfo, targetInfo)) {
                bCompleted = false;
                break;
            }
        }
        copied.push_back(sourceInfo.uid);
    }
    if (move) {
        if (!bCompleted || copied.empty() || !move->CommitCopies()) {
            move->Undo();
            return bCompleted && copied.empty();
        }
        for (std::size_t i = 0; i < movedLinks.size(); ++i) {
            LinkInfo targetInfo = movedLinks[i];
            targetInfo.tableFile = target.GetName();
            targetInfo.uid = move->Pairs()[i].second;
            if (!CopyLinks(movedLinks[i], targetInfo)) {
                move->Undo();
                return false;
            }
        }
        const bool bMoved = move->DeleteSources();
        source.RefreshAfterChange(false);
        return bMoved;
    }
    return !copied.empty() || bCompleted;
}

void BrowseView::OnExport() { m_tools.Export(*this); }

void BrowseView::OnShowLinks(bool bLinks)
{
    if (!m_grid->GoToActiveRow())
        return;
    Record record(GetVolume());
    if (record.Read() != kDbOk)
        return;
    const LinkInfo info = m_doc.GetLinkInfo(record);
    if (info.uid <= 0)
        return;
    LinkInfo chosen;
    (void)RunShowLinksDlg(this, info, bLinks, &chosen);   // Go To belongs to the application's link action
}

bool BrowseView::OnCommand(const CommandRecord& command)
{
    // Before the grid exists the view's commands are taken without effect.
    if (!m_grid)
        return FindCommandRow(m_tools.Commands(), command.id) != nullptr;
    return RunCommand(m_tools.Commands(), *this, command.id);
}

bool BrowseView::OnUpdateCommand(CommandUI& ui)
{
    if (!m_grid) {
        if (!FindCommandRow(m_tools.Commands(), ui.id))
            return false;
        ui.Enable(false);
        return true;
    }
    return UpdateCommand(m_tools.Commands(), *this, ui);
}

void BrowseView::AddCommandIds(std::vector<unsigned>& ids) { AppendCommandIds(m_tools.Commands(), ids); }

QString BrowseView::RowsText()
{
    const std::int32_t rows = m_grid->NumRows();
    const int tags = m_grid->NumTags();
    if (tags > 0) {
        const QString noun = tags == 1 ? m_doc.GetNounSingular() : m_doc.GetNounPlural();
        return m_tools.FilteredRowsText(
            *this, FormatResString(kTaggedRowsId, tags, Utf8(noun).constData(), static_cast<long>(rows)));
    }
    const QString noun = rows <= 1 ? m_doc.GetNounSingular() : m_doc.GetNounPlural();
    return m_tools.FilteredRowsText(*this, FormatResString(kRowsId, static_cast<long>(rows), Utf8(noun).constData()));
}

void BrowseView::UpdatePanes()
{
    if (m_rowsText && m_grid)
        m_rowsText->setText(RowsText());
    if (m_grid)
        UpdateLayoutSortPanes(*this);
}

bool BrowseView::event(QEvent* event)
{
    switch (event->type()) {
    // The bar's or the grid's size changed, or the bar came or went.
    case QEvent::LayoutRequest:
        LayOut();
        return true;
    // Shown by its window: what changed while it was out of sight.
    case QEvent::Show:
        LayOut();
        return QWidget::event(event);
    default:
        break;
    }
    if (event->type() != WinMessageEvent::EventType())
        return QWidget::event(event);
    auto* message = static_cast<WinMessageEvent*>(event);
    auto sourceView = [&]() -> BrowseView* {
        auto* block = static_cast<RowDropBlock*>(message->Pointer());
        return block && block->source ? dynamic_cast<BrowseView*>(block->source->parentWidget()) : nullptr;
    };
    switch (message->Message()) {
    case kMsgMayViewClose:
        message->SetResult(OnSaveViewState() ? 0 : 1);
        return true;
    case kMsgNetworkRefresh:
        OnNetworkRefresh();
        message->SetResult(1);
        return true;
    case kMsgRowsDragOver: {
        BrowseView* source = sourceView();
        message->SetResult(source && CanAcceptRows(*source) ? 1 : 0);
        return true;
    }
    case kMsgRowsDropped: {
        BrowseView* source = sourceView();
        const bool bMove = QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier);
        message->SetResult(source && AcceptRows(*source, bMove) ? 1 : 0);
        return true;
    }
    case TableGrid::kMsgCellDoubleClick:
        m_tools.OnGridDoubleClick(*this, static_cast<int>(message->WParam()),
                                          static_cast<std::int32_t>(message->LParam()));
        message->SetResult(1);
        return true;
    case kMsgDragCursorOne:
        message->SetResult(13955);
        return true;
    case kMsgDragCursorMany:
        message->SetResult(13956);
        return true;
    default:
        return QWidget::event(event);
    }
}
