#pragma once
// The folder browser's client: a splitter with the folder pane on the left
// and the module's browse view on the right, the switch of the document's
// folder volume from one folder to another, the pane's kept width and its
// visibility. The module's MDI child frame holds it as its client and passes
// its commands (show pane 10244) and messages (0x2813, 0x2814) on. The
// panes are the splitter itself: no widget of their own around it.
#include <QPointer>
#include <QSplitter>

#include <cstdint>
#include <functional>

class FolderView;
class FolderVol;

class FolderBrowserPanes : public QSplitter {
    Q_OBJECT
public:
    static constexpr unsigned kShowPaneCmd = 10244;
    static constexpr int kWidthNotSet = 32767;

    // section: the module's INI section; the browse view is given (reparented).
    FolderBrowserPanes(QWidget* parent, const QString& section, FolderVol& folder, std::int16_t recordType,
                       unsigned nounId, const QString& pluralNoun, QWidget* browseView);
    // The folder pane is handed back for the next window of its kind.
    ~FolderBrowserPanes() override;

    // Opens the module's last folder (or the kind's first) and lays the panes
    // out for the client width; false when no folder opens. A browse view
    // that needs the open folder is made by makeBrowseView once it is open
    // (none made: false).
    [[nodiscard]] bool CreateClient(int clientWidth, const std::function<QWidget*()>& makeBrowseView = {});
    // 0x2813: saves the frame settings and the new "LastFolder", lets the
    // view keep its state; a new window goes to the hook; otherwise switches
    // the volume. False when nothing happened.
    [[nodiscard]] bool OpenFolder(std::int32_t uid, bool bNewWindow);
    // 0x2814: the list again, the current folder's name into the volume.
    void FoldersChanged();
    // The folder volume's settings and "FoldersWidth".
    void SaveFrameSettings();
    // Activation: "LastFolder" and "FoldersWidth".
    void OnActivated();
    void ToggleFolderPane();
    bool IsPaneVisible() const;
    int PaneWidth() const;

    FolderView* GetFolderView() const { return m_pane; }
    QWidget* GetBrowseView() const { return m_browse; }
    QSplitter* GetSplitter() { return this; }
    // Another window on the stored "LastFolder" (the template's new window).
    std::function<void()> onOpenNewWindow;
    // Before the window leaves its folder (for another window too): the
    // browse view keeps the folder's state; false keeps the window as it is.
    std::function<bool(bool bNewWindow)> onLeaveFolder;
    // After a switch: the browse view reads its state again.
    std::function<void()> onFolderSwitched;

protected:
    bool event(QEvent* event) override;

private:
    void UpdateFolderPane();

    QString m_section;
    FolderVol& m_folder;
    std::int16_t m_recordType;
    FolderView* m_pane = nullptr;
    QPointer<QWidget> m_browse;
    int m_idealWidth = 0;
};
