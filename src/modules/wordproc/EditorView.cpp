#include "modules/wordproc/EditorView.h"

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

using Cmd = EditorView::Command;
EditorWin& E(EditorView& view) { return view.Editor(); }

void Always(EditorView&, CommandUI& ui) { ui.Enable(true); }
// The editor always has a document to work on.
void WithDocument(EditorView&, CommandUI& ui) { ui.Enable(true); }
void WithSelection(EditorView& v, CommandUI& ui) { ui.Enable(E(v).HasSelection()); }

template <std::uint8_t Bit>
void AttributeCheck(EditorView& v, CommandUI& ui)
{
    ui.Enable(true);
    ui.SetCheck((E(v).Attributes() & Bit) != 0);
}
template <int Spacing>
void SpacingCheck(EditorView& v, CommandUI& ui)
{
    ui.Enable(true);
    ui.SetCheck(E(v).Spacing() == Spacing);
}
template <int Alignment>
void AlignCheck(EditorView& v, CommandUI& ui)
{
    ui.Enable(true);
    ui.SetCheck(E(v).Alignment() == Alignment);
}
template <int Bar>
void BarCheck(EditorView& v, CommandUI& ui)
{
    ui.Enable(true);
    ui.SetCheck(E(v).IsBarVisible(Bar));
}
template <QTextOption::Flag Flag>
void OptionCheck(EditorView& v, CommandUI& ui)
{
    ui.Enable(true);
    ui.SetCheck(E(v).document()->defaultTextOption().flags() & Flag);
}
template <QTextOption::Flag Flag>
void ToggleOption(EditorView& v)
{
    QTextOption option = E(v).document()->defaultTextOption();
    option.setFlags(option.flags() ^ Flag);
    E(v).document()->setDefaultTextOption(option);
}

// A recent file's item names the file; an empty entry is greyed.
template <int Index>
void RecentFile(EditorView&, CommandUI& ui)
{
    WinApp* app = WinApp::TheApp();
    const QString path = app ? app->GetRecentFile(Index) : QString();
    ui.Enable(!path.isEmpty());
    if (!path.isEmpty())
        ui.SetText(QStringLiteral("&%1 %2").arg(Index + 1).arg(path));
}

void InsertSystemField(EditorView& v, int id)
{
    for (const SystemMergeField& field : kSystemMergeFields) {
        if (field.id == id)
            E(v).InsertMergeField(id, QString::fromLatin1(field.name));
    }
}

constexpr Cmd kCommands[] = {
    // File
    {10322, [](EditorView& v) { E(v).New(); }, Always},
    {10323, [](EditorView& v) { E(v).Open(); }, Always},
    {10324, [](EditorView& v) { (void)E(v).Save(); }, Always},
    {10325, [](EditorView& v) { (void)E(v).SaveAs(); }, WithDocument},
    {10328, [](EditorView& v) { (void)E(v).Print(true); }, WithDocument},
    {12923, [](EditorView& v) { (void)E(v).Print(true); }, WithDocument},
    {12951, [](EditorView& v) { (void)E(v).Print(false); }, WithDocument},
    {4905, [](EditorView& v) { E(v).TogglePreview(); },
     [](EditorView& v, CommandUI& ui) { ui.Enable(true); ui.SetCheck(E(v).IsPreviewOn()); }},
    {12924, [](EditorView& v) { E(v).TogglePreview(); }, WithDocument},
    {10330, [](EditorView& v) { E(v).PageSetup(); }, Always},
    {10407, [](EditorView& v) { (void)E(v).ShowDocumentInfo(); }, Always},
    {10326, [](EditorView& v) { E(v).InsertFile(false); }, Always},
    {10327, [](EditorView& v) { E(v).InsertFile(true); }, Always},
    {10329, [](EditorView& v) { (void)E(v).FaxDocument(); },
     [](EditorView&, CommandUI& ui) { ui.Enable(Seam<FaxService>::Get().IsConfigured()); }},
    {57616, [](EditorView& v) { E(v).OpenRecentFile(0); }, RecentFile<0>},
    {57617, [](EditorView& v) { E(v).OpenRecentFile(1); }, RecentFile<1>},
    {57618, [](EditorView& v) { E(v).OpenRecentFile(2); }, RecentFile<2>},
    {57619, [](EditorView& v) { E(v).OpenRecentFile(3); }, RecentFile<3>},
    // Edit
    {10334, [](EditorView& v) { E(v).undo(); }, [](EditorView& v, CommandUI& ui) { ui.Enable(E(v).CanUndo()); }},
    {10335, [](EditorView& v) { E(v).cut(); }, WithSelection},
    {10336, [](EditorView& v) { E(v).copy(); }, WithSelection},
    {13899, [](EditorView& v) { E(v).copy(); }, WithSelection},
    {10337, [](EditorView& v) { E(v).paste(); }, [](EditorView& v, CommandUI& ui) { ui.Enable(E(v).canPaste()); }},
    {10338, [](EditorView& v) { E(v).textCursor().removeSelectedText(); }, WithSelection},
    {10339, [](EditorView& v) { E(v).selectAll(); }, WithDocument},
    {12835, [](EditorView& v) { E(v).selectAll(); }, WithDocument},
    {10341, [](EditorView& v) { E(v).Find(); }, WithDocument},
    {13901, [](EditorView& v) { E(v).Find(); }, WithDocument},
    {10342, [](EditorView& v) { E(v).FindNext(); }, WithDocument},
    {13902, [](EditorView& v) { E(v).FindNext(); }, WithDocument},
    {10343, [](EditorView& v) { E(v).Replace(); }, WithDocument},
    // Insert
    {10423, [](EditorView& v) { E(v).InsertDate(); }, Always},
    {10424, [](EditorView& v) { E(v).InsertTime(); }, Always},
    {10340, [](EditorView& v) { E(v).InsertDateTime(); }, Always},
    {10492, [](EditorView& v) { InsertSystemField(v, MergeFieldId::kPrintDate); }, Always},
    {10493, [](EditorView& v) { InsertSystemField(v, MergeFieldId::kPrintTime); }, Always},
    {10487, [](EditorView& v) { InsertSystemField(v, MergeFieldId::kPage); }, Always},
    {10488, [](EditorView& v) { InsertSystemField(v, MergeFieldId::kPageCount); }, Always},
    {10426, [](EditorView& v) { E(v).InsertPageBreak(); }, Always},
    {10480, [](EditorView& v) { (void)E(v).InsertPicture(); }, Always},
    {4801, [](EditorView& v) { (void)E(v).InsertContactInfo(); }, Always},
    {10422, [](EditorView& v) { v.ToggleInsertMergeFields(); },
     [](EditorView& v, CommandUI& ui) { ui.Enable(true); ui.SetCheck(v.IsInsertMergeFieldsOpen()); }},
    // Style
    {10346, [](EditorView& v) { E(v).SetAttributes(0); }, Always},
    {10347, [](EditorView& v) { E(v).ToggleAttribute(EditorWin::kBold); }, AttributeCheck<EditorWin::kBold>},
    {10349, [](EditorView& v) { E(v).ToggleAttribute(EditorWin::kItalic); }, AttributeCheck<EditorWin::kItalic>},
    {10348, [](EditorView& v) { E(v).ToggleAttribute(EditorWin::kUnderline); }, AttributeCheck<EditorWin::kUnderline>},
    {10350, [](EditorView& v) { E(v).ToggleAttribute(EditorWin::kStrike); }, AttributeCheck<EditorWin::kStrike>},
    {10351, [](EditorView& v) { E(v).ToggleAttribute(EditorWin::kSuperscript); },
     AttributeCheck<EditorWin::kSuperscript>},
    {10352, [](EditorView& v) { E(v).ToggleAttribute(EditorWin::kSubscript); }, AttributeCheck<EditorWin::kSubscript>},
    {10353, [](EditorView& v) { E(v).SetSpacing(0); }, SpacingCheck<0>},
    {10354, [](EditorView& v) { E(v).SetSpacing(1); }, SpacingCheck<1>},
    {10355, [](EditorView& v) { E(v).SetSpacing(2); }, SpacingCheck<2>},
    {10356, [](EditorView& v) { E(v).SetAlignment(0); }, AlignCheck<0>},
    {10357, [](EditorView& v) { E(v).SetAlignment(2); }, AlignCheck<2>},
    {10358, [](EditorView& v) { E(v).SetAlignment(1); }, AlignCheck<1>},
    {10359, [](EditorView& v) { E(v).SetAlignment(3); }, AlignCheck<3>},
    {10344, [](EditorView& v) { E(v).ChooseFont(); }, Always},
    {10345, [](EditorView& v) { E(v).ChooseColor(); }, Always},
    // View
    {10366, [](EditorView& v) { E(v).ShowBar(0, !E(v).IsBarVisible(0)); }, BarCheck<0>},
    {10365, [](EditorView& v) { E(v).ShowBar(1, !E(v).IsBarVisible(1)); }, BarCheck<1>},
    {10429, [](EditorView& v) { E(v).ShowBar(2, !E(v).IsBarVisible(2)); }, BarCheck<2>},
    {10412, ToggleOption<QTextOption::ShowLineAndParagraphSeparators>,
     OptionCheck<QTextOption::ShowLineAndParagraphSeparators>},
    {10413, ToggleOption<QTextOption::ShowTabsAndSpaces>, OptionCheck<QTextOption::ShowTabsAndSpaces>},
    {10414, ToggleOption<QTextOption::ShowTabsAndSpaces>, OptionCheck<QTextOption::ShowTabsAndSpaces>},
    {10411,
     [](EditorView& v) {
         E(v).setWordWrapMode(E(v).wordWrapMode() == QTextOption::NoWrap ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                                                        : QTextOption::NoWrap);
     },
     [](EditorView& v, CommandUI& ui) { ui.Enable(true); ui.SetCheck(E(v).wordWrapMode() != QTextOption::NoWrap); }},
    {13908, [](EditorView& v) { E(v).viewport()->repaint(); }, Always},
    // Spelling
    {10461, [](EditorView& v) { E(v).CheckSpelling(); }, WithDocument},
    {12836, [](EditorView& v) { E(v).CheckSpelling(); }, WithDocument},
};

const Cmd* FindCommand(unsigned id)
{
    for (const Cmd& command : kCommands) {
        if (command.id == id)
            return &command;
    }
    return nullptr;
}

MDIChild* FrameOf(const QWidget* widget)
{
    for (QWidget* parent = widget ? widget->parentWidget() : nullptr; parent; parent = parent->parentWidget()) {
        if (auto* frame = qobject_cast<MDIChild*>(parent))
            return frame;
    }
    return nullptr;
}

} // namespace

std::span<const EditorView::Command> EditorView::Commands() { return kCommands; }

EditorView::EditorView(OutlinerDoc& doc, QWidget* parent) : QWidget(parent), m_doc(doc)
{
    setObjectName(QStringLiteral("EditorView"));
    setFocusPolicy(Qt::StrongFocus);
}

bool EditorView::Create()
{
    m_editor = new EditorWin(this);
    if (!m_editor->Create(IsPastePending()))
        return false;
    connect(m_editor, &EditorWin::StateChanged, this, [this] { m_doc.SetModified(m_editor->document()->isModified()); });
    UpdateCaption();
    return true;
}

bool EditorView::OnCommand(const CommandRecord& command)
{
    const Cmd* found = FindCommand(command.id);
    if (!found || !m_editor)
        return false;
    found->run(*this);
    return true;
}

bool EditorView::OnUpdateCommand(CommandUI& ui)
{
    const Cmd* found = FindCommand(ui.id);
    if (!found || !m_editor)
        return false;
    if (found->update)
        found->update(*this, ui);
    else
        ui.Enable(true);
    return true;
}

QString EditorView::Caption() const
{
    return LoadResString(kIdsWordProcessor) + QStringLiteral(" - ") + (m_editor ? m_editor->ShownFileName() : QString());
}

void EditorView::UpdateCaption()
{
    if (MDIChild* frame = FrameOf(this))
        frame->setWindowTitle(Caption());
    m_doc.SetDocumentTitle(QString());
}

bool EditorView::event(QEvent* event)
{
    if (event->type() == WinMessageEvent::EventType()) {
        auto* message = static_cast<WinMessageEvent*>(event);
        if (message->Message() == kMsgMayViewClose) {
            // Non-zero refuses the close.
            message->SetResult(m_editor && !m_editor->AskSaveChanges() ? 1 : 0);
            return true;
        }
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
    if (m_editor && !isMinimized())
        m_editor->Layout();
}

void EditorView::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    if (m_editor)
        m_editor->setFocus();
}

void EditorView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    UpdateCaption();
    if (!m_initialUpdateDone) {
        m_initialUpdateDone = true;
        OnInitialUpdate();
    }
}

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
        m_editor->paste();
        m_editor->document()->setModified(false);
    }
}

void EditorView::ToggleInsertMergeFields() { InsertMergeFieldsDlg::Toggle(*m_editor); }

bool EditorView::IsInsertMergeFieldsOpen() const { return InsertMergeFieldsDlg::IsOpen(); }
