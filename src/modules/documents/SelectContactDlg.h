#pragma once
// "Select Contact": the contacts of the default phone book in a list, by
// their summaries; OK keeps the chosen one's link descriptor. An empty or
// missing phone book shows "No Phone Book defined." and ends as cancelled.
#include "browser/links/LinkInfo.h"
#include "framework/dialogs/Dialog.h"

#include <vector>

class SelectContactDlg : public Dialog {
    Q_OBJECT
public:
    enum : unsigned { kTemplateId = 4723, kIdContacts = 2975 };

    explicit SelectContactDlg(QWidget* parent = nullptr);

    const LinkInfo& GetChosen() const { return m_chosen; }

protected:
    unsigned InitControls() override;
    bool CheckOK() override;

private:
    std::vector<LinkInfo> m_contacts;
    LinkInfo m_chosen;
};
