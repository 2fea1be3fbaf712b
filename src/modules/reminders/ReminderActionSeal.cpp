/*
 * Computes and checks the keyed hash that ties a row's action to this installation. Seal reads the
 * key file, or makes it on first use, and puts the hash in the row's buffer; IsSealed computes it
 * again from the row's present contents and compares. Checking never creates a key. Seal has to
 * run after the action and its text are set, because a later change to either breaks the match.
 */
#include "modules/reminders/ReminderActionSeal.h"

#include "modules/reminders/AlertsRec.h"
#include "modules/reminders/AlertsVol.h"
#include "util/Directories.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QSaveFile>

#include <array>

namespace {

constexpr qsizetype kKeyBytes = 32;
// Base64 of 24 bytes: 32 characters, within the field's 35.
constexpr qsizetype kSealBytes = 24;

QString KeyPath() { return QDir(GetPrivateDir()).filePath(QStringLiteral("ALERTS.KEY")); }

QByteArray ReadKey()
{
    QFile file(KeyPath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // One byte more than a key is requested, so a file that is too long gives 33 bytes and is
    // rejected like a short one.
    const QByteArray key = file.read(kKeyBytes + 1);
    return key.size() == kKeyBytes ? key : QByteArray();
}

QByteArray MakeKey()
{
    std::array<quint32, kKeyBytes / 4> words{};
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    const QByteArray key(reinterpret_cast<const char*>(words.data()), kKeyBytes);
    QSaveFile file(KeyPath());
    if (!file.open(QIODevice::WriteOnly))
        return {};
    // Set before the key is written, so its bytes never lie in a file with wider permissions.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (file.write(key) != kKeyBytes || !file.commit())
        return {};
    return key;
}

QString SealOf(const AlertsRec& row, const QByteArray& key)
{
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, key);
    mac.addData(QByteArray::number(row.GetShort(AlertsVol::kAction)));
    // The separator keeps the two parts distinct: action 1 with text 2x and action 12 with text x
    // would otherwise hash the same bytes.
    mac.addData("\n", 1);
    mac.addData(row.GetString(AlertsVol::kActionInfo).toUtf8());
    return QString::fromLatin1(mac.result().left(kSealBytes).toBase64());
}

}   // namespace

bool ReminderActionSeal::Seal(AlertsRec& row)
{
    QByteArray key = ReadKey();
    // A key file that exists but cannot be used is not replaced, because a new key would
    // invalidate the seals already stored.
    if (key.isEmpty() && !QFile::exists(KeyPath()))
        key = MakeKey();
    if (key.isEmpty())
        return false;
    return row.SetString(AlertsVol::kUserName, SealOf(row, key)) == kDbOk;
}

bool ReminderActionSeal::IsSealed(const AlertsRec& row)
{
    const QByteArray key = ReadKey();
    if (key.isEmpty())
        return false;
    const QString stored = row.GetString(AlertsVol::kUserName);
    return !stored.isEmpty() && stored == SealOf(row, key);
}
