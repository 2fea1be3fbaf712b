// The notes editor: storing and closing, files as UTF-8 text both ways,
// search and replace (Replace All that must end), the dated entry, printing
// with page numbers into a PDF file, and the zoom over a Notes page's edit.
#include "DbFixture.h"
#include "SampleTable.h"
#include "support/FakeClock.h"
#include "support/GuiDriver.h"

#include "db/Blob.h"
#include "notes/NotesEditorReplaceDlg.h"
#include "notes/NotesEditorSettings.h"
#include "notes/RecordNotesDlg.h"
#include "notes/ZoomNotesDlg.h"
#include "framework/bars/SuperBar.h"
#include "framework/base/CommandIds.h"
#include "util/Date.h"
#include "util/Profile.h"
#include "util/Time.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

// Gives each test an editor that is created but not shown, so a test that looks at visibility has
// to call show() itself. Command sends an id through OnCommand.
class NotesEditorTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        // The tab in the title matters to two tests: one checks that it is replaced, the other
        // counts the resulting title on the printed pages.
        editor = std::make_unique<NotesEditDlg>(nullptr, QStringLiteral("Notes for\tAnn"), 32000, false);
        editor->Create();
    }
    NotesEdit& Edit() { return editor->GetEdit(); }
    void Command(unsigned id) { editor->OnCommand(CommandRecord{.id = id}); }
    NotesSearchRequest Request(const QString& find, const QString& replace, bool bDown = true)
    {
        // Only the two texts and the direction are set here; the other fields of the request keep
        // their defaults.
        NotesSearchRequest r;
        r.findText = find;
        r.replaceText = replace;
        r.bSearchDown = bDown;
        return r;
    }

    std::unique_ptr<NotesEditDlg> editor;
};

}  // namespace

TEST_F(NotesEditorTest, TheTitleKeepsNoControlCharacters)
{
    // The tab is turned into a space, not dropped, so the words stay apart.
    EXPECT_EQ(editor->windowTitle(), "Notes for Ann");
}

TEST_F(NotesEditorTest, SaveAsWritesTheTextAloneAndInsertFileReadsItBack)
{
    // These 18 characters take 23 bytes in UTF-8: two each for ü, ß and ö, three for the euro
    // sign. A file written in a one-byte encoding would fail the comparison below.
    const QString text = QStringLiteral("Grüße\naus Köln € 1");
    Edit().SetText(text);
    const QString path = Path("notes.txt");
    ASSERT_TRUE(editor->SaveTextTo(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_EQ(bytes, text.toUtf8());
    // The file holds the text alone, with no terminating zero after it.
    EXPECT_FALSE(bytes.contains('\0'));

    Edit().SetText("[]");
    // The caret stands between the brackets, so the insert with false must land there and give "["
    // + text + "]".
    Edit().SetSel(1, 1);
    ASSERT_TRUE(editor->InsertFileFrom(path, false));
    EXPECT_EQ(Edit().GetText(), "[" + text + "]");
    // With true the file goes after the whole text, behind the closing bracket, and not into the
    // brackets again.
    ASSERT_TRUE(editor->InsertFileFrom(path, true));
    EXPECT_EQ(Edit().GetText(), "[" + text + "]" + text);
}

TEST_F(NotesEditorTest, AFileThatWouldPassTheLimitIsRefused)
{
    const QString path = Path("big.txt");
    {
        // The inner scope closes the file, which flushes its bytes before the editor opens it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The limit applies to the sum: 31999 from the file and the 2 already in the edit make
        // 32001, one more than the 32000 allowed, though either text alone would fit.
        file.write(QByteArray(31999, 'x'));
    }
    Edit().SetText("ab");
    EXPECT_FALSE(editor->InsertFileFrom(path, true));
    EXPECT_EQ(Edit().GetText(), "ab");
    EXPECT_EQ(m_boxes.LastText(), "File is too large.  Cannot edit text larger than 32000 characters.");
    // A file that cannot be opened is refused with a message of its own, different from the one
    // for size.
    EXPECT_FALSE(editor->InsertFileFrom(Path("missing.txt"), true));
    EXPECT_EQ(m_boxes.LastText(), "Unable to open file \"" + Path("missing.txt") + "\".");
}

TEST_F(NotesEditorTest, ReplaceAllEndsWhenTheReplacementHoldsTheSearchText)
{
    // selStart is where the selected match begins, and count is the number of replacements that
    // ReplaceRequest returns.
    struct Case { const char* text; const char* find; const char* replace; bool bDown; int selStart;
                  const char* result; int count; };
    // The search has to go on beyond the text just inserted, or it would find its own replacement
    // for ever. In the first case the "a" at 0 becomes "aa", and the next match taken is the one
    // after the "b", not the second "a" of the replacement. Upwards the same holds from the other
    // side: starting at 8, the search goes on before the inserted text. It does not wrap round
    // either, so a downward start at the last match replaces that one alone.
    const Case cases[] = {
        {"a b a b a", "a", "aa", true, 0, "aa b aa b aa", 3},
        {"a b a b a", "a", "aa", false, 8, "aa b aa b aa", 3},
        {"a b a b a", "a", "ba", false, 8, "ba b ba b ba", 3},
        {"abc abc", "abc", "xabcx", true, 0, "xabcx xabcx", 2},
        {"abc abc", "abc", "xabcx", false, 4, "xabcx xabcx", 2},
        {"x a a", "a", "aa", true, 2, "x aa aa", 2},
        {"a x a", "a", "b", true, 4, "a x b", 1},   // nothing before the start
        {"A a", "a", "aa", true, 0, "aa aa", 2},    // case ignored
    };
    for (const Case& c : cases) {
        Edit().SetText(QString::fromUtf8(c.text));
        const int n = QString::fromUtf8(c.find).size();
        // The selection covers the match at selStart, so that the request replaces at once. With a
        // bare caret the request would only find and select the match.
        Edit().SetSel(c.selStart, c.selStart + n);
        EXPECT_EQ(editor->ReplaceRequest(Request(c.find, c.replace, c.bDown), true), c.count) << c.text << c.replace;
        EXPECT_EQ(Edit().GetText(), QString::fromUtf8(c.result)) << c.text << " " << c.replace << " " << c.bDown;
    }
}

TEST_F(NotesEditorTest, ReplaceFirstSelectsThenReplacesAndEqualTextsDoNothing)
{
    Edit().SetText("one two one");
    Edit().SetSel(0, 0);
    // Only a caret is set, so this call finds and selects the first "one", changes nothing and
    // returns 0.
    EXPECT_EQ(editor->ReplaceRequest(Request("one", "1"), false), 0);
    EXPECT_EQ(Edit().GetSelText(), "one");
    // Now the selection is a match: it is replaced, and the search moves on to the next one.
    EXPECT_EQ(editor->ReplaceRequest(Request("one", "1"), false), 1);
    EXPECT_EQ(Edit().GetText(), "1 two one");
    EXPECT_EQ(Edit().GetSelText(), "one");   // the next one is selected
    // The second "one" stood at 8; the replacement is two characters shorter than the text it
    // replaced, so it is now at 6.
    EXPECT_EQ(Edit().GetSelStart(), 6);
    EXPECT_EQ(editor->ReplaceRequest(Request("one", "one"), true), 0);
    EXPECT_EQ(Edit().GetText(), "1 two one");
    // The stored text is still the "1" of the earlier requests: the request with equal texts did
    // not store its "one".
    EXPECT_EQ(GetIniString("Notes", "ReplaceText"), "1");
}

TEST_F(NotesEditorTest, FindNextTakesAShortSelectionAndSaysWhenNothingIsFound)
{
    Edit().SetText("alpha beta alpha");
    // The selected "alpha" becomes the search text, and the search starts behind it, so the match
    // found is the one at 11 and not the selection itself.
    Edit().SetSel(0, 5);
    Command(kCmdFindNext);
    EXPECT_EQ(Edit().GetSelStart(), 11);
    EXPECT_EQ(NotesEditorSettings::Shared().findText, "alpha");
    Edit().SetSel(0, 0);
    EXPECT_FALSE(editor->FindNextRequest(Request("gamma", "")));
    EXPECT_EQ(m_boxes.LastText(), "Text \"gamma\" was not found.");
}

TEST_F(NotesEditorTest, DateTimeStartsANewEntryAtTheTopAndF4InsertsAtTheCaret)
{
    // The clock is faked before the stamp is built, so that the stamp expected here and the one
    // the editor makes come from the same time.
    FakeClock clock;
    const QString stamp = Date().FormatShort() + u' ' + Time().Format(false) + u' ';
    Edit().SetText("abc");
    Edit().SetSel(3, 3);
    Command(kCmdInsertDateTime);
    // The caret at 3 is ignored: the entry goes to the top, and its two line breaks leave an empty
    // line before the older text.
    EXPECT_EQ(Edit().GetText(), stamp + "\n\nabc");
    Edit().SetText("abc");
    Edit().SetSel(1, 1);
    QKeyEvent f4(QEvent::KeyPress, Qt::Key_F4, Qt::NoModifier);
    // sendEvent delivers the key before it returns, so the event may live on the stack and the
    // text can be checked on the next line. F4 adds the stamp alone, without line breaks.
    QCoreApplication::sendEvent(Edit().Widget(), &f4);
    EXPECT_EQ(Edit().GetText(), "a" + stamp + "bc");
}

TEST_F(NotesEditorTest, PrintsEveryPageWithItsNumber)
{
    if (QStandardPaths::findExecutable("pdfinfo").isEmpty() || QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "pdfinfo and pdftotext are needed to read the PDF back";
    QStringList lines;
    // Enough lines to need more than one page. The exact number depends on the page layout, so it
    // is read back from the PDF below.
    for (int i = 1; i <= 150; ++i)
        lines << QStringLiteral("Line %1 of the notes").arg(i);
    Edit().SetText(lines.join(u'\n'));
    const QString pdf = Path("notes.pdf");
    ASSERT_TRUE(editor->PrintText(pdf));

    QProcess info;
    info.start("pdfinfo", {pdf});
    ASSERT_TRUE(info.waitForFinished(30000));
    const QString out = QString::fromUtf8(info.readAllStandardOutput());
    const qsizetype at = out.indexOf("Pages:");
    ASSERT_GE(at, 0) << out.toStdString();
    // "Pages:" has six characters, so the number is what follows it up to the line break, without
    // the padding. If it cannot be read, toInt gives 0 and the check for at least two pages fails.
    const int pages = out.mid(at + 6).section(u'\n', 0, 0).trimmed().toInt();
    EXPECT_GE(pages, 2);

    QProcess text;
    // The "-" makes pdftotext write to standard output instead of a file.
    text.start("pdftotext", {pdf, "-"});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    for (int page = 1; page <= pages; ++page)
        EXPECT_TRUE(printed.contains(QStringLiteral("Page %1").arg(page))) << page;
    // No number may run past the end: with three pages, "Page 4" must not occur.
    EXPECT_FALSE(printed.contains(QStringLiteral("Page %1").arg(pages + 1)));
    EXPECT_TRUE(printed.contains("Line 1 of the notes"));
    EXPECT_TRUE(printed.contains("Line 150 of the notes"));
    // The title without its tab appears exactly once on each page. The printed lines do not
    // contain it, so they cannot add to the count.
    EXPECT_EQ(printed.count("Notes for Ann"), pages);
}

TEST_F(NotesEditorTest, AnEmptyTextPrintsOnePage)
{
    if (QStandardPaths::findExecutable("pdfinfo").isEmpty())
        GTEST_SKIP() << "pdfinfo is needed to read the PDF back";
    const QString pdf = Path("empty.pdf");
    ASSERT_TRUE(editor->PrintText(pdf));
    QProcess info;
    info.start("pdfinfo", {pdf});
    ASSERT_TRUE(info.waitForFinished(30000));
    // The line break in the pattern keeps a count such as 10 or 12 from passing as 1.
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression("Pages:\\s+1\\n")));
}

namespace {

// Holds an open table standing on a record whose blob 0 contains "old notes".
class RecordNotesTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        table.SetName(table.GetDefaultName(), SampleTable::kUid, SampleTable::kNotes);
        ASSERT_TRUE(table.Open());
        ASSERT_EQ(table.GetRecord().Read(), kDbOk);
        ASSERT_EQ(Blob(table.GetRecord(), 0).SetText("old notes"), kDbOk);
    }
    QString Stored()
    {
        // A record of its own is read afresh, so the answer is what the table holds and not what
        // the record used by the editor has in memory.
        Record rec(table);
        EXPECT_EQ(rec.Read(), kDbOk);
        return Blob(rec, 0).GetText();
    }
    SampleTable table;
};

}  // namespace

TEST_F(RecordNotesTest, ClosingAModifiedEditorAsksWhetherToSave)
{
    // No closes and drops the change, Cancel keeps the editor open with nothing stored, and Yes
    // stores first and then closes.
    struct Case { int answer; bool bClosed; bool bSaved; const char* stored; };
    for (const Case c : {Case{IDNO, true, false, "old notes"}, Case{IDCANCEL, false, false, "old notes"},
                         Case{IDYES, true, true, "new notes"}}) {
        RecordNotesDlg editor(nullptr, Blob(table.GetRecord(), 0), QString(), 32000, false);
        editor.Create();
        // The dialog has to be visible first, because the test tells closed from open by
        // isVisible().
        editor.show();
        EXPECT_EQ(editor.GetEdit().GetText(), "old notes");
        editor.GetEdit().SetText("new notes");
        // Set explicitly, so the question does not depend on whether SetText marks the text as
        // modified.
        editor.GetEdit().SetModified(true);
        // The answer must be queued before the command, since the question is asked inside
        // OnCommand.
        m_boxes.answers = {c.answer};
        editor.OnCommand(CommandRecord{.id = IDCANCEL});
        EXPECT_EQ(m_boxes.LastText(), "The text has been modified.  Save changes before closing?");
        EXPECT_EQ(!editor.isVisible(), c.bClosed) << c.answer;
        EXPECT_EQ(editor.IsSaved(), c.bSaved) << c.answer;
        EXPECT_EQ(Stored(), QString::fromLatin1(c.stored)) << c.answer;
        // Puts the old text back, so each case starts from the same record whatever the one before
        // it stored.
        ASSERT_EQ(Blob(table.GetRecord(), 0).SetText("old notes"), kDbOk);
    }
}

TEST(ZoomNotesTest, TheZoomedEditorSharesThePageText)
{
    // The order of declaration matters: locals are destroyed in reverse, so the zoom dialog goes
    // before the edit it writes to, and the edit before its parent widget.
    QWidget page;
    auto pageEdit = std::make_unique<NotesEdit>();
    pageEdit->Create(&page, 13021, 32000, true);
    pageEdit->SetText("page text");
    // Cleared so that the modified flag checked at the end can only have been set by Store.
    pageEdit->SetModified(false);

    ZoomNotesDlg zoom(nullptr, *pageEdit, QString(), 32000);
    zoom.Create();
    EXPECT_EQ(zoom.GetEdit().GetText(), "page text");
    zoom.GetEdit().SetText("edited in the editor");
    ASSERT_TRUE(zoom.Store());
    EXPECT_EQ(pageEdit->GetText(), "edited in the editor");
    EXPECT_TRUE(pageEdit->IsModified());
    EXPECT_TRUE(zoom.IsSaved());
}

TEST_F(NotesEditorTest, TheReplaceDialogDrivesTheEditorAndStaysOpen)
{
    Edit().SetText("cat and cat");
    Edit().SetSel(0, 0);
    NotesSearchRequest initial;
    initial.findText = "cat";
    NotesEditorReplaceDlg dialog(*editor, initial);
    dialog.Create();
    dialog.show();
    auto* replaceWith = qobject_cast<QComboBox*>(dialog.Item(NotesEditorReplaceDlg::kIdReplaceText));
    ASSERT_NE(replaceWith, nullptr);
    // Replace All is disabled until the replacement text is typed.
    EXPECT_FALSE(dialog.Item(NotesEditorReplaceDlg::kIdReplaceAll)->isEnabled());
    TypeText(replaceWith->lineEdit(), "dog cat");
    EXPECT_TRUE(dialog.Item(NotesEditorReplaceDlg::kIdReplaceAll)->isEnabled());
    // The first Replace All finds the first occurrence, the second replaces from it.
    dialog.OnCommand(CommandRecord{.id = NotesEditorReplaceDlg::kIdReplaceAll});
    EXPECT_EQ(Edit().GetSelText(), "cat");
    dialog.OnCommand(CommandRecord{.id = NotesEditorReplaceDlg::kIdReplaceAll});
    // The first "cat" becomes "dog cat", and the search goes on at 7, behind it. The next match is
    // therefore the original second word, and the "cat" inside the replacement is left alone.
    EXPECT_EQ(Edit().GetText(), "dog cat and dog cat");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(qobject_cast<QAbstractButton*>(dialog.Item(NotesEditorFindDlg::kIdFromCursor))->isChecked());
}

TEST_F(NotesEditorTest, TheFindDialogEndsWhenItFinds)
{
    Edit().SetText("one two");
    NotesSearchRequest initial;
    initial.findText = "two";
    NotesEditorFindDlg dialog(*editor, initial);
    dialog.Create();
    dialog.show();
    // One successful Find Next closes this dialog, whereas the replace dialog stays open for
    // further steps.
    dialog.OnCommand(CommandRecord{.id = NotesEditorFindDlg::kIdFindNext});
    EXPECT_EQ(Edit().GetSelStart(), 4);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(NotesEditorTest, TheToolBarFollowsItsSettingAndSaveWaitsForAChange)
{
    editor->show();
    SuperBar* bar = editor->GetToolBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    Command(NotesEditDlg::kCmdShowToolbar);
    EXPECT_FALSE(bar->isVisible());
    // The choice is written as soon as the bar is toggled. The default of -1 tells a stored 0 from
    // a missing entry.
    EXPECT_EQ(GetIniInt("Notes", "Toolbar", -1), 0);

    CommandUI save{.id = kCmdSave};
    editor->OnUpdateCommand(save);
    EXPECT_FALSE(save.enabled);
    Edit().SetText("x");
    Edit().SetModified(true);
    // The same CommandUI is passed again with enabled still false, so the update has to switch it
    // on and not merely leave it alone.
    editor->OnUpdateCommand(save);
    EXPECT_TRUE(save.enabled);
}
