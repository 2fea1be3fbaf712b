// A Phone Book document opens the default table CONTACT.DB as it is made: a
// missing table is made, a bad one told. A later document of the process
// takes the table closed while it is as a whole open left it (the window's
// folder open opens the table it shows), and opens it again, with all that
// open makes and tells, when it went, was replaced or lost its counter file.
#include "ContactsFixture.h"

#include "browser/layout/LayoutVol.h"
#include "folders/FolderView.h"
#include "folders/MDIFolderBrowser.h"
#include "modules/contacts/ContactDoc.h"
#include "modules/contacts/ContactModule.h"
#include "modules/contacts/ContactSettings.h"
#include "modules/contacts/ContactView.h"

#include <QFile>
#include <QFileInfo>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace {

class PhoneBookDefaultTableTest : public ContactsFixture {
protected:
    void SetUp() override
    {
        ContactsFixture::SetUp();
        GetLayoutVol().SetName(GetLayoutTableName(), LayoutVol::kUid, 0);
        ASSERT_TRUE(GetLayoutVol().Open());
        m_main = AddFolder(QStringLiteral("Main"), QStringLiteral("CONTACT.DB"));
        m_other = AddFolder(QStringLiteral("Other"), QStringLiteral("OTHER.DB"));
        // The table made by a first document, then left past a file system
        // clock step, so that its times show its next change; the next
        // document's whole open is the one a later document relies on.
        ASSERT_TRUE(ContactDoc().GetVolume()->IsOpen());
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        ASSERT_TRUE(ContactDoc().GetVolume()->IsOpen());
    }
    void TearDown() override
    {
        m_window.reset();
        EXPECT_EQ(GetLayoutVol().Close(), kDbOk);
        ContactsFixture::TearDown();
    }

    QString TablePath() const { return Path(QStringLiteral("CONTACT.DB")); }
    QString CounterPath() const { return Path(QStringLiteral("CONTACT.UID")); }

    // A Phone Book window on the folder; its view, or nullptr when it was not made.
    ContactView* OpenWindowOn(std::int32_t folder)
    {
        SetLastFolder(PhoneBookSection(), folder);
        auto doc = std::make_unique<ContactDoc>();
        m_phoneBook.AddDocument(doc.get());
        m_bTakenClosed = !doc->GetVolume()->IsOpen();
        m_window = std::make_unique<MDIFolderBrowser>();
        m_window->resize(800, 500);
        if (!m_window->LoadFrame(nullptr, std::move(doc), RegisterContactModule().makeView))
            return nullptr;
        return dynamic_cast<ContactView*>(m_window->GetBrowseView());
    }

    std::int32_t m_main = 0;
    std::int32_t m_other = 0;
    std::unique_ptr<MDIFolderBrowser> m_window;
    bool m_bTakenClosed = false;   // the last window's document took its table closed
};

// What happens to the table between the whole open and a later document.
struct TableChange {
    const char* name;
    void (*change)(const QString& table, const QString& counter);
    bool bOpen;    // the later document's table open as it is made
    bool bTold;    // a message about the table, at each later document
};

const TableChange kChanges[] = {
    {"Unchanged", [](const QString&, const QString&) {}, false, false},
    {"Deleted", [](const QString& table, const QString&) {
         ASSERT_TRUE(QFile::remove(table));
         QFile::remove(table + QStringLiteral("-wal"));
         QFile::remove(table + QStringLiteral("-shm"));
     }, true, false},
    {"ReplacedByAFileThatIsNoTable", [](const QString& table, const QString&) {
         ASSERT_TRUE(QFile::remove(table));
         QFile file(table);
         ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         ASSERT_GT(file.write(QByteArray(4096, 'x')), 0);
     }, false, true},
    {"WithoutItsCounterFile", [](const QString&, const QString& counter) { ASSERT_TRUE(QFile::remove(counter)); },
     true, false},
};

class PhoneBookDefaultTableChangeTest : public PhoneBookDefaultTableTest,
                                        public ::testing::WithParamInterface<TableChange> {};

TEST_P(PhoneBookDefaultTableChangeTest, ALaterDocumentOpensTheTableAgainOnlyWhenItChanged)
{
    const TableChange& c = GetParam();
    c.change(TablePath(), CounterPath());
    const qsizetype before = m_boxes.boxes.size();
    {
        ContactDoc later;
        EXPECT_EQ(later.GetVolume()->IsOpen(), c.bOpen);
        EXPECT_EQ(m_boxes.boxes.size() - before, c.bTold ? 1 : 0);
    }
    if (c.bOpen) {
        // What the open makes is there again.
        EXPECT_TRUE(QFileInfo(TablePath()).isFile());
        EXPECT_GE(QFileInfo(CounterPath()).size(), 4);
    }
    // A table that did not open whole is not relied on: it is told again.
    { ContactDoc again; }
    EXPECT_EQ(m_boxes.boxes.size() - before, c.bTold ? 2 : 0);
}

INSTANTIATE_TEST_SUITE_P(Changes, PhoneBookDefaultTableChangeTest, ::testing::ValuesIn(kChanges),
                         [](const ::testing::TestParamInfo<TableChange>& info) { return std::string(info.param.name); });

TEST_F(PhoneBookDefaultTableTest, AWindowAfterATableTakenClosedShowsItsFolder)
{
    const struct {
        const char* name;
        std::int32_t folder;
        const char* file;
    } cases[] = {
        {"another folder", m_other, "OTHER.DB"},
        {"the default table's folder", m_main, "CONTACT.DB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ContactView* view = OpenWindowOn(c.folder);
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(m_bTakenClosed);
        auto& table = static_cast<ContactVol&>(view->GetVolume());
        EXPECT_TRUE(table.IsOpen());
        EXPECT_EQ(table.GetFolderUid(), c.folder);
        EXPECT_EQ(QFileInfo(table.GetName()).fileName(), QString::fromLatin1(c.file));
        EXPECT_EQ(AddContact(table, {.last = "Baker", .first = "Ann"}), 0);
        EXPECT_EQ(CountNamed(table, QStringLiteral("Baker")), 1);
        m_window.reset();
    }
    EXPECT_TRUE(m_boxes.boxes.isEmpty());
}

}  // namespace
