/*
 * Keeps a table with the views that show it, and spreads change notices among open documents. Each
 * document enters a program-wide list when constructed and leaves it when destroyed; the two
 * static notifiers walk that list and pick the documents of one template. The template also
 * supplies the window title, which doubles as the INI section name.
 */
#include "browser/view/TableDoc.h"

#include "browser/view/BrowseView.h"
#include "db/Record.h"
#include "db/Volume.h"
#include "framework/mdi/DocTemplate.h"
#include "util/Profile.h"
#include "util/ResString.h"

#include <algorithm>

namespace {

const QString kLastSortKey = QStringLiteral("LastSort");

// The live table documents: the template keeps its documents to itself.
std::vector<TableDoc*>& LiveDocs()
{
    // The list holds plain pointers and owns none; it is made on first use, by the first document
    // constructed.
    static std::vector<TableDoc*> docs;
    return docs;
}

}  // namespace

TableDoc::TableDoc() { LiveDocs().push_back(this); }

TableDoc::~TableDoc()
{
    auto& docs = LiveDocs();
    // Without this the notifiers would call into a destroyed document.
    docs.erase(std::remove(docs.begin(), docs.end(), this), docs.end());
}

bool TableDoc::AttachVolume(std::unique_ptr<Volume> volume, std::uint16_t uKey)
{
    m_volume = std::move(volume);
    // The document keeps the table even when the open fails; a null table answers false without an
    // open.
    return m_volume && m_volume->Open(uKey);
}

void TableDoc::SetDocTitle(const QString& title)
{
    SetTitle(GetDocTemplate() ? GetDocTemplate()->GetDocString(0) : title);
}

QString TableDoc::GetNounSingular() { return LoadResString(12907); }
QString TableDoc::GetNounSingularCap() { return LoadResString(12908); }
QString TableDoc::GetNounPlural() { return LoadResString(12909); }
QString TableDoc::GetNounPluralCap() { return LoadResString(12910); }

LinkInfo TableDoc::GetLinkInfo(Record& record)
{
    LinkInfo info;
    info.tableFile = m_volume ? m_volume->GetName() : QString();
    info.viewType = static_cast<std::int16_t>(GetRecordType());
    info.uid = record.GetUid();
    info.description = GetRecordDescription(record);
    return info;
}

QString TableDoc::GetIniSection()
{
    // A module's documents are made by the template of their record type, so
    // its window title is the section; a document outside one has none.
    const DocTemplate* tmpl = GetDocTemplate();
    return tmpl ? tmpl->GetDocString(0) : QString();
}

void SetLastSort(TableDoc& doc, std::uint16_t index)
{
    // Without a section there is nowhere to remember it.
    if (const QString section = doc.GetIniSection(); !section.isEmpty())
        WriteIniInt(section, kLastSortKey, index);
}

void TableDoc::AddView(BrowseView* view) { m_views.push_back(view); }

void TableDoc::RemoveView(BrowseView* view)
{
    m_views.erase(std::remove(m_views.begin(), m_views.end(), view), m_views.end());
}

void TableDoc::UpdateTemplateDocs(DocTemplate* tmpl, Volume& table, BrowseView* sender)
{
    // Views receive a pointer to this local string, so one that needs the name after OnUpdate
    // returns must copy it.
    const QString hint = table.GetName();
    // A copy: a view that re-reads may open or close documents.
    const std::vector<TableDoc*> docs = LiveDocs();
    for (TableDoc* doc : docs) {
        if (doc->GetDocTemplate() != tmpl)
            continue;
        // Copied so that a view added or removed during OnUpdate does not upset the loop. The
        // sender is called too, with itself as the argument; passing over it is left to OnUpdate.
        const std::vector<BrowseView*> views = doc->Views();
        for (BrowseView* view : views)
            view->OnUpdate(sender, &hint);
    }
}

void TableDoc::NotifySettingsChanged(DocTemplate* tmpl, Volume* table)
{
    // This walks the live list itself, not a copy, so SetupFields must not open or close
    // documents.
    for (TableDoc* doc : LiveDocs()) {
        if (doc->GetDocTemplate() != tmpl)
            continue;
        for (BrowseView* view : doc->Views()) {
            Volume& own = view->GetVolume();
            // Compared by address: another window's own Volume on the same file still takes the
            // settings again.
            if (&own == table)
                continue;
            // With a null table neither test skips anything, and all views of the template are
            // refreshed.
            if (table && own.GetViewType() != table->GetViewType())
                continue;
            own.SetupFields(false);
        }
    }
}
