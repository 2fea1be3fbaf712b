#pragma once
// Commands by their numeric ids. A command starts at the focus window and
// goes up through its parents (a view, its document, the frame) to the
// application's target until one takes it. The enable-and-check pass walks
// the same way with a CommandUI.
#include "util/Seam.h"

#include <QPointer>
#include <QString>

#include <optional>
#include <vector>

class QObject;
class QWidget;

struct CommandRecord {
    unsigned id = 0;
    unsigned code = 0;          // notification code of a control, 0 for menus and buttons
    QWidget* control = nullptr; // the control that sent it, if any
};

// The state a command is to show in menus and tool bars.
struct CommandUI {
    unsigned id = 0;
    bool enabled = false;
    bool checked = false;
    bool handled = false;       // someone answered for the command
    std::optional<QString> text = std::nullopt;   // the menu text the command asks for; none keeps the menu's
    void Enable(bool b = true) { enabled = b; handled = true; }
    void SetCheck(bool b = true) { checked = b; }
    void SetText(const QString& menuText) { text = menuText; }
};

class CommandTarget {
public:
    virtual ~CommandTarget() = default;
    // True when the command was carried out (or taken).
    virtual bool OnCommand(const CommandRecord& command) = 0;
    // True when this target answered for the command's state.
    virtual bool OnUpdateCommand(CommandUI& ui) { return false; }
    // A target that is not a window asked after this one (a view's document).
    virtual CommandTarget* NextCommandTarget() { return nullptr; }
    // The ids of the commands this target's command tables answer (its own
    // and those of the classes it derives from).
    virtual void AddCommandIds(std::vector<unsigned>& ids) {}

    // The nearest target among the widget's ancestors (not the widget itself).
    static CommandTarget* OwnerOf(const QWidget* control);
};

// The application's target, asked last (Seam<AppCommandTarget>); the
// default takes no command.
class AppCommandTarget : public CommandTarget {};
template <> AppCommandTarget& Seam<AppCommandTarget>::Default();

// A bar sets this property on itself: commands never start at a bar (or a
// menu), but at the document window the bar serves.
inline constexpr char kCommandBarProperty[] = "tessaryCommandBar";
// Whether the widget is a menu, the menu bar or a bar, or inside one.
bool IsMenuOrBar(const QWidget* widget);
// Where the frame's commands start: its active document window's focus
// widget, else that window's view; none without a document window.
QWidget* ActiveDocumentOrigin(QWidget* frame);

// Routes the command from the widget. None: the active window's focus (never
// a menu or a bar), else the main window's active document window, else the
// main window.
bool RouteCommand(const CommandRecord& command, QWidget* from = nullptr);
// Asks the same route for the command's state; ui.handled tells whether anyone answered.
bool RouteUpdateCommand(CommandUI& ui, QWidget* from = nullptr);
// Every command id the command tables along the widget's route answer.
std::vector<unsigned> CommandIdsOnRoute(QWidget* from);
