#pragma once
// The "Call" page: who the call was with and when it started, and the
// contact it is linked to. A linked call shows the contact's texts
// read-only and offers the contact and its history.
#include "browser/links/LinkInfo.h"
#include "framework/calendar/DateCombo.h"
#include "framework/calendar/TimeCombo.h"
#include "framework/controls/ComboBox.h"
#include "framework/edits/ControlEdit.h"
#include "modules/phonelog/PhoneLogPageDlg.h"

class PhoneLogCallDlg : public PhoneLogPageDlg {
    Q_OBJECT
public:
    enum : unsigned {
        kTemplateId = 4753,
        kIdLastName = 1125, kIdFirstName = 1126, kIdCompany = 1127, kIdPhone = 1133, kIdTitle = 1162,
        kIdLastNameText = 2703, kIdFirstNameText = 2704, kIdTitleText = 2705, kIdCompanyText = 2706,
        kIdPhoneText = 2708, kIdViewContact = 124, kIdSelectContact = 176, kIdHistory = 166,
        kIdDate = 1501, kIdTime = 1500,
    };

    PhoneLogCallDlg();

    // The call is with this contact: its link, and the texts that are given.
    void SetContact(const LinkInfo& link, const QString& last, const QString& first, const QString& title,
                    const QString& company, const QString& phone);
    bool IsLinked() const;

    void LoadPage(bool bFirst) override;
    void UpdatePage() override;
    bool ValidatePage() override;

protected:
    unsigned InitControls() override;
    void OnUnhandledCommand(const CommandRecord& command) override;

private:
    void ShowLinked(bool bLinked);
    void ViewContact();
    void SelectContact();
    void ContactHistory();

    ControlEdit m_lastName, m_firstName, m_company, m_phone;
    ComboBox m_title;
    DateCombo m_date;
    TimeCombo m_time;
    LinkInfo m_contact;
};
