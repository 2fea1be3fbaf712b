#pragma once
// One speed-dial entry, and the operations that keep a contact's entries in
// step with its "Add to Speed Dial" boxes.
//
// _Phone Label holds the number's caption in its first 15 characters
// (padded with blanks) and the contact's table file after them, stored as
// links store table files.
#include "browser/links/LinkInfo.h"
#include "db/Record.h"
#include "modules/phonelog/SpeedDialVol.h"

class ContactRec;

class SpeedDialRec : public Record {
public:
    static constexpr int kLabelWidth = 15;

    explicit SpeedDialRec(SpeedDialVol& volume);

    QString GetLabel() const;
    QString GetContactFile() const;
    [[nodiscard]] DbResult SetLabelAndFile(const QString& label, const QString& file);
    [[nodiscard]] DbResult SetLabel(const QString& label);
    [[nodiscard]] DbResult SetContactFile(const QString& file);
    // Last and first name as the Phone Book joins them.
    QString GetName() const;
    // The name, else the company, else "<No Name>".
    QString GetDisplayName() const;
    // The contact the entry was made from; an empty link for a manual entry.
    LinkInfo GetContactLink() const;
};

// Positions the table on the contact's entry of that phone; 1 found, 0 none.
int FindSpeedDialEntry(const ContactRec& contact, int phone, SpeedDialVol& table);
// Adds or updates the entry of the contact's phone. 1 exactly when a new
// entry was inserted (the contact's flag of the phone is then set in its
// buffer and the contact must be written); out 0 when the entry could not
// be made (a blank phone: message 5087; a failed write).
int SyncSpeedDialEntry(SpeedDialVol& table, ContactRec& contact, int phone, int& out);
// Deletes the entry of the contact's phone, when there is one.
void RemoveSpeedDialEntry(SpeedDialVol& table, ContactRec& contact, int phone);
// Every entry of the contact goes (the contact is being deleted).
void RemoveContactSpeedDialEntries(SpeedDialVol& table, const ContactRec& contact);
