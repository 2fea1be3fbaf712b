#pragma once
// The base of the program's dialogs: one way to run a dialog modal or
// modeless, centring, the overridable steps (set up the controls, commands
// nobody else took, confirm OK, confirm Cancel), the fixed button ids (3 and 7
// Cancel; 6, 112 and 113 OK; 998 help), the Edit commands relayed to the
// focused edit and the [Intl] change relayed to the controls.
#include "framework/base/CommandIds.h"
#include "framework/base/CommandTarget.h"
#include "framework/controls/DialogTemplate.h"

#include <QDialog>

class QFont;

enum : unsigned {
    kIdHelpButton = 998,
    kHelpContextBase = 0x20000,
};

// The frame of the program's dialogs and message boxes: a title and a close
// button, never minimise or maximise.
inline constexpr Qt::WindowFlags kDialogWindowFlags =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

class Dialog : public QDialog, public CommandTarget {
    Q_OBJECT
public:
    Dialog(QWidget* parent, const DialogTemplate& tmpl, bool bModeless = false, unsigned helpId = 0);
    // A modeless dialog whose template is given later with SetTemplate.
    Dialog();
    ~Dialog() override;

    // Only before the window exists ("!IsActive()").
    void SetTemplate(const DialogTemplate& tmpl, unsigned helpId = 0);
    void SetParentWindow(QWidget* parent);
    // Only before the window exists: Execute then shows the dialog and returns.
    void SetModeless(bool bModeless);

    // Modal: runs the dialog and answers whether it ended with OK. Modeless:
    // creates and shows it and answers TRUE.
    virtual bool Execute();
    // Makes the window from the template and runs the initialisation (centring,
    // InitControls, focus) once; Execute calls it, tests may call it alone.
    void Create();
    bool IsActive() const { return m_created; }

    // Ends the dialog from code as a click on OK or Cancel would, after the
    // current event.
    void PostOKCancel(bool bOK);

    QWidget* Item(unsigned id) const;
    void ShowItem(unsigned id, bool bShow);
    // Answers whether the control was disabled before.
    bool EnableItem(unsigned id, bool bEnable);
    void SetItemText(unsigned id, const QString& text);
    void SetItemFont(unsigned id, const QFont* font);   // nullptr: the controls' default font

    unsigned GetTemplateId() const { return m_templateId; }
    const DialogTemplate* GetTemplate() const { return m_template; }
    unsigned GetHelpId() const { return m_helpId; }
    bool IsModeless() const { return m_modeless; }
    bool AreControlsReady() const { return m_controlsReady; }

    static int GetDlgBaseUnitX();
    static int GetDlgBaseUnitY();

    // Command dispatch: the dialog's own commands, the fixed ids, then OnUnhandledCommand.
    bool OnCommand(const CommandRecord& command) override;
    bool OnUpdateCommand(CommandUI& ui) override;

    virtual void OnOK();
    virtual void OnCancel();

protected:
    // Attaches and fills the control wrappers; answers the id of the control
    // that takes the focus, 0 for the first tab stop.
    virtual unsigned InitControls() { return 0; }
    // Commands that nothing else took, once the controls are ready.
    virtual void OnUnhandledCommand(const CommandRecord& command) {}
    // OK chosen: validate and store; false keeps the dialog open.
    virtual bool CheckOK() { return true; }
    virtual bool CheckCancel() { return true; }
    // The commands a dialog class handles itself; true takes the command.
    virtual bool OnDialogCommand(const CommandRecord& command) { return false; }
    virtual void OnInitDialog();
    // The private messages sent to the dialog (list drags, tab changes ...);
    // true when handled, with the answer set in the event.
    virtual bool OnWinMessage(class WinMessageEvent& message) { return false; }
    // The Edit commands go to the focused typed edit; false when it is none.
    bool OnEditCommand(unsigned id);
    // A change of win.ini: [Intl] (or no section) reaches every control.
    virtual void OnWinIniChange(const QString& section);
    void EndDialog(int code);

    void accept() override;
    void reject() override;
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void CentreWindow();

    const DialogTemplate* m_template = nullptr;
    unsigned m_templateId = 0;
    unsigned m_helpId = 0;
    bool m_modeless = false;
    bool m_controlsReady = false;
    bool m_created = false;
    bool m_centred = false;
    unsigned m_focusId = 0;
};

// Sends a win.ini change notice (section or none) to the widget; dialogs
// relay it to their controls. Whoever writes win.ini's [Intl] calls
// BroadcastWinIniChange, which reloads the settings and tells every window.

// The owner for a modal window: the widget itself, else the application's
// active modal window or active window; topEnabled tells whether its window is enabled.
QWidget* GetModalOwner(QWidget* widget, bool* topEnabled = nullptr);
