#pragma once
// The to-do dialog's own pages: Dates (due or not, and the day entered),
// Reminder (the reminder controls for the to-do's own row) and Custom (the
// ten user fields under their folder's captions).
#include "framework/calendar/DateCombo.h"
#include "framework/controls/CheckBox.h"
#include "framework/controls/ComboBox.h"
#include "framework/controls/RadioGroup.h"
#include "framework/dialogs/PageTabDlg.h"
#include "framework/edits/ControlEdit.h"
#include "modules/calendar/ReminderCtls.h"

#include <array>

class AddTodosDlg;
class TodosRec;

class TodosPageDlg : public PageTabDlg {
    Q_OBJECT
public:
    explicit TodosPageDlg(const DialogTemplate& tmpl);

    AddTodosDlg& GetDlg() const;
    TodosRec& GetRecord() const;
    std::int16_t GetMode() const;
};

class TodosDatesDlg : public TodosPageDlg {
    Q_OBJECT
public:
    enum : unsigned { kTemplateId = 4744, kIdDueOn = 1460, kIdNoDueDate = 1461, kIdDate = 1452, kIdEntered = 1454 };

    TodosDatesDlg();
    void LoadPage(bool bFirst) override;
    bool ValidatePage() override;

protected:
    unsigned InitControls() override;
    void OnUnhandledCommand(const CommandRecord& command) override;

private:
    bool IsDue() const;
    DateCombo m_date;
    RadioGroup m_due;
};

class TodosReminderDlg : public TodosPageDlg {
    Q_OBJECT
public:
    enum : unsigned { kTemplateId = 4745 };

    TodosReminderDlg();
    void LoadPage(bool bFirst) override;
    bool ValidatePage() override;
    bool SavePage() override;
    ReminderCtls& Controls() { return m_ctls; }

protected:
    unsigned InitControls() override;
    void OnUnhandledCommand(const CommandRecord& command) override;

private:
    ReminderCtls m_ctls;
};

class TodosCustomDlg : public TodosPageDlg {
    Q_OBJECT
public:
    enum : unsigned { kTemplateId = 4746, kIdSetup = 95, kIdCaptionFirst = 2001, kIdText1 = 2013, kIdList1 = 2015 };
    static constexpr int kLimit = 25;

    TodosCustomDlg();
    void LoadPage(bool bFirst) override;
    bool ValidatePage() override;
    // Every caption from the folder (or the defaults); the lists take their captions' names.
    void RelabelControls();

protected:
    unsigned InitControls() override;
    void OnUnhandledCommand(const CommandRecord& command) override;

private:
    QString Caption(int nLabel) const;

    std::array<CheckBox, 2> m_checks;
    std::array<ControlEdit, 2> m_texts;
    std::array<ComboBox, 6> m_lists;
};
