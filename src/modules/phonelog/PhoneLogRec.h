#pragma once
// One call of the PHONELOG table, and the "Phone Log" settings of the
// private INI file: the captions and defaults of the two user fields and the
// billing defaults of a new call.
#include "browser/links/LinkInfo.h"
#include "db/Record.h"
#include "modules/phonelog/PhoneLogFields.h"

#include <QString>

class PhoneLogVol;

class PhoneLogRec : public Record {
public:
    static constexpr int USER_LABELS_COUNT = 2;

    explicit PhoneLogRec(PhoneLogVol& volume);

    // The outcome's caption, " - " and the description with control
    // characters as blanks.
    QString GetSummary() const;
    // The call as links name it: the table, record type 7, its uid, its
    // summary, its date and time.
    LinkInfo GetLinkInfo() const;
    // The linked contact's table, resolved as links resolve table files;
    // empty when the call has none.
    QString GetContactFile() const;
    // Stores the contact's table as links store table files.
    [[nodiscard]] DbResult SetContactFile(const QString& path);
    // The contact's name and company as the Phone Book joins them.
    QString GetContactSummary() const;
    // The outcome's code (the incoming outcome gives type 0, any other 1).
    std::int16_t GetOutcome() const { return GetShort(FID_PHONELOG_OUTCOME); }
    [[nodiscard]] DbResult SetOutcome(std::int16_t outcome);

    // "Phone Log" settings. n is 0 or 1 (internal error otherwise).
    static QString GetUserLabel(int n);           // "User &1:" by default
    static QString GetDefaultUserLabel(int n);
    static bool SetUserLabel(int n, const QString& caption);
    static QString GetUserDefault(int n);         // the value of a new call's user field
    static bool SetUserDefault(int n, const QString& value);
    static int GetRateMinutes();                  // 60
    static bool SetRateMinutes(int minutes);
    static bool GetExactTime();                   // true
    static bool SetExactTime(bool bExact);
    static double GetBillingRate();               // 100.00 when empty
    static bool SetBillingRate(double rate);
    static QString SectionName();                 // "Phone Log"
};
