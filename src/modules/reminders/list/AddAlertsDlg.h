#pragma once
// The tabbed "Reminder" dialog: adds and edits rows of the ALERTS table as
// records of their own. The message and the type are on the dialog itself;
// the Dates page holds the event's day and time and, for a row that is no
// member of a series, its frequency; the Custom page the reminder controls
// (always set): lead, pop-up, sound and action.
#include "browser/dialog/DbDialog.h"
#include "framework/controls/ComboBox.h"
#include "framework/controls/StrBitmapCombo.h"
#include "modules/reminders/AlertsRec.h"

class AlertsCustomDlg;
class AlertsVol;

class AddAlertsDlg : public DbDialog {
    Q_OBJECT
public:
    enum : unsigned { kTemplateId = 4704, kIdMessage = 1550, kIdType = 1200, kIdContact = 607 };
    enum : int { DATES_TAB = 0, CUSTOM_TAB = 1 };
    static constexpr int kMessageLimit = 250;

    // From the Reminders list.
    AddAlertsDlg(BrowseView& view, bool bNew, const LinkInfo* linkHook, QWidget* parent = nullptr);
    // On a reminders table.
    AddAlertsDlg(AlertsVol& table, bool bNew, const LinkInfo* linkHook, QWidget* parent = nullptr);

    AlertsRec& GetRow() { return m_record; }
    Record& GetRecord() override { return m_record; }
    LinkInfo GetLinkInfo() override;
    // The Custom page, when it was made.
    AlertsCustomDlg* GetCustomPage() const;

    void RecordToControls(std::int16_t state) override;
    bool ControlsToRecord(bool bNew) override;

protected:
    unsigned InitControls() override;
    void OnUnhandledCommand(const CommandRecord& command) override;

private:
    void AddPages();

    AlertsRec m_record;
    ComboBox m_message;
    StrBitmapCombo m_type;
};
