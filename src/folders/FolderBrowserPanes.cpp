#include "folders/FolderBrowserPanes.h"

#include "folders/FolderView.h"
#include "folders/FolderVol.h"
#include "framework/base/WinMessageEvent.h"
#include "util/Profile.h"

#include <QHBoxLayout>
#include <QSplitter>

FolderBrowserPanes::FolderBrowserPanes(QWidget* parent, const QString& section, FolderVol& folder,
                                       std::int16_t recordType, unsigned nounId, const QString& pluralNoun,
                                       QWidget* browseView)
    : QWidget(parent), m_section(section), m_folder(folder), m_recordType(recordType), m_browse(browseView)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setChildrenCollapsible(true);
    layout->addWidget(m_splitter);
    m_pane = new FolderView(m_splitter, section, pluralNoun, 0, recordType, nounId);
    m_splitter->addWidget(m_pane);
    if (browseView)
        m_splitter->addWidget(browseView);
    // The pane keeps the width the user gave it: a resize of the window goes
    // to the browse view alone.
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    m_pane->onOpenFolder = [this](std::int32_t uid, bool bNewWindow) {
        (void)OpenFolder(uid, bNewWindow);   // false: nothing happened, and what refused it was told
    };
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
        m_splitter->addWidget(view);
        m_splitter->setStretchFactor(1, 1);
    }
    int width = GetIniInt(m_section, QStringLiteral("FoldersWidth"), kWidthNotSet);
    if (clientWidth < width)
        width = clientWidth / 4;
    m_splitter->setSizes({width, std::max(0, clientWidth - width)});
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
    const QList<int> sizes = m_splitter->sizes();
    return sizes.isEmpty() ? 0 : sizes.first();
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
    return QWidget::event(event);
}

void FolderBrowserPanes::ToggleFolderPane()
{
    const int total = m_splitter->width() > 0 ? m_splitter->width() : PaneWidth() + 1;
    if (IsPaneVisible()) {
        m_idealWidth = PaneWidth();
        m_splitter->setSizes({0, total});
    } else {
        m_splitter->setSizes({m_idealWidth, std::max(0, total - m_idealWidth)});
    }
}
