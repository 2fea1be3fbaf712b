#pragma once
// The Phone Book's document: one contact table (a ContactVol, owned), with
// the record nouns of contacts and a contact's summary as its description.
#include "db/Volume.h"
#include "folders/FolderTableDoc.h"

class ContactDoc : public FolderTableDoc {
public:
    // Attaches a ContactVol on "CONTACT" (FolderTableDoc::AttachDefaultVolume).
    ContactDoc();

    std::uint16_t GetRecordType() override;
    QString GetNounSingular() override;      // "contact"
    QString GetNounSingularCap() override;   // "Contact"
    QString GetNounPlural() override;        // "contacts"
    QString GetNounPluralCap() override;     // "Contacts"
    unsigned GetFolderNounId() override;     // "Phone Book"
    unsigned GetFoldersNounId() override;    // "Phone Books"
    QString GetRecordDescription(Record& record) override;
    std::unique_ptr<Volume> CreateVolume() override;
    // Whether the document's kind of table is this one.
    static bool IsMyTable(Volume& volume);
    // A folder's table must have the contact table's fields.
    bool IsValidFolderTable(const std::vector<DbFieldDesc>& fields) override;
    QString GetFolderNoun() override;    // "Phone Book"
    QString GetFoldersNoun() override;   // "Phone Books"
};
