#include "app/CalendarModule.h"

#include "modules/calendar/AddAgendaDlg.h"
#include "modules/calendar/AgendaDoc.h"
#include "modules/calendar/AgendaRec.h"
#include "modules/calendar/AgendaVol.h"
#include "modules/calendar/views/DayWindowView.h"

ViewModule CalendarViewModule()
{
    RegisterDayWindowMenu();
    ViewModule module;
    module.makeDocument = [] { return std::make_unique<AgendaDoc>(); };
    module.makeView = MakeDayWindowView;
    module.makeVolume = [](const QString& tableName) -> std::unique_ptr<Volume> {
        return std::make_unique<AgendaVol>(tableName);
    };
    module.describeRecord = [](Record& record) { return BuildActivityLinkInfo(record); };
    module.runRecordDialog = [](Volume& table, bool bNew, const LinkInfo* link, QWidget* parent) {
        return AgendaVol::IsAgendaTable(table) && AddAgendaDlg::RunOnTable(table, bNew, link, parent);
    };
    return module;
}
