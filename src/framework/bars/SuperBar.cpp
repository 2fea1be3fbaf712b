/*
 * Runs a row of command objects as a toolbar or status bar. The objects come from a command table,
 * a layout file or the caller, and all go through SetObjects, which lays them out from left to
 * right. Mouse events are offered to the shown objects in order, and an object that fires posts
 * its command, which is routed later from CommandOrigin. Before the event loop waits,
 * UpdateCommands asks along the same route for each command's state. Tips run on one timer that
 * mouse moves resume and each tick suspends. Create must run before mouse input arrives, as it
 * makes the tip window the handlers use.
 */
#include "framework/bars/SuperBar.h"

#include "framework/base/DispatchGuard.h"
#include "framework/base/CommandTarget.h"
#include "framework/mdi/MDIChild.h"
#include "framework/mdi/MDIFrame.h"
#include "framework/mdi/MenuResource.h"
#include "framework/bars/StatusButton.h"
#include "framework/bars/StatusButtonBmp.h"
#include "framework/base/StatusText.h"
#include "framework/bars/StatusTextObj.h"
#include "framework/bars/ToolTipWnd.h"
#include "framework/bars/ToolbarLayoutFile.h"
#include "framework/base/WinApp.h"
#include "framework/base/WinMessageEvent.h"
#include "util/AppIdentity.h"
#include "util/Directories.h"
#include "util/ErrorReport.h"
#include "util/MessageBox.h"
#include "util/Profile.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

namespace {

// The first tip waits for the longer delay. Once one has been shown, the next button's tip follows
// almost at once, until the cursor leaves the bar or the program is no longer active.
constexpr unsigned kTipDelayMs = 500;
constexpr unsigned kTipNextMs = 10;
constexpr unsigned kNotValidToolbarId = 14110;   // "\"%s\" is not a valid toolbar file."
constexpr unsigned kUnableToOpenId = 13851;      // "Unable to open file %s."

// The one context menu of all bars, loaded at the first right click and
// dropped whenever a bar goes.
QPointer<QMenu> gBarMenu;

std::unique_ptr<StatusObj> MakeObject(SuperBar* bar, const BarCmd& cmd)
{
    const QString text = QString::fromUtf8(cmd.text ? cmd.text : "");
    const QString label = QString::fromUtf8(cmd.label ? cmd.label : "");
    const unsigned id = cmd.commandId;
    switch (cmd.kind) {
    case kBarPushText: case kBarStickyText: {
        auto obj = std::make_unique<StatusButton>();
        // The text kinds are passed on as the button style unchanged, so they have to share the
        // values of kPush and kSticky.
        obj->Init(bar, id, text, label, QColor::fromRgb(cmd.colour), cmd.separators, cmd.kind);
        return obj;
    }
    case kBarPushBmp: case kBarStickyBmp: case kBarLatchBmp: {
        auto obj = std::make_unique<StatusButtonBmp>();
        // The bitmap kinds must follow each other in the order push, sticky, latch, since the
        // offset from the first one is the StatusButton style.
        obj->Init(bar, id, cmd.kind - kBarPushBmp, cmd.bitmapId, cmd.separators);
        return obj;
    }
    case kBarTextPlain: case kBarTextSunken: case kBarTextRaised: {
        auto obj = std::make_unique<StatusText>();
        obj->Init(bar, id, text, label, QColor::fromRgb(cmd.colour), cmd.separators, cmd.kind - kBarTextPlain);
        return obj;
    }
    default:
        return nullptr;   // an unknown kind adds nothing
    }
}

// Counts the changes of the tip setting made here, so that every bar takes one
// at its next mouse move; a change made elsewhere is seen when a bar is entered.
int gTipSettingSerial = 0;

} // namespace

bool GetShowToolTips() { return GetIniInt(QStringLiteral("Preferences"), QStringLiteral("ShowBalloonHelp"), 1) != 0; }
void SetShowToolTips(bool bShow)
{
    WriteIniInt(QStringLiteral("Preferences"), QStringLiteral("ShowBalloonHelp"), bShow ? 1 : 0);
    ++gTipSettingSerial;
}
QString GetToolbarFileExt() { return QStringLiteral("TBR"); }
QString GetDefaultToolbarName() { return QStringLiteral("MAIN"); }

SuperBar::SuperBar()
{
    m_font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    m_font.setPointSize(8);
    setFont(m_font);
    // Without tracking, Qt reports moves only while a button is held, and prompts and tips depend
    // on the others.
    setMouseTracking(true);
    setProperty(kCommandBarProperty, true);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(pal);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

SuperBar::~SuperBar()
{
    // Later: the bar may go from inside the menu's own command.
    if (QMenu* menu = gBarMenu.data()) {
        gBarMenu.clear();
        menu->deleteLater();
    }
    DeleteObjects();
}

bool SuperBar::Create(QWidget* parent, unsigned style, std::vector<std::unique_ptr<StatusObj>> objects, unsigned id)
{
    m_style = style;
    m_id = id ? id : (IsToolBar() ? kIdToolBar : kIdStatusBar);
    setParent(parent);
    setObjectName(QStringLiteral("SuperBar_%1").arg(m_id));
    m_tip = new ToolTipWnd(this);
    m_tipTimer.Start(kTipDelayMs, this, 0, false);
    SetObjects(std::move(objects));
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    // Runs the command update each time the event loop is about to wait, so states follow the
    // program without being pushed. With the bar as context object, the connection ends when the
    // bar is destroyed.
    if (dispatcher)
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, GuardedSlot([this] { UpdateCommands(); }));
    return true;
}

bool SuperBar::CreateFromFile(QWidget* parent, unsigned style, std::span<const BarCmd> cmds, unsigned id,
                              const QString& layoutName)
{
    if (!Create(parent, style, {}, id))
        return false;
    if (!layoutName.isEmpty()) {
        m_fileName = GetStateDir() + layoutName + QLatin1Char('.') + GetToolbarFileExt();
        // A missing file leads quietly to the table, while a file that exists but cannot be read
        // or is not valid first shows LoadLayoutFile's warning. With the name MAIN the file is
        // MAIN.TBR in the state directory.
        if (QFileInfo::exists(m_fileName) && LoadLayoutFile())
            return true;
    }
    BuildFromCmdTable(cmds);
    return true;
}

void SuperBar::BuildFromCmdTable(std::span<const BarCmd> cmds)
{
    std::vector<std::unique_ptr<StatusObj>> objects;
    for (const BarCmd& cmd : cmds) {
        // Rows without a command add nothing, and neither do kinds that MakeObject does not know.
        if (cmd.commandId == 0)
            continue;
        if (std::unique_ptr<StatusObj> obj = MakeObject(this, cmd))
            objects.push_back(std::move(obj));
    }
    SetObjects(std::move(objects));
}

void SuperBar::SetObjects(std::vector<std::unique_ptr<StatusObj>> objects)
{
    // Every earlier StatusObj pointer from GetObj is dead after this, so look objects up again
    // after a change of layout.
    DeleteObjects();
    m_objects = std::move(objects);
    for (auto& obj : m_objects)
        obj->SetParent(this);
    RecalcLayout();
    update();
}

void SuperBar::DeleteObjects() { m_objects.clear(); }

StatusObj* SuperBar::GetObj(unsigned pos) const
{
    TS_ASSERT(MakeErrorCode(kLibFramework, 41, 300), pos < m_objects.size());
    return m_objects[pos].get();
}

unsigned SuperBar::FindObj(unsigned commandId) const
{
    for (unsigned i = 0; i < m_objects.size(); ++i) {
        if (m_objects[i]->GetCommandId() == commandId)
            return i;
    }
    return kNoObj;
}

void SuperBar::SetObjText(unsigned pos, const QString& text, bool bRedraw)
{
    StatusObj* obj = GetObj(pos);
    TS_ASSERT(MakeErrorCode(kLibFramework, 41, 320), !dynamic_cast<StatusButtonBmp*>(obj));
    obj->SetText(text, bRedraw);
}

unsigned SuperBar::CmdIdFromPoint(QPoint screenPoint) const
{
    const QPoint point = mapFromGlobal(screenPoint);
    for (const auto& obj : m_objects) {
        // Hidden and disabled objects are passed over, so a drop over a greyed button finds 0 just
        // like one over a gap.
        if (obj->IsShown() && obj->IsEnabled() && obj->GetRect().contains(point))
            return obj->GetCommandId();
    }
    return 0;
}

int SuperBar::GetLeftMargin() const
{
    TS_ASSERT(MakeErrorCode(kLibFramework, 41, 340), m_avgCharWidth);
    return m_avgCharWidth;
}

void SuperBar::RecalcLayout()
{
    const QFontMetrics metrics(m_font);
    // Measured once and kept; it has to come first because CalcSize and GetLeftMargin use the
    // average width.
    if (m_avgCharWidth == 0 || m_charHeight == 0) {
        m_avgCharWidth = metrics.averageCharWidth();
        m_charHeight = metrics.lineSpacing();
    }
    int maxHeight = 0;
    for (const auto& obj : m_objects)
        maxHeight = std::max(maxHeight, obj->CalcSize(metrics).height());
    m_barHeight = maxHeight + 6;
    setFixedHeight(m_barHeight);
    int x = GetLeftMargin();
    const int topMargin = IsToolBar() ? 0 : 2;
    for (unsigned i = 0; i < m_objects.size(); ++i) {
        StatusObj* obj = m_objects[i].get();
        if (!obj->IsShown())
            continue;
        // With a left margin of 6 and a first object 30 wide, x reaches 36; a second object with
        // one separator starts at 36 + 6 - 1 = 41, and with none at 35, on the first one's last
        // column.
        x += obj->GetSeparators() * StatusObj::kSeparatorWidth;
        if (i != 0 && x != 0)
            --x;   // neighbours share their border line
        const QSize size = obj->CalcSize(metrics);
        // Text panes keep their own height and the rest fill the row. For a bar height of 30, a
        // filling object is 24 high and starts at 3 in a toolbar, or at 2 + (30 - 2 - 24) / 2 = 4
        // in a status bar, below its two top lines.
        const int h = dynamic_cast<StatusText*>(obj) ? size.height() : m_barHeight - 6;
        const int top = topMargin + static_cast<int>(static_cast<unsigned>(m_barHeight - topMargin - h) / 2u);
        obj->SetRect(QRect(x, top, size.width(), h));
        obj->SetParent(this);
        x += size.width();
    }
    updateGeometry();
}

void SuperBar::RecalcSize(bool bRepaint)
{
    RecalcLayout();
    if (bRepaint)
        update();
}

QSize SuperBar::sizeHint() const { return {QWidget::sizeHint().width(), m_barHeight}; }

bool SuperBar::SetLayoutFile(const QString& path)
{
    if (path.compare(m_fileName, Qt::CaseInsensitive) == 0)
        return true;
    m_fileName = path;
    return LoadLayoutFile();
}

bool SuperBar::LoadLayoutFile()
{
    TS_ASSERT(MakeErrorCode(kLibFramework, 42, 120), !m_fileName.isEmpty());
    WinApp* app = WinApp::TheApp();
    ToolbarLayout layout;
    layout.appName = AppIdentity::StoredName();
    const QByteArray path = m_fileName.toLocal8Bit();
    // Both failures return before the objects are touched, so the bar keeps the row it had.
    switch (ReadToolbarLayout(m_fileName, layout)) {
    case LayoutReadResult::OpenFailed:
        WarningBox(kUnableToOpenId, path.constData());
        return false;
    case LayoutReadResult::Invalid:
        WarningBox(kNotValidToolbarId, path.constData());
        return false;
    case LayoutReadResult::Ok:
        break;
    }
    std::vector<BarCmd> cmds;
    for (const ToolbarLayoutButton& button : layout.buttons) {
        unsigned commandId = 0;
        int kind = kBarPushBmp;
        // A button the application does not know is left out rather than
        // shown as some other command.
        if (!app || !app->GetToolbarButtonInfo(button.buttonId, commandId, kind) || commandId == 0)
            continue;
        BarCmd cmd {commandId, static_cast<std::int16_t>(kind)};
        cmd.bitmapId = button.buttonId;
        cmd.separators = static_cast<std::uint16_t>(button.separators);
        cmds.push_back(cmd);
    }
    BuildFromCmdTable(cmds);
    return true;
}

QWidget* SuperBar::CommandOrigin() const
{
    if (auto* frame = qobject_cast<MDIFrame*>(window())) {
        QWidget* focus = QApplication::focusWidget();
        // Menus and bars are skipped as origin, so a command goes to the place the user was
        // working in, not to the control that was clicked.
        if (focus && focus->window() == frame && !IsMenuOrBar(focus))
            return focus;
        if (MDIChild* child = frame->ActiveChild()) {
            if (QWidget* document = ActiveDocumentOrigin(frame))
                return document;
            return child->GetActiveView() ? child->GetActiveView() : child;
        }
        return frame;
    }
    return const_cast<SuperBar*>(this);
}

void SuperBar::PostCommand(unsigned commandId, unsigned code)
{
    QPointer<SuperBar> self(this);
    // Queued, so the mouse handler that sent it is finished before the command runs; a command may
    // destroy the bar or replace its objects. The origin is looked up at that later time, when the
    // focus may have moved.
    QMetaObject::invokeMethod(this, GuardedSlot([self, commandId, code] {
        if (self)
            RouteCommand(CommandRecord{commandId, code, nullptr}, self->CommandOrigin());
    }), Qt::QueuedConnection);
}

void SuperBar::UpdateCommands()
{
    if (!isVisible())
        return;
    QWidget* origin = CommandOrigin();
    for (auto& obj : m_objects) {
        if (obj->GetCommandId() == 0)
            continue;
        CommandUI ui {obj->GetCommandId()};
        RouteUpdateCommand(ui, origin);
        // A command nobody handles is disabled but keeps its check state. Text panes ignore
        // Enable.
        obj->Enable(ui.handled && ui.enabled);
        if (auto* button = dynamic_cast<StatusButton*>(obj.get()); button && ui.handled)
            button->SetCheck(ui.checked ? 1 : 0, true);
    }
    // The tip goes when the cursor leaves the bar or the program is not active.
    WinApp* app = WinApp::TheApp();
    QWidget* main = app ? app->GetMainWnd() : nullptr;
    const bool bOutside = !rect().contains(mapFromGlobal(QCursor::pos()));
    // Setting the long delay back here also covers a program switch, when the cursor may still be
    // over the bar and no leave event comes.
    if (bOutside || (main && !main->isActiveWindow())) {
        m_tipTimer.Suspend();
        m_tipTimer.SetInterval(kTipDelayMs);
        if (m_tip)
            m_tip->Hide();
    }
}

void SuperBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect r = rect();
    if (IsToolBar()) {
        painter.setPen(Qt::white);
        painter.drawLine(r.left(), 0, r.right(), 0);
        painter.setPen(Qt::black);
        painter.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    } else {
        painter.setPen(Qt::black);
        painter.drawLine(r.left(), 0, r.right(), 0);
        painter.setPen(Qt::white);
        painter.drawLine(r.left(), 1, r.right(), 1);
    }
    painter.setFont(m_font);
    for (auto& obj : m_objects) {
        if (obj->IsShown())
            obj->Draw(painter);
    }
}

unsigned SuperBar::DispatchMouse(QEvent::Type type, Qt::MouseButtons buttons, QPoint point)
{
    // The order matters where neighbours share a border column: the earlier object is asked first.
    // kNoObj stands for an object without a command that took the event, to tell it from 0, which
    // means nobody did.
    for (auto& obj : m_objects) {
        if (obj->IsShown() && obj->OnMouse(type, buttons, point))
            return obj->GetCommandId() ? obj->GetCommandId() : kNoObj;
    }
    return 0;
}

void SuperBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        ShowContextMenu(event->globalPosition().toPoint());
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = true;
    m_tip->Hide();
    DispatchMouse(QEvent::MouseButtonPress, event->buttons(), event->position().toPoint());
}

void SuperBar::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt delivers the second press of a quick pair as a double click, so it is passed on as a
    // press; otherwise every other fast click would be lost.
    if (event->button() == Qt::LeftButton)
        DispatchMouse(QEvent::MouseButtonPress, event->buttons(), event->position().toPoint());
}

void SuperBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = false;
    m_tip->Hide();
    DispatchMouse(QEvent::MouseButtonRelease, event->buttons(), event->position().toPoint());
}

void SuperBar::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    const unsigned taken = DispatchMouse(QEvent::MouseMove, event->buttons(), point);
    if (taken && taken != kNoObj && !m_pressed) {
        if (m_tip->GetCommandId() != taken)
            m_tip->Hide();
        if (ShowTips()) {
            m_tipPoint = point;
            m_tipCommand = taken;
            m_tipTimer.Resume();
        }
        return;
    }
    m_tip->Hide();
    // An object without a command, reported as kNoObj, hides the tip but leaves the prompt alone.
    if (!taken)
        SetStatusTextId(0);
}

void SuperBar::enterEvent(QEnterEvent*) { ReadTipSetting(); }

void SuperBar::ReadTipSetting()
{
    m_bShowTips = GetShowToolTips();
    m_tipSettingSerial = gTipSettingSerial;
}

bool SuperBar::ShowTips()
{
    if (m_tipSettingSerial != gTipSettingSerial)
        ReadTipSetting();
    return m_bShowTips;
}

void SuperBar::leaveEvent(QEvent*)
{
    // The prompt of the last button stays no longer than the mouse.
    SetStatusTextId(0);
    m_tip->Hide();
    m_tipTimer.Suspend();
    m_tipTimer.SetInterval(kTipDelayMs);
}

void SuperBar::OnTipTimer()
{
    // One tick for each resume: whatever the tests below decide, only another mouse move starts
    // the wait again.
    m_tipTimer.Suspend();
    WinApp* app = WinApp::TheApp();
    QWidget* main = app ? app->GetMainWnd() : nullptr;
    if (!main || !main->isEnabled() || !main->isActiveWindow() || main->isMinimized() || m_pressed)
        return;
    const QPoint cursor = mapFromGlobal(QCursor::pos());
    if (cursor != m_tipPoint)
        return;
    m_tip->ShowTip(m_tipCommand, QCursor::pos().x(), QRect(mapToGlobal(QPoint(0, 0)), size()));
    m_tipTimer.SetInterval(kTipNextMs);   // still suspended: the next move resumes it
}

void SuperBar::ShowContextMenu(QPoint globalPos)
{
    if (!IsToolBar() || qobject_cast<QDialog*>(window()))
        return;
    if (!gBarMenu)
        gBarMenu = LoadPopupMenuResource(kMenuToolbar, nullptr);
    if (!gBarMenu)
        return;
    m_tipTimer.Suspend();
    m_tip->Hide();
    // popup returns at once, so the bar may be destroyed while the menu is open; the destructor
    // provides for that.
    gBarMenu->popup(globalPos);
}

std::intptr_t SuperBar::OnRowsDragOver(RowDragRecord* record)
{
    if (!record)
        return 0;
    const unsigned id = CmdIdFromPoint(record->screenPoint);
    switch (id) {
    case 12923: case 12924: case 12951: case 12972: case 12973: case 13905: case 13906:
        return 1;
    default:
        // Everything else, including 0 for a spot with no usable button, is decided by the view
        // the rows come from.
        return SendWinMessage(record->sourceView, kMsgBarAskDrop, id, record);
    }
}

std::intptr_t SuperBar::OnRowsDropped(RowDragRecord* record)
{
    // Asks the drag-over test again, so that a drop is held to the same rule as the drag. It also
    // answers 0 for a null record, which keeps the lines below from using one.
    if (SendWinMessage(this, kMsgRowsDragOver, 0, record) == 0)
        return 0;
    const unsigned id = CmdIdFromPoint(record->screenPoint);
    if (id == 0)
        return 0;
    // A result other than 0 means the view has dealt with the rows itself; otherwise the button's
    // command is posted with code 0.
    if (SendWinMessage(record->sourceView, kMsgBarDropDone, id, record) == 0)
        PostCommand(id, 0);
    return 1;
}

bool SuperBar::event(QEvent* event)
{
    if (event->type() == WinMessageEvent::EventType()) {
        auto* message = static_cast<WinMessageEvent*>(event);
        switch (message->Message()) {
        case kMsgTimerTick: OnTipTimer(); return true;
        case kMsgRowsDragOver:
            message->SetResult(OnRowsDragOver(static_cast<RowDragRecord*>(message->Pointer())));
            return true;
        case kMsgRowsDropped:
            message->SetResult(OnRowsDropped(static_cast<RowDragRecord*>(message->Pointer())));
            return true;
        default: break;
        }
    }
    return QWidget::event(event);
}
