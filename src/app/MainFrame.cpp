/*
 * Builds the main window's bars and pop-up calendar, answers the commands that show, hide or
 * customize them, and hands dropped files to the application. OnCreateFrame makes the widgets, and
 * the command rows, SaveDesktop and the layout switch then work on those same members. Commands
 * and their updates try the frame's own table first and fall through to MDIFrame when it does not
 * answer. The three drag handlers share one test, DroppedFiles, whose empty list means refusal.
 */
#include "app/MainFrame.h"

#include "framework/base/CommandIds.h"
#include "framework/base/DispatchGuard.h"
#include "app/MainApp.h"
#include "app/ModuleToolBar.h"
#include "browser/print/ReportBridge.h"
#include "browser/grid/GridBase.h"
#include "browser/grid/GridRowsMime.h"
#include "framework/bars/CustomizeToolbarDlg.h"
#include "framework/bars/DateTimeBar.h"
#include "framework/calendar/FloatingCalendar.h"
#include "framework/bars/MainStatusBar.h"
#include "framework/bars/SuperBar.h"
#include "util/ErrorReport.h"
#include "util/Directories.h"
#include "util/Profile.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <QShortcut>

namespace {

// The built-in layout of the module tool bar.
constexpr BarCmd kMainBar[] = {
    {4781, kBarPushBmp, "", "", 0, 800, 0}, {4779, kBarPushBmp, "", "", 0, 802, 0},
    {4782, kBarPushBmp, "", "", 0, 801, 0}, {4786, kBarPushBmp, "", "", 0, 806, 0},
    {4785, kBarPushBmp, "", "", 0, 805, 0}, {4784, kBarPushBmp, "", "", 0, 804, 0},
    {13903, kBarPushBmp, "", "", 0, 700, 1}, {13905, kBarPushBmp, "", "", 0, 702, 0},
    {13901, kBarPushBmp, "", "", 0, 703, 0}, {13902, kBarPushBmp, "", "", 0, 717, 0},
    {13906, kBarPushBmp, "", "", 0, 704, 0}, {12923, kBarPushBmp, "", "", 0, 701, 0},
    {12951, kBarPushBmp, "", "", 0, 742, 0}, {12972, kBarStickyBmp, "", "", 0, 743, 1},
    {12973, kBarPushBmp, "", "", 0, 744, 0}, {4790, kBarPushBmp, "", "", 0, 809, 1},
    {4800, kBarPushBmp, "", "", 0, 807, 0}, {13907, kBarStickyBmp, "", "", 0, 718, 1},
    {13891, kBarPushBmp, "", "", 0, 731, 0}, {13892, kBarPushBmp, "", "", 0, 732, 0},
    {13893, kBarPushBmp, "", "", 0, 730, 0}, {4787, kBarPushBmp, "", "", 0, 808, 0},
    {4799, kBarPushBmp, "", "", 0, 820, 0}, {kCmdTile, kBarPushBmp, "", "", 0, 721, 1},
};
// Adding or removing a button means changing this count too, or the build stops.
static_assert(std::size(kMainBar) == 24);

} // namespace

MainFrame::MainFrame() = default;

// Defined here, not in the header, because destroying the unique_ptr needs the full
// FloatingCalendar type, which the header only forward-declares.
MainFrame::~MainFrame() = default;

// Null when the current MDI frame is not a MainFrame, so callers have to test the result.
MainFrame* MainFrame::TheFrame() { return qobject_cast<MainFrame*>(GetMDIFrame()); }

// Stops with false at the first part that cannot be created; the members after it are then still
// null.
bool MainFrame::OnCreateFrame()
{
    m_toolBar = new ModuleToolBar;
    if (!m_toolBar->CreateFromFile(this, SuperBar::kStyleToolBar, kMainBar, 0, GetDefaultToolbarName()))
        return false;
    AddTopBar(m_toolBar);
    m_todayBar = new DateTimeBar;
    if (!m_todayBar->Create(this))
        return false;
    AddTopBar(m_todayBar);
    m_statusBar = new MainStatusBar;
    if (!m_statusBar->Create(this, {QStringLiteral("CAP"), QStringLiteral("NUM"), QStringLiteral("SCRL")}))
        return false;
    setStatusBar(m_statusBar);
    m_calendar = std::make_unique<FloatingCalendar>();
    if (!m_calendar->Create(this))
        return false;
    // Applies the stored visibility once every bar exists; SaveDesktop writes the same three
    // settings back.
    m_toolBar->setVisible(IsToolBarVisible());
    m_todayBar->setVisible(IsTodayBarVisible());
    m_statusBar->setVisible(IsStatusBarVisible());
    // Qt sends drag events only to widgets that ask for them. The module tool bar ignores drags
    // without record rows, so files held over it reach the frame as well.
    setAcceptDrops(true);
    auto* internal = new QShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+X")), this);
    connect(internal, &QShortcut::activated, this,
            GuardedSlot([] { RouteCommand(CommandRecord{kCmdInternalMode, 0, nullptr}); }));
    return true;
}

SuperBar* MainFrame::GetToolBar() { return m_toolBar; }

QStringList MainFrame::DroppedFiles(const QMimeData* data)
{
    MainApp* app = MainApp::TheMainApp();
    // Rows of the program's own grids carry their files for other programs;
    // dropped back here they are not new documents.
    if (!app || !app->GetDocTemplate(5) || !data || !data->hasUrls() || qobject_cast<const GridRowsMime*>(data))
        return {};
    QStringList paths;
    for (const QUrl& url : data->urls()) {
        // One URL that is not a local file discards the paths gathered so far: two files and a web
        // link give an empty list, and the whole drop is refused.
        if (!url.isLocalFile())
            return {};
        paths << url.toLocalFile();
    }
    return paths;
}

void MainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    if (!DroppedFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
    else
        event->ignore();
}

void MainFrame::dragMoveEvent(QDragMoveEvent* event)
{
    if (!DroppedFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
    else
        event->ignore();
}

void MainFrame::dropEvent(QDropEvent* event)
{
    const QStringList paths = DroppedFiles(event->mimeData());
    MainApp* app = MainApp::TheMainApp();
    if (paths.isEmpty() || !app) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // The trailing call runs the guarded lambda at once, before dropEvent returns.
    GuardedSlot([app, paths] { app->AddDroppedDocuments(paths); })();
}

bool MainFrame::SaveDesktop()
{
    // An open report designer may refuse: the program then stays as it is.
    if (!ReportBridge::Get().CanEndReportSession())
        return false;
    // A bar that was never created is stored as hidden. Qt's isVisible is also false while the
    // parent window is hidden, so this has to run while the frame is still shown.
    SetToolBarVisible(m_toolBar && m_toolBar->isVisible());
    SetTodayBarVisible(m_todayBar && m_todayBar->isVisible());
    SetStatusBarVisible(m_statusBar && m_statusBar->isVisible());
    return MDIFrame::SaveDesktop();
}

void MainFrame::SwitchToolbarLayout(const QString& typeName)
{
    if (!m_toolBar)
        return;
    const QString name = typeName.isEmpty() ? GetDefaultToolbarName() : typeName;
    // No separator is added here, so GetStateDir must end with one. If the file does not exist,
    // the present layout stays.
    const QString path = GetStateDir() + name + QLatin1Char('.') + GetToolbarFileExt();
    if (QFileInfo(path).isFile())
        m_toolBar->SetLayoutFile(path);
}

void MainFrame::RunCustomizeToolbar()
{
    if (!m_toolBar)
        ReportError(MakeErrorCode(kLibFramework, 60, 120), "MainFrame::TheFrame()->GetToolBar()");
    const bool bOldReminders = GetIniInt(QStringLiteral("Preferences"), QStringLiteral("UseOldReminders"), 0) != 0;
    std::span<const BarCmdPair> pairs = MainApp::ToolbarButtons();
    // Without the old reminders only the first 56 pairs are offered, so the order of
    // ToolbarButtons matters, and it must hold at least 56 entries for first() to be valid.
    if (!bOldReminders)
        pairs = pairs.first(56);
    CustomizeToolbarDlg dlg(m_toolBar, pairs, bOldReminders ? -1 : 2);
}

// The table sits inside a member function so that its lambdas may use private members, and it is
// static so that the returned span stays valid. The rows use the bars and the calendar without a
// null test, so OnCreateFrame must have succeeded before any of them runs.
std::span<const CommandRow<MainFrame>> MainFrame::Commands()
{
    using F = MainFrame;
    static constexpr CommandRow<F> kRows[] = {
        {.id = kCmdToolBar, .run = [](F& f) { f.m_toolBar->setVisible(!f.m_toolBar->isVisible()); },
         .checked = [](F& f) { return f.m_toolBar->isVisible(); }},
        {.id = kCmdTodayBar, .run = [](F& f) { f.m_todayBar->setVisible(!f.m_todayBar->isVisible()); },
         .checked = [](F& f) { return f.m_todayBar->isVisible(); }},
        {.id = kCmdStatusBar, .run = [](F& f) { f.m_statusBar->setVisible(!f.m_statusBar->isVisible()); },
         .checked = [](F& f) { return f.m_statusBar->isVisible(); }},
        // Its close toggles it and stores its visibility.
        {.id = kCmdPopupCalendar, .run = [](F& f) { f.m_calendar->close(); },
         .checked = [](F& f) { return f.m_calendar->isVisible(); }},
        {.id = kCmdCustomizeToolbar, .run = [](F& f) { f.RunCustomizeToolbar(); }},
    };
    return kRows;
}

bool MainFrame::OnCommand(const CommandRecord& command)
{
    return RunCommand(Commands(), *this, command.id) || MDIFrame::OnCommand(command);
}

bool MainFrame::OnUpdateCommand(CommandUI& ui)
{
    return UpdateCommand(Commands(), *this, ui) || MDIFrame::OnUpdateCommand(ui);
}

void MainFrame::AddCommandIds(std::vector<unsigned>& ids)
{
    // The frame's ids go in ahead of the base class's, the same order in which OnCommand tries
    // them.
    AppendCommandIds(Commands(), ids);
    MDIFrame::AddCommandIds(ids);
}
