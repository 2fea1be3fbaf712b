// The Phone Book's setup dialogs: Custom Field Setup on a folder's captions
// and the phone-book defaults, Phone Number Setup on one contact's captions
// and dial formats, and Mail Merge Setup with its sample; OK keeps, Cancel
// leaves the settings.
#include "ContactsFixture.h"

#include "modules/contacts/ContactLabelsDlg.h"
#include "modules/contacts/ContactSettings.h"
#include "modules/contacts/MailMergeSetupDlg.h"
#include "modules/contacts/PhoneNumberSetupDlg.h"
#include "support/GuiDriver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <optional>

namespace {

// Works the three setup dialogs by control id: a test calls Create, changes controls, finishes
// with OnOK or OnCancel and then looks at what was kept. Two sets of values are held apart: a
// folder's or contact's own, kept in its row, and the phone-book defaults in the profile. Use
// Default only chooses which set is in effect, while Save As Default copies the shown values into
// the defaults. The profile's write count shows whether a dialog stored something too early.
QLineEdit* EditOf(Dialog& dlg, unsigned id) { return qobject_cast<QLineEdit*>(dlg.Item(id)); }
QCheckBox* BoxOf(Dialog& dlg, unsigned id) { return qobject_cast<QCheckBox*>(dlg.Item(id)); }
QComboBox* ComboOf(Dialog& dlg, unsigned id) { return qobject_cast<QComboBox*>(dlg.Item(id)); }
// The id must name a button, as the cast gives null for anything else. On a check box a click
// toggles the state, and a disabled button ignores it.
void Click(Dialog& dlg, unsigned id) { qobject_cast<QAbstractButton*>(dlg.Item(id))->click(); }

// The edits of labels 0 (first check box), 6 (first list), 23 (Department) and their pages.
constexpr unsigned kCheckbox1Edit = 2968;
constexpr unsigned kList1Edit = 2974;
constexpr unsigned kDepartmentEdit = 1973;

// Keeps one folder open in m_folder, the volume the dialogs edit, so that its values in memory can
// be compared with the stored row that Stored reads.
class ContactLabelsDlgTest : public ContactsFixture {
protected:
    void SetUp() override
    {
        ContactsFixture::SetUp();
        m_folderUid = AddFolder(QStringLiteral("Clients"));
        ASSERT_TRUE(m_folder.OpenFolder(m_folderUid, ContactVol::kViewType));
    }
    void TearDown() override
    {
        EXPECT_EQ(m_folder.Close(), kDbOk);
        ContactsFixture::TearDown();
    }
    // Gives the folder captions of its own for labels 0, 6 and 23.
    void UseOwnCaptions()
    {
        // Captions of its own count only while this flag is off. The change is marked and saved at
        // once, so that the stored row holds the captions before a dialog opens.
        m_folder.bUseDefaultLabels = false;
        m_folder.SetUserLabel(0, QStringLiteral("VIP"));
        m_folder.SetUserLabel(6, QStringLiteral("Region:"));
        m_folder.SetUserLabel(23, QStringLiteral("Divi&sion:"));
        m_folder.bSettingsChanged = true;
        ASSERT_TRUE(m_folder.SaveFolderSettings());
    }
    // The folder's settings as stored in LISTMAN: the default flag and label n.
    std::pair<bool, QString> Stored(int n)
    {
        // A separate pool and record read the row afresh, so a change that had stayed in
        // m_folder's memory would not show up here.
        FolderPoolVol pool;
        EXPECT_TRUE(pool.Open());
        FolderPoolRec rec(pool);
        EXPECT_EQ(pool.FindUid(m_folderUid), 0);
        EXPECT_EQ(rec.Read(), kDbOk);
        // The label is the row's own text whatever the flag says: after Use Default, Stored(6)
        // still gives true together with "Region:".
        return {rec.GetShort(FolderPoolVol::kUseDefaultLabels) != 0, rec.GetUserLabel(n)};
    }
    static QLineEdit* PageEdit(ContactLabelsDlg& dlg, int page, unsigned id)
    {
        // Selecting comes before GetPage so that the page exists when it is asked for; a page may
        // first be made after other controls have changed.
        EXPECT_TRUE(dlg.SelectPage(page));
        return qobject_cast<QLineEdit*>(dlg.GetPage(page)->Item(id));
    }

    std::int32_t m_folderUid = 0;
    ContactVol m_folder;
};

}  // namespace

TEST_F(ContactLabelsDlgTest, OwnCaptionsAreShownEditedAndStoredForTheFolder)
{
    UseOwnCaptions();
    ContactLabelsDlg dlg(m_folder);
    dlg.Create();
    EXPECT_FALSE(BoxOf(dlg, ContactLabelsDlg::kIdUseDefault)->isChecked());
    EXPECT_TRUE(dlg.Item(ContactLabelsDlg::kIdSaveAsDefault)->isEnabled());
    QLineEdit* checkbox1 = PageEdit(dlg, 0, kCheckbox1Edit);
    EXPECT_EQ(checkbox1->text(), "VIP");
    EXPECT_TRUE(checkbox1->isEnabled());
    EXPECT_EQ(checkbox1->maxLength(), 25);
    EXPECT_EQ(PageEdit(dlg, 0, 2969)->text(), "UserCheckbox 2");   // no caption of its own: the default
    QLineEdit* department = PageEdit(dlg, 1, kDepartmentEdit);
    EXPECT_EQ(department->text(), "Divi&sion:");

    checkbox1->setText(QStringLiteral("Key Account"));
    department->setText(QStringLiteral("Uni&t:"));
    dlg.OnOK();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_TRUE(dlg.IsOK());
    // The caption has to arrive in both places: in the open volume, checked here, and in the
    // stored row, checked next.
    EXPECT_EQ(m_folder.GetUserLabel(0), "Key Account");
    EXPECT_EQ(Stored(0), std::make_pair(false, QStringLiteral("Key Account")));
    EXPECT_EQ(Stored(23).second, "Uni&t:");
    // The phone-book defaults are not the folder's.
    EXPECT_EQ(ContactRec::GetUserLabel(0), "UserCheckbox 1");
    EXPECT_EQ(ContactRec::GetUserLabel(23), "Depart&ment:");
}

TEST_F(ContactLabelsDlgTest, UseDefaultShowsTheDefaultsGreyedAndKeepsTheFolderCaptionsStored)
{
    UseOwnCaptions();
    // Gives label 6 a default that differs from the folder's "Region:", so the text on the page
    // tells which of the two is in effect.
    ASSERT_TRUE(ContactRec::SetUserLabel(6, QStringLiteral("Territory:")));
    ContactLabelsDlg dlg(m_folder);
    dlg.Create();
    Click(dlg, ContactLabelsDlg::kIdUseDefault);
    QLineEdit* list1 = PageEdit(dlg, 0, kList1Edit);
    // The page shows the current default from the profile, including the change made above.
    EXPECT_EQ(list1->text(), "Territory:");
    EXPECT_FALSE(list1->isEnabled());
    EXPECT_FALSE(dlg.GetPage(0)->Item(1956)->isEnabled());   // its caption too
    EXPECT_FALSE(dlg.Item(ContactLabelsDlg::kIdSaveAsDefault)->isEnabled());
    // A page made after the box changed shows the same state.
    QLineEdit* department = PageEdit(dlg, 1, kDepartmentEdit);
    EXPECT_EQ(department->text(), "Depart&ment:");
    EXPECT_FALSE(department->isEnabled());

    dlg.OnOK();
    EXPECT_TRUE(m_folder.bUseDefaultLabels);
    // The open folder now answers with the default, while the next check finds its own caption
    // still in the row under a raised flag.
    EXPECT_EQ(m_folder.GetUserLabel(6), "Territory:");
    EXPECT_EQ(Stored(6), std::make_pair(true, QStringLiteral("Region:")));

    // Clearing the box again brings the folder's own captions back.
    ContactVol again;
    // A second volume loads the folder from its stored settings, so the checked box below proves
    // that the flag was saved and not just set in m_folder.
    ASSERT_TRUE(again.OpenFolder(m_folderUid, ContactVol::kViewType));
    ContactLabelsDlg second(again);
    second.Create();
    EXPECT_TRUE(BoxOf(second, ContactLabelsDlg::kIdUseDefault)->isChecked());
    EXPECT_EQ(again.Close(), kDbOk);
}

TEST_F(ContactLabelsDlgTest, SaveAsDefaultWritesThePhoneBookDefaultsAndSwitchesTheFolderToThem)
{
    UseOwnCaptions();
    ContactLabelsDlg dlg(m_folder);
    dlg.Create();
    PageEdit(dlg, 0, kList1Edit)->setText(QStringLiteral("Sector:"));
    PageEdit(dlg, 1, kDepartmentEdit)->setText(QStringLiteral("Te&am:"));
    // The click writes the edits of both pages to the profile at once, before OnOK; the checks up
    // to that call look at this state.
    Click(dlg, ContactLabelsDlg::kIdSaveAsDefault);
    // IsOK is already true here, although the dialog has not been closed yet.
    EXPECT_TRUE(dlg.IsOK());
    EXPECT_TRUE(BoxOf(dlg, ContactLabelsDlg::kIdUseDefault)->isChecked());
    EXPECT_EQ(ContactRec::GetUserLabel(6), "Sector:");
    EXPECT_EQ(ContactRec::GetUserLabel(23), "Te&am:");
    // The key is the default caption without '&' and ':'.
    EXPECT_EQ(m_profile.Read(ProfileFile::Private, "Phone Book", "Department"), std::optional<QString>("Te&am:"));
    EXPECT_EQ(m_profile.Read(ProfileFile::Private, "Phone Book", "UserList 1"), std::optional<QString>("Sector:"));
    EXPECT_EQ(PageEdit(dlg, 0, kList1Edit)->text(), "Sector:");

    dlg.OnOK();
    // The stored flag is looked at only after OnOK, which takes the box's state over into the
    // folder.
    EXPECT_TRUE(Stored(0).first);
    EXPECT_EQ(m_folder.GetUserLabel(23), "Te&am:");
}

TEST_F(ContactLabelsDlgTest, CancelLeavesTheFolderAndTheDefaults)
{
    UseOwnCaptions();
    // Taken after UseOwnCaptions, so that only writes made by the dialog could raise the count.
    const int writes = m_profile.writes;
    ContactLabelsDlg dlg(m_folder);
    dlg.Create();
    PageEdit(dlg, 0, kCheckbox1Edit)->setText(QStringLiteral("Changed"));
    Click(dlg, ContactLabelsDlg::kIdUseDefault);
    dlg.OnCancel();
    EXPECT_FALSE(dlg.IsOK());
    // The click changed just the check box; the folder's flag would follow only on OK.
    EXPECT_FALSE(m_folder.bUseDefaultLabels);
    EXPECT_EQ(m_folder.GetUserLabel(0), "VIP");
    EXPECT_EQ(Stored(0), std::make_pair(false, QStringLiteral("VIP")));
    EXPECT_EQ(m_profile.writes, writes);
}

namespace {

// Gives the dialog a cleared record that is not yet in the table. The dialog works on this buffer,
// and a test that wants the values stored inserts the record itself.
class PhoneNumberSetupDlgTest : public ContactsFixture {
protected:
    void SetUp() override
    {
        ContactsFixture::SetUp();
        m_table.SetName(GetContactTableName(), FID_CONTACT_UID, FID_CONTACT_NOTES);
        ASSERT_TRUE(m_table.Open());
        m_record = std::make_unique<ContactRec>(m_table);
        m_record->Clear();
    }
    void TearDown() override
    {
        // The record refers to m_table, so it is destroyed before the table is closed, just as it
        // was made after the table was opened.
        m_record.reset();
        EXPECT_EQ(m_table.Close(), kDbOk);
        ContactsFixture::TearDown();
    }
    // A contact with captions and formats of its own.
    void UseOwnSettings()
    {
        ASSERT_EQ(m_record->SetShort(FID_CONTACT_USE_CUSTOM_LABELS, 1), kDbOk);
        ASSERT_EQ(m_record->SetPhoneLabel(0, QStringLiteral("Mo&bile:")), kDbOk);
        // Only phones 0 and 3 get a format, so with the cleared rest the contact starts at 6, 0,
        // 0, 5, 0, 0.
        ASSERT_EQ(m_record->SetPhoneSetup(0, 6), kDbOk);
        ASSERT_EQ(m_record->SetPhoneSetup(3, 5), kDbOk);
    }
    // The format lists have consecutive ids, so a phone counted from 0 is simply added to the
    // first; Caption does the same for the edits.
    static unsigned Format(int phone) { return PhoneNumberSetupDlg::kIdFirstFormat + static_cast<unsigned>(phone); }
    static unsigned Caption(int k) { return PhoneNumberSetupDlg::kIdFirstCaption + static_cast<unsigned>(k); }
    // The code is kept as the item's data, so it is read from there and not from the item's
    // position in the list.
    static int Selected(Dialog& dlg, int phone) { return ComboOf(dlg, Format(phone))->currentData().toInt(); }
    static void Select(Dialog& dlg, int phone, int code)
    {
        QComboBox* list = ComboOf(dlg, Format(phone));
        // findData gives -1 for a code that is not in the list, and that would leave nothing
        // selected, so code must be one of the listed formats.
        list->setCurrentIndex(list->findData(code));
    }

    ContactVol m_table;
    std::unique_ptr<ContactRec> m_record;
};

}  // namespace

TEST_F(PhoneNumberSetupDlgTest, OwnCaptionsAndFormatsAreStoredPerPhoneAndReadBack)
{
    UseOwnSettings();
    PhoneNumberSetupDlg dlg(nullptr, *m_record);
    dlg.Create();
    EXPECT_FALSE(BoxOf(dlg, PhoneNumberSetupDlg::kIdUseDefault)->isChecked());
    EXPECT_EQ(ComboOf(dlg, Format(0))->count(), 8);
    EXPECT_EQ(Selected(dlg, 0), 6);
    EXPECT_EQ(Selected(dlg, 3), 5);
    EXPECT_EQ(EditOf(dlg, Caption(0))->text(), "Mo&bile:");
    EXPECT_EQ(EditOf(dlg, Caption(1))->text(), QString());   // the contact's own, which is empty

    EditOf(dlg, Caption(2))->setText(QStringLiteral("Boat:"));
    Select(dlg, 1, 2);
    Select(dlg, 5, 7);
    dlg.OnOK();
    EXPECT_TRUE(dlg.IsChanged());
    ASSERT_EQ(m_record->SetString(FID_CONTACT_LAST_NAME, QStringLiteral("Able")), kDbOk);
    // OnOK has changed only the record. Insert brings it into the table, from where the second
    // volume reads it back.
    ASSERT_EQ(m_record->Insert(), 0);

    ContactVol again;
    again.SetName(GetContactTableName(), FID_CONTACT_UID, FID_CONTACT_NOTES);
    ASSERT_TRUE(again.Open());
    ASSERT_EQ(again.FindUid(m_record->GetUid()), 0);
    ContactRec back(again);
    ASSERT_EQ(back.Read(), kDbOk);
    EXPECT_TRUE(back.UsesCustomLabels());
    // Phones 0 and 3 keep 6 and 5, phones 1 and 5 have the 2 and 7 chosen in the dialog, and
    // phones 2 and 4 were never set and read 0.
    const int formats[] = {6, 2, 0, 5, 0, 7};
    for (int phone = 0; phone < PHONE_SETUP_COUNT; ++phone)
        EXPECT_EQ(back.GetPhoneSetup(phone), formats[phone]) << phone;
    EXPECT_EQ(back.GetPhoneLabel(0), "Mo&bile:");
    EXPECT_EQ(back.GetPhoneLabel(2), "Boat:");
    // The defaults stay as they were.
    EXPECT_EQ(GetDefaultPhoneLabel(2), "Car:");
    EXPECT_EQ(GetDefaultPhoneSetup(1), 0);
    EXPECT_EQ(again.Close(), kDbOk);
}

TEST_F(PhoneNumberSetupDlgTest, UseDefaultKeepsTheContactsOwnValuesButUsesTheDefaults)
{
    UseOwnSettings();
    // A default of 1 against the contact's own 5 makes it visible which of them the list shows.
    ASSERT_TRUE(SetDefaultPhoneSetup(3, 1));
    PhoneNumberSetupDlg dlg(nullptr, *m_record);
    dlg.Create();
    Click(dlg, PhoneNumberSetupDlg::kIdUseDefault);
    EXPECT_EQ(EditOf(dlg, Caption(0))->text(), "Fa&x:");
    EXPECT_EQ(Selected(dlg, 3), 1);
    // The casts give all the ids one type, which a braced list in a range-based for needs.
    for (unsigned id : {Format(0), Caption(0), unsigned(PhoneNumberSetupDlg::kIdSaveAsDefault),
                        unsigned(PhoneNumberSetupDlg::kIdWorkLabel), unsigned(PhoneNumberSetupDlg::kIdPersonalLabel)})
        EXPECT_FALSE(dlg.Item(id)->isEnabled()) << id;
    dlg.OnOK();
    EXPECT_FALSE(m_record->UsesCustomLabels());
    // GetString and GetShort read the contact's own fields directly, while GetPhoneSetup and
    // GetPhoneLabel follow the flag. So phone 3 has 5 in its field and 1 in effect.
    EXPECT_EQ(m_record->GetString(FID_CONTACT_LABEL1), "Mo&bile:");
    EXPECT_EQ(m_record->GetShort(ContactPhoneSetupField(3)), 5);
    EXPECT_EQ(m_record->GetPhoneSetup(3), 1);
    EXPECT_EQ(m_record->GetPhoneLabel(0), "Fa&x:");
}

TEST_F(PhoneNumberSetupDlgTest, SaveAsDefaultMakesTheShownSettingsTheDefaults)
{
    UseOwnSettings();
    PhoneNumberSetupDlg dlg(nullptr, *m_record);
    dlg.Create();
    Click(dlg, PhoneNumberSetupDlg::kIdSaveAsDefault);
    EXPECT_TRUE(dlg.IsChanged());
    EXPECT_TRUE(BoxOf(dlg, PhoneNumberSetupDlg::kIdUseDefault)->isChecked());
    EXPECT_EQ(GetDefaultPhoneLabel(0), "Mo&bile:");
    // The contact's second caption is empty, and that empty text replaces the default "Pa&ger:"
    // instead of being skipped.
    EXPECT_EQ(GetDefaultPhoneLabel(1), QString());
    EXPECT_EQ(GetDefaultPhoneSetup(0), 6);
    EXPECT_EQ(GetDefaultPhoneSetup(3), 5);
    EXPECT_EQ(EditOf(dlg, Caption(0))->text(), "Mo&bile:");
    EXPECT_EQ(Selected(dlg, 3), 5);
    // The record changes only on OK.
    EXPECT_TRUE(m_record->UsesCustomLabels());
    dlg.OnOK();
    EXPECT_FALSE(m_record->UsesCustomLabels());
}

TEST_F(PhoneNumberSetupDlgTest, CancelLeavesTheRecordAndCaptionsStopAtFifteenCharacters)
{
    UseOwnSettings();
    const int writes = m_profile.writes;
    PhoneNumberSetupDlg dlg(nullptr, *m_record);
    dlg.Create();
    // The text is typed as a user would type it, so the dialog is shown and the edit given the
    // focus first.
    ShowActive(&dlg);
    QLineEdit* caption = EditOf(dlg, Caption(1));
    caption->setFocus();
    TypeText(caption, QStringLiteral("A caption far too long"));
    // Fifteen characters with the spaces counted; the rest of the typing is dropped.
    EXPECT_EQ(caption->text(), "A caption far t");
    Select(dlg, 0, 3);
    dlg.OnCancel();
    EXPECT_FALSE(dlg.IsChanged());
    EXPECT_EQ(m_record->GetString(FID_CONTACT_LABEL2), QString());
    EXPECT_EQ(m_record->GetPhoneSetup(0), 6);
    EXPECT_EQ(m_profile.writes, writes);
}

TEST(MailMergeSetupDlgTest, TheSampleFollowsTheOptionsAndOKWritesThem)
{
    FakeProfile profile;
    MailMergeSetupDlg dlg;
    dlg.Create();
    auto* sample = qobject_cast<QLabel*>(dlg.Item(MailMergeSetupDlg::kIdSample));
    EXPECT_EQ(sample->text(), "Dear John:");
    // isHidden reports whether the label itself was hidden, whereas isVisible would also depend on
    // the dialog being on screen.
    EXPECT_FALSE(sample->isHidden());
    EXPECT_TRUE(BoxOf(dlg, MailMergeSetupDlg::kIdUseCommaFormat)->isChecked());
    EXPECT_FALSE(BoxOf(dlg, MailMergeSetupDlg::kIdIncludeTitle)->isChecked());
    EXPECT_FALSE(BoxOf(dlg, MailMergeSetupDlg::kIdIncludePosition)->isChecked());

    Click(dlg, MailMergeSetupDlg::kIdIncludeTitle);
    // With the title included, the sample changes from the first name to title and last name.
    EXPECT_EQ(sample->text(), "Dear Mr. Smith:");
    EditOf(dlg, MailMergeSetupDlg::kIdSalutationText)->setText(QStringLiteral("Hello"));
    EditOf(dlg, MailMergeSetupDlg::kIdSalutationEnd)->setText(QStringLiteral(","));
    EXPECT_EQ(sample->text(), "Hello Mr. Smith,");
    Click(dlg, MailMergeSetupDlg::kIdIncludeSalutation);
    EXPECT_TRUE(sample->isHidden());
    Click(dlg, MailMergeSetupDlg::kIdUseCommaFormat);
    Click(dlg, MailMergeSetupDlg::kIdIncludePosition);
    // All six options have been changed by now, and the sample has followed without a single
    // write.
    EXPECT_EQ(profile.writes, 0);

    dlg.OnOK();
    EXPECT_TRUE(GetIncludeTitle());
    EXPECT_FALSE(GetUseCommaFormat());
    EXPECT_TRUE(GetIncludePosition());
    EXPECT_FALSE(GetIncludeSalutation());
    EXPECT_EQ(GetSalutationText(), "Hello");
    EXPECT_EQ(GetSalutationEnd(), ",");
}

TEST(MailMergeSetupDlgTest, CancelWritesNothing)
{
    FakeProfile profile;
    MailMergeSetupDlg dlg;
    dlg.Create();
    Click(dlg, MailMergeSetupDlg::kIdIncludeTitle);
    EditOf(dlg, MailMergeSetupDlg::kIdSalutationText)->setText(QStringLiteral("Hi"));
    dlg.OnCancel();
    EXPECT_EQ(profile.writes, 0);
    // The getters read the profile again, so these are the defaults and not the values left in the
    // dialog's controls.
    EXPECT_FALSE(GetIncludeTitle());
    EXPECT_EQ(GetSalutationText(), "Dear");
}
