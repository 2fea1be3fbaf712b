// The speed-dial list and the contacts: entries follow the "Add to Speed
// Dial" flags (added, updated, removed), deleting an entry clears its
// contact's flag, deleting a contact takes its entries along; the Dialer
// and the Speed Dial Number dialog on a list another user changes.
#include "FoldersFixture.h"

#include "modules/contacts/ContactRec.h"
#include "modules/contacts/ContactVol.h"
#include "modules/phonelog/DialerDlg.h"
#include "modules/phonelog/PhoneDialHook.h"
#include "modules/phonelog/SpeedDialNumberDlg.h"
#include "modules/phonelog/SpeedDialRec.h"
#include "modules/phonelog/SpeedDialVol.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

namespace {

class SpeedDialTest : public FoldersFixture {
protected:
    void SetUp() override
    {
        FoldersFixture::SetUp();
        contacts.SetName(GetContactTableName());
        speedDial.SetName(GetSpeedDialTableName());
        ASSERT_TRUE(contacts.Open());
        ASSERT_TRUE(speedDial.Open());
    }
    void TearDown() override
    {
        (void)speedDial.Close();
        (void)contacts.Close();
        FoldersFixture::TearDown();
    }

    // A stored contact with a work and a personal phone; the table stands on it.
    void AddContact(ContactRec& contact, const char* last)
    {
        contact.Clear();
        ASSERT_EQ(contact.SetString(FID_CONTACT_LAST_NAME, QString::fromLatin1(last)), kDbOk);
        ASSERT_EQ(contact.SetString(FID_CONTACT_FIRST_NAME, QStringLiteral("Jane")), kDbOk);
        ASSERT_EQ(contact.SetString(FID_CONTACT_COMPANY, QStringLiteral("Acme")), kDbOk);
        ASSERT_EQ(contact.SetPhone(0, QStringLiteral("555-1234")), kDbOk);
        ASSERT_EQ(contact.SetPhone(1, QStringLiteral("555-9876")), kDbOk);
        ASSERT_EQ(contact.Insert(false), 0);
    }
    // The entries of the list: (number, contact uid).
    QList<QPair<QString, int>> Entries()
    {
        QList<QPair<QString, int>> list;
        SpeedDialVol table;
        EXPECT_TRUE(table.Open());
        SpeedDialRec entry(table);
        for (DbResult r = table.First(); r == kDbOk; r = table.Next())
            if (entry.Read() == kDbOk && !entry.GetString(FID_SPEEDDIAL_PHONE).isEmpty())
                list.append({entry.GetString(FID_SPEEDDIAL_PHONE), entry.GetLong(FID_SPEEDDIAL_CONTACT_UID)});
        return list;
    }
    // The contact's flags as saved now, then brought in line.
    bool Sync(ContactRec& contact, std::array<bool, 6> loaded, bool bCaptions = false)
    {
        bool bWrite = false;
        const bool bDone = dialler.SyncSpeedDial(contact, loaded, bCaptions, bWrite);
        if (bWrite) {
            EXPECT_EQ(contact.Modify(), kDbOk);
        }
        return bDone;
    }

    PhoneDialHook dialler;
    ContactVol contacts;
    SpeedDialVol speedDial;
};

} // namespace

TEST_F(SpeedDialTest, EntriesFollowTheContactsFlags)
{
    ContactRec contact(contacts);
    AddContact(contact, "Doe");
    const std::int32_t uid = contact.GetUid();

    // Added: the work phone, with the contact's texts and its table.
    ASSERT_EQ(contact.SetSpeedDial(0, true), kDbOk);
    ASSERT_TRUE(Sync(contact, {}));
    ASSERT_EQ(Entries(), (QList<QPair<QString, int>> {{QStringLiteral("555-1234"), uid}}));
    ASSERT_EQ(FindSpeedDialEntry(contact, 0, speedDial), 1);
    SpeedDialRec entry(speedDial);
    ASSERT_EQ(entry.Read(), kDbOk);
    EXPECT_EQ(entry.GetLabel(), QStringLiteral("Work"));
    EXPECT_EQ(entry.GetDisplayName(), QStringLiteral("Doe, Jane"));
    EXPECT_TRUE(IsSameTableFile(entry.GetContactFile(), contacts.GetName()));
    EXPECT_EQ(entry.GetContactLink().uid, uid);

    // Changed: a flagged phone's entry follows when the captions changed.
    ASSERT_EQ(contact.SetPhone(0, QStringLiteral("555-0000")), kDbOk);
    ASSERT_TRUE(Sync(contact, {true}, true));
    EXPECT_EQ(Entries(), (QList<QPair<QString, int>> {{QStringLiteral("555-0000"), uid}}));

    // Removed: the flag cleared.
    ASSERT_EQ(contact.SetSpeedDial(0, false), kDbOk);
    ASSERT_TRUE(Sync(contact, {true}));
    EXPECT_TRUE(Entries().isEmpty());

    // A blank phone cannot be added, and the save stops there.
    ASSERT_EQ(contact.SetSpeedDial(3, true), kDbOk);
    EXPECT_FALSE(Sync(contact, {}));
    EXPECT_EQ(m_boxes.LastText(), QStringLiteral("Blank phone numbers cannot be added to Speed Dial."));
    EXPECT_TRUE(Entries().isEmpty());
}

TEST_F(SpeedDialTest, DeletingAnEntryClearsTheFlagAndDeletingTheContactItsEntries)
{
    ContactRec contact(contacts);
    AddContact(contact, "Doe");
    ASSERT_EQ(contact.SetSpeedDial(0, true), kDbOk);
    ASSERT_EQ(contact.SetSpeedDial(1, true), kDbOk);
    ASSERT_TRUE(Sync(contact, {}));
    ASSERT_EQ(Entries().size(), 2);

    // The entry of the work phone, deleted from the list: the contact's box follows.
    ASSERT_EQ(FindSpeedDialEntry(contact, 0, speedDial), 1);
    ASSERT_EQ(speedDial.DeleteRecord(), kDbOk);
    ASSERT_EQ(contacts.FindUid(contact.GetUid()), 0);
    ASSERT_EQ(contact.Read(), kDbOk);
    EXPECT_FALSE(contact.IsSpeedDial(0));
    EXPECT_TRUE(contact.IsSpeedDial(1));

    // Another contact keeps its entry when this one goes with its own.
    ContactRec other(contacts);
    AddContact(other, "Roe");
    ASSERT_EQ(other.SetSpeedDial(1, true), kDbOk);
    ASSERT_TRUE(Sync(other, {}));
    ASSERT_EQ(contacts.FindUid(contact.GetUid()), 0);
    ASSERT_EQ(contacts.DeleteRecord(), kDbOk);
    EXPECT_EQ(Entries(), (QList<QPair<QString, int>> {{QStringLiteral("555-9876"), other.GetUid()}}));
}

TEST_F(SpeedDialTest, AnEntryAnotherUserDeletedIsNeitherEditedNorDeleted)
{
    SpeedDialRec entry(speedDial);
    std::int32_t uids[2] = {};
    for (int i = 0; i < 2; ++i) {
        entry.Clear();
        ASSERT_EQ(entry.SetString(FID_SPEEDDIAL_LAST_NAME, i == 0 ? QStringLiteral("Alpha") : QStringLiteral("Beta")), kDbOk);
        ASSERT_EQ(entry.SetString(FID_SPEEDDIAL_PHONE, QStringLiteral("555-000%1").arg(i)), kDbOk);
        ASSERT_EQ(entry.Insert(false), 0);
        uids[i] = entry.GetUid();
    }
    // An entry without a number is never listed.
    entry.Clear();
    ASSERT_EQ(entry.SetString(FID_SPEEDDIAL_LAST_NAME, QStringLiteral("Gamma")), kDbOk);
    ASSERT_EQ(entry.Insert(false), 0);

    // The Speed Dial Number dialog opened on Alpha; another user deletes it.
    SpeedDialNumberDlg edit(nullptr, speedDial, uids[0]);
    edit.Create();
    EXPECT_EQ(qobject_cast<QLineEdit*>(edit.Item(SpeedDialNumberDlg::kIdPhone))->text(), QStringLiteral("555-0000"));
    {
        SpeedDialVol other;
        ASSERT_TRUE(other.Open());
        ASSERT_EQ(other.FindUid(uids[0]), 0);
        ASSERT_EQ(other.Volume::DeleteRecord(), kDbOk);
    }
    qobject_cast<QLineEdit*>(edit.Item(SpeedDialNumberDlg::kIdPhone))->setText(QStringLiteral("999"));
    ASSERT_EQ(speedDial.FindUid(uids[1]), 0);   // the table stands on Beta
    edit.OnOK();
    EXPECT_EQ(m_boxes.LastText(), QStringLiteral("Unable to find speed dial entry (%1).").arg(uids[0]));
    EXPECT_EQ(Entries(), (QList<QPair<QString, int>> {{QStringLiteral("555-0001"), 0}}));   // Beta untouched

    // The Dialer lists Beta alone; deleting it after another user did says so.
    DialerDlg dialer;
    ASSERT_TRUE(speedDial.Close() == kDbOk);
    m_boxes.answers = {IDYES};
    QTimer::singleShot(0, [&] {
        auto* list = qobject_cast<QListWidget*>(dialer.Item(DialerDlg::kIdList));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->count(), 1);
        list->setCurrentRow(0);
        EXPECT_TRUE(dialer.Item(DialerDlg::kIdEdit)->isEnabled());   // a manual entry
        {
            SpeedDialVol other;
            ASSERT_TRUE(other.Open());
            ASSERT_EQ(other.FindUid(uids[1]), 0);
            ASSERT_EQ(other.Volume::DeleteRecord(), kDbOk);
        }
        qobject_cast<QPushButton*>(dialer.Item(DialerDlg::kIdDelete))->click();
        EXPECT_EQ(m_boxes.LastText(), QStringLiteral("Unable to find speed dial entry (%1).").arg(uids[1]));
        EXPECT_EQ(list->count(), 1);   // the list stays as it is
        dialer.done(IDCANCEL);
    });
    (void)dialer.Execute();
}
