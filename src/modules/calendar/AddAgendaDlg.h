#pragma once
// The tabbed "Activity" dialog: adds and edits activities of one AGENDA
// table, its description on the dialog itself and the Dates, Reminder and
// Notes pages, over the record dialog base (navigation, Add, Delete, Links,
// the tag box, the save under a record lock, links to the hook). Saving a
// new recurring activity makes its series; the Reminder page makes, changes
// or removes the activity's reminder row before the series is made, so that
// every occurrence gets a row of its own.
//
// The contact picker comes with the record pickers; until then the
// Contact... button keeps its place, disabled.
#include "browser/dialog/DbDialog.h"
#include "framework/controls/ComboBox.h"
#include "modules/calendar/AgendaRec.h"

class AgendaReminderDlg;
class AgendaVol;

class AddAgendaDlg : public DbDialog {
    Q_OBJECT
public:
    enum : unsigned {
        kTemplateId = 4748,
        kIdDescription = 1453,
        kIdContact = 607,
    };
    enum : int { DATES_TAB = 0, REMINDER_TAB = 1, NOTES_TAB = 2 };
    static constexpr int kDescriptionLimit = 250;

    // From a browse view over an agenda table.
    AddAgendaDlg(BrowseView& view, bool bNew, const LinkInfo* linkHook, bool bStartOnReminder,
                 QWidget* parent = nullptr);
    // On an agenda table; startRecord (borrowed, used once) fills a new activity.
    AddAgendaDlg(Volume& table, bool bNew, const LinkInfo* linkHook, bool bStartOnReminder,
                 const Record* startRecord = nullptr, QWidget* parent = nullptr);

    // Runs the dialog on the table; true when it changed activities. Tells the
    // calendar windows and the reminders of what it changed.
    static bool RunOnTable(Volume& table, bool bNew, const LinkInfo* linkHook, QWidget* parent);

    AgendaRec& GetActivity() { return m_record; }
    Record& GetRecord() override { return m_record; }
    LinkInfo GetLinkInfo() override;
    AgendaReminderDlg* GetReminderPage() const;
    // A reminder row was made, changed or deleted in this run.
    bool IsReminderChanged() const { return m_bReminderChanged; }
    void SetReminderChanged() { m_bReminderChanged = true; }

    void RecordToControls(std::int16_t state) override;
    bool ControlsToRecord(bool bNew) override;
    // Every page that was created, and the Reminder page in any case, from
    // the last to the first: the reminder row exists before the series.
    bool SavePages() override;
    // A member of a series asks which of the series to delete.
    bool DeleteCurrentRecord() override;

protected:
    unsigned InitControls() override;
    void OnUnhandledCommand(const CommandRecord& command) override;

private:
    void AddPages();

    AgendaRec m_record;
    ComboBox m_description;
    const Record* m_startRecord = nullptr;
    bool m_bStartOnReminder;
    bool m_bReminderChanged = false;
};
