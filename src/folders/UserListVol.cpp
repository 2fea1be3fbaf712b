/*
 * Stores each named user list as one USERLIST record and hands its text back as a single string.
 * Reading and writing both rely on FindUserList, which leaves the shared volume positioned on the
 * record; a UserListRec on that volume must then Read it before its fields are used or changed.
 * The text is spread over the five item fields in order, and the reader joins them until it meets
 * an empty one.
 */
#include "folders/UserListVol.h"

#include "db/SharedTableDemand.h"
#include "folders/UserListRec.h"
#include "framework/base/WinApp.h"
#include "util/StringUtil.h"

namespace {

constexpr SchemaField kFields[] = {
    {"Name", "A25"}, {"_Uid", "I"}, {"Hidden", "S"}, {"Item List 1", "A255"}, {"Item List 2", "A255"},
    {"Item List 3", "A255"}, {"Item List 4", "A255"}, {"Item List 5", "A255"},
};
constexpr std::uint16_t kKeyFields[] = {UserListVol::kName, UserListVol::kUid};
constexpr TableSchema kSchema{kFields, kKeyFields, UserListVol::kUid, {}, UserListVol::kUid, "UserList"};

// Characters are stripped before the cut, so they take up none of the 25 places: "A&B" is looked
// up as "AB".
QString StoredName(const QString& name) { return StripLabelChars(name).left(UserListVol::kNameLength); }

}  // namespace

QString GetUserListTableName() { return QStringLiteral("USERLIST"); }

UserListVol::UserListVol(const QString& name)
{
    SetName(name.isEmpty() ? GetUserListTableName() : name, kUid, 0);
}

QString UserListVol::GetDefaultName() { return GetUserListTableName(); }

bool UserListVol::Create() { return CreateFromSchema(kSchema); }

bool UserListVol::CreateIndexes(bool bOnlyMissing) { return CreateSchemaIndexes(kSchema, bOnlyMissing); }

bool UserListVol::IsValidTable() { return IsValidSchemaTable(kSchema); }

template <>
UserListVol& Seam<UserListVol>::Default()
{
    static UserListVol volume;
    return volume;
}

UserListVol& GetUserListVol()
{
    NeedSharedTable(SharedTable::UserLists);
    return Seam<UserListVol>::Get();
}

bool FindUserList(const QString& name)
{
    UserListVol& volume = GetUserListVol();
    if (!volume.IsOpen())
        return false;
    const QString key = StoredName(name);
    if (key.isEmpty())
        return false;
    if (volume.SeekString(UserListVol::kName, key) != 0)
        return false;
    UserListRec rec(volume);
    // The record found is read back and must equal the key exactly, case included; otherwise the
    // list counts as missing.
    return rec.Read() == kDbOk && rec.GetName() == key;
}

QString GetUserListText(const QString& name)
{
    QString text;
    if (FindUserList(name)) {
        UserListRec rec(GetUserListVol());
        if (rec.Read() == kDbOk) {
            for (int i = 0; i < UserListVol::kItemLists; ++i) {
                const auto field = static_cast<std::uint16_t>(UserListVol::kFirstItemList + i);
                // A text of 300 characters fills field 4 with 255 and field 5 with 45; the blank
                // field 6 ends the loop.
                if (rec.IsBlank(field))
                    break;
                const QString piece = rec.GetString(field);
                if (piece.isEmpty())
                    break;
                text += piece;
            }
        }
    }
    return text.isEmpty() ? QStringLiteral("\t") : text;
}

bool SetUserListText(const QString& name, const QString& text)
{
    UserListVol& volume = GetUserListVol();
    if (!volume.IsOpen())
        return false;
    UserListRec rec(volume);
    const bool bFound = FindUserList(name);
    if (bFound) {
        // Loads the record FindUserList stopped on, so that Modify works on its present contents
        // and fields not set below, such as Hidden, stay.
        if (rec.Read() != kDbOk)
            return false;
    } else {
        rec.Clear();
        if (rec.SetName(name) != kDbOk)
            return false;
    }
    for (int i = 0; i < UserListVol::kItemLists; ++i) {
        const auto field = static_cast<std::uint16_t>(UserListVol::kFirstItemList + i);
        // mid() gives an empty piece past the end of the text, so a shorter text blanks the fields
        // left over from a longer one. The fields hold 5 * 255 = 1275 characters; the rest is not
        // stored.
        const QString piece = text.mid(i * UserListVol::kPieceLength, UserListVol::kPieceLength);
        if ((piece.isEmpty() ? rec.SetBlank(field) : rec.SetString(field, piece)) != kDbOk)
            return false;
    }
    if (!bFound)
        return rec.Insert(false) == 0;
    return rec.Modify() == kDbOk;
}

bool IsNewUserListName(const QString& name) { return !FindUserList(name); }

bool IsSystemUserList(const QString& name)
{
    const WinApp* app = WinApp::TheApp();
    if (app && app->IsInternalMode())
        return false;
    return name.size() >= 2 && name.startsWith(QLatin1String("__"));
}
