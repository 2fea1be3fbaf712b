// The Word Processor as the program composes it: the View command opens a
// window of view type 6 with its menu, every command of the window's table
// is in a menu (or is one of the tool bar's ids), and every command of the
// Word Processor menu is answered.
#include "TempHome.h"
#include "app/MainApp.h"
#include "framework/base/CommandTable.h"
#include "app/MainFrame.h"
#include "app/WordProcessorHooks.h"
#include "app/WordProcessorModule.h"
#include "modules/wordproc/EditorWin.h"
#include "framework/base/CommandTarget.h"
#include "framework/mdi/DocTemplate.h"
#include "framework/mdi/MDIChild.h"
#include "framework/mdi/MenuResource.h"
#include "modules/wordproc/EditorView.h"
#include "modules/wordproc/WordProcModule.h"
#include "platform/ipc/IpcTestSupport.h"
#include "support/RecordingMessageBoxes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMenu>

#include <gtest/gtest.h>

#include <set>

namespace {

constexpr unsigned kViewWordProcessor = 4785;

TEST(WordProcessorWindow, TheViewCommandOpensItWithItsMenu)
{
    ScopedRuntimeDir runtime;
    TempHome home;
    RecordingMessageBoxes boxes;
    MainApp app;
    home.Install();
    app.RegisterViewModule(6, WordProcessorViewModule());
    ASSERT_TRUE(app.InitInstance());
    ASSERT_NE(app.GetDocTemplate(6), nullptr);
    CommandUI ui;
    ui.id = kViewWordProcessor;
    RouteUpdateCommand(ui, app.GetFrame());
    EXPECT_TRUE(ui.enabled);
    ASSERT_TRUE(RouteCommand(CommandRecord{kViewWordProcessor, 0, nullptr}, app.GetFrame()));
    ASSERT_EQ(app.GetFrame()->ChildCount(), 1);
    MDIChild* child = app.GetFrame()->ActiveChild();
    ASSERT_NE(child, nullptr);
    auto* view = qobject_cast<EditorView*>(child->GetActiveView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(child->windowTitle(), QStringLiteral("Word Processor - UNTITLED"));

    // Every command of the view's table is reachable: in the window's menu or
    // its shared pop-ups, or one of the tool bar's and the old menus' twins.
    const std::vector<QMenu*> menu = app.GetDocTemplate(6)->SharedMenuList();
    const std::set<unsigned> twins = {12923, 12924, 12951, 13899, 12835, 13901, 13902, 12836};
    // The four view options and the two profile commands stand on no menu.
    const std::set<unsigned> menuless = {10415, 10416, 10417, 10418, 10368, 10421};
    for (const CommandRow<EditorView>& command : EditorView::Commands()) {
        const bool bInMenu = FindMenuItemPos(command.id, menu) >= 0;
        EXPECT_TRUE(bInMenu || twins.count(command.id) || menuless.count(command.id)) << command.id;
        if (menuless.count(command.id)) {
            EXPECT_FALSE(bInMenu) << command.id;
        }
    }
    // Every command of the Word Processor menu is answered by someone.
    for (const MenuItemDef& item : WordProcMenu()) {
        if (item.id == 0)
            continue;
        CommandUI state;
        state.id = item.id;
        RouteUpdateCommand(state, view);
        EXPECT_TRUE(state.handled) << item.id << " " << item.text;
    }
    child->close();
    app.ExitInstance();
}

} // namespace

namespace {

TEST(WordProcessorWindow, TheDocumentManagerOpensRichTextInANewWindowAndTakesTheDocumentInfo)
{
    ScopedRuntimeDir runtime;
    TempHome home;
    RecordingMessageBoxes boxes;
    MainApp app;
    home.Install();
    app.RegisterViewModule(6, WordProcessorViewModule());
    WordProcessorHooks hooks;
    ASSERT_TRUE(app.InitInstance());
    const QString path = QDir::current().filePath(QStringLiteral("LETTER.RTF"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(R"({\rtf1 from the manager})");
    }
    const std::optional<bool> opened = Seam<RichTextDocuments>::Get().OpenRichText(path, false);
    ASSERT_TRUE(opened.has_value());
    EXPECT_TRUE(*opened);
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(app.GetFrame()->ChildCount(), 1);
    auto* view = qobject_cast<EditorView*>(app.GetFrame()->ActiveChild()->GetActiveView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Editor().toPlainText(), QStringLiteral("from the manager"));
    EXPECT_EQ(view->Editor().FileName(), path);

    DocumentLogEntry entry;
    entry.path = path;
    entry.description = QStringLiteral("A letter");
    ASSERT_TRUE(Seam<DocumentLog>::Get().AddOrUpdate(entry));
    EXPECT_EQ(Seam<DocumentLog>::Get().DescriptionOf(path), QStringLiteral("A letter"));
    app.GetFrame()->ActiveChild()->close();
    app.ExitInstance();
}

} // namespace
