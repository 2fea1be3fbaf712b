/*
 * Builds the ViewModule through which the application reaches the Phone Book. The document, view
 * and frame makers come from RegisterContactModule; the remaining entries are lambdas that capture
 * nothing and so need no object to outlive the call.
 */
#include "app/PhoneBookModule.h"

#include "modules/contacts/ContactDialogRunner.h"
#include "modules/contacts/ContactModule.h"
#include "modules/contacts/ContactRec.h"
#include "modules/contacts/ContactVol.h"
#include "modules/contacts/MailMergeSetupDlg.h"

namespace {

// The Phone Book's command of the whole program: its Options dialog.
constexpr CommandRow<MainApp> kPhoneBookCommands[] = {
    {.id = 5115,   // Mail Merge Setup; OK stores the settings itself
     .run = [](MainApp& app) { (void)MailMergeSetupDlg(app.GetMainWnd()).Execute(); }},
};

}  // namespace

ViewModule PhoneBookViewModule()
{
    const ContactModule phoneBook = RegisterContactModule();
    ViewModule module;
    module.makeDocument = phoneBook.makeDocument;
    module.makeView = phoneBook.makeView;
    module.makeFrame = phoneBook.makeFrame;
    module.makeVolume = [](const QString& tableName) -> std::unique_ptr<Volume> {
        return std::make_unique<ContactVol>(tableName);
    };
    module.describeRecord = [](Record& record) { return BuildContactLinkInfo(record); };
    module.runRecordDialog = [](Volume& table, bool bNew, const LinkInfo* link, QWidget* parent) {
        auto* contacts = dynamic_cast<ContactVol*>(&table);
        // A table that is not a ContactVol leaves contacts null, and the answer is false without a
        // dialog being run.
        return contacts && Seam<ContactDialogRunner>::Get().RunContactTableDialog(*contacts, bNew, link, 0, parent);
    };
    // The rows have static storage, so they outlast this function.
    module.commands = kPhoneBookCommands;
    return module;
}
