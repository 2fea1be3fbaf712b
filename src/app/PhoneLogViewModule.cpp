/*
 * Builds the ViewModule for the phone log: the window makers come from RegisterPhoneLogModule, the
 * command rows from PhoneCommands, and the lambdas narrow a general Volume or Record to the phone
 * log's classes before using it.
 */
#include "app/PhoneLogViewModule.h"

#include "app/PhoneCommands.h"

#include "modules/phonelog/AddPhoneLogDlg.h"
#include "modules/phonelog/PhoneLogModule.h"
#include "modules/phonelog/PhoneLogRec.h"
#include "modules/phonelog/PhoneLogVol.h"

ViewModule PhoneLogViewModule()
{
    const PhoneLogModule phoneLog = RegisterPhoneLogModule();
    ViewModule module;
    module.makeDocument = phoneLog.makeDocument;
    module.makeView = phoneLog.makeView;
    module.makeFrame = phoneLog.makeFrame;
    module.makeVolume = [](const QString& tableName) -> std::unique_ptr<Volume> {
        return std::make_unique<PhoneLogVol>(tableName);
    };
    module.describeRecord = [](Record& record) {
        auto* table = dynamic_cast<PhoneLogVol*>(record.GetVolume());
        if (!table)
            return LinkInfo();
        PhoneLogRec call(*table);
        // GetLinkInfo is called on a PhoneLogRec, so the general record is first assigned to one.
        call.Assign(record);
        return call.GetLinkInfo();
    };
    module.runRecordDialog = [](Volume& table, bool bNew, const LinkInfo* link, QWidget* parent) {
        auto* calls = dynamic_cast<PhoneLogVol*>(&table);
        if (!calls)
            return false;
        AddPhoneLogDlg dlg(parent, *calls, bNew, link, nullptr, false);
        (void)dlg.Execute();
        // Execute's result is not used; either a change or a stored call makes the answer true.
        return dlg.IsChanged() || dlg.HasStored();
    };
    module.commands = PhoneCommands();
    return module;
}
