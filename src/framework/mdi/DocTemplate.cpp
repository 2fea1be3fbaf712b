/*
 * Opens documents of one type, tracks those that are live and owns the menu their windows share.
 * OpenNewDocument makes the document, registers it here and hands it to a frame, which owns it
 * from then on; the template keeps plain pointers that a document's destructor removes. Templates
 * are also listed in one static list, which does not own them and which a template leaves when it
 * is destroyed.
 */
#include "framework/mdi/DocTemplate.h"

#include "framework/base/CommandIds.h"
#include "framework/mdi/Document.h"
#include "framework/mdi/MDIChild.h"
#include "framework/mdi/MDIFrame.h"
#include "framework/mdi/MenuResource.h"
#include "framework/base/WinApp.h"

#include <QMenu>

#include <algorithm>

namespace {

// A local static is built on first use, so templates can be added during static initialisation
// too.
std::vector<DocTemplate*>& TemplateList()
{
    static std::vector<DocTemplate*> list;
    return list;
}


} // namespace

DocTemplate::DocTemplate(unsigned resourceId, const QString& docString, DocumentFactory makeDocument,
                         ViewFactory makeView, FrameFactory makeFrame)
    : m_resourceId(resourceId), m_docString(docString), m_makeDocument(std::move(makeDocument)),
      m_makeView(std::move(makeView)), m_makeFrame(std::move(makeFrame))
{
}

DocTemplate::~DocTemplate()
{
    // A document that outlives the template would otherwise call RemoveDocument on a destroyed
    // object.
    for (Document* doc : m_documents)
        doc->SetDocTemplate(nullptr);
    TearDownMenu();
    RemoveTemplate(this);
}

// An index past the last part gives an empty string.
QString DocTemplate::GetDocString(int index) const { return m_docString.section(QLatin1Char('\n'), index, index); }

MDIChild* DocTemplate::OpenNewDocument()
{
    MDIFrame* frame = MDIFrame::GetMDIFrame();
    if (!frame || !m_makeDocument)
        return nullptr;
    std::unique_ptr<Document> doc = m_makeDocument();
    if (!doc)
        return nullptr;
    if (doc->GetTitle().isEmpty())
        doc->SetTitle(GetDocString(0));
    // Done while the pointer is still at hand, since LoadFrame takes the document over. If the
    // frame fails, the document is destroyed with its holder and its destructor takes it off the
    // list again.
    AddDocument(doc.get());
    std::unique_ptr<MDIChild> child = m_makeFrame ? m_makeFrame() : std::make_unique<MDIChild>();
    if (!child || !child->LoadFrame(this, std::move(doc), m_makeView))
        return nullptr;
    return frame->AddChild(std::move(child));
}

void DocTemplate::AddDocument(Document* doc)
{
    doc->SetDocTemplate(this);
    // Tested before the push_back, as an empty list is what marks the first document.
    if (m_documents.empty() && HasSharedMenu()) {
        for (QMenu* menu : SharedMenuList())
            ResetMenuCommands(menu);
    }
    m_documents.push_back(doc);
}

void DocTemplate::RemoveDocument(Document* doc)
{
    std::erase(m_documents, doc);
    // The document may already belong to another template, whose pointer must stay.
    if (doc->GetDocTemplate() == this)
        doc->SetDocTemplate(nullptr);
}

bool DocTemplate::HasSharedMenu() const
{
    // One pop-up destroyed from outside turns its QPointer null, and the whole menu then counts as
    // not built.
    return !m_menu.empty() && std::all_of(m_menu.begin(), m_menu.end(), [](const QPointer<QMenu>& menu) { return !menu.isNull(); });
}

std::vector<QMenu*> DocTemplate::SharedMenuList() const
{
    std::vector<QMenu*> list;
    for (const QPointer<QMenu>& menu : m_menu) {
        if (menu)
            list.push_back(menu);
    }
    return list;
}

void DocTemplate::TearDownMenu()
{
    if (m_menu.empty())
        return;
    // A working copy of the live pop-ups; whatever is still in it after the detaching gets
    // deleted.
    std::vector<QMenu*> list = SharedMenuList();
    auto detach = [&list](int pos, int count) {
        // A negative position or a run past the end removes nothing, so a menu without the wanted
        // item is left as it is.
        if (pos >= 0 && pos + count <= static_cast<int>(list.size()))
            list.erase(list.begin() + pos, list.begin() + pos + count);
    };
    // Edit and View, then Window and Help, then Options and Tools: detached, not destroyed.
    detach(FindMenuItemPos(kCmdTagRow, list), 2);
    // Each position is worked out from the list as it now stands, since earlier removals shift it.
    // With File, Edit, View, Tools, Options, Window and Help, five remain here and the two from
    // position 3 go.
    detach(static_cast<int>(list.size()) - 2, 2);
    detach(FindMenuItemPos(kCmdManageUserLists, list), 1);
    detach(FindMenuItemPos(kCmdCalculator, list), 1);
    // What is left are the type's own pop-ups; a shared one that a live
    // window still uses is never among those destroyed.
    for (QMenu* menu : list) {
        // Catches a shared pop-up that the position search did not detach.
        if (!MDIChild::IsSharedPopup(menu))
            delete menu;
    }
    // Emptied so that HasSharedMenu is false and the next window builds the menu anew.
    m_menu.clear();
    if (MDIFrame* frame = MDIFrame::GetMDIFrame())
        frame->RefreshMenuBar();
}

void DocTemplate::AddTemplate(DocTemplate* tmpl)
{
    // Adding a template twice keeps its first place.
    if (std::find(TemplateList().begin(), TemplateList().end(), tmpl) == TemplateList().end())
        TemplateList().push_back(tmpl);
}

void DocTemplate::RemoveTemplate(DocTemplate* tmpl) { std::erase(TemplateList(), tmpl); }

const std::vector<DocTemplate*>& DocTemplate::Templates() { return TemplateList(); }

DocTemplate* DocTemplate::FindByResourceId(unsigned resourceId)
{
    for (DocTemplate* tmpl : TemplateList()) {
        if (tmpl->GetResourceId() == resourceId)
            return tmpl;
    }
    return nullptr;
}

QString GetViewTitle(int viewType)
{
    WinApp* app = WinApp::TheApp();
    const DocTemplate* tmpl = app ? app->GetDocTemplate(viewType) : nullptr;
    return tmpl ? tmpl->GetDocString(0) : QString();
}

unsigned GetViewResourceId(int viewType)
{
    WinApp* app = WinApp::TheApp();
    const DocTemplate* tmpl = app ? app->GetDocTemplate(viewType) : nullptr;
    return tmpl ? tmpl->GetResourceId() : 0;
}
