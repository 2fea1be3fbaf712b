#pragma once
// A session with the sample table open at its blank first record, for the
// tests that read and write its fields.
#include "DbFixture.h"
#include "SampleTable.h"

class SampleTableTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        // Named now that the session knows the data directory.
        table.SetName(table.GetDefaultName(), SampleTable::kUid, SampleTable::kNotes);
        ASSERT_TRUE(table.Open());
        ASSERT_EQ(rec().Read(), kDbOk);
    }
    Record& rec() { return table.GetRecord(); }

    SampleTable table;
};
