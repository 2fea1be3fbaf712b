// The activities in the running program, offscreen on a temporary home: the
// calendar's Activity dialog on the default calendar stores a daily activity
// as its series with a reminder for every occurrence, and its Delete takes
// the whole series when asked to.
#include "app/CalendarModule.h"
#include "app/MainApp.h"
#include "app/MainFrame.h"
#include "app/TempHome.h"
#include "framework/base/CommandTarget.h"
#include "modules/calendar/AddAgendaDlg.h"
#include "modules/calendar/AgendaDatesDlg.h"
#include "modules/calendar/AgendaFields.h"
#include "modules/calendar/AgendaRec.h"
#include "modules/calendar/AgendaVol.h"
#include "modules/calendar/DeleteSeriesChoiceDlg.h"
#include "modules/reminders/AlertsVol.h"
#include "platform/ipc/IpcTestSupport.h"
#include "support/GuiDriver.h"
#include "support/RecordingMessageBoxes.h"

#include <QAbstractButton>
#include <QComboBox>

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr unsigned kViewCalendar = 4779;

// Works the modal dialog of that type once its run has started.
template <class T>
void WhenShown(const std::function<void(T&)>& work, bool* bSeen)
{
    QTimer::singleShot(0, [work, bSeen] {
        auto* dlg = dynamic_cast<T*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        Watchdog(dlg);
        *bSeen = true;
        work(*dlg);
    });
}

void Choose(QComboBox* combo, const QString& text)
{
    ASSERT_NE(combo, nullptr);
    const int index = combo->findText(text);
    ASSERT_GE(index, 0);
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

QAbstractButton* Button(Dialog& dlg, unsigned id) { return qobject_cast<QAbstractButton*>(dlg.Item(id)); }

// The activities of the default calendar with their reminder uids.
std::vector<std::int32_t> StoredReminders()
{
    std::vector<std::int32_t> reminders;
    AgendaVol table(GetAgendaTableName());
    if (!table.Open())
        return reminders;
    AgendaRec rec(table);
    for (DbResult r = table.First(); r == kDbOk; r = table.Next()) {
        if (rec.Read() == kDbOk && !rec.GetString(FID_AGENDA_DESCRIPTION).isEmpty())
            reminders.push_back(rec.GetLong(FID_AGENDA_REMINDER));
    }
    (void)table.Close();
    return reminders;
}

}  // namespace

TEST(CalendarEndToEndTest, ViewCalendarAddsRepeatsAndDeletesActivitiesWithTheirReminders)
{
    ScopedRuntimeDir runtime;
    TempHome home;
    RecordingMessageBoxes boxes;
    MainApp app;
    home.Install();
    app.RegisterViewModule(3, CalendarViewModule());
    ASSERT_TRUE(app.InitInstance()) << boxes.LastText().toStdString();

    CommandUI ui;
    ui.id = kViewCalendar;
    (void)RouteUpdateCommand(ui, app.GetFrame());
    EXPECT_TRUE(ui.enabled);

    bool bSeen = false;
    WhenShown<AddAgendaDlg>([](AddAgendaDlg& dlg) {
        EXPECT_TRUE(dlg.IsNew());
        qobject_cast<QComboBox*>(dlg.Item(AddAgendaDlg::kIdDescription))->setEditText(QStringLiteral("Morning run"));
        ASSERT_TRUE(dlg.GetTabControl().SetCurSel(AddAgendaDlg::DATES_TAB));
        Dialog* dates = dlg.GetPage(AddAgendaDlg::DATES_TAB);
        Choose(qobject_cast<QComboBox*>(dates->Item(AgendaDatesDlg::kIdRecurrence)), QStringLiteral("Daily"));
        Choose(qobject_cast<QComboBox*>(dates->Item(AgendaDatesDlg::kIdSpan)), QStringLiteral("Three Days"));
        Button(dlg, IDOK)->click();
    }, &bSeen);
    EXPECT_TRUE(app.RunModuleRecordDialog(3));
    ASSERT_TRUE(bSeen);
    const std::vector<std::int32_t> reminders = StoredReminders();
    ASSERT_EQ(reminders.size(), 3u) << boxes.LastText().toStdString();
    for (const std::int32_t uid : reminders)
        EXPECT_GT(uid, 0);
    EXPECT_NE(reminders[0], reminders[1]);

    // Again: the dialog opens on the last activity, deleted with all of its series.
    bSeen = false;
    WhenShown<AddAgendaDlg>([&boxes](AddAgendaDlg& dlg) {
        EXPECT_FALSE(dlg.IsNew());
        EXPECT_EQ(dlg.GetActivity().GetString(FID_AGENDA_DESCRIPTION), QStringLiteral("Morning run"));
        boxes.answers = {IDYES};
        QTimer::singleShot(0, [] {
            auto* choice = qobject_cast<DeleteSeriesChoiceDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(choice, nullptr);
            Watchdog(choice);
            qobject_cast<QAbstractButton*>(choice->Item(DeleteSeriesChoiceDlg::kIdAllRelated))->click();
            choice->OnOK();
        });
        Button(dlg, DbDialog::kIdDelete)->click();
        Button(dlg, DbDialog::kIdClose)->click();
    }, &bSeen);
    (void)app.RunModuleRecordDialog(3);
    ASSERT_TRUE(bSeen);
    EXPECT_TRUE(StoredReminders().empty());
    AlertsVol alerts;
    ASSERT_TRUE(alerts.Open());
    EXPECT_LE(alerts.GetRecordCount(), 1);   // the blank row an emptied table keeps
    (void)alerts.Close();
    app.ExitInstance();
}
