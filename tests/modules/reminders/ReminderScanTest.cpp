// The reminder scan on a fake clock: the due reminders shown one after the
// other, OK, Snooze, Snooze All and Go To in the notification window (driven
// by its buttons' ids), the scan lock, sounds, and the actions.
#include "AlertsFixture.h"

#include "browser/links/LinkOps.h"
#include "framework/comms/MailSession.h"
#include "framework/sound/SoundOutput.h"
#include "modules/reminders/AlertScanTimer.h"
#include "modules/reminders/ReminderActionSeal.h"
#include "modules/reminders/ReminderActions.h"
#include "modules/reminders/ReminderChangeNotice.h"
#include "modules/reminders/ReminderNotifyDlg.h"
#include "modules/reminders/ReminderRecordOpener.h"
#include "modules/reminders/ReminderRows.h"
#include "modules/reminders/ReminderScan.h"
#include "modules/reminders/ReminderScanLock.h"
#include "modules/reminders/ReminderScanTurn.h"
#include "modules/reminders/ReminderSettings.h"
#include "platform/shell/FakeShell.h"
#include "support/GuiDriver.h"
#include "util/ChildProcess.h"
#include "util/Directories.h"
#include "util/Profile.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QTimer>

#include <deque>
#include <functional>
#include <iostream>
#include <string>

namespace {

using Dlg = ReminderNotifyDlg;

// Answers every notification window with the next button of its script and
// notes what each window showed.
class NotifyAnswerer {
public:
    // Starts the polling at once, so the object must exist before the scan is run. The timer fires
    // only while an event loop runs, which during a scan is the loop of the open window. The
    // script is taken by value and used up from the front.
    explicit NotifyAnswerer(std::deque<unsigned> buttons) : m_buttons(std::move(buttons))
    {
        // The lambda captures this without a context object. That holds because the timer is a
        // member: the connection ends with it, so no tick can reach a destroyed answerer.
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Answer(); });
        m_timer.start(5);
    }

    // The texts of one window as they stood when it was first seen. The note stays empty when the
    // window hides its note item, so a test can tell a hidden note from a visible one.
    struct Shown {
        QString message;
        QString note;
        QString schedule;
    };
    std::vector<Shown> shown;
    bool bTopAndQuiet = true;   // every window stayed on top without taking the keyboard
    std::function<void()> onShown;   // runs inside each window's loop before it is answered

private:
    // One tick handles at most one window and presses at most one button. It returns right after
    // the click, because the click may close the window, and the remaining pointers of the widget
    // list need not be valid any more.
    void Answer()
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* dlg = qobject_cast<Dlg*>(w);
            // A window that has been answered can still be among the top-level widgets for a
            // while. Its result code is then no longer kOpen, and pressing it again would use up a
            // button meant for the next window.
            if (dlg == nullptr || !dlg->isVisible() || dlg->GetResultCode() != Dlg::kOpen)
                continue;
            // A window is noted only when it is first seen. One that stays open after a button, as
            // with Go To without a link, is answered again on the next tick but adds no second
            // entry to shown.
            if (dlg != m_current) {
                m_current = dlg;
                // isVisibleTo asks about the note item relative to its window, so the result does
                // not depend on whether the window itself is on screen.
                shown.push_back({Text(dlg, Dlg::kIdMessage), dlg->Item(Dlg::kIdNote)->isVisibleTo(dlg) ? Text(dlg, Dlg::kIdNote) : QString(),
                                 Text(dlg, Dlg::kIdSchedule)});
                // The flag is only ever narrowed: one window that fails either condition leaves it
                // false for the rest of the answerer's life.
                bTopAndQuiet = bTopAndQuiet && (dlg->windowFlags() & Qt::WindowStaysOnTopHint)
                               && dlg->testAttribute(Qt::WA_ShowWithoutActivating);
                if (onShown)
                    onShown();
            }
            if (m_buttons.empty()) {
                dlg->done(99);   // a script that ran short must not hang the test
                return;
            }
            const unsigned id = m_buttons.front();
            // The id leaves the script before the click, since the click can run further code
            // before it returns.
            m_buttons.pop_front();
            // An id that belongs to no button is used up without effect, and the next tick goes on
            // with the following id.
            if (auto* button = qobject_cast<QAbstractButton*>(dlg->Item(id)))
                button->click();
            return;
        }
    }
    static QString Text(Dlg* dlg, unsigned id)
    {
        // A missing item, or one that is not a label, gives an empty text instead of a crash, so
        // the comparison in the test reports it.
        auto* label = qobject_cast<QLabel*>(dlg->Item(id));
        return label ? label->text() : QString();
    }

    std::deque<unsigned> m_buttons;
    QTimer m_timer;
    // The QPointer turns null when its window is deleted. A later window created at the same
    // address is therefore still taken as a new one; a plain pointer would miss it.
    QPointer<Dlg> m_current;
};

// Sound output that plays nothing. It reports a device and is never busy, so neither of these
// gives the scan a reason to hold a sound back.
class RecordingSound final : public SoundOutput {
public:
    bool HasDevice() const override { return true; }
    bool IsPlaying() const override { return false; }
    // The path is noted before the outcome is decided, so played counts attempts and includes the
    // failed ones. Failure is chosen by the path: one that contains "broken" returns false.
    bool Play(const QString& path, bool, bool) override
    {
        played.push_back(path);
        return !path.contains(QStringLiteral("broken"));
    }
    void Stop() override {}
    void Beep() override { ++beeps; }
    std::vector<QString> played;
    int beeps = 0;
};

// Takes the place of opening a linked record. It reports success each time and keeps just the uid,
// in the order of the calls.
class RecordingOpener final : public ReminderRecordOpener {
public:
    bool OpenRecord(const LinkInfo& record) override
    {
        opened.push_back(record.uid);
        return true;
    }
    std::vector<std::int32_t> opened;
};

// Keeps one entry for each change notice, with its flag. The tests compare the whole vector, so a
// notice too many fails them just as a missing one does.
class RecordingNotice final : public ReminderChangeNotice {
public:
    void RemindersChanged(bool bPopups) override { passes.push_back(bPopups); }
    std::vector<bool> passes;
};

class ReminderScanTest : public AlertsFixture {
protected:
    // Registers two sound names under "Sounds" and creates an empty file for each. Both files
    // exist, so "broken" fails in RecordingSound::Play and not because its file is missing. The
    // base set-up comes first because the profile and the paths used here belong to the fixture.
    void SetUp() override
    {
        AlertsFixture::SetUp();
        for (const char* name : {"chimes", "broken"}) {
            const QString path = Path(QString::fromLatin1(name) + ".wav");
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_TRUE(m_profile.Write(ProfileFile::Private, "Sounds", name, path));
        }
    }

    // Reduces the noted windows to their messages in the order shown, so one comparison checks
    // both which reminders came up and their sequence.
    std::vector<QString> Messages(const NotifyAnswerer& answerer)
    {
        std::vector<QString> messages;
        for (const auto& s : answerer.shown)
            messages.push_back(s.message);
        return messages;
    }

    Date Today() const { return Date(3, 15, 2024); }   // the fake clock's day

    // Each scope is declared after the double it is built from. Members are destroyed in reverse
    // order, so the scope ends while its double still exists; swapping the two lines would break
    // that.
    RecordingSound m_sound;
    SeamScope<SoundOutput> m_soundScope{m_sound};
    RecordingOpener m_opener;
    SeamScope<ReminderRecordOpener> m_openerScope{m_opener};
    FakeShell m_shell;
    RecordingNotice m_notice;
    SeamScope<ReminderChangeNotice> m_noticeScope{m_notice};
};

}   // namespace

TEST_F(ReminderScanTest, TheDueRemindersAreShownInTheirOrderOneAfterTheOther)
{
    // The clock stands at 15 March 2024 10:30.
    const std::int32_t later = Add({.message = "later today", .notifyDate = Today(), .notifyTime = TimeOf(11)});
    // The rows are added out of order on purpose of the check: the expected sequence cannot come
    // from insertion. At 10:30 the rows of 11:00 and of tomorrow are not yet due, and the row
    // without a time comes after the timed one of the same day.
    const std::int32_t tomorrow = Add({.message = "tomorrow", .notifyDate = Today() + 1, .notifyTime = TimeOf(9)});
    const std::int32_t noTime = Add({.message = "today without a time", .notifyDate = Today()});
    const std::int32_t morning = Add({.message = "this morning", .notifyDate = Today(), .notifyTime = TimeOf(9)});
    const std::int32_t yesterday = Add({.message = "yesterday", .notifyDate = Today() - 1, .notifyTime = TimeOf(15)});

    // One button for each expected window. A fourth window would still be noted before it is
    // closed with code 99, and the comparison of messages would fail.
    NotifyAnswerer answerer({Dlg::kIdOK, Dlg::kIdOK, Dlg::kIdOK});
    RunReminderScan();
    EXPECT_EQ(Messages(answerer), (std::vector<QString>{"yesterday", "this morning", "today without a time"}));
    EXPECT_TRUE(answerer.bTopAndQuiet);
    for (const std::int32_t gone : {yesterday, morning, noTime})
        EXPECT_FALSE(Exists(gone));
    EXPECT_TRUE(Exists(later));
    EXPECT_TRUE(Exists(tomorrow));

    // The window tells the moment of the event.
    ASSERT_FALSE(answerer.shown.empty());
    // A reminder with a time has the "at" part in its schedule text; the one without a time,
    // checked next, leaves that part out.
    EXPECT_EQ(answerer.shown[1].schedule, "(Scheduled for " + Today().FormatShort() + " at " + TimeOf(9).Format(false) + ")");
    EXPECT_EQ(answerer.shown[2].schedule, "(Scheduled for " + Today().FormatShort() + ")");
}

TEST_F(ReminderScanTest, SnoozeShowsTheReminderAgainAfterTheSnoozeTime)
{
    // The snooze counts from the moment of the answer, not from the old due time: 23:55 plus 10
    // minutes is 00:05 on 16 March, whereas counting from 9:00 would give 9:10 on the same day.
    ASSERT_TRUE(SetDefaultSnooze(10));
    m_clock.SetNow(QDateTime(QDate(2024, 3, 15), QTime(23, 55)));   // the snooze goes past midnight
    const std::int32_t first = Add({.message = "first", .notifyDate = Today(), .notifyTime = TimeOf(9)});
    const std::int32_t second = Add({.message = "second", .notifyDate = Today(), .notifyTime = TimeOf(10)});
    {
        // Snoozing the first reminder must not end the pass, so the second is still shown and its
        // OK removes it.
        NotifyAnswerer answerer({Dlg::kIdSnooze, Dlg::kIdOK});
        RunReminderScan();
        EXPECT_EQ(Messages(answerer), (std::vector<QString>{"first", "second"}));
    }
    AlertsRec rec(m_alerts);
    ASSERT_TRUE(ReadRow(first, rec));
    EXPECT_EQ(rec.GetDate(AlertsVol::kNotifyDate), Today() + 1);
    EXPECT_EQ(rec.GetTime(AlertsVol::kNotifyTime), TimeOf(0, 5));
    EXPECT_FALSE(Exists(second));
    {
        // One minute before the snoozed moment nothing is due. With an empty script an unexpected
        // window would be noted and closed, so the test fails instead of waiting.
        m_clock.SetNow(QDateTime(QDate(2024, 3, 16), QTime(0, 4)));
        NotifyAnswerer answerer({});
        RunReminderScan();
        EXPECT_TRUE(answerer.shown.empty());
    }
    {
        // The due moment itself counts as due: at exactly 00:05 the reminder comes up again.
        m_clock.SetNow(QDateTime(QDate(2024, 3, 16), QTime(0, 5)));
        NotifyAnswerer answerer({Dlg::kIdOK});
        RunReminderScan();
        EXPECT_EQ(Messages(answerer), (std::vector<QString>{"first"}));
    }
    EXPECT_FALSE(Exists(first));
}

TEST_F(ReminderScanTest, SnoozeAllGivesEveryFurtherDueRowTheSameMomentAndEndsThePass)
{
    // Four rows are due at 10:30 and one is not. Only "a" gets a window; its Snooze All moves all
    // four to 10:35, five minutes from now, whatever their own times were.
    const std::int32_t a = Add({.message = "a", .notifyDate = Today(), .notifyTime = TimeOf(8)});
    const std::int32_t quiet = Add({.message = "no pop-up", .notifyDate = Today(), .notifyTime = TimeOf(9), .showPopup = false});
    // The program is not among the installed ones, so the action cannot be carried out and the row
    // is still due when Snooze All is pressed.
    const std::int32_t acting = Add({.message = "acting", .notifyDate = Today(), .notifyTime = TimeOf(9, 30), .action = kActionRunProgram,
                                     .actionInfo = "missing-program"});
    const std::int32_t c = Add({.message = "c", .notifyDate = Today(), .notifyTime = TimeOf(10)});
    const std::int32_t ahead = Add({.message = "ahead", .notifyDate = Today(), .notifyTime = TimeOf(12)});
    NotifyAnswerer answerer({Dlg::kIdSnoozeAll});
    RunReminderScan();
    EXPECT_EQ(Messages(answerer), (std::vector<QString>{"a"}));
    AlertsRec rec(m_alerts);
    for (const std::int32_t uid : {a, quiet, acting, c}) {
        ASSERT_TRUE(ReadRow(uid, rec));
        EXPECT_EQ(rec.GetDate(AlertsVol::kNotifyDate), Today());
        EXPECT_EQ(rec.GetTime(AlertsVol::kNotifyTime), TimeOf(10, 35));
    }
    // The row of 12:00 was not due, so Snooze All must leave its time alone.
    ASSERT_TRUE(ReadRow(ahead, rec));
    EXPECT_EQ(rec.GetTime(AlertsVol::kNotifyTime), TimeOf(12));
}

TEST_F(ReminderScanTest, GoToOpensTheLinkedRecordOrSaysThereIsNone)
{
    LinkInfo contact;
    contact.tableFile = Path("CONTACTS.DB");
    contact.viewType = kOwnerContact;
    contact.uid = 31;
    // The earlier time puts the linked reminder first, so the first Go To of the script falls on
    // it and the second on the one without a link.
    const std::int32_t linked = Add({.message = "linked", .notifyDate = Today(), .notifyTime = TimeOf(8)});
    const std::int32_t alone = Add({.message = "alone", .notifyDate = Today(), .notifyTime = TimeOf(9)});
    AlertsRec rec(m_alerts);
    ASSERT_TRUE(ReadRow(linked, rec));
    // CreateLink returns 0 on success. The row has to be read first, because the link's other end
    // is taken from the record buffer.
    ASSERT_EQ(CreateLink(contact, rec.GetLinkInfo(), true), 0);

    // Go To without a link keeps the window open with its message; OK then dismisses it.
    NotifyAnswerer answerer({Dlg::kIdGoTo, Dlg::kIdGoTo, Dlg::kIdOK});
    RunReminderScan();
    EXPECT_EQ(Messages(answerer), (std::vector<QString>{"linked", "alone"}));
    EXPECT_EQ(m_opener.opened, std::vector<std::int32_t>{31});
    EXPECT_EQ(CountBoxes("There is no link defined for this reminder."), 1);
    EXPECT_FALSE(Exists(linked));
    EXPECT_FALSE(Exists(alone));
}

TEST_F(ReminderScanTest, ALockHeldByANestedHolderStopsEveryPass)
{
    const std::int32_t shown = Add({.message = "shown", .notifyDate = Today(), .notifyTime = TimeOf(9)});
    const std::int32_t acting = Add({.message = "acting", .notifyDate = Today(), .notifyTime = TimeOf(9),
                                     .action = kActionRunProgram, .actionInfo = "tool"});
    // The program could be started, so an empty list of starts shows the effect of the lock and
    // not of a missing program.
    m_shell.installed.insert("tool", "/usr/bin/tool");
    {
        // The inner holder is gone before the scan runs while the outer one remains. The lock
        // therefore has to count its holders: were it a plain flag, the inner release would let
        // the scan through.
        ReminderScanLock outer;
        {
            ReminderScanLock inner;
        }
        NotifyAnswerer answerer({});
        RunReminderScan();
        EXPECT_TRUE(answerer.shown.empty());
    }
    // The lock stops the action pass as well as the windows, and both rows stay as they were,
    // ready for a later scan.
    EXPECT_TRUE(m_shell.starts.isEmpty());
    EXPECT_TRUE(Exists(shown));
    EXPECT_TRUE(Exists(acting));
}

TEST_F(ReminderScanTest, DisablingAllPopupsKeepsTheActions)
{
    // The setting holds back the windows only. The plain reminder is not retired unseen but stays
    // in the table, while the row with an action is run and removed.
    ASSERT_TRUE(SetDisableAllReminders(true));
    m_shell.installed.insert("tool", "/usr/bin/tool");
    const std::int32_t shown = Add({.message = "shown", .notifyDate = Today(), .notifyTime = TimeOf(9)});
    const std::int32_t acting = Add({.message = "acting", .notifyDate = Today(), .notifyTime = TimeOf(9),
                                     .action = kActionRunProgram, .actionInfo = "tool"});
    NotifyAnswerer answerer({});
    RunReminderScan();
    EXPECT_TRUE(answerer.shown.empty());
    EXPECT_TRUE(Exists(shown));
    EXPECT_FALSE(Exists(acting));
    EXPECT_EQ(m_shell.starts.size(), 1);
}

TEST_F(ReminderScanTest, ARowWithoutPopupRingsOnceAndIsRetired)
{
    const std::int32_t quiet = Add({.message = "sound only", .notifyDate = Today(), .notifyTime = TimeOf(9), .showPopup = false,
                                    .sound = "chimes"});
    NotifyAnswerer answerer({});
    RunReminderScan();
    // The second scan is the point of the test: the row was removed by the first one, so the sound
    // is not played again although nobody answered anything.
    RunReminderScan();
    EXPECT_EQ(m_sound.played.size(), 1u);
    EXPECT_TRUE(answerer.shown.empty());
    EXPECT_FALSE(Exists(quiet));
}

TEST_F(ReminderScanTest, AnEmptyMessageIsShownAsItsTypesCaption)
{
    // The caption replaces the empty message in the window; for type 3 it is "Doctor Apt".
    const std::int32_t uid = Add({.message = "", .notifyDate = Today(), .notifyTime = TimeOf(9), .type = 3});
    NotifyAnswerer answerer({Dlg::kIdOK});
    RunReminderScan();
    EXPECT_EQ(Messages(answerer), (std::vector<QString>{"Doctor Apt"}));
    EXPECT_FALSE(Exists(uid));
}

TEST_F(ReminderScanTest, AFailedSoundBeepsForItsReminderAndTheOthersStillPlay)
{
    Add({.message = "broken sound", .notifyDate = Today(), .notifyTime = TimeOf(8), .sound = "broken"});
    Add({.message = "good sound", .notifyDate = Today(), .notifyTime = TimeOf(9), .sound = "chimes"});
    NotifyAnswerer answerer({Dlg::kIdOK, Dlg::kIdOK});
    RunReminderScan();
    EXPECT_EQ(Messages(answerer), (std::vector<QString>{"broken sound", "good sound"}));
    // The failed attempt is in the list too, at index 0, because the recorder notes a path before
    // it fails. The good sound is therefore at index 1.
    ASSERT_EQ(m_sound.played.size(), 2u);
    EXPECT_TRUE(m_sound.played[1].endsWith("chimes.wav"));
    EXPECT_EQ(m_sound.beeps, 1);
    // One failed sound must not switch sounds off for good: the stored setting is still 0
    // afterwards.
    EXPECT_EQ(GetIniInt("Preferences", "DisableSound", 0), 0);
}

TEST_F(ReminderScanTest, AContactsCallBackStaysSilencedAndAnActivityReminderGoes)
{
    // What keeps this row is the phone call type together with a contact as owner. OK clears its
    // pop-up flag and its sound name but leaves it in the table, whereas the row owned by an
    // activity is deleted.
    const std::int32_t callBack = Add({.message = "Call Ann", .notifyDate = Today(), .notifyTime = TimeOf(8),
                                       .type = kReminderPhoneCall, .owner = kOwnerContact, .ownerUid = 5, .sound = "chimes"});
    const std::int32_t activity = Add({.message = "Meeting", .notifyDate = Today(), .notifyTime = TimeOf(9),
                                       .owner = kOwnerActivity, .ownerUid = 6});
    NotifyAnswerer answerer({Dlg::kIdOK, Dlg::kIdOK});
    RunReminderScan();
    EXPECT_EQ(Messages(answerer), (std::vector<QString>{"Call Ann", "Meeting"}));
    EXPECT_FALSE(Exists(activity));
    AlertsRec rec(m_alerts);
    ASSERT_TRUE(ReadRow(callBack, rec));
    EXPECT_EQ(rec.GetShort(AlertsVol::kShowPopup), 0);
    EXPECT_TRUE(rec.GetString(AlertsVol::kSoundName).isEmpty());
    // Silenced, it is never shown again.
    NotifyAnswerer again({});
    RunReminderScan();
    EXPECT_TRUE(again.shown.empty());
}

TEST_F(ReminderScanTest, AProgramStartsFromItsArgumentVectorWithoutAShell)
{
    m_shell.installed.insert("notify-send", "/usr/bin/notify-send");
    // The expected list holds the full path of the program first and then one entry for each
    // argument. A quoted part such as "Time to go" is one argument without its quotes.
    struct Case { const char* commandLine; QStringList started; };
    const Case cases[] = {
        {"notify-send \"Time to go\" home", {"/usr/bin/notify-send", "Time to go", "home"}},
        // Shell syntax is only text: no second program, no substitution.
        {"notify-send a; rm -rf $HOME", {"/usr/bin/notify-send", "a;", "rm", "-rf", "$HOME"}},
        {"notify-send \"$(id)\" `id`", {"/usr/bin/notify-send", "$(id)", "`id`"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.commandLine);
        // The list is cleared for each case, so that index 0 belongs to the command line under
        // test.
        m_shell.starts.clear();
        const std::int32_t uid = Add({.message = "run", .notifyDate = Today(), .notifyTime = TimeOf(9),
                                      .action = kActionRunProgram, .actionInfo = c.commandLine});
        // Runs the action pass alone, so no window opens and no answerer is needed.
        RunReminderActions();
        ASSERT_EQ(m_shell.starts.size(), 1);
        EXPECT_EQ(m_shell.starts[0], c.started);
        // A started action retires its reminder, which also keeps the row out of the next case.
        EXPECT_FALSE(Exists(uid));
    }
}

TEST_F(ReminderScanTest, AFailedActionStaysDueAndIsTriedAgain)
{
    // The shell still notes each attempt but reports failure. That is why two passes give two
    // entries in starts although nothing was started.
    m_shell.startable = false;
    m_shell.installed.insert("tool", "/usr/bin/tool");
    const std::int32_t uid = Add({.message = "run", .notifyDate = Today(), .notifyTime = TimeOf(9), .sound = "chimes",
                                  .action = kActionRunProgram, .actionInfo = "tool --now"});
    RunReminderActions();
    RunReminderActions();
    EXPECT_EQ(m_shell.starts.size(), 2);
    // The sound belongs to the attempt, so it is heard again with the second one.
    EXPECT_EQ(m_sound.played.size(), 2u);
    EXPECT_TRUE(Exists(uid));
}

TEST_F(ReminderScanTest, AnActionNotWrittenByTheDialogsIsShownInsteadOfRun)
{
    m_shell.installed.insert("tool", "/usr/bin/tool");
    // Each case gives the row to add and a piece of text its window must show in the note. In the
    // second case the text is that of the changed command, not of the one first saved.
    struct Case { const char* what; AlertRow row; const char* noteHas; };
    const Case cases[] = {
        {"imported program", {.message = "imported", .notifyDate = Today(), .notifyTime = TimeOf(9),
                              .action = kActionRunProgram, .actionInfo = "tool --wipe", .sealAction = false}, "tool --wipe"},
        // A sealed row whose command was changed afterwards has lost its seal.
        {"changed after sealing", {.message = "changed", .notifyDate = Today(), .notifyTime = TimeOf(9),
                                   .action = kActionRunProgram, .actionInfo = "tool"}, "tool --other"},
        {"pager", {.message = "page", .notifyDate = Today(), .notifyTime = TimeOf(9), .action = kActionPage,
                   .actionInfo = "SkyTel,12345"}, "paging is not configured"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::int32_t uid = Add(c.row);
        // The string_view compares the characters; comparing the two char pointers would depend on
        // how the literals are stored. The change goes through the record and leaves the seal as
        // it was for "tool", so it no longer fits "tool --other".
        if (std::string_view(c.what) == "changed after sealing") {
            AlertsRec rec(m_alerts);
            ASSERT_TRUE(ReadRow(uid, rec));
            ASSERT_EQ(rec.SetString(AlertsVol::kActionInfo, "tool --other"), kDbOk);
            ASSERT_EQ(rec.Modify(), kDbOk);
        }
        // A single OK is enough: the row is shown like a plain reminder and retired by the button,
        // without its action ever being started.
        NotifyAnswerer answerer({Dlg::kIdOK});
        RunReminderScan();
        EXPECT_TRUE(m_shell.starts.isEmpty());
        ASSERT_EQ(answerer.shown.size(), 1u);
        EXPECT_TRUE(answerer.shown[0].note.contains(QString::fromLatin1(c.noteHas))) << answerer.shown[0].note.toStdString();
        // The digits after the comma in the pager's action text must not reach the window. The
        // check runs for all cases but can only fail for the pager.
        EXPECT_FALSE(answerer.shown[0].note.contains("12345"));
        EXPECT_FALSE(Exists(uid));
    }
}

TEST_F(ReminderScanTest, MailGoesToItsRecipientsThroughTheMailSession)
{
    // Both mail programs are installed, so the test also fixes the choice between them: the mail
    // goes through sendmail.
    m_shell.installed.insert("xdg-email", "/usr/bin/xdg-email");
    m_shell.installed.insert("sendmail", "/usr/sbin/sendmail");
    const std::int32_t uid = Add({.message = "Budget review", .notifyDate = Today(), .notifyTime = TimeOf(9),
                                  .action = kActionSendMail, .actionInfo = "ann@example.com"});
    RunReminderActions();
    // The session is a global that outlives this test. It is ended before the first ASSERT, which
    // returns from the test on failure and would otherwise leave the session active for the tests
    // that follow.
    if (TheMailSession.IsActive())
        TheMailSession.Logoff();
    ASSERT_EQ(m_shell.calls.size(), 1);
    // The one call is checked by its arguments and its input. The reminder's message has become
    // the subject line, and the recipient appears in the text passed to the program.
    EXPECT_EQ(m_shell.calls[0].argv.first(), "/usr/sbin/sendmail");
    EXPECT_TRUE(m_shell.calls[0].input.contains("Subject: Budget review"));
    EXPECT_TRUE(m_shell.calls[0].input.contains("ann@example.com"));
    EXPECT_FALSE(Exists(uid));
}

TEST(AlertScanTimerTest, StartsWithTheStoredFrequencyAndTakesANewOne)
{
    // This test does without the reminder fixture; the local profile takes the stored frequency
    // and must outlive the timer that reads it.
    FakeProfile profile;
    ASSERT_TRUE(SetScanFrequency(7));
    EXPECT_EQ(AlertScanTimer::GetReminderScanTimer(), nullptr);
    {
        // The static getter follows the object's lifetime: null before it, the timer's address
        // while it lives, null again after this block.
        AlertScanTimer timer;
        EXPECT_EQ(AlertScanTimer::GetReminderScanTimer(), &timer);
        EXPECT_TRUE(timer.IsStarted());
        // Frequencies are set in minutes and reported in milliseconds: 7 gives 420000, and after
        // SetInterval(2) it is 120000.
        EXPECT_EQ(timer.GetInterval(), 7u * 60000u);
        timer.SetInterval(2);
        EXPECT_EQ(timer.GetInterval(), 2u * 60000u);
    }
    EXPECT_EQ(AlertScanTimer::GetReminderScanTimer(), nullptr);
}

TEST_F(ReminderScanTest, TheRowAnEmptyTableKeepsIsNeitherShownNorRetired)
{
    // The table was made empty, so it holds its placeholder row, due since
    // the moment it was made.
    const std::int32_t all = m_alerts.GetRecordCount();
    // The two counts differ by design: the table's own record count includes the placeholder,
    // while RowCount leaves it out.
    ASSERT_EQ(all, 1);
    ASSERT_EQ(RowCount(), 0);
    // Moving the clock on puts the placeholder's moment firmly in the past, so it is left out for
    // what it is and not because it is not yet due.
    m_clock.Advance(3600 * 1000);
    NotifyAnswerer answerer({});
    RunReminderScan();
    EXPECT_TRUE(answerer.shown.empty());
    EXPECT_TRUE(CollectDueReminders(m_alerts).empty());
    EXPECT_EQ(m_alerts.GetRecordCount(), 1);
}

TEST_F(ReminderScanTest, ATickWhileAWindowIsOpenRunsOnlyTheActions)
{
    m_shell.installed.insert("tool", "/usr/bin/tool");
    Add({.message = "first", .notifyDate = Today(), .notifyTime = TimeOf(8)});
    Add({.message = "second", .notifyDate = Today(), .notifyTime = TimeOf(9)});
    const std::int32_t acting = Add({.message = "acting", .notifyDate = Today(), .notifyTime = TimeOf(10),
                                     .action = kActionRunProgram, .actionInfo = "tool"});
    NotifyAnswerer answerer({Dlg::kIdOK, Dlg::kIdOK});
    int ticks = 0;
    answerer.onShown = [&] {
        // Only the first window runs the nested scan, as the second one would otherwise start
        // another.
        if (ticks++ == 0) {
            // The action was carried out by the outer scan's action pass.
            RunReminderScan();
        }
    };
    RunReminderScan();
    // No second window opened inside the first: they came one after the other.
    EXPECT_EQ(Messages(answerer), (std::vector<QString>{"first", "second"}));
    // The nested scan finds the action's row already retired, so the program is started once and
    // not twice.
    EXPECT_EQ(m_shell.starts.size(), 1);
    EXPECT_FALSE(Exists(acting));
}

TEST_F(ReminderScanTest, OnlyItsButtonsCloseTheWindow)
{
    const std::int32_t uid = Add({.message = "stays", .notifyDate = Today(), .notifyTime = TimeOf(9)});
    AlertsRec row(m_alerts);
    ASSERT_TRUE(ReadRow(uid, row));
    // The window is built directly from a row, without a scan. No answerer exists here, since its
    // timer would press a button by itself.
    Dlg dlg(nullptr, row);
    dlg.Create();
    dlg.show();
    SendKey(&dlg, Qt::Key_Escape);
    dlg.OnCancel();                   // the window's Close
    // Pending events are handled before the check, so a close that was only queued would show up
    // here.
    QApplication::processEvents();
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.GetResultCode(), Dlg::kOpen);
    // A click on OK is the counterpart: it hides the window and changes the code from kOpen to
    // kDismissed.
    qobject_cast<QAbstractButton*>(dlg.Item(Dlg::kIdOK))->click();
    QApplication::processEvents();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.GetResultCode(), Dlg::kDismissed);
}

TEST_F(ReminderScanTest, ThePassesThatChangedRemindersTellTheViews)
{
    m_shell.installed.insert("tool", "/usr/bin/tool");
    {
        NotifyAnswerer answerer({});
        RunReminderScan();   // nothing due
    }
    EXPECT_TRUE(m_notice.passes.empty());
    Add({.message = "acting", .notifyDate = Today(), .notifyTime = TimeOf(8), .action = kActionRunProgram, .actionInfo = "tool"});
    Add({.message = "shown", .notifyDate = Today(), .notifyTime = TimeOf(9)});
    NotifyAnswerer answerer({Dlg::kIdOK});
    RunReminderScan();
    // One scan gives two notices here, first the action pass with false and then the window pass
    // with true. A pass that changes nothing gives none, as the empty scan above shows.
    EXPECT_EQ(m_notice.passes, (std::vector<bool>{false, true}));
}

// Child: holds the scan's turn of the private directory of its orders until told to let go.
TEST(ReminderScanChild, DISABLED_HoldTheTurn)
{
    // GoogleTest skips a test whose name begins with DISABLED_ unless it is told to run it, so
    // this body runs only when the test below starts it as a child process.
    FakeProfile profile;
    ASSERT_TRUE(profile.Write(ProfileFile::Private, "Directories", "Private", qEnvironmentVariable("TESSARY_TEST_PRIVATE")));
    ForgetDirectories();
    // The turn is held for as long as this object lives, which is until the read below returns.
    const ReminderScanTurn turn;
    // The parent waits for this word on a pipe, so the line must be flushed at once; endl does
    // that.
    std::cout << (turn.IsHeld() ? "HELD" : "REFUSED") << std::endl;
    std::string line;
    // Blocks until the parent writes a line. A closed input ends the read as well, so the child
    // does not stay behind when the parent is gone.
    std::getline(std::cin, line);
}

TEST_F(ReminderScanTest, WhileAnotherProgramScansThisOneSkipsItsTick)
{
    m_shell.installed.insert("tool", "/usr/bin/tool");
    const std::int32_t shown = Add({.message = "shown", .notifyDate = Today(), .notifyTime = TimeOf(9)});
    const std::int32_t acting = Add({.message = "acting", .notifyDate = Today(), .notifyTime = TimeOf(9),
                                     .action = kActionRunProgram, .actionInfo = "tool"});
    QProcessEnvironment orders;
    // Both processes must use the same private directory, as the turn belongs to that directory;
    // with different ones neither would keep the other out.
    orders.insert(QStringLiteral("TESSARY_TEST_PRIVATE"), GetPrivateDir());
    auto child = StartChildTest(QStringLiteral("ReminderScanChild.DISABLED_HoldTheTurn"), orders);
    ASSERT_TRUE(child->waitForStarted(60000));
    QByteArray out;
    // The output may arrive in pieces, so it is collected until one of the two words is complete.
    // The loop also ends when nothing comes for 60 seconds or the child has gone.
    while (!out.contains("HELD") && !out.contains("REFUSED") && child->waitForReadyRead(60000))
        out += child->readAllStandardOutput();
    ASSERT_TRUE(out.contains("HELD")) << out.constData();
    {
        // While the child holds the turn, neither a full scan nor the action pass alone does
        // anything.
        NotifyAnswerer answerer({});
        RunReminderScan();
        RunReminderActions();
        EXPECT_TRUE(answerer.shown.empty());
        EXPECT_TRUE(m_shell.starts.isEmpty());
        EXPECT_TRUE(Exists(acting));
    }
    child->write("\n");
    // The child must have ended before the next scan, or the turn could still be taken.
    ASSERT_TRUE(child->waitForFinished(60000));
    // The skipped tick loses nothing: the next scan runs the action and shows the reminder, both
    // still due.
    NotifyAnswerer answerer({Dlg::kIdOK});
    RunReminderScan();
    EXPECT_EQ(m_shell.starts.size(), 1);
    EXPECT_FALSE(Exists(acting));
    EXPECT_EQ(Messages(answerer), std::vector<QString>{"shown"});
    EXPECT_FALSE(Exists(shown));
}

TEST_F(ReminderScanTest, ASilencedCallBackOrBirthdayIsHandledOnce)
{
    // Both stay in the table for the calendar once their notice was given.
    const std::int32_t callBack = Add({.message = "Call Ann", .notifyDate = Today(), .notifyTime = TimeOf(8),
                                       .type = kReminderPhoneCall, .owner = kOwnerContact, .ownerUid = 5, .sound = "chimes"});
    // The birthday has neither a time nor a pop-up, so its whole notice is the sound. Together
    // with the call back's sound that makes two played in the first scan.
    const std::int32_t birthday = Add({.message = "Ann's birthday", .notifyDate = Today(), .type = kReminderBirthday,
                                       .owner = kOwnerContact, .ownerUid = 5, .showPopup = false, .sound = "chimes"});
    {
        NotifyAnswerer answerer({Dlg::kIdOK});
        RunReminderScan();
        EXPECT_EQ(Messages(answerer), (std::vector<QString>{"Call Ann"}));
    }
    // Neither row has an action, so only the window pass sends a notice, a single true.
    EXPECT_EQ(m_notice.passes, std::vector<bool>{true});
    EXPECT_EQ(m_sound.played.size(), 2u);
    ASSERT_TRUE(Exists(callBack));
    ASSERT_TRUE(Exists(birthday));
    (void)m_alerts.HasChanged();   // the first scan's own writes
    // Both rows are still past their moment, so each further scan meets them again. It must
    // neither ring, show, write nor send a notice, or every tick would repeat the work.
    for (int scan = 0; scan < 3; ++scan) {
        NotifyAnswerer answerer({});
        RunReminderScan();
        EXPECT_TRUE(answerer.shown.empty());
    }
    EXPECT_EQ(m_notice.passes, std::vector<bool>{true});   // no more change notices
    EXPECT_FALSE(m_alerts.HasChanged());                    // nor writes
    EXPECT_EQ(m_sound.played.size(), 2u);
    EXPECT_TRUE(Exists(callBack));
    EXPECT_TRUE(Exists(birthday));
}
