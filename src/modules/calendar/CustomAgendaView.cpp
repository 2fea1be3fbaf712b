/*
 * Hosts one calendar sub-view (day, week, month or year) over the document's agenda volume, with a
 * strip of calendar tabs below it. Menu commands are looked up in kRows; notices from the date
 * controls, the tabs and the framework arrive as WinMessageEvent and are sorted in OnWinMessage.
 * Create has to succeed first, as it opens the folder and builds m_subView. Methods that act on an
 * item ask the sub-view for its uid, then stand the right table on that row before a dialog uses
 * it. Kind, folder and date are saved so that the next view can start from them.
 */
#include "modules/calendar/CustomAgendaView.h"

#include "browser/base/BrowserSettings.h"
#include "browser/links/LinkOps.h"
#include "browser/links/ShowLinksDlg.h"
#include "folders/FolderNameDlg.h"
#include "folders/FolderView.h"
#include "folders/ManageFoldersDlg.h"
#include "folders/MDIFolderBrowser.h"
#include "folders/OpenFolderDlg.h"
#include "framework/base/WaitCursor.h"
#include "framework/base/WinMessageEvent.h"
#include "framework/calendar/DatePickDlg.h"
#include "framework/edits/ControlEdit.h"
#include "framework/mdi/DocTemplate.h"
#include "framework/mdi/MDIFrame.h"
#include "framework/mdi/MenuResource.h"
#include "framework/stddialogs/FontDlg.h"
#include "modules/calendar/ActivityDelete.h"
#include "modules/calendar/ActivityTimes.h"
#include "modules/calendar/AddAgendaDlg.h"
#include "modules/calendar/AgendaDoc.h"
#include "modules/calendar/AgendaRec.h"
#include "modules/calendar/AgendaVol.h"
#include "modules/calendar/CalendarFilter.h"
#include "modules/calendar/CalendarItemOps.h"
#include "modules/calendar/CalendarSettings.h"
#include "modules/calendar/FindActivityDlg.h"
#include "modules/calendar/views/CalendarMessages.h"
#include "modules/calendar/views/CalendarPageSetupDlg.h"
#include "modules/calendar/views/CalendarPrintDlg.h"
#include "modules/calendar/views/CalendarPrinting.h"
#include "modules/calendar/views/CalendarSubViews.h"
#include "modules/calendar/views/DayGrid.h"
#include "modules/calendar/views/DayPlan.h"
#include "modules/calendar/views/DaySlots.h"
#include "modules/reminders/ReminderChangeNotice.h"
#include "util/ResString.h"

#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QResizeEvent>

namespace {

using View = CustomAgendaView;

constexpr unsigned kMsgDayPicked = 0x3668;     // a small month's date was picked
constexpr unsigned kMsgMonthScrolled = 0x36DE;
constexpr unsigned kEntryFontTitleId = 4949;
constexpr unsigned kLabelFontTitleId = 4950;

bool Editing(View& v) { return v.GetSubView() && v.GetSubView()->IsEditing(); }
bool HasSelection(View& v) { return v.HasSelection(); }
// SelectedKind answers Activity when there is no sub-view, so the kind alone does not prove that
// an activity is selected; the selection is asked first.
bool HasActivity(View& v) { return v.HasSelection() && v.SelectedKind() == CalendarItemKind::Activity; }
bool HasReminderItem(View& v) { return v.HasSelection() && v.SelectedKind() != CalendarItemKind::Activity; }
bool NotYear(View& v) { return v.GetKind() != CalendarViewKind::Year; }

template <CalendarViewKind K>
void SwitchTo(View& v) { (void)v.SwitchKind(K); }
template <CalendarViewKind K>
bool CanSwitchTo(View& v) { return v.CanShowKind(K); }
template <CalendarViewKind K>
bool IsKind(View& v) { return v.GetKind() == K; }

// The offset counts days from today: -1 is yesterday, 1 is tomorrow. Today is asked for on each
// call, so a window left open past midnight follows the new day.
template <int Offset>
void GoToDay(View& v) { v.GoToDateInView(GetToday() + Offset); }
template <int Offset>
bool IsDay(View& v) { return v.GetSubView() && v.GetSubView()->GetDate() == GetToday() + Offset; }

// With link creation turned on, a hook that is already set keeps the command enabled without a
// selection, because the command then clears the hook. Without a hook there must be an item to
// make into one.
bool CanSetHook(View& v) { return GetCreateLinks() != 0 && (AnyCurrentHook() || v.HasSelection()); }
bool IsHookSet(View&) { return AnyCurrentHook(); }
bool CanLinkToHook(View& v) { return AnyCurrentHook() && v.HasSelection(); }
// The link of a call back or birthday is its contact's, so the command then reads as the contact's
// history.
QString ShowLinksText(View& v)
{
    return v.SelectedKind() == CalendarItemKind::Activity ? QStringLiteral("Sho&w Link(s)...")
                                                          : QStringLiteral("Sho&w History...");
}

template <unsigned Id>
void Edit(View& v) { (void)v.EditCommand(Id); }
template <unsigned Id>
bool CanEdit(View& v) { return v.CanEditCommand(Id); }

// The command id is a template argument, so a row can point to plain functions and needs no
// captured state.
template <unsigned Id>
constexpr CommandRow<View> EditRow() { return {.id = Id, .run = Edit<Id>, .enabled = CanEdit<Id>}; }

// One table serves OnCommand, OnUpdateCommand and AddCommandIds, so a new command needs its row
// here and nothing in those three. The ids are the ones the menus use. Several ids may share one
// action: 4902, 12923, 57607 and 12924 all run OnPrintRange.
constexpr CommandRow<View> kRows[] = {
    {.id = 4912, .run = [](View& v) { v.ToggleTabs(); }, .checked = [](View& v) { return v.AreTabsShown(); }},
    {.id = 4907, .run = [](View& v) { v.OnNewCalendar(); },
     .enabled = [](View& v) { return v.GetTabs().GetTabCount() < GetFolderLimit(); }},
    {.id = 4908, .run = [](View& v) { v.OnOpenCalendar(); }},
    {.id = 4909, .run = [](View& v) { v.OnRenameCalendar(); }},
    {.id = 4911, .run = [](View& v) { v.OnManageCalendars(); }},
    {.id = 4902, .run = [](View& v) { v.OnPrintRange(); }},
    {.id = 12923, .run = [](View& v) { v.OnPrintRange(); }},
    {.id = 57607, .run = [](View& v) { v.OnPrintRange(); }},
    {.id = 12924, .run = [](View& v) { v.OnPrintRange(); }},
    {.id = 4905, .run = [](View& v) { v.OnPrintPreview(); }},
    {.id = 12951, .run = [](View& v) { v.OnPrintPeriod(false); }},
    {.id = 4904, .run = [](View& v) { v.OnPrintPeriod(true); }, .enabled = NotYear},
    {.id = 13889, .run = [](View& v) { (void)CalendarPageSetupDlg(&v).Execute(); }},
    {.id = 4886, .run = SwitchTo<CalendarViewKind::Day>, .enabled = CanSwitchTo<CalendarViewKind::Day>,
     .checked = IsKind<CalendarViewKind::Day>},
    {.id = 4887, .run = SwitchTo<CalendarViewKind::Week>, .enabled = CanSwitchTo<CalendarViewKind::Week>,
     .checked = IsKind<CalendarViewKind::Week>},
    {.id = 4888, .run = SwitchTo<CalendarViewKind::Month>, .enabled = CanSwitchTo<CalendarViewKind::Month>,
     .checked = IsKind<CalendarViewKind::Month>},
    {.id = 4889, .run = SwitchTo<CalendarViewKind::Year>, .enabled = CanSwitchTo<CalendarViewKind::Year>,
     .checked = IsKind<CalendarViewKind::Year>},
    {.id = 4895, .run = GoToDay<-1>, .checked = IsDay<-1>},
    {.id = 4896, .run = GoToDay<0>, .checked = IsDay<0>},
    {.id = 4897, .run = GoToDay<1>, .checked = IsDay<1>},
    {.id = 4898, .run = [](View& v) {
         // The sub-view decides how far a step goes. Its date is read back afterwards and shared,
         // so that a view created later starts on the same date.
         if (CalendarWnd* sub = v.GetSubView()) {
             sub->GoPrevious();
             SetSharedCalendarDate(sub->GetDate());
         }
     }},
    {.id = 4899, .run = [](View& v) {
         if (CalendarWnd* sub = v.GetSubView()) {
             sub->GoNext();
             SetSharedCalendarDate(sub->GetDate());
         }
     }},
    {.id = 4894, .run = [](View& v) { v.OnGoToDate(); }},
    {.id = 4900, .run = [](View& v) { v.OnEntryFont(); }, .enabled = NotYear},
    {.id = 4901, .run = [](View& v) { v.OnLabelFont(); }, .enabled = NotYear},
    {.id = 4914, .run = [](View& v) { v.OnToggleNextPrevMonths(); },
     .enabled = IsKind<CalendarViewKind::Day>,
     .checked = [](View& v) { return v.GetSubView() && v.GetSubView()->IsNextPrevMonthsShown(); }},
    {.id = 13908, .run = [](View& v) { v.Refresh(); }},
    {.id = 4891, .run = [](View& v) { v.SendToDayGrid(kMsgCalEditAccept); }, .enabled = Editing},
    {.id = 10324, .run = [](View& v) { v.SendToDayGrid(kMsgCalEditAccept); }},
    {.id = 4890, .run = [](View& v) { v.SendToDayGrid(kMsgCalEditCancel); }, .enabled = Editing},
    // The shared Edit menu's commands go to the in-place editor while it is open.
    EditRow<10334>(), EditRow<10335>(), EditRow<10336>(), EditRow<10337>(), EditRow<10338>(),
    EditRow<10340>(), EditRow<10461>(),
    {.id = 13903, .run = [](View& v) { v.AddEditActivity(0); }},
    {.id = 13904, .run = [](View& v) { v.OnEdit(); }, .enabled = HasSelection},
    {.id = 14112, .run = [](View& v) { v.OnEdit(); }},
    {.id = 13905, .run = [](View& v) { v.OnDelete(); }, .enabled = HasSelection},
    {.id = 13906, .run = [](View& v) { v.OnNotes(); }, .enabled = HasActivity},
    {.id = 4892, .run = [](View& v) { v.OnReminder(); }, .enabled = HasSelection},
    {.id = 4800, .run = [](View& v) { v.OnDialContact(); }, .enabled = HasReminderItem},
    {.id = 12972, .run = [](View& v) { v.OnSetHook(); }, .enabled = CanSetHook, .checked = IsHookSet},
    {.id = 12973, .run = [](View& v) { v.OnLinkToHook(); }, .enabled = CanLinkToHook},
    {.id = 12974, .run = [](View& v) { v.OnShowLinks(); }, .enabled = HasSelection, .text = ShowLinksText},
    {.id = 13901, .run = [](View& v) { v.OnFind(); }},
    {.id = 13028, .run = [](View& v) { v.OnSelectFilter(); }},
    {.id = 13029, .run = [](View& v) { v.OnModifyFilter(); }},
    {.id = 13030, .run = [](View& v) { v.OnShowAllRecords(); }},
};

}   // namespace

CustomAgendaView::CustomAgendaView(AgendaDoc& doc, QWidget* parent)
    : QWidget(parent)
    , m_doc(doc)
    , m_docAlive(&doc)
    , m_section(doc.GetIniSection())
{
    setFocusPolicy(Qt::StrongFocus);
}

CustomAgendaView::~CustomAgendaView()
{
    // The window's document may be gone before its view (the frame deletes
    // the document first).
    if (m_docAlive)
        m_doc.RemoveChangeListeners(this);
    // Runs with or without the document: the settings section was taken in the constructor.
    SaveState();
}

// Null both when the document has no volume and when its volume is not an agenda, so callers have
// to allow for null.
AgendaVol* CustomAgendaView::GetAgendaVolume() const { return dynamic_cast<AgendaVol*>(m_doc.GetVolume()); }

// A kind may have a row without a make function; such a kind cannot be shown, and its menu command
// is disabled through CanSwitchTo.
bool CustomAgendaView::CanShowKind(CalendarViewKind kind) const
{
    const SubViewRow* row = FindSubViewRow(kind);
    return row && row->make;
}

// Opens the last used folder, then builds the sub-view on the open volume, then the tabs, and lays
// them out. False means there is no usable view, and MakeCalendarView then discards the object.
bool CustomAgendaView::Create()
{
    AgendaVol* agenda = GetAgendaVolume();
    if (!agenda || !agenda->OpenFolder(GetLastFolder(m_section), AgendaVol::kViewType) || !agenda->IsOpen())
        return false;
    // OpenCalendar makes the same switch after opening a folder, so that the sub-view works on
    // index 0 in both cases.
    if (agenda->GetCurrentIndex() != 0)
        (void)agenda->SwitchToIndex(0);
    // The key's rule lets only 0 to 3 through, so the cast gets a valid kind; a stored 7 reads as
    // 0, the Day view.
    m_kind = static_cast<CalendarViewKind>(GetCalendarInt(kCalLastViewType));
    // A kind whose sub-view is not built yet shows the Day view.
    if (!CanShowKind(m_kind))
        m_kind = CalendarViewKind::Day;
    m_subView = CreateCalendarSubView(m_kind, this, GetSharedCalendarDate(), agenda);
    if (!m_subView)
        return false;
    // Tabs that cannot be created do not make Create fail: the view then works without them, which
    // is why m_bTabsCreated is tested before the strip is used for layout, saving or reloading.
    m_bTabsCreated = m_tabs.Create(&m_doc, this);
    if (m_bTabsCreated)
        m_tabs.setVisible(GetCalendarInt(kCalShowTabs) != 0);
    // The listener captures this, so the destructor has to remove it while the document lives;
    // otherwise a later change would call into a deleted view. It reloads the sub-view and makes
    // an open find dialog forget what it holds.
    m_doc.AddChangeListener(this, [this](const QString&) {
        if (m_subView)
            m_subView->Reload();
        if (m_find)
            m_find->Forget();
    });
    LayOut();
    return true;
}

void CustomAgendaView::LayOut()
{
    // Without a strip there is nothing to divide. The sub-view's geometry is then not set here.
    if (!m_subView || !m_bTabsCreated)
        return;
    const QRect client = rect();
    const int h = m_tabs.GetBarHeight();
    // The strip gets room only if it has not been hidden and is lower than the client area;
    // otherwise the sub-view takes the whole area. isHidden is used because isVisible would also
    // be false while a parent window is not shown yet, as it is when Create lays out.
    if (!m_tabs.isHidden() && h < client.height()) {
        m_tabs.setGeometry(client.left(), client.bottom() - h + 1, client.width(), h - 1);
        m_subView->setGeometry(client.left(), 0, client.width(), client.height() - h + 1);
    } else {
        m_subView->setGeometry(client);
    }
}

void CustomAgendaView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayOut();
}

void CustomAgendaView::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // Saving on focus makes the calendar, kind and date of the window last used the remembered
    // ones when several are open. The focus then moves on to the sub-view, where the keys are
    // needed.
    SaveState();
    if (m_subView)
        m_subView->setFocus();
}

void CustomAgendaView::SaveState()
{
    // With no tab there is no current calendar, and the folder stored before is kept. The index -1
    // stands for the current tab.
    if (m_bTabsCreated && m_tabs.GetTabCount() > 0)
        SetLastFolder(m_section, m_tabs.GetTabFolderId(-1));
    SaveViewState();
}

void CustomAgendaView::SaveViewState()
{
    (void)SetCalendarInt(kCalLastViewType, static_cast<int>(m_kind));
    if (m_subView)
        SetSharedCalendarDate(m_subView->GetDate());
}

bool CustomAgendaView::AreTabsShown() const { return m_bTabsCreated && !m_tabs.isHidden(); }

void CustomAgendaView::ToggleTabs()
{
    if (!m_bTabsCreated)
        return;
    // Reads the strip's own hidden state, the same test that LayOut makes, so the two agree even
    // while a parent is hidden.
    const bool bShow = m_tabs.isHidden();
    m_tabs.setVisible(bShow);
    (void)SetCalendarInt(kCalShowTabs, bShow ? 1 : 0);
    LayOut();
}

// Replaces the sub-view by one of the given kind on the same date. Answers 0 when that kind is
// already shown or there is no sub-view yet, and 1 once a switch was tried, even if the old
// sub-view had to stay.
int CustomAgendaView::SwitchKind(CalendarViewKind kind)
{
    if (kind == m_kind || !m_subView)
        return 0;
    m_kind = kind;
    (void)SetCalendarInt(kCalLastViewType, static_cast<int>(kind));
    // Taken from the old sub-view before it is replaced, as the new one has to open on this date.
    const Date date = m_subView->GetDate();
    SetSharedCalendarDate(date);
    std::unique_ptr<CalendarWnd> built = CreateCalendarSubView(kind, this, date, GetAgendaVolume());
    // The old sub-view is given up only when the new one exists, so m_subView does not become null
    // through a failed switch.
    if (built) {
        m_subView = std::move(built);   // the old sub-view's window goes with it
        m_subView->show();
        m_subView->setFocus();
        LayOut();
    } else {
        // Takes the kind back from the sub-view that stayed, so that m_kind matches what is on the
        // screen.
        m_kind = m_subView->GetViewKind();
    }
    return 1;
}

// The year view gives way to the day view first, so that the date picked is seen as a day. The
// date shared afterwards is the one the sub-view answers, not the one asked for.
void CustomAgendaView::GoToDateInView(const Date& date)
{
    if (m_kind == CalendarViewKind::Year)
        (void)SwitchKind(CalendarViewKind::Day);
    if (!m_subView)
        return;
    (void)m_subView->GoToDate(date, true);
    SetSharedCalendarDate(m_subView->GetDate());
}

// Shows the day and marks the activity in its grid. The kind is switched before the date is set,
// because the grid and its plan belong to the new sub-view. False when there is no grid or that
// day's plan does not hold the uid.
bool CustomAgendaView::SelectActivity(const Date& date, std::uint32_t uid)
{
    if (m_kind != CalendarViewKind::Day)
        (void)SwitchKind(CalendarViewKind::Day);
    GoToDateInView(date);
    DayGrid* grid = m_subView ? m_subView->GetDayGrid() : nullptr;
    if (!grid)
        return false;
    const bool bFound = grid->Plan().FindUid(uid);
    // Repainted whether the uid was found or not, since the plan was changed directly and not
    // through the grid.
    grid->Repaint();
    return bFound;
}

// The table is refreshed before the sub-view reloads from it; the other way round would show the
// old rows again. The tabs are reloaded too, in case the list of calendars has changed.
void CustomAgendaView::Refresh()
{
    if (!m_subView)
        return;
    WaitCursor wait;
    if (AgendaVol* agenda = GetAgendaVolume())
        (void)agenda->Refresh();
    m_subView->Reload();
    if (m_bTabsCreated)
        m_tabs.LoadFolders();
}

void CustomAgendaView::OpenCalendar(std::int32_t uid, bool bNewWindow)
{
    // The calendar shown until now is not stored as the last one: the one
    // opened takes its place at once (one write of the settings, not two).
    SaveViewState();
    // Written before a new window opens because that window is not given the uid: its Create asks
    // for the last folder and finds it here.
    SetLastFolder(m_section, uid);
    if (bNewWindow) {
        OpenTemplateView(m_doc.GetDocTemplate(), false);
        return;
    }
    AgendaVol* agenda = GetAgendaVolume();
    // When the folder does not open, the sub-view and the selected tab stay as they are.
    if (!agenda || !agenda->OpenFolder(uid, AgendaVol::kViewType))
        return;
    if (agenda->GetCurrentIndex() != 0)
        (void)agenda->SwitchToIndex(0);
    (void)m_filter.Clear(*agenda);   // a filter of the calendar shown before
    WaitCursor wait;
    if (m_subView)
        m_subView->Reload();
    // Selected at the end, once the calendar is really open. This is needed when the calendar was
    // picked in a dialog and not by its tab.
    m_tabs.SelectFolder(uid);
}

void CustomAgendaView::OnSelectFilter()
{
    AgendaVol* agenda = GetAgendaVolume();
    // The sub-view is reloaded only when the filter call answers true; a cancelled choice leaves
    // the display alone.
    if (agenda && m_filter.Select(this, *agenda))
        Refresh();
}

void CustomAgendaView::OnModifyFilter()
{
    AgendaVol* agenda = GetAgendaVolume();
    if (agenda && m_filter.Modify(this, *agenda))
        Refresh();
}

void CustomAgendaView::OnShowAllRecords()
{
    AgendaVol* agenda = GetAgendaVolume();
    if (agenda && m_filter.Clear(*agenda))
        Refresh();
}

void CustomAgendaView::OnNewCalendar()
{
    // Checked again although the menu row has the same condition, so that the limit also holds for
    // a direct call.
    if (m_tabs.GetTabCount() >= GetFolderLimit())
        return;
    FolderNameDlg dialog(this, m_doc, 0);
    if (!dialog.Execute())
        return;
    // This window gets its new tab directly; the others learn of the new calendar through the
    // notice that follows.
    m_tabs.AddFolderTab(dialog.GetName(), dialog.GetUid(), dialog.GetFileName());
    MDIFolderBrowser::NotifyFoldersChanged(AgendaVol::kViewType, this, false);
}

void CustomAgendaView::OnOpenCalendar()
{
    OpenFolderDlg dialog(this, m_tabs.GetTabFolderId(-1), AgendaVol::kViewType, m_doc.GetFolderNounId(),
                         m_doc.GetFolderNoun(), m_doc.GetFoldersNoun(), m_doc.GetIniSection());
    if (dialog.Execute())
        OpenCalendar(dialog.GetChosenUid(), dialog.IsNewWindow());
}

void CustomAgendaView::OnRenameCalendar()
{
    const std::int32_t uid = m_tabs.GetTabFolderId(-1);
    // Uid 0 names no calendar. It has to stop here, because FolderNameDlg is given 0 to create a
    // new one.
    if (uid == 0)
        return;
    FolderNameDlg dialog(this, m_doc, uid);
    if (!dialog.Execute() || !dialog.IsChanged())
        return;
    m_tabs.SetTabText(-1, dialog.GetName(), true);
    MDIFolderBrowser::NotifyFoldersChanged(AgendaVol::kViewType, this, false);
}

void CustomAgendaView::OnManageCalendars()
{
    // The view may be deleted while the dialog is up. The QPointer then reads null, and the method
    // leaves without touching a member.
    QPointer<CustomAgendaView> self(this);
    ManageFoldersDlg dialog(this, m_doc, m_tabs.GetTabFolderId(-1));
    if (!self)
        return;
    if (dialog.bFoldersChanged) {
        MDIFolderBrowser::NotifyFoldersChanged(AgendaVol::kViewType, this, true);
    }
    // -1 means that no calendar was chosen to open. The notice goes out first, so that the tabs
    // are up to date before the new calendar's tab is selected.
    if (dialog.uidToOpen != -1)
        OpenCalendar(dialog.uidToOpen, false);
}

void CustomAgendaView::ShowTabsMenu()
{
    static constexpr MenuItemDef kTabsMenu[] = {
        {0, 0, "Calendars"},
        {1, 4907, "&New Calendar..."},
        {1, 4909, "Ren&ame Calendar..."},
        {1, 4911, "&Manage Calendars..."},
        {1, 0, ""},
        {1, 4912, "&Show Calendars Tabs"},
    };
    // Registered at the first use and found again later, so the menu is defined once however often
    // it is shown.
    if (!HasMenuResource(kTabsMenuId))
        RegisterMenuResource(kTabsMenuId, kTabsMenu);
    const std::vector<QMenu*> menus = LoadMenuResource(kTabsMenuId, this);
    if (menus.empty())
        return;
    // Makes this window the active one before the menu runs, as the menu's commands are meant for
    // the calendar whose tabs were clicked.
    ActivateParentFrame(this);
    menus.front()->exec(QCursor::pos());
    // Freed once control is back in the event loop. Without this, each right click would leave
    // another set of menus behind.
    for (QMenu* menu : menus)
        menu->deleteLater();
}

void CustomAgendaView::OnPrintRange()
{
    if (!m_subView)
        return;
    CalendarPrintDlg dialog(this, *m_subView);
    if (!dialog.Execute())
        return;
    CalendarPrintRequest request;
    request.bBlankForms = dialog.m_bBlankForms;
    (void)PrintCalendarRange(*m_subView, dialog.m_from, dialog.m_to, request);   // the job reports its own failures
    m_subView->update();
}

void CustomAgendaView::OnPrintPeriod(bool bBlankForms)
{
    // A blank form cannot be printed for the year, which matches the disabled state of command
    // 4904. Printing the year with its entries goes through.
    if (!m_subView || (bBlankForms && m_kind == CalendarViewKind::Year))
        return;
    CalendarPrintRequest request;
    request.bBlankForms = bBlankForms;
    (void)PrintCalendarPeriod(*m_subView, request);
}

void CustomAgendaView::OnPrintPreview()
{
    if (m_subView)
        PreviewCalendarPeriod(*m_subView, this);
}

void CustomAgendaView::OnGoToDate()
{
    if (!m_subView)
        return;
    DatePickDlg dialog(this, m_subView->GetDate());
    if (dialog.Execute())
        GoToDateInView(dialog.GetChosenDate());
}

void CustomAgendaView::OnEntryFont()
{
    if (!m_subView || m_kind == CalendarViewKind::Year)
        return;
    FontDlg dialog(this, m_subView->GetEntryFont(), FontDlg::kEffectsAndColor, LoadResString(kEntryFontTitleId));
    if (!dialog.Execute())
        return;
    // Stored for views opened later, then set on this sub-view; other open windows are not told
    // here.
    SetCalendarDayFont(dialog.GetFontDesc());
    m_subView->SetEntryFont(dialog.GetFontDesc());
}

void CustomAgendaView::OnLabelFont()
{
    if (!m_subView || m_kind == CalendarViewKind::Year)
        return;
    FontDlg dialog(this, m_subView->GetLabelFont(), FontDlg::kEffectsAndColor, LoadResString(kLabelFontTitleId));
    if (!dialog.Execute())
        return;
    SetCalendarHeaderFont(dialog.GetFontDesc());
    m_subView->SetLabelFont(dialog.GetFontDesc());
}

void CustomAgendaView::OnToggleNextPrevMonths()
{
    if (!m_subView || m_kind != CalendarViewKind::Day)
        return;
    const bool bShow = !m_subView->IsNextPrevMonthsShown();
    m_subView->ShowNextPrevMonths(bShow);
    (void)SetCalendarInt(kCalShowNextPrevMonths, bShow ? 1 : 0);
}

void CustomAgendaView::SendToDayGrid(unsigned message)
{
    // Only the day and week views take the accept and cancel messages; in the other kinds the
    // command does nothing.
    if (m_kind != CalendarViewKind::Day && m_kind != CalendarViewKind::Week)
        return;
    if (DayGrid* grid = m_subView ? m_subView->GetDayGrid() : nullptr)
        (void)SendWinMessage(grid, message);
}

bool CustomAgendaView::EditCommand(unsigned id)
{
    // The editor is used only while an item is being edited; otherwise the command counts as not
    // handled.
    ControlEdit* edit = m_subView && m_subView->IsEditing() ? m_subView->GetEditControl() : nullptr;
    return edit && edit->OnEditCommand(id);
}

bool CustomAgendaView::CanEditCommand(unsigned id)
{
    ControlEdit* edit = m_subView && m_subView->IsEditing() ? m_subView->GetEditControl() : nullptr;
    if (!edit)
        return false;
    // The editor reports through a CommandUI, so a temporary one is filled in and only its enabled
    // flag is passed on.
    CommandUI ui;
    ui.id = id;
    edit->OnUpdateEditCommand(ui);
    return ui.enabled;
}

// --- The selected item ---------------------------------------------------

std::uint32_t CustomAgendaView::SelectedUid(bool bCommit) { return m_subView ? m_subView->GetSelectedUid(bCommit) : 0; }

CalendarItemKind CustomAgendaView::SelectedKind() const
{
    return m_subView ? m_subView->GetSelectedKind() : CalendarItemKind::Activity;
}

// An open in-place editor counts as a selection even if its entry has no uid yet. Callers
// therefore still have to test the uid for 0, as OnDelete does.
bool CustomAgendaView::HasSelection() { return m_subView && (m_subView->IsEditing() || SelectedUid(false) != 0); }

// A uid other than 0 edits that activity; 0 adds a new one, starting from the date and time
// selected in the sub-view.
void CustomAgendaView::AddEditActivity(std::uint32_t uid)
{
    AgendaVol* agenda = GetAgendaVolume();
    if (!agenda || !m_subView)
        return;
    if (uid != 0) {
        // FindUid answers 0 when it found the row and leaves the table standing on it, which
        // RunOnTable needs because it is given no uid.
        if (agenda->FindUid(static_cast<std::int32_t>(uid)) != 0)
            return;
        (void)AddAgendaDlg::RunOnTable(*agenda, false, nullptr, this);
        return;
    }
    // Holds only the starting values for the dialog. It is cleared first, so that no field of the
    // table's current row gets into the new activity.
    AgendaRec start(*agenda);
    start.Clear();
    (void)start.SetDate(FID_AGENDA_START_DATE, m_subView->GetDate());
    Time time = TimeOneHourFromNow();
    if (DayGrid* grid = m_subView->GetDayGrid()) {
        // Only a grid that has the focus says something about the time wanted. Its viewport is
        // tested too, as either of the two may hold the focus. Without focus the time is null,
        // with a selected row it is the time of that row's slot, and with no row selected it is a
        // default Time. A sub-view without a grid keeps the time one hour from now.
        if (!grid->hasFocus() && !grid->viewport()->hasFocus())
            time.SetNull();
        else if (grid->SelectionFirst() >= 0)
            time = SlotToTime(grid->Geometry().SlotOfRow(grid->SelectionFirst()));
        else
            time = Time();
    }
    (void)start.SetTime(FID_AGENDA_START_TIME, time);
    (void)start.SetShort(FID_AGENDA_VIEW, AgendaVol::kViewType);
    AddAgendaDlg dialog(*agenda, true, nullptr, false, &start, this);
    (void)dialog.Execute();
    // The flags decide who is told, not the result of Execute. Reminders and activities are
    // separate, so a change to one alone sends one notice.
    if (dialog.IsReminderChanged())
        NotifyAlertsChanged();
    if (dialog.IsChanged())
        NotifyAgendaChanged(nullptr);
}

void CustomAgendaView::OnEdit()
{
    // Asked with commit on, and before the kind is read, so that text still in the editor is
    // accepted first. A uid of 0 on an activity goes on to AddEditActivity as a new one.
    const std::uint32_t uid = SelectedUid(true);
    if (SelectedKind() == CalendarItemKind::Activity) {
        AddEditActivity(uid);
        return;
    }
    EditReminderContact(static_cast<std::int32_t>(uid), static_cast<int>(SelectedKind()), this);
}

void CustomAgendaView::OnDelete()
{
    if (!HasSelection())
        return;
    // Read without committing, because text typed into an item about to be deleted need not be
    // saved. A new entry that has no uid yet ends here.
    const std::uint32_t uid = SelectedUid(false);
    if (uid == 0)
        return;
    if (SelectedKind() != CalendarItemKind::Activity) {
        (void)DeleteReminderItem(static_cast<std::int32_t>(uid), static_cast<int>(SelectedKind()), this);
        return;
    }
    // Closes the in-place editor before the row goes, so that it cannot write to a deleted
    // activity. The uid was taken above and does not depend on the selection that is left.
    if (DayGrid* grid = m_subView->GetDayGrid())
        (void)SendWinMessage(grid, kMsgCalEditCancel);
    AgendaVol* agenda = GetAgendaVolume();
    if (!agenda || agenda->FindUid(static_cast<std::int32_t>(uid)) != 0)
        return;
    (void)DeleteActivity(*agenda, true, nullptr, this);
}

void CustomAgendaView::OnNotes()
{
    AgendaVol* agenda = GetAgendaVolume();
    // Commits an open edit first, so that the row read below for the title is the stored one.
    const std::uint32_t uid = SelectedUid(true);
    if (!agenda || uid == 0 || agenda->FindUid(static_cast<std::int32_t>(uid)) != 0)
        return;
    AgendaRec activity(*agenda);
    if (activity.Read() == kDbOk)
        EditActivityNotes(*agenda, QStringLiteral("Notes for ") + m_doc.GetRecordDescription(activity), this);
}

void CustomAgendaView::OnReminder()
{
    AgendaVol* agenda = GetAgendaVolume();
    const std::uint32_t uid = SelectedUid(true);
    if (!agenda || uid == 0)
        return;
    const bool bReminder = SelectedKind() != CalendarItemKind::Activity;
    if (bReminder) {
        std::optional<AlertsRec> row;
        // Called for its side effect: it leaves the shared reminders table on this row, where
        // EditActivityReminder expects it. The record itself is not used.
        if (!FindReminder(static_cast<std::int32_t>(uid), row))
            return;
    } else if (agenda->FindUid(static_cast<std::int32_t>(uid)) != 0) {
        return;
    }
    (void)EditActivityReminder(*agenda, bReminder, false, this);
}

void CustomAgendaView::OnDialContact()
{
    if (SelectedKind() != CalendarItemKind::Activity)
        DialReminderContact(static_cast<std::int32_t>(SelectedUid(true)), this);
}

// Fills info for the selected item. For a call back or birthday this is the contact behind the
// reminder, not the reminder row; for an activity the agenda is stood on the uid first, since
// GetAgendaItemLinkInfo describes the current row. False when nothing is selected or the row is
// not found.
bool CustomAgendaView::GetSelectedLinkInfo(LinkInfo& info, bool bCommit)
{
    const std::uint32_t uid = SelectedUid(bCommit);
    if (uid == 0)
        return false;
    if (SelectedKind() != CalendarItemKind::Activity) {
        std::optional<ContactVol> contact;
        return FindReminderContact(static_cast<std::int32_t>(uid), contact, &info);
    }
    AgendaVol* agenda = GetAgendaVolume();
    return agenda && agenda->FindUid(static_cast<std::int32_t>(uid)) == 0 && GetAgendaItemLinkInfo(info, *agenda, false);
}

void CustomAgendaView::OnSetHook()
{
    if (AnyCurrentHook()) {
        // A set hook is cleared whatever is selected, so an empty record is enough.
        ToggleHook(LinkInfo());
        return;
    }
    LinkInfo info;
    if (GetSelectedLinkInfo(info, true))
        ToggleHook(info);
}

void CustomAgendaView::OnLinkToHook()
{
    LinkInfo info;
    if (GetSelectedLinkInfo(info, true))
        LinkToCurrentHook(info);
}

void CustomAgendaView::OnShowLinks()
{
    LinkInfo info;
    if (GetSelectedLinkInfo(info, true))
        (void)RunShowLinksDlg(nullptr, info, true, nullptr);
}

void CustomAgendaView::OnFind()
{
    QPointer<CustomAgendaView> self(this);
    // Both callbacks go through the QPointer, so a view closed while the dialog is up answers with
    // no volume and false. The volume is asked for at each call and not kept.
    FindActivityDlg dialog([self]() -> Volume* { return self ? self->GetAgendaVolume() : nullptr; },
                           [self](const Date& date, std::int32_t uid) {
                               return self && self->SelectActivity(date, static_cast<std::uint32_t>(uid));
                           });
    // Lets the document's change listener reach the dialog while it runs.
    m_find = &dialog;
    (void)dialog.Execute();
}

// --- Messages and commands ---------------------------------------------

bool CustomAgendaView::OnWinMessage(WinMessageEvent& message)
{
    // Applies a change to the sub-view if there is one. The message counts as handled either way,
    // with result 1.
    const auto forward = [&](auto apply) {
        if (m_subView)
            apply(*m_subView);
        message.SetResult(1);
        return true;
    };
    switch (message.Message()) {
    case kMsgDayPicked:
    case kMsgMonthScrolled:
        if (message.Pointer())
            GoToDateInView(*static_cast<const Date*>(message.Pointer()));
        message.SetResult(1);
        return true;
    case WorkbookWin::kMsgTabSelected:
        // wParam is the tab's index, which is turned into the folder's uid. A double click takes
        // the same path but opens a new window.
        OpenCalendar(m_tabs.GetTabFolderId(static_cast<int>(message.WParam())), false);
        message.SetResult(1);
        return true;
    case WorkbookWin::kMsgTabDoubleClicked:
        OpenCalendar(m_tabs.GetTabFolderId(static_cast<int>(message.WParam())), true);
        message.SetResult(1);
        return true;
    case WorkbookWin::kMsgTabRightButton:
        ShowTabsMenu();
        message.SetResult(1);
        return true;
    case MDIFolderBrowser::kMsgFoldersChanged:
        if (m_bTabsCreated)
            m_tabs.LoadFolders();
        message.SetResult(1);
        return true;
    case kMsgNetworkRefresh:
        (void)m_doc.OnNetworkRefresh();
        message.SetResult(1);
        return true;
    case kMsgCalSetEntryFont:
        return forward([&](CalendarWnd& sub) {
            if (message.Pointer())
                sub.SetEntryFont(*static_cast<const FontDesc*>(message.Pointer()));
        });
    case kMsgCalSetLabelFont:
        return forward([&](CalendarWnd& sub) {
            if (message.Pointer())
                sub.SetLabelFont(*static_cast<const FontDesc*>(message.Pointer()));
        });
    case kMsgCalShowNextPrev:
        return forward([&](CalendarWnd& sub) { sub.ShowNextPrevMonths(message.WParam() != 0); });
    case kMsgCalSettingsChanged:
        return forward([](CalendarWnd& sub) { (void)sub.ApplySettings(); });
    default:
        // Not handled: event then passes the message on to QWidget.
        return false;
    }
}

bool CustomAgendaView::event(QEvent* event)
{
    if (event->type() == WinMessageEvent::EventType() && OnWinMessage(*static_cast<WinMessageEvent*>(event)))
        return true;
    return QWidget::event(event);
}

bool CustomAgendaView::OnCommand(const CommandRecord& command)
{
    // The range covers the shared Edit commands 10334 to 10340. 10461 lies outside it and goes to
    // the table, where EditCommand does nothing unless an item is being edited.
    if (command.id >= 10334 && command.id <= 10340 && !Editing(*this))
        return false;   // the Edit commands pass on unless an item is being edited
    return RunCommand<View>(kRows, *this, command.id);
}

bool CustomAgendaView::OnUpdateCommand(CommandUI& ui) { return UpdateCommand<View>(kRows, *this, ui); }

void CustomAgendaView::AddCommandIds(std::vector<unsigned>& ids) { AppendCommandIds<View>(kRows, ids); }

// Null for a document of another kind and when Create fails. The unique_ptr deletes a view that
// could not be set up; release hands a finished one to the caller.
QWidget* MakeCalendarView(Document* document, QWidget* parent)
{
    auto* doc = dynamic_cast<AgendaDoc*>(document);
    if (!doc)
        return nullptr;
    auto view = std::make_unique<CustomAgendaView>(*doc, parent);
    if (!view->Create())
        return nullptr;
    return view.release();
}

void RegisterCalendarMenus()
{
    // Each row gives the depth, the command id and the text. Id 0 marks a menu title, or a
    // separator when the text is empty; the rows of depth 2 belong to the title of depth 1 above
    // them. An id has to match its row in kRows to reach this view; 13888 and 13896 have no row
    // there.
    static constexpr MenuItemDef kCalendarMenu[] = {
        {0, 0, "&File"},
        {1, 57607, "&Print..."},
        {1, 12924, "Pre&view Report..."},
        {1, 12951, "Print with &Default Report"},
        {1, 4904, "Print &Blank Form"},
        {1, 4905, "Print Pre&view"},
        {1, 13889, "Page Set&up..."},
        {1, 13888, "Print Se&tup..."},
        {1, 0, ""},
        {1, 13896, "E&xit\tCtrl+Q"},
        {0, 0, "&Calendar"},
        {1, 13903, "&Add Activity...\tIns"},
        {1, 13904, "&Edit Activity...\tCtrl+E"},
        {1, 13905, "&Delete Activity\tCtrl+D"},
        {1, 13906, "&Notes...\tCtrl+N"},
        {1, 4892, "Re&minder..."},
        {1, 4800, "Dia&l Contact...\tCtrl+L"},
        {1, 0, ""},
        {1, 4891, "&Accept Changes"},
        {1, 4890, "&Cancel Changes"},
        {1, 0, ""},
        {1, 4886, "D&ay View"},
        {1, 4887, "Wee&k View"},
        {1, 4888, "&Month View"},
        {1, 4889, "&Year View"},
        {1, 0, ""},
        {1, 4895, "Goto Y&esterday"},
        {1, 4896, "Goto T&oday"},
        {1, 4897, "Goto Tomo&rrow"},
        {1, 4898, "Goto Pre&vious"},
        {1, 4899, "Goto Ne&xt"},
        {1, 4894, "&Goto Date..."},
        {1, 0, ""},
        {1, 13901, "&Find...\tCtrl+F"},
        {1, 13908, "&Refresh Window\tF5"},
        {1, 0, ""},
        {1, 12972, "Set &Hook"},
        {1, 12973, "Lin&k to Hook"},
        {1, 12974, "Sho&w Link(s)..."},
        {1, 0, ""},
        {1, 4902, "&Print..."},
        {1, 0, ""},
        {1, 0, "&Fonts"},
        {2, 4900, "Calendar &Entry..."},
        {2, 4901, "Calendar &Label..."},
        {1, 4914, "Show Ne&xt/Previous Months"},
        {1, 0, "Fi&lter"},
        {2, 13028, "&Select Filter..."},
        {2, 13029, "&Modify Filter..."},
        {2, 13030, "Show &All Records"},
        {1, 0, ""},
        {1, 4912, "&Show Calendars Tabs"},
        {1, 4907, "&New Calendar..."},
        {1, 4908, "Op&en Calendar..."},
        {1, 4909, "Ren&ame Calendar..."},
        {1, 4911, "&Manage Calendars..."},
    };
    RegisterMenuResource(CustomAgendaView::kMenuId, kCalendarMenu);
}
