#pragma once
// The [Phone Book] settings: the phone-book default captions of the user
// labels, the defaults of new contacts, the default captions and dial formats
// of the phones, the merge and paging choices and the options of the name
// and address texts. Every value is read from the file when it is asked for,
// so a change takes effect at its next use.
#include <QString>

#include <array>
#include <string_view>

inline constexpr unsigned kPhoneBookSectionId = 4617;   // "Phone Book"

struct ContactIntKey {
    std::string_view key;
    int defaultValue;
};

enum ContactIntSetting : int {
    kSetOutputToFax,
    kSetLastMailMergeWP,
    kSetAskForFax,
    kSetIncludeTitle,
    kSetIncludePosition,
    kSetIncludeSalutation,
    kSetUseCommaFormat,
};

inline constexpr std::array<ContactIntKey, 7> kContactIntKeys = {{
    {"OutputToFax", 0},
    {"LastMailMergeWP", 0},
    {"AskForFax", 0},
    {"IncludeTitle", 0},
    {"IncludePosition", 0},
    {"IncludeSalutation", 1},
    {"UseCommaFormat", 1},
}};

struct ContactStringKey {
    std::string_view key;
    unsigned defaultId;   // 0: the literal default below
    std::string_view defaultValue;
};

enum ContactStringSetting : int {
    kSetDefaultCity,
    kSetDefaultState,
    kSetDefaultZipCode,
    kSetDefaultTitle,
    kSetDefaultCateg,
    kSetPagerMsg,
    kSetSalutationText,
    kSetSalutationEnd,
};

inline constexpr std::array<ContactStringKey, 8> kContactStringKeys = {{
    {"DefaultCity", 0, ""},
    {"DefaultState", 0, ""},
    {"DefaultZipCode", 0, ""},
    {"DefaultTitle", 0, ""},
    {"DefaultCateg", 0, ""},
    {"PagerMsg", 0, ""},
    {"SalutationText", 4963, "Dear"},
    {"SalutationEnd", 0, ":"},
}};

// The default captions of the four labelled phones (phone indexes 2-5).
inline constexpr std::array<unsigned, 4> GauDefPhoneLabels = {5049, 5050, 5051, 5052};
inline constexpr int kMaxDialFormat = 7;

QString PhoneBookSection();

int GetContactInt(ContactIntSetting setting);
bool SetContactInt(ContactIntSetting setting, int value);
QString GetContactString(ContactStringSetting setting);
bool SetContactString(ContactStringSetting setting, const QString& value);

QString GetDefaultCity();
QString GetDefaultState();
QString GetDefaultZipCode();
QString GetDefaultTitle();
QString GetDefaultCategory();

// Phone index 0-5; a stored value outside 0-7 reads as 0.
int GetDefaultPhoneSetup(int ePhone);
bool SetDefaultPhoneSetup(int ePhone, int nFormat);
// Labelled phone 0-3, with its '&' and ':'.
QString GetDefaultPhoneLabel(int eLabel);
bool SetDefaultPhoneLabel(int eLabel, const QString& text);

int GetOutputToFax();
int GetLastMailMergeWP();
bool GetAskForFax();
QString GetPagerMsg();
bool GetIncludeTitle();
bool GetIncludePosition();
bool GetIncludeSalutation();
QString GetSalutationText();
QString GetSalutationEnd();
bool GetUseCommaFormat();

bool SetOutputToFax(int value);
bool SetLastMailMergeWP(int value);
bool SetAskForFax(bool bAsk);
bool SetPagerMsg(const QString& text);
bool SetIncludeTitle(bool bInclude);
bool SetIncludePosition(bool bInclude);
bool SetIncludeSalutation(bool bInclude);
bool SetSalutationText(const QString& text);
bool SetSalutationEnd(const QString& text);
bool SetUseCommaFormat(bool bUse);

// A caption without its '&' and ':' (the settings keys and the column captions).
QString StripCaption(const QString& caption);
