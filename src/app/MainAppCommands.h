#pragma once
// The application's command table over the commands every window shares: the
// View commands open or activate the view of their document type, and are
// enabled only when that type's module exists; the Options dialogs of the
// folders layer and the modules (a module's own rows, ViewModule::commands,
// come first: the rows here keep the commands of modules not built yet
// disabled); the tutorial of the internal mode. The framework's AppCommands
// answer the rest.
#include "framework/appshell/AppCommands.h"

class MainApp;

class MainAppCommands final : public AppCommands {
public:
    explicit MainAppCommands(MainApp& app) : m_app(app) {}

    bool OnCommand(const CommandRecord& command) override;
    bool OnUpdateCommand(CommandUI& ui) override;
    void AddCommandIds(std::vector<unsigned>& ids) override;

    // The view type of a View command 4779-4786; -1 for any other command.
    static int ViewTypeOfCommand(unsigned commandId);

private:
    MainApp& m_app;
};
