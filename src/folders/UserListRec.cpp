#include "folders/UserListRec.h"

#include "folders/UserListVol.h"
#include "util/StringUtil.h"

UserListRec::UserListRec(UserListVol& volume) : Record(volume) {}

QString UserListRec::GetName() const { return GetString(UserListVol::kName); }

void UserListRec::SetName(const QString& name)
{
    SetString(UserListVol::kName, StripLabelChars(name).left(UserListVol::kNameLength));
}
