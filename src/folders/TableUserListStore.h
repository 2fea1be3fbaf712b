#pragma once
// The user lists of the framework's combo boxes kept in the USERLIST table;
// registered by the shared start-up while the table is open.
#include "framework/userlists/UserListStore.h"

class TableUserListStore final : public UserListStore {
public:
    std::optional<QString> GetUserListText(const QString& name) override;
    bool SetUserListText(const QString& name, const QString& text) override;
};
