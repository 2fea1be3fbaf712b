#pragma once
// The program as main() puts it together (app/Program.h), started for one
// test and shut down after it.
#include "app/MainApp.h"
#include "app/MainFrame.h"
#include "app/Program.h"
#include "folders/FolderBrowserPanes.h"
#include "framework/base/CommandTarget.h"
#include "framework/mdi/MDIChild.h"
#include "framework/mdi/MDIFrame.h"
#include "modules/contacts/ContactView.h"

#include <functional>

inline constexpr unsigned kViewPhoneBook = 4781;
inline constexpr unsigned kPhoneBookTemplate = 4609;

// install puts the program in its home once the application object exists.
class PhoneBookProgram {
public:
    explicit PhoneBookProgram(const std::function<void()>& install)
    {
        install();
        m_started = App().InitInstance();
    }
    ~PhoneBookProgram() { App().ExitInstance(); }
    bool Started() const { return m_started; }
    MainApp& App() { return m_program.App(); }

    // The View command for the Phone Book: a new window, its contact view.
    ContactView* OpenPhoneBook()
    {
        MDIFrame* frame = MDIFrame::GetMDIFrame();
        const std::size_t before = frame ? frame->Children().size() : 0;
        if (!frame || !RouteCommand(CommandRecord{kViewPhoneBook, 0, nullptr}, App().GetFrame()))
            return nullptr;
        if (frame->Children().size() != before + 1)
            return nullptr;
        MDIChild* child = frame->ActiveChild();
        if (!child || child->GetDocTemplate()->GetResourceId() != kPhoneBookTemplate)
            return nullptr;
        auto* panes = dynamic_cast<FolderBrowserPanes*>(child->GetActiveView());
        return panes ? dynamic_cast<ContactView*>(panes->GetBrowseView()) : nullptr;
    }

private:
    Program m_program;
    bool m_started = false;
};
