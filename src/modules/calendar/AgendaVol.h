#pragma once
// An AGENDA table: the default table "AGENDA" or the table of one calendar
// folder. Deleting an activity deletes its reminder row and its links; copying
// one into this table gives the copy a reminder row of its own, never the
// source's, and a series of its own.
//
// The two formatters of the reminder and recurring columns are shared by
// every AgendaVol: made by the first one alive and deleted with the last,
// which also deletes the program's shared reminders table (GetAlertsVol).
#include "folders/FolderVol.h"
#include "modules/calendar/AgendaFields.h"

class AlertsVol;

class AgendaVol : public FolderVol {
public:
    static constexpr std::uint16_t kViewType = 3;
    static constexpr unsigned kReminderBitmapId = 4936;

    // No name: not bound to a table yet.
    AgendaVol();
    // An empty name is "AGENDA".
    explicit AgendaVol(const QString& name);
    ~AgendaVol() override;

    std::uint16_t GetViewType() override { return kViewType; }
    // End Date and End Time (the key's fields are compared anyway).
    int GetDuplicateFields(std::uint16_t* list, int nMax) override;
    // The activity with its links, then (once it went) its reminder row.
    [[nodiscard]] DbResult DeleteRecord() override;
    // The Volume copy without the source's reminder and series; the copy then
    // gets a copy of the source's reminder row. The engine's last result (0 done).
    int CopyRecord(Record& source) override;
    // Opened: the Recurring and Reminder formatters.
    void SetupFields(bool bOpened) override;
    // 18 fields and field 4 named "_Uid"; else the invalid-file warning.
    bool IsValidTable() override;
    QString GetDefaultName() override;
    bool Create() override;
    bool CreateIndexes(bool bOnlyMissing) override;

    static bool IsAgendaTable(Volume& volume);

private:
    void AcquireFormatters();
};

// "AGENDA"
QString GetAgendaTableName();

// The program's one reminders table, opened on first use; none when it does
// not open (the next call tries again) or while it is not open.
AlertsVol* GetAlertsVol();
