/*
 * Puts one interface over two kinds of Qt edit: the methods ask Line() and Multi() which kind is
 * bound and give an empty result when neither is. Attaching has to come first, since it binds the
 * widget and installs the event filter through which keys, focus changes, right-clicks and
 * settings messages arrive. The filter calls IsValidChar and Reformat, which derived edits
 * override. A menu choice travels as a command id to the owning dialog and is carried out by
 * OnEditCommand.
 */
#include "framework/edits/ControlEdit.h"

#include "framework/base/CommandTarget.h"
#include "framework/base/ControlId.h"
#include "framework/edits/EditSpellChecker.h"
#include "framework/edits/EditSpellSource.h"
#include "framework/spell/SpellService.h"
#include "framework/base/WinMessageEvent.h"
#include "util/Date.h"
#include "util/StringUtil.h"
#include "util/Time.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>

namespace {

constexpr unsigned kEditMenuLine = 113;
class ServiceSpellChecker final : public EditSpellChecker {
public:
    void CheckSpelling(ControlEdit& edit) override
    {
        EditSpellSource source(edit);
        SpellCheck(source);
    }
};

bool ClipboardHasText()
{
    const QMimeData* data = QApplication::clipboard()->mimeData();
    return data && data->hasText();
}

struct MenuItem {
    unsigned id;           // 0 = separator
    const char* text;
    const char* shortcut;
};

constexpr MenuItem kEditMenu[] = {
    {kCmdEditUndo, "&Undo", "Ctrl+Z"}, {0, nullptr, nullptr},
    {kCmdEditCut, "Cu&t", "Ctrl+X"}, {kCmdEditCopy, "C&opy", "Ctrl+C"},
    {kCmdEditPaste, "&Paste", "Ctrl+V"}, {kCmdEditDelete, "&Delete", "Del"}, {0, nullptr, nullptr},
    {kCmdEditSelectAll, "Select &All", ""}, {0, nullptr, nullptr},
    {kCmdEditSpelling, "&Spelling...", ""},
};

} // namespace

ControlEdit::ControlEdit() = default;
ControlEdit::~ControlEdit() = default;

void ControlEdit::Attach(QWidget* dialog, unsigned id, int textLimit)
{
    AttachEdit(AttachById(dialog, id, "ControlEdit", 60), textLimit);
}

void ControlEdit::AttachEdit(QWidget* edit, int textLimit)
{
    // The binding comes first: Multi() and SetTextLimit both look the edit up through Widget().
    AttachWidget(edit);
    edit->installEventFilter(this);
    // A tab stop is 15 quarters of the average character width: at 7 pixels that is 15 * 7 / 4.0 =
    // 26.25, the 4.0 keeping the fraction.
    if (QPlainTextEdit* multi = Multi())
        multi->setTabStopDistance(15 * multi->fontMetrics().averageCharWidth() / 4.0);
    // SetTextLimit would turn 0 into 32767, so 0 is held back here and the edit keeps its own
    // maximum.
    if (textLimit > 0)
        SetTextLimit(textLimit);
}

QWidget* ControlEdit::Create(QWidget* parent, unsigned id, int textLimit, bool bMultiLine)
{
    QWidget* edit = bMultiLine ? static_cast<QWidget*>(new QPlainTextEdit(parent)) : new QLineEdit(parent);
    SetControlId(edit, id);
    AttachEdit(edit, textLimit);
    return edit;
}

ControlEdit* ControlEdit::FromWidget(const QWidget* widget)
{
    return qobject_cast<ControlEdit*>(ControlWrapper::Of(widget));
}

void ControlEdit::OnInvalidChar() { QApplication::beep(); }

QLineEdit* ControlEdit::Line() const { return qobject_cast<QLineEdit*>(Widget()); }
QPlainTextEdit* ControlEdit::Multi() const { return qobject_cast<QPlainTextEdit*>(Widget()); }

QString ControlEdit::GetText() const
{
    if (QLineEdit* line = Line())
        return line->text();
    if (QPlainTextEdit* multi = Multi())
        return multi->toPlainText();
    return {};
}

void ControlEdit::SetText(const QString& text)
{
    // Both Qt calls clear the modified flag and the undo history, so a caller that must keep the
    // flag reads it beforehand and sets it again afterwards.
    if (QLineEdit* line = Line())
        line->setText(text);
    else if (QPlainTextEdit* multi = Multi())
        multi->setPlainText(text);
}

bool ControlEdit::IsModified() const
{
    if (QLineEdit* line = Line())
        return line->isModified();
    if (QPlainTextEdit* multi = Multi())
        return multi->document()->isModified();
    return false;
}

void ControlEdit::SetModified(bool bModified)
{
    if (QLineEdit* line = Line())
        line->setModified(bModified);
    else if (QPlainTextEdit* multi = Multi())
        multi->document()->setModified(bModified);
}

bool ControlEdit::IsPassword() const
{
    QLineEdit* line = Line();
    return line && line->echoMode() != QLineEdit::Normal;
}

int ControlEdit::GetTextLimit() const
{
    QLineEdit* line = Line();
    return line ? line->maxLength() : 0;
}

void ControlEdit::SetTextLimit(int limit)
{
    // A limit of 0 or less restores 32767, QLineEdit's default maximum; a limit shorter than the
    // present text cuts the text off. A multi-line edit ignores the call.
    if (QLineEdit* line = Line())
        line->setMaxLength(limit > 0 ? limit : 32767);
}

int ControlEdit::GetSelStart() const
{
    // selectionStart() is -1 without a selection, so the caret stands in for it. Start and end are
    // then equal, which is how the callers here recognise an empty selection.
    if (QLineEdit* line = Line())
        return line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
    if (QPlainTextEdit* multi = Multi())
        return multi->textCursor().selectionStart();
    return 0;
}

int ControlEdit::GetSelEnd() const
{
    if (QLineEdit* line = Line())
        return line->hasSelectedText() ? line->selectionEnd() : line->cursorPosition();
    if (QPlainTextEdit* multi = Multi())
        return multi->textCursor().selectionEnd();
    return 0;
}

// An end of -1 or beyond the text means the end of the text. With 5 characters, SetSel(0, -1)
// selects 0 to 5 and SetSel(9, 9) puts the caret at 5; SetSel(-1, 0) with 1 to 3 selected leaves
// the caret at 3.
void ControlEdit::SetSel(int start, int end)
{
    const int length = GetText().size();
    if (start < 0) {   // start -1 removes the selection and keeps the caret
        const int caret = GetSelEnd();
        start = end = caret;
    }
    if (end < 0 || end > length)
        end = length;
    start = std::min(start, length);
    if (QLineEdit* line = Line()) {
        line->setSelection(start, end - start);
        if (start == end)
            line->setCursorPosition(start);
    } else if (QPlainTextEdit* multi = Multi()) {
        QTextCursor cursor = multi->textCursor();
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        multi->setTextCursor(cursor);
    }
}

QString ControlEdit::GetSelText() const
{
    const int start = GetSelStart(), end = GetSelEnd();
    // Cut from GetText(), so line breaks come out as newlines, not as the paragraph separators of
    // QTextCursor::selectedText().
    return GetText().mid(start, end - start);
}

void ControlEdit::ReplaceSel(const QString& text)
{
    // insert() replaces the selection within the maximum length. The line edit gets its modified
    // flag by hand; a document marks itself when text is inserted.
    if (QLineEdit* line = Line()) {
        line->insert(text);
        line->setModified(true);
    } else if (QPlainTextEdit* multi = Multi()) {
        multi->textCursor().insertText(text);
    }
}

void ControlEdit::AppendText(const QString& text)
{
    const int end = GetText().size();
    SetSel(end, end);
    ReplaceSel(text);
}

void ControlEdit::SelectAll() { SetSel(0, -1); }
void ControlEdit::ClearSelection() { SetSel(-1, 0); }

bool ControlEdit::IsSelected(const QString& text, bool bMatchCase) const
{
    const QString selected = GetSelText();
    if (selected.size() != text.size())
        return false;
    return bMatchCase ? selected == text : selected.compare(text, Qt::CaseInsensitive) == 0;
}

// Searches from the start of the selection and selects the match, without wrapping round. In
// "abcabc" with the first "abc" selected, a forward search for "abc" starts at 1 and selects 3 to
// 6; the next one starts at 4, where 4 + 3 - 1 reaches the length 6, and fails. An empty search
// text succeeds and leaves the selection alone.
bool ControlEdit::Find(const QString& search, bool bForward, bool bMatchCase, bool bFromStart)
{
    const int n = search.size();
    if (n == 0)
        return true;
    if (bFromStart)
        SetSel(0, 0);
    const QString text = GetText();
    const int length = text.size();
    const int step = bForward ? 1 : -1;
    int p = GetSelStart();
    if (GetSelStart() != GetSelEnd()) {
        if (!bForward && p == 0)
            return false;
        if (IsSelected(search, bMatchCase))
            p += step;   // pass over the current match
    }
    // The search text does not fit from p on: forward there is nothing left, backward the search
    // begins at the last place where it fits. With the caret at 6 in "abcabc" that is 6 - 3 = 3.
    if (p + n - 1 >= length) {
        if (bForward || length < n)
            return false;
        p = length - n;
    }
    for (; p >= 0 && p <= length - n; p += step) {
        const QStringView candidate = QStringView(text).mid(p, n);
        if (bMatchCase ? candidate == search : EqualFoldAZ(candidate, search)) {
            SetSel(p, p + n);
            return true;
        }
    }
    return false;
}

bool ControlEdit::CanUndo() const
{
    if (QLineEdit* line = Line())
        return line->isUndoAvailable();
    if (QPlainTextEdit* multi = Multi())
        return multi->document()->isUndoAvailable();
    return false;
}

// True means that the id was taken, even if nothing changed, as for an undo with an empty history.
bool ControlEdit::OnEditCommand(unsigned id)
{
    QLineEdit* line = Line();
    QPlainTextEdit* multi = Multi();
    if (!line && !multi)
        return false;
    switch (id) {
    case kCmdEditUndo:
        line ? line->undo() : multi->undo();
        return true;
    case kCmdEditCut:
        line ? line->cut() : multi->cut();
        return true;
    case kCmdEditCopy:
    case kCmdGridCopy:
        line ? line->copy() : multi->copy();
        return true;
    case kCmdEditPaste:
        line ? line->paste() : multi->paste();
        return true;
    case kCmdEditDelete:
        if (line)
            line->del();
        else
            multi->textCursor().removeSelectedText();
        return true;
    case kCmdEditSelectAll:
    case kCmdGridSelectAll:
        SelectAll();
        return true;
    case kCmdInsertDateTime:
        ReplaceSel(Date().FormatShort() + u' ' + Time().Format(false) + u' ');
        return true;
    case kCmdInsertDate:
        ReplaceSel(Date().FormatShort() + u' ');
        return true;
    case kCmdInsertTime:
        ReplaceSel(Time().Format(false) + u' ');
        return true;
    case kCmdEditSpelling:
        if (!CanSpellCheck())
            return false;
        Seam<EditSpellChecker>::Get().CheckSpelling(*this);
        return true;
    default:
        return false;
    }
}

void ControlEdit::OnUpdateEditCommand(CommandUI& ui)
{
    const bool hasSelection = GetSelStart() != GetSelEnd();
    switch (ui.id) {
    case kCmdSave:
        ui.Enable(IsModified());
        break;
    case kCmdSaveAs: case kCmdPrint: case kCmdEditCut: case kCmdEditCopy: case kCmdEditDelete:
    case kCmdFind: case kCmdFindNext: case kCmdReplace:
        ui.Enable(hasSelection);
        break;
    case kCmdEditUndo:
        ui.Enable(CanUndo());
        break;
    case kCmdEditPaste:
        ui.Enable(ClipboardHasText());
        break;
    case kCmdEditSelectAll:
        ui.Enable(!GetText().isEmpty());
        break;
    default:
        ui.Enable(false);
        break;
    }
}

std::unique_ptr<QMenu> ControlEdit::MakeContextMenu()
{
    auto menu = std::make_unique<QMenu>(QStringLiteral("&Edit"));
    const bool hasSelection = GetSelStart() != GetSelEnd();
    const bool hasText = !GetText().isEmpty();
    for (const MenuItem& item : kEditMenu) {
        // Separators leave the loop before the shortcut is read, since their pointers are null.
        if (!item.id) {
            menu->addSeparator();
            continue;
        }
        QString text = QString::fromUtf8(item.text);
        if (*item.shortcut)
            text += u'\t' + QString::fromUtf8(item.shortcut);
        QAction* action = menu->addAction(text);
        // The actions are not connected to anything: ShowContextMenu reads the id back from the
        // chosen one.
        action->setData(item.id);
        bool enabled = false;
        switch (item.id) {
        case kCmdEditUndo: enabled = CanUndo(); break;
        case kCmdEditCut:
        // Cut, Copy and Spelling stay off for a password, so that its text is not offered outside
        // the edit.
        case kCmdEditCopy: enabled = hasSelection && !IsPassword(); break;
        case kCmdEditPaste: enabled = ClipboardHasText(); break;
        case kCmdEditDelete: enabled = hasSelection; break;
        case kCmdEditSelectAll: enabled = hasText; break;
        case kCmdEditSpelling: enabled = hasText && CanSpellCheck() && !IsPassword(); break;
        }
        action->setEnabled(enabled);
    }
    return menu;
}

void ControlEdit::ShowContextMenu(const QPoint& globalPos)
{
    QWidget* edit = Widget();
    // Must come before the command is sent, which relies on this edit having the focus.
    edit->setFocus(Qt::MouseFocusReason);
    std::unique_ptr<QMenu> menu = MakeContextMenu();
    QAction* chosen = menu->exec(globalPos);
    // exec() runs its own event loop, in which the edit can go away, so the binding is checked
    // again before the edit is used. A menu closed without a choice gives null.
    if (!chosen || !Widget())
        return;
    // The command goes to the dialog, which hands it back to the focused edit.
    const CommandRecord command{chosen->data().toUInt(), 0, nullptr};
    if (CommandTarget* owner = CommandTarget::OwnerOf(edit); owner && owner->OnCommand(command))
        return;
    // Without an owning dialog, or when it does not take the command, the edit carries it out
    // itself.
    OnEditCommand(command.id);
}

template <>
EditSpellChecker& Seam<EditSpellChecker>::Default()
{
    // One checker serves all edits, as it gets the edit with each call and keeps nothing in
    // between.
    static ServiceSpellChecker checker;
    return checker;
}

bool ControlEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != Widget())
        return false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        if (text.isEmpty() || text.at(0).unicode() < 0x20)
            return false;   // control characters always pass
        // Key text can hold several characters; one invalid character rejects the whole key.
        for (QChar c : text) {
            if (!IsValidChar(c)) {
                OnInvalidChar();
                return true;
            }
        }
        return false;
    }
    case QEvent::FocusOut: {
        // A text that does not read as the edit's value is not left by the
        // keyboard: the warning says why and the focus comes back.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Checked before Reformat, which may rewrite the text that the user still has to correct.
        // Leaving by mouse or in another way than Tab is let through without a warning, the text
        // staying as typed.
        if (!IsReadable()) {
            if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
                RefuseLeaving();
            return false;
        }
        if (IsModified())
            Reformat();
        return false;
    }
    case QEvent::ContextMenu:
        ShowContextMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    default:
        break;
    }
    if (event->type() == WinMessageEvent::EventType()) {
        auto* message = static_cast<WinMessageEvent*>(event);
        if (message->Message() == kMsgWinIniChange) {
            // The sender must pass a QString or null in Pointer(). Reformat runs here without
            // asking IsModified, because new regional settings affect untouched values too.
            const auto* section = static_cast<const QString*>(message->Pointer());
            if (section && section->compare(QLatin1String("Intl"), Qt::CaseInsensitive) == 0)
                Reformat();
            return true;
        }
    }
    return false;
}
