/*
 * Takes a dialog from its template to its result. Execute calls Create, which builds the controls
 * once and lets OnInitDialog fill them and set the focus, then shows the window or runs it
 * modally. Clicks and posted requests come through OnCommand to OnOK and OnCancel, where CheckOK
 * and CheckCancel can keep a modal dialog open. The template and the modeless flag have to be
 * settled before Create. Edit commands go to the focused control, and win.ini changes are relayed
 * to the child widgets.
 */
#include "framework/dialogs/Dialog.h"

#include "framework/base/DispatchGuard.h"
#include "framework/controls/ControlWrapper.h"
#include "framework/base/ControlId.h"
#include "framework/base/Help.h"
#include "framework/base/WinMessageEvent.h"
#include "framework/base/WndHelpers.h"
#include "util/ErrorReport.h"
#include "util/MessageBox.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMetaObject>
#include <QScreen>
#include <QShowEvent>

namespace {

constexpr unsigned kFileDialog = 10;

bool IsEditCommandId(unsigned id)
{
    return (id >= kCmdEditUndo && id <= kCmdEditSelectAll) || id == kCmdEditSpelling;
}

} // namespace

Dialog::Dialog(QWidget* parent, const DialogTemplate& tmpl, bool bModeless, unsigned helpId)
    : QDialog(parent, kDialogWindowFlags), m_template(&tmpl), m_templateId(tmpl.id), m_helpId(helpId ? helpId : tmpl.id),
      m_modeless(bModeless)
{
}

Dialog::Dialog() : QDialog(nullptr, kDialogWindowFlags), m_modeless(true) {}

Dialog::~Dialog() = default;

void Dialog::SetTemplate(const DialogTemplate& tmpl, unsigned helpId)
{
    TS_ASSERT(MakeErrorCode(kLibFramework, kFileDialog, 120), !IsActive());
    // Only the address is kept, so the template has to live as long as the dialog uses it.
    m_template = &tmpl;
    m_templateId = tmpl.id;
    m_helpId = helpId ? helpId : tmpl.id;
}

void Dialog::SetParentWindow(QWidget* parent)
{
    // Passing the flags keeps this a separate window; setParent with the parent alone would clear
    // the window type and embed it.
    setParent(parent, windowFlags());
}

void Dialog::SetModeless(bool bModeless)
{
    TS_ASSERT(MakeErrorCode(kLibFramework, kFileDialog, __LINE__), !IsActive());
    m_modeless = bModeless;
}

void Dialog::Create()
{
    if (m_created)
        return;
    if (m_template)
        BuildDialogControls(this, *m_template);
    // Set before OnInitDialog, so a Create made during initialisation returns at once instead of
    // building the controls twice.
    m_created = true;
    OnInitDialog();
}

void Dialog::OnInitDialog()
{
    m_focusId = InitControls();
    // Still false during InitControls, so commands raised while the controls are being filled do
    // not reach OnUnhandledCommand.
    m_controlsReady = true;
    if (QWidget* focus = m_focusId ? Item(m_focusId) : nullptr)
        focus->setFocus(Qt::OtherFocusReason);
}

bool Dialog::Execute()
{
    Create();
    if (m_modeless) {
        show();
        return true;
    }
    setResult(IDCANCEL);
    return exec() == IDOK;
}

void Dialog::showEvent(QShowEvent* event)
{
    // Spontaneous shows come from the window system. Only the program's first show centres; a
    // later one keeps the place the user chose.
    if (!m_centred && !event->spontaneous() && isWindow()) {
        m_centred = true;
        CentreWindow();
        if (QWidget* focus = m_focusId ? Item(m_focusId) : nullptr)
            focus->setFocus(Qt::OtherFocusReason);
    }
    QDialog::showEvent(event);
}

void Dialog::CentreWindow()
{
    adjustSize();
    QRect area;
    if (auto* parentDialog = qobject_cast<QDialog*>(parentWidget()))
        area = parentDialog->frameGeometry();
    else if (QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    if (area.isEmpty())
        return;
    QRect frame = frameGeometry();
    frame.moveCenter(area.center());
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        // Keep the dialog on the screen.
        const QRect screenArea = screen->availableGeometry();
        // On a screen from 0 to 1919, a frame 400 wide may start at 1520 at most. If the frame is
        // wider than the screen, max makes both limits equal, which gives std::clamp a valid range
        // and keeps the left edge visible.
        frame.moveLeft(std::clamp(frame.left(), screenArea.left(), std::max(screenArea.left(), screenArea.right() - frame.width() + 1)));
        frame.moveTop(std::clamp(frame.top(), screenArea.top(), std::max(screenArea.top(), screenArea.bottom() - frame.height() + 1)));
    }
    move(frame.topLeft());
}

void Dialog::PostOKCancel(bool bOK)
{
    const unsigned id = bOK ? IDOK : IDCANCEL;
    // Queued on this object, so the current handler finishes first and the call is dropped if the
    // dialog is destroyed before it runs. Passing through OnCommand gives it the same checks as a
    // click.
    QMetaObject::invokeMethod(
        this, GuardedSlot([this, id] { OnCommand(CommandRecord{id, 0, Item(id)}); }), Qt::QueuedConnection);
}

QWidget* Dialog::Item(unsigned id) const { return FindControl(this, id); }

void Dialog::ShowItem(unsigned id, bool bShow)
{
    if (QWidget* item = Item(id))
        item->setVisible(bShow);
}

// False also means that no control has this id.
bool Dialog::EnableItem(unsigned id, bool bEnable)
{
    QWidget* item = Item(id);
    if (!item)
        return false;
    const bool wasDisabled = !item->isEnabled();
    item->setEnabled(bEnable);
    return wasDisabled;
}

void Dialog::SetItemText(unsigned id, const QString& text)
{
    if (QWidget* item = Item(id))
        SetWndText(item, text);
}

void Dialog::SetItemFont(unsigned id, const QFont* font)
{
    if (QWidget* item = Item(id)) {
        item->setFont(font ? *font : QApplication::font());
        item->update();
    }
}

// Measured on every call: the units follow a change of the application's font.
int Dialog::GetDlgBaseUnitX() { return QFontMetrics(QApplication::font()).averageCharWidth(); }

int Dialog::GetDlgBaseUnitY() { return QFontMetrics(QApplication::font()).height(); }

bool Dialog::OnCommand(const CommandRecord& command)
{
    if (command.id == IDOK && (command.code == 0)) {
        OnOK();
        return true;
    }
    if (command.id == IDCANCEL && (command.code == 0)) {
        OnCancel();
        return true;
    }
    if (IsEditCommandId(command.id) && command.code == 0 && OnEditCommand(command.id))
        return true;
    // Asked before the fixed ids below, so a dialog class can give IDYES or 112 its own meaning;
    // plain IDOK and IDCANCEL are already taken above.
    if (OnDialogCommand(command))
        return true;

    switch (command.id) {
    case IDABORT:
    case IDNO:
        PostOKCancel(false);
        break;
    case IDYES:
    case 112:
    case 113:
        PostOKCancel(true);
        break;
    case kIdHelpButton:
        if (m_helpId)
            ShowHelpContext(kHelpContextBase + m_helpId);
        break;
    default:
        if (m_controlsReady)
            OnUnhandledCommand(command);
        break;
    }
    // The posted OK or Cancel is handled after this command.
    return false;
}

bool Dialog::OnUpdateCommand(CommandUI& ui)
{
    if (!IsEditCommandId(ui.id))
        return false;
    ControlWrapper* edit = ControlWrapper::Of(QApplication::focusWidget());
    // The focus may be in another window, whose edit is not this dialog's to report on.
    if (!edit || !isAncestorOf(QApplication::focusWidget()))
        return false;
    edit->OnUpdateEditCommand(ui);
    return ui.handled;
}

bool Dialog::OnEditCommand(unsigned id)
{
    QWidget* focus = QApplication::focusWidget();
    ControlWrapper* control = ControlWrapper::Of(focus);
    return control && control->OnEditCommand(id);
}

void Dialog::OnOK()
{
    if (!CheckControlsReadable(this))
        return;
    // CheckOK runs for a modeless dialog too, but its window is left for other code to close.
    if (CheckOK() && !m_modeless)
        EndDialog(IDOK);
}

void Dialog::OnCancel()
{
    if (CheckCancel() && !m_modeless)
        EndDialog(IDCANCEL);
}

// Calls done because accept and reject are overridden to come back to OnOK and OnCancel.
void Dialog::EndDialog(int code) { done(code); }

void Dialog::accept() { OnOK(); }

// Qt calls this for Escape and the close button, so both take the same path as the Cancel button.
void Dialog::reject() { OnCancel(); }

void Dialog::OnWinIniChange(const QString& section)
{
    if (!section.isEmpty() && section.compare(QLatin1String("Intl"), Qt::CaseInsensitive) != 0)
        return;
    // Every control of this dialog; a nested dialog relays to its own.
    QList<QObject*> pending(children().begin(), children().end());
    while (!pending.isEmpty()) {
        auto* widget = qobject_cast<QWidget*>(pending.takeFirst());
        if (!widget)
            continue;
        SendWinIniChange(widget, section);
        // Queueing a nested dialog's children as well would notify them twice.
        if (!qobject_cast<Dialog*>(widget))
            pending.append(widget->children());
    }
}

bool Dialog::event(QEvent* event)
{
    if (event->type() == WinMessageEvent::EventType()) {
        auto* message = static_cast<WinMessageEvent*>(event);
        if (message->Message() == kMsgWinIniChange) {
            const auto* section = static_cast<const QString*>(message->Pointer());
            OnWinIniChange(section ? *section : QString());
            return true;
        }
        if (OnWinMessage(*message))
            return true;
    }
    return QDialog::event(event);
}


QWidget* GetModalOwner(QWidget* widget, bool* topEnabled)
{
    QWidget* owner = widget;
    if (!owner)
        owner = QApplication::activeModalWidget();
    if (!owner)
        owner = QApplication::activeWindow();
    // The flag concerns the owner's top-level window and is false when no owner was found.
    if (topEnabled)
        *topEnabled = owner && owner->window()->isEnabled();
    return owner;
}
