/*
 * Drives the reminder setup dialog without running it modally: a test seeds the FakeProfile, calls
 * Create to fill the controls, edits them by id and calls OnOK. The outcome is then read from the
 * dialog's result, the getters of the settings and the count of writes.
 */
#include "modules/reminders/RemindersSetupDlg.h"

#include "modules/reminders/ReminderSettings.h"
#include "support/FakeProfile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

using Dlg = RemindersSetupDlg;

// qobject_cast yields null for a control of another class, and the callers use the result
// directly, so an id must go with the helper for its kind of control.
QLineEdit* EditOf(Dlg& dlg, unsigned id) { return qobject_cast<QLineEdit*>(dlg.Item(id)); }
QComboBox* ComboOf(Dlg& dlg, unsigned id) { return qobject_cast<QComboBox*>(dlg.Item(id)); }
QCheckBox* BoxOf(Dlg& dlg, unsigned id) { return qobject_cast<QCheckBox*>(dlg.Item(id)); }

// A failed ASSERT leaves only this helper, and the calling test runs on.
void Store(FakeProfile& profile, const char* key, const char* value)
{
    ASSERT_TRUE(profile.Write(ProfileFile::Private, "Reminders", key, value));
}

TEST(RemindersSetupDlg, ShowsTheSettingsAndStoresTheChanges)
{
    FakeProfile profile;
    ASSERT_TRUE(profile.Write(ProfileFile::Private, "Sounds", "Ding", "ding.wav"));
    ASSERT_TRUE(profile.Write(ProfileFile::Private, "Sounds", "Chimes", "chimes.wav"));
    Store(profile, "DefaultSound", "Chimes");
    Store(profile, "DefaultLeadTime", "15");
    Store(profile, "DefaultLeadUnit", "2");
    // A stored 0 reads as the default, so the field shows 5 below.
    Store(profile, "ScanFrequency", "0");
    Store(profile, "DisableReminderWarning", "1");

    Dlg dlg;
    dlg.Create();
    EXPECT_EQ(ComboOf(dlg, Dlg::kIdSound)->currentText(), "Chimes");
    // The alert type, snooze, popup and disable-all keys were not stored, so their controls must
    // show the defaults.
    EXPECT_EQ(ComboOf(dlg, Dlg::kIdAlertType)->currentIndex(), 1);
    EXPECT_EQ(EditOf(dlg, Dlg::kIdLeadTime)->text(), "15");
    EXPECT_EQ(ComboOf(dlg, Dlg::kIdLeadUnit)->currentIndex(), 2);
    EXPECT_EQ(EditOf(dlg, Dlg::kIdScanFrequency)->text(), "5");
    EXPECT_EQ(EditOf(dlg, Dlg::kIdSnooze)->text(), "5");
    EXPECT_TRUE(BoxOf(dlg, Dlg::kIdShowPopup)->isChecked());
    EXPECT_FALSE(BoxOf(dlg, Dlg::kIdDisableAll)->isChecked());
    EXPECT_TRUE(BoxOf(dlg, Dlg::kIdDisableWarning)->isChecked());
    EXPECT_TRUE(dlg.Item(Dlg::kIdPlaySound)->isEnabled());

    ComboOf(dlg, Dlg::kIdSound)->setCurrentIndex(ComboOf(dlg, Dlg::kIdSound)->findText("Ding"));
    ComboOf(dlg, Dlg::kIdAlertType)->setCurrentIndex(6);
    EditOf(dlg, Dlg::kIdLeadTime)->setText("30");
    EditOf(dlg, Dlg::kIdScanFrequency)->setText("0");   // stored as 1
    EditOf(dlg, Dlg::kIdSnooze)->setText("10");
    BoxOf(dlg, Dlg::kIdShowPopup)->setChecked(false);
    BoxOf(dlg, Dlg::kIdDisableAll)->setChecked(true);
    dlg.OnOK();

    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(GetDefaultSound(), "Ding");
    EXPECT_EQ(GetDefaultAlertType(), 6);
    EXPECT_EQ(GetDefaultLeadTime(), 30);
    // The lead unit was not edited, so the stored 2 must survive the save, as must the warning box
    // checked below.
    EXPECT_EQ(GetDefaultLeadUnit(), 2);
    EXPECT_EQ(GetScanFrequency(), 1);
    EXPECT_EQ(GetDefaultSnooze(), 10);
    EXPECT_FALSE(GetShowPopup());
    EXPECT_TRUE(GetDisableAllReminders());
    EXPECT_TRUE(GetDisableReminderWarning());
}

TEST(RemindersSetupDlg, ABadValueIsRefusedWithNothingWritten)
{
    struct Case { unsigned id; const char* text; };
    // A snooze of 0 is refused, while a scan frequency of 0 is accepted and raised to 1 by the
    // test above.
    const Case cases[] = {
        {Dlg::kIdLeadTime, "40000"},
        {Dlg::kIdScanFrequency, "99999"},
        {Dlg::kIdSnooze, "0"},
    };
    for (const Case& c : cases) {
        FakeProfile profile;
        Dlg dlg;
        dlg.Create();
        EditOf(dlg, Dlg::kIdLeadTime)->setText("30");   // a good change before the bad one
        // In the first case this replaces the 30 in the same field. In the other two the 30 stays,
        // and it must not be stored although it is valid, so all fields have to be checked before
        // the first write.
        EditOf(dlg, c.id)->setText(c.text);
        dlg.OnOK();
        EXPECT_NE(dlg.result(), QDialog::Accepted) << c.id;
        EXPECT_EQ(profile.writes, 0) << c.id;
    }
}

TEST(RemindersSetupDlg, SoundControlsAreOffWhileSoundsAre)
{
    FakeProfile profile;
    // The sound switch is kept under Preferences, not Reminders, and is stored before Create sets
    // up the controls.
    ASSERT_TRUE(profile.Write(ProfileFile::Private, "Preferences", "DisableSound", "1"));
    Dlg dlg;
    dlg.Create();
    EXPECT_FALSE(dlg.Item(Dlg::kIdSound)->isEnabled());
    EXPECT_FALSE(dlg.Item(Dlg::kIdPlaySound)->isEnabled());
}

}   // namespace
