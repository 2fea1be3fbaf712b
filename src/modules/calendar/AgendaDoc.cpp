/*
 * Ties a window's document to an AGENDA table and spreads the news that activities changed. Each
 * document enters a shared list when made and leaves it when destroyed. NotifyAgendaChanged first
 * updates the views of the two document templates, then walks that list so that listeners which
 * are not browse views hear of it too. OnNetworkRefresh starts the same notice when the table was
 * changed from outside.
 */
#include "modules/calendar/AgendaDoc.h"

#include "browser/view/BrowseView.h"
#include "framework/mdi/DocTemplate.h"
#include "modules/calendar/AgendaRec.h"
#include "modules/calendar/AgendaVol.h"
#include "util/ResString.h"

#include <QPointer>

#include <algorithm>

namespace {

constexpr unsigned kCalendarNounId = 4878;
constexpr unsigned kCalendarsNounId = 4879;

QString Text(unsigned id, const char* fallback)
{
    return HasResString(id) ? LoadResString(id) : QString::fromUtf8(fallback);
}

// The list is made on first use, so it exists before the first document enters it. It holds plain
// pointers and owns nothing; the destructor must take each one out.
std::vector<AgendaDoc*>& Docs()
{
    static std::vector<AgendaDoc*> docs;
    return docs;
}

}  // namespace

AgendaDoc::AgendaDoc()
{
    Docs().push_back(this);
    // A table that does not open has been reported; the window then refuses to be made.
    (void)AttachVolume(std::make_unique<AgendaVol>(GetAgendaTableName()));
}

AgendaDoc::~AgendaDoc()
{
    auto& docs = Docs();
    docs.erase(std::remove(docs.begin(), docs.end(), this), docs.end());
}

std::uint16_t AgendaDoc::GetRecordType() { return AgendaVol::kViewType; }
QString AgendaDoc::GetNounSingular() { return Text(4637, "activity"); }
QString AgendaDoc::GetNounSingularCap() { return Text(4638, "Activity"); }
QString AgendaDoc::GetNounPlural() { return Text(4639, "activities"); }
QString AgendaDoc::GetNounPluralCap() { return Text(4640, "Activities"); }
unsigned AgendaDoc::GetFolderNounId() { return kCalendarNounId; }
unsigned AgendaDoc::GetFoldersNounId() { return kCalendarsNounId; }

// Field numbers 1 to 3 and 5 to 8 can be sorted on. The uid, 4, lies between the two ranges and is
// refused, as is all from 9 up.
bool AgendaDoc::IsValidSortField(std::uint16_t uField)
{
    return (uField >= FID_AGENDA_START_DATE && uField <= FID_AGENDA_DESCRIPTION)
           || (uField >= FID_AGENDA_END_DATE && uField <= FID_AGENDA_RECURRING);
}

QString AgendaDoc::GetRecordDescription(Record& record) { return BuildActivityDescription(record); }

bool AgendaDoc::IsMyTable(Volume& volume) { return AgendaVol::IsAgendaTable(volume); }

bool AgendaDoc::IsValidFolderTable(const std::vector<DbFieldDesc>& fields)
{
    // The count is compared first, which keeps the index in range. Field numbers start at 1, so
    // the uid, field 4, is at index 3.
    return fields.size() == AGENDA_FIELD_COUNT
           && fields[FID_AGENDA_UID - 1].name == QLatin1String(kAgendaSchemaFields[FID_AGENDA_UID - 1].name);
}

// The owner is a bare pointer that serves as the key for removal and for passing over the sender.
// It is not watched, so an owner must remove its listeners before it goes.
void AgendaDoc::AddChangeListener(const QObject* owner, ChangeListener listener)
{
    m_listeners.push_back({owner, std::move(listener)});
}

void AgendaDoc::RemoveChangeListeners(const QObject* owner)
{
    std::erase_if(m_listeners, [owner](const Listener& l) { return l.owner == owner; });
}

void AgendaDoc::TellListeners(const QString& hint, const QObject* sender)
{
    // A copy: a listener that re-reads may add or remove listeners.
    const std::vector<Listener> listeners = m_listeners;
    // A listener without an owner hears every notice, and a null sender passes over nobody.
    for (const Listener& l : listeners) {
        if (l.owner == nullptr || l.owner != sender)
            l.listener(hint);
    }
}

bool AgendaDoc::OnNetworkRefresh()
{
    Volume* table = GetVolume();
    if (!table || !table->IsOpen() || !table->HasChanged())
        return false;
    (void)table->Refresh();   // a failure is shown inside; the windows read what the table gives
    // The table is refreshed before this, so the windows read the new rows. No window made the
    // change, hence no sender.
    NotifyAgendaChanged(nullptr);
    return true;
}

// Returns a copy, which stays valid to walk while documents come and go.
std::vector<AgendaDoc*> AgendaDoc::LiveDocs() { return Docs(); }

void NotifyAgendaChanged(const QObject* sender)
{
    AgendaVol table(GetAgendaTableName());
    const QString hint = table.GetName();
    // Null when the sender is no browse view; such a sender is passed over later, as a listener's
    // owner.
    auto* senderView = dynamic_cast<BrowseView*>(const_cast<QObject*>(sender));
    // Only the templates that exist: no template would name every document made outside one.
    if (DocTemplate* calendar = DocTemplate::FindByResourceId(AgendaDoc::kCalendarTemplateId))
        TableDoc::UpdateTemplateDocs(calendar, table, senderView);
    // No sender is given here, so an activity list that made the change is updated as well.
    if (DocTemplate* list = DocTemplate::FindByResourceId(AgendaDoc::kActivityListTemplateId))
        TableDoc::UpdateTemplateDocs(list, table, nullptr);
    // A listener may close a window and with it its document: each is looked up again.
    for (AgendaDoc* doc : AgendaDoc::LiveDocs()) {
        // The outer loop walks a snapshot, so the pointer is just compared until it is found in
        // the fresh list.
        const auto live = AgendaDoc::LiveDocs();
        if (std::find(live.begin(), live.end(), doc) != live.end())
            doc->TellListeners(hint, sender);
    }
}
