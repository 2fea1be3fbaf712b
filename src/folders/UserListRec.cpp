/*
 * Reads and writes the name field of a user-list record.
 */
#include "folders/UserListRec.h"

#include "folders/UserListVol.h"
#include "util/StringUtil.h"

UserListRec::UserListRec(UserListVol& volume) : Record(volume) {}

QString UserListRec::GetName() const { return GetString(UserListVol::kName); }

DbResult UserListRec::SetName(const QString& name)
{
    // Stripping comes before the cut, so removed characters do not use up the length limit.
    return SetString(UserListVol::kName, StripLabelChars(name).left(UserListVol::kNameLength));
}
