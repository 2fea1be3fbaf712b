#pragma once
// The base of the control wrappers: a wrapper is a member of its dialog
// object, attaches to the dialog's control by id and sees the control's
// notifications before the dialog does (it may take them).
#include <QObject>
#include <QPointer>
#include <QWidget>

struct CommandUI;

class ControlWrapper : public QObject {
    Q_OBJECT
public:
    ControlWrapper() = default;
    ~ControlWrapper() override;
    ControlWrapper(const ControlWrapper&) = delete;
    ControlWrapper& operator=(const ControlWrapper&) = delete;

    QWidget* Widget() const { return m_widget; }
    bool IsAttached() const { return !m_widget.isNull(); }
    unsigned Id() const;

    // The wrapper attached to a control, or nullptr.
    static ControlWrapper* Of(const QWidget* control);

    // A notification of the control on its way to the dialog; true takes it.
    virtual bool OnChildNotify(unsigned code) { return false; }

    // The Edit menu's commands while the control has the focus: a dialog
    // hands them to the focused control's wrapper. The base takes none.
    virtual bool OnEditCommand(unsigned id) { return false; }
    virtual void OnUpdateEditCommand(CommandUI& ui) {}

    // Whether the control's text reads as its value (a date edit holding
    // "hello" does not), and the warning that says so.
    virtual bool IsReadable() const { return true; }
    virtual void WarnUnreadable() const {}
    // The warning, then the focus back on the control with its text selected
    // once the event that moved the focus away is done.
    void RefuseLeaving();

protected:
    // Finds the control by id; a missing control is the internal error
    // "<className> %u is not in dialog." (abandons the operation).
    QWidget* AttachById(QWidget* dialog, unsigned id, const char* className, unsigned errorLine);
    // Binds a control made in code.
    void AttachWidget(QWidget* control);
    void Detach();

private:
    QPointer<QWidget> m_widget;
};

// The first control shown within root whose text does not read as its value,
// or nullptr.
QWidget* FirstUnreadableControl(QWidget* root);
// Warns about such a control and gives it the focus with its text selected.
void RefuseUnreadableControl(QWidget* control);
// Both: false when a control was refused, true when there is none.
bool CheckControlsReadable(QWidget* root);

// Sends a control's notification to its dialog, as a standard control does:
// the command with the control's id and the code.
void NotifyParent(unsigned code, QWidget* control);
// The control's wrapper sees the notification first; what it leaves goes to the dialog.
void RouteControlNotify(QWidget* control, unsigned code);
