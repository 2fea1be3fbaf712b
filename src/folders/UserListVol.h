#pragma once
// The USERLIST table: every user list of the system, one record per list, its
// text (every item followed by TAB) in five pieces of 255 characters. List
// names lose their "&" and ":" before they are stored or looked up; a name
// beginning "__" is a system list (none is while the internal mode is on).
#include "db/Volume.h"
#include "util/Seam.h"

#include <cstdint>

class UserListVol : public Volume {
public:
    enum Field : std::uint16_t { kName = 1, kUid, kHidden, kFirstItemList };
    static constexpr int kItemLists = 5;
    static constexpr int kPieceLength = 255;
    static constexpr int kNameLength = 25;

    // An empty name: "USERLIST" in the data directory.
    explicit UserListVol(const QString& name = QString());

    // 8 fields and field 2 named "_Uid"; else message 16914 with "UserList".
    bool IsValidTable() override;
    QString GetDefaultName() override;
    bool Create() override;
    bool CreateIndexes(bool bOnlyMissing) override;
};

// "USERLIST"
QString GetUserListTableName();
// The one USERLIST volume of the run (opened and closed by the shared
// start-up, or opened here when the start-up left it for later: see
// db/SharedTableDemand.h): the program's services' (Seam<UserListVol>),
// else one made on first use.
UserListVol& GetUserListVol();
template <> UserListVol& Seam<UserListVol>::Default();

// Positions the global volume on the list of that name.
[[nodiscard]] bool FindUserList(const QString& name);
// The list's text; a single TAB when there is none or it is empty.
QString GetUserListText(const QString& name);
// Writes the text, inserting the list when it does not exist yet.
[[nodiscard]] bool SetUserListText(const QString& name, const QString& text);
bool IsNewUserListName(const QString& name);
bool IsSystemUserList(const QString& name);
