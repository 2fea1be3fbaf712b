#pragma once
// The Calendar window's view: one calendar (a folder of activities, the
// AgendaDoc's AGENDA table) in one of four sub-views (Day, Week, Month,
// Year), with the tabs of the user's calendars along its bottom edge. It is
// the target of the Calendar menu: it switches and drives the sub-view,
// manages the calendars, navigates dates, sets fonts and hands the commands
// on the selected item to the item operations. The view state (calendar,
// kind, date) is saved on every activation and when the window closes, so
// that the next Calendar window opens where the user left.
#include "framework/base/CommandTable.h"
#include "framework/base/CommandTarget.h"
#include "modules/calendar/CalendarFilter.h"
#include "modules/calendar/CalendarTabs.h"
#include "modules/calendar/views/CalendarWnd.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class AgendaDoc;
class LinkInfo;
class AgendaVol;
class FindActivityDlg;

class CustomAgendaView : public QWidget, public CommandTarget {
public:
    static constexpr unsigned kTemplateId = 4612;
    static constexpr unsigned kMenuId = 14612;
    static constexpr unsigned kTabsMenuId = 4962;
    static constexpr unsigned kSubViewId = 1;

    CustomAgendaView(AgendaDoc& doc, QWidget* parent = nullptr);
    ~CustomAgendaView() override;

    // The window's creation: the calendar LastFolder names, its sub-view, its
    // tabs. False when no calendar opens or no sub-view can be built.
    bool Create();

    AgendaDoc& GetDocument() const { return m_doc; }
    AgendaVol* GetAgendaVolume() const;
    CalendarWnd* GetSubView() const { return m_subView.get(); }
    CalendarTabs& GetTabs() { return m_tabs; }
    CalendarViewKind GetKind() const { return m_kind; }

    void OpenCalendar(std::int32_t uid, bool bNewWindow);
    void GoToDateInView(const Date& date);
    // Answers 1 (also when the kind was already shown or could not be built).
    int SwitchKind(CalendarViewKind kind);
    bool CanShowKind(CalendarViewKind kind) const;
    // The Day view on the date with the activity selected in its day grid.
    bool SelectActivity(const Date& date, std::uint32_t uid);
    // uid 0: a new activity at the selected slot (or the sub-view's date).
    void AddEditActivity(std::uint32_t uid);
    void Refresh();
    // The last calendar, sub-view kind and date for the next window.
    void SaveState();
    void ToggleTabs();
    bool AreTabsShown() const;

    // Item commands.
    bool HasSelection();
    std::uint32_t SelectedUid(bool bCommit);
    CalendarItemKind SelectedKind() const;
    void OnEdit();
    void OnDelete();
    void OnNotes();
    void OnReminder();
    void OnDialContact();
    void OnSetHook();
    void OnLinkToHook();
    void OnShowLinks();
    void OnFind();
    bool GetSelectedLinkInfo(LinkInfo& info, bool bCommit);

    // Calendars.
    void OnNewCalendar();
    void OnOpenCalendar();
    void OnRenameCalendar();
    void OnManageCalendars();
    void OnPrintRange();
    void OnPrintPeriod(bool bBlankForms);
    void OnPrintPreview();
    // The calendar's filters: the activities the sub-views show.
    void OnSelectFilter();
    void OnModifyFilter();
    void OnShowAllRecords();
    const RowFilter* GetFilter() const { return m_filter.Get(); }
    void OnGoToDate();
    void OnEntryFont();
    void OnLabelFont();
    void OnToggleNextPrevMonths();
    void SendToDayGrid(unsigned message);
    bool EditCommand(unsigned id);
    bool CanEditCommand(unsigned id);

    bool OnCommand(const CommandRecord& command) override;
    bool OnUpdateCommand(CommandUI& ui) override;
    void AddCommandIds(std::vector<unsigned>& ids) override;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    // SaveState without the calendar: the sub-view kind and date.
    void SaveViewState();
    void LayOut();
    bool OnWinMessage(class WinMessageEvent& message);
    void ShowTabsMenu();

    AgendaDoc& m_doc;
    QPointer<QObject> m_docAlive;
    QString m_section;   // the document's settings section, kept for the view's last save
    CalendarViewKind m_kind = CalendarViewKind::Day;
    std::unique_ptr<CalendarWnd> m_subView;
    CalendarTabs m_tabs;
    bool m_bTabsCreated = false;
    QPointer<FindActivityDlg> m_find;
    CalendarFilter m_filter;
};

// The Calendar template's view over the document, or none when it cannot be made.
QWidget* MakeCalendarView(class Document* doc, QWidget* parent);
// Registers the Calendar menu.
void RegisterCalendarMenus();
