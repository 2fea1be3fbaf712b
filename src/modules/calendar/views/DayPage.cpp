/*
 * Builds and runs the page of one day: a title bar, an optional list of untimed items, a splitter
 * band, the day grid and, if wanted, three small months at the right. One DayPlan holds the date,
 * slice and entries, and the grid and list both read it. A date change goes through GoToDate,
 * which settles open edits, moves the plan and then brings the months, title, grid and list into
 * line. The children talk to the page with window messages handled in event(). Measure has to run
 * before the title text is chosen, since it works out the width the long date needs.
 */
#include "modules/calendar/views/DayPage.h"
#include "modules/calendar/views/DayPagePrint.h"
#include "modules/calendar/views/DayTitleBar.h"
#include "modules/calendar/views/PrintMetrics.h"

#include "framework/base/ControlId.h"
#include "framework/base/WinApp.h"
#include "framework/base/WinMessageEvent.h"
#include "framework/calendar/FloatingCalendar.h"
#include "framework/paint/DrawHelpers.h"
#include "modules/calendar/CalendarSettings.h"
#include "modules/calendar/views/CalendarMessages.h"
#include "modules/calendar/views/DayGrid.h"
#include "modules/calendar/views/DayGridPainter.h"
#include "modules/calendar/views/DayItemList.h"
#include "modules/calendar/views/DayItemPopup.h"
#include "modules/calendar/views/ItemEditPane.h"
#include "modules/calendar/views/MiniMonth.h"
#include "modules/calendar/views/PopupItemList.h"
#include "util/IntlSettings.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>

#include <algorithm>
#include <tuple>

namespace {

// The ids, the offsets and m_months share one index: 0 is the month before, 1 the page's own
// month, 2 the month after.
constexpr unsigned kMonthIds[] = {DayPage::kPrevMonthId, DayPage::kMonthId, DayPage::kNextMonthId};
constexpr int kMonthOffsets[] = {-1, 0, 1};

// A screen of 480 lines or fewer gets the small months in 6-point Arial,
// spaced 2 pixels apart.
bool IsLowScreen(const QWidget* widget)
{
    const QScreen* screen = widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
    return screen != nullptr && screen->geometry().height() <= 480;
}

// Measuring a text shapes it, and a Week view measures each of its days'
// two dates again on every open: the widths measured in the last font are
// kept. Fonts are told apart by their key and the resolution (a font object
// must not outlive the application, a kept one would).
int MeasuredWidth(const QFont& font, const QWidget& widget, const QString& text)
{
    struct Widths {
        QString fontKey;
        int dpiX = 0;
        int dpiY = 0;
        QHash<QString, int> widths;
    };
    static Widths kept;
    constexpr qsizetype kMaxWidths = 256;
    const QString key = font.key();
    const int dpiX = widget.logicalDpiX(), dpiY = widget.logicalDpiY();
    // The size is checked before the lookup, so once 256 texts are kept the next call empties the
    // cache, even for a text it holds. That bounds its growth.
    if (kept.fontKey != key || kept.dpiX != dpiX || kept.dpiY != dpiY || kept.widths.size() >= kMaxWidths)
        kept = {key, dpiX, dpiY, {}};
    auto it = kept.widths.constFind(text);
    if (it == kept.widths.constEnd())
        it = kept.widths.insert(text, QFontMetrics(font).horizontalAdvance(text));
    return *it;
}

Date MonthFrom(const Date& date, int months)
{
    Date d = date;
    d.AddMonths(months);
    return d;
}

}   // namespace

DayPage::DayPage() = default;

DayPage::~DayPage()
{
    // A page whose Create stopped early has no complete state to store, so it leaves the settings
    // as they were.
    if (m_bCreated)
        StoreSettings();
}

std::unique_ptr<CalendarWnd> DayPage::Make(const SubViewArgs& args)
{
    auto page = std::make_unique<DayPage>();
    if (!page->Create(args.parent, args.controlId, args.date, args.entryFont, args.labelFont, args.volume,
                      args.bShowNextPrevMonths, false))
        return nullptr;
    return page;
}

bool DayPage::Create(QWidget* parent, unsigned id, const Date& date, const FontDesc& entryFont,
                     const FontDesc& labelFont, AgendaVol* volume, bool bShowSmallMonths, bool bWeekPane)
{
    if (volume == nullptr)
        return false;
    setParent(parent);
    SetControlId(this, id);
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent fills the whole page: the window paints nothing under it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves without a button reach the page too: the resize cursor over the splitter band.
    setMouseTracking(true);
    m_bShowSmallMonths = bShowSmallMonths;
    m_bWeekPane = bWeekPane;
    m_entryFont = entryFont;
    m_labelFont = labelFont;
    // The plan gets its date, slice and volume first, because the grid is created on it and the
    // small months take their volume and date from it.
    m_plan.Init(date, GetCalendarInt(bWeekPane ? kCalWeekDaySlice : kCalDaySlice), volume);

    m_grid = std::make_unique<DayGrid>();
    if (!m_grid->Create(this, kDayGridId, entryFont, m_plan, true, bWeekPane))
        return false;
    m_title = std::make_unique<DayTitleBar>();
    const QFont font = labelFont.MakeFont(*this);
    if (!m_title->Create(this, date.FormatShort(), kTitleBarId, &font, labelFont.Colour()))
        return false;
    if (m_bShowSmallMonths && !CreateMonths())
        return false;
    m_bCreated = true;
    // The order matters: Measure finds the width of the long date, Layout gives the title bar its
    // width, and UpdateTitle compares the two.
    Measure();
    Layout();
    UpdateTitle(false);
    return true;
}

bool DayPage::CreateMonths()
{
    for (std::size_t i = 0; i < m_months.size(); ++i) {
        auto month = std::make_unique<MiniMonth>(false);
        month->SetStyle(true, true);
        if (!month->Create(this, kMonthIds[i], MonthFrom(GetDate(), kMonthOffsets[i]), m_plan.GetVolume()))
            return false;
        if (IsLowScreen(this)) {
            QFont small(QStringLiteral("Arial"));
            small.setPointSize(6);
            month->setFont(small);
        }
        // Only the middle month marks the day; its neighbours are there for their month alone.
        if (i != 1)
            month->SetHideSelection(true);
        month->show();
        m_months[i] = std::move(month);
    }
    return true;
}

void DayPage::DestroyMonths()
{
    for (auto& month : m_months)
        month.reset();
}

void DayPage::SyncMonths(bool bRedraw)
{
    if (!m_bShowSmallMonths || !m_months[1])
        return;
    const Date day = GetDate();
    for (std::size_t i = 0; i < m_months.size(); ++i) {
        const Date want = MonthFrom(day, kMonthOffsets[i]);
        const Date shown = m_months[i]->GetDate();
        // The middle month has to follow the exact day, the outer ones only month and year. Going
        // from 3 May to 10 May sets the middle one and leaves April and June untouched.
        const bool bDiffers = i == 1 ? shown != want
                                     : shown.GetMonth() != want.GetMonth() || shown.GetYear() != want.GetYear();
        if (bDiffers)
            m_months[i]->SetDate(want, bRedraw);
    }
}

void DayPage::SyncFloatingCalendar()
{
    WinApp* app = WinApp::TheApp();
    QWidget* main = app ? app->GetMainWnd() : nullptr;
    // findChild matches by the meta-object: both classes carry their own, so
    // no other caption window or widget is taken for the pop-up calendar.
    auto* floating = main ? main->findChild<FloatingCalendar*>() : nullptr;
    MonthCalendar* month = floating ? &floating->Calendar() : nullptr;
    // A calendar already on the day is left alone.
    if (month != nullptr && month->GetDate() != GetDate())
        month->SetDate(GetDate(), true);
}

int DayPage::SideWidth() const
{
    // Zero without small months, which gives their space to the day. The extra 30 pixels are the
    // margins on both sides of a month; Layout puts 15 of them at the right.
    return m_bShowSmallMonths && m_months[0] ? m_months[0]->GetWidth() + 30 : 0;
}

void DayPage::Measure()
{
    const QFont font = m_labelFont.MakeFont(*this);
    m_titleWidth = MeasuredWidth(font, *this, GetDate().FormatLong()) + 2 * GetTitleBarMargin();
    // -1 marks the minimum width as out of date. MinimumWidth works it out when it is next asked
    // for, so a page that is never asked doesn't measure the short date for it.
    m_minimumWidth = -1;
    m_minimumSide = SideWidth();
    m_sidePanelHeight = m_bShowSmallMonths && m_months[0] ? 3 * m_months[0]->GetHeight() + 28 : 0;
}

int DayPage::MinimumWidth() const
{
    if (m_minimumWidth < 0) {
        const QFont font = m_labelFont.MakeFont(*this);
        // The least width still shows the short date beside the small months. The value is kept
        // until the next Measure, which each change of date or label font calls.
        m_minimumWidth = MeasuredWidth(font, *this, ShortDateText(GetDate())) + m_minimumSide;
    }
    return m_minimumWidth;
}

void DayPage::UpdateTitle(bool bRedraw)
{
    if (!m_title)
        return;
    // Zero means the long date has not been measured yet.
    if (m_titleWidth == 0)
        Measure();
    // The long date is used only when it is strictly narrower than the bar: at a needed width of
    // 210, a bar of 200 or 210 pixels gets the short one.
    m_title->SetText(m_titleWidth < m_title->width() ? GetDate().FormatLong() : ShortDateText(GetDate()), bRedraw);
}

DayItemList& DayPage::UntimedList()
{
    // The list is made on first use, so a day without untimed items needs no list window. Code
    // that must not create one tests m_list instead of calling this.
    if (!m_list) {
        m_list = std::make_unique<DayItemList>();
        (void)m_list->Create(this, kUntimedListId, m_entryFont, true, m_plan);
        m_list->hide();   // until the layout gives it a height
    }
    return *m_list;
}

void DayPage::Layout()
{
    if (!m_title || !m_grid)
        return;
    // What the page paints itself (its face, the splitter band, the line
    // beside the small months); its children repaint what they cover.
    const auto ownPicture = [this] { return std::tuple(size(), SplitterBand(), m_title->geometry(), m_bShowSmallMonths); };
    const auto before = ownPicture();
    const QRect c = rect();
    const int side = SideWidth();
    // The two columns left free between the day part and the side strip take the white and black
    // lines of paintEvent. With months 140 wide and a right edge of 799, the day part ends at 627,
    // the lines stand at 628 and 629, and the months start at 644.
    const int dayRight = c.right() - side - 2;
    const int dayWidth = std::max(0, dayRight - c.left() + 1);
    m_title->setGeometry(c.left(), c.top(), dayWidth, m_title->height());
    const int listTop = m_title->geometry().bottom() + 1;
    // A negative height means that the list sizes itself by its rows; a splitter drag puts a fixed
    // height here.
    int listHeight = m_untimedHeight;
    if (listHeight < 0) {
        const int left = c.bottom() + 1 - listTop;
        // Before the list exists the plan is counted instead, so that looking for items doesn't
        // create it.
        const int count = m_list ? m_list->Count() : static_cast<int>(m_plan.UntimedItems().size());
        // All rows show until they would take more than a quarter of the space below the title.
        // With 18-pixel rows, a 1-pixel frame and 600 pixels left, 3 items get 56 pixels, while 10
        // would need 182 and get 150.
        listHeight = count > 0 ? std::min(count * UntimedList().RowHeight() + 2 * UntimedList().frameWidth(), left / 4)
                               : 0;
    }
    // Room for the splitter band is kept below the list. The inner max holds the upper bound at
    // zero or more on a very low page, as std::clamp needs bounds in order.
    listHeight = std::clamp(listHeight, 0, std::max(0, c.bottom() + 1 - kSplitterBand - listTop));
    // A list that already exists is placed even at height zero, so that it gets hidden when its
    // last item goes.
    if (listHeight > 0 || m_list) {
        UntimedList().setGeometry(c.left(), listTop, dayWidth, listHeight);
        m_list->setVisible(listHeight > 0);
    }
    const int gridTop = listTop + listHeight + kSplitterBand;
    m_grid->setGeometry(c.left(), gridTop, dayWidth, std::max(0, c.bottom() + 1 - gridTop));
    if (m_bShowSmallMonths && m_months[0]) {
        const int w = m_months[0]->GetWidth();
        const int h = m_months[0]->GetHeight();
        const int x = c.right() - w - 15;
        const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
        const int g = screen != nullptr && screen->geometry().height() > 480 ? 14 : 2;
        // Each month has one gap above it: with a gap of 14 and a height of 130 the tops are at
        // 14, 158 and 302.
        for (int i = 0; i < 3; ++i)
            m_months[static_cast<std::size_t>(i)]->setGeometry(x, (i + 1) * g + i * h, w, h);
    }
    // A relayout that moved nothing (the untimed list refilled with as many
    // rows) leaves the page as it is painted.
    if (ownPicture() != before)
        update();
}

QRect DayPage::SplitterBand() const
{
    if (!m_title)
        return {};
    // The band is worked out from where the title and list now stand, not stored, so painting, hit
    // tests and dragging agree with the last layout. A hidden list counts as no height.
    const int top = m_title->geometry().bottom() + 1 + (m_list && m_list->isVisible() ? m_list->height() : 0);
    return QRect(0, top, m_title->width(), kSplitterBand);
}

void DayPage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    FillInBands(painter, rect(), kFaceGrey);
    const QRect band = SplitterBand();
    if (!band.isEmpty()) {
        // Black edges, a white line below the top one and a shadow above the
        // bottom one; each line one pixel high, filled (the raster engine
        // fills rectangles far faster than it strokes lines).
        const auto line = [&](int y, const QColor& colour) {
            painter.fillRect(QRect(band.left(), y, band.width(), 1), colour);
        };
        painter.fillRect(band, kFaceGrey);
        line(band.top() + 1, Qt::white);
        line(band.bottom() - 1, kShadowGrey);
        line(band.top(), Qt::black);
        line(band.bottom(), Qt::black);
    }
    if (m_bShowSmallMonths && m_title) {
        const int x = m_title->geometry().right() + 1;
        FillInBands(painter, QRect(x, 0, 1, height()), Qt::white);
        FillInBands(painter, QRect(x + 1, 0, 1, height()), Qt::black);
    }
}

void DayPage::resizeEvent(QResizeEvent* event)
{
    CalendarWnd::resizeEvent(event);
    // The layout comes first, as the choice between long and short date depends on the title bar's
    // new width.
    Layout();
    UpdateTitle(false);
}

void DayPage::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    if (event->button() != Qt::LeftButton || !SplitterBand().contains(p)) {
        CalendarWnd::mousePressEvent(event);
        return;
    }
    // Parented to the page, so Qt deletes it with the page; later drags use it again.
    if (m_feedback == nullptr) {
        // The black band that follows a splitter drag, made on the first drag.
        m_feedback = new QWidget(this);
        m_feedback->setObjectName(QStringLiteral("SplitterFeedback"));
        m_feedback->setAutoFillBackground(true);
        QPalette palette = m_feedback->palette();
        palette.setColor(QPalette::Window, Qt::black);
        m_feedback->setPalette(palette);
    }
    m_bSplitterDragging = true;
    m_splitterFeedback = QRect(SplitterBand().left(), p.y(), SplitterBand().width(), 4);
    m_feedback->setGeometry(m_splitterFeedback);
    m_feedback->show();
    m_feedback->raise();
    // With the mouse grabbed, moves and the release still arrive when the pointer leaves the page.
    // EndSplitterDrag gives it back.
    grabMouse();
}

void DayPage::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_bSplitterDragging) {
        setCursor(SplitterBand().contains(event->position().toPoint()) ? Qt::SizeVerCursor : Qt::ArrowCursor);
        CalendarWnd::mouseMoveEvent(event);
        return;
    }
    // The band can't rise into the title bar, and its 4 pixels stay above the page's foot. Nothing
    // is laid out during the drag; that waits for the release.
    const int y = std::clamp(static_cast<int>(event->position().y()), m_title->geometry().bottom() + 1, height() - 4);
    m_splitterFeedback.moveTop(y);
    m_feedback->setGeometry(m_splitterFeedback);
}

void DayPage::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_bSplitterDragging) {
        CalendarWnd::mouseReleaseEvent(event);
        return;
    }
    const int top = m_splitterFeedback.top();
    EndSplitterDrag();
    const int listTop = m_title->geometry().bottom() + 1;
    const int listBottom = listTop + (m_list && m_list->isVisible() ? m_list->height() : 0);
    // Dropping the band where the list already ends changes nothing, so a list that sizes itself
    // goes on doing so.
    if (top != listBottom) {
        // The dropped position becomes the fixed list height: with the list starting at 20, a
        // release at 120 stores 100. Layout may still clamp it on a low page.
        m_untimedHeight = top - listTop;
        Layout();
    }
}

void DayPage::EndSplitterDrag()
{
    if (!m_bSplitterDragging)
        return;
    // Cleared before the mouse is released, so an UngrabMouse event caused by that call finds no
    // drag and returns at once.
    m_bSplitterDragging = false;
    releaseMouse();
    m_feedback->hide();
}

void DayPage::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && m_bSplitterDragging) {
        EndSplitterDrag();
        return;
    }
    CalendarWnd::keyPressEvent(event);
}

void DayPage::focusInEvent(QFocusEvent* event)
{
    CalendarWnd::focusInEvent(event);
    if (m_grid)
        m_grid->setFocus(Qt::OtherFocusReason);
}

bool DayPage::event(QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::UngrabMouse) {
        // a lost capture ends a splitter drag without moving it
        if (event->type() == QEvent::UngrabMouse)
            EndSplitterDrag();
    }
    if (event->type() != WinMessageEvent::EventType())
        return CalendarWnd::event(event);
    auto* message = static_cast<WinMessageEvent*>(event);
    // The message counts as handled unless the default case sets the result back to 0 and passes
    // it to the base class.
    message->SetResult(1);
    switch (message->Message()) {
    case kMsgDatePicked:
        // A date equal to the page's own is ignored, so a small month reporting the day already
        // shown starts no reload.
        if (auto* date = static_cast<Date*>(message->Pointer()); date != nullptr && *date != GetDate())
            GoToDate(*date, true);
        return true;
    case kMsgMonthMoved:
        if (auto* date = static_cast<Date*>(message->Pointer()); date != nullptr) {
            // An outer month reports its own new month, which is turned back into the page's. If
            // the previous month moves from March to February, one month is added and the page
            // goes from April to March.
            Date result = *date;
            if (message->WParam() == kPrevMonthId)
                result.AddMonths(1);
            else if (message->WParam() == kNextMonthId)
                result.AddMonths(-1);
            if (result != GetDate())
                GoToDate(result, true);
        }
        return true;
    case kMsgCalTabFocus:
        // Tab moves between the two panes: from the list to the grid, from anywhere else to the
        // list, if there is one.
        if (message->WParam() == kUntimedListId)
            m_grid->setFocus(Qt::TabFocusReason);
        else if (m_list)
            m_list->setFocus(Qt::TabFocusReason);
        return true;
    case kMsgCalPaneFocus:
        // Passed on with the page's own id in place of the pane's, so the parent learns which page
        // has the focus.
        if (parentWidget())
            SendWinMessage(parentWidget(), kMsgCalPaneFocus, ControlId(this));
        return true;
    case kMsgCalRelayout:
        Layout();
        return true;
    default:
        message->SetResult(0);
        return CalendarWnd::event(event);
    }
}

void DayPage::SetEntryFont(const FontDesc& font)
{
    m_entryFont = font;
    m_grid->SetEntryFont(font);
    if (m_list)
        m_list->SetEntryFont(font);
    // The automatic list height is made of row heights, so a new font can move the splitter and
    // the grid.
    Layout();
}

// The grid's font is the answer once there is a grid; m_entryFont serves before that, and for
// creating the list later and for printing.
FontDesc DayPage::GetEntryFont() const { return m_grid ? m_grid->GetEntryFont() : m_entryFont; }

void DayPage::SetLabelFont(const FontDesc& font)
{
    m_labelFont = font;
    m_title->SetFont(font.MakeFont(*this), font.Colour(), false);
    Measure();
    UpdateTitle(false);
    Layout();
}

FontDesc DayPage::GetLabelFont() const { return m_labelFont; }

DayGrid* DayPage::GetDayGrid() const { return m_grid.get(); }

ControlEdit* DayPage::GetEditControl() const { return m_grid ? m_grid->GetEditControl() : nullptr; }

bool DayPage::IsEditing() const { return m_grid && m_grid->IsEditorShown(); }

void DayPage::ShowNextPrevMonths(bool bShow)
{
    if (bShow == m_bShowSmallMonths)
        return;
    m_bShowSmallMonths = bShow;
    if (bShow)
        CreateMonths();
    else
        DestroyMonths();
    // SideWidth and Measure read the months, so both must follow their creation or removal; Layout
    // then divides the page anew.
    Measure();
    Layout();
    if (bShow)
        m_grid->viewport()->update();
}

void DayPage::RefreshUntimedList()
{
    // Both ways end in a posted kMsgCalRelayout, so the new layout comes after this call has
    // returned, not within it.
    if (m_list)
        m_list->Refresh();   // lays the page out again
    else
        PostWinMessage(this, kMsgCalRelayout);   // a list where the day now has items
}

void DayPage::Reload()
{
    if (m_plan.Reload())
        m_grid->Repaint();
    RefreshUntimedList();
    // The open pop-up is filled again for its last slot. It closes itself if fewer than two
    // entries are left there.
    if (m_grid->IsPopupShown())
        m_grid->Popup().ShowForSlot(m_plan, DayItemPopup::kSlotShownLast);
}

bool DayPage::GoToDate(const Date& date, bool bUpdateNow)
{
    // The pop-up and any open edit are settled while the plan is still on the old day. After
    // SetDate the edited entry would no longer be among the plan's entries.
    m_grid->ClosePopup();
    if (m_grid->IsEditorShown())
        m_grid->AcceptEdit();
    bool bHad = m_plan.HasAny();
    if (!m_plan.SetDate(date))
        return false;
    // Either day having entries is enough to need a repaint: the old ones must go or the new ones
    // appear. Between two empty days the grid and list stay as they are.
    bHad = bHad || m_plan.HasAny();
    SyncMonths(bUpdateNow);
    SyncFloatingCalendar();
    // The title's width depends on the date's text, so it is measured again before the title is
    // chosen.
    Measure();
    UpdateTitle(bUpdateNow);
    if (bHad && bUpdateNow) {
        m_grid->viewport()->update();
        RefreshUntimedList();
    }
    return true;
}

void DayPage::GoPrevious() { GoToDate(GetDate() - 1, true); }
void DayPage::GoNext() { GoToDate(GetDate() + 1, true); }

std::uint32_t DayPage::GetSelectedUid(bool bCommit)
{
    // The open pop-up comes first, then the untimed list if it has the focus and a selected row,
    // and last the entry being edited or dragged in the grid. 0 means that nothing is selected.
    if (m_grid->IsPopupShown())
        return m_grid->Popup().List().GetSelectedUid();
    if (m_list && m_list->hasFocus() && m_list->GetCurSel() >= 0)
        return m_list->GetSelectedUid();
    if (!m_grid->IsEditorShown() && !m_grid->IsDraggingItem())
        return 0;
    const std::uint32_t uid = m_grid->EditorUid();
    // An activity just typed has no uid yet. With bCommit it is saved now and the uid from that is
    // returned; without it the caller gets 0.
    if (uid == 0 && bCommit)
        return m_grid->AcceptEdit();
    return uid;
}

CalendarItemKind DayPage::GetSelectedKind() const
{
    if (m_list && m_list->hasFocus() && m_list->GetCurSel() >= 0)
        return m_list->GetSelectedKind();
    // Also the answer when nothing is selected, so callers have to check the uid as well.
    return CalendarItemKind::Activity;
}

bool DayPage::SetTimeSlice(int slice, bool bKeepRepaintOff)
{
    if (slice == m_plan.GetSlice())
        return false;
    m_plan.SetSlice(slice);
    const DayGridGeometry before = m_grid->Geometry();
    const int row = m_grid->SelectionFirst() >= 0 ? m_grid->SelectionFirst() : before.topRow;
    // The selected row, or else the top one, is turned into a slot by the old geometry. After
    // FillRows the new geometry turns that slot back into a row, so the view stays at the same
    // time of day.
    const int slot = before.SlotOfRow(row);
    if (bKeepRepaintOff)
        m_grid->setUpdatesEnabled(false);
    m_grid->FillRows();
    const int newRow = m_grid->Geometry().RowOfSlot(slot);
    if (newRow >= 0) {
        m_grid->SetTopRow(newRow);
        m_grid->SelectRows(newRow, newRow);
    } else {
        // When the slot has no row in the new slice, the top row is scaled. Multiplying first
        // matters in whole numbers: from 15 to 30 minutes, row 21 becomes 21 * 15 / 30 = 10, while
        // 15 / 30 alone would give 0.
        m_grid->SetTopRow(before.topRow * before.slotSize / m_plan.GetSlotSize());
    }
    // Switching updates on again makes Qt repaint the grid once, with the new rows, top row and
    // selection all in place.
    if (bKeepRepaintOff)
        m_grid->setUpdatesEnabled(true);
    return true;
}

bool DayPage::ApplySettings()
{
    SetTimeSlice(GetCalendarInt(kCalDaySlice), false);
    ShowNextPrevMonths(GetCalendarInt(kCalShowNextPrevMonths) != 0);
    m_grid->Repaint();
    return true;
}

namespace {

bool SameFont(const FontDesc& a, const FontDesc& b)
{
    // A field missing from this comparison would not be saved when it alone changes, so a new font
    // property to be stored has to be added here.
    return a.faceName == b.faceName && a.bold == b.bold && a.italic == b.italic && a.pointSize == b.pointSize
           && a.colour == b.colour;
}

// Each setting is written only when it changed: a write replaces the whole
// file and syncs it, and most pages close with every setting as it was.
void StoreInt(CalendarIntSetting setting, int value)
{
    if (GetCalendarInt(setting) != value)
        SetCalendarInt(setting, value);
}

}   // namespace

void DayPage::StoreSettings() const
{
    // A pane of the week view has a slice setting of its own and leaves the small months setting
    // alone. The fonts below are shared by both kinds of page.
    if (m_bWeekPane) {
        StoreInt(kCalWeekDaySlice, m_plan.GetSlice());
    } else {
        StoreInt(kCalShowNextPrevMonths, m_bShowSmallMonths ? 1 : 0);
        StoreInt(kCalDaySlice, m_plan.GetSlice());
    }
    if (!SameFont(GetCalendarDayFont(), GetEntryFont()))
        SetCalendarDayFont(GetEntryFont());
    if (!SameFont(GetCalendarHeaderFont(), m_labelFont))
        SetCalendarHeaderFont(m_labelFont);
}

QString ShortDateText(const Date& date)
{
    // The year as the short date picture has it: four digits for "yyyy",
    // else its last two (never the year less 1900, which reads 100 for 2000).
    const bool bFullYear = GetIntlShortDate().contains(QStringLiteral("yyyy"), Qt::CaseInsensitive);
    const int year = date.GetYear();
    // Padded to two digits: 2005 gives 05 and 2000 gives 00.
    const QString yearText = bFullYear ? QString::number(year) : QStringLiteral("%1").arg(year % 100, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1, %2 %3, %4")
        .arg(Date::DayName(date.GetDayOfWeek(), false), Date::MonthName(date.GetMonth(), false))
        .arg(date.GetDay())
        .arg(yearText);
}

void DayPage::BeginPrinting(QPainter& painter, CalendarPrintInfo& info)
{
    // Kept for DrawForPrinting, which isn't given the print info, so this call must come first.
    m_bPrintBlankForms = info.bBlankForms;
    PreparePrintMetrics(*painter.device());
}

void DayPage::DrawForPrinting(QPainter& painter, const QRect& page)
{
    // Prints the plan as it stands, so the printed day and slice are those of the page.
    PrintDayPage(painter, page, m_plan, m_entryFont, m_labelFont, m_bShowSmallMonths, m_bPrintBlankForms);
}
