/*
 * Reads and writes settings through the registered ProfileBackend, or through a stand-by that
 * stores nothing when none is registered. Numbers are kept as decimal text, formatted on writing
 * and parsed on reading. The functions for one file fix the ProfileFile, and their reads and
 * single-key writes end in GetProfileString, GetProfileInt or WriteProfileString. The functions
 * for several keys call the backend's WriteKeys themselves. A failed write on either route goes
 * through ReportWriteFailure, whose set of paths is shared by the whole process.
 */
#include "util/Profile.h"

#include "util/MessageBox.h"
#include "util/StringUtil.h"

#include <QSet>

namespace {

// WriteKeys is inherited: it fails here through Write for one key or more, but answers true for an
// empty list.
class NoProfileBackend final : public ProfileBackend {
public:
    std::optional<QString> Read(ProfileFile, const QString&, const QString&) override { return std::nullopt; }
    bool Write(ProfileFile, const QString&, const QString&, const QString&) override { return false; }
    bool RemoveKey(ProfileFile, const QString&, const QString&) override { return false; }
    bool RemoveSection(ProfileFile, const QString&) override { return false; }
    QStringList Keys(ProfileFile, const QString&) override { return {}; }
    QStringList Sections(ProfileFile) override { return {}; }
    QString FilePath(ProfileFile) override { return {}; }
};

ProfileBackend& Backend() { return Seam<ProfileBackend>::Get(); }

constexpr unsigned kWriteFailedId = 16940;   // "The settings could not be saved in %s. ..."

// Files whose failed write has been told this run: one message per file, not one per setting.
QSet<QString>& ReportedFiles()
{
    static QSet<QString> files;
    return files;
}

void ReportWriteFailure(ProfileFile file)
{
    // Without a backend nothing is stored by design: there is no file to name.
    if (!Seam<ProfileBackend>::IsSet())
        return;
    const QString path = Backend().FilePath(file);
    // Told by path, not by ProfileFile: a file that moves to another path during the run is
    // reported again.
    if (ReportedFiles().contains(path))
        return;
    // Entered before the call, so a write that fails while WarningBox runs finds the path and
    // stays quiet.
    ReportedFiles().insert(path);
    WarningBox(kWriteFailedId, qUtf8Printable(path));
}

} // namespace

void ForgetReportedWriteFailures() { ReportedFiles().clear(); }

template <>
ProfileBackend& Seam<ProfileBackend>::Default()
{
    // Built on first use, so it is ready even for a caller that runs during static initialization.
    static NoProfileBackend backend;
    return backend;
}

// Reads blanks, one sign, then digits up to the first other character: " -12abc" gives -12, "- 5"
// and "abc" give 0.
int LeadingInt(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    // Clamped to the 32-bit range, whose negative end is one further out.
    const long long limit = negative ? 0x80000000LL : 0x7FFFFFFFLL;
    long long value = 0;
    // Stopping at the limit keeps value far inside 64 bits however many digits follow:
    // "99999999999" stops at 9999999999 and is then clamped to 2147483647.
    while (i < text.size() && text[i] >= u'0' && text[i] <= u'9' && value < limit)
        value = value * 10 + (text[i++].unicode() - u'0');
    if (value > limit)
        value = limit;
    // Negated while still 64 bits wide, since 2147483648 does not fit an int but -2147483648 does.
    return static_cast<int>(negative ? -value : value);
}

QString GetProfileString(ProfileFile file, const QString& section, const QString& key,
                         const QString& defaultValue, int maxChars)
{
    // The default stands in only for a missing key; a stored empty text is returned as empty. Both
    // are cut to maxChars.
    return TruncateChars(Backend().Read(file, section, key).value_or(defaultValue), maxChars);
}

int GetProfileInt(ProfileFile file, const QString& section, const QString& key, int defaultValue)
{
    const std::optional<QString> value = Backend().Read(file, section, key);
    // A key that is present but holds no number gives 0, not the default.
    return value ? LeadingInt(*value) : defaultValue;
}

bool WriteProfileString(ProfileFile file, const QString& section, const QString& key, const QString& value)
{
    if (Backend().Write(file, section, key, value))
        return true;
    ReportWriteFailure(file);
    return false;
}

int GetIniInt(const QString& section, const QString& key, int defaultValue)
{
    return GetProfileInt(ProfileFile::Private, section, key, defaultValue);
}

bool WriteIniInt(const QString& section, const QString& key, int value)
{
    return WriteProfileString(ProfileFile::Private, section, key, QString::number(value));
}

QString GetIniString(const QString& section, const QString& key, const QString& defaultValue)
{
    return GetProfileString(ProfileFile::Private, section, key, defaultValue);
}

QString GetIniStringBuf(const QString& section, const QString& key, const QString& defaultValue, int size)
{
    // Size 16 reads up to 15 characters; size 0 passes -1, which TruncateChars answers with an
    // empty text.
    return GetProfileString(ProfileFile::Private, section, key, defaultValue, size - 1);
}

bool WriteIniString(const QString& section, const QString& key, const QString& value)
{
    return WriteProfileString(ProfileFile::Private, section, key, value);
}

std::uint32_t GetIniULong(const QString& section, const QString& key, std::uint32_t defaultValue)
{
    // The default travels as text, so a missing key and a stored value take the same way through
    // the parser.
    const QString text = GetIniString(section, key, QString::number(defaultValue)).trimmed();
    bool ok = false;
    const qulonglong v = text.toULongLong(&ok);
    // The whole text must be a number in range: "12abc" and "4294967296" both give 0, where
    // LeadingInt would give 12 and 2147483647. The default does not return for such texts.
    return ok && v <= 0xFFFFFFFFull ? static_cast<std::uint32_t>(v) : 0;
}

bool WriteIniULong(const QString& section, const QString& key, std::uint32_t value)
{
    return WriteIniString(section, key, QString::number(value));
}

std::int32_t GetIniLong(const QString& section, const QString& key, std::int32_t defaultValue)
{
    return LeadingInt(GetIniString(section, key, QString::number(defaultValue)));
}

bool WriteIniLong(const QString& section, const QString& key, std::int32_t value)
{
    return WriteIniString(section, key, QString::number(value));
}

QString GetProfileName()
{
    // Empty while no backend is registered.
    return Backend().FilePath(ProfileFile::Private);
}

int GetWinIniInt(const QString& section, const QString& key, int defaultValue)
{
    return GetProfileInt(ProfileFile::WinIni, section, key, defaultValue);
}

QString GetWinIniString(const QString& section, const QString& key, const QString& defaultValue)
{
    return GetProfileString(ProfileFile::WinIni, section, key, defaultValue);
}

QString GetWinIniStringBuf(const QString& section, const QString& key, const QString& defaultValue, int size)
{
    return GetProfileString(ProfileFile::WinIni, section, key, defaultValue, size - 1);
}

bool WriteWinIniInt(const QString& section, const QString& key, int value)
{
    return WriteProfileString(ProfileFile::WinIni, section, key, QString::number(value));
}

bool WriteWinIniString(const QString& section, const QString& key, const QString& value)
{
    return WriteProfileString(ProfileFile::WinIni, section, key, value);
}

bool WriteIniStrings(const QString& section, const std::vector<std::pair<QString, QString>>& keys)
{
    // One call for all keys lets the backend change the file once, and a failure leads to at most
    // one warning for the group.
    if (Backend().WriteKeys(ProfileFile::Private, section, keys))
        return true;
    ReportWriteFailure(ProfileFile::Private);
    return false;
}

bool WriteWinIniStrings(const QString& section, const std::vector<std::pair<QString, QString>>& keys)
{
    if (Backend().WriteKeys(ProfileFile::WinIni, section, keys))
        return true;
    ReportWriteFailure(ProfileFile::WinIni);
    return false;
}
