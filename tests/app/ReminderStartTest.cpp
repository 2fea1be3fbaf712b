// The reminder scan's timer made by the start-up and gone with the shut-down,
// and the Reminders Setup command giving the running timer its new period.
#include "TempHome.h"
#include "app/MainApp.h"
#include "app/MainFrame.h"
#include "framework/base/CommandTarget.h"
#include "modules/reminders/AlertScanTimer.h"
#include "modules/reminders/ReminderSettings.h"
#include "modules/reminders/RemindersSetupDlg.h"
#include "platform/ipc/IpcTestSupport.h"
#include "support/RecordingMessageBoxes.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The runtime directory and the home are in place before the test body constructs MainApp, and
// they outlive it.
class ReminderStartTest : public ::testing::Test {
protected:
    ScopedRuntimeDir runtime;
    TempHome home;
    RecordingMessageBoxes boxes;
};

// Answers the Reminders Setup dialog with a scan frequency once it is shown.
class SetupAnswerer {
public:
    // The setup command does not return while its dialog is open, so a 10 ms timer looks for the
    // dialog from inside that loop. bAnswered keeps it to one answer.
    explicit SetupAnswerer(const QString& minutes)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this, minutes] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* dlg = qobject_cast<RemindersSetupDlg*>(w);
                if (dlg == nullptr || !dlg->isVisible() || bAnswered)
                    continue;
                bAnswered = true;
                if (auto* edit = qobject_cast<QLineEdit*>(dlg->Item(RemindersSetupDlg::kIdScanFrequency)))
                    edit->setText(minutes);
                dlg->OnOK();
                // If OK leaves the dialog open, it is ended after five seconds with 99 so that the
                // test cannot hang. The guard turns null if the dialog has been deleted by then.
                QPointer<RemindersSetupDlg> guard(dlg);
                QTimer::singleShot(5000, [guard] { if (guard) guard->done(99); });
            }
        });
        m_timer.start(10);
    }
    bool bAnswered = false;

private:
    QTimer m_timer;
};

}   // namespace

TEST_F(ReminderStartTest, TheStartMakesTheScanTimerAndReminderSetupGivesItItsNewPeriod)
{
    constexpr unsigned kRemindersSetup = 4804;
    MainApp app;
    home.Install();
    ASSERT_TRUE(app.InitInstance());
    AlertScanTimer* timer = app.GetReminderScanTimer();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(AlertScanTimer::GetReminderScanTimer(), timer);
    EXPECT_TRUE(timer->IsStarted());
    // The setting is in minutes and the timer runs in milliseconds, so 3 minutes becomes 180000.
    EXPECT_EQ(timer->GetInterval(), static_cast<std::uint32_t>(GetScanFrequency()) * 60000u);

    CommandUI ui;
    ui.id = kRemindersSetup;
    RouteUpdateCommand(ui, app.GetFrame());
    EXPECT_TRUE(ui.handled);
    EXPECT_TRUE(ui.enabled);
    // Must exist before RouteCommand, which returns only once the dialog has been answered.
    SetupAnswerer answerer(QStringLiteral("3"));
    EXPECT_TRUE(RouteCommand(CommandRecord{kRemindersSetup, 0, nullptr}, app.GetFrame()));
    EXPECT_TRUE(answerer.bAnswered);
    EXPECT_EQ(GetScanFrequency(), 3);
    // The same timer object takes the new period; it is not replaced.
    EXPECT_EQ(timer->GetInterval(), 3u * 60000u);

    // After this both accessors answer null, so the timer pointer taken above must not be used
    // again.
    app.ExitInstance();
    EXPECT_EQ(app.GetReminderScanTimer(), nullptr);
    EXPECT_EQ(AlertScanTimer::GetReminderScanTimer(), nullptr);
}
