/*
 * Gives engine tests a running DbEngine on a temporary directory, and a table of people to work
 * on. SetUp starts the engine before any test body runs; CreatePeople then builds the table with
 * its three indexes, Open returns a cursor on one of them, and AddPerson and Column write and read
 * through that cursor. Field numbers double as index ids, which ties the schema's order to the
 * constants the tests use.
 */
#include "EngineFixture.h"

#include <QStringList>

void EngineFixture::SetUp()
{
    ASSERT_TRUE(m_dir.isValid());
    m_engine = std::make_unique<DbEngine>(TestOptions());
    ASSERT_EQ(m_engine->Start(), kDbOk);
    ASSERT_EQ(m_engine->SetWorkingDirectory(m_dir.path()), kDbOk);
}

DbEngineOptions EngineFixture::TestOptions()
{
    DbEngineOptions options;
    options.lockTimeout = std::chrono::milliseconds(100);
    return options;
}

DbEngineOptions EngineFixture::RestartOnRollbackJournal()
{
    DbEngineOptions options = TestOptions();
    options.useWal = false;
    // Replaces the engine from SetUp; the working directory set there is not set again here.
    m_engine = std::make_unique<DbEngine>(options);
    EXPECT_EQ(m_engine->Start(), kDbOk);
    return options;
}

void EngineFixture::TearDown()
{
    // Ends the engine while m_dir still exists.
    m_engine.reset();
}

std::vector<DbFieldDesc> EngineFixture::PeopleFields()
{
    struct Entry { const char* name; const char* code; };
    static constexpr Entry kSchema[] = {
        {"Last", "A20"}, {"First", "A20"}, {"_Uid", "I"}, {"Born", "D"}, {"Notes", "M10"},
        {"Amount", "$"}, {"Count", "S"}, {"Time", "T"}, {"Flag", "L"}, {"Photo", "G10"},
    };
    std::vector<DbFieldDesc> fields;
    for (const Entry& e : kSchema) {
        DbFieldDesc f;
        // Numbers start at 1 and follow kSchema's order, so "_Uid" gets 3. Reordering the entries
        // would break kLast, kUid and the other constants.
        f.number = static_cast<std::uint16_t>(fields.size() + 1);
        f.name = QString::fromLatin1(e.name);
        EXPECT_TRUE(DbFieldDescFromCode(QString::fromLatin1(e.code), f));
        fields.push_back(f);
    }
    return fields;
}

QString EngineFixture::CreatePeople(const QString& name)
{
    const QString path = Path(name);
    EXPECT_EQ(m_engine->CreateTable(path, PeopleFields()), kDbOk);
    DbIndexDesc primary;
    primary.name = QStringLiteral("Key");
    primary.primary = true;
    // The uid comes last so that people with equal names still have distinct keys.
    primary.fields = {kLast, kFirst, kUid};
    EXPECT_EQ(m_engine->AddIndex(path, primary), kDbOk);
    DbIndexDesc uid;
    uid.name = QStringLiteral("_Uid");
    uid.fields = {kUid};
    std::uint16_t id = 0;
    EXPECT_EQ(m_engine->AddIndex(path, uid, &id), kDbOk);
    // Tests pass kUid and kFirst to Open as index ids, with 0 for the primary order.
    EXPECT_EQ(id, kUid);
    DbIndexDesc first;
    first.name = QStringLiteral("First");
    first.fields = {kFirst};
    first.caseInsensitive = true;
    EXPECT_EQ(m_engine->AddIndex(path, first, &id), kDbOk);
    EXPECT_EQ(id, kFirst);
    return path;
}

std::unique_ptr<DbCursor> EngineFixture::Open(const QString& path, std::uint16_t index, DbShareMode share)
{
    std::unique_ptr<DbCursor> cursor;
    EXPECT_EQ(m_engine->OpenTable(path, index, DbOpenMode::ReadWrite, share, cursor), kDbOk);
    return cursor;
}

DbResult EngineFixture::AddPerson(DbCursor& cursor, const QString& last, const QString& first, std::int32_t uid)
{
    DbRecord r;
    cursor.InitRecord(r);
    EXPECT_EQ(r.PutString(kLast, last), kDbOk);
    EXPECT_EQ(r.PutString(kFirst, first), kDbOk);
    EXPECT_EQ(r.PutInt(kUid, uid), kDbOk);
    // The result is returned unchecked, so the caller decides which one it expects.
    return cursor.Append(r);
}

QStringList EngineFixture::Column(DbCursor& cursor, std::uint16_t field)
{
    QStringList values;
    EXPECT_EQ(cursor.BeforeFirst(), kDbOk);
    DbRecord r;
    while (cursor.Next() == kDbOk) {
        EXPECT_EQ(cursor.Read(&r), kDbOk);
        QString text;
        std::int32_t n = 0;
        bool blank = false;
        // A field that can't be read as text is tried as an integer; one that is neither adds
        // nothing, leaving fewer values than rows.
        if (r.GetString(field, text, blank) == kDbOk)
            values << (blank ? QStringLiteral("<blank>") : text);
        else if (r.GetInt(field, n, blank) == kDbOk)
            values << (blank ? QStringLiteral("<blank>") : QString::number(n));
    }
    return values;
}
