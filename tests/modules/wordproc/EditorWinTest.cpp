// The editor window: its layout, files, formatting, find and replace, and
// the faults of the old behaviour built sound (a failed load keeps the
// document, Save As names the window only after the save).
#include "EditorFixture.h"

#include "framework/base/ControlId.h"
#include "modules/wordproc/EditorSpellSource.h"
#include "modules/wordproc/WordProcessorSettings.h"
#include "framework/base/WinMessageEvent.h"
#include "framework/mdi/MenuResource.h"
#include "modules/wordproc/RibbonWin.h"
#include "modules/wordproc/PictureOptionsDlg.h"
#include "modules/wordproc/TabsDlg.h"
#include "platform/richtext/RichTextFile.h"
#include "platform/richtext/RichTextProperties.h"

#include <QApplication>
#include <QClipboard>
#include <QAbstractButton>
#include <QTest>
#include <QTimer>
#include <QLocale>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QComboBox>
#include <QMenu>
#include <QToolButton>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>

namespace {

// Exercises an editor window against scripted surroundings and checks what the user would see or
// find stored. A test queues its answers first, file names and document info in questions and
// button ids in boxes.answers, then calls the editor or routes a command, and finally compares the
// text, the message boxes, the profile, the document log or the saved file. Profile values that
// shape the window are written before OpenWindow. Modal dialogs block their caller, so the tests
// that open one through the editor start a zero timer beforehand, which presses the buttons from
// inside the dialog's own event loop.
class EditorWinTest : public EditorFixture {};

TEST_F(EditorWinTest, ToolWindowsStackAboveTheEditor)
{
    // This must come before OpenWindow, since the window takes the ruler's state from the profile
    // as it opens.
    ASSERT_TRUE(profile.Write(ProfileFile::Private, "Editor", "RulerVisible", "0"));
    OpenWindow();
    QWidget* tabulator = FindControl(view.get(), EditorWin::kTabulatorId);
    QWidget* ribbon = FindControl(view.get(), EditorWin::kRibbonId);
    ASSERT_TRUE(tabulator && ribbon);
    EXPECT_EQ(ribbon->geometry(), QRect(0, 0, 800, 32));
    EXPECT_EQ(tabulator->y(), 32);
    // The ribbon takes 32 pixels and the tabulator bar 16, so the editor starts at 48 and gets the
    // remaining 552 of the 600.
    EXPECT_EQ(Editor().y(), 48);
    EXPECT_EQ(Editor().height(), 600 - 48);
    // Showing the ruler again puts it between them and saves the profile.
    Editor().ShowBar(1, true);
    EXPECT_EQ(tabulator->y(), 48);
    // The ruler adds 16 pixels above the tabulator bar, moving that from 32 to 48 and the editor
    // from 48 to 64.
    EXPECT_EQ(Editor().y(), 64);
    // The view is still open here, so the new state is stored when the bar is shown and does not
    // wait for the close.
    EXPECT_EQ(profile.Read(ProfileFile::Private, "Editor", "RulerVisible"), QStringLiteral("1"));
}

TEST_F(EditorWinTest, AFileThatCannotBeReadKeepsTheDocument)
{
    OpenWindow();
    WriteFile(QStringLiteral("good.rtf"), R"({\rtf1 good text})");
    WriteFile(QStringLiteral("bad.rtf"), "not rtf at all");
    WriteFile(QStringLiteral("OLD.HED"), "whatever");
    // A good document has to be loaded first, or there would be no text and no file name for the
    // failing loads to preserve.
    ASSERT_TRUE(Editor().LoadFile(Path(QStringLiteral("good.rtf")), false));
    struct Case {
        QString name;
        QString message;
    };
    // Three different failures: content that is not RTF, a file type refused with its own message,
    // and a path that does not exist.
    const Case cases[] = {
        {QStringLiteral("bad.rtf"), QStringLiteral("Not an RTF file.")},
        {QStringLiteral("OLD.HED"), QStringLiteral("\"OLD.HED\" is a HED file, which the Word Processor cannot read.  "
                                                   "Save the document as RTF first.")},
        {QStringLiteral("missing.rtf"), QStringLiteral("Error while reading file.")},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so a message left by the case before cannot satisfy the check.
        boxes.boxes.clear();
        EXPECT_FALSE(Editor().LoadFile(Path(c.name), false));
        EXPECT_EQ(Editor().toPlainText(), QStringLiteral("good text"));
        EXPECT_EQ(Editor().FileName(), Path(QStringLiteral("good.rtf")));
        EXPECT_EQ(boxes.LastText(), c.message);
    }
}

TEST_F(EditorWinTest, ADamagedFileIsShownAsFarAsItReads)
{
    OpenWindow();
    // Both groups are left open at the end of the file. The text read so far, "half a " and the
    // bold "lett", is kept, and the load counts as a success although the read error is reported.
    // A file that is not RTF at all returns false instead.
    WriteFile(QStringLiteral("cut.rtf"), R"({\rtf1 half a {\b lett)");
    EXPECT_TRUE(Editor().LoadFile(Path(QStringLiteral("cut.rtf")), false));
    EXPECT_EQ(Editor().toPlainText(), QStringLiteral("half a lett"));
    EXPECT_EQ(boxes.LastText(), QStringLiteral("Error while reading file."));
}

TEST_F(EditorWinTest, SaveAsNamesTheWindowOnlyAfterTheSave)
{
    OpenWindow();
    Editor().insertPlainText(QStringLiteral("letter"));
    // The folder does not exist, so the failure comes from writing and not from the question, and
    // the name is already chosen by then.
    questions.files = {Path(QStringLiteral("no/such/dir/L.RTF"))};
    EXPECT_FALSE(Editor().SaveAs());
    EXPECT_TRUE(Editor().FileName().isEmpty());
    EXPECT_TRUE(Editor().document()->isModified());
    EXPECT_EQ(boxes.LastText(), QStringLiteral("Error while writing file."));
    EXPECT_EQ(view->Caption(), QStringLiteral("Word Processor - UNTITLED"));

    questions.files = {Path(QStringLiteral("L.RTF"))};
    // An empty summary answers the document info question that a first save asks.
    questions.info = RichText::Summary{};
    EXPECT_TRUE(Editor().SaveAs());
    EXPECT_EQ(Editor().FileName(), Path(QStringLiteral("L.RTF")));
    EXPECT_FALSE(Editor().document()->isModified());
    EXPECT_EQ(view->Caption(), QStringLiteral("Word Processor - ") + Path(QStringLiteral("L.RTF")));
    // The remembered last file follows the successful save as well, while the window is still
    // open.
    EXPECT_EQ(GetEditorLastFileName(), Path(QStringLiteral("L.RTF")));
}

TEST_F(EditorWinTest, FirstSaveAsksForTheDocumentInfoOnceAndEntersIt)
{
    OpenWindow();
    Editor().insertPlainText(QStringLiteral("letter"));
    questions.files = {Path(QStringLiteral("A.RTF"))};
    // Each field gets its own value, so a mix-up between summary and log fields would show. The
    // subject ends up in userText, the keywords in userList1 and the author in userList2.
    questions.info = RichText::Summary{QStringLiteral("Title"), QStringLiteral("Subject"), QStringLiteral("Ann"),
                                       QStringLiteral("keys"), QStringLiteral("notes"),
                                       QDateTime(QDate(2026, 12, 19), QTime(10, 30))};
    ASSERT_TRUE(Editor().Save());
    EXPECT_EQ(questions.infoAsked, 1);
    // Asserted before front() is used, which is undefined on an empty vector.
    ASSERT_EQ(log.entries.size(), 1u);
    const DocumentLogEntry& entry = log.entries.front();
    EXPECT_EQ(entry.path, Path(QStringLiteral("A.RTF")));
    EXPECT_EQ(entry.description, QStringLiteral("Title"));
    // The log takes just the day; the time of 10:30 is dropped.
    EXPECT_EQ(entry.userDate, QDate(2026, 12, 19));
    EXPECT_EQ(entry.userText, QStringLiteral("Subject"));
    EXPECT_EQ(entry.userList1, QStringLiteral("keys"));
    EXPECT_EQ(entry.userList2, QStringLiteral("Ann"));
    EXPECT_EQ(entry.notes, QStringLiteral("notes"));
    // A second Save asks nothing more; the summary is in the file.
    Editor().insertPlainText(QStringLiteral("!"));
    ASSERT_TRUE(Editor().Save());
    EXPECT_EQ(questions.infoAsked, 1);
    // The file is read into a separate document, so the title must come from the disk and not from
    // the editor's memory.
    QTextDocument read;
    ASSERT_EQ(RichText::LoadRtfFile(Path(QStringLiteral("A.RTF")), read), RichText::FileStatus::Ok);
    EXPECT_EQ(RichText::GetSummary(read).title, QStringLiteral("Title"));
}

TEST_F(EditorWinTest, TitleOnlyEntersTheDescriptionAlone)
{
    ASSERT_TRUE(profile.Write(ProfileFile::Private, "Word Processor", "AddTitleOnly", "1"));
    OpenWindow();
    questions.files = {Path(QStringLiteral("B.RTF"))};
    // Subject and author are filled in on purpose: their absence from the log entry then comes
    // from the setting and not from empty input.
    questions.info = RichText::Summary{QStringLiteral("Only"), QStringLiteral("S"), QStringLiteral("A"), {}, {}, {}};
    ASSERT_TRUE(Editor().Save());
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries.front().description, QStringLiteral("Only"));
    // The fields are unset, which differs from being set to an empty string.
    EXPECT_FALSE(log.entries.front().userText.has_value());
    EXPECT_FALSE(log.entries.front().notes.has_value());
}

TEST_F(EditorWinTest, CancellingTheSaveQuestionOfOpenShowsNoOpenDialog)
{
    OpenWindow();
    Editor().insertPlainText(QStringLiteral("unsaved"));
    // The inserted text makes the document modified, so Open first asks whether to save, and this
    // is the answer it gets.
    boxes.answers = {IDCANCEL};
    Editor().Open();
    EXPECT_TRUE(questions.asked.empty());
    EXPECT_EQ(Editor().toPlainText(), QStringLiteral("unsaved"));
    EXPECT_EQ(boxes.LastText(), QStringLiteral("Save changes in 'UNTITLED'?"));
}

TEST_F(EditorWinTest, CtrlSAsksForANameAndSTypesALetter)
{
    OpenWindow();
    // The plain key carries the text "s" as a typed letter would, while the Ctrl key event carries
    // none. The editor has to tell them apart by the modifier.
    QKeyEvent plain(QEvent::KeyPress, Qt::Key_S, Qt::NoModifier, QStringLiteral("s"));
    QCoreApplication::sendEvent(&Editor(), &plain);
    EXPECT_EQ(Editor().toPlainText(), QStringLiteral("s"));
    EXPECT_TRUE(questions.asked.empty());
    QKeyEvent ctrl(QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier);
    QCoreApplication::sendEvent(&Editor(), &ctrl);
    ASSERT_EQ(questions.asked.size(), 1u);
    // The document has no name yet, so Ctrl+S turns into the Save As question.
    EXPECT_EQ(questions.asked.front(), EditorQuestions::FileUse::SaveAs);
}

TEST_F(EditorWinTest, DroppedFilesLoadTheFirstRtf)
{
    OpenWindow();
    WriteFile(QStringLiteral("A.TXT"), "text");
    WriteFile(QStringLiteral("B.RTF"), R"({\rtf1 bee})");
    // The drag and drop events hold just a pointer to this data, so it has to outlive both of
    // them.
    QMimeData data;
    // The text file stands first so that both complaints appear: two files were dropped, and one
    // of them is not RTF. B.RTF is loaded all the same.
    data.setUrls({QUrl::fromLocalFile(Path(QStringLiteral("A.TXT"))), QUrl::fromLocalFile(Path(QStringLiteral("B.RTF")))});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Sent to the viewport, because a scroll area receives its drag events there and not on the
    // outer widget.
    QCoreApplication::sendEvent(Editor().viewport(), &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Editor().viewport(), &drop);
    // The list comparison fixes the number and the order of the messages too.
    EXPECT_EQ(BoxTexts(), (QStringList{QStringLiteral("Only one file can be dropped on the Word Processor.  Press OK "
                                                      "to edit the first file."),
                                       QStringLiteral("Only RTF files can be dropped on the Word Processor.")}));
    EXPECT_EQ(Editor().toPlainText(), QStringLiteral("bee"));
}

TEST_F(EditorWinTest, RestoreLastFileThatIsGoneStartsUntitled)
{
    ASSERT_TRUE(profile.Write(ProfileFile::Private, "Word Processor", "RestoreLastFile", "1"));
    ASSERT_TRUE(profile.Write(ProfileFile::Private, "Editor", "LastFileName", Path(QStringLiteral("gone.rtf"))));
    OpenWindow();
    EXPECT_TRUE(Editor().FileName().isEmpty());
    // The stored name is cleared along with the failed restore, so the next window does not try
    // the missing file again.
    EXPECT_EQ(GetEditorLastFileName(), QString());

    // Closing a window stores its file as the last one; then another is set.
    view.reset();
    WriteFile(QStringLiteral("here.rtf"), R"({\rtf1 restored})");
    SetEditorLastFileName(Path(QStringLiteral("here.rtf")));
    OpenWindow();
    EXPECT_EQ(Editor().toPlainText(), QStringLiteral("restored"));
    EXPECT_EQ(Editor().FileName(), Path(QStringLiteral("here.rtf")));
}

TEST_F(EditorWinTest, SuperscriptAndUnderscriptExcludeEachOther)
{
    OpenWindow();
    Editor().ToggleAttribute(EditorWin::kSubscript);
    // The whole attribute mask is compared, so the superscript check below also proves that the
    // subscript bit has gone.
    EXPECT_EQ(Editor().Attributes(), EditorWin::kSubscript);
    Editor().ToggleAttribute(EditorWin::kSuperscript);
    EXPECT_EQ(Editor().Attributes(), EditorWin::kSuperscript);
    Editor().ToggleAttribute(EditorWin::kSuperscript);
    EXPECT_EQ(Editor().Attributes(), 0);
    Editor().ToggleAttribute(EditorWin::kBold);
    Editor().ToggleAttribute(EditorWin::kItalic);
    // Typing takes over the toggled attributes, and the character format read back is that of the
    // inserted text.
    Editor().insertPlainText(QStringLiteral("x"));
    EXPECT_EQ(Editor().currentCharFormat().fontWeight(), QFont::Bold);
    EXPECT_TRUE(Editor().currentCharFormat().fontItalic());
    // Clears bold and italic in one call, where ToggleAttribute changes one attribute at a time.
    Editor().SetAttributes(0);
    EXPECT_EQ(Editor().Attributes(), 0);
}

TEST_F(EditorWinTest, ReplaceAllGoesOnAfterEachReplacement)
{
    OpenWindow();
    struct Case {
        const char* text;
        const char* find;
        const char* replacement;
        bool bBackward;
        const char* result;
        int count;
    };
    // Replacements that contain the search text would be found again without end if the search did
    // not go on past them. For "a a a" the first step gives "aa a a", and the search continues at
    // position 2 and finds the next "a" at 3. In the third case "Cat" is replaced too, since the
    // search ignores case.
    const Case cases[] = {
        {"a a a", "a", "aa", false, "aa aa aa", 3},
        {"a a a", "a", "aa", true, "aa aa aa", 3},
        {"cat Cat", "cat", "dog cat", false, "dog cat dog cat", 2},
        {"none here", "x", "y", false, "none here", 0},
    };
    for (const Case& c : cases) {
        Editor().setPlainText(QString::fromLatin1(c.text));
        QTextCursor cursor = Editor().textCursor();
        // The replacing runs from the caret in the chosen direction, so a backward run has to
        // begin at the end to reach the whole text.
        cursor.movePosition(c.bBackward ? QTextCursor::End : QTextCursor::Start);
        Editor().setTextCursor(cursor);
        EXPECT_EQ(Editor().ReplaceAll(QString::fromLatin1(c.find), QString::fromLatin1(c.replacement), false, c.bBackward),
                  c.count)
            << c.text;
        EXPECT_EQ(Editor().toPlainText(), QString::fromLatin1(c.result)) << c.text;
    }
}

TEST_F(EditorWinTest, FindNextWithoutTextOpensFindAndFailedSearchStartsAnew)
{
    OpenWindow();
    // The search text is static and outlives a window, so one left by an earlier test would keep
    // FindNext from asking.
    EditorWin::FindText().clear();
    Editor().setPlainText(QStringLiteral("one two one"));
    questions.search = EditorQuestions::Search{QStringLiteral("one"), QString()};
    Editor().FindNext();
    EXPECT_EQ(questions.searchAsked, std::vector<bool>{false});
    EXPECT_EQ(Editor().textCursor().selectedText(), QStringLiteral("one"));
    // After a hit the flag is off, so the next search goes on from the caret and does not find the
    // same word again.
    EXPECT_FALSE(EditorWin::SearchOptions() & EditorWin::kFromStart);
    Editor().FindNext();
    // In "one two one" the second "one" starts at index 8.
    EXPECT_EQ(Editor().textCursor().selectionStart(), 8);
    Editor().FindNext();   // nothing after the last: reported, and the next starts anew
    EXPECT_EQ(boxes.LastText(), QStringLiteral("Search expression not found."));
    EXPECT_TRUE(EditorWin::SearchOptions() & EditorWin::kFromStart);
    Editor().FindNext();
    // The flag set by the failed search brings this one back to the first word.
    EXPECT_EQ(Editor().textCursor().selectionStart(), 0);
    EXPECT_EQ(profile.Read(ProfileFile::Private, "Editor", "FindText"), QStringLiteral("one"));
}

TEST_F(EditorWinTest, InsertPageNumberPlacesTheFieldAndALineBreak)
{
    OpenWindow();
    RouteCommand({10487, 0, nullptr}, &Editor());
    const QTextBlock first = Editor().document()->firstBlock();
    EXPECT_EQ(first.text(), QStringLiteral("{Page}"));
    ASSERT_TRUE(first.next().isValid());
    EXPECT_EQ(Editor().textCursor().block(), first.next());
    QTextCursor at(first);
    // A cursor reports the format of the character before it, so position 1 reads the first
    // character of the field.
    at.setPosition(1);
    EXPECT_EQ(at.charFormat().property(RichText::kMergeFieldName).toString(), QStringLiteral("Page"));
    // Text typed after the field must not carry the field property, or it would become part of the
    // field.
    EXPECT_FALSE(Editor().currentCharFormat().hasProperty(RichText::kMergeFieldName));
}

TEST_F(EditorWinTest, SpellingNeverTouchesTheClipboardAndGoesInPiecesOfLines)
{
    OpenWindow();
    // A marker text: if the spelling source copied through the clipboard, the comparison at the
    // end would fail.
    QGuiApplication::clipboard()->setText(QStringLiteral("keep me"));
    QString text;
    // The loop counts lines for their numbers but stops on length, giving at least 40000
    // characters in whole lines.
    for (int line = 0; text.size() < 40000; ++line)
        text += QStringLiteral("line %1 with some words in it\n").arg(line);
    Editor().setPlainText(text);
    EditorSpellSource source(Editor());
    QString all;
    // An empty piece marks the end of the text, so no piece before that may be empty.
    for (QString piece = source.GetText(); !piece.isEmpty(); piece = source.GetNextText()) {
        EXPECT_LE(piece.size(), EditorSpellSource::kPieceLimit);
        // A piece breaks just at line ends, so no word is split between two of them.
        EXPECT_TRUE(piece.endsWith(QStringLiteral("\r\n")));
        all += piece;
    }
    all.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // The text ends with a line feed, which leaves an empty last paragraph. That paragraph yields
    // a line end of its own, hence one line feed more than was put in.
    EXPECT_EQ(all, text + u'\n');   // the last, empty paragraph too
    source.RestoreSel();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("keep me"));
}

TEST_F(EditorWinTest, CloseAsksToSaveAndCancelKeepsTheWindow)
{
    OpenWindow();
    Editor().insertPlainText(QStringLiteral("x"));
    boxes.answers = {IDCANCEL};
    // A result other than zero refuses the close and zero allows it. Cancel refuses, while No
    // gives up the changes and lets the view close.
    EXPECT_NE(SendWinMessage(view.get(), kMsgMayViewClose), 0);
    boxes.answers = {IDNO};
    EXPECT_EQ(SendWinMessage(view.get(), kMsgMayViewClose), 0);
}

TEST_F(EditorWinTest, MenuStatesFollowTheEditor)
{
    OpenWindow();
    // Returns the enabled state first and the checked state second, from a fresh CommandUI, so
    // nothing carries over between queries.
    const auto state = [&](unsigned id) {
        CommandUI ui;
        ui.id = id;
        EXPECT_TRUE(view->OnUpdateCommand(ui)) << id;
        return std::pair(ui.enabled, ui.checked);
    };
    EXPECT_FALSE(state(10335).first);   // Cut: no selection
    EXPECT_FALSE(state(10334).first);   // Undo: nothing to undo
    Editor().insertPlainText(QStringLiteral("abc"));
    Editor().selectAll();
    // The selection enables Cut and the insertion enables Undo, both of which were off in the
    // empty editor.
    EXPECT_TRUE(state(10335).first);
    EXPECT_TRUE(state(10334).first);
    RouteCommand({10347, 0, nullptr}, &Editor());   // Bold
    EXPECT_TRUE(state(10347).second);
    RouteCommand({10357, 0, nullptr}, &Editor());   // Centered
    EXPECT_TRUE(state(10357).second);
    // Alignments exclude one another, so centering must leave this one unchecked.
    EXPECT_FALSE(state(10356).second);
    RouteCommand({10355, 0, nullptr}, &Editor());   // Double
    EXPECT_TRUE(state(10355).second);
    EXPECT_FALSE(state(10329).first);   // Fax: no fax software
    EXPECT_TRUE(state(10366).second);   // the ribbon is shown
}

} // namespace

namespace {

TEST_F(EditorWinTest, InsertPictureKeepsThePictureThroughTheFile)
{
    OpenWindow();
    // The sides differ in length, so an image that came back with width and height swapped would
    // be noticed.
    QImage image(12, 6, QImage::Format_RGB32);
    image.fill(Qt::green);
    ASSERT_TRUE(image.save(Path(QStringLiteral("p.png"))));
    // The name looks like a picture, so the refusal has to come from the content.
    WriteFile(QStringLiteral("not.png"), "garbage");
    questions.files = {Path(QStringLiteral("not.png"))};
    EXPECT_FALSE(Editor().InsertPicture());
    EXPECT_EQ(boxes.LastText(), QStringLiteral("Not a valid file."));
    // The answers are used up in order: InsertPicture takes the picture and SaveAs takes the
    // target.
    questions.files = {Path(QStringLiteral("p.png")), Path(QStringLiteral("P.RTF"))};
    ASSERT_TRUE(Editor().InsertPicture());
    ASSERT_TRUE(Editor().SaveAs());
    // Loading the saved file replaces the document, so the image checked below has to come out of
    // the RTF.
    ASSERT_TRUE(Editor().LoadFile(Path(QStringLiteral("P.RTF")), false));
    QTextCursor at(Editor().document());
    // The picture is a single character at position 0, and position 1 reads the format of the
    // character before it.
    at.setPosition(1);
    const QTextImageFormat format = at.charFormat().toImageFormat();
    ASSERT_TRUE(format.isValid());
    // The format holds a name, and the pixels lie under that name in the document's resources.
    // Both parts must survive for the size to match.
    EXPECT_EQ(Editor().document()->resource(QTextDocument::ImageResource, QUrl(format.name())).value<QImage>().size(),
              QSize(12, 6));
}

} // namespace

namespace {

TEST_F(EditorWinTest, TheRibbonSetsAndShowsTheCaretFormat)
{
    OpenWindow();
    QWidget* ribbon = FindControl(view.get(), EditorWin::kRibbonId);
    ASSERT_NE(ribbon, nullptr);
    auto* bold = FindControlAs<QToolButton>(ribbon, RibbonWin::kIdBold);
    auto* centre = FindControlAs<QToolButton>(ribbon, RibbonWin::kIdCentre);
    auto* size = FindControlAs<QComboBox>(ribbon, RibbonWin::kIdSize);
    ASSERT_TRUE(bold && centre && size);
    // The buttons are pressed before there is text, so the formats must stick to the caret and
    // apply to what is inserted next.
    bold->click();
    centre->click();
    Editor().insertPlainText(QStringLiteral("shout"));
    EXPECT_EQ(Editor().currentCharFormat().fontWeight(), QFont::Bold);
    EXPECT_EQ(Editor().Alignment(), 2);
    size->setCurrentText(QStringLiteral("18"));
    // Setting the text from code does not emit textActivated, the signal for a choice by the user,
    // so it is emitted by hand.
    emit size->textActivated(QStringLiteral("18"));
    EXPECT_EQ(Editor().currentCharFormat().fontPointSize(), 18);
    // The ribbon follows the caret into plain text.
    QTextCursor cursor = Editor().textCursor();
    cursor.movePosition(QTextCursor::End);
    // The explicit default formats matter: a plain insertBlock() would take over the bold and the
    // centering of the line above.
    cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    cursor.insertText(QStringLiteral("plain"), QTextCharFormat());
    // The cursor is a copy, so the edits above do not place the editor's caret. This call does,
    // and the ribbon has to follow it.
    Editor().setTextCursor(cursor);
    EXPECT_FALSE(bold->isChecked());
    EXPECT_FALSE(centre->isChecked());
}

TEST_F(EditorWinTest, TheContextMenuHoldsTheEditingCommands)
{
    OpenWindow();
    QMenu* menu = LoadPopupMenuResource(EditorWin::kContextMenuId, view.get());
    ASSERT_NE(menu, nullptr);
    // The ids include Undo, Cut and Bold, 10334, 10335 and 10347, the same commands whose states
    // are tested above.
    for (unsigned id : {10334u, 10335u, 10336u, 10337u, 10338u, 10339u, 10346u, 10347u, 10349u, 10348u, 10350u, 10344u,
                        10345u, 10461u})
        EXPECT_TRUE(MenuHoldsCommand(menu, id)) << id;
    delete menu;
}

} // namespace

TEST_F(EditorWinTest, GrayBackgroundTogglesTheViewOptionAndItsCheck)
{
    constexpr unsigned kGrayBackground = 10410;
    OpenWindow();
    // Remembered before the first toggle, so switching off is compared with the colour really in
    // use and not with an assumed white.
    const QColor base = Editor().viewport()->palette().color(QPalette::Base);
    const auto checked = [this] {
        CommandUI ui;
        ui.id = kGrayBackground;
        EXPECT_TRUE(view->OnUpdateCommand(ui));
        EXPECT_TRUE(ui.enabled);
        return ui.checked;
    };
    EXPECT_FALSE(checked());
    ASSERT_TRUE(view->OnCommand({kGrayBackground, 0, nullptr}));
    EXPECT_TRUE(checked());
    EXPECT_EQ(Editor().viewport()->palette().color(QPalette::Base), QColor(Qt::lightGray));
    ASSERT_TRUE(view->OnCommand({kGrayBackground, 0, nullptr}));
    EXPECT_FALSE(checked());
    EXPECT_EQ(Editor().viewport()->palette().color(QPalette::Base), base);
}

TEST_F(EditorWinTest, TheTabsDialogSetsClearsAndHandsBackTheParagraphsStops)
{
    OpenWindow();
    // The stops are passed in reverse, 192 before 96, and the list must show them sorted by
    // position. At 96 units to the inch they read 2.00 and 1.00.
    TabsDlg dlg(view.get(), {QTextOption::Tab(192, QTextOption::RightTab), QTextOption::Tab(96, QTextOption::LeftTab)});
    dlg.Create();
    auto* list = FindControlAs<QListWidget>(&dlg, TabsDlg::kIdStops);
    auto* position = FindControlAs<QLineEdit>(&dlg, TabsDlg::kIdPosition);
    ASSERT_TRUE(list && position);
    const auto lines = [list] {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    };
    const QString point = QLocale().decimalPoint();
    // The dialog shows and reads numbers with the locale's decimal point, so the test's texts are
    // converted before they are typed or compared.
    const auto inches = [&point](const char* text) { return QString::fromLatin1(text).replace(u'.', point); };
    EXPECT_EQ(lines(), (QStringList{inches("1.00\"  Left"), inches("2.00\"  Right")}));
    const struct {
        const char* typed;
        unsigned alignment;
        bool bTaken;
    } cases[] = {
        {"1.5", TabsDlg::kIdCentered, true},
        {"2", TabsDlg::kIdDecimal, true},    // the stop there takes the new alignment
        {"0", TabsDlg::kIdLeft, false},      // outside the page: refused with a message
        {"23", TabsDlg::kIdLeft, false},
        {"abc", TabsDlg::kIdLeft, false},
    };
    for (const auto& c : cases) {
        const auto shownBefore = boxes.boxes.size();
        position->setText(inches(c.typed));
        FindControlAs<QAbstractButton>(&dlg, c.alignment)->setChecked(true);
        FindControlAs<QAbstractButton>(&dlg, TabsDlg::kIdSet)->click();
        // A refused entry adds exactly one message box and an accepted one adds none.
        EXPECT_EQ(boxes.boxes.size(), shownBefore + (c.bTaken ? 0 : 1)) << c.typed;
    }
    // The refused entries left no trace, and setting 2 again changed the right tab there to a
    // decimal one without adding a second line.
    EXPECT_EQ(lines(), (QStringList{inches("1.00\"  Left"), inches("1.50\"  Centered"), inches("2.00\"  Decimal")}));
    // Row 0 is the left stop at 1.00, so clearing it leaves the centered and the decimal one,
    // which Qt calls a delimiter tab.
    list->setCurrentRow(0);
    FindControlAs<QAbstractButton>(&dlg, TabsDlg::kIdClear)->click();
    ASSERT_EQ(dlg.Stops().size(), 2);
    EXPECT_EQ(dlg.Stops()[0].type, QTextOption::CenterTab);
    EXPECT_EQ(dlg.Stops()[1].type, QTextOption::DelimiterTab);
    FindControlAs<QAbstractButton>(&dlg, TabsDlg::kIdClearAll)->click();
    EXPECT_TRUE(dlg.Stops().isEmpty());
    EXPECT_EQ(list->count(), 0);

    // The menu's command runs it on the caret paragraph; OK stores the stops.
    QTimer::singleShot(0, [] {
        // Runs inside the dialog's event loop, as the command below does not return until the
        // dialog closes. The timer therefore has to be started before the command.
        auto* shown = qobject_cast<TabsDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(shown, nullptr);
        FindControlAs<QLineEdit>(shown, TabsDlg::kIdPosition)->setText(QStringLiteral("3"));
        FindControlAs<QAbstractButton>(shown, TabsDlg::kIdSet)->click();
        FindControlAs<QAbstractButton>(shown, IDOK)->click();
    });
    ASSERT_TRUE(view->OnCommand({10481, 0, nullptr}));
    // The dialog tested above was never stored in the paragraph, so just the new stop is expected:
    // 3 inches times 96 is 288.
    const QList<QTextOption::Tab> stored = Editor().textCursor().blockFormat().tabPositions();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].position, 288);
    EXPECT_EQ(stored[0].type, QTextOption::LeftTab);
}

namespace {

// The view options without a menu item: each toggles its own state, its check
// follows it, and every toggle writes the shown tool windows to the profile.
TEST_F(EditorWinTest, HiddenViewOptionsToggleTheirCheckAndSaveTheProfile)
{
    struct Case {
        unsigned id;
        bool bInitiallyOn;
    };
    // The options start in different states, so the checks below compare against the starting
    // value and not against a fixed one.
    constexpr Case kCases[] = {
        {10415, true},    // inserted fields
        {10416, true},    // function
        {10417, true},    // ghost fields
        {10418, false},   // ghost lines
    };
    OpenWindow();
    const auto checked = [this](unsigned id) {
        CommandUI ui;
        ui.id = id;
        EXPECT_TRUE(view->OnUpdateCommand(ui)) << id;
        EXPECT_TRUE(ui.enabled) << id;
        return ui.checked;
    };
    // The ribbon is shown in this window, so a save writes "1" for it.
    const auto profileSaved = [this] {
        return profile.Read(ProfileFile::Private, "Editor", "RibbonVisible") == QStringLiteral("1");
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(checked(c.id), c.bInitiallyOn);
        // Overwritten before the command, so that a "1" read afterwards can only come from a save
        // made by this toggle.
        ASSERT_TRUE(profile.Write(ProfileFile::Private, "Editor", "RibbonVisible", "stale"));
        ASSERT_TRUE(view->OnCommand({c.id, 0, nullptr}));
        EXPECT_EQ(checked(c.id), !c.bInitiallyOn);
        EXPECT_TRUE(profileSaved());
    }
    // Each option is its own: the others kept their toggled states.
    for (const Case& c : kCases)
        EXPECT_EQ(checked(c.id), !c.bInitiallyOn) << c.id;

    // The status bar and Save Profile commands save the profile and are never checked.
    for (unsigned id : {10368u, 10421u}) {
        // Marked as stale again for each command, or the save of the one before would pass for its
        // own.
        ASSERT_TRUE(profile.Write(ProfileFile::Private, "Editor", "RibbonVisible", "stale"));
        ASSERT_TRUE(view->OnCommand({id, 0, nullptr})) << id;
        EXPECT_TRUE(profileSaved()) << id;
        EXPECT_FALSE(checked(id)) << id;
    }
}

} // namespace

namespace {

TEST_F(EditorWinTest, PictureOptionsOpensOnTheModeAndHandsBackTheChosenOne)
{
    OpenWindow();
    const struct {
        int mode;
        unsigned shown;
    } opened[] = {
        {0, PictureOptionsDlg::kIdOriginalSize},
        {1, PictureOptionsDlg::kIdActualSize},
        {2, PictureOptionsDlg::kIdKeepRatio},
        {3, PictureOptionsDlg::kIdActualSize},   // any other mode shows Actual Size
        {-1, PictureOptionsDlg::kIdActualSize},
    };
    for (const auto& c : opened) {
        PictureOptionsDlg dlg(view.get(), c.mode);
        // The buttons are looked up after Create, which builds the dialog without running it
        // modally.
        dlg.Create();
        for (unsigned id : {PictureOptionsDlg::kIdOriginalSize, PictureOptionsDlg::kIdActualSize,
                            PictureOptionsDlg::kIdKeepRatio}) {
            auto* button = FindControlAs<QAbstractButton>(&dlg, id);
            ASSERT_NE(button, nullptr) << id;
            // The three buttons are compared one by one, so exactly one of them may be checked for
            // a mode.
            EXPECT_EQ(button->isChecked(), id == c.shown) << c.mode << " " << id;
        }
    }

    // A double click on a picture opens it on the editor's mode; OK stores the
    // choice, Cancel keeps the mode.
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(Path(QStringLiteral("p.png"))));
    Editor().insertPlainText(QStringLiteral("text "));
    questions.files = {Path(QStringLiteral("p.png"))};
    ASSERT_TRUE(Editor().InsertPicture());
    QTextCursor at(Editor().document());
    // "text " is five characters long, so position 5 is the place right before the picture.
    at.setPosition(5);
    // The caret stands at the picture's left edge. Ten pixels to the right falls inside its width
    // of 40, and 20 to the left falls on the word.
    const QPoint picture = Editor().cursorRect(at).center() + QPoint(10, 0);
    const QPoint text = Editor().cursorRect(at).center() - QPoint(20, 0);
    const auto doubleClick = [this](const QPoint& point, unsigned button) {
        bool bShown = false;
        QTimer::singleShot(0, [&bShown, button] {
            auto* shown = qobject_cast<PictureOptionsDlg*>(QApplication::activeModalWidget());
            // No dialog came up, as for the double click on text, so bShown stays false.
            if (!shown)
                return;
            bShown = true;
            // Cancel is not one of the size buttons, so there is nothing to check before it is
            // pressed.
            if (button != IDCANCEL)
                FindControlAs<QAbstractButton>(shown, button)->setChecked(true);
            FindControlAs<QAbstractButton>(shown, button == IDCANCEL ? IDCANCEL : IDOK)->click();
        });
        QTest::mouseDClick(Editor().viewport(), Qt::LeftButton, {}, point);
        // When no dialog opened, the timer may still be pending. It has to fire now, while bShown,
        // which it captured by reference, still exists.
        QCoreApplication::processEvents();
        return bShown;
    };
    EXPECT_TRUE(doubleClick(picture, PictureOptionsDlg::kIdKeepRatio));
    EXPECT_EQ(Editor().PictureSizeMode(), PictureOptionsDlg::kKeepRatio);
    EXPECT_TRUE(doubleClick(picture, IDCANCEL));
    EXPECT_EQ(Editor().PictureSizeMode(), PictureOptionsDlg::kKeepRatio);
    EXPECT_TRUE(doubleClick(picture, PictureOptionsDlg::kIdActualSize));
    EXPECT_EQ(Editor().PictureSizeMode(), PictureOptionsDlg::kActualSize);
    // On text a double click selects a word as always.
    EXPECT_FALSE(doubleClick(text, PictureOptionsDlg::kIdOriginalSize));
    EXPECT_EQ(Editor().PictureSizeMode(), PictureOptionsDlg::kActualSize);
}

} // namespace
