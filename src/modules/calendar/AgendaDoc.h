#pragma once
// The document of the Calendar and Activity List windows: one AGENDA table
// (an AgendaVol, owned) with the nouns of activities and calendars, and the
// one notice by which any part of the program tells every such window that
// activities changed.
#include "folders/FolderTableDoc.h"

#include <functional>
#include <vector>

class QObject;

class AgendaDoc : public FolderTableDoc {
public:
    static constexpr unsigned kCalendarTemplateId = 4612;
    static constexpr unsigned kActivityListTemplateId = 4613;

    // Attaches an AgendaVol on "AGENDA".
    AgendaDoc();
    ~AgendaDoc() override;

    std::uint16_t GetRecordType() override;
    QString GetNounSingular() override;      // "activity"
    QString GetNounSingularCap() override;   // "Activity"
    QString GetNounPlural() override;        // "activities"
    QString GetNounPluralCap() override;     // "Activities"
    unsigned GetFolderNounId() override;     // "Calendar"
    unsigned GetFoldersNounId() override;    // "Calendars"
    // Start Date, Start Time, Description, End Date, End Time, Reminder, Recurring.
    bool IsValidSortField(std::uint16_t uField) override;
    QString GetRecordDescription(Record& record) override;
    static bool IsMyTable(Volume& volume);
    // A calendar folder's table must have the AGENDA table's fields.
    bool IsValidFolderTable(const std::vector<DbFieldDesc>& fields) override;

    // The windows that show the document without being browse views (the
    // calendar's day, week, month and year views) hear the notice here: the
    // listener gets the hint (the changed table's path) unless its owner sent it.
    using ChangeListener = std::function<void(const QString& hint)>;
    void AddChangeListener(const QObject* owner, ChangeListener listener);
    void RemoveChangeListeners(const QObject* owner);

    // One turn of the refresh timer: a change another process made to the
    // table since the last look is told to every window (NotifyAgendaChanged
    // with no sender). True when there was one.
    bool OnNetworkRefresh();

    // The notice's second half: this document's listeners, the sender's passed over.
    void TellListeners(const QString& hint, const QObject* sender);
    static std::vector<AgendaDoc*> LiveDocs();

private:
    struct Listener {
        const QObject* owner;
        ChangeListener listener;
    };
    std::vector<Listener> m_listeners;
};

// Every view of every Calendar document but the sender, and every Activity
// List view, re-read the calendar (the hint is the default table's path).
void NotifyAgendaChanged(const QObject* sender);
