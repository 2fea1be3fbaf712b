#include "util/Profile.h"

#include "util/MessageBox.h"
#include "util/StringUtil.h"

#include <QSet>

namespace {

constexpr unsigned kWriteFailedId = 16940;   // "The settings could not be saved in %s. ..."

ProfileBackend* gBackend = nullptr;

// Files whose failed write has been told this run: one message per file, not one per setting.
QSet<QString>& ReportedFiles()
{
    static QSet<QString> files;
    return files;
}

void ReportWriteFailure(ProfileFile file)
{
    const QString path = gBackend->FilePath(file);
    if (ReportedFiles().contains(path))
        return;
    ReportedFiles().insert(path);
    WarningBox(kWriteFailedId, qUtf8Printable(path));
}

} // namespace

void ForgetReportedWriteFailures() { ReportedFiles().clear(); }

void SetProfileBackend(ProfileBackend* backend) { gBackend = backend; }
ProfileBackend* GetProfileBackend() { return gBackend; }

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
    while (i < text.size() && text[i] >= u'0' && text[i] <= u'9' && value < limit)
        value = value * 10 + (text[i++].unicode() - u'0');
    if (value > limit)
        value = limit;
    return static_cast<int>(negative ? -value : value);
}

QString GetProfileString(ProfileFile file, const QString& section, const QString& key,
                         const QString& defaultValue, int maxChars)
{
    std::optional<QString> value;
    if (gBackend)
        value = gBackend->Read(file, section, key);
    return TruncateChars(value.value_or(defaultValue), maxChars);
}

int GetProfileInt(ProfileFile file, const QString& section, const QString& key, int defaultValue)
{
    if (!gBackend)
        return defaultValue;
    const std::optional<QString> value = gBackend->Read(file, section, key);
    return value ? LeadingInt(*value) : defaultValue;
}

bool WriteProfileString(ProfileFile file, const QString& section, const QString& key, const QString& value)
{
    if (!gBackend)
        return false;
    if (gBackend->Write(file, section, key, value))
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
    return GetProfileString(ProfileFile::Private, section, key, defaultValue, size - 1);
}

bool WriteIniString(const QString& section, const QString& key, const QString& value)
{
    return WriteProfileString(ProfileFile::Private, section, key, value);
}

std::uint32_t GetIniULong(const QString& section, const QString& key, std::uint32_t defaultValue)
{
    const QString text = GetIniString(section, key, QString::number(defaultValue)).trimmed();
    bool ok = false;
    const qulonglong v = text.toULongLong(&ok);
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
    return gBackend ? gBackend->FilePath(ProfileFile::Private) : QString();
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
