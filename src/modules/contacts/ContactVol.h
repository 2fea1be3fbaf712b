#pragma once
// A CONTACT table: the default table "CONTACT" or the table of one
// phone-book folder. Deleting a contact deletes its reminders (its birthday
// series and its call back) and its links; copying one into this table gives
// the copy reminders of its own, never the source's.
//
// The labelled-phone formatter is shared by every ContactVol: made by the
// first one alive and deleted with the last.
#include "folders/FolderVol.h"
#include "modules/contacts/ContactFields.h"

class ContactVol : public FolderVol {
public:
    static constexpr std::uint16_t kViewType = 0;

    // No name: not bound to a table yet.
    ContactVol();
    // An empty name is "CONTACT".
    explicit ContactVol(const QString& name);
    ~ContactVol() override;

    std::uint16_t GetViewType() override { return kViewType; }
    // Company and Work Zip Code (the key's names are compared anyway).
    int GetDuplicateFields(std::uint16_t* list, int nMax) override;
    // The contact's reminders, then the contact with its links.
    [[nodiscard]] DbResult DeleteRecord() override;
    // The Volume copy without the source's reminder ids; the copy then gets
    // reminders of its own. The engine's last result (0 done).
    int CopyRecord(Record& source) override;
    // Opened: the formatters of the labelled phones; then the folder's labels.
    void SetupFields(bool bOpened) override;
    // An import leaves Spouse blank.
    QString GetImportText(Record& source, std::uint16_t uField) override;
    bool ImportsFieldAsText(std::uint16_t uField) override;
    // 80 fields and field 3 named "_Uid" (letter case counts); else message 16914.
    bool IsValidTable() override;
    QString GetDefaultName() override;
    bool Create() override;
    bool CreateIndexes(bool bOnlyMissing) override;
    // The user labels of the folder on the fields' captions, without '&' and ':'.
    void SetFieldCaptions() override;
    // The phone-book default caption of user label 0-24.
    QString GetDefaultUserLabel(int nLabel) override;

    static bool IsContactTable(Volume& volume);
    static bool IsContactTable(const std::vector<DbFieldDesc>& fields);

private:
    void AcquireFormatters();
};

// "CONTACT"
QString GetContactTableName();
