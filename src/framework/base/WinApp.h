#pragma once
// The application object's base: the program's title, module, command line,
// main window, printer and recent files, the internal mode, and the virtual
// operations through which framework code asks the application about its
// document types. It stands beside the QApplication, which must exist first;
// the one object is reached through TheApp.
#include "framework/base/LinkAction.h"

#include <QPageLayout>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <cstdint>
#include <optional>

class DocTemplate;
class LinkInfo;

class WinApp {
public:
    explicit WinApp(bool bUse3dControls = true);
    virtual ~WinApp();
    WinApp(const WinApp&) = delete;
    WinApp& operator=(const WinApp&) = delete;

    // The one application object; nullptr before it is built.
    static WinApp* TheApp();

    QString GetAppName() const { return m_appName; }   // "Tessary"
    QString GetExeFileName() const;                    // the module's name without extension
    QString GetModulePath() const;                     // full path of the executable
    // The arguments after the program's name, and the same joined by blanks.
    QStringList GetArguments() const;
    QString GetCmdLine() const;
    int GetCmdShow() const { return m_cmdShow; }
    void SetCmdShow(int cmdShow) { m_cmdShow = cmdShow; }
    QWidget* GetMainWnd() const { return m_mainWnd; }
    void SetMainWnd(QWidget* window) { m_mainWnd = window; }
    bool Uses3dControls() const { return m_bUse3dControls; }

    // The main frame's window class name: the module name with its first
    // letter in capitals and the rest in lower case, then "Main".
    QString GetMainWndClass() const { return m_mainWndClass; }
    void BuildMainWndClass();

    bool IsInternalMode() const { return m_bInternalMode; }
    void ToggleInternalMode() { m_bInternalMode = !m_bInternalMode; }

    // The application's printer: its page settings and its name.
    void SetDevMode(const QPageLayout& layout) { m_pageLayout = layout; }
    QPageLayout GetDevMode() const { return m_pageLayout; }
    void SetDevNames(const QString& printerName) { m_printerName = printerName; }
    QString GetDevNames() const { return m_printerName; }

    static constexpr int kRecentFileCount = 4;
    // Index 0-3; any other is an internal error.
    QString GetRecentFile(int index) const;
    void SetRecentFile(int index, const QString& path);

    // What the derived application answers; the base answers as stated.
    // The template of view type 0-7; the base: an internal error.
    virtual DocTemplate* GetDocTemplate(int viewType);
    virtual bool IsFolderViewType(int viewType) { return false; }
    virtual bool IsViewTypeFlag(int viewType) { return false; }
    // Shows the text in the date bar; none shows the date again.
    virtual void SetDateBarText(const std::optional<QString>& text) {}
    virtual bool ConvertPreviousVersion(const QString& previousDataDir) { return true; }
    // The command and kind of a tool-bar button; the base: 13896, 2, false.
    virtual bool GetToolbarButtonInfo(unsigned buttonId, unsigned& commandId, int& kind);
    virtual bool HandleLinkAction(std::uint32_t uid, int recordType, const QString& tableName, LinkInfo* link,
                                  LinkAction action)
    {
        return false;
    }

private:
    bool m_bInternalMode = false;
    bool m_bUse3dControls;
    QString m_mainWndClass;
    QString m_appName;
    int m_cmdShow = 1;   // shown normally
    QPointer<QWidget> m_mainWnd;
    QPageLayout m_pageLayout;
    QString m_printerName;
    std::array<QString, kRecentFileCount> m_strRecentFiles;
};

// Drops the key presses still queued for the window and for the active window.
void DiscardKeyMessages(QWidget* window = nullptr);
// Asked by long searches whether the user broke off: never.
inline bool CheckUserAbort() { return false; }
