#pragma once
// The Activity List: one calendar's activities as rows of the record
// browser, in the folder browser's frame. Everything common to browsing is
// the browse view's; this view adds the activity dialog for Add and Edit,
// Delete with the choice of a series, the Reminder command (also rows dropped
// on the tool bar's Reminder button), and rows of other records dropped on
// it, each becoming a new activity through its own dialog.
#include "browser/view/BrowseView.h"

class AgendaDoc;

class AgendaView : public BrowseView {
public:
    static constexpr unsigned kCmdReminder = 4892;

    explicit AgendaView(AgendaDoc& doc, QWidget* parent = nullptr);
    ~AgendaView() override;

    // The activity dialog at its first page; true when it saved or was closed with OK.
    bool EditRecord(RecordEditMode mode, const LinkInfo* link) override;
    // The other Activity Lists, the calendar windows and the reminders.
    void NotifyTableChanged() override;

    bool OnCommand(const CommandRecord& command) override;
    bool OnUpdateCommand(CommandUI& ui) override;
    void AddCommandIds(std::vector<unsigned>& ids) override;
    std::span<const GridMenuItem> GetContextMenuItems() const override;

    // The active row's activity at the dialog's reminder page.
    void OnReminder();
    // Several rows: the browse view's deletion; one: the series choice.
    void OnDeleteActivities();
    // Rows of activities are never dropped here; any other rows are.
    bool CanAcceptRows(BrowseView& source) const;
    // One activity dialog per dropped row: today, an hour from now.
    bool AcceptRows(BrowseView& source);

protected:
    bool event(QEvent* event) override;
};

// Every Activity List view: their own list.
std::vector<AgendaView*> LiveAgendaViews();
