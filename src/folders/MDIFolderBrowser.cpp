#include "folders/MDIFolderBrowser.h"

#include "browser/view/BrowseView.h"
#include "browser/links/LinkInfo.h"
#include "browser/view/LinkedRecordWindow.h"
#include "browser/view/TableDoc.h"
#include "folders/FolderBrowserPanes.h"
#include "folders/FolderPoolLease.h"
#include "folders/FolderView.h"
#include "folders/FolderVol.h"
#include "framework/base/ControlId.h"
#include "framework/base/WinMessageEvent.h"
#include "framework/mdi/DocTemplate.h"
#include "framework/mdi/MDIClientWnd.h"
#include "framework/mdi/MDIFrame.h"
#include "util/ErrorReport.h"
#include "util/ResString.h"

#include <QApplication>
#include <QBoxLayout>
#include <QPushButton>

namespace {

constexpr int kDefaultClientWidth = 800;

// A new window takes three quarters of the main frame's client area, as a
// new MDI window does by default, so that the panes are laid out for the
// width it will have; without a main frame it keeps its own width.
int SizeNewWindow(QWidget& window)
{
    MDIFrame* frame = MDIFrame::GetMDIFrame();
    if (frame && frame->Client() && frame->Client()->width() > 0) {
        const QSize area = frame->Client()->size();
        window.resize(area.width() * 3 / 4, area.height() * 3 / 4);
        return window.width();
    }
    return window.width() > 0 ? window.width() : kDefaultClientWidth;
}

}  // namespace

bool MDIFolderBrowser::LoadFrame(DocTemplate* tmpl, std::unique_ptr<Document> doc,
                                 const std::function<QWidget*(Document*, QWidget*)>& makeView)
{
    if (!dynamic_cast<TableDoc*>(doc.get()))
        ReportError(MakeErrorCode(kLibFolders, 1, __LINE__),
                    "pContext->m_pCurrentDoc && pContext->m_pCurrentDoc->IsKindOf(RUNTIME_CLASS(TableDoc))");
    std::unique_ptr<TableDoc> tableDoc(static_cast<TableDoc*>(doc.release()));
    const FolderKind kind{tableDoc->GetIniSection(), tableDoc->GetFolderNounId(),
                          LoadResString(tableDoc->GetFoldersNounId())};
    if (tmpl && !onOpenNewWindow)
        onOpenNewWindow = [tmpl] { OpenTemplateView(tmpl, false); };
    const int width = SizeNewWindow(*this);
    return LoadFolderFrame(
        tmpl, std::move(tableDoc), kind,
        [this, &makeView](TableDoc& document) -> BrowseView* {
            std::unique_ptr<QWidget> view(makeView ? makeView(&document, this) : nullptr);
            if (!view)
                return nullptr;
            if (!dynamic_cast<BrowseView*>(view.get()))
                ReportError(MakeErrorCode(kLibFolders, 1, __LINE__),
                            "oSplitter.GetPane(0, 1)->IsKindOf(RUNTIME_CLASS(BrowseView))");
            return static_cast<BrowseView*>(view.release());
        },
        width);
}

bool MDIFolderBrowser::LoadFolderFrame(DocTemplate* tmpl, std::unique_ptr<TableDoc> doc, const FolderKind& kind,
                                       const std::function<BrowseView*(TableDoc&)>& makeView, int clientWidth)
{
    auto* folder = doc ? dynamic_cast<FolderVol*>(doc->GetVolume()) : nullptr;
    if (!folder) {
        ReportError(MakeErrorCode(kLibFolders, 1, __LINE__), "poDoc->GetVolume()->IsKindOf(RUNTIME_CLASS(FolderVol))");
        return false;
    }
    // The frame opens the last folder; a table the document opened on its own
    // is kept by that open when it is the folder's file, else closed by it.
    const auto recordType = static_cast<std::int16_t>(doc->GetRecordType());
    // The pane's list and the folder's open read the pool one after the
    // other: it is opened once for both.
    const FolderPoolLease pool;
    bool bOpened = false;
    const bool bLoaded = MDIChild::LoadFrame(tmpl, std::move(doc), [&](Document* document, QWidget* parent) -> QWidget* {
        auto& tableDoc = static_cast<TableDoc&>(*document);
        auto panes = std::make_unique<FolderBrowserPanes>(parent, kind.section, *folder, recordType, kind.nounId,
                                                          kind.pluralNoun, nullptr);
        // The browse view reads the open folder's table: it is made after the
        // open. Its bar is complete before the panes are sized, so that its
        // layout is measured once.
        if (!panes->CreateClient(clientWidth, [&]() -> QWidget* {
                BrowseView* view = makeView ? makeView(tableDoc) : nullptr;
                if (view)
                    AddFolderButton(*view);
                return view;
            }))
            return nullptr;
        bOpened = true;
        m_panes = panes.get();
        m_panes->GetFolderView()->SetDocument(&tableDoc);
        m_panes->onOpenNewWindow = [this] {
            if (onOpenNewWindow)
                onOpenNewWindow();
        };
        // The tags and layout of the folder left are its own.
        m_panes->onLeaveFolder = [this](bool bNewWindow) {
            BrowseView* view = GetBrowseView();
            if (!view)
                return true;
            if (!view->WriteState())
                return false;
            return bNewWindow || view->QuerySaveLayout();
        };
        m_panes->onFolderSwitched = [this] {
            if (BrowseView* view = GetBrowseView())
                (void)view->ReadState();  // a missing state file keeps the view's defaults
            UpdateFolderButton();
        };
        return panes.release();
    });
    if (!bLoaded || !bOpened)
        return false;
    // The window's activation stores the folder it shows and the pane's width.
    connect(this, &MdiSubWindow::aboutToActivate, this, [this] {
        if (m_panes)
            m_panes->OnActivated();
    });
    if (BrowseView* view = GetBrowseView())
        view->setFocus();
    return true;
}

void MDIFolderBrowser::AddFolderButton(BrowseView& view)
{
    auto* bar = view.findChild<QWidget*>(QString::number(BrowseView::kBarId));
    auto* row = bar ? qobject_cast<QBoxLayout*>(bar->layout()) : nullptr;
    if (!row)
        return;
    // The folder's name; a click is the pane's Open command.
    auto* button = new QPushButton(bar);
    SetControlId(button, FolderView::kCmdOpen);
    button->setFocusPolicy(Qt::NoFocus);
    row->insertWidget(0, button);
    connect(button, &QPushButton::clicked, button, [button] {
        (void)RouteCommand({FolderView::kCmdOpen, 0, button}, button);   // the dialog shows its own refusals
    });
    m_folderButton = button;
    button->setText(view.GetVolume().GetTitle());
}

void MDIFolderBrowser::UpdateFolderButton()
{
    BrowseView* view = GetBrowseView();
    if (m_folderButton && view)
        m_folderButton->setText(view->GetVolume().GetTitle());
}

BrowseView* MDIFolderBrowser::GetBrowseView() const
{
    return m_panes ? dynamic_cast<BrowseView*>(m_panes->GetBrowseView()) : nullptr;
}

FolderView* MDIFolderBrowser::GetFolderView() const { return m_panes ? m_panes->GetFolderView() : nullptr; }

TableDoc* MDIFolderBrowser::GetTableDoc() const { return dynamic_cast<TableDoc*>(GetActiveDocument()); }

std::vector<CommandTarget*> MDIFolderBrowser::PaneTargets() const
{
    // The pane that holds the focus was asked on the command's way up.
    const QWidget* focus = QApplication::focusWidget();
    std::vector<CommandTarget*> targets;
    for (QWidget* pane : {static_cast<QWidget*>(GetBrowseView()), static_cast<QWidget*>(GetFolderView())}) {
        if (pane && !(focus && pane->isAncestorOf(focus)) && pane != focus)
            targets.push_back(dynamic_cast<CommandTarget*>(pane));
    }
    return targets;
}

bool MDIFolderBrowser::OnCommand(const CommandRecord& command)
{
    if (command.id == FolderBrowserPanes::kShowPaneCmd && m_panes) {
        m_panes->ToggleFolderPane();
        return true;
    }
    for (CommandTarget* target : PaneTargets()) {
        if (target && target->OnCommand(command))
            return true;
    }
    return false;
}

bool MDIFolderBrowser::OnUpdateCommand(CommandUI& ui)
{
    if (ui.id == FolderBrowserPanes::kShowPaneCmd && m_panes) {
        ui.Enable();
        ui.SetCheck(m_panes->IsPaneVisible());
        return true;
    }
    for (CommandTarget* target : PaneTargets()) {
        if (target && (target->OnUpdateCommand(ui) || ui.handled))
            return true;
    }
    return false;
}

bool MDIFolderBrowser::CanCloseChildren()
{
    if (m_panes)
        m_panes->SaveFrameSettings();
    return MDIChild::CanCloseChildren();
}

bool MDIFolderBrowser::event(QEvent* event)
{
    if (event->type() == WinMessageEvent::EventType() && m_panes) {
        auto* message = static_cast<WinMessageEvent*>(event);
        if (message->Message() == kMsgOpenFolder) {
            const bool bDone = m_panes->OpenFolder(static_cast<std::int32_t>(message->LParam()),
                                                   message->WParam() != 0);
            message->SetResult(bDone ? 1 : 0);
            return true;
        }
        if (message->Message() == kMsgFoldersChanged) {
            m_panes->FoldersChanged();
            UpdateFolderButton();
            message->SetResult(GetBrowseView() && m_folderButton ? 1 : 0);
            return true;
        }
    }
    return MDIChild::event(event);
}

void MDIFolderBrowser::NotifyFoldersChanged(std::uint16_t recordType, const QWidget* view, bool bIncludeSelf)
{
    MDIFrame* frame = MDIFrame::GetMDIFrame();
    if (!frame)
        return;
    for (MDIChild* child : frame->Children()) {
        if (auto* browser = qobject_cast<MDIFolderBrowser*>(child)) {
            TableDoc* doc = browser->GetTableDoc();
            FolderView* pane = browser->GetFolderView();
            if (!doc || !pane || doc->GetRecordType() != recordType)
                continue;
            if (pane != view || bIncludeSelf) {
                pane->GetList().Fill();
                SendWinMessage(browser, kMsgFoldersChanged);
            }
            continue;
        }
        // Any other window of a document of the kind (a browse view, a calendar).
        auto* doc = dynamic_cast<TableDoc*>(child->GetActiveDocument());
        QWidget* other = child->GetActiveView();
        if (doc && other && doc->GetRecordType() == recordType && (other != view || bIncludeSelf))
            SendWinMessage(other, kMsgFoldersChanged);
    }
}

bool MDIFolderBrowser::IsTableShown(const QString& path)
{
    MDIFrame* frame = MDIFrame::GetMDIFrame();
    if (!frame || path.isEmpty())
        return false;
    for (MDIChild* child : frame->Children()) {
        BrowseView* view = FindBrowseView(child->GetActiveView());
        if (view && IsSameTableFile(view->GetVolume().GetName(), path))
            return true;
    }
    return false;
}
