#pragma once
// Where user lists are kept (the USERLIST table of the folders layer). The
// framework reads and writes a list's stored text through this seam; the
// layer that owns the table registers itself at start-up (Seam<UserListStore>).
#include "util/Seam.h"

#include <QString>
#include <optional>

class UserListStore {
public:
    virtual ~UserListStore() = default;
    // The stored text of the list (every item followed by TAB); nullopt when there is none.
    virtual std::optional<QString> GetUserListText(const QString& name) = 0;
    // Writes the text, creating the list when it does not exist yet.
    virtual bool SetUserListText(const QString& name, const QString& text) = 0;
};

// Without a registered store every list reads empty and saving fails.
template <> UserListStore& Seam<UserListStore>::Default();
