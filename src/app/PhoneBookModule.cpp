#include "app/PhoneBookModule.h"

#include "modules/contacts/ContactDialogRunner.h"
#include "modules/contacts/ContactModule.h"
#include "modules/contacts/ContactRec.h"
#include "modules/contacts/ContactVol.h"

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
        return contacts && Seam<ContactDialogRunner>::Get().RunContactTableDialog(*contacts, bNew, link, parent);
    };
    return module;
}
