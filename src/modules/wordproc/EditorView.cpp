/*
 * Hosts one EditorWin in a document window and connects it to the menus, the window caption and
 * the close question. A single command table drives running, updating and listing the commands,
 * and its rows call straight into the editor. Create makes the editor and must succeed before
 * commands reach it. The first show then carries out the request that was left for the new view: a
 * merge, a file to load or a paste.
 */
#include "modules/wordproc/EditorView.h"

#include "framework/base/CommandTable.h"
#include "framework/base/WinApp.h"
#include "framework/base/WinMessageEvent.h"
#include "framework/mdi/MDIChild.h"
#include "modules/wordproc/EditorWin.h"
#include "modules/wordproc/FaxService.h"
#include "modules/wordproc/InsertMergeFieldsDlg.h"
#include "modules/wordproc/MergeFieldIds.h"
#include "modules/wordproc/OutlinerDoc.h"
#include "modules/wordproc/PendingRequests.h"
#include "modules/wordproc/WordProcStrings.h"
#include "util/ResString.h"

#include <QGuiApplication>
#include <QResizeEvent>
#include <QTextOption>

namespace {

using Row = CommandRow<EditorView>;
// Needs an existing editor. OnCommand and OnUpdateCommand test m_editor before they use the table,
// so the rows and helpers below need no test of their own.
EditorWin& E(EditorView& view) { return view.Editor(); }

bool WithSelection(EditorView& v) { return E(v).HasSelection(); }

// The value is a template argument, so that each menu item gets a plain function of its own to put
// in the constant table, with nothing captured.
template <std::uint8_t Bit>
bool AttributeOn(EditorView& v) { return (E(v).Attributes() & Bit) != 0; }
template <int Spacing>
bool SpacingIs(EditorView& v) { return E(v).Spacing() == Spacing; }
template <int Alignment>
bool AlignmentIs(EditorView& v) { return E(v).Alignment() == Alignment; }
template <int Bar>
bool BarShown(EditorView& v) { return E(v).IsBarVisible(Bar); }
template <QTextOption::Flag Flag>
bool OptionOn(EditorView& v) { return (E(v).document()->defaultTextOption().flags() & Flag) != 0; }
template <QTextOption::Flag Flag>
void ToggleOption(EditorView& v)
{
    // The option is returned by value, so it has to be changed as a copy and set back. The
    // exclusive-or flips just this flag and keeps the others, and the new state is saved to the
    // profile at once.
    QTextOption option = E(v).document()->defaultTextOption();
    option.setFlags(option.flags() ^ Flag);
    E(v).document()->setDefaultTextOption(option);
    E(v).SaveProfile();
}
template <EditorWin::ViewOption Option>
bool ViewOptionOn(EditorView& v) { return E(v).IsViewOptionOn(Option); }
template <EditorWin::ViewOption Option>
void ToggleViewOption(EditorView& v)
{
    // Reads the current state and sets its opposite, so the menu item needs no state of its own.
    E(v).SetViewOption(Option, !E(v).IsViewOptionOn(Option));
    E(v).SaveProfile();
}

// A recent file's item names the file; an empty entry is greyed.
template <int Index>
QString RecentFilePath(EditorView&)
{
    // Without an application object the path is empty, and the item is then disabled just as for
    // an unused entry.
    WinApp* app = WinApp::TheApp();
    return app ? app->GetRecentFile(Index) : QString();
}
template <int Index>
bool HasRecentFile(EditorView& v) { return !RecentFilePath<Index>(v).isEmpty(); }
template <int Index>
QString RecentFileText(EditorView& v)
{
    // Index 0 gives "&1 " and the path, the ampersand making the digit the item's access key. The
    // path is filled in last, so a percent sign followed by a digit in a file name is not taken
    // for a placeholder.
    const QString path = RecentFilePath<Index>(v);
    return path.isEmpty() ? QString() : QStringLiteral("&%1 %2").arg(Index + 1).arg(path);
}

// Looks up the field's name for the id, and an unknown id inserts nothing. The loop does not stop
// at a match, so each id may stand only once in kSystemMergeFields.
void InsertSystemField(EditorView& v, int id)
{
    for (const SystemMergeField& field : kSystemMergeFields) {
        if (field.id == id)
            E(v).InsertMergeField(id, QString::fromLatin1(field.name));
    }
}

// One row per command id: what it runs and, where needed, when it is enabled or checked and what
// its text is. Several ids may run the same action, as 10328 and 12923 both print. The alignment
// numbers do not follow the ids: 10357 sets 2 and 10358 sets 1. Ids 10413 and 10414 share one
// flag, because Qt shows tabs and spaces only together, so switching either changes the check mark
// of both.
constexpr Row kCommands[] = {
    // File
    {.id = 10322, .run = [](EditorView& v) { E(v).New(); }},
    {.id = 10323, .run = [](EditorView& v) { E(v).Open(); }},
    {.id = 10324, .run = [](EditorView& v) { (void)E(v).Save(); }},
    {.id = 10325, .run = [](EditorView& v) { (void)E(v).SaveAs(); }},
    {.id = 10328, .run = [](EditorView& v) { (void)E(v).Print(true); }},
    {.id = 12923, .run = [](EditorView& v) { (void)E(v).Print(true); }},
    {.id = 12951, .run = [](EditorView& v) { (void)E(v).Print(false); }},
    {.id = 4905, .run = [](EditorView& v) { E(v).TogglePreview(); }, .checked = [](EditorView& v) { return E(v).IsPreviewOn(); }},
    {.id = 12924, .run = [](EditorView& v) { E(v).TogglePreview(); }},
    {.id = 10330, .run = [](EditorView& v) { E(v).PageSetup(); }},
    {.id = 10407, .run = [](EditorView& v) { (void)E(v).ShowDocumentInfo(); }},
    {.id = 10326, .run = [](EditorView& v) { E(v).InsertFile(false); }},
    {.id = 10327, .run = [](EditorView& v) { E(v).InsertFile(true); }},
    {.id = 10329, .run = [](EditorView& v) { (void)E(v).FaxDocument(); },
     .enabled = [](EditorView&) { return Seam<FaxService>::Get().IsConfigured(); }},
    {.id = 57616, .run = [](EditorView& v) { E(v).OpenRecentFile(0); }, .enabled = HasRecentFile<0>, .text = RecentFileText<0>},
    {.id = 57617, .run = [](EditorView& v) { E(v).OpenRecentFile(1); }, .enabled = HasRecentFile<1>, .text = RecentFileText<1>},
    {.id = 57618, .run = [](EditorView& v) { E(v).OpenRecentFile(2); }, .enabled = HasRecentFile<2>, .text = RecentFileText<2>},
    {.id = 57619, .run = [](EditorView& v) { E(v).OpenRecentFile(3); }, .enabled = HasRecentFile<3>, .text = RecentFileText<3>},
    // Edit
    {.id = 10334, .run = [](EditorView& v) { E(v).Undo(); }, .enabled = [](EditorView& v) { return E(v).CanUndo(); }},
    {.id = 10335, .run = [](EditorView& v) { E(v).cut(); }, .enabled = WithSelection},
    {.id = 10336, .run = [](EditorView& v) { E(v).copy(); }, .enabled = WithSelection},
    {.id = 13899, .run = [](EditorView& v) { E(v).copy(); }, .enabled = WithSelection},
    {.id = 10337, .run = [](EditorView& v) { E(v).paste(); }, .enabled = [](EditorView& v) { return E(v).canPaste(); }},
    {.id = 10338, .run = [](EditorView& v) { E(v).textCursor().removeSelectedText(); }, .enabled = WithSelection},
    {.id = 10339, .run = [](EditorView& v) { E(v).selectAll(); }},
    {.id = 12835, .run = [](EditorView& v) { E(v).selectAll(); }},
    {.id = 10341, .run = [](EditorView& v) { E(v).Find(); }},
    {.id = 13901, .run = [](EditorView& v) { E(v).Find(); }},
    {.id = 10342, .run = [](EditorView& v) { E(v).FindNext(); }},
    {.id = 13902, .run = [](EditorView& v) { E(v).FindNext(); }},
    {.id = 10343, .run = [](EditorView& v) { E(v).Replace(); }},
    // Insert
    {.id = 10423, .run = [](EditorView& v) { E(v).InsertDate(); }},
    {.id = 10424, .run = [](EditorView& v) { E(v).InsertTime(); }},
    {.id = 10340, .run = [](EditorView& v) { E(v).InsertDateTime(); }},
    {.id = 10492, .run = [](EditorView& v) { InsertSystemField(v, MergeFieldId::kPrintDate); }},
    {.id = 10493, .run = [](EditorView& v) { InsertSystemField(v, MergeFieldId::kPrintTime); }},
    {.id = 10487, .run = [](EditorView& v) { InsertSystemField(v, MergeFieldId::kPage); }},
    {.id = 10488, .run = [](EditorView& v) { InsertSystemField(v, MergeFieldId::kPageCount); }},
    {.id = 10426, .run = [](EditorView& v) { E(v).InsertPageBreak(); E(v).SaveProfile(); }},
    {.id = 10480, .run = [](EditorView& v) { (void)E(v).InsertPicture(); }},
    {.id = 4801, .run = [](EditorView& v) { (void)E(v).InsertContactInfo(); }},
    {.id = 10422, .run = [](EditorView& v) { v.ToggleInsertMergeFields(); E(v).SaveProfile(); }, .checked = [](EditorView& v) { return v.IsInsertMergeFieldsOpen(); }},
    // Style
    {.id = 10346, .run = [](EditorView& v) { E(v).SetAttributes(0); }},
    {.id = 10347, .run = [](EditorView& v) { E(v).ToggleAttribute(EditorWin::kBold); }, .checked = AttributeOn<EditorWin::kBold>},
    {.id = 10349, .run = [](EditorView& v) { E(v).ToggleAttribute(EditorWin::kItalic); }, .checked = AttributeOn<EditorWin::kItalic>},
    {.id = 10348, .run = [](EditorView& v) { E(v).ToggleAttribute(EditorWin::kUnderline); }, .checked = AttributeOn<EditorWin::kUnderline>},
    {.id = 10350, .run = [](EditorView& v) { E(v).ToggleAttribute(EditorWin::kStrike); }, .checked = AttributeOn<EditorWin::kStrike>},
    {.id = 10351, .run = [](EditorView& v) { E(v).ToggleAttribute(EditorWin::kSuperscript); }, .checked = AttributeOn<EditorWin::kSuperscript>},
    {.id = 10352, .run = [](EditorView& v) { E(v).ToggleAttribute(EditorWin::kSubscript); }, .checked = AttributeOn<EditorWin::kSubscript>},
    {.id = 10353, .run = [](EditorView& v) { E(v).SetSpacing(0); }, .checked = SpacingIs<0>},
    {.id = 10354, .run = [](EditorView& v) { E(v).SetSpacing(1); }, .checked = SpacingIs<1>},
    {.id = 10355, .run = [](EditorView& v) { E(v).SetSpacing(2); }, .checked = SpacingIs<2>},
    {.id = 10356, .run = [](EditorView& v) { E(v).SetAlignment(0); }, .checked = AlignmentIs<0>},
    {.id = 10357, .run = [](EditorView& v) { E(v).SetAlignment(2); }, .checked = AlignmentIs<2>},
    {.id = 10358, .run = [](EditorView& v) { E(v).SetAlignment(1); }, .checked = AlignmentIs<1>},
    {.id = 10359, .run = [](EditorView& v) { E(v).SetAlignment(3); }, .checked = AlignmentIs<3>},
    {.id = 10344, .run = [](EditorView& v) { E(v).ChooseFont(); }},
    {.id = 10481, .run = [](EditorView& v) { E(v).EditTabs(); }},
    {.id = 10345, .run = [](EditorView& v) { E(v).ChooseColor(); }},
    // View
    {.id = 10366, .run = [](EditorView& v) { E(v).ShowBar(0, !E(v).IsBarVisible(0)); }, .checked = BarShown<0>},
    {.id = 10365, .run = [](EditorView& v) { E(v).ShowBar(1, !E(v).IsBarVisible(1)); }, .checked = BarShown<1>},
    {.id = 10429, .run = [](EditorView& v) { E(v).ShowBar(2, !E(v).IsBarVisible(2)); }, .checked = BarShown<2>},
    {.id = 10479, .run = [](EditorView& v) { E(v).ShowHeaderFooter(!E(v).IsHeaderFooterShown()); },
     .checked = [](EditorView& v) { return E(v).IsHeaderFooterShown(); }},
    {.id = 10412, .run = ToggleOption<QTextOption::ShowLineAndParagraphSeparators>, .checked = OptionOn<QTextOption::ShowLineAndParagraphSeparators>},
    {.id = 10413, .run = ToggleOption<QTextOption::ShowTabsAndSpaces>, .checked = OptionOn<QTextOption::ShowTabsAndSpaces>},
    {.id = 10414, .run = ToggleOption<QTextOption::ShowTabsAndSpaces>, .checked = OptionOn<QTextOption::ShowTabsAndSpaces>},
    {.id = 10410, .run = [](EditorView& v) { E(v).SetGrayBackground(!E(v).IsGrayBackground()); E(v).SaveProfile(); },
     .checked = [](EditorView& v) { return E(v).IsGrayBackground(); }},
    {.id = 10411, .run = [](EditorView& v) {
         // Any mode other than NoWrap counts as wrapping. Switching wrapping on always sets
         // WrapAtWordBoundaryOrAnywhere, whatever mode was in use before it was switched off.
         E(v).setWordWrapMode(E(v).wordWrapMode() == QTextOption::NoWrap ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                                                        : QTextOption::NoWrap);
         E(v).SaveProfile();
     }, .checked = [](EditorView& v) { return E(v).wordWrapMode() != QTextOption::NoWrap; }},
    {.id = 10415, .run = ToggleViewOption<EditorWin::kShowInsertedFields>, .checked = ViewOptionOn<EditorWin::kShowInsertedFields>},
    {.id = 10416, .run = ToggleViewOption<EditorWin::kShowFunction>, .checked = ViewOptionOn<EditorWin::kShowFunction>},
    {.id = 10417, .run = ToggleViewOption<EditorWin::kShowGhostFields>, .checked = ViewOptionOn<EditorWin::kShowGhostFields>},
    {.id = 10418, .run = ToggleViewOption<EditorWin::kShowGhostLines>, .checked = ViewOptionOn<EditorWin::kShowGhostLines>},
    {.id = 10368, .run = [](EditorView& v) { E(v).SaveProfile(); }},
    {.id = 10421, .run = [](EditorView& v) { E(v).SaveProfile(); }},
    {.id = 13908, .run = [](EditorView& v) { E(v).viewport()->repaint(); }},
    // Spelling
    {.id = 10461, .run = [](EditorView& v) { E(v).CheckSpelling(); }},
    {.id = 12836, .run = [](EditorView& v) { E(v).CheckSpelling(); }},
};

// The search begins at the widget's parent, so the widget itself is never returned. A null widget,
// or one placed outside a document window, gives null.
MDIChild* FrameOf(const QWidget* widget)
{
    for (QWidget* parent = widget ? widget->parentWidget() : nullptr; parent; parent = parent->parentWidget()) {
        if (auto* frame = qobject_cast<MDIChild*>(parent))
            return frame;
    }
    return nullptr;
}

} // namespace

// The same table serves OnCommand, OnUpdateCommand and AddCommandIds, so a new row is at once run,
// updated and listed.
std::span<const CommandRow<EditorView>> EditorView::Commands() { return kCommands; }

// Strong focus lets the view take the keyboard by click or Tab; focusInEvent then passes it on to
// the editor.
EditorView::EditorView(OutlinerDoc& doc, QWidget* parent) : QWidget(parent), m_doc(doc)
{
    setObjectName(QStringLiteral("EditorView"));
    setFocusPolicy(Qt::StrongFocus);
}

// Second step of construction, because making the editor can fail. The editor is a child of this
// view, so Qt deletes it along with the view. Whether a paste is waiting is only asked here; the
// request itself is taken later, in OnInitialUpdate.
bool EditorView::Create()
{
    m_editor = new EditorWin(this);
    if (!m_editor->Create(IsPastePending()))
        return false;
    // Mirrors the text's modified flag into the document object at every state change. The view is
    // the connection's context, so the lambda is not called once the view is gone.
    connect(m_editor, &EditorWin::StateChanged, this, [this] { m_doc.SetModified(m_editor->document()->isModified()); });
    UpdateCaption();
    return true;
}

// False while there is no editor, so the command counts as not handled here.
bool EditorView::OnCommand(const CommandRecord& command)
{
    return m_editor && RunCommand(Commands(), *this, command.id);
}

bool EditorView::OnUpdateCommand(CommandUI& ui)
{
    return m_editor && UpdateCommand(Commands(), *this, ui);
}

void EditorView::AddCommandIds(std::vector<unsigned>& ids) { AppendCommandIds(Commands(), ids); }

// The program's name for the word processor, " - " and the shown file name; before the editor
// exists the last part is empty.
QString EditorView::Caption() const
{
    return LoadResString(kIdsWordProcessor) + QStringLiteral(" - ") + (m_editor ? m_editor->ShownFileName() : QString());
}

void EditorView::UpdateCaption()
{
    // The view may not be inside a document window yet, in which case no title is set. showEvent
    // calls this again, so the caption is right once the view appears.
    if (MDIChild* frame = FrameOf(this))
        frame->setWindowTitle(Caption());
    m_doc.SetDocumentTitle(QString());
}

// Handles two window messages, the close question and the editor's notice of a changed file name,
// and leaves all other events to QWidget.
bool EditorView::event(QEvent* event)
{
    if (event->type() == WinMessageEvent::EventType()) {
        auto* message = static_cast<WinMessageEvent*>(event);
        // When AskSaveChanges returns false the result is 1 and the window stays open. Without an
        // editor there is nothing to save, so the answer is 0.
        if (message->Message() == kMsgMayViewClose) {
            // Non-zero refuses the close.
            message->SetResult(m_editor && !m_editor->AskSaveChanges() ? 1 : 0);
            return true;
        }
        // The caption contains the file name, so it has to be built anew when the editor reports
        // another one.
        if (message->Message() == EditorWin::kMsgFileNameChanged) {
            UpdateCaption();
            return true;
        }
    }
    return QWidget::event(event);
}

void EditorView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Resize events can arrive before Create has made the editor, and a minimized view has no
    // useful size to lay out.
    if (m_editor && !isMinimized())
        m_editor->Layout();
}

// The view shows no caret of its own, so the focus is handed on at once and typing reaches the
// text.
void EditorView::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    if (m_editor)
        m_editor->setFocus();
}

// Every show refreshes the caption, but the waiting request is carried out only at the first one.
void EditorView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    UpdateCaption();
    if (!m_initialUpdateDone) {
        // Set before the call, not after: a merge or a load can open dialogs that run an event
        // loop, and a second show event in that time must not start the request again.
        m_initialUpdateDone = true;
        OnInitialUpdate();
    }
}

// Carries out one job at most, tried in the order merge, file, paste. A request with the merge
// flag never falls through to the others, even when its view has gone, so its file is not opened
// as a plain document instead.
void EditorView::OnInitialUpdate()
{
    const PendingRequest request = TakePendingRequest();
    if (!m_editor)
        return;
    if (request.bMerge) {
        // The contact view may have closed since: then nothing is merged.
        if (request.mergeView)
            (void)m_editor->Merge(request.file, request.mergeView, request.mergeScope, request.bMergeFax,
                                  request.bMergePrompt);
    } else if (!request.file.isEmpty()) {
        (void)m_editor->LoadFile(request.file, request.bOpenPrint);
    } else if (request.bPaste) {
        // The pasted text is what the new document starts with, so the modified flag is cleared
        // afterwards. Closing without further edits then finds nothing changed.
        m_editor->paste();
        m_editor->document()->setModified(false);
    }
}

// Opening is tied to this view's editor, but IsOpen asks without one, so the check mark is the
// same in every word processor view.
void EditorView::ToggleInsertMergeFields() { InsertMergeFieldsDlg::Toggle(*m_editor); }

bool EditorView::IsInsertMergeFieldsOpen() const { return InsertMergeFieldsDlg::IsOpen(); }
