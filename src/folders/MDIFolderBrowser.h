#pragma once
// The browse window of a record kind whose records live in folders, the frame
// class of those modules' templates: an MDI child whose client is
// FolderBrowserPanes (the folder pane left, the module's browse view right). The window opens on the module's
// "LastFolder"; when no folder opens it is not made. Activation and closing
// store "LastFolder" and the pane's width; a hidden pane is not stored. The
// browse view's bar leads with the folder button (the folder's name; a
// click opens the "Open" dialog).
#include "framework/mdi/MDIChild.h"

#include <QAbstractButton>
#include <QPointer>

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class BrowseView;
class FolderBrowserPanes;
class FolderView;
class FolderVol;
class TableDoc;

class MDIFolderBrowser : public MDIChild {
    Q_OBJECT
public:
    static constexpr unsigned kMsgOpenFolder = 0x2813;     // wParam new window, lParam uid
    static constexpr unsigned kMsgFoldersChanged = 0x2814;

    // What the module tells about its kind: its INI section, the folder
    // noun's string id and the plural noun (the pane's title).
    struct FolderKind {
        QString section;
        unsigned nounId = 0;
        QString pluralNoun;
    };

    MDIFolderBrowser() = default;

    // The template's open: the document must be a TableDoc; its section and
    // folder nouns name the kind, and makeView must make a browse view.
    bool LoadFrame(DocTemplate* tmpl, std::unique_ptr<Document> doc,
                   const std::function<QWidget*(Document*, QWidget*)>& makeView) override;
    // The document's volume must be a FolderVol; makeView makes the browse
    // view over the document. False when no folder opens or the view fails.
    [[nodiscard]] bool LoadFolderFrame(DocTemplate* tmpl, std::unique_ptr<TableDoc> doc, const FolderKind& kind,
                         const std::function<BrowseView*(TableDoc&)>& makeView, int clientWidth);

    FolderBrowserPanes* GetPanes() const { return m_panes; }
    BrowseView* GetBrowseView() const;
    FolderView* GetFolderView() const;
    TableDoc* GetTableDoc() const;

    // Show pane (10244); every other command goes on to the browse view and
    // then the folder pane, each unless the command came up through it.
    bool OnCommand(const CommandRecord& command) override;
    bool OnUpdateCommand(CommandUI& ui) override;
    // Saves the frame settings first, then asks the views.
    bool CanCloseChildren() override;

    // Every other folder browser of the record type refills its pane and
    // takes the folders-changed message; the one showing view too when
    // bIncludeSelf is set.
    static void NotifyFoldersChanged(std::uint16_t recordType, const QWidget* view, bool bIncludeSelf);

    // Whether a window of the main frame shows the table (its whole path).
    static bool IsTableShown(const QString& path);

    // A new window on the stored "LastFolder"; the template's new window
    // when the frame was opened through one.
    std::function<void()> onOpenNewWindow;

protected:
    bool event(QEvent* event) override;

private:
    std::vector<CommandTarget*> PaneTargets() const;
    // The browse view's bar leads with the folder button: the folder's name.
    void AddFolderButton(BrowseView& view);
    void UpdateFolderButton();

    FolderBrowserPanes* m_panes = nullptr;
    QPointer<QAbstractButton> m_folderButton;
};
