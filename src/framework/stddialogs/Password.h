#pragma once
// The start-up password in the private INI file's [Password] section:
// UsePassword (0 or 1) and Password. Passwords are at most 25 characters and
// compare without regard to case. The entry holds
// "pbkdf2-sha256$<iterations>$<salt>$<digest>" (salt and digest in base64)
// of the upper-cased password; an entry of 25 characters or fewer is a
// plain password of an earlier version, still accepted and replaced by the
// hashed form at the first successful check through VerifyAndUpgradePassword.
#include <QString>

constexpr int kMaxPasswordLength = 25;

// UsePassword set and a password stored.
bool GetUsePassword();
// Answers whether the setting was stored.
bool SetUsePassword(bool bUse);
bool HasStoredPassword();
bool IsLegacyPasswordEntry(const QString& entry);
bool VerifyPassword(const QString& text);
// VerifyPassword, and a plain entry that matched is stored hashed.
bool VerifyAndUpgradePassword(const QString& text);
// A new random salt; the entry becomes the hashed form. Answers whether it was stored.
bool StorePassword(const QString& text);
// The hashed entry of a password (exposed for tests of the format).
QString HashPasswordEntry(const QString& text, const QByteArray& salt, int iterations);
