#pragma once
// A record of the USERLIST table.
#include "db/Record.h"

class UserListVol;

class UserListRec : public Record {
public:
    explicit UserListRec(UserListVol& volume);

    QString GetName() const;
    // Stored without "&" and ":".
    [[nodiscard]] DbResult SetName(const QString& name);
};
