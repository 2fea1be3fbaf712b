#pragma once
// The tabbed "To-Do" dialog: adds and edits to-dos of one to-do table, the
// description, priority and completed box on the dialog itself and the
// Dates, Reminder, Custom and Notes pages, over the record dialog base. The
// Reminder page is made at saving when the user never opened it, so that a
// new to-do gets the reminder [To-Do List] ReminderForNewTodos asks for.
#include "browser/dialog/DbDialog.h"
#include "framework/controls/CheckBox.h"
#include "framework/controls/ComboBox.h"
#include "framework/controls/StrBitmapCombo.h"
#include "modules/todos/TodosRec.h"

#include <memory>

class AlertsVol;
class TodosReminderDlg;

class AddTodosDlg : public DbDialog {
    Q_OBJECT
public:
    enum : unsigned {
        kTemplateId = 4703, kIdDescription = 1453, kIdPriority = 1451, kIdCompleted = 1459, kIdContact = 607,
    };
    enum : int { DATES_TAB = 0, REMINDER_TAB = 1, CUSTOM_TAB = 2, NOTES_TAB = 3 };
    static constexpr int kDescriptionLimit = 250;

    // From a browse view over a to-do table.
    AddTodosDlg(BrowseView& view, bool bNew, const LinkInfo* linkHook, bool bStartOnReminder,
                QWidget* parent = nullptr);
    // On a to-do table.
    AddTodosDlg(Volume& table, bool bNew, const LinkInfo* linkHook, bool bStartOnReminder, QWidget* parent = nullptr);
    ~AddTodosDlg() override;

    TodosRec& GetTodo() { return m_record; }
    Record& GetRecord() override { return m_record; }
    LinkInfo GetLinkInfo() override;
    // The reminders table, opened on first use; none when it does not open.
    AlertsVol* GetAlertsVol();
    TodosReminderDlg* GetReminderPage() const;
    bool IsReminderChanged() const { return m_bReminderChanged; }
    void SetReminderChanged() { m_bReminderChanged = true; }

    void RecordToControls(std::int16_t state) override;
    bool ControlsToRecord(bool bNew) override;
    bool SavePages() override;

protected:
    unsigned InitControls() override;
    void OnUnhandledCommand(const CommandRecord& command) override;

private:
    void AddPages();

    std::unique_ptr<AlertsVol> m_alerts;
    TodosRec m_record;
    ComboBox m_description;
    StrBitmapCombo m_priority;
    CheckBox m_completed;
    bool m_bStartOnReminder;
    bool m_bReminderChanged = false;
};
