// The editor's insertions, fonts and colours, find and replace, and the
// spelling check.
#include "modules/wordproc/EditorWin.h"

#include "modules/wordproc/PictureOptionsDlg.h"
#include "modules/wordproc/TabsDlg.h"
#include "modules/wordproc/TabulatorWin.h"

#include "db/Record.h"
#include "framework/spell/SpellService.h"
#include "modules/contacts/ContactAddressText.h"
#include "modules/contacts/ContactVol.h"
#include "modules/documents/ContactPicker.h"
#include "platform/dbengine/DbTypes.h"
#include "framework/stddialogs/FontDlg.h"
#include "modules/wordproc/EditorQuestions.h"
#include "modules/wordproc/EditorSpellSource.h"
#include "modules/wordproc/WordProcStrings.h"
#include "modules/wordproc/WordProcessorSettings.h"
#include "util/Date.h"
#include "util/MessageBox.h"
#include "util/Time.h"

#include <QColorDialog>
#include <QImage>
#include <QMouseEvent>
#include <QTextCursor>
#include <QUrl>
#include <QUuid>
#include <QTextDocument>

namespace {

// kFromStart has no counterpart among Qt's find flags and is not carried over here; Search()
// honours it by moving the cursor before it looks.
QTextDocument::FindFlags FlagsOf(unsigned options)
{
    QTextDocument::FindFlags flags;
    if (options & EditorWin::kMatchCase)
        flags |= QTextDocument::FindCaseSensitively;
    if (options & EditorWin::kBackward)
        flags |= QTextDocument::FindBackward;
    return flags;
}

} // namespace

// Month, day and year stand in a fixed order here, whereas InsertDateTime() leaves the form of the
// date to FormatShort().
void EditorWin::InsertDate()
{
    const Date today;
    InsertAtCaret(QStringLiteral("%1 %2, %3").arg(Date::MonthName(today.GetMonth(), true)).arg(today.GetDay()).arg(today.GetYear()));
}

void EditorWin::InsertTime() { InsertAtCaret(Time().Format(false)); }

void EditorWin::InsertDateTime() { InsertAtCaret(Date().FormatShort() + u' ' + Time().Format(false)); }

// Returns true only when text went in. A cancelled pick, a table that does not open, a contact
// that is not found and one that yields no text all give false and leave the document as it was.
bool EditorWin::InsertContactInfo()
{
    const std::optional<LinkInfo> picked = Seam<ContactPicker>::Get().PickContact(this);
    if (!picked)
        return false;
    ContactVol table(picked->tableFile);
    if (!table.Open())
        return false;   // the table layer has said why
    QString text;
    Record& record = table.GetRecord();
    // FindUid() gives 0 for a hit, and the record must then be read before its fields are used.
    // This has to happen before Close(), since the record belongs to the table; a failure just
    // leaves the text empty.
    if (table.FindUid(picked->uid) == 0 && record.Read() == kDbOk)
        AppendContactText(text, record, false);
    (void)table.Close();
    if (text.isEmpty())
        return false;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    textCursor().insertText(text);
    return true;
}

// Inserts the picture at its own pixel size. False means that the user cancelled or that the file
// could not be read as an image, and only the second is reported.
bool EditorWin::InsertPicture()
{
    const std::optional<QString> path = Seam<EditorQuestions>::Get().AskFile(EditorQuestions::FileUse::Picture, this);
    if (!path)
        return false;
    const QImage image(*path);
    if (image.isNull()) {
        (void)WarningBox(kIdsNotValidFile);
        return false;
    }
    // Kept in the document under a name of its own, so that it is saved with it.
    const QUrl name(QStringLiteral("picture:") + QUuid::createUuid().toString(QUuid::WithoutBraces));
    // The image format holds just a name and a size, so the pixels are registered under that name
    // before the format refers to it. The fresh UUID keeps two insertions of the same file apart.
    document()->addResource(QTextDocument::ImageResource, name, image);
    QTextImageFormat format;
    format.setName(name.toString());
    format.setWidth(image.width());
    format.setHeight(image.height());
    textCursor().insertImage(format);
    return true;
}

bool EditorWin::IsPictureAt(const QPoint& point) const
{
    // The character on either side of the hit position, as a click may land
    // on a picture's left or right half.
    const int position = cursorForPosition(point).position();
    // For a hit position of 5 this tests the character from 5 to 6, then the one from 4 to 5. At
    // position 0 the second test is skipped, and at the end of the document the first one fails to
    // move.
    for (const int start : {position, position - 1}) {
        if (start < 0)
            continue;
        QTextCursor cursor(document());
        cursor.setPosition(start);
        if (!cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor))
            continue;
        // charFormat() describes the character before the cursor's position, which is why the
        // cursor was first moved past the character under test.
        if (cursor.charFormat().isImageFormat())
            return true;
    }
    return false;
}

void EditorWin::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A double click on a picture is used up here; anything else goes on to QTextEdit, which
    // selects the word.
    if (event->button() == Qt::LeftButton && IsPictureAt(event->position().toPoint())) {
        event->accept();
        ShowPictureOptions();
        return;
    }
    QTextEdit::mouseDoubleClickEvent(event);
}

void EditorWin::ShowPictureOptions()
{
    PictureOptionsDlg dlg(this, m_pictureSizeMode);
    if (dlg.Execute())
        m_pictureSizeMode = dlg.Mode();
    setFocus();
}

// Does nothing in a window without a tabulator. The dialog works on its own list of stops, and the
// tabulator gets the new ones only after the dialog is confirmed.
void EditorWin::EditTabs()
{
    if (!m_tabulator)
        return;
    TabsDlg dlg(this, m_tabulator->Stops());
    if (dlg.Execute())
        m_tabulator->SetStops(dlg.Stops());
    setFocus();
}

void EditorWin::ChooseFont()
{
    const QTextCharFormat current = FormatTarget().currentCharFormat();
    const QFont font = current.font();
    // pointSizeF() is -1 for a font sized in pixels, and 12 then takes its place.
    FontDesc desc(font.family(), static_cast<int>(font.pointSizeF() > 0 ? font.pointSizeF() : 12),
                  font.bold(), font.italic(), 0);
    FontDlg dlg(this, desc);
    if (!dlg.Execute())
        return;
    const QFont chosen = dlg.GetChosenFont();
    QTextCharFormat format;
    format.setFontFamilies({chosen.family()});
    format.setFontPointSize(dlg.GetFontDesc().pointSize);
    // Attributes that are off are written too, because a merge changes only the properties present
    // in the format: without them, bold or underline could be added but not taken away.
    format.setFontWeight(chosen.bold() ? QFont::Bold : QFont::Normal);
    format.setFontItalic(chosen.italic());
    format.setFontUnderline(dlg.IsUnderline());
    format.setFontStrikeOut(dlg.IsStrikeout());
    format.setForeground(dlg.GetFontDesc().Colour());
    FormatTarget().mergeCurrentCharFormat(format);
    UpdateCaretState();
}

void EditorWin::ChooseColor()
{
    const QColor current = FormatTarget().currentCharFormat().foreground().color();
    const QColor chosen = QColorDialog::getColor(current, this);
    // The colour dialog returns an invalid colour when it is cancelled.
    if (!chosen.isValid())
        return;
    QTextCharFormat format;
    format.setForeground(chosen);
    FormatTarget().mergeCurrentCharFormat(format);
}

// Looks for the text from the caret and selects the match. The text is stored for FindNext() even
// if nothing is found. An empty text counts as not found, and bReport decides whether the user is
// told.
bool EditorWin::Search(const QString& text, bool bReport)
{
    FindText() = text;
    unsigned& options = SearchOptions();
    // After a search that found nothing the next one starts anew.
    QTextCursor from = textCursor();
    // Moving without KeepAnchor drops the selection and starts at the document's edge. Otherwise
    // the previous match is still selected, and find() goes on from its far end instead of finding
    // it again.
    if (options & kFromStart)
        from.movePosition(options & kBackward ? QTextCursor::End : QTextCursor::Start);
    const QTextCursor found = text.isEmpty() ? QTextCursor() : document()->find(text, from, FlagsOf(options));
    if (!found.isNull()) {
        setTextCursor(found);
        options &= ~kFromStart;
        return true;
    }
    options |= kFromStart;
    if (bReport)
        (void)WarningBox(kIdsNotFound);
    return false;
}

void EditorWin::Find()
{
    unsigned& options = SearchOptions();
    // Case and direction are kept from the last search as the dialog's initial values. kFromStart
    // stays set if the user cancels, so the next FindNext() begins at the edge of the document.
    options = kFromStart | (options & (kMatchCase | kBackward));
    EditorQuestions::Search initial{FindText(), ReplaceText(), (options & kMatchCase) != 0, (options & kBackward) != 0};
    const std::optional<EditorQuestions::Search> search = Seam<EditorQuestions>::Get().AskSearch(false, initial, this);
    if (search) {
        options = (options & kFromStart) | (search->bMatchCase ? kMatchCase : 0) | (search->bBackward ? kBackward : 0);
        // A find starts at the caret.
        options &= ~kFromStart;
        (void)Search(search->find, true);
    }
    SetEditorFindTexts(FindText(), ReplaceText());
}

void EditorWin::FindNext()
{
    if (FindText().isEmpty()) {
        Find();
        return;
    }
    (void)Search(FindText(), true);
}

// Handles the three outcomes of the dialog: replace all, replace the next match, or just find it.
// The options are rebuilt without kFromStart, so a single search starts at the caret.
void EditorWin::Replace()
{
    unsigned& options = SearchOptions();
    EditorQuestions::Search initial{FindText(), ReplaceText(), (options & kMatchCase) != 0, (options & kBackward) != 0};
    const std::optional<EditorQuestions::Search> search = Seam<EditorQuestions>::Get().AskSearch(true, initial, this);
    if (search) {
        options = (search->bMatchCase ? kMatchCase : 0) | (search->bBackward ? kBackward : 0);
        ReplaceText() = search->replace;
        if (search->action == EditorQuestions::Search::Action::ReplaceAll) {
            if (ReplaceAll(search->find, search->replace, search->bMatchCase, search->bBackward) == 0)
                (void)WarningBox(kIdsNotFound);
            // Search() stores the find text itself, but ReplaceAll() does not, so it is stored
            // here for FindNext().
            FindText() = search->find;
        } else if (Search(search->find, true) && search->action == EditorQuestions::Search::Action::Replace) {
            // Search() left the match selected, and inserting over a selection replaces it.
            textCursor().insertText(search->replace);
        }
    }
    SetEditorFindTexts(FindText(), ReplaceText());
}

// Replaces from the caret to the end of the document, or to its start when going backwards,
// without wrapping round. Returns the number of replacements, 0 for an empty find text, and leaves
// the reporting to the caller.
int EditorWin::ReplaceAll(const QString& find, const QString& replacement, bool bMatchCase, bool bBackward)
{
    if (find.isEmpty())
        return 0;
    QTextDocument::FindFlags flags;
    if (bMatchCase)
        flags |= QTextDocument::FindCaseSensitively;
    if (bBackward)
        flags |= QTextDocument::FindBackward;
    QTextCursor edit(document());
    // Edit blocks belong to the document, so the changes made through the other cursors join this
    // one and are undone in a single step.
    edit.beginEditBlock();
    QTextCursor from = textCursor();
    // Collapses the selection to its near edge, so that a match which is selected at the moment is
    // replaced as well.
    from.setPosition(bBackward ? from.selectionEnd() : from.selectionStart());
    int count = 0;
    for (;;) {
        QTextCursor found = document()->find(find, from, flags);
        if (found.isNull())
            break;
        const int start = found.selectionStart();
        found.insertText(replacement);
        ++count;
        // The next search starts behind the replacement (before it, going
        // backwards), so a replacement that holds the text is never found again.
        from = QTextCursor(document());
        // Replacing "a" by "aa" in "banana" from the start: the match at 1 makes the next search
        // begin at 3, the one at 4 makes it begin at 6, and the last is found at 7, three in all.
        from.setPosition(bBackward ? start : start + static_cast<int>(replacement.size()));
    }
    edit.endEditBlock();
    if (count > 0)
        setTextCursor(from);
    return count;
}

void EditorWin::CheckSpelling()
{
    EditorSpellSource source(*this);
    (void)SpellCheck(source);
}
