// The application object: its start-up steps and their undoing, the answers
// it gives about view types and tool-bar buttons, the View commands, the
// module tool bar's drop tables, dropped files and its own service.
#include "TempHome.h"
#include "app/AppIpcService.h"
#include "app/MainApp.h"
#include "app/MainAppCommands.h"
#include "app/MainFrame.h"
#include "app/ModuleToolBar.h"
#include "framework/bars/CustomizeToolbarDlg.h"
#include "framework/base/CommandIds.h"
#include "framework/base/CommandTarget.h"
#include "framework/base/ControlId.h"
#include "framework/mdi/Document.h"
#include "framework/mdi/MenuResource.h"
#include "platform/ipc/IpcClient.h"
#include "platform/ipc/IpcServer.h"
#include "platform/ipc/IpcTestSupport.h"
#include "support/FakeProfile.h"
#include "support/RecordingMessageBoxes.h"
#include "util/AbandonOperation.h"
#include "util/Directories.h"
#include "util/ErrorReport.h"
#include "util/Profile.h"

#include <QApplication>
#include <QDialog>
#include <QDragEnterEvent>
#include <QFile>
#include <QListWidget>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <string_view>

namespace {

// The start-up with each step recorded; one step may fail or throw.
class StepApp final : public MainApp {
public:
    // With Fails the real step runs to its end and only its answer turns into false; with Throws
    // the step raises before any of its own work is done. The two leave different amounts opened
    // for the shut-down to undo.
    enum class Fault { None, Fails, Throws };
    QString faultyStep;
    Fault fault = Fault::None;
    QStringList log;

protected:
    // The seven start steps overridden below pass through here. The name is logged before anything
    // else, so the log ends with the failing step itself, in both kinds of fault.
    template <class Base>
    bool Step(const QString& name, Base base)
    {
        log << name;
        // The error is raised ahead of base(), so a throwing step has opened nothing itself.
        if (name == faultyStep && fault == Fault::Throws)
            ReportError(MakeErrorCode(kLibFramework, 7, 747), "Assertion failure.");
        // base() runs even for the step that is to fail. What it opened is therefore really there,
        // and ExitInstance has to close it although the step answered false.
        const bool ok = base();
        return name == faultyStep && fault == Fault::Fails ? false : ok;
    }
    // The qualified call matters in these lambdas: a plain StartFramework() would dispatch to this
    // override again and recurse without end.
    bool StartFramework() override { return Step("framework", [this] { return MainApp::StartFramework(); }); }
    bool TakeOverService() override { return Step("service", [this] { return MainApp::TakeOverService(); }); }
    bool StartUpSharedTables() override { return Step("tables", [this] { return MainApp::StartUpSharedTables(); }); }
    bool CreateTemplates() override { return Step("templates", [this] { return MainApp::CreateTemplates(); }); }
    bool CreateMainFrame() override { return Step("frame", [this] { return MainApp::CreateMainFrame(); }); }
    bool CreateReminderScanTimer() override { return Step("timer", [this] { return MainApp::CreateReminderScanTimer(); }); }
    bool RegisterPhoneBookServer() override { return Step("phonebook", [this] { return MainApp::RegisterPhoneBookServer(); }); }

    // Records the step without calling the base version. It looks at the name alone and not at
    // fault, so a test can make just this step raise by setting faultyStep and leaving fault at
    // None.
    void ClosePhoneLogDlg() override
    {
        log << "close call";
        if (faultyStep == "close call")
            ReportError(MakeErrorCode(kLibFramework, 7, 747), "Assertion failure.");
    }
    // Logged only; unlike the two overrides after it, this one does not go on to the base version.
    void DeleteReminderScanTimer() override { log << "delete timer"; }
    // Logged before the real work, so the entry stands even if closing the tables should raise.
    void ShutDownSharedTables() override
    {
        log << "close tables";
        MainApp::ShutDownSharedTables();
    }
    void ExitFramework() override
    {
        log << "exit framework";
        MainApp::ExitFramework();
    }
};

// The least a module has to supply: a plain document and an empty widget that belongs to the
// parent it is given. No table is opened, and addDroppedFiles is left unset for the drop test to
// fill in.
ViewModule FakeModule()
{
    ViewModule module;
    module.makeDocument = [] { return std::make_unique<Document>(); };
    module.makeView = [](Document*, QWidget* parent) -> QWidget* { return new QWidget(parent); };
    return module;
}

// Finds out by trying: a second server asks for the application's service name and gets it only
// while no other server holds it. The probe ends with the function, so a start that follows can
// take the name again.
bool ServiceIsFree()
{
    // The server needs a handler, but no client connects during the probe, so all answers are
    // empty or negative. It is declared before the probe and so outlives the server that points to
    // it.
    class Nobody final : public IpcServerHandler {
    public:
        bool AcceptInitiate(const QString&, const QString&) override { return false; }
        void OnExecute(IpcConversation&, const QString&) override {}
        void OnRequest(IpcConversation&, std::uint16_t, const QString&) override {}
        void OnPoke(IpcConversation&, std::uint16_t, const QString&, const QByteArray&) override {}
        void OnTerminate(IpcConversation&) override {}
    } nobody;
    IpcServer probe(&nobody);
    return probe.Listen(AppIpcService::kService);
}

// The members are built before a test's body and destroyed after it, so the runtime directory, the
// home and the box recorder outlive each application object the body creates.
class MainAppTest : public ::testing::Test {
protected:
    ScopedRuntimeDir runtime;
    TempHome home;
    RecordingMessageBoxes boxes;
};

} // namespace

// Two kinds of fault at seven steps make fourteen starts, each with a fresh application object.
// The checks after ExitInstance also guard the next round, which would otherwise meet templates or
// a service name left by the one before.
TEST_F(MainAppTest, EachFailingStepEndsTheStartAndTheShutDownClosesWhatWasOpened)
{
    const QStringList steps = {"framework", "service", "tables", "templates", "frame", "timer", "phonebook"};
    for (StepApp::Fault fault : {StepApp::Fault::Fails, StepApp::Fault::Throws}) {
        for (qsizetype failing = 0; failing < steps.size(); ++failing) {
            SCOPED_TRACE(steps[failing].toStdString() + (fault == StepApp::Fault::Throws ? " throws" : " fails"));
            StepApp app;
            home.Install();
            app.RegisterViewModule(0, FakeModule());
            app.faultyStep = steps[failing];
            app.fault = fault;
            EXPECT_FALSE(app.InitInstance());
            EXPECT_EQ(app.GetStartResult(), MainApp::StartResult::Failed);
            // The failing step is part of the expected log. With failing at 2, for example, the
            // log must be framework, service, tables, and templates must not appear.
            EXPECT_EQ(app.log, steps.first(failing + 1));   // nothing after the failure ran
            // Cleared so that the next comparison sees the shut-down's entries alone.
            app.log.clear();
            app.ExitInstance();
            // The list is the same whichever step failed, even when the first one did: the
            // shut-down goes through all its steps and must cope with things that were never
            // opened.
            EXPECT_EQ(app.log, (QStringList{"close call", "delete timer", "close tables", "exit framework"}));
            EXPECT_EQ(app.GetMainWnd(), nullptr);
            EXPECT_EQ(app.GetFrame(), nullptr);
            EXPECT_TRUE(DocTemplate::Templates().empty());
            // This matters most in the rounds that fail after "service", where the name had
            // already been taken.
            EXPECT_TRUE(ServiceIsFree());
        }
    }
}

// A start that ends before its main window writes the settings it worked
// out (held back until the first frame) at its end, while the settings
// files are still there to take them.
TEST_F(MainAppTest, AStartThatEndsBeforeItsWindowWritesItsWorkedOutSettings)
{
    // The two points lie on either side of the tables step: "service" fails before it, "frame"
    // after it. That decides which settings have been worked out by then.
    for (const char* failing : {"service", "frame"}) {
        SCOPED_TRACE(failing);
        // The second round would otherwise find the first round's file and pass on its contents.
        ASSERT_TRUE(!QFile::exists(home.ConfigDir() + QStringLiteral("TESSARY.INI"))
                    || QFile::remove(home.ConfigDir() + QStringLiteral("TESSARY.INI")));
        // Keeps the second start from going on with directories the first one had worked out.
        ForgetDirectories();
        StepApp app;
        home.Install();
        app.RegisterViewModule(0, FakeModule());
        app.faultyStep = QString::fromLatin1(failing);
        app.fault = StepApp::Fault::Fails;
        EXPECT_FALSE(app.InitInstance());
        app.ExitInstance();
        QFile ini(home.ConfigDir() + QStringLiteral("TESSARY.INI"));
        ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
        const QByteArray text = ini.readAll();
        // The newline in front ties the key to the start of a line, so a longer key that merely
        // ends in "Data" does not count.
        EXPECT_TRUE(text.contains("\nData=")) << text.toStdString();
        // Comparing two truth values checks both directions: the key must be there after the
        // failure at "frame" and must be absent after the one at "service".
        EXPECT_TRUE(text.contains("\nState=") == (std::string_view(failing) == "frame")) << text.toStdString();
    }
}

// A call that cannot be saved at exit still lets the tables and the
// session close, after the frame is gone.
TEST_F(MainAppTest, AFailureWhileTheCallIsSavedStillClosesTheTables)
{
    StepApp app;
    home.Install();
    ASSERT_TRUE(app.InitInstance());
    // Set only after the start has succeeded, with fault still None. ClosePhoneLogDlg is then the
    // one step that raises.
    app.faultyStep = QStringLiteral("close call");
    app.log.clear();
    app.ExitInstance();
    // "close call" raised, yet the three later steps follow in their usual order. A shut-down that
    // let the error through would stop the list after its first entry.
    EXPECT_EQ(app.log, (QStringList{"close call", "delete timer", "close tables", "exit framework"}));
    EXPECT_EQ(app.GetFrame(), nullptr);
    EXPECT_TRUE(ServiceIsFree());
}

// The application lives in an inner block, so its destructor has run too by the time the boxes are
// checked.
TEST_F(MainAppTest, AWholeStartOpensTheFrameTheTemplatesOfExistingModulesAndTheService)
{
    {
        MainApp app;
        home.Install();
        app.RegisterViewModule(0, FakeModule());
        ASSERT_TRUE(app.InitInstance());
        EXPECT_EQ(app.GetStartResult(), MainApp::StartResult::Started);
        ASSERT_NE(app.GetFrame(), nullptr);
        EXPECT_EQ(app.GetFrame()->objectName(), QStringLiteral("TessaryMain"));
        EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral("tessary"));
        ASSERT_NE(app.GetDocTemplate(0), nullptr);
        // Type 0 has resource 4609. The menu of its windows is registered under that number plus
        // 10000, which the tests of the View commands rely on.
        EXPECT_EQ(app.GetDocTemplate(0)->GetResourceId(), 4609u);
        EXPECT_EQ(app.GetDocTemplate(0)->GetDocString(5), QStringLiteral("ContactDocument"));
        // The probe fails here because the running application holds the name; after the shut-down
        // the same probe succeeds.
        EXPECT_FALSE(ServiceIsFree());
        app.ExitInstance();
        app.ExitInstance();   // a second shut-down finds nothing left to close
        EXPECT_TRUE(ServiceIsFree());
    }
    // Neither the start nor the doubled shut-down may have told the user anything.
    EXPECT_TRUE(boxes.boxes.isEmpty());
}

// No module is registered and InitInstance is not called. A type within the range then answers
// null, which callers have to expect, while a number outside it is an error and throws.
TEST_F(MainAppTest, AViewTypeWithoutItsModuleHasNoTemplate)
{
    MainApp app;
    for (int type = 0; type < MainApp::kViewTypeCount; ++type)
        EXPECT_EQ(app.GetDocTemplate(type), nullptr) << type;
    EXPECT_THROW(app.GetDocTemplate(8), AbandonOperation);
    EXPECT_THROW(app.GetDocTemplate(-1), AbandonOperation);
}

// The tables are indexed by view type, 0 to 7. The two answers are independent: type 0 is a folder
// type without the flag, type 2 has the flag and is no folder type.
TEST(MainAppAnswers, FolderViewTypesAndViewTypeFlags)
{
    MainApp app;
    const bool folder[] = {true, true, false, true, true, false, false, false};
    const bool flag[] = {false, true, true, true, true, false, true, true};
    for (int type = 0; type < 8; ++type) {
        EXPECT_EQ(app.IsFolderViewType(type), folder[type]) << type;
        EXPECT_EQ(app.IsViewTypeFlag(type), flag[type]) << type;
    }
    // Outside the range the two answers differ and neither throws: not a folder type, but flagged.
    EXPECT_FALSE(app.IsFolderViewType(8));
    EXPECT_TRUE(app.IsViewTypeFlag(8));
    EXPECT_TRUE(app.IsViewTypeFlag(-1));
    EXPECT_EQ(app.GetMaxFolderCount(), 1000);
}

// The setting changes between the rounds with no application started anew, so the answer has to be
// worked out from the profile at each call. Only type 2 follows it.
TEST_F(MainAppTest, RemindersAreARecordTypeOnlyWithOldReminders)
{
    FakeProfile profile;
    for (int oldReminders : {0, 1}) {
        WriteIniInt(QStringLiteral("Preferences"), QStringLiteral("UseOldReminders"), oldReminders);
        for (int type : {0, 1, 3, 5, 6, 7})
            EXPECT_TRUE(MainApp::IsRecordTypeEnabled(type)) << type;
        EXPECT_EQ(MainApp::IsRecordTypeEnabled(2), oldReminders == 1);
    }
}

// The lookup goes from a button's bitmap to its command and kind, and gives both back through
// reference parameters.
TEST(MainAppAnswers, ToolbarButtonInfo)
{
    struct Case {
        unsigned bitmap, command;
        int kind;
    };
    constexpr Case cases[] = {
        {813, 4888, 4}, {811, 4886, 4}, {814, 4889, 4}, {816, 4895, 4}, {818, 4897, 4},   // views, days
        {718, 13907, 3}, {743, 12972, 3},                                                   // two-state
        {700, 13903, 2}, {800, 4781, 2}, {729, 4783, 2}, {745, 4894, 2}, {721, kCmdTile, 2},
        {733, 4789, 2},     // the last entry
    };
    MainApp app;
    for (const Case& c : cases) {
        // Reset for each case, so a lookup that wrote nothing could not pass on the values of the
        // one before.
        unsigned command = 0;
        int kind = 0;
        EXPECT_TRUE(app.GetToolbarButtonInfo(c.bitmap, command, kind)) << c.bitmap;
        EXPECT_EQ(command, c.command) << c.bitmap;
        EXPECT_EQ(kind, c.kind) << c.bitmap;
    }
    // A bitmap nobody knows: the last entry's command, reported as unknown.
    for (unsigned unknown : {9999u, 0u, 746u}) {
        unsigned command = 0;
        int kind = 0;
        EXPECT_FALSE(app.GetToolbarButtonInfo(unknown, command, kind)) << unknown;
        // The outputs alone do not tell a hit from a miss: bitmap 733 gives 4789 and kind 2 with
        // true, bitmap 746 gives the same pair with false. A caller has to look at the return
        // value.
        EXPECT_EQ(command, 4789u);
        EXPECT_EQ(kind, 2);
    }
}

TEST_F(MainAppTest, ViewCommandsAreEnabledOnlyForModulesThatExist)
{
    MainApp app;
    home.Install();
    app.RegisterViewModule(0, FakeModule());   // Phone Book
    app.RegisterViewModule(3, FakeModule());   // Calendar
    // The menus are registered before the start, under the template's resource number plus 10000:
    // 14609 belongs to 4609 (type 0) and 14612 to 4612 (type 3).
    constexpr MenuItemDef kMenu[] = {{0, 0, "&File"}, {1, 10328, "&Print..."}};
    RegisterMenuResource(14609, kMenu);
    RegisterMenuResource(14612, kMenu);
    ASSERT_TRUE(app.InitInstance());
    // The commands do not run in the order of the view types: 4779 opens the Calendar, type 3, and
    // 4781 the Phone Book, type 0.
    const struct {
        unsigned command;
        bool enabled;
    } cases[] = {{4779, true}, {4780, false}, {4781, true}, {4782, false},
                 {4783, false}, {4784, false}, {4785, false}, {4786, false}};
    for (const auto& c : cases) {
        CommandUI ui;
        ui.id = c.command;
        RouteUpdateCommand(ui, app.GetFrame());
        // Handled and enabled are separate answers. A command whose module does not exist is still
        // claimed, and then shown disabled.
        EXPECT_TRUE(ui.handled) << c.command;
        EXPECT_EQ(ui.enabled, c.enabled) << c.command;
        // A disabled command is consumed as well, so it counts as routed although no window opens.
        EXPECT_TRUE(RouteCommand(CommandRecord{c.command, 0, nullptr}, app.GetFrame())) << c.command;
    }
    // The enabled ones opened their views; the others did nothing.
    EXPECT_EQ(app.GetFrame()->ChildCount(), 2);
    // The numbers just below and just above the range 4779 to 4786 belong to no view type.
    EXPECT_EQ(MainAppCommands::ViewTypeOfCommand(4778), -1);
    EXPECT_EQ(MainAppCommands::ViewTypeOfCommand(4787), -1);
    app.ExitInstance();
}

TEST_F(MainAppTest, CustomizeToolbarOffersTheRemindersButtonsOnlyWithOldReminders)
{
    MainApp app;
    home.Install();
    ASSERT_TRUE(app.InitInstance());
    // The old reminders add two buttons to the list, 58 instead of 56.
    for (const auto& [oldReminders, buttons] : {std::pair{0, 56}, std::pair{1, 58}}) {
        WriteIniInt(QStringLiteral("Preferences"), QStringLiteral("UseOldReminders"), oldReminders);
        // Stays at -1 if the dialog never came up or had no list, which then fails the comparison
        // below.
        int offered = -1;
        // The command opens a modal dialog and does not return until it closes. The look inside is
        // therefore queued beforehand: it runs in the dialog's own event loop, counts and rejects.
        // Without the reject the test would hang.
        QTimer::singleShot(0, [&] {
            auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr);
            auto* list = FindControlAs<QListWidget>(dlg, CustomizeToolbarDlg::kIdAvailable);
            if (list)
                offered = list->count() - 1;   // less "Separator"
            dlg->reject();
        });
        RouteCommand(CommandRecord{kCmdCustomizeToolbar, 0, nullptr}, app.GetFrame());
        EXPECT_EQ(offered, buttons) << oldReminders;
    }
    app.ExitInstance();
}

TEST_F(MainAppTest, PreferencesAndUserListCommandsOpenTheirDialogs)
{
    MainApp app;
    home.Install();
    ASSERT_TRUE(app.InitInstance());
    for (const auto& [command, caption] : {std::pair{kCmdPreferences, "Preferences"},
                                           std::pair{kCmdManageUserLists, "Manage User Lists"}}) {
        CommandUI ui;
        ui.id = command;
        RouteUpdateCommand(ui, app.GetFrame());
        EXPECT_TRUE(ui.handled && ui.enabled) << command;
        QString shown;
        // Queued before the command for the same reason as in the toolbar test: it reads the title
        // from within the modal loop and ends the dialog. Without a dialog the title stays empty.
        QTimer::singleShot(0, [&] {
            if (auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                shown = dlg->windowTitle();
                dlg->reject();
            }
        });
        EXPECT_TRUE(RouteCommand(CommandRecord{command, 0, nullptr}, app.GetFrame())) << command;
        EXPECT_EQ(shown, QString::fromLatin1(caption)) << command;
    }
    app.ExitInstance();
}

// The two kinds of item are judged separately for each command: 4800 takes a call back but no
// activity, 13906 an activity but no call back.
TEST(ModuleToolBarDrops, CalendarItems)
{
    using Item = ModuleToolBar::CalendarItem;
    const struct {
        unsigned command;
        bool activity, callBack;
    } cases[] = {
        {4783, true, true}, {4789, true, true}, {4892, true, true}, {4800, false, true}, {12972, true, true},
        {12973, true, true}, {13905, true, true}, {13906, true, false}, {4781, false, false}, {13891, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ModuleToolBar::AcceptsCalendarItem(c.command, Item::Activity), c.activity) << c.command;
        EXPECT_EQ(ModuleToolBar::AcceptsCalendarItem(c.command, Item::CallBack), c.callBack) << c.command;
    }
}

// The answer depends on the command, on the view the rows come from and on their number. For
// example 4783 takes one row from view 3 but refuses two, and 4784 refuses an empty selection.
// AsSuperBar is a third answer, neither yes nor no.
TEST(ModuleToolBarDrops, RecordRows)
{
    using A = ModuleToolBar::RowsAnswer;
    const struct {
        unsigned command;
        int sourceViewType, rows;
        A answer;
    } cases[] = {
        {4779, 0, 2, A::Accept},   {4779, 3, 1, A::Refuse},   // Calendar: anything but activities
        {4780, 1, 5, A::Accept},   {4780, 3, 1, A::Refuse},
        {4781, 3, 1, A::Accept},   {4781, 0, 2, A::Refuse},   // Phone Book: one row only
        {4782, 0, 1, A::Accept},   {4782, 0, 3, A::Refuse},
        {4783, 3, 1, A::Accept},   {4783, 3, 2, A::Refuse},
        {4789, 1, 1, A::Accept},   {4784, 0, 1, A::Accept},   {4784, 0, 0, A::Refuse},
        {4786, 0, 1, A::AsSuperBar}, {13905, 0, 1, A::AsSuperBar},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ModuleToolBar::AcceptsRecordRows(c.command, c.sourceViewType, c.rows), c.answer)
            << c.command << " " << c.sourceViewType << " " << c.rows;
}

TEST_F(MainAppTest, DroppedFilesGoToTheDocumentManagerOnlyWhenItExists)
{
    for (bool bDocuments : {false, true}) {
        SCOPED_TRACE(bDocuments);
        MainApp app;
        home.Install();
        QStringList received;
        if (bDocuments) {
            // A fake module with the one callback added; the paths the frame hands over end up in
            // received.
            ViewModule documents = FakeModule();
            documents.addDroppedFiles = [&](const QStringList& paths) { received = paths; };
            app.RegisterViewModule(5, documents);
        }
        ASSERT_TRUE(app.InitInstance());
        QMimeData files;
        files.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a letter.txt")),
                       QUrl::fromLocalFile(QStringLiteral("/tmp/b.odt"))});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(app.GetFrame(), &enter);
        EXPECT_EQ(enter.isAccepted(), bDocuments);
        // Qt would not deliver a drop after a refused enter. Here it is sent all the same, so the
        // drop's own decision is tested without the module too.
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(app.GetFrame(), &drop);
        EXPECT_EQ(drop.isAccepted(), bDocuments);
        // The addresses arrive as plain local paths, in their order and with the space kept.
        // Without the module the list stays empty.
        EXPECT_EQ(received, (bDocuments ? QStringList{"/tmp/a letter.txt", "/tmp/b.odt"} : QStringList{}));

        QMimeData remote;   // a file manager's address of another machine is no file of ours
        remote.setUrls({QUrl(QStringLiteral("https://example.org/a.txt"))});
        QDragEnterEvent far(QPoint(10, 10), Qt::CopyAction, &remote, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(app.GetFrame(), &far);
        // Refused in both rounds, so a module that takes files does not change the answer for an
        // address that is not local.
        EXPECT_FALSE(far.isAccepted());
        app.ExitInstance();
    }
}

TEST_F(MainAppTest, TheServiceAnswersWhatNothingServesNegativelyAndActivatesTheFrame)
{
    MainApp app;
    home.Install();
    ASSERT_TRUE(app.InitInstance());
    IpcClient client;
    // The names are written out here, so a change to the service name or topic that clients use
    // would show up.
    ASSERT_EQ(client.Connect(QStringLiteral("tessary"), QStringLiteral("system"), 5000), IpcResult::Ok);
    // Acknowledged at once, whatever comes of it (an unknown command only tells the user).
    EXPECT_EQ(client.Execute(QStringLiteral("[NoSuchCommand]"), 5000), IpcResult::Ok);
    QByteArray data;
    // An item no record request serves, and a served item in a format other than text.
    EXPECT_EQ(client.Request(CF_TEXT, QStringLiteral("TYAPI Nothing"), 5000, &data), IpcResult::Refused);
    EXPECT_EQ(client.Request(2, QStringLiteral("TYAPI Contacts"), 5000, &data), IpcResult::Refused);
    EXPECT_EQ(client.Poke(QStringLiteral("Pb"), CF_TEXT, QByteArray("x\r\ny"), 5000), IpcResult::Refused);

    // Minimised first, so that the maximised state found afterwards can only come from the
    // activation.
    app.GetFrame()->showMinimized();
    EXPECT_EQ(client.Activate(5000), IpcResult::Ok);
    EXPECT_TRUE(app.GetFrame()->isMaximized());
    EXPECT_TRUE(app.GetFrame()->isVisible());
    client.Terminate();

    IpcClient other;
    // The service name is the same as above, so it is the topic that gets this conversation
    // refused.
    EXPECT_EQ(other.Connect(QStringLiteral("tessary"), QStringLiteral("Contacts"), 5000), IpcResult::Refused);
    app.ExitInstance();
}

// The dialog that was last active comes to the front after the frame.
TEST_F(MainAppTest, ActivationBringsTheOpenDialogForward)
{
    MainApp app;
    home.Install();
    ASSERT_TRUE(app.InitInstance());
    {
        // The dialog is on the stack and has the frame as its parent. The block ends it before
        // ExitInstance closes the frame, which as a parent would otherwise delete it as well.
        QDialog dialog(app.GetFrame());
        // Starts as a failure, so a connection that never came about is noticed at the check
        // below.
        IpcResult result = IpcResult::Broken;
        QWidget* active = nullptr;
        // Runs inside the dialog's exec(), the only time at which the dialog is open and the
        // application still handles events.
        QTimer::singleShot(0, [&] {
            // Puts the frame in front first; the dialog being active later is then the work of the
            // activation.
            QApplication::setActiveWindow(app.GetFrame());
            IpcClient client;
            if (client.Connect(AppIpcService::kService, AppIpcService::kTopic, 5000) == IpcResult::Ok)
                result = client.Activate(5000);
            client.Terminate();
            // Lets window changes still waiting in the queue take effect before the active window
            // is read.
            QApplication::processEvents();
            active = QApplication::activeWindow();
            dialog.reject();
        });
        dialog.exec();
        EXPECT_EQ(result, IpcResult::Ok);
        EXPECT_EQ(active, &dialog);
    }
    app.ExitInstance();
}

// The service runs here with no application object behind it. Connecting still works; only the
// activation, which needs a window, is refused.
TEST_F(MainAppTest, WithoutAMainWindowActivationIsRefused)
{
    AppIpcService service;
    // The server keeps a pointer to the service, so the service is declared first and destroyed
    // last.
    IpcServer server(&service);
    ASSERT_TRUE(server.Listen(AppIpcService::kService));
    IpcClient client;
    ASSERT_EQ(client.Connect(AppIpcService::kService, AppIpcService::kTopic, 5000), IpcResult::Ok);
    EXPECT_EQ(client.Activate(5000), IpcResult::Refused);
}
