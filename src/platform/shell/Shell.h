#pragma once
// The desktop's services the program asks for: starting programs, opening
// documents with the desktop's associations, and questions about other
// programs' windows. Programs always start from an argument vector, never
// through a shell. LinuxShell (the default) answers them on Linux; FakeShell
// records the calls in tests. The layer answers codes; the texts a user sees
// belong to its callers.
#include "util/Seam.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QtGui/qwindowdefs.h>

#include <optional>

struct ProgramResult {
    bool started = false;
    bool finished = false;   // false: still running when the time was up
    int exitCode = -1;
};

// A desktop entry (an application's .desktop file) as the program uses it.
struct DesktopApp {
    QString id;     // the file name, e.g. "org.gnome.Evince.desktop"
    QString path;   // where it was found
    QString name;   // the untranslated Name
    QString exec;   // the Exec line, unescaped as a desktop file's strings are
};

enum class OpenResult {
    Opened,          // handed to the program of its type (or still on its way)
    NotFound,        // the file is not there
    NoProgram,       // no program is set for the type, or it could not open it
    NoOpener,        // the desktop has no opener (xdg-open) at all
};

class Shell {
public:
    virtual ~Shell() = default;

    // The full path of a program: a name with a '/' as it stands when it is an
    // executable file, else searched in PATH and then the system directories
    // outside a user's PATH (/usr/sbin, /usr/lib, /sbin); empty when none.
    virtual QString FindProgram(const QString& name) = 0;
    // Starts a program on its own (not waited for); its process id, or none
    // when it could not start.
    virtual std::optional<qint64> StartProgram(const QString& path, const QStringList& args) = 0;
    // Runs argv[0] with the other arguments, writes input to its standard
    // input and waits up to timeoutMs for it to end (the windows stay alive);
    // a program still running then is left running.
    virtual ProgramResult RunProgram(const QStringList& argv, const QByteArray& input, int timeoutMs) = 0;
    // Opens a file or address with the program the desktop associates with it.
    virtual OpenResult OpenDocument(const QUrl& url) = 0;
    // The name of the installed default application for the MIME type;
    // empty when the desktop names none or its program is not installed.
    virtual QString DefaultAppName(const QString& mimeType) = 0;
    // The MIME type of a file from the shared MIME database (its name and,
    // where the name says nothing, its content); "application/octet-stream"
    // when nothing is known.
    virtual QString MimeTypeOf(const QString& path) = 0;
    // The desktop's default application for the MIME type (xdg-mime query
    // default, then the entry in the XDG data directories); none when the
    // desktop names none, its entry cannot be found, has no Exec line, or its
    // program is not installed.
    virtual std::optional<DesktopApp> DefaultApplication(const QString& mimeType) = 0;

    // The full path of the program that owns a window (of another program);
    // empty for this program's windows or when the owner is not known.
    virtual QString WindowProgramName(WId window) = 0;
    // Another program's window under the mouse cursor; 0 when none is known.
    virtual WId ForeignWindowAtCursor() = 0;
    // Brings to the front the top-level windows of the other running programs
    // whose executable has this file name, compared without case.
    virtual void ActivateProgramWindows(const QString& fileName) = 0;
};

template <> Shell& Seam<Shell>::Default();

inline Shell& TheShell() { return Seam<Shell>::Get(); }
