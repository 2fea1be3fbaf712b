/*
 * Ties the international settings, which are global, to the life of one test object. The getters
 * answer from what was last loaded, so each change to the fake profile is followed by a load. The
 * table at the end names regional formats for tests that repeat the same round trip under each.
 */
#pragma once
// Sets win.ini [Intl] in a fake profile and loads it; the defaults come back
// when the scope ends.
#include "util/IntlSettings.h"

#include "support/FakeProfile.h"

#include <initializer_list>
#include <ostream>
#include <utility>

// Readable QString values in failed expectations.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

// An initializer_list does not own its elements, which suits the static table below but not
// entries built at run time.
struct IntlSetup {
    const char* name;
    std::initializer_list<std::pair<const char*, const char*>> entries;
};

class IntlScope {
public:
    explicit IntlScope(std::initializer_list<std::pair<const char*, const char*>> entries = {})
    {
        Set(entries);
    }
    // The section goes before the load; the other way round the test's values would stay loaded
    // for the next one. The profile member is still alive here.
    ~IntlScope()
    {
        m_profile.RemoveSection(ProfileFile::WinIni, QStringLiteral("Intl"));
        LoadIntlSettings();
    }
    // Adds to what is there: keys not named keep the values of an earlier call.
    void Set(std::initializer_list<std::pair<const char*, const char*>> entries)
    {
        for (const auto& [key, value] : entries)
            m_profile.Write(ProfileFile::WinIni, QStringLiteral("Intl"), QString::fromUtf8(key), QString::fromUtf8(value));
        LoadIntlSettings();
    }
    FakeProfile& Profile() { return m_profile; }

private:
    FakeProfile m_profile;
};

// The setups every round trip runs under.
inline const IntlSetup kIntlSetups[] = {
    {"Defaults", {}},
    {"UsWithSuffixes", {{"s1159", "AM"}, {"s2359", "PM"}}},
    {"TwentyFourHourLeadZero", {{"iTime", "1"}, {"iTLZero", "1"}}},
    {"GermanLike", {{"sShortDate", "dd.MM.yyyy"}, {"sDecimal", ","}, {"iNegCurr", "8"}, {"iCurrency", "3"},
                    {"sCurrency", "DM"}, {"iTime", "1"}, {"iTLZero", "1"}, {"sTime", "."}, {"s2359", "Uhr"}}},
    {"SwedishLike", {{"sShortDate", "yyyy-MM-dd"}, {"sDecimal", ","}, {"iCurrency", "3"}, {"iNegCurr", "8"},
                     {"sCurrency", "kr"}, {"iTime", "1"}, {"sTime", "."}}},
    {"TwelveHourOwnSuffixes", {{"sShortDate", "d/M/yy"}, {"s1159", "vorm."}, {"s2359", "nachm."},
                               {"sTime", "."}, {"iTLZero", "1"}, {"sCurrency", "kr."}, {"iCurrency", "2"},
                               {"iNegCurr", "10"}}},
};
