/*
 * Reads a section's key names once, at construction, and then walks that list by position. Later
 * calls of Reset only rewind, so keys added to the file afterwards are not seen.
 */
#include "framework/base/IniKeyIter.h"

#include "util/ErrorReport.h"
#include "util/ProfileBackend.h"

namespace {
constexpr unsigned kFileIniKeyIter = 32;
}

IniKeyIter::IniKeyIter(const QString& section, bool bWinIni) : m_section(section), m_winIni(bWinIni) { Reset(); }

void IniKeyIter::Reset()
{
    if (!m_read) {
        m_read = true;
        if (ProfileBackend* backend = &Seam<ProfileBackend>::Get()) {
            // A single name of 2045 characters still fits, as 1 + 2045 + 1 = 2047. The first name
            // that does not fit ends the list, even if shorter ones follow.
            int used = 1;   // the empty name that ends the list
            for (const QString& key : backend->Keys(m_winIni ? ProfileFile::WinIni : ProfileFile::Private, m_section)) {
                if (used + key.size() + 1 > kBufferChars)
                    break;
                used += static_cast<int>(key.size()) + 1;
                m_keys.append(key);
            }
        }
    }
    m_position = 0;
}

void IniKeyIter::Next()
{
    TS_ASSERT(MakeErrorCode(kLibFramework, kFileIniKeyIter, 80), IsValid());
    ++m_position;
}

QString IniKeyIter::GetKey() const
{
    TS_ASSERT(MakeErrorCode(kLibFramework, kFileIniKeyIter, 90), IsValid());
    return m_keys.at(m_position);
}
