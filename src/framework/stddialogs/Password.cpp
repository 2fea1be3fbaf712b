/*
 * Stores the start-up password as one INI entry and checks typed text against it. Storing and
 * checking both trim the text, and the derivation upper-cases it, so the two sides hash the same
 * bytes. A check takes the salt and iteration count from the entry itself; a short entry is
 * compared as plain text instead.
 */
#include "framework/stddialogs/Password.h"

#include "util/Pbkdf2.h"
#include "util/Profile.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QStringList>

namespace {

const QString kSection = QStringLiteral("Password");
const QString kPrefix = QStringLiteral("pbkdf2-sha256");
// Used for new entries only: a check reads the count from the entry, so a change here leaves
// stored ones valid.
constexpr int kIterations = 60000;
constexpr int kSaltBytes = 16;
// Another length here would make the stored hashed entries fail, since SameBytes refuses arrays of
// different size.
constexpr int kDigestBytes = 32;

QString StoredEntry() { return GetIniString(kSection, QStringLiteral("Password")).trimmed(); }

QByteArray Derive(const QString& text, const QByteArray& salt, int iterations)
{
    return DerivePbkdf2(QCryptographicHash::Sha256, text.toUpper().toUtf8(), salt, iterations, kDigestBytes);
}

// Compares without stopping at the first difference.
bool SameBytes(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (int i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

} // namespace

bool HasStoredPassword() { return !StoredEntry().isEmpty(); }

bool GetUsePassword()
{
    // The setting counts as off while no password is stored, whatever the INI value says.
    return GetIniInt(kSection, QStringLiteral("UsePassword"), 0) != 0 && HasStoredPassword();
}

bool SetUsePassword(bool bUse) { return WriteIniInt(kSection, QStringLiteral("UsePassword"), bUse ? 1 : 0); }

// A hashed entry cannot be this short: the 32-byte digest alone takes 44 base64 characters. An
// empty entry passes too, so VerifyPassword rules that out first.
bool IsLegacyPasswordEntry(const QString& entry) { return entry.size() <= kMaxPasswordLength; }

// The text must come in trimmed, as VerifyPassword trims what it derives from.
QString HashPasswordEntry(const QString& text, const QByteArray& salt, int iterations)
{
    return QStringLiteral("%1$%2$%3$%4")
        .arg(kPrefix)
        .arg(iterations)
        .arg(QString::fromLatin1(salt.toBase64()))
        .arg(QString::fromLatin1(Derive(text, salt, iterations).toBase64()));
}

bool VerifyPassword(const QString& text)
{
    const QString entry = StoredEntry();
    if (entry.isEmpty())
        return false;
    const QString typed = text.trimmed();
    if (IsLegacyPasswordEntry(entry))
        return typed.compare(entry, Qt::CaseInsensitive) == 0;
    // Base64 has no '$', so a well-formed entry splits into exactly four parts.
    const QStringList parts = entry.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts[0] != kPrefix)
        return false;
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    if (!ok || iterations <= 0)
        return false;
    const QByteArray salt = QByteArray::fromBase64(parts[2].toLatin1());
    const QByteArray digest = QByteArray::fromBase64(parts[3].toLatin1());
    return SameBytes(Derive(typed, salt, iterations), digest);
}

bool VerifyAndUpgradePassword(const QString& text)
{
    if (!VerifyPassword(text))
        return false;
    if (IsLegacyPasswordEntry(StoredEntry()))
        StorePassword(text.trimmed());
    return true;
}

bool StorePassword(const QString& text)
{
    QByteArray salt(kSaltBytes, '\0');
    // fillRange counts 32-bit words: 16 bytes are 4 words, so the salt size must stay a multiple
    // of 4.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), kSaltBytes / 4);
    return WriteIniString(kSection, QStringLiteral("Password"), HashPasswordEntry(text.trimmed(), salt, kIterations));
}
