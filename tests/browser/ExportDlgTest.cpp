// The Export dialog: its starting choices from [Browser], OK only with what
// the export needs, the blank checks, and the choices kept for the next run.
#include "DbFixture.h"
#include "SampleTable.h"

#include "browser/base/BrowserSettings.h"
#include "browser/io/ExportDlg.h"
#include "browser/layout/Layout.h"
#include "browser/view/RowCursor.h"
#include "browser/view/TableGrid.h"
#include "framework/base/ControlId.h"
#include "framework/base/NotifyCodes.h"
#include "util/Directories.h"

#include <QDir>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The fixture opens a sample table, builds a grid over its Name and City fields and leaves the
// dialogs to the tests, which make them on that grid. The static helpers look controls up by id,
// so a test sets and reads them directly and calls OnOK() itself; the dialogs made this way are
// created but not shown. The order matters at both ends: the layout is made from the open table,
// and the grid is dropped before the table is closed.
class ExportDlgTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        m_table = std::make_unique<SampleTable>();
        ASSERT_TRUE(m_table->Open());
        m_grid = std::make_unique<TableGrid>();
        m_grid->Create(std::make_unique<Layout>(
            Layout::LayoutOfFields(*m_table, {SampleTable::kName, SampleTable::kCity})));
    }
    void TearDown() override
    {
        // Without this reset the grid would live until the fixture's destructor, after the table
        // has been closed and the base class torn down.
        m_grid.reset();
        EXPECT_EQ(m_table->Close(), kDbOk);
        DbFixture::TearDown();
    }
    static QAbstractButton* Button(ExportDlg& dlg, unsigned id) { return FindControlAs<QAbstractButton>(&dlg, id); }
    static QLineEdit* Edit(ExportDlg& dlg, unsigned id) { return FindControlAs<QLineEdit>(&dlg, id); }
    static void Type(ExportDlg& dlg, unsigned id, const QString& text) { Edit(dlg, id)->setText(text); }
    // Control 1 is the OK button.
    static bool OkEnabled(ExportDlg& dlg) { return FindControl(&dlg, 1)->isEnabled(); }

    std::unique_ptr<SampleTable> m_table;
    std::unique_ptr<TableGrid> m_grid;
};

TEST_F(ExportDlgTest, StartsFromTheSettingsWithTheCurrentSelection)
{
    // Written before the dialog is constructed, so the fallback is taken whether the constructor
    // or Create() reads the setting.
    SetDelimiterType(7);  // out of range: Comma
    ExportDlg dlg(nullptr, *m_grid);
    dlg.Create();
    EXPECT_TRUE(Button(dlg, ExportDlg::kIdSelection)->isChecked());
    EXPECT_FALSE(Button(dlg, ExportDlg::kIdTagged)->isEnabled());  // no tags
    EXPECT_TRUE(Button(dlg, ExportDlg::kIdComma)->isChecked());
    EXPECT_FALSE(Button(dlg, ExportDlg::kIdAllFields)->isChecked());
    EXPECT_TRUE(Button(dlg, ExportDlg::kIdFieldDesc)->isChecked());
    EXPECT_TRUE(Button(dlg, ExportDlg::kIdEnclose)->isChecked());
    EXPECT_EQ(Edit(dlg, ExportDlg::kIdEncloseChar)->text(), "\"");
    // The custom edit already holds a tab although Comma is the delimiter checked: an edit keeps
    // its stored character while its option is off.
    EXPECT_EQ(Edit(dlg, ExportDlg::kIdCustomChar)->text(), "\t");
    EXPECT_EQ(Edit(dlg, ExportDlg::kIdNotesDelimiter)->text(), "~");
    EXPECT_TRUE(Button(dlg, ExportDlg::kIdNotesAfter)->isEnabled());  // the table has notes
    // The button and its edit follow different conditions. The notes in the table enable the
    // button, yet the edit stays disabled although it already shows "~".
    EXPECT_FALSE(Edit(dlg, ExportDlg::kIdNotesDelimiter)->isEnabled());
}

TEST_F(ExportDlgTest, OkNeedsAFileNameAndEveryChosenCharacter)
{
    ExportDlg dlg(nullptr, *m_grid);
    dlg.Create();
    // The starting pattern counts as a name, so OK is on at once. Two blanks do not count, which
    // shows that the name is judged by more than its length.
    EXPECT_TRUE(OkEnabled(dlg));  // "*.txt"
    Type(dlg, ExportDlg::kIdFileName, "  ");
    EXPECT_FALSE(OkEnabled(dlg));
    Type(dlg, ExportDlg::kIdFileName, "out.txt");
    EXPECT_TRUE(OkEnabled(dlg));
    Type(dlg, ExportDlg::kIdEncloseChar, "");
    EXPECT_FALSE(OkEnabled(dlg));
    // click() toggles the button as a user would and emits clicked(), which setChecked() does not.
    Button(dlg, ExportDlg::kIdEnclose)->click();  // enclosing off: its character does not matter
    EXPECT_TRUE(OkEnabled(dlg));
    EXPECT_FALSE(Edit(dlg, ExportDlg::kIdEncloseChar)->isEnabled());
    // The custom edit gaining the focus checks Custom by itself.
    Type(dlg, ExportDlg::kIdCustomChar, "");
    // An empty custom character is no obstacle while another delimiter is the one checked.
    EXPECT_TRUE(OkEnabled(dlg));
    // The dialog is not shown, so no real focus change can be counted on; the notification is
    // handed to OnCommand() directly. It checks Custom, and the empty custom character now turns
    // OK off.
    dlg.OnCommand({ExportDlg::kIdCustomChar, kNotifyEditSetFocus, Edit(dlg, ExportDlg::kIdCustomChar)});
    EXPECT_TRUE(Button(dlg, ExportDlg::kIdCustom)->isChecked());
    EXPECT_FALSE(OkEnabled(dlg));
}

TEST_F(ExportDlgTest, BlankCharactersKeepTheDialogOpen)
{
    struct Case {
        unsigned check;  // checked before OK
        unsigned edit;   // left blank
    };
    // A check of 0 means that nothing has to be switched on first: enclosing is already on when
    // the dialog starts.
    const Case cases[] = {
        {ExportDlg::kIdCustom, ExportDlg::kIdCustomChar},
        {0, ExportDlg::kIdEncloseChar},
        {ExportDlg::kIdNotesAfter, ExportDlg::kIdNotesDelimiter},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit);
        ExportDlg dlg(nullptr, *m_grid);
        dlg.Create();
        if (c.check)
            Button(dlg, c.check)->setChecked(true);
        Type(dlg, c.edit, " ");
        // The boxes add up over the cases in one test, so the count is taken just before OnOK()
        // and must grow by exactly one.
        const int before = CountBoxes(QStringLiteral("Cannot be blank."));
        dlg.OnOK();
        EXPECT_EQ(CountBoxes(QStringLiteral("Cannot be blank.")), before + 1);
        EXPECT_NE(dlg.result(), QDialog::Accepted);
    }
}

TEST_F(ExportDlgTest, TheChoicesAreTheExportsAndAreKeptForTheNextRun)
{
    {
        ExportDlg dlg(nullptr, *m_grid);
        dlg.Create();
        Type(dlg, ExportDlg::kIdFileName, " out ");
        Button(dlg, ExportDlg::kIdAllCells)->setChecked(true);
        Button(dlg, ExportDlg::kIdCustom)->setChecked(true);
        Type(dlg, ExportDlg::kIdCustomChar, ";");
        Type(dlg, ExportDlg::kIdEncloseChar, "'");
        Button(dlg, ExportDlg::kIdAllFields)->setChecked(true);
        Button(dlg, ExportDlg::kIdFieldDesc)->setChecked(false);
        Button(dlg, ExportDlg::kIdNotesAfter)->setChecked(true);
        Type(dlg, ExportDlg::kIdNotesDelimiter, "#");
        Button(dlg, ExportDlg::kIdLegacyCodePage)->setChecked(true);
        dlg.OnOK();
        // " out " loses its blanks, gets the extension ".txt" and is made absolute under the data
        // directory.
        EXPECT_EQ(dlg.GetPath(), QDir(GetDataDir()).absoluteFilePath("out.txt"));
        const ExportOptions& options = dlg.GetOptions();
        EXPECT_EQ(options.scope, RowCursor::kAllRows);
        EXPECT_EQ(options.delimiter, QLatin1Char(';'));
        EXPECT_EQ(options.enclose, QLatin1Char('\''));
        EXPECT_TRUE(options.bAllFields);
        EXPECT_FALSE(options.bFieldDescription);
        EXPECT_TRUE(options.bNotesAfter);
        EXPECT_EQ(options.notesDelimiter, QLatin1Char('#'));
        EXPECT_EQ(options.encoding, TextEncoding::kWindows1252);
    }
    // The first dialog is gone by now, so the choices seen here have outlived it and were not read
    // from its controls.
    ExportDlg next(nullptr, *m_grid);
    next.Create();
    EXPECT_TRUE(Button(next, ExportDlg::kIdCustom)->isChecked());
    EXPECT_EQ(Edit(next, ExportDlg::kIdCustomChar)->text(), ";");
    EXPECT_EQ(Edit(next, ExportDlg::kIdEncloseChar)->text(), "'");
    EXPECT_TRUE(Button(next, ExportDlg::kIdAllFields)->isChecked());
    EXPECT_FALSE(Button(next, ExportDlg::kIdFieldDesc)->isChecked());
    EXPECT_TRUE(Button(next, ExportDlg::kIdNotesAfter)->isChecked());
    EXPECT_EQ(Edit(next, ExportDlg::kIdNotesDelimiter)->text(), "#");
    EXPECT_TRUE(Button(next, ExportDlg::kIdSelection)->isChecked());  // the range always starts on the selection
}

}  // namespace

TEST_F(ExportDlgTest, BrowseChoosesTheFileInTheDesktopsDialog)
{
    // Chosen, the path goes into the name edit and is the export's; Cancel keeps the name typed.
    const QString path = QDir(GetDataDir()).absoluteFilePath("people.txt");
    for (const bool bAccept : {false, true}) {
        ExportDlg dlg(nullptr, *m_grid);
        dlg.Create();
        Type(dlg, ExportDlg::kIdFileName, "typed.txt");
        bool bShown = false;
        // The click below does not return until the file dialog has closed, so the action is
        // queued first and runs inside that dialog's event loop. Capturing by reference works for
        // the same reason: the locals are still alive when it runs.
        QTimer::singleShot(0, [&] {
            auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            // A failed ASSERT leaves only this lambda, not the test; bShown tells the test whether
            // the rest of it ran.
            ASSERT_NE(files, nullptr);
            bShown = true;
            EXPECT_EQ(QDir(files->directory()).absolutePath(), QDir(GetDataDir()).absolutePath());
            EXPECT_EQ(files->acceptMode(), QFileDialog::AcceptSave);
            files->selectFile(path);
            // QFileDialog declares accept() as protected. Through the QDialog base it can be
            // called, and the virtual call still ends in the file dialog's own version.
            if (bAccept)
                static_cast<QDialog*>(files)->accept();
            else
                static_cast<QDialog*>(files)->reject();
        });
        ASSERT_NE(Button(dlg, ExportDlg::kIdBrowse), nullptr);
        Button(dlg, ExportDlg::kIdBrowse)->click();
        EXPECT_TRUE(bShown);
        EXPECT_EQ(Edit(dlg, ExportDlg::kIdFileName)->text(), bAccept ? path : QString("typed.txt"));
        dlg.OnOK();
        // The chosen path is absolute already and comes back unchanged, while the typed name is
        // placed under the data directory.
        EXPECT_EQ(dlg.GetPath(), bAccept ? path : QDir(GetDataDir()).absoluteFilePath("typed.txt"));
    }
}
