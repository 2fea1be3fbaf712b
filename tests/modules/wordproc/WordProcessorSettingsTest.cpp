/*
 * Checks the word processor settings in two ways: through the free getters and setters, and
 * through the setup dialog that shows and stores the same values. Each test first puts a
 * FakeProfile in place and writes raw strings into it as the stored state. The getters take no
 * profile argument, so the fake has to be alive before a getter or the dialog is used.
 */
#include "modules/wordproc/WordProcessorSettings.h"
#include "modules/wordproc/WordProcessorSetupDlg.h"

#include "support/FakeProfile.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

using Dlg = WordProcessorSetupDlg;

TEST(WordProcessorSettings, UndoLevelsOutsideOneToNinetyNineCountAsTwenty)
{
    struct Case {
        const char* stored;   // nullptr: missing
        int levels;
    };
    // The accepted range includes both ends: "1" and "99" come back as stored. A value outside it
    // is not moved to the nearest end, so "100" gives 20 and not 99.
    const Case cases[] = {{nullptr, 20}, {"0", 20}, {"150", 20}, {"100", 20}, {"-3", 20}, {"5", 5}, {"1", 1}, {"99", 99}};
    for (const Case& c : cases) {
        FakeProfile profile;
        if (c.stored) {
            ASSERT_TRUE(profile.Write(ProfileFile::Private, "Word Processor", "UndoLevels", c.stored));
        }
        EXPECT_EQ(GetUndoLevels(), c.levels) << (c.stored ? c.stored : "missing");
    }
}

TEST(WordProcessorSettings, DefaultsAndFlags)
{
    FakeProfile profile;
    EXPECT_TRUE(GetAddDocumentInfo());
    EXPECT_FALSE(GetAddTitleOnly());
    EXPECT_FALSE(GetRestoreLastFile());
    for (EditorBar bar : {EditorBar::Ribbon, EditorBar::Ruler, EditorBar::Tabulator})
        EXPECT_TRUE(GetEditorBarVisible(bar));
    ASSERT_TRUE(profile.Write(ProfileFile::Private, "Word Processor", "AddTitleOnly", "7"));
    EXPECT_TRUE(GetAddTitleOnly());   // any non-zero value is on
    SetEditorBarVisible(EditorBar::Ruler, false);
    EXPECT_EQ(profile.Read(ProfileFile::Private, "Editor", "RulerVisible"), QStringLiteral("0"));
    // An overlong find text is cut, not refused: 200 characters go in and 127 come back.
    SetEditorFindTexts(QString(200, u'x'), QStringLiteral("r"));
    EXPECT_EQ(GetEditorFindText().size(), 127);
}

TEST(WordProcessorSetupDlg, ShowsAndStoresTheFourSettings)
{
    FakeProfile profile;
    ASSERT_TRUE(profile.Write(ProfileFile::Private, "Word Processor", "AddDocumentInfo", "0"));
    ASSERT_TRUE(profile.Write(ProfileFile::Private, "Word Processor", "AddTitleOnly", "1"));
    ASSERT_TRUE(profile.Write(ProfileFile::Private, "Word Processor", "UndoLevels", "5"));
    Dlg dlg;
    // The stored values must be written before Create, since the controls are expected to show
    // them straight after it.
    dlg.Create();
    auto* addInfo = qobject_cast<QCheckBox*>(dlg.Item(Dlg::kIdAddDocumentInfo));
    auto* all = qobject_cast<QRadioButton*>(dlg.Item(Dlg::kIdAddAll));
    auto* titleOnly = qobject_cast<QRadioButton*>(dlg.Item(Dlg::kIdAddTitleOnly));
    auto* restore = qobject_cast<QCheckBox*>(dlg.Item(Dlg::kIdRestoreLastFile));
    auto* undo = qobject_cast<QLineEdit*>(dlg.Item(Dlg::kIdUndoLevels));
    // qobject_cast gives null for a missing item and for one of another class, so this stops the
    // test before a null pointer is used.
    ASSERT_TRUE(addInfo && all && titleOnly && restore && undo);
    EXPECT_FALSE(addInfo->isChecked());
    EXPECT_TRUE(titleOnly->isChecked());
    EXPECT_FALSE(restore->isChecked());
    EXPECT_EQ(undo->text(), QStringLiteral("5"));
    EXPECT_TRUE(undo->isHidden());
    // The summary choice is greyed while the entry is off, and follows the box.
    EXPECT_FALSE(all->isEnabled());
    EXPECT_FALSE(titleOnly->isEnabled());
    EXPECT_FALSE(dlg.Item(Dlg::kIdSummaryGroup)->isEnabled());
    addInfo->click();
    EXPECT_TRUE(all->isEnabled());
    EXPECT_TRUE(dlg.Item(Dlg::kIdSummaryGroup)->isEnabled());
    // The second click turns the box off again, which is why AddDocumentInfo is still false after
    // OnOK.
    addInfo->click();
    EXPECT_FALSE(titleOnly->isEnabled());

    // A greyed choice is still saved.
    all->setChecked(true);
    restore->setChecked(true);
    dlg.OnOK();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_FALSE(GetAddDocumentInfo());
    EXPECT_FALSE(GetAddTitleOnly());
    EXPECT_TRUE(GetRestoreLastFile());
    // The hidden field was filled with 5 and goes through OnOK, so the stored level survives
    // although the user never sees it.
    EXPECT_EQ(GetUndoLevels(), 5);
}

} // namespace
