#pragma once
// A started engine over a fresh temporary directory, and a small table
// of every field type: PEOPLE.DB with a primary key on last name, first name
// and uid, a secondary index on the uid and a case-insensitive one on the
// first name.
#include "platform/dbengine/DbEngine.h"
#include "QStringPrint.h"

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

enum PeopleField : std::uint16_t {
    kLast = 1, kFirst, kUid, kBorn, kNotes, kAmount, kCount, kTime, kFlag, kPhoto
};

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The options every test's engine runs with: a short lock wait.
    static DbEngineOptions TestOptions();
    // Replaces the engine with one on the rollback journal instead of the
    // write-ahead log; answers its options, for a second engine alike.
    DbEngineOptions RestartOnRollbackJournal();

    static std::vector<DbFieldDesc> PeopleFields();
    // Creates PEOPLE.DB with its indexes; answers the path.
    QString CreatePeople(const QString& name = QStringLiteral("PEOPLE.DB"));
    std::unique_ptr<DbCursor> Open(const QString& path, std::uint16_t index = 0,
                                   DbShareMode share = DbShareMode::Shared);
    // Appends one person through the cursor.
    DbResult AddPerson(DbCursor& cursor, const QString& last, const QString& first, std::int32_t uid);
    // The last names in the cursor's order, from the first record.
    QStringList Column(DbCursor& cursor, std::uint16_t field);
    QString Path(const QString& name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
    std::unique_ptr<DbEngine> m_engine;
};
