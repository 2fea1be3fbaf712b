/*
 * Builds a ViewModule with just a volume maker and a record describer; the other entries keep
 * their defaults.
 */
#include "app/ReminderLinkModule.h"

#include "modules/reminders/AlertsRec.h"
#include "modules/reminders/AlertsVol.h"

ViewModule ReminderLinkModule()
{
    ViewModule module;
    module.makeVolume = [](const QString& tableName) -> std::unique_ptr<Volume> {
        return std::make_unique<AlertsVol>(tableName);
    };
    module.describeRecord = [](Record& record) {
        auto* table = dynamic_cast<AlertsVol*>(record.GetVolume());
        // A record from another class of table gets an empty description.
        if (!table)
            return LinkInfo();
        AlertsRec reminder(*table);
        reminder.Assign(record);
        return reminder.GetLinkInfo();
    };
    return module;
}
