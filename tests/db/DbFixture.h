#pragma once
// A database session over a fresh temporary data directory, with in-memory
// settings and recorded message boxes, for the tests of the table layer.
#include "support/FakeProfile.h"
#include "support/RecordingMessageBoxes.h"

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>

class DbFixture : public ::testing::Test {
protected:
    // Points every directory of the program into the test's own before the
    // fixtures of derived tests build their tables.
    DbFixture();
    void SetUp() override;
    void TearDown() override;

    QString DataDir() const;
    QString Path(const QString& name) const { return m_dir.filePath(name); }
    // The 4-byte counter of a .UID file; -1 when it cannot be read.
    static std::int64_t ReadCounter(const QString& path);
    static void WriteCounter(const QString& path, std::uint32_t value);
    // Boxes whose text begins with the string-table text of the id's first words.
    int CountBoxes(const QString& textStart) const;

    FakeProfile m_profile;
    RecordingMessageBoxes m_boxes;
    QTemporaryDir m_dir;
};

// Orders for a child test: the data directory to open.
inline constexpr const char* kChildDirVar = "TESSARY_DB_TEST_DIR";
// Starts a session on the directory of the child's orders (child tests only).
bool OpenChildSession();

// Seconds between the time and now, either way.
std::uint32_t SecondsFromNow(const class Time& time);
