/*
 * Answers the dialogs that ask for a contact or a document by running the record picker in select
 * mode. The contact hooks share PickOneContact, which reads the chosen record and passes it to the
 * caller's accept; the document hook runs the picker itself. Results are written to a local
 * optional from inside the callback, so Pick has to be done with the callback before it returns,
 * and an empty result means that nothing was accepted.
 */
#include "interapp/PickerHooks.h"

#include "db/Record.h"
#include "db/Volume.h"
#include "interapp/RecordPicker.h"
#include "modules/contacts/ContactRec.h"
#include "modules/contacts/ContactVol.h"
#include "modules/contacts/SelectPhoneNumberDlg.h"
#include "modules/documents/FileMgtFields.h"

namespace {

enum : unsigned { kSelectContactId = 4653, kSelectDocumentId = 4657 };

// The contact picker in select mode; accept sees the chosen contact.
bool PickOneContact(const std::function<bool(ContactRec& contact, const LinkInfo& link)>& accept)
{
    const RecordKindRow* contacts = FindRecordKind(RecordKind::Contacts);
    if (!contacts)
        return false;
    PickerSetup setup;
    setup.kind = contacts;
    setup.mode = PickerMode::Select;
    setup.captionId = kSelectContactId;
    return Seam<RecordPicker>::Get().Pick(setup, [&](PickedRecords& picked) {
        auto* table = dynamic_cast<ContactVol*>(picked.table);
        // The cast yields null when the table is not a contact table; that, an empty choice or a
        // contact that is gone answers false, which leaves the picker open.
        if (!table || picked.uids.empty() || table->FindUid(picked.uids.front()) != 0)
            return false;
        // Lives until accept returns, so callers copy out what they want to keep.
        ContactRec contact(*table);
        if (contact.Read() != kDbOk)
            return false;
        return accept(contact, picked.chosen);
    });
}

// The chosen contact's descriptor; none on Cancel.
std::optional<LinkInfo> PickContactLink()
{
    std::optional<LinkInfo> result;
    // Pick's own answer is not needed: the result stays empty unless accept was reached.
    PickOneContact([&](ContactRec&, const LinkInfo& link) {
        result = link;
        return true;
    });
    return result;
}

}  // namespace

std::optional<PickedCallContact> PickerCallContact::PickContact(QWidget* parent)
{
    std::optional<PickedCallContact> result;
    PickOneContact([&](ContactRec& contact, const LinkInfo& link) {
        // Which phone the call is on; Cancel keeps the picker open.
        SelectPhoneNumberDlg phones(parent, contact);
        if (!phones.Execute())
            return false;
        PickedCallContact picked;
        picked.link = link;
        picked.lastName = contact.GetString(FID_CONTACT_LAST_NAME);
        picked.firstName = contact.GetString(FID_CONTACT_FIRST_NAME);
        picked.title = contact.GetString(FID_CONTACT_TITLE);
        picked.company = contact.GetString(FID_CONTACT_COMPANY);
        // When the dialog gives no phone index (a negative one), phone 0 is taken.
        picked.phone = phones.GetPhone() >= 0 ? contact.GetPhone(phones.GetPhone(), true) : contact.GetPhone(0, true);
        result = std::move(picked);
        return true;
    });
    return result;
}

std::optional<LinkInfo> PickerDocumentContact::PickContact(QWidget*) { return PickContactLink(); }

std::optional<LinkInfo> PickerActivityContact::PickContact(QWidget*) { return PickContactLink(); }

std::optional<QString> PickerMergeDocument::PickDocument(QWidget*)
{
    const RecordKindRow* documents = FindRecordKind(RecordKind::Documents);
    if (!documents)
        return std::nullopt;
    PickerSetup setup;
    setup.kind = documents;
    setup.mode = PickerMode::Select;
    setup.captionId = kSelectDocumentId;
    std::optional<QString> result;
    Seam<RecordPicker>::Get().Pick(setup, [&](PickedRecords& picked) {
        if (picked.uids.empty() || picked.table->FindUid(picked.uids.front()) != 0)
            return false;
        Record& record = picked.table->GetRecord();
        if (record.Read() != kDbOk)
            return false;
        // Read from the table's own record, after FindUid has placed the table on the chosen
        // document.
        result = record.GetString(FID_FILEMGT_FILE_NAME);
        return true;
    });
    return result;
}
