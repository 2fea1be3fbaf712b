#pragma once
// Messages to contacts' pagers through the paging program of the
// Preferences: its command template gets the service, the PIN and the
// message as separate arguments, so a comma or a quote in any of them stays
// inside its own argument. A contact's pager is the labelled phone whose
// caption names a pager; the caption is the service and the number the PIN.
#include "framework/dialogs/Dialog.h"

#include <QString>

class ContactView;

// The "Broadcast Paging" dialog: the message, remembered in [Phone Book] PagerMsg.
class BroadcastPagingDlg : public Dialog {
    Q_OBJECT
public:
    enum : unsigned { kTemplateId = 4687, kIdMessage = 1184 };
    static constexpr int kMessageLimit = 240;

    explicit BroadcastPagingDlg(QWidget* parent = nullptr);
    QString Message() const { return m_message; }

protected:
    unsigned InitControls() override;
    void OnUnhandledCommand(const CommandRecord& command) override;
    bool CheckOK() override;

private:
    void UpdateOK();
    QString m_message;
};

// The message with every character below 32 made a blank.
QString BlankControlCharacters(const QString& text);
// One page: the service and the PIN (as the reminder's pager action holds
// them, "service,PIN") and the message; true when the program ran well.
bool SendPagerMessage(QWidget* parent, const QString& serviceAndPin, const QString& message);
// One page to a service and PIN.
bool SendPage(QWidget* parent, const QString& service, const QString& pin, const QString& message);
// Broadcast Paging of the view's selected contacts, each paged one recorded in its history.
void BroadcastPaging(ContactView& view);
