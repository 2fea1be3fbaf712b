#pragma once
// The window of a due reminder: its message and the moment of its event, and
// OK, Snooze, Snooze All and Go To. It stays over the other programs' windows
// without taking the keyboard from the one being typed in, and only its
// buttons close it.
#include "browser/links/LinkInfo.h"
#include "framework/dialogs/Dialog.h"

class AlertsRec;

class ReminderNotifyDlg : public Dialog {
    Q_OBJECT
public:
    enum : unsigned {
        kTemplateId = 4705,
        kIdMessage = 1453,
        kIdNote = 1454,
        kIdSchedule = 1551,
        kIdOK = 101,
        kIdSnooze = 1504,
        kIdSnoozeAll = 1505,
        kIdGoTo = 159,
    };
    enum Result : int { kDismissed = 0, kSnoozed = 2, kAllSnoozed = 3, kOpen = 6 };

    // note: a line under the message (an action shown instead of carried out).
    ReminderNotifyDlg(QWidget* owner, AlertsRec& row, const QString& note = QString());

    int GetResultCode() const { return m_result; }
    // The record to open after a Go To; uid 0 when none.
    const LinkInfo& GetGoToLink() const { return m_goTo; }

    // The message as shown: the Message, else the caption of its type.
    static QString ShownMessage(const AlertsRec& row);
    // "(Scheduled for <date>[ at <time>])": the moment of the event.
    static QString ScheduleLine(const AlertsRec& row);

protected:
    unsigned InitControls() override;
    bool OnDialogCommand(const CommandRecord& command) override;
    bool CheckCancel() override { return false; }

private:
    void Finish(int result);
    void Snooze(int result);
    void GoTo();

    AlertsRec& m_row;
    QString m_note;
    int m_result = kOpen;
    LinkInfo m_goTo;
};
