#include "folders/FolderBrowserPanes.h"

#include "folders/FolderView.h"
#include "folders/FolderVol.h"
#include "framework/base/WinMessageEvent.h"
#include "util/Profile.h"


FolderBrowserPanes::FolderBrowserPanes(QWidget* parent, const QString& section, FolderVol& folder,
                                       std::int16_t recordType, unsigned nounId, const QString& pluralNoun,
                                       QWidget* browseView)
    : QSplitter(Qt::Horizontal, parent), m_section(section), m_folder(folder), m_recordType(recordType),
      m_browse(browseView)
{
    setChildrenCollapsible(true);
    m_pane = FolderView::Take(this, section, pluralNoun, recordType, nounId);
    addWidget(m_pane);
    if (browseView)
        addWidget(browseView);
    // The pane keeps the width the user gave it: a resize of the window goes
    // to the browse view alone.
    setStretchFactor(0, 0);
    setStretchFactor(1, 1);
    m_pane->onOpenFolder = [this](std::int32_t uid, bool bNewWindow) {
        (void)OpenFolder(uid, bNewWindow);   // false: nothing happened, and what refused it was told
    };
}

FolderBrowserPanes::~FolderBrowserPanes()
{
    // The panes go with their window: marked as not shown, as a hide would
    // leave them, so that the splitter does not lay out the browse view again
    // for the pane that leaves it. Then, before the splitter deletes it, the
    // pane is handed back for the next window of the kind.
    setAttribute(Qt::WA_WState_Visible, false);
    FolderView::Keep(m_pane);
}

bool FolderBrowserPanes::CreateClient(int clientWidth, const std::function<QWidget*()>& makeBrowseView)
{
    const std::int32_t last = GetLastFolder(m_section);
    if (!m_folder.OpenFolder(last, m_recordType))
        return false;
    if (m_folder.GetFolderUid() != last)
        SetLastFolder(m_section, m_folder.GetFolderUid());
    if (makeBrowseView) {
        QWidget* view = makeBrowseView();
        if (!view)
            return false;
        m_browse = view;
        addWidget(view);
        setStretchFactor(1, 1);
    }
    int width = GetIniInt(m_section, QStringLiteral("FoldersWidth"), kWidthNotSet);
    if (clientWidth < width)
        width = clientWidth / 4;
    setSizes({width, std::max(0, clientWidth - width)});
    UpdateFolderPane();
    m_idealWidth = width > 0 ? width : clientWidth / 4;
    return true;
}

void FolderBrowserPanes::UpdateFolderPane()
{
    FolderList& list = m_pane->GetList();
    // A folder made by the switch itself (the kind's first) is not listed yet.
    if (list.FindItemData(static_cast<std::uint32_t>(m_folder.GetFolderUid())) < 0) {
        list.SetCurrent(m_folder.GetFolderUid());
        list.Fill();
    }
    list.SetCurrent(m_folder.GetFolderUid());
    FoldersChanged();
}

int FolderBrowserPanes::PaneWidth() const
{
    const QList<int> widths = sizes();
    return widths.isEmpty() ? 0 : widths.first();
}

bool FolderBrowserPanes::IsPaneVisible() const { return PaneWidth() > 0; }

void FolderBrowserPanes::SaveFrameSettings()
{
    (void)m_folder.SaveFolderSettings();   // the window closes either way; a failed write is told inside
    WriteIniInt(m_section, QStringLiteral("FoldersWidth"), PaneWidth());
}

void FolderBrowserPanes::OnActivated()
{
    // Every activation (each new window's first) stores the two again; a
    // value the file already holds is not written, which spares the file's
    // lock and a fresh parse of it.
    const auto store = [this](const QString& key, std::int32_t value) {
        if (GetIniString(m_section, key) != QString::number(value))
            (void)WriteIniLong(m_section, key, value);
    };
    store(QStringLiteral("LastFolder"), m_pane->GetList().GetCurrentUid());
    store(QStringLiteral("FoldersWidth"), PaneWidth());
}

bool FolderBrowserPanes::OpenFolder(std::int32_t uid, bool bNewWindow)
{
    SaveFrameSettings();
    SetLastFolder(m_section, uid);
    if (onLeaveFolder && !onLeaveFolder(bNewWindow))
        return false;
    if (bNewWindow) {
        if (onOpenNewWindow)
            onOpenNewWindow();
        return true;
    }
    if (!m_folder.OpenFolder(uid, m_recordType))
        return false;
    UpdateFolderPane();
    if (onFolderSwitched)
        onFolderSwitched();
    if (m_browse)
        m_browse->setFocus();
    return true;
}

void FolderBrowserPanes::FoldersChanged()
{
    FolderList& list = m_pane->GetList();
    list.SetCurrent(m_folder.GetFolderUid());
    if (list.GetItemUid() == m_folder.GetFolderUid())
        m_folder.SetFolderName(list.GetCurrentName());
}

bool FolderBrowserPanes::event(QEvent* event)
{
    // The window about to close asks its view to keep its state: the browse
    // view inside the panes answers for them.
    if (event->type() == WinMessageEvent::EventType()) {
        auto* message = static_cast<WinMessageEvent*>(event);
        if (message->Message() == kMsgMayViewClose) {
            const bool bMayClose = !m_browse || SendWinMessage(m_browse, kMsgMayViewClose) == 0;
            message->SetResult(bMayClose ? 0 : 1);
            return true;
        }
    }
    return QSplitter::event(event);
}

void FolderBrowserPanes::ToggleFolderPane()
{
    const int total = width() > 0 ? width() : PaneWidth() + 1;
    if (IsPaneVisible()) {
        m_idealWidth = PaneWidth();
        setSizes({0, total});
    } else {
        setSizes({m_idealWidth, std::max(0, total - m_idealWidth)});
    }
}
