/*
 * Drives the print, About, Run, login, date and password dialogs without a user and checks what
 * each leaves behind. A test calls Create() before it looks up controls by id, changes them, and
 * where it has to finish a dialog sends an IDOK or IDCANCEL record straight to OnCommand(), so no
 * modal loop runs. Outcomes are read from result(), the dialog's own members, the application
 * object or the profile. The fakes for settings, shell, clock, printers and message boxes are
 * declared ahead of the dialog that uses them, so they outlive it.
 */
#include "TempHome.h"
#include "app/MainApp.h"
#include "framework/stddialogs/AboutDlg.h"
#include "framework/stddialogs/FileDlg.h"
#include "framework/stddialogs/LoginDlg.h"
#include "framework/base/ControlId.h"
#include "framework/calendar/GoToDateDlg.h"
#include "framework/print/PageSetupDlg.h"
#include "framework/print/PrintJob.h"
#include "framework/print/PrintProgressDlg.h"
#include "framework/print/PrintSetupDlg.h"
#include "framework/base/ProgramRunner.h"
#include "framework/stddialogs/Password.h"
#include "framework/stddialogs/PasswordDlg.h"
#include "framework/stddialogs/RunDlg.h"
#include "platform/shell/FakeShell.h"
#include "support/FakeClock.h"
#include "support/GuiDriver.h"
#include "support/FakeProfile.h"
#include "support/RecordingMessageBoxes.h"
#include "util/Profile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

// The page objects of a PDF file.
int PdfPageCount(const QString& path)
{
    QFile file(path);
    // -1 keeps a file that cannot be opened apart from one that holds no pages.
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = file.readAll();
    int count = 0;
    // Every hit is visited once, as the search goes on one byte past the last. The text is 11
    // characters long, so at + 11 is the byte behind it: an "s" there makes it "/Type /Pages", a
    // node of the page tree, which is not counted. Three pages under one node give four hits and a
    // count of 3.
    for (qsizetype at = bytes.indexOf("/Type /Page"); at >= 0; at = bytes.indexOf("/Type /Page", at + 1)) {
        if (bytes.mid(at + 11, 1) != "s")
            ++count;
    }
    return count;
}

// The members are built from top to bottom and destroyed in reverse. TempHome has to stay first:
// HOME and the XDG variables then point into the temporary directory before the profile and the
// application are built, and are put back only after both are gone.
class PrintTest : public ::testing::Test {
protected:
    TempHome home;
    FakeProfile profile;
    MainApp app;
    RecordingMessageBoxes boxes;
    QWidget owner;
};

TEST_F(PrintTest, AJobToPdfGivesItsPagesAndFreesItsOwner)
{
    // The inner block ends the job's life before the checks on the owner and the progress dialog,
    // so whatever the job's destructor cleans up is done by then.
    const QString pdf = home.Path() + QStringLiteral("/out.pdf");
    {
        PrintJob job;
        // A failed start has to end the test here, because the lines below use the progress dialog
        // and the painter without testing them for null again.
        ASSERT_TRUE(job.Start(&owner, QString(), pdf));
        EXPECT_FALSE(owner.isEnabled());
        ASSERT_NE(PrintJob::ProgressDialog(), nullptr);
        EXPECT_EQ(PrintJob::ProgressDialog()->PageText(), QStringLiteral("Page 1"));
        for (int page = 1; page <= 3; ++page) {
            // Start() has already opened the first page, so NewPage() is called for pages 2 and 3
            // only. Two calls give the three pages counted in the file at the end.
            if (page > 1) {
                ASSERT_TRUE(job.NewPage());
            }
            job.SetPage(page);
            job.Painter()->drawText(100, 100, QStringLiteral("Page %1").arg(page));
            EXPECT_FALSE(job.IsAborted());
        }
        EXPECT_EQ(PrintJob::ProgressDialog()->PageText(), QStringLiteral("Page 3"));
        EXPECT_TRUE(job.EndDoc());
    }
    EXPECT_TRUE(owner.isEnabled());
    EXPECT_EQ(PrintJob::ProgressDialog(), nullptr);
    EXPECT_EQ(PdfPageCount(pdf), 3);
    // A job that goes well reports nothing; the list holds every message shown since the fixture
    // was built.
    EXPECT_TRUE(boxes.boxes.isEmpty());
}

TEST_F(PrintTest, CancelAbortsTheJobAndTheNextStartsClear)
{
    {
        PrintJob job;
        ASSERT_TRUE(job.Start(&owner, QStringLiteral("Notes"), home.Path() + QStringLiteral("/a.pdf")));
        // The command goes to the progress dialog, which is reached through a static function, and
        // the job has to notice it: IsAborted() is asked on the job and not on the dialog.
        PrintJob::ProgressDialog()->OnCommand(CommandRecord{IDCANCEL, 0, nullptr});
        EXPECT_TRUE(job.IsAborted());
        job.EndDoc();
    }
    // The first job's block is closed before this one starts. ProgressDialog() is static and names
    // no job, so the two are not allowed to overlap.
    PrintJob next;
    ASSERT_TRUE(next.Start(&owner, QString(), home.Path() + QStringLiteral("/b.pdf")));
    EXPECT_FALSE(next.IsAborted());
    next.EndDoc();
}

TEST_F(PrintTest, AJobWhoseStartFailsStillFreesItsOwner)
{
    {
        PrintJob job;
        // The directories in this path do not exist, so the PDF cannot be created. After the false
        // return the caller does nothing more than let the job go out of scope, and that has to be
        // enough to enable the owner again.
        EXPECT_FALSE(job.Start(&owner, QString(), home.Path() + QStringLiteral("/no/such/dir/x.pdf")));
        EXPECT_EQ(boxes.LastText(), QStringLiteral("Could not start print job."));
    }
    EXPECT_TRUE(owner.isEnabled());
    EXPECT_EQ(PrintJob::ProgressDialog(), nullptr);
}

TEST_F(PrintTest, PageSetupTakesHundredthsAndRefusesMarginsWiderThanThePage)
{
    // Margins go in and come out as whole hundredths of an inch, while the edits show inches with
    // a decimal point: 25 is shown as 0.25, and 1.5 typed comes back as 150. The untouched right
    // margin has to survive the round trip as 100.
    PageSetupDlg dlg(nullptr, 25, 100, 100, 100);
    dlg.Create();
    auto* left = FindControlAs<QLineEdit>(&dlg, PageSetupDlg::kIdLeft);
    auto* right = FindControlAs<QLineEdit>(&dlg, PageSetupDlg::kIdRight);
    EXPECT_EQ(left->text(), QStringLiteral("0.25"));
    left->setText(QStringLiteral("1.5"));
    dlg.OnCommand(CommandRecord{IDOK, 0, nullptr});
    EXPECT_EQ(dlg.result(), IDOK);
    EXPECT_EQ(dlg.m_left, 150);
    EXPECT_EQ(dlg.m_right, 100);

    // Each margin would fit on the page alone; it is their sum, 5.00 + 4.00, that is too wide. OK
    // then leaves the dialog open instead of storing the values.
    PageSetupDlg wide(nullptr, 0, 0, 0, 0);
    wide.Create();
    FindControlAs<QLineEdit>(&wide, PageSetupDlg::kIdLeft)->setText(QStringLiteral("5.00"));
    FindControlAs<QLineEdit>(&wide, PageSetupDlg::kIdRight)->setText(QStringLiteral("4.00"));
    wide.OnCommand(CommandRecord{IDOK, 0, nullptr});
    EXPECT_NE(wide.result(), IDOK);   // 9 inches on a page of 8.5
    // The list covers both dialogs of this test, so a count of 1 also shows that the first OK
    // raised no message.
    EXPECT_EQ(boxes.boxes.size(), 1);
    (void)right;
}

// Hands out a copy of whatever the list holds at the time of the call, so a test can change the
// printers after the fixture is set up.
class FakePrinters : public PrinterCatalog {
public:
    std::vector<PrinterEntry> printers;
    std::vector<PrinterEntry> Printers() override { return printers; }
};

class PrintSetupTest : public ::testing::Test {
protected:
    FakeProfile profile;
    MainApp app;
    FakePrinters catalog;
    // Puts the fake catalogue in place of the real one for the fixture's life. It has to stay
    // below the catalogue it refers to, so that it is destroyed first.
    SeamScope<PrinterCatalog> scope {catalog};

    void SetUp() override
    {
        // The two entries differ on purpose: the laser is the default, has no location and lists
        // its papers, A4 and Letter; the colour printer has a location and an empty paper list.
        // The tests rely on Legal being absent from the laser's list.
        catalog.printers = {
            {"laser", "", true, {QPageSize(QPageSize::A4), QPageSize(QPageSize::Letter)}, QPageSize(QPageSize::A4)},
            {"colour", "ipp://print.example/printers/colour", false, {}, QPageSize()},
        };
    }
    template <class T> static T* Control(PrintSetupDlg& dlg, unsigned id) { return FindControlAs<T>(&dlg, id); }
};

TEST_F(PrintSetupTest, ItOffersThePrintersAndStoresTheChoiceWithoutPrinting)
{
    PrintSetupDlg dlg(nullptr);
    dlg.Create();
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Print Setup"));
    EXPECT_EQ(FindControlAs<QLabel>(&dlg, PrintSetupDlg::kIdDefaultName)->text(), QStringLiteral("(laser)"));
    auto* printers = Control<QComboBox>(dlg, PrintSetupDlg::kIdPrinters);
    ASSERT_EQ(printers->count(), 2);
    // A printer with a location is listed as "name on location".
    EXPECT_EQ(printers->itemText(1), QStringLiteral("colour on ipp://print.example/printers/colour"));
    EXPECT_TRUE(Control<QRadioButton>(dlg, PrintSetupDlg::kIdDefault)->isChecked());
    EXPECT_EQ(Control<QComboBox>(dlg, PrintSetupDlg::kIdSize)->currentText(), QPageSize(QPageSize::A4).name());
    for (unsigned id : {1u, 2u, unsigned{PrintSetupDlg::kIdOptions}, 998u})
        EXPECT_NE(FindControl(&dlg, id), nullptr) << id;

    // Picking a printer in the list chooses it; its papers are the common ones.
    printers->setCurrentIndex(1);
    // Qt sends activated() only when a user picks an entry, not for setCurrentIndex(). Without
    // this line the dialog would not learn of the choice.
    emit printers->activated(1);
    EXPECT_TRUE(Control<QRadioButton>(dlg, PrintSetupDlg::kIdSpecific)->isChecked());
    auto* sizes = Control<QComboBox>(dlg, PrintSetupDlg::kIdSize);
    EXPECT_EQ(sizes->currentText(), QPageSize(QPageSize::A4).name());   // the paper stays
    // If Legal were not offered, findText() would give -1 and clear the selection, and the check
    // of the stored page size below would fail.
    sizes->setCurrentIndex(sizes->findText(QPageSize(QPageSize::Legal).name()));
    Control<QRadioButton>(dlg, PrintSetupDlg::kIdLandscape)->click();
    dlg.OnCommand(CommandRecord{IDOK, 0, nullptr});
    EXPECT_EQ(dlg.result(), IDOK);
    // What is stored is the bare printer name, not the longer text shown in the list.
    EXPECT_EQ(app.GetDevNames(), QStringLiteral("colour"));
    EXPECT_EQ(app.GetDevMode().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(app.GetDevMode().pageSize().id(), QPageSize::Legal);

    // Opened again, it shows the stored choice; the default printer stores no name.
    PrintSetupDlg again(nullptr);
    again.Create();
    EXPECT_TRUE(Control<QRadioButton>(again, PrintSetupDlg::kIdSpecific)->isChecked());
    EXPECT_EQ(Control<QComboBox>(again, PrintSetupDlg::kIdPrinters)->currentIndex(), 1);
    EXPECT_TRUE(Control<QRadioButton>(again, PrintSetupDlg::kIdLandscape)->isChecked());
    // Going back to the default printer changes the papers on offer to the laser's own. The stored
    // Legal is not among them, so the size falls to A4, which is both the first in that list and
    // the printer's default.
    Control<QRadioButton>(again, PrintSetupDlg::kIdDefault)->click();
    EXPECT_EQ(Control<QComboBox>(again, PrintSetupDlg::kIdSize)->currentText(), QPageSize(QPageSize::A4).name());
    again.OnCommand(CommandRecord{IDOK, 0, nullptr});
    EXPECT_TRUE(app.GetDevNames().isEmpty());
    EXPECT_EQ(app.GetDevMode().pageSize().id(), QPageSize::A4);   // laser takes no Legal
}

TEST_F(PrintSetupTest, WithoutPrintersItStillChoosesThePaper)
{
    // SetUp() has already filled the catalogue, so it is emptied before the dialog is built.
    catalog.printers.clear();
    PrintSetupDlg dlg(nullptr);
    dlg.Create();
    EXPECT_EQ(FindControlAs<QLabel>(&dlg, PrintSetupDlg::kIdDefaultName)->text(),
              QStringLiteral("(No Default Printer)"));
    EXPECT_FALSE(FindControl(&dlg, PrintSetupDlg::kIdSpecific)->isEnabled());
    auto* sizes = Control<QComboBox>(dlg, PrintSetupDlg::kIdSize);
    sizes->setCurrentIndex(sizes->findText(QPageSize(QPageSize::A5).name()));
    dlg.OnCommand(CommandRecord{IDOK, 0, nullptr});
    EXPECT_EQ(dlg.result(), IDOK);
    EXPECT_TRUE(app.GetDevNames().isEmpty());
    EXPECT_EQ(app.GetDevMode().pageSize().id(), QPageSize::A5);
}

TEST(AboutTest, ItShowsThePictureAndFreeMemoryOnce)
{
    FakeProfile profile;
    MainApp app;
    AboutDlg dlg(nullptr);
    dlg.Create();
    auto* picture = FindControlAs<QLabel>(&dlg, AboutDlg::kIdPicture);
    ASSERT_NE(picture, nullptr);
    EXPECT_FALSE(picture->pixmap().isNull());
    QStringList captions;
    for (QLabel* label : dlg.findChildren<QLabel*>())
        captions << label->text();
    // The filter keeps each caption that contains "Memory"; comparing with a list of one entry
    // proves that there is exactly one and that it reads "Memory:".
    EXPECT_EQ(captions.filter(QStringLiteral("Memory")), QStringList{QStringLiteral("Memory:")});
    EXPECT_TRUE(captions.contains(QStringLiteral("System Resources:")));
    EXPECT_TRUE(FindControlAs<QLabel>(&dlg, AboutDlg::kIdResources)->text().endsWith(QStringLiteral("% Free")));
}

TEST(AboutTest, KBFiguresFollowTheLocalesGrouping)
{
    // A default-constructed QLocale takes the default in force. That default belongs to the whole
    // process, so it is put back at the end; the checks between are EXPECTs, which do not return
    // early and skip that step.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(AboutDlg::FormatKB(999), QStringLiteral("999"));
    EXPECT_EQ(AboutDlg::FormatKB(1234), QStringLiteral("1,234"));
    EXPECT_EQ(AboutDlg::FormatKB(1234567), QStringLiteral("1,234,567"));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(AboutDlg::FormatKB(1234567), QStringLiteral("1.234.567"));
    QLocale::setDefault(saved);
}

TEST(RunTest, AMissingProgramIsReportedWithItsCode)
{
    FakeProfile profile;
    MainApp app;
    RecordingMessageBoxes boxes;
    EXPECT_EQ(RunProgram(QStringLiteral("no-such-program-here --x"), 1), kRunFileNotFound);
    // The message quotes the whole command as typed, arguments included.
    EXPECT_EQ(boxes.LastText(), QStringLiteral("Unable to load no-such-program-here --x.  File not found."));
}

TEST(RunTest, TheAnyProgramChoiceStartsTheTypedCommandWithoutAShell)
{
    FakeProfile profile;
    MainApp app;
    RecordingMessageBoxes boxes;
    FakeShell shell;
    shell.installed.insert(QStringLiteral("sh"), QStringLiteral("/bin/sh"));
    // The key has to match the dialog's letter for letter: the last check of this test reads the
    // dialog's own choice back under the same spelling.
    WriteIniInt(QStringLiteral("Run"), QStringLiteral("RunProgamType"), 7);
    RunDlg dlg(nullptr);
    dlg.Create();
    EXPECT_TRUE(FindControlAs<QRadioButton>(&dlg, 2001)->isChecked());   // 7 reads as 0
    EXPECT_EQ(FindControlAs<QRadioButton>(&dlg, 2001)->text(), QStringLiteral("Control &Panel"));
    FindControlAs<QRadioButton>(&dlg, RunDlg::kIdAnyProgram)->setChecked(true);
    auto* combo = FindControlAs<QComboBox>(&dlg, RunDlg::kIdCommand);
    combo->setEditText(QStringLiteral("   "));
    dlg.OnCommand(CommandRecord{IDOK, 0, nullptr});
    EXPECT_NE(dlg.result(), IDOK);   // a blank command keeps the dialog open, silently
    EXPECT_TRUE(boxes.boxes.isEmpty());
    // The quotes hold the words together as one argument and are dropped; the semicolon is
    // ordinary text. The start is recorded as two entries, the installed path found for "sh" and
    // then "a file; rm -rf x".
    combo->setEditText(QStringLiteral("sh \"a file; rm -rf x\""));
    dlg.OnCommand(CommandRecord{IDOK, 0, nullptr});
    EXPECT_EQ(dlg.result(), IDOK);
    ASSERT_EQ(shell.starts.size(), 1);
    EXPECT_EQ(shell.starts[0], (QStringList {"/bin/sh", "a file; rm -rf x"}));
    // 4 is the stored number of the any-program choice. The 7 written above or the default 0 would
    // show that OK stored nothing.
    EXPECT_EQ(GetIniInt(QStringLiteral("Run"), QStringLiteral("RunProgamType"), 0), 4);
}

TEST(RunTest, TheFocusOnTheCommandChoosesItSoTheTypedCommandRuns)
{
    FakeProfile profile;
    MainApp app;
    RecordingMessageBoxes boxes;
    FakeShell shell;
    shell.installed.insert(QStringLiteral("sh"), QStringLiteral("/bin/sh"));
    RunDlg dlg(nullptr);
    dlg.Create();
    // A widget has the keyboard focus only in the active window, so the focus checks below need
    // the dialog shown and active.
    ShowActive(&dlg);
    auto* combo = FindControlAs<QComboBox>(&dlg, RunDlg::kIdCommand);
    auto* any = FindControlAs<QRadioButton>(&dlg, RunDlg::kIdAnyProgram);
    ASSERT_TRUE(FindControlAs<QRadioButton>(&dlg, 2001)->isChecked());
    EXPECT_EQ(combo->lineEdit()->maxLength(), 260);

    // The focus on the any-program button goes on to the command.
    FindControlAs<QRadioButton>(&dlg, 2002)->setFocus();
    // Giving the focus to a widget that already has it sends no event; the step to button 2002
    // just before makes this a real change.
    any->setFocus();
    EXPECT_TRUE(combo->lineEdit()->hasFocus());

    // The choice and the focus go back to the first button, so the check mark found on the
    // any-program button can only come from focusing the command's edit.
    FindControlAs<QRadioButton>(&dlg, 2001)->setChecked(true);
    FindControlAs<QRadioButton>(&dlg, 2001)->setFocus();
    combo->lineEdit()->setFocus();
    EXPECT_TRUE(any->isChecked());
    // 3 + 40 = 43 characters, more than 25 and well within the edit's limit of 260.
    const QString longCommand = QStringLiteral("sh ") + QString(40, QLatin1Char('x'));
    combo->lineEdit()->setText(longCommand);
    EXPECT_EQ(combo->currentText(), longCommand);   // not cut at 25
    dlg.OnCommand(CommandRecord{IDOK, 0, nullptr});
    ASSERT_EQ(shell.starts.size(), 1);
    EXPECT_EQ(shell.starts[0], (QStringList {"/bin/sh", QString(40, QLatin1Char('x'))}));
}

TEST(RunTest, TheBrowseFilterNamesWhatOpensEachKindAndLeavesOutTheUnopened)
{
    FakeShell shell;   // nothing else is installed
    shell.defaultApps.insert(QStringLiteral("application/x-shellscript"), QStringLiteral("Text Editor"));
    shell.defaultApps.insert(QStringLiteral("text/x-python3"), QStringLiteral("Text Editor"));
    shell.defaultApps.insert(QStringLiteral("application/x-java-archive"), QStringLiteral("Java Runtime"));
    // Kinds opened by the same program share one entry, so *.sh and *.py stand together under one
    // name. A kind without a default program gets no entry, and "All Files" comes last.
    EXPECT_EQ(RunDlg::BrowseFilter(),
              QStringLiteral("Text Editor|*.sh;*.py|Java Runtime|*.jar|All Files|*|"));
    // Each pair of name and patterns becomes one Qt name filter, with the semicolons turned into
    // spaces; the closing bar adds no empty filter.
    EXPECT_EQ(FileDlg::ToNameFilters(RunDlg::BrowseFilter()),
              (QStringList{"Text Editor (*.sh *.py)", "Java Runtime (*.jar)", "All Files (*)"}));
}

TEST(LoginWindowTest, TheLoginShownBeforeTheMainWindowCarriesTheProgramsIcon)
{
    FakeProfile profile;
    MainApp app;
    LoginDlg dlg;
    dlg.Create();
    EXPECT_FALSE(dlg.windowIcon().isNull());
}

TEST(GoToDateTest, ATypedDateGoesIntoTheEdit)
{
    FakeProfile profile;
    GoToDateDlg dlg(nullptr, Date(3, 4, 2001));
    dlg.Create();
    // focusWidget() answers for the active window only, so the dialog has to be active before the
    // check.
    ShowActive(&dlg);
    EXPECT_EQ(QApplication::focusWidget(), FindControl(&dlg, GoToDateDlg::kIdDate));
}

TEST(GoToDateTest, TodaysDateDisablesTheEditAndWins)
{
    FakeProfile profile;
    // One second before midnight, and far from the 2001 date given to the dialog, so the result
    // shows that the day came from the clock.
    FakeClock clock(QDateTime(QDate(2024, 3, 15), QTime(23, 59, 59)));
    GoToDateDlg dlg(nullptr, Date(3, 4, 2001));
    dlg.Create();
    auto* today = FindControlAs<QCheckBox>(&dlg, GoToDateDlg::kIdToday);
    today->click();
    EXPECT_FALSE(FindControl(&dlg, GoToDateDlg::kIdDate)->isEnabled());
    dlg.OnCommand(CommandRecord{IDOK, 0, nullptr});
    // Date takes month, day, year.
    EXPECT_EQ(dlg.GetChosenDate(), Date(3, 15, 2024));
}

// A password that could not be stored is never taken as set: the dialog
// stays open, the settings file is named once, and the next start asks for
// no password it cannot check.
TEST(PasswordTest, APasswordThatCannotBeStoredKeepsTheDialogOpen)
{
    FakeProfile profile;
    RecordingMessageBoxes boxes;
    // Write failures already reported are remembered beyond a single dialog. Clearing that memory
    // makes the count of one box below independent of the tests run before.
    ForgetReportedWriteFailures();
    PasswordDlg dlg;
    dlg.Create();
    FindControlAs<QCheckBox>(&dlg, PasswordDlg::kIdUse)->click();
    FindControlAs<QLineEdit>(&dlg, PasswordDlg::kIdNew)->setText(QStringLiteral("secret"));
    // The confirmation differs from the password in case only. The enabled OK button shows that
    // the comparison ignores case, as does the final check with "Secret".
    FindControlAs<QLineEdit>(&dlg, PasswordDlg::kIdConfirm)->setText(QStringLiteral("SECRET"));
    ASSERT_TRUE(FindControlAs<QPushButton>(&dlg, IDOK)->isEnabled());

    // Writes fail from here on, after the dialog was built and filled in, so the failure meets OK
    // alone.
    profile.bFailWrites = true;
    dlg.OnCommand(CommandRecord{IDOK, 0, nullptr});
    EXPECT_NE(dlg.result(), IDOK);
    EXPECT_FALSE(HasStoredPassword());
    EXPECT_FALSE(GetUsePassword());
    ASSERT_EQ(boxes.boxes.size(), 1);
    EXPECT_TRUE(boxes.LastText().contains(profile.FilePath(ProfileFile::Private)));

    profile.bFailWrites = false;
    // The same dialog is used again without retyping: a failed OK has to leave the entries in
    // place, so that a second one can succeed.
    dlg.OnCommand(CommandRecord{IDOK, 0, nullptr});
    EXPECT_EQ(dlg.result(), IDOK);
    EXPECT_TRUE(GetUsePassword());
    EXPECT_TRUE(VerifyPassword(QStringLiteral("Secret")));
}

} // namespace
