// The Preferences base dialog: what it shows, what OK stores, and a refused
// refresh time that leaves every setting unwritten.
#include "support/FakeProfile.h"
#include "support/GuiDriver.h"
#include "support/RecordingMessageBoxes.h"

#include "browser/base/BrowserSettings.h"
#include "browser/dialog/DbDialog.h"
#include "folders/PreferencesDlg.h"
#include "framework/base/ControlId.h"
#include "framework/paint/StdColors.h"
#include "framework/stddialogs/RunDlg.h"
#include "platform/dbengine/DbSession.h"
#include "util/Profile.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// Checks the Preferences dialog through its controls and then through the settings that OK leaves
// behind. The fixture swaps in a fake profile, recorded message boxes and this counting timer, so
// a test can see what was written, what the user was told and how often the refresh timer was
// renewed. Settings kept in memory are forgotten before and after each test; otherwise a dialog
// could show values from an earlier one.
class CountingRefreshTimer final : public RefreshTimerControl {
public:
    void UpdateRefreshTimer() override { ++updates; }
    int updates = 0;
};

class TestPreferencesDlg : public PreferencesDlg {
public:
    // Creates the controls right away, so a test can reach them without showing the dialog.
    TestPreferencesDlg() { Create(); }
    void Command(unsigned id) { OnCommand(CommandRecord{.id = id}); }
    // Gives null when the id is missing or belongs to another kind of control, as do the two
    // helpers below.
    QLineEdit* Edit(unsigned id) { return qobject_cast<QLineEdit*>(Item(id)); }
    QAbstractButton* Button(unsigned id) { return qobject_cast<QAbstractButton*>(Item(id)); }
    QComboBox* Combo(unsigned id) { return qobject_cast<QComboBox*>(Item(id)); }
};

class PreferencesTest : public ::testing::Test {
protected:
    // The members, the fake profile among them, are built before SetUp runs, so whatever is read
    // after this reset comes from the fake.
    void SetUp() override
    {
        ResetGridSettings();
        DbDialog::ForgetConfirmDlgCancel();
    }
    void TearDown() override
    {
        ResetGridSettings();
        DbDialog::ForgetConfirmDlgCancel();
    }
    FakeProfile profile;
    RecordingMessageBoxes boxes;
    CountingRefreshTimer timer;
    // Declared last, so it is destroyed before the timer it refers to.
    SeamScope<RefreshTimerControl> timerScope{timer};
};

}  // namespace

// Fills in several valid changes and one bad one, so that anything written before the check of the
// refresh time would show up as a key in the profile.
TEST_F(PreferencesTest, ARefusedRefreshTimeWritesNothing)
{
    TestPreferencesDlg dialog;
    dialog.show();
    dialog.Edit(PreferencesDlg::kIdFirstLabel)->setText("Editor");
    dialog.Edit(PreferencesDlg::kIdSearchTimeout)->setText("900");
    dialog.Button(PreferencesDlg::kIdCustScrollBar)->setChecked(true);
    dialog.Button(PreferencesDlg::kIdSkipDuplicates)->setChecked(true);
    // One below the lowest accepted value, 5.
    dialog.Edit(PreferencesDlg::kIdRefresh)->setText("4");
    dialog.Command(IDOK);
    EXPECT_EQ(boxes.LastText(), "Network refresh time should be between 5 and 3600.");
    // The dialog stays open with its entries, ready for a correction.
    EXPECT_TRUE(dialog.isVisible());
    for (const char* section : {"Run", "Browser", "Database", "Preferences", "MainFrame"})
        EXPECT_TRUE(profile.Keys(ProfileFile::Private, QString::fromLatin1(section)).isEmpty()) << section;
    EXPECT_EQ(timer.updates, 0);

    // Only the refused value is corrected. The other values expected below are those typed before
    // the first OK.
    dialog.Edit(PreferencesDlg::kIdRefresh)->setText("60");
    dialog.Command(IDOK);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(GetRunLabel(0), "Editor");
    EXPECT_EQ(GetSearchTimeout(), 900u);
    EXPECT_EQ(GetCustScrollBar(), 1);
    EXPECT_EQ(GetRefreshTime(), 60);
    // One update in all: the refused OK did not touch the timer.
    EXPECT_EQ(timer.updates, 1);
    EXPECT_EQ(GetCheckDuplicates(), 1);
    EXPECT_EQ(GetSkipDuplicates(), 1);
}

// Three buttons share two stored numbers: none is 0 and 0, show is 1 and 0, skip is 1 and 1.
// Skipping thus includes checking.
TEST_F(PreferencesTest, TheDuplicateButtonsStoreBothKeys)
{
    struct Case { unsigned id; int check; int skip; };
    for (const Case c : {Case{PreferencesDlg::kIdNoDuplicates, 0, 0}, Case{PreferencesDlg::kIdShowDuplicates, 1, 0},
                         Case{PreferencesDlg::kIdSkipDuplicates, 1, 1}}) {
        TestPreferencesDlg dialog;
        dialog.Button(c.id)->setChecked(true);
        dialog.Command(IDOK);
        EXPECT_EQ(GetCheckDuplicates(), c.check) << c.id;
        EXPECT_EQ(GetSkipDuplicates(), c.skip) << c.id;
        // A second dialog has to turn the two numbers back into the same button.
        TestPreferencesDlg again;
        EXPECT_TRUE(again.Button(c.id)->isChecked()) << c.id;
    }
}

TEST_F(PreferencesTest, AnEmptyRunEntryDisablesOK)
{
    TestPreferencesDlg dialog;
    EXPECT_TRUE(dialog.Item(IDOK)->isEnabled());
    // Tries the third label and the fourth program entry, so both columns are covered away from
    // their first row.
    for (unsigned id : {PreferencesDlg::kIdFirstLabel + 2u, PreferencesDlg::kIdFirstExe + 3u}) {
        // Blanks alone count as empty. Each entry is filled again afterwards, so the next one
        // starts from a dialog whose OK is enabled.
        dialog.Edit(id)->setText("  ");
        EXPECT_FALSE(dialog.Item(IDOK)->isEnabled()) << id;
        dialog.Edit(id)->setText("x");
        EXPECT_TRUE(dialog.Item(IDOK)->isEnabled()) << id;
    }
}

TEST_F(PreferencesTest, TheTagColoursLeaveOutWhite)
{
    WriteIniULong("Browser", "TagColor", GetStdColor(PreferencesDlg::kWhiteIndex));
    // The colour was written straight to the profile; forgetting the settings in memory makes the
    // dialog read it.
    ResetGridSettings();
    TestPreferencesDlg dialog;
    QComboBox* combo = dialog.Combo(PreferencesDlg::kIdTagColor);
    EXPECT_EQ(combo->count(), 15);
    // The stored white has no entry of its own, so the first one is selected. OK then stores that
    // colour in place of white.
    EXPECT_EQ(combo->currentIndex(), 0);
    dialog.Command(IDOK);
    EXPECT_EQ(GetTagColor(), GetStdColor(0));
}

// The control must exist and explain itself by a tooltip, although it cannot be used.
TEST_F(PreferencesTest, TheShellChoiceIsOfferedDisabledWithItsReason)
{
    TestPreferencesDlg dialog;
    QWidget* shell = dialog.Item(PreferencesDlg::kIdUseAsShell);
    ASSERT_NE(shell, nullptr);
    EXPECT_FALSE(shell->isEnabled());
    EXPECT_FALSE(shell->toolTip().isEmpty());
}

TEST_F(PreferencesTest, ConfirmCancelIsKeptForTheRecordDialogs)
{
    WriteIniInt("Browser", "ConfirmDlgCancel", 1);
    TestPreferencesDlg dialog;
    EXPECT_TRUE(dialog.Button(PreferencesDlg::kIdConfirmCancel)->isChecked());
    dialog.Button(PreferencesDlg::kIdConfirmCancel)->setChecked(false);
    dialog.Command(IDOK);
    EXPECT_FALSE(DbDialog::GetConfirmDlgCancel());
    // The default of -1 tells a stored 0 from a key that is not there.
    EXPECT_EQ(GetIniInt("Browser", "ConfirmDlgCancel", -1), 0);
}
