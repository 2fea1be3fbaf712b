/*
 * Forwards reads and writes of user lists to the free functions for the table.
 */
#include "folders/TableUserListStore.h"

#include "folders/UserListVol.h"

std::optional<QString> TableUserListStore::GetUserListText(const QString& name)
{
    if (!FindUserList(name))
        return std::nullopt;
    // The leading :: picks the free function; without it the method would call itself.
    return ::GetUserListText(name);
}

bool TableUserListStore::SetUserListText(const QString& name, const QString& text)
{
    return ::SetUserListText(name, text);
}
