#include "app/MainApp.h"
#include "app/PreviousVersion.h"

#include "app/AppIpcService.h"
#include "app/MainAppCommands.h"
#include "app/MainFrame.h"
#include "db/Volume.h"
#include "browser/links/LinkOps.h"
#include "browser/links/LinkRecordTypes.h"
#include "browser/view/LinkedRecordWindow.h"
#include "folders/FolderView.h"
#include "folders/PoolLinkFolderFiles.h"
#include "app/ProgramServices.h"
#include "app/SharedTables.h"
#include "framework/appshell/AppStartup.h"
#include "framework/base/CommandIds.h"
#include "framework/bars/DateTimeBar.h"
#include "modules/phonelog/PhoneCalls.h"
#include "modules/reminders/AlertScanTimer.h"
#include "platform/ipc/IpcClient.h"
#include "platform/ipc/IpcServer.h"
#include "util/AbandonOperation.h"
#include "util/AppIdentity.h"
#include "util/Directories.h"
#include "util/ErrorCode.h"
#include "util/ErrorReport.h"
#include "util/MessageBox.h"
#include "util/Profile.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <functional>

#include <new>

namespace {

constexpr BarCmdPair kToolbarButtons[] = {
    {4781, 800}, {4782, 801}, {4779, 802}, {4780, 803}, {4786, 806}, {4785, 805}, {4784, 804},
    {5163, 823}, {5164, 824}, {5165, 825}, {13903, 700}, {13905, 702}, {13901, 703}, {13902, 717},
    {13906, 704}, {12923, 701}, {12951, 742}, {12972, 743}, {12973, 744}, {12974, 762},
    {4790, 809}, {5152, 822}, {4800, 807}, {13907, 718}, {13891, 731}, {13892, 732}, {13893, 730},
    {4787, 808}, {4799, 820}, {kCmdTile, 721}, {13913, 723}, {13896, 716},
    {4886, 811}, {4887, 812}, {4888, 813}, {4889, 814}, {4890, 740}, {4891, 741}, {4892, 815},
    {4895, 816}, {4896, 817}, {4897, 818}, {4894, 745}, {4898, 738}, {4899, 739},
    {10324, 709}, {10325, 710}, {10334, 711}, {10335, 712}, {10336, 715}, {10337, 713}, {10338, 707},
    {10461, 761}, {10423, 725}, {10424, 726}, {10340, 714}, {4783, 729}, {4789, 733},
};
static_assert(std::size(kToolbarButtons) == 58);

// The eight document types, index = view type.
struct TemplateDesc {
    unsigned resourceId;
    const char* docString;
};
constexpr TemplateDesc kTemplates[MainApp::kViewTypeCount] = {
    {4609, "Phone Book\ncontact\n\n\n\nContactDocument\nContact Document"},
    {4610, "To-Do List\ntodos\n\n\n\nTo-DoListDocument\nTo-Do List Document"},
    {4611, "Reminders\nalerts\n\n\n\nRemindersDocument\nReminders Document"},
    {4612, "Calendar\nagenda\n\n\n\nCalendarDocument\nCalendar Document"},
    {4613, "Activity List\nactivity\n\n\n\nActivityListDocument\nActivity List Document"},
    {4614, "Document Manager\nfilemgt\n\n\n\nDocumentManagerDocument\nDocument Manager Document"},
    {4615, "Word Processor\nwordproc\n\n\n\nWordProcessorDocument\nWord Processor Document"},
    {4616, "Phone Log\nphonelog\n\n\n\nPhoneLogDocument\nPhone Log Document"},
};

constexpr int kHandOverTimeoutMs = 5000;

// The program's icon: the one installed with it when Qt can draw it (it is
// SVG), else the theme's address book, else a book drawn here.
QIcon ProgramIcon()
{
    for (const QString& name : {QStringLiteral("tessary"), QStringLiteral("x-office-address-book")}) {
        if (!QIcon::hasThemeIcon(name))
            continue;
        QIcon icon = QIcon::fromTheme(name);
        if (!icon.pixmap(32).isNull())
            return icon;
    }
    QPixmap book(32, 32);
    book.fill(Qt::transparent);
    QPainter painter(&book);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 0, 128), 1.5));
    painter.setBrush(QColor(40, 90, 170));
    painter.drawRoundedRect(QRectF(6.5, 3.5, 21, 26), 2, 2);
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(11.5, 8.5, 12, 6));
    painter.setPen(QPen(QColor(0, 0, 128), 2));
    for (int y = 9; y <= 25; y += 4)
        painter.drawLine(QPointF(4, y), QPointF(8, y));
    return QIcon(book);
}

// The links views ask the application which record types take part.
class AppLinkRecordTypes final : public LinkRecordTypes {
public:
    bool IsRecordTypeEnabled(int recordType) override { return MainApp::IsRecordTypeEnabled(recordType); }
};

AppLinkRecordTypes g_linkRecordTypes;

// Runs a call once, just after the first frame of a window: two turns of
// the event loop after its first paint, so that the frame's flush and the
// zero-time calls its paint posted (a tool tip's, a probe's) come first.
class AfterFirstFrame final : public QObject {
public:
    AfterFirstFrame(QWidget* window, std::function<void()> call) : m_window(window), m_call(std::move(call))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget*>(watched)->window() == m_window) {
            QCoreApplication::instance()->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] { QTimer::singleShot(0, this, m_call); });
        }
        return false;
    }

private:
    QWidget* m_window;
    std::function<void()> m_call;
};

} // namespace

// Every window of the program carries this icon, also those shown before the
// main window exists (the login and its boxes). The desktop matches the
// windows to the installed tessary.desktop.
MainApp::MainApp() : WinApp(true), m_previousRecordTypes(Seam<LinkRecordTypes>::Set(&g_linkRecordTypes))
{
    QApplication::setWindowIcon(ProgramIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral("tessary"));
}

MainApp::~MainApp()
{
    ExitInstance();
    Seam<LinkRecordTypes>::Set(m_previousRecordTypes);
}

MainApp* MainApp::TheMainApp() { return dynamic_cast<MainApp*>(WinApp::TheApp()); }

void MainApp::RegisterViewModule(int viewType, ViewModule module)
{
    if (viewType < 0 || viewType >= kViewTypeCount)
        ReportError(MakeErrorCode(kLibFramework, 7, 747), "Assertion failure.");
    m_modules[static_cast<std::size_t>(viewType)] = std::move(module);
}

std::vector<std::span<const CommandRow<MainApp>>> MainApp::ModuleCommands() const
{
    std::vector<std::span<const CommandRow<MainApp>>> tables;
    for (const ViewModule& module : m_modules)
        if (!module.commands.empty())
            tables.push_back(module.commands);
    return tables;
}

bool MainApp::InitInstance()
{
    m_startResult = StartResult::Failed;
    // Any exception of the steps (an internal error, memory) ends the start.
    try {
        if (!StartFramework())
            return false;
        if (!TakeOverService())
            return false;
        if (!StartUpSharedTables())
            return false;
        if (!CreateTemplates() || !CreateMainFrame() || !CreateReminderScanTimer() || !RegisterPhoneBookServer())
            return false;
        FinishAfterFirstFrame();
    } catch (const AbandonOperation&) {
        return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
    m_startResult = StartResult::Started;
    return true;
}

void MainApp::ExitInstance()
{
    // Each step is closed on its own, so that one that fails leaves the
    // later ones still to run: the tables and the session are always closed.
    const auto guarded = [](auto&& step) {
        try {
            step();
        } catch (const AbandonOperation&) {
        } catch (const std::bad_alloc&) {
        }
    };
    // While the settings backend is still there.
    guarded([this] {
        if (m_heldSettings)
            (void)m_heldSettings->Release();
    });
    guarded([this] { ClosePhoneLogDlg(); });
    guarded([this] {
        if (m_service)
            m_service->EndPhoneBookSessions();   // fax software's phone books close with the main window
    });
    guarded([this] { DestroyFrame(); });
    guarded([this] { DeleteReminderScanTimer(); });
    guarded([this] { m_linkTables.RemoveAll(); });
    guarded([this] { ShutDownSharedTables(); });
    guarded([this] { DestroyTemplates(); });
    guarded([this] { StopService(); });
    guarded([this] { ExitFramework(); });
}

bool MainApp::StartFramework()
{
    // Until the first frame (or the end of a start that shows none).
    m_heldSettings = std::make_unique<HeldDirectorySettings>();
    m_startup = std::make_unique<AppStartup>(*this);
    return m_startup->InitInstance();
}

bool MainApp::TakeOverService()
{
    m_service = std::make_unique<AppIpcService>();
    m_server = std::make_unique<IpcServer>(m_service.get());
    if (m_server->Listen(AppIpcService::kService))
        return true;
    m_server.reset();
    // The name is held: a running copy. A directory we cannot use is no
    // reason to refuse the start; the program then runs without the service.
    IpcClient client;
    if (client.Connect(AppIpcService::kService, AppIpcService::kTopic, kHandOverTimeoutMs) != IpcResult::Ok)
        return true;
    const IpcResult result = client.Activate(kHandOverTimeoutMs);
    client.Terminate();
    if (result == IpcResult::Refused)
        ShowMessageBox(MB_OK | MB_ICONEXCLAMATION, AppIdentity::Title(), AppIpcService::AlreadyRunningText());
    m_startResult = StartResult::HandedOver;
    return false;
}

bool MainApp::StartUpSharedTables()
{
    // Whatever the folders layer opened before a failure is closed again at exit.
    m_bSharedTables = true;
    m_services = std::make_unique<ProgramServices>();
    return ::StartUpSharedTables(true, SharedTablesOpening::Later);
}

bool MainApp::CreateTemplates()
{
    for (int type = 0; type < kViewTypeCount; ++type) {
        const ViewModule& module = m_modules[static_cast<std::size_t>(type)];
        if (!module.makeDocument || !module.makeView)
            continue;
        const TemplateDesc& desc = kTemplates[type];
        auto tmpl = std::make_unique<DocTemplate>(desc.resourceId, QString::fromUtf8(desc.docString),
                                                  module.makeDocument, module.makeView, module.makeFrame);
        DocTemplate::AddTemplate(tmpl.get());
        m_apTemplates[static_cast<std::size_t>(type)] = std::move(tmpl);
    }
    return true;
}

bool MainApp::CreateMainFrame()
{
    m_commands = std::make_unique<MainAppCommands>(*this);
    m_frame = std::make_unique<MainFrame>();
    return m_frame->LoadFrame(kMainFrameId);
}

bool MainApp::CreateReminderScanTimer()
{
    m_scanTimer = std::make_unique<AlertScanTimer>();
    return true;
}

bool MainApp::RegisterPhoneBookServer() { return true; }

void MainApp::ClosePhoneLogDlg()
{
    // The call in progress is stored with its duration so far.
    (void)::ClosePhoneLogDlg(true, nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void MainApp::DeleteReminderScanTimer() { m_scanTimer.reset(); }

void MainApp::ShutDownSharedTables()
{
    if (m_bSharedTables)
        ::ShutDownSharedTables(true);
    m_bSharedTables = false;
    m_services.reset();   // after the shut-down: whatever it left open closes here
}

void MainApp::ExitFramework()
{
    if (m_startup)
        m_startup->ExitInstance();
    m_startup.reset();
}

void MainApp::FinishAfterFirstFrame()
{
    m_firstFrameWatch = std::make_unique<AfterFirstFrame>(m_frame.get(), [this] {
        if (m_heldSettings)
            (void)m_heldSettings->Release();   // a file not written has told the user
        // As a start whose tables did not open (now, or at a use before);
        // the table told the user why.
        if (!OpenWaitingSharedTables())
            QCoreApplication::exit(1);
    });
}

void MainApp::DestroyFrame()
{
    m_firstFrameWatch.reset();
    m_frame.reset();
    m_commands.reset();
}

void MainApp::DestroyTemplates()
{
    for (std::unique_ptr<DocTemplate>& tmpl : m_apTemplates) {
        if (tmpl)
            DocTemplate::RemoveTemplate(tmpl.get());
        tmpl.reset();
    }
}

void MainApp::StopService()
{
    if (m_server)
        m_server->Close();
    m_server.reset();
    m_service.reset();
}

DocTemplate* MainApp::GetDocTemplate(int viewType)
{
    if (viewType < 0 || viewType >= kViewTypeCount)
        ReportError(MakeErrorCode(kLibFramework, 7, 747), "Assertion failure.");
    return m_apTemplates[static_cast<std::size_t>(viewType)].get();
}

bool MainApp::IsFolderViewType(int viewType) { return viewType == 0 || viewType == 1 || viewType == 3 || viewType == 4; }

bool MainApp::HandleLinkAction(std::uint32_t uid, int recordType, const QString& tableName, LinkInfo* link,
                               LinkAction action)
{
    if (action == kLinkDropTables) {
        m_linkTables.RemoveAll();
        return true;
    }
    if (recordType < 0 || recordType >= kViewTypeCount || (uid != 0 && tableName.isEmpty()))
        return false;
    DocTemplate* tmpl = GetDocTemplate(recordType);
    const ViewModule& module = m_modules[static_cast<std::size_t>(recordType)];
    if (action == kLinkOpenRecord || uid == 0) {
        if (module.runRecordDialog && module.makeVolume)
            return RunLinkedRecordDialog(recordType, uid, tableName, link);
        if (!tmpl)
            return false;
        // A new window of a folder kind opens on the module's last folder.
        if (IsFolderViewType(recordType) && !tableName.isEmpty()) {
            const std::int32_t folder =
                PoolLinkFolderFiles::FindFolderUid(static_cast<std::int16_t>(recordType), tableName);
            if (folder != 0)
                SetLastFolder(GetViewTitle(recordType), folder);
        }
        return ShowLinkedRecord(*tmpl, tableName, static_cast<std::int32_t>(uid), link);
    }
    if (!module.makeVolume)
        return action == kLinkFillInfo;   // nobody here can tell: the link stays as stored
    Volume* table = m_linkTables.Get(recordType, tableName, module.makeVolume);
    if (!table)
        return false;
    return ActOnLinkedRecord(*table, recordType, uid, link, action);
}

bool MainApp::IsViewTypeFlag(int viewType) { return viewType != 0 && viewType != 5; }

bool MainApp::IsRecordTypeEnabled(int recordType)
{
    constexpr int kReminderType = 2;
    return recordType != kReminderType
           || GetIniInt(QStringLiteral("Preferences"), QStringLiteral("UseOldReminders"), 0) != 0;
}

bool MainApp::AddDroppedDocuments(const QStringList& paths)
{
    const ViewModule& documents = m_modules[5];
    if (!documents.addDroppedFiles)
        return false;
    documents.addDroppedFiles(paths);
    return true;
}

const ViewModule& MainApp::GetViewModule(int viewType) const
{
    static const ViewModule kNone;
    if (viewType < 0 || viewType >= kViewTypeCount)
        return kNone;
    return m_modules[static_cast<std::size_t>(viewType)];
}

bool MainApp::HasModuleRecordDialog(int viewType) const
{
    if (viewType < 0 || viewType >= kViewTypeCount)
        return false;
    const ViewModule& module = m_modules[static_cast<std::size_t>(viewType)];
    return module.runRecordDialog && module.makeVolume;
}

bool MainApp::RunModuleRecordDialog(int viewType)
{
    if (!HasModuleRecordDialog(viewType))
        return false;
    const ViewModule& module = m_modules[static_cast<std::size_t>(viewType)];
    const std::unique_ptr<Volume> table = module.makeVolume(QString());
    // A table that does not open has told the user why.
    if (!table || !table->Open())
        return false;
    // On the last record when the table holds records besides the blank one
    // an empty table keeps, so that the navigation reaches them; else a new one.
    const bool bNew = table->GetRecordCount() <= 1 || table->Last() != kDbOk;
    const bool bChanged = module.runRecordDialog(*table, bNew, nullptr, GetMainWnd());
    (void)table->Close();   // reported inside
    return bChanged;
}

std::span<const BarCmdPair> MainApp::ToolbarButtons() { return kToolbarButtons; }

int MainApp::ButtonKindOf(unsigned commandId)
{
    if ((commandId >= 4886 && commandId <= 4889) || (commandId >= 4895 && commandId <= 4897))
        return kBarLatchBmp;
    if (commandId == 12972 || commandId == 13907)
        return kBarStickyBmp;
    return kBarPushBmp;
}

bool MainApp::GetToolbarButtonInfo(unsigned buttonId, unsigned& commandId, int& kind)
{
    const std::span<const BarCmdPair> table = ToolbarButtons();
    const BarCmdPair& last = table.back();
    const BarCmdPair* found = nullptr;
    for (const BarCmdPair& pair : table.first(table.size() - 1)) {
        if (static_cast<unsigned>(pair.buttonId) == buttonId) {
            found = &pair;
            break;
        }
    }
    commandId = found ? found->commandId : last.commandId;
    kind = ButtonKindOf(commandId);
    // A bitmap the table does not hold gets the last entry's command, but is
    // reported, so that a layout file naming it does not grow a button.
    return found || static_cast<unsigned>(last.buttonId) == buttonId;
}

void MainApp::SetDateBarText(const std::optional<QString>& text)
{
    if (MainFrame* frame = MainFrame::TheFrame(); frame && frame->GetTodayBar())
        frame->GetTodayBar()->SetText(text);
}

bool MainApp::ConvertPreviousVersion(const QString& previousDataDir) { return ::ConvertPreviousVersion(previousDataDir); }
