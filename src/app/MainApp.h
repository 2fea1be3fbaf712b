#pragma once
// The application object: the start-up and shut-down in their order, the
// eight document templates (each made when its record module has registered
// itself), the tool-bar button table and the answers the framework asks of
// the application about view types.
//
// InitInstance runs its steps in order and stops at the first that fails,
// after that step's own message; ExitInstance closes whatever the steps
// opened, also after a failed or abandoned start.
#include "app/VolumeCache.h"
#include "browser/links/LinkInfo.h"
#include "framework/bars/BarCmd.h"
#include "framework/base/CommandTable.h"
#include "framework/base/WinApp.h"
#include "framework/mdi/DocTemplate.h"

#include <QPointer>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <span>
#include <vector>

class AlertScanTimer;
class LinkRecordTypes;
class Record;
class Volume;
class AppIpcService;
class AppStartup;
class HeldDirectorySettings;
class IpcServer;
class MainAppCommands;
class MainFrame;
class MainApp;
class ProgramServices;
struct RecordRows;

// What a record module gives the application for its view type.
struct ViewModule {
    DocTemplate::DocumentFactory makeDocument;
    DocTemplate::ViewFactory makeView;
    // The Document Manager's: takes files dropped on the main window.
    std::function<void(const QStringList& paths)> addDroppedFiles;
    // The frame class of its windows; none: a plain MDI child.
    DocTemplate::FrameFactory makeFrame;
    // The module's table for the actions on linked records: a new, unopened
    // volume on a table name, and a record's description with its date and
    // time (null where the kind has none) as links show them. A module
    // without them only opens its records in its window.
    VolumeCache::Factory makeVolume = nullptr;
    std::function<LinkInfo(Record& record)> describeRecord = nullptr;
    // The module's record dialog over parent on a volume of makeVolume's
    // kind: on its current record, or (bNew) on a new record linked to link
    // when one is given. True when the dialog changed the table. A module
    // without one shows a linked record in its window.
    std::function<bool(Volume& table, bool bNew, const LinkInfo* link, QWidget* parent)> runRecordDialog = nullptr;
    // The module's commands of the whole program (its setup dialog in the
    // Options menu), asked before the application's own rows.
    std::span<const CommandRow<MainApp>> commands = {};
    // Record rows dropped on a module button that the module handles itself
    // (the calendar's buttons make an activity of the rows; activities and
    // to-dos dropped on the reminders' buttons get their own reminder step):
    // the button, the rows, the window to show dialogs over. True when the
    // drop made something. Without it those buttons refuse the rows.
    std::function<bool(unsigned commandId, const RecordRows& rows, QWidget* parent)> dropRecordRows = nullptr;
};

class MainApp : public WinApp {
public:
    static constexpr int kViewTypeCount = 8;
    static constexpr unsigned kMainFrameId = 4608;
    static constexpr int kMaxFolderCount = 1000;

    // How a start ended.
    enum class StartResult { Started, Failed, HandedOver };

    MainApp();
    ~MainApp() override;

    static MainApp* TheMainApp();

    // A module registers its view type before InitInstance.
    void RegisterViewModule(int viewType, ViewModule module);
    // The command tables of the registered modules.
    std::vector<std::span<const CommandRow<MainApp>>> ModuleCommands() const;

    bool InitInstance();
    StartResult GetStartResult() const { return m_startResult; }
    // Closes what InitInstance opened; may run more than once.
    void ExitInstance();

    // None for a view type whose module does not exist; an internal error
    // for a value outside 0-7.
    DocTemplate* GetDocTemplate(int viewType) override;
    bool IsFolderViewType(int viewType) override;
    // The -i start: the previous version's tables converted (PreviousVersion.h).
    bool ConvertPreviousVersion(const QString& previousDataDir) override;
    bool IsViewTypeFlag(int viewType) override;
    void SetDateBarText(const std::optional<QString>& text) override;
    // Opening a record (6) runs its module's record dialog on it, uid 0 (any
    // action) a new record there linked to the descriptor; true when the
    // dialog changed the table, whose windows are then told. A module
    // without a record dialog shows the record in its browse window (a
    // folder kind's on the record's folder) and adds a new one there. The
    // other actions work on the module's table, opened through the cache of
    // tables that 7 drops: 0 fills the descriptor's description, notes, date
    // and time from the record, 2 stores its notes in the record, 4 deletes
    // the record (with its links), 5 edits the record's notes in the notes
    // editor and copies them into the descriptor. A record the table lacks:
    // "Record not found." for 5 and 6; 0 answers false (its link is left
    // out), 4 deletes the links that still name it. A kind without a table
    // keeps its links as stored (0).
    bool HandleLinkAction(std::uint32_t uid, int recordType, const QString& tableName, LinkInfo* link,
                          LinkAction action) override;
    // A bitmap the table does not know gets its last entry (4789), and false.
    bool GetToolbarButtonInfo(unsigned buttonId, unsigned& commandId, int& kind) override;
    int GetMaxFolderCount() const { return kMaxFolderCount; }
    // The tables the linked-record actions hold open now.
    int LinkTableCount() const { return m_linkTables.Count(); }
    // Links to records of a disabled type are passed over: reminders (2) are
    // enabled only with [Preferences] UseOldReminders.
    static bool IsRecordTypeEnabled(int recordType);
    // The inter-application interpreter (interapp/DdeExecute.h): true when
    // the command did what it asked.
    virtual bool OnDDECommand(const QString& command);
    // The Document Manager's drop of files; false when it does not exist.
    bool AddDroppedDocuments(const QStringList& paths);
    // A module without windows of its own yet but with a record dialog (the
    // calendar): its View command runs that dialog on the module's default
    // table, made when missing: on its last record, or a new one while it
    // holds none. False when there is none.
    bool HasModuleRecordDialog(int viewType) const;
    // What the module of a view type registered; an empty one for a type
    // without a module or outside 0-7.
    const ViewModule& GetViewModule(int viewType) const;
    bool RunModuleRecordDialog(int viewType);

    MainFrame* GetFrame() const { return m_frame.get(); }
    // The reminder scan's timer; none before start-up and after shut-down.
    AlertScanTimer* GetReminderScanTimer() const { return m_scanTimer.get(); }

    // The 58 pairs of command id and button id, also the Customize Toolbar table.
    static std::span<const BarCmdPair> ToolbarButtons();
    static int ButtonKindOf(unsigned commandId);

protected:
    // The steps, in their order; each answers false to end the start.
    virtual bool StartFramework();
    // Another running copy of the program is asked to come to the front; the
    // start then ends (HandedOver). Otherwise this copy takes the service.
    virtual bool TakeOverService();
    virtual bool StartUpSharedTables();
    virtual bool CreateTemplates();
    virtual bool CreateMainFrame();
    virtual bool CreateReminderScanTimer();
    virtual bool RegisterPhoneBookServer();

    // The shut-down's steps, each only for what its start-up step opened.
    virtual void ClosePhoneLogDlg();
    virtual void DeleteReminderScanTimer();
    virtual void ShutDownSharedTables();
    virtual void ExitFramework();

private:
    // Once the main window has shown its first frame: the settings held
    // back written, and the shared tables the start-up left for later
    // opened; a table that did not open (then or before) ends the program.
    void FinishAfterFirstFrame();
    void DestroyFrame();
    void DestroyTemplates();
    void StopService();
    bool ActOnLinkedRecord(Volume& table, int recordType, std::uint32_t uid, LinkInfo* link, LinkAction action);
    bool RunLinkedRecordDialog(int recordType, std::uint32_t uid, const QString& tableName, LinkInfo* link);

    std::array<ViewModule, kViewTypeCount> m_modules;
    // The shared cursors and the report session, from the shared start-up to
    // the shut-down; declared first, so that it goes last.
    std::unique_ptr<ProgramServices> m_services;
    std::array<std::unique_ptr<DocTemplate>, kViewTypeCount> m_apTemplates;
    std::unique_ptr<HeldDirectorySettings> m_heldSettings;
    std::unique_ptr<AppStartup> m_startup;
    std::unique_ptr<AppIpcService> m_service;
    std::unique_ptr<IpcServer> m_server;
    std::unique_ptr<MainAppCommands> m_commands;
    std::unique_ptr<MainFrame> m_frame;
    std::unique_ptr<AlertScanTimer> m_scanTimer;
    std::unique_ptr<QObject> m_firstFrameWatch;
    VolumeCache m_linkTables;
    LinkRecordTypes* m_previousRecordTypes = nullptr;
    bool m_bSharedTables = false;
    StartResult m_startResult = StartResult::Failed;
};
