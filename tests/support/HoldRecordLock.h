#pragma once
// The work of a two-process test's child that holds one record: opens the
// table, takes the write lock of the record with the uid, says "LOCKED" (or
// "FAILED") on its standard output and keeps the lock until the parent
// writes a line.
#include "db/RecordLock.h"
#include "db/Volume.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iostream>
#include <string>

inline void HoldRecordLockUntilLine(Volume& table, std::int32_t uid)
{
    ASSERT_TRUE(table.Open());
    ASSERT_EQ(table.FindUid(uid), 0);
    RecordLock lock(table, DbLockType::Write);
    std::cout << (lock.IsAcquired() ? "LOCKED" : "FAILED") << std::endl;
    std::string line;
    std::getline(std::cin, line);
}
