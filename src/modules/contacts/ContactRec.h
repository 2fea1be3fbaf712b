#pragma once
// A contact: a record buffer on a ContactVol with the accessors through which
// the program reads and writes a contact's phones, captions, dial formats,
// names and summary. The free functions below give the same texts from a
// CONTACT record of any volume.
#include "db/Record.h"
#include "modules/contacts/ContactFields.h"

#include <QString>
#include <QStringList>

class ContactVol;
class LinkInfo;

class ContactRec : public Record {
public:
    static constexpr int TOTAL_USER_LABELS = 25;
    static constexpr int PHONE_SETUP_COUNT = ::PHONE_SETUP_COUNT;
    static constexpr int PHONE_LABEL_COUNT = ::PHONE_LABEL_COUNT;

    ContactRec() = default;
    explicit ContactRec(ContactVol& volume);

    // The phone-book caption of user label 0-24 ([Phone Book], keyed by the
    // default caption without '&' and ':') and its built-in default.
    static QString GetUserLabel(int nIndex);
    // The keys [Phone Book] holds, looked at once for many labels, and the
    // label as GetUserLabel answers it, read only when its key is held.
    static QStringList GetHeldLabelKeys();
    static QString GetUserLabel(int nIndex, const QStringList& heldKeys);
    // That label without '&' and ':', as a field caption shows it.
    static QString GetUserCaption(int nIndex, const QStringList& heldKeys);
    static bool SetUserLabel(int nIndex, const QString& text);
    static QString GetDefaultUserLabel(int nIndex);
    // 0 for the work address, 8 for the personal one.
    static std::uint16_t GetAddrFieldOffset(int eNum);

    // Phone index 0-5; with the extension, a non-empty work or personal
    // phone gets " x" and its extension when that is set.
    QString GetPhone(int ePhone, bool bWithExtension = false) const;
    [[nodiscard]] DbResult SetPhone(int ePhone, const QString& text);
    // Labelled phone 0-3, as stored (with '&' and ':'): the record's own with
    // Use Custom Labels, else the phone-book default.
    QString GetPhoneLabel(int eLabel) const;
    [[nodiscard]] DbResult SetPhoneLabel(int eLabel, const QString& text);
    // Dial format of phone index 0-5: the record's own with Use Custom
    // Labels, else the phone-book default.
    int GetPhoneSetup(int ePhone) const;
    [[nodiscard]] DbResult SetPhoneSetup(int ePhone, int nFormat);
    bool IsSpeedDial(int n) const;
    [[nodiscard]] DbResult SetSpeedDial(int n, bool bFlag);
    bool UsesCustomLabels() const;

    // 0 and 1: the address caption; 2-5: the labelled phone's caption
    // without '&' and ':'.
    QString GetPhoneCaption(int n) const;
    // 0 "Work"; 1 the address type, or "Personal" when it is blank.
    QString GetAddressCaption(int n) const;

    QString GetName() const;
    QString GetFullName() const;
    QString GetNameAtCompany() const;
    QString GetSummary() const;
    LinkInfo GetLinkInfo() const;
};

// Person names: "Last, First" with UseCommaFormat, else "First Last"; one
// part alone when the other is empty.
QString FormatPersonName(const QString& last, const QString& first);
// The name, " @ " and the company; the company alone without a name;
// "<No Name>" when both are empty.
QString FormatNameAtCompany(const QString& last, const QString& first, const QString& company);

// The same texts from a CONTACT record of any volume.
QString BuildContactName(const Record& record);
QString BuildContactFullName(const Record& record);
QString BuildContactNameAtCompany(const Record& record);
QString BuildContactSummary(const Record& record);
LinkInfo BuildContactLinkInfo(const Record& record);
