// The program's start-up offscreen with the Phone Book registered as the
// program registers it: the View command opens a Phone Book window through
// template 4609, its client the folder pane beside the contact view.
#include "app/MainApp.h"
#include "app/MainFrame.h"
#include "folders/FolderBrowserPanes.h"
#include "framework/base/CommandTarget.h"
#include "framework/mdi/MDIChild.h"
#include "framework/mdi/MDIFrame.h"
#include "modules/contacts/ContactModule.h"
#include "modules/contacts/ContactView.h"
#include "modules/contacts/ContactVol.h"
#include "platform/ipc/IpcTestSupport.h"
#include "support/RecordingMessageBoxes.h"

#include "app/TempHome.h"

#include <gtest/gtest.h>

TEST(PhoneBookStartupTest, TheViewCommandOpensThePhoneBookThroughItsTemplate)
{
    ScopedRuntimeDir runtime;
    TempHome home;
    RecordingMessageBoxes boxes;
    {
        MainApp app;
        home.Install();
        const ContactModule phoneBook = RegisterContactModule();
        app.RegisterViewModule(0, {phoneBook.makeDocument, phoneBook.makeView, {}});
        ASSERT_TRUE(app.InitInstance()) << boxes.LastText().toStdString();
        ASSERT_NE(app.GetDocTemplate(0), nullptr);

        constexpr unsigned kViewPhoneBook = 4781;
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
        auto* panes = dynamic_cast<FolderBrowserPanes*>(child->GetActiveView());
        ASSERT_NE(panes, nullptr);
        auto* view = dynamic_cast<ContactView*>(panes->GetBrowseView());
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(ContactVol::IsContactTable(view->GetVolume()));
        EXPECT_FALSE(child->GetDocTemplate()->SharedMenu().empty());
        app.ExitInstance();
    }
    EXPECT_TRUE(boxes.boxes.isEmpty()) << (boxes.boxes.isEmpty() ? "" : boxes.LastText().toStdString());
}
