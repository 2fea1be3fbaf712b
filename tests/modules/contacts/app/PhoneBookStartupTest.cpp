// The program's start-up offscreen with the Phone Book registered as the
// program registers it: the View command opens a Phone Book window through
// template 4609, a folder browser with the folder pane beside the contact
// view, which keeps its folder, pane width and sort in the module's section
// and names its records "contact". Each test is a start-up of its own.
#include "app/MainApp.h"
#include "app/Program.h"
#include "app/MainFrame.h"
#include "browser/view/TableGrid.h"
#include "db/KeyIter.h"
#include "folders/FolderBrowserPanes.h"
#include "folders/FolderNameDlg.h"
#include "folders/FolderView.h"
#include "folders/FolderPoolRec.h"
#include "folders/FolderPoolVol.h"
#include "folders/FolderVol.h"
#include "folders/MDIFolderBrowser.h"
#include "framework/base/CommandTarget.h"
#include "framework/base/ControlId.h"
#include "framework/base/WinMessageEvent.h"
#include "framework/mdi/MDIChild.h"
#include "framework/mdi/MDIFrame.h"
#include "modules/contacts/ContactModule.h"
#include "modules/contacts/ContactRec.h"
#include "modules/contacts/ContactView.h"
#include "modules/contacts/ContactVol.h"
#include "platform/ipc/IpcTestSupport.h"
#include "support/GuiDriver.h"
#include "support/RecordingMessageBoxes.h"
#include "util/MessageBox.h"
#include "util/Profile.h"

#include "app/TempHome.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

constexpr unsigned kViewPhoneBook = 4781;
const QString kSection = QStringLiteral("Phone Book");

// The View command's window, as the template makes it.
MDIFolderBrowser* OpenPhoneBook(MainApp& app)
{
    EXPECT_TRUE(RouteCommand(CommandRecord{kViewPhoneBook, 0, nullptr}, app.GetFrame()));
    MDIFrame* frame = MDIFrame::GetMDIFrame();
    return frame ? qobject_cast<MDIFolderBrowser*>(frame->ActiveChild()) : nullptr;
}

bool PaneChecked(MDIFolderBrowser& window)
{
    CommandUI ui;
    ui.id = FolderBrowserPanes::kShowPaneCmd;
    EXPECT_TRUE(RouteUpdateCommand(ui, &window));
    EXPECT_TRUE(ui.handled && ui.enabled);
    return ui.checked;
}

std::int32_t AddPhoneBook(const QString& name)
{
    FolderPoolVol pool;
    EXPECT_TRUE(pool.Open());
    FolderPoolRec rec(pool);
    rec.Clear();
    EXPECT_EQ(rec.SetString(FolderPoolVol::kName, name), kDbOk);
    EXPECT_EQ(rec.SetShort(FolderPoolVol::kViewType, ContactVol::kViewType), kDbOk);
    EXPECT_EQ(rec.Insert(false), 0);
    return rec.GetUid();
}

// A secondary sort of the table, other than the one in use.
std::uint16_t OtherIndex(Volume& table)
{
    for (KeyIter keys(table); keys.IsValid(); keys.Next()) {
        if (keys.GetIndexId() != table.GetCurrentIndex())
            return keys.GetIndexId();
    }
    return 0;
}

}  // namespace

TEST(PhoneBookStartupTest, TheViewCommandOpensThePhoneBookThroughItsTemplate)
{
    ScopedRuntimeDir runtime;
    TempHome home;
    RecordingMessageBoxes boxes;
    {
        Program program;   // the program as main() composes it
        MainApp& app = program.App();
        home.Install();
        ASSERT_TRUE(app.InitInstance()) << boxes.LastText().toStdString();
        ASSERT_NE(app.GetDocTemplate(0), nullptr);

        CommandUI ui;
        ui.id = kViewPhoneBook;
        RouteUpdateCommand(ui, app.GetFrame());
        EXPECT_TRUE(ui.enabled);
        EXPECT_TRUE(RouteCommand(CommandRecord{kViewPhoneBook, 0, nullptr}, app.GetFrame()));

        MDIFrame* frame = MDIFrame::GetMDIFrame();
        ASSERT_NE(frame, nullptr);
        ASSERT_EQ(frame->Children().size(), 1u);
        MDIChild* child = frame->Children().front();
        EXPECT_EQ(child->GetDocTemplate()->GetResourceId(), 4609u);
        auto* browser = qobject_cast<MDIFolderBrowser*>(child);
        ASSERT_NE(browser, nullptr);
        ASSERT_NE(dynamic_cast<FolderBrowserPanes*>(child->GetActiveView()), nullptr);
        auto* view = dynamic_cast<ContactView*>(browser->GetBrowseView());
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(ContactVol::IsContactTable(view->GetVolume()));
        EXPECT_FALSE(child->GetDocTemplate()->SharedMenu().empty());
        app.ExitInstance();
    }
    EXPECT_TRUE(boxes.boxes.isEmpty()) << (boxes.boxes.isEmpty() ? "" : boxes.LastText().toStdString());
}

TEST(PhoneBookStartupTest, TheFolderBrowserKeepsItsFolderAndPaneWidthInTheModuleSection)
{
    ScopedRuntimeDir runtime;
    TempHome home;
    RecordingMessageBoxes boxes;
    {
        Program program;   // the program as main() composes it
        MainApp& app = program.App();
        home.Install();
        ASSERT_TRUE(app.InitInstance()) << boxes.LastText().toStdString();
        app.GetFrame()->resize(1280, 900);   // room for the pane beside the view's bar

        MDIFolderBrowser* window = OpenPhoneBook(app);
        ASSERT_NE(window, nullptr);
        FolderBrowserPanes* panes = window->GetPanes();
        ASSERT_NE(panes, nullptr);
        // Show Pane hides the pane and brings it back, its check mark following.
        ASSERT_TRUE(panes->IsPaneVisible());
        EXPECT_TRUE(PaneChecked(*window));
        EXPECT_TRUE(RouteCommand(CommandRecord{FolderBrowserPanes::kShowPaneCmd, 0, nullptr}, window));
        EXPECT_FALSE(panes->IsPaneVisible());
        EXPECT_FALSE(PaneChecked(*window));
        EXPECT_TRUE(RouteCommand(CommandRecord{FolderBrowserPanes::kShowPaneCmd, 0, nullptr}, window));
        EXPECT_TRUE(panes->IsPaneVisible());

        // Another Phone Book shown in the same window, then the window closed.
        const std::int32_t second = AddPhoneBook(QStringLiteral("Customers"));
        EXPECT_EQ(SendWinMessage(window, MDIFolderBrowser::kMsgOpenFolder, 0, nullptr, second), 1);
        auto* folder = dynamic_cast<FolderVol*>(&window->GetBrowseView()->GetVolume());
        ASSERT_NE(folder, nullptr);
        EXPECT_EQ(folder->GetFolderUid(), second);
        WriteIniInt(kSection, QStringLiteral("FoldersWidth"), -1);
        const int width = panes->PaneWidth();
        ASSERT_GT(width, 0);
        EXPECT_TRUE(window->close());
        QApplication::processEvents();
        EXPECT_EQ(GetIniInt(kSection, QStringLiteral("LastFolder"), -1), second);
        EXPECT_EQ(GetIniInt(kSection, QStringLiteral("FoldersWidth"), -1), width);

        // The next window opens on that folder with the stored width (the
        // splitter scales it by a few pixels when it first lays out).
        constexpr int kStoredWidth = 150;
        WriteIniInt(kSection, QStringLiteral("FoldersWidth"), kStoredWidth);
        MDIFolderBrowser* again = OpenPhoneBook(app);
        ASSERT_NE(again, nullptr);
        ASSERT_NE(again, window);
        folder = dynamic_cast<FolderVol*>(&again->GetBrowseView()->GetVolume());
        ASSERT_NE(folder, nullptr);
        EXPECT_EQ(folder->GetFolderUid(), second);
        EXPECT_NEAR(again->GetPanes()->PaneWidth(), kStoredWidth, 5);
        app.ExitInstance();
    }
    EXPECT_TRUE(boxes.boxes.isEmpty()) << (boxes.boxes.isEmpty() ? "" : boxes.LastText().toStdString());
}

// The Phone Book's folder pane makes, renames and deletes Phone Books: its
// commands are enabled on the program's own document, and New names a folder.
TEST(PhoneBookStartupTest, ThePhoneBookFolderPaneMakesRenamesAndDeletesFolders)
{
    ScopedRuntimeDir runtime;
    TempHome home;
    RecordingMessageBoxes boxes;
    MainApp app;
    home.Install();
    const ContactModule phoneBook = RegisterContactModule();
    app.RegisterViewModule(0, {phoneBook.makeDocument, phoneBook.makeView, {}, phoneBook.makeFrame});
    ASSERT_TRUE(app.InitInstance()) << boxes.LastText().toStdString();
    app.GetFrame()->resize(1280, 900);
    app.GetFrame()->show();
    MDIFolderBrowser* window = OpenPhoneBook(app);
    ASSERT_NE(window, nullptr);
    FolderView* pane = window->GetPanes()->GetFolderView();
    ASSERT_NE(pane, nullptr);
    const auto enabled = [&](unsigned id) {
        CommandUI ui;
        ui.id = id;
        EXPECT_TRUE(RouteUpdateCommand(ui, pane));
        return ui.handled && ui.enabled;
    };
    EXPECT_TRUE(enabled(FolderView::kCmdNew));
    EXPECT_TRUE(enabled(FolderView::kCmdRename));
    EXPECT_FALSE(enabled(FolderView::kCmdDelete));   // the folder the window shows

    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        FindControlAs<QLineEdit>(dialog, FolderNameDlg::kNameId)->setText(QStringLiteral("Suppliers"));
        FindControlAs<QAbstractButton>(dialog, IDOK)->click();
    });
    EXPECT_TRUE(RouteCommand(CommandRecord{FolderView::kCmdNew, 0, nullptr}, pane));
    // The new folder chosen in the list can be deleted.
    auto* list = FindControlAs<QListWidget>(pane, FolderView::kListId);
    ASSERT_NE(list, nullptr);
    const QList<QListWidgetItem*> found = list->findItems(QStringLiteral("Suppliers"), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    list->setCurrentItem(found.first());
    EXPECT_TRUE(enabled(FolderView::kCmdDelete));
    FolderPoolVol pool;
    ASSERT_TRUE(pool.Open());
    int made = 0;
    Record& rec = pool.GetRecord();
    for (DbResult r = pool.First(); r == kDbOk; r = pool.Next()) {
        if (rec.Read() == kDbOk && rec.GetString(FolderPoolVol::kName) == QLatin1String("Suppliers")
            && rec.GetShort(FolderPoolVol::kViewType) == ContactVol::kViewType)
            ++made;
    }
    EXPECT_EQ(made, 1);
    (void)pool.Close();
    app.ExitInstance();
}

// A window that closes keeps its browse state, and the folder pane keeps the
// width the user sees: resizes of the window do not move it, the closed
// window stores it, and the next window opens with exactly that width.
TEST(PhoneBookStartupTest, AClosedWindowKeepsItsBrowseStateAndThePanesWidth)
{
    ScopedRuntimeDir runtime;
    TempHome home;
    RecordingMessageBoxes boxes;
    MainApp app;
    home.Install();
    const ContactModule phoneBook = RegisterContactModule();
    app.RegisterViewModule(0, {phoneBook.makeDocument, phoneBook.makeView, {}, phoneBook.makeFrame});
    ASSERT_TRUE(app.InitInstance()) << boxes.LastText().toStdString();
    app.GetFrame()->resize(1280, 900);
    app.GetFrame()->show();
    constexpr int kWidth = 180;
    WriteIniInt(kSection, QStringLiteral("FoldersWidth"), kWidth);

    MDIFolderBrowser* window = OpenPhoneBook(app);
    ASSERT_NE(window, nullptr);
    QApplication::processEvents();
    EXPECT_EQ(window->GetPanes()->PaneWidth(), kWidth);
    for (const QSize size : {QSize(1000, 700), QSize(1200, 800), QSize(900, 600)}) {
        window->resize(size);
        QApplication::processEvents();
        EXPECT_EQ(window->GetPanes()->PaneWidth(), kWidth) << size.width();
    }
    const QString state = window->GetBrowseView()->GetVolume().GetBrowseStatePath();
    QFile::remove(state);
    EXPECT_TRUE(window->close());
    QApplication::processEvents();
    EXPECT_TRUE(QFile::exists(state)) << state.toStdString();
    EXPECT_EQ(GetIniInt(kSection, QStringLiteral("FoldersWidth"), -1), kWidth);

    MDIFolderBrowser* again = OpenPhoneBook(app);
    ASSERT_NE(again, nullptr);
    QApplication::processEvents();
    EXPECT_EQ(again->GetPanes()->PaneWidth(), kWidth);
    app.ExitInstance();
}

TEST(PhoneBookStartupTest, TheContactViewRemembersItsSortAndAsksAboutContacts)
{
    ScopedRuntimeDir runtime;
    TempHome home;
    RecordingMessageBoxes boxes;
    {
        Program program;   // the program as main() composes it
        MainApp& app = program.App();
        home.Install();
        ASSERT_TRUE(app.InitInstance()) << boxes.LastText().toStdString();
        MDIFolderBrowser* window = OpenPhoneBook(app);
        ASSERT_NE(window, nullptr);
        auto* view = dynamic_cast<ContactView*>(window->GetBrowseView());
        ASSERT_NE(view, nullptr);

        const std::uint16_t sort = OtherIndex(view->GetVolume());
        ASSERT_NE(sort, 0);
        view->SelectSort(sort);
        EXPECT_EQ(GetIniInt(kSection, QStringLiteral("LastSort"), -1), sort);

        ContactRec rec(static_cast<ContactVol&>(view->GetVolume()));
        rec.Clear();
        ASSERT_EQ(rec.SetString(FID_CONTACT_LAST_NAME, QStringLiteral("Adams")), kDbOk);
        ASSERT_EQ(rec.Insert(false), 0);
        view->Grid().Reload(false);
        view->Grid().SetActiveRow(0);
        boxes.answers = {IDNO};
        EXPECT_TRUE(RouteCommand(CommandRecord{BrowseView::kCmdDelete, 0, nullptr}, &view->Grid()));
        ASSERT_EQ(boxes.boxes.size(), 1);
        EXPECT_EQ(boxes.LastText(), QStringLiteral("Delete selected contact?"));

        // The folder in a new window: a second window of the template.
        const std::int32_t shown = dynamic_cast<FolderVol&>(view->GetVolume()).GetFolderUid();
        EXPECT_EQ(SendWinMessage(window, MDIFolderBrowser::kMsgOpenFolder, 1, nullptr, shown), 1);
        ASSERT_EQ(MDIFrame::GetMDIFrame()->Children().size(), 2u);
        EXPECT_NE(qobject_cast<MDIFolderBrowser*>(MDIFrame::GetMDIFrame()->ActiveChild()), window);
        app.ExitInstance();
    }
}
