#pragma once
// The To-Do List's browse view: one to-do list in the record browser, in
// the folder browser's frame, with the to-do commands: Delete Completed,
// Mark Completed, the three priorities and Reminder. Its statuses follow
// today: once a minute it looks at the date, and a day other than the one
// its rows were read on (midnight passed, the machine slept, the clock was
// set) reads them again, so that Pending turns Overdue.
#include "browser/view/BrowseView.h"
#include "framework/base/Timer.h"

#include <QDate>

class TodosDoc;
class TodosVol;

class TodosView : public BrowseView {
public:
    static constexpr unsigned kCmdDeleteCompleted = 4810;
    static constexpr unsigned kCmdMarkCompleted = 4812;
    static constexpr unsigned kCmdPriority1 = 4813;
    static constexpr unsigned kCmdPriority3 = 4815;
    static constexpr unsigned kCmdReminder = 4892;
    static constexpr std::uint32_t kTickMs = 60000;

    explicit TodosView(TodosDoc& doc, QWidget* parent = nullptr);
    ~TodosView() override;

    // The to-do dialog; true when it saved or deleted to-dos.
    bool EditRecord(RecordEditMode mode, const LinkInfo* link) override;
    // The other to-do views, the calendar and the reminders.
    void NotifyTableChanged() override;

    bool OnCommand(const CommandRecord& command) override;
    bool OnUpdateCommand(CommandUI& ui) override;
    void AddCommandIds(std::vector<unsigned>& ids) override;
    std::span<const GridMenuItem> GetContextMenuItems() const override;

    TodosVol& GetTodos() const;
    void OnDeleteCompleted();
    void OnMarkCompleted();
    // Commands 4813-4815 store the priorities 0-2.
    void OnChangePriority(unsigned commandId);
    void OnReminder();
    // The minute's look at the date; true when the rows were read again.
    bool OnDateTick();

    // Rows of another to-do list by the browser's rule; one row of any other
    // kind makes a new to-do linked to its record.
    bool CanAcceptForeignRows(BrowseView& source);
    bool AcceptForeignRows(BrowseView& source);

protected:
    bool event(QEvent* event) override;

private:
    class DateTimer final : public Timer {
    public:
        explicit DateTimer(TodosView& view) : m_view(view) {}
        void OnTimer() override { (void)m_view.OnDateTick(); }

    private:
        TodosView& m_view;
    };

    DateTimer m_timer{*this};
    QDate m_readOn;
};

// Every To-Do List view but the sender re-reads its table.
void NotifyTodosChanged(const BrowseView* sender);
