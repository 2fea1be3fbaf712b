/*
 * Runs a rich text editor whose tool bars are siblings in the parent widget rather than its own
 * children, so it places, shows and deletes them itself. Create must follow construction: it
 * builds the bars, reads the settings, connects the document and then loads or clears the text.
 * Caret moves, format changes and focus changes feed UpdateCaretState, which mirrors the current
 * format into members that the ribbon and the toggles read. Formatting goes through FormatTarget,
 * so the same commands serve the text and the header and footer areas. Undo is limited by a
 * counter kept beside Qt's own stack.
 */
#include "modules/wordproc/EditorWin.h"

#include "framework/base/WinApp.h"
#include "framework/base/WinMessageEvent.h"
#include "framework/mdi/MenuResource.h"
#include "modules/wordproc/MergeFieldIds.h"
#include "modules/wordproc/RibbonWin.h"
#include "modules/wordproc/RulerWin.h"
#include "modules/wordproc/TabLeaders.h"
#include "modules/wordproc/TabulatorWin.h"
#include "modules/wordproc/WordProcStrings.h"
#include "modules/wordproc/WordProcessorSettings.h"
#include "platform/richtext/RichTextProperties.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"
#include "util/AppIdentity.h"
#include "util/MessageBox.h"
#include "util/ResString.h"

#include <QContextMenuEvent>
#include <QFileInfo>
#include <QMenu>
#include <QPainter>
#include <QFocusEvent>
#include <QPaintEvent>
#include <QPalette>
#include <QScrollBar>
#include <QMimeData>
#include <QTextBlock>

#include <memory>

namespace {

// The constructor registers this table under kContextMenuId, and contextMenuEvent builds the popup
// from that id.
constexpr MenuItemDef kContextMenu[] = {
    {0, 0, "Editor"},
    {1, 10334, "&Undo\tCtrl+Z"},
    {1, 10335, "Cu&t\tCtrl+X"},
    {1, 10336, "&Copy\tCtrl+C"},
    {1, 10337, "&Paste\tCtrl+V"},
    {1, 10338, "&Delete\tDel"},
    {1, 10339, "Select &All\tCtrl+A"},
    {1, 0, ""},
    {1, 10346, "&Normal"},
    {1, 10347, "&Bold\tCtrl+B"},
    {1, 10349, "&Italic\tCtrl+I"},
    {1, 10348, "&Underline\tCtrl+U"},
    {1, 10350, "Stri&kethru"},
    {1, 0, ""},
    {1, 10344, "&Font..."},
    {1, 10345, "Co&lor..."},
    {1, 0, ""},
    {1, 10461, "&Spelling...\tF7"},
};

// Proportional line heights of the three spacings.
constexpr double kSpacingHeights[] = {100, 150, 200};

} // namespace

EditorWin::EditorWin(QWidget* parent) : QTextEdit(parent)
{
    // The static initialiser runs once per process, at the first editor: it registers the menu
    // before a context menu can ask for it, and fills the shared search texts from the settings.
    // Later editors keep what was searched for last instead of reading the settings again.
    static const bool bRegistered = [] {
        RegisterMenuResource(kContextMenuId, kContextMenu);
        FindText() = GetEditorFindText();
        ReplaceText() = GetEditorReplaceText();
        return true;
    }();
    (void)bRegistered;
    setObjectName(QStringLiteral("EditorWin"));
    setAcceptRichText(true);
    setTabChangesFocus(false);
}

// The bars and areas are children of the parent, so destroying the editor would not remove them,
// and the bars were made with a reference to it. The parent may have deleted some already; their
// QPointers are then null and the delete does nothing. No notification is posted, as the parent
// may itself be on its way out.
EditorWin::~EditorWin()
{
    // The last file open stays the one the next window may restore.
    SetFileName(false);
    delete m_ribbon.data();
    delete m_ruler.data();
    delete m_tabulator.data();
    for (const QPointer<QTextEdit>& area : m_areas)
        delete area.data();
}

// One text for all editors, so a search begun in one window can go on in another. Callers get a
// reference and may write through it.
QString& EditorWin::FindText()
{
    static QString text;
    return text;
}

QString& EditorWin::ReplaceText()
{
    static QString text;
    return text;
}

unsigned& EditorWin::SearchOptions()
{
    static unsigned options = kFromStart;
    return options;
}

// Call this once: a second call would add another set of bars and double the signal connections.
// Without a parent there is nowhere to put the bars, so it fails before making anything.
bool EditorWin::Create(bool bPastePending)
{
    QWidget* parent = parentWidget();
    if (!parent)
        return false;
    m_ribbon = new RibbonWin(*this, parent);
    m_ruler = new RulerWin(*this, parent);
    m_tabulator = new TabulatorWin(*this, *m_ruler, parent);

    // The text is as wide as the page between its margins.
    const RichText::PageLayout page = RichText::GetPageLayout(*document());
    // Wrapping at a fixed width keeps line breaks independent of the window size. Paper 12240
    // twips wide with margins of 1800 on both sides leaves 8640 twips, which is 6 inches of text.
    setLineWrapMode(QTextEdit::FixedPixelWidth);
    setLineWrapColumnOrWidth(static_cast<int>(
        RichText::TwipsToPixels(page.paperWidth - page.marginLeft - page.marginRight)));

    // Read once here, so a changed setting reaches only editors made afterwards. It has to be set
    // before edits are counted against it.
    m_undoDepth = GetUndoLevels();

    m_visible[0] = GetEditorBarVisible(EditorBar::Ribbon);
    m_visible[1] = GetEditorBarVisible(EditorBar::Ruler);
    m_visible[2] = GetEditorBarVisible(EditorBar::Tabulator);

    connect(this, &QTextEdit::cursorPositionChanged, this, &EditorWin::UpdateCaretState);
    connect(this, &QTextEdit::currentCharFormatChanged, this, &EditorWin::UpdateCaretState);
    ConnectDocument();

    // Restoring needs the setting, a stored name and a file that still exists. When the file is
    // gone the name is cleared, which leads to the empty document below.
    if (!bPastePending && GetRestoreLastFile()) {
        const QString last = GetEditorLastFileName();
        if (!last.isEmpty() && QFileInfo(last).isFile()) {
            (void)LoadFile(last, false);
        } else {
            m_fileName.clear();
        }
    }
    // An empty name after the restore step means that no file was taken up, so the text starts
    // empty.
    if (m_fileName.isEmpty())
        clear();
    // Loading or clearing counts as a change to the document; without this reset a fresh window
    // could look as if it had unsaved edits.
    document()->setModified(false);
    SetFileName(true);
    for (int i = 0; i < 3; ++i) {
        QWidget* bar = i == 0 ? static_cast<QWidget*>(m_ribbon) : i == 1 ? static_cast<QWidget*>(m_ruler) : m_tabulator;
        bar->setVisible(m_visible[i]);
    }
    Layout();
    UpdateCaretState();
    return true;
}

// The connections belong to the document that is current now, and the count restarts with it. A
// different document set on the editor would need this call again, or its edits would not be
// counted.
void EditorWin::ConnectDocument()
{
    QTextDocument* doc = document();
    m_undoSteps = 0;
    connect(doc, &QTextDocument::contentsChanged, this, [this] { emit StateChanged(); });
    // Qt's document keeps every step; the depth is kept by counting the
    // steps that may still be taken back.
    connect(doc, &QTextDocument::undoCommandAdded, this, [this] { m_undoSteps = std::min(m_undoSteps + 1, m_undoDepth); });
    // Qt reports false when its stack has nothing left to undo, for instance after the text was
    // cleared. Dropping the count then keeps it from promising steps that no longer exist.
    connect(doc, &QTextDocument::undoAvailable, this, [this](bool bAvailable) {
        if (!bAvailable)
            m_undoSteps = 0;
    });
}

// With a depth of 20 and 30 recorded steps the count stands at 20, so after 20 undos CanUndo
// answers false although Qt still holds ten more.
void EditorWin::Undo()
{
    if (!CanUndo())
        return;
    // Counted down before the call: undoing the last step makes Qt emit undoAvailable(false),
    // which sets the count to 0, and a decrement after that would leave it at -1.
    --m_undoSteps;
    undo();
}

// A redone step can be undone again, so it goes back into the count, capped at the depth. Qt does
// not announce it through undoCommandAdded, hence the explicit increment.
void EditorWin::Redo()
{
    if (!document()->isRedoAvailable())
        return;
    redo();
    m_undoSteps = std::min(m_undoSteps + 1, m_undoDepth);
}

// Hidden bars take no room, so the ones below move up. With all three bars and both areas shown in
// a parent 600 high, the bars end at 64, the header fills 64 to 128, the footer starts at 536 and
// the text gets the 408 between. Does nothing until Create has made the bars.
void EditorWin::Layout()
{
    QWidget* parent = parentWidget();
    if (!parent || !m_ribbon || !m_ruler || !m_tabulator)
        return;
    const int width = parent->width();
    int top = 0;
    const int heights[] = {kRibbonHeight, kRulerHeight, kTabulatorHeight};
    QWidget* bars[] = {m_ribbon, m_ruler, m_tabulator};
    for (int i = 0; i < 3; ++i) {
        if (!m_visible[i])
            continue;
        bars[i]->setGeometry(0, top, width, heights[i]);
        top += heights[i];
    }
    int bottom = parent->height();
    if (m_headerFooterShown && m_areas[0] && m_areas[1]) {
        m_areas[0]->setGeometry(0, top, width, kHeaderFooterHeight);
        top += kHeaderFooterHeight;
        // In a very low parent the footer stays below the header instead of moving up over it, and
        // the text shrinks to height 0.
        bottom = std::max(top, bottom - kHeaderFooterHeight);
        m_areas[1]->setGeometry(0, bottom, width, kHeaderFooterHeight);
    }
    setGeometry(0, top, width, std::max(0, bottom - top));
}

// Areas exist only while shown: they are made on showing and deleted on hiding, which also nulls
// the QPointers, m_formatTarget among them. A call that asks for the present state does nothing,
// so areas are never made twice.
void EditorWin::ShowHeaderFooter(bool bShow)
{
    QWidget* parent = parentWidget();
    if (bShow == m_headerFooterShown || !parent)
        return;
    m_headerFooterShown = bShow;
    if (bShow) {
        static const char* const kNames[] = {"HeaderArea", "FooterArea"};
        for (int i = 0; i < 2; ++i) {
            auto* area = new QTextEdit(parent);
            area->setObjectName(QString::fromLatin1(kNames[i]));
            area->setAcceptRichText(true);
            area->setLineWrapMode(lineWrapMode());
            area->setLineWrapColumnOrWidth(lineWrapColumnOrWidth());
            m_areas[i] = area;
            // The areas are plain QTextEdits, so the event filter is how the editor learns that
            // the caret has entered one.
            area->installEventFilter(this);
            connect(area, &QTextEdit::cursorPositionChanged, this, &EditorWin::UpdateCaretState);
            connect(area, &QTextEdit::currentCharFormatChanged, this, &EditorWin::UpdateCaretState);
            area->show();
        }
        LoadHeaderFooterAreas();
    } else {
        for (QPointer<QTextEdit>& area : m_areas)
            delete area.data();
    }
    Layout();
}

// Each area shows the header (footer) of every page, or when the file has
// none, the first of its right, left and first-page ones.
void EditorWin::LoadHeaderFooterAreas()
{
    static const char* const kBases[] = {"header", "footer"};
    // Guards the contentsChanged handlers below, so that filling an area is not taken for a user's
    // edit that marks the document as modified.
    m_loadingAreas = true;
    for (int i = 0; i < 2; ++i) {
        QTextEdit* area = m_areas[i];
        if (!area)
            continue;
        const QByteArray base = kBases[i];
        auto part = std::make_unique<QTextDocument>();
        part->setDefaultFont(document()->defaultFont());
        // The default when none of the four words can be read: text typed into the empty area is
        // then stored under the plain word, "header" or "footer".
        m_areaWords[i] = base;
        // The order decides which one is shown: for the header it tries "header", "headerr",
        // "headerl" and "headerf" and stops at the first that reads. The word found is remembered,
        // so an edit goes back to the same one.
        for (const QByteArray& word : {base, base + 'r', base + 'l', base + 'f'}) {
            if (RichText::ReadHeaderFooter(*document(), word, *part)) {
                m_areaWords[i] = word;
                break;
            }
        }
        // The area deletes the document it made itself; one of ours goes with it too.
        QPointer<QTextDocument> old = area->document();
        // The area becomes the parent before the unique_ptr lets go, so the document always has an
        // owner and is deleted with the area.
        part->setParent(area);
        area->setDocument(part.release());
        if (old && old->parent() == area)
            delete old.data();
        connect(area->document(), &QTextDocument::contentsChanged, this, [this, i] {
            if (m_loadingAreas || !m_areas[i])
                return;
            // The edit is the document's at once, so that saving and printing have it.
            QTextDocument* shown = m_areas[i]->document();
            // An emptied area passes an empty byte array, not the RTF of an empty document, which
            // would still hold header text.
            RichText::SetEditedHeaderFooter(*document(), m_areaWords[i],
                                            shown->isEmpty() ? QByteArray() : RichText::WriteRtf(*shown));
            document()->setModified(true);
        });
    }
    m_loadingAreas = false;
}

// Answers from the stored flag, not from Qt's visibility, so a bar counts as visible even while
// its whole window is hidden.
bool EditorWin::IsBarVisible(int index) const
{
    const QWidget* bars[] = {m_ribbon, m_ruler, m_tabulator};
    return index >= 0 && index < 3 && bars[index] && m_visible[index];
}

// Only the viewport's palette is changed. The editor's own palette keeps the normal base colour,
// and that is where it is read back from when grey is turned off.
void EditorWin::SetGrayBackground(bool bGray)
{
    m_grayBackground = bGray;
    QPalette colours = viewport()->palette();
    colours.setColor(QPalette::Base, bGray ? QColor(Qt::lightGray) : palette().color(QPalette::Base));
    viewport()->setPalette(colours);
    viewport()->update();
}

// The index is 0 ribbon, 1 ruler, 2 tabulator, the same order as in Create, Layout and
// SaveProfile; keep the four in step. The choice is saved at once.
void EditorWin::ShowBar(int index, bool bShow)
{
    if (index < 0 || index >= 3)
        return;
    QWidget* bars[] = {m_ribbon, m_ruler, m_tabulator};
    m_visible[index] = bShow;
    if (bars[index])
        bars[index]->setVisible(bShow);
    Layout();
    SaveProfile();
}

bool EditorWin::IsViewOptionOn(ViewOption option) const
{
    return option >= 0 && option < kViewOptionCount && m_viewOptions[option];
}

void EditorWin::SetViewOption(ViewOption option, bool bOn)
{
    if (option < 0 || option >= kViewOptionCount)
        return;
    m_viewOptions[option] = bOn;
    viewport()->update();
}

void EditorWin::SaveProfile()
{
    SetEditorBarVisible(EditorBar::Ribbon, m_visible[0]);
    SetEditorBarVisible(EditorBar::Ruler, m_visible[1]);
    SetEditorBarVisible(EditorBar::Tabulator, m_visible[2]);
    viewport()->update();
}

QString EditorWin::ShownFileName() const
{
    return m_fileName.isEmpty() ? LoadResString(kIdsUntitled) : m_fileName;
}

// The name is stored even when empty, so a window closed on an untitled text leaves nothing to
// restore. An empty name stops there and does not reach the recent files.
void EditorWin::SetFileName(bool bNotify)
{
    if (bNotify && parentWidget())
        PostWinMessage(parentWidget(), kMsgFileNameChanged, m_fileName.isEmpty() ? 0 : 1);
    SetEditorLastFileName(m_fileName);
    if (m_fileName.isEmpty())
        return;
    if (WinApp* app = WinApp::TheApp()) {
        // Most recent first; a file already in the list moves to the top.
        QStringList files;
        // The list is read whole, reordered and written back. With a, b, c stored and b opened it
        // becomes b, a, c. A new name pushes the last entry out, and value(i) gives an empty
        // string for slots past the end.
        for (int i = 0; i < WinApp::kRecentFileCount; ++i)
            files << app->GetRecentFile(i);
        files.removeAll(m_fileName);
        files.prepend(m_fileName);
        for (int i = 0; i < WinApp::kRecentFileCount; ++i)
            app->SetRecentFile(i, files.value(i));
    }
}

// Both conditions are needed: the areas must be shown, and the caret must have been in one more
// recently than in the text.
QTextEdit& EditorWin::FormatTarget()
{
    return m_headerFooterShown && m_formatTarget ? *m_formatTarget : *this;
}

// Only focus in the text itself ends formatting of an area. Focus going to a bar leaves
// m_formatTarget alone, so a ribbon command still acts on the area the user came from.
void EditorWin::focusInEvent(QFocusEvent* event)
{
    m_formatTarget = nullptr;
    UpdateCaretState();
    QTextEdit::focusInEvent(event);
}

// It only takes note of the focus; the event still goes on to the area, because the base class's
// answer is returned.
bool EditorWin::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        for (const QPointer<QTextEdit>& area : m_areas) {
            if (area && watched == area) {
                m_formatTarget = area;
                UpdateCaretState();
            }
        }
    }
    return QTextEdit::eventFilter(watched, event);
}

// Reads the format at the caret of FormatTarget, stores it as bits and indexes, and then tells the
// ribbon and the StateChanged listeners. The members are written first because those listeners may
// read them.
void EditorWin::UpdateCaretState()
{
    QTextEdit& target = FormatTarget();
    const QTextCharFormat format = target.currentCharFormat();
    std::uint8_t attributes = 0;
    if (format.fontWeight() > QFont::Normal)
        attributes |= kBold;
    if (format.fontUnderline())
        attributes |= kUnderline;
    if (format.fontItalic())
        attributes |= kItalic;
    if (format.fontStrikeOut())
        attributes |= kStrike;
    if (format.verticalAlignment() == QTextCharFormat::AlignSubScript)
        attributes |= kSubscript;
    if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        attributes |= kSuperscript;
    m_attributes = attributes;
    const QTextBlockFormat shown = target.textCursor().blockFormat();
    const Qt::Alignment align = shown.alignment();
    m_alignment = align & Qt::AlignRight ? 1 : align & Qt::AlignHCenter ? 2 : align & Qt::AlignJustify ? 3 : 0;
    m_spacing = 0;
    // The limits lie midway between the three heights, so other values from a file go to the
    // nearest: 115 shows as single, 130 as one and a half, 180 as double. Line heights that are
    // not proportional show as single.
    if (shown.lineHeightType() == QTextBlockFormat::ProportionalHeight)
        m_spacing = shown.lineHeight() >= 175 ? 2 : shown.lineHeight() >= 125 ? 1 : 0;
    if (m_ribbon)
        m_ribbon->Sync();
    // The ruler and the tabulator show the text's paragraph: drawn again when it changes.
    const QTextBlockFormat block = textCursor().blockFormat();
    // Compared against the main text's caret, not the format target's. Moving within one paragraph
    // leaves both values equal and saves the repaint.
    if (block != m_shownBlockFormat || textCursor().block().blockNumber() != m_shownBlock) {
        m_shownBlockFormat = block;
        m_shownBlock = textCursor().block().blockNumber();
        if (m_ruler)
            m_ruler->update();
        if (m_tabulator)
            m_tabulator->update();
    }
    emit StateChanged();
}

// Each property is set explicitly, so a clear bit turns its attribute off rather than leaving it
// as it was. If both script bits are passed, superscript wins. Font family, size and colour are
// absent from the merged format and stay.
void EditorWin::SetAttributes(std::uint8_t attributes)
{
    QTextCharFormat format;
    format.setFontWeight(attributes & kBold ? QFont::Bold : QFont::Normal);
    format.setFontUnderline(attributes & kUnderline);
    format.setFontItalic(attributes & kItalic);
    format.setFontStrikeOut(attributes & kStrike);
    format.setVerticalAlignment(attributes & kSuperscript ? QTextCharFormat::AlignSuperScript
                                : attributes & kSubscript ? QTextCharFormat::AlignSubScript
                                                          : QTextCharFormat::AlignNormal);
    FormatTarget().mergeCurrentCharFormat(format);
    m_attributes = attributes;
    UpdateCaretState();
}

void EditorWin::ToggleAttribute(std::uint8_t bit)
{
    std::uint8_t attributes = m_attributes;
    // Superscript and subscript are never both set by the commands.
    if (bit == kSuperscript && !(attributes & kSuperscript))
        attributes &= static_cast<std::uint8_t>(~kSubscript);
    if (bit == kSubscript && !(attributes & kSubscript))
        attributes &= static_cast<std::uint8_t>(~kSuperscript);
    // The XOR flips only the requested bit. From bold and subscript (0x11), toggling superscript
    // first drops 0x10 and then gives 0x21, bold and superscript.
    SetAttributes(attributes ^ bit);
}

void EditorWin::SetAlignment(int alignment)
{
    // Indexed by the alignment number, so the order must match the one UpdateCaretState produces.
    // AlignAbsolute keeps left and right literal in right-to-left paragraphs, where Qt would
    // otherwise mirror them.
    static constexpr Qt::Alignment kAlign[] = {Qt::AlignLeft | Qt::AlignAbsolute, Qt::AlignRight | Qt::AlignAbsolute,
                                               Qt::AlignHCenter, Qt::AlignJustify};
    if (alignment < 0 || alignment > 3)
        return;
    m_alignment = alignment;
    FormatTarget().setAlignment(kAlign[alignment]);
    UpdateCaretState();
}

void EditorWin::SetSpacing(int spacing)
{
    if (spacing < 0 || spacing > 2)
        return;
    m_spacing = spacing;
    QTextBlockFormat format;
    format.setLineHeight(kSpacingHeights[spacing], QTextBlockFormat::ProportionalHeight);
    // Merging changes only the line height, in all paragraphs the selection touches; their
    // alignment, indents and tabs stay.
    FormatTarget().textCursor().mergeBlockFormat(format);
    UpdateCaretState();
}

void EditorWin::InsertAtCaret(const QString& text) { textCursor().insertText(text); }

// The break is a property of the new paragraph, not a character. With the caret between "ab" and
// "cd", "cd" becomes the paragraph that starts the next page. The edit block makes it one undo
// step.
void EditorWin::InsertPageBreak()
{
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    cursor.insertBlock();
    QTextBlockFormat format;
    format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    cursor.mergeBlockFormat(format);
    cursor.endEditBlock();
    // textCursor() returned a copy, so the visible caret moves only when the copy is set back.
    setTextCursor(cursor);
}

void EditorWin::InsertMergeField(int id, const QString& name)
{
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    // Taken from the caret's format without the field properties, so that a field inserted right
    // beside or inside another does not pass on that one's name and id.
    QTextCharFormat plain = cursor.charFormat();
    plain.clearProperty(RichText::kMergeFieldName);
    plain.clearProperty(RichText::kMergeFieldId);
    QTextCharFormat field = plain;
    field.setProperty(RichText::kMergeFieldName, name);
    field.setProperty(RichText::kMergeFieldId, id);
    field.setBackground(QColor(224, 224, 224));
    cursor.insertText(MergeFieldDisplayText(name), field);
    // The text typed after the field is no part of it.
    cursor.insertBlock(cursor.blockFormat(), plain);
    cursor.endEditBlock();
    setTextCursor(cursor);
    // Sets the typing format as well, so the next characters do not carry the field's properties.
    setCurrentCharFormat(plain);
}

// These keys are caught before QTextEdit sees them, because its own undo would bypass m_undoSteps.
// The modifier test is exact, so Ctrl+Shift+S is not taken for Ctrl+S.
void EditorWin::keyPressEvent(QKeyEvent* event)
{
    // Undo and redo keep to the depth.
    if (event->matches(QKeySequence::Undo)) {
        Undo();
        return;
    }
    if (event->matches(QKeySequence::Redo)) {
        Redo();
        return;
    }
    // Ctrl+N and Ctrl+S are the file commands here; the others are the editor's own.
    if (event->modifiers() == Qt::ControlModifier) {
        if (event->key() == Qt::Key_N) {
            New();
            return;
        }
        if (event->key() == Qt::Key_S) {
            (void)Save();
            return;
        }
    }
    QTextEdit::keyPressEvent(event);
}

void EditorWin::paintEvent(QPaintEvent* event)
{
    QTextEdit::paintEvent(event);
    // The leaders go over the text as Qt drew it, where its tabs left room.
    QPainter painter(viewport());
    // The scroll offset turns viewport coordinates into document ones. Scrolled down by 200, an
    // exposed strip at y 10 is asked for at 210, while the painter is shifted by -200 to draw it
    // back at 10.
    const QPointF offset(horizontalScrollBar()->value(), verticalScrollBar()->value());
    painter.translate(-offset);
    PaintTabLeaders(painter, *document(), QRectF(event->rect()).translated(offset),
                    viewport()->palette().color(QPalette::Text));
}

// The menu is built on first use and kept for later clicks; the QPointer goes null if it is
// destroyed, and the next click builds a new one.
void EditorWin::contextMenuEvent(QContextMenuEvent* event)
{
    static QPointer<QMenu> menu;
    if (!menu)
        menu = LoadPopupMenuResource(kContextMenuId, window());
    if (!menu)
        return;
    menu->popup(event->globalPos());
}

// URLs must be accepted here, or Qt would not offer such data to insertFromMimeData.
bool EditorWin::canInsertFromMimeData(const QMimeData* source) const
{
    return source->hasUrls() || QTextEdit::canInsertFromMimeData(source);
}

void EditorWin::insertFromMimeData(const QMimeData* source)
{
    // Data with both URLs and text, such as a copied link, is inserted as text; only bare URLs are
    // treated as files to open.
    if (source->hasUrls() && !source->hasText()) {
        QStringList paths;
        for (const QUrl& url : source->urls()) {
            if (url.isLocalFile())
                paths << url.toLocalFile();
        }
        DropFiles(paths);
        return;
    }
    QTextEdit::insertFromMimeData(source);
}

// Accepting here and in dragMoveEvent is what lets the drop arrive; QTextEdit alone judges the
// data by its own text rules.
void EditorWin::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls()) {
        event->acceptProposedAction();
        return;
    }
    QTextEdit::dragEnterEvent(event);
}

void EditorWin::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->mimeData()->hasUrls()) {
        event->acceptProposedAction();
        return;
    }
    QTextEdit::dragMoveEvent(event);
}

// Unlike pasting, a drop with URLs is handled as files even when it carries text too. URLs that
// are not local files are left out.
void EditorWin::dropEvent(QDropEvent* event)
{
    if (event->mimeData()->hasUrls()) {
        QStringList paths;
        for (const QUrl& url : event->mimeData()->urls()) {
            if (url.isLocalFile())
                paths << url.toLocalFile();
        }
        event->acceptProposedAction();
        DropFiles(paths);
        return;
    }
    QTextEdit::dropEvent(event);
}

// Opens the first RTF file and ignores those after it. Dropping a.txt and b.rtf gives the one-file
// warning, then the RTF warning for a.txt, and then loads b.rtf. The suffix is compared without
// regard to case.
void EditorWin::DropFiles(const QStringList& paths)
{
    activateWindow();
    setFocus();
    if (paths.size() > 1)
        (void)WarningBox(kIdsOneFileDrop);
    for (const QString& path : paths) {
        if (QFileInfo(path).suffix().compare(u"rtf", Qt::CaseInsensitive) == 0) {
            (void)LoadFile(path, false);
            return;
        }
        (void)WarningBox(kIdsOnlyRtfDrop);
    }
}
