#include "modules/reminders/PassedReminderQuestion.h"

#include "modules/reminders/PassedReminderDlg.h"

#include <QApplication>

namespace {

class AskWithDialog final : public PassedReminderQuestion {
public:
    bool KeepPassedReminder() override
    {
        // Without windows nobody can answer: a reminder is never lost to an
        // unseen question.
        if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
            return true;
        PassedReminderDlg dlg(GetModalOwner(nullptr));
        return dlg.Execute();
    }
};

}   // namespace

template <>
PassedReminderQuestion& Seam<PassedReminderQuestion>::Default()
{
    static AskWithDialog question;
    return question;
}
