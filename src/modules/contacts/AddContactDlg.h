#pragma once
// The tabbed "Contact" dialog: a contact's names, title, company and call
// back on the dialog itself and the Work, Personal, Phones, Custom and Notes
// pages, over the record dialog base (navigation, Add, Duplicate, Delete,
// the tag box, the save under a record lock, links to the hook).
//
// Dial saves the contact without the after-save step and dials through the
// dialler (ContactDialHook); without a dialler every Dial button keeps its
// place, disabled. After every full save the speed-dial list follows the
// "Add to Speed Dial" boxes.
#include "browser/dialog/DbDialog.h"
#include "framework/calendar/DateCombo.h"
#include "framework/controls/CheckBox.h"
#include "framework/controls/ComboBox.h"
#include "framework/edits/ControlEdit.h"
#include "modules/contacts/ContactFields.h"
#include "modules/contacts/ContactRec.h"
#include "util/Date.h"

#include <array>

class ContactPhonesDlg;
class ContactVol;

class AddContactDlg : public DbDialog {
    Q_OBJECT
public:
    enum : unsigned {
        kTemplateId = 4700,
        kIdLastName = 1125, kIdFirstName = 1126, kIdCompany = 1127, kIdTitle = 1162, kIdCallBack = 1164,
        kIdReminder = 1166, kIdDial = 1245, kIdCompanyCaption = 1972, kIdCallBackDate = 2981,
    };
    enum : int { WORK_TAB = 0, PERSONAL_TAB = 1, PHONES_TAB = 2, CUSTOM_TAB = 3, NOTES_TAB = 4, NO_START_TAB = 5 };
    static constexpr unsigned kCallBackDateFirstId = 5155;   // "You must specify the call back date first."

    // The dialog on the view's table and current row (bNew: a new contact).
    AddContactDlg(BrowseView& view, bool bNew, const LinkInfo* linkHook, QWidget* parent = nullptr);
    // The dialog on a contact table without a view; startPage NO_START_TAB
    // keeps the page remembered for the Phone Book.
    AddContactDlg(ContactVol& table, bool bNew, const LinkInfo* linkHook, int startPage = NO_START_TAB,
                  QWidget* parent = nullptr);
    ~AddContactDlg() override;

    // Builds the dialog on the view and runs it modally; true when a contact
    // was saved or deleted.
    [[nodiscard]] static bool AddContactDlgFromView(BrowseView& view, bool bNew, const LinkInfo* linkHook);
    // The same on a table's current contact, from the page startPage.
    [[nodiscard]] static bool AddContactDlgFromTable(ContactVol& table, bool bNew, const LinkInfo* linkHook,
                                                     int startPage, QWidget* parent);

    ContactRec& GetContact() { return m_record; }
    Record& GetRecord() override { return m_record; }
    LinkInfo GetLinkInfo() override;
    ContactPhonesDlg* GetPhonesPage() const;
    // The folder's caption of user label n, as stored.
    QString UserLabel(int n);
    // The Work and Personal pages, when created, show their captions again.
    void ShowAddressLabels();

    // A reminder of the contact changed in this run: the calendar and the
    // reminders list have to be told by the caller.
    bool IsCallBackChanged() const { return m_bCallBackChanged; }
    bool IsBirthdayChanged() const { return m_bBirthdayChanged; }
    void SetBirthdayChanged() { m_bBirthdayChanged = true; }

    void RecordToControls(std::int16_t state) override;
    bool ControlsToRecord(bool bNew) override;
    // After the contact was written: its call back scheduled, moved or deleted.
    bool AfterSave() override;

protected:
    unsigned InitControls() override;
    void OnUnhandledCommand(const CommandRecord& command) override;

private:
    void AddPages();
    void UpdateCallBackControls();
    // Reminder...: the call back's reminder in the Reminder dialog.
    void OpenCallBackReminder();

    ContactRec m_record;
    int m_startPage;
    ControlEdit m_lastName;
    ControlEdit m_firstName;
    ControlEdit m_company;
    ComboBox m_title;
    CheckBox m_callBack;
    DateCombo m_callBackDate;
    Date m_loadedCallBack;
    std::array<bool, PHONE_SETUP_COUNT> m_loadedSpeedDial{};
    bool m_bCallBackChanged = false;
    bool m_bBirthdayChanged = false;
};

// Whether a contact dialog window exists (the Call dialog asks).
bool IsContactDlgOpen();
