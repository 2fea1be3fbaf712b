#pragma once
// The folder pool (LISTMAN) open for a moment. A lease taken while an earlier
// lease of the program holds the pool open borrows that table instead of
// opening it again: a folder window's open reads the pool several times in a
// row (its folder, the pane's list), and each open of a table costs more than
// the reads. Only the user-interface thread takes leases.
#include <memory>

class FolderPoolVol;

class FolderPoolLease {
public:
    // Borrows the open pool of a living lease, else opens one of its own.
    FolderPoolLease();
    // Its own pool is closed; a borrowed one stays with its lender.
    ~FolderPoolLease();
    FolderPoolLease(const FolderPoolLease&) = delete;
    FolderPoolLease& operator=(const FolderPoolLease&) = delete;

    // nullptr when the pool did not open.
    FolderPoolVol* Get() const { return m_pool; }
    bool IsBorrowed() const { return m_pool && !m_own; }

private:
    std::unique_ptr<FolderPoolVol> m_own;
    FolderPoolVol* m_pool = nullptr;
    bool m_bLending = false;
};
