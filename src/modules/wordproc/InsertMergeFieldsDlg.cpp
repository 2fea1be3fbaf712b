/*
 * Fills a list with the contact table's insertable fields and puts the chosen ones into the editor
 * as merge fields. Toggle either closes the one shared dialog or creates it. InitControls loads
 * the list and stores each field's id beside its name; the Insert command, OnOK and a double click
 * all end in InsertSelected, which reads those ids back and hands them to the editor. The shared
 * pointer and the editor pointer are both weak, so each reads null once its object is destroyed.
 */
#include "modules/wordproc/InsertMergeFieldsDlg.h"

#include "framework/base/WaitCursor.h"
#include "modules/contacts/ContactVol.h"
#include "modules/wordproc/EditorWin.h"
#include "modules/wordproc/MergeFieldIds.h"
#include "modules/wordproc/MergeFields.h"
#include "modules/wordproc/WordProcStrings.h"
#include "util/MessageBox.h"

#include <QListWidget>

namespace {

using Dlg = InsertMergeFieldsDlg;

constexpr CtrlSpec kControls[] = {
    {.id = 0, .kind = CtrlKind::Label, .caption = "Available &Fields:", .row = 0, .col = 0},
    {.id = Dlg::kIdFields, .kind = CtrlKind::List, .style = kCtlExtendedSel, .row = 1, .col = 0, .rowSpan = 4},
    {.id = Dlg::kIdInsert, .kind = CtrlKind::DefButton, .caption = "&Insert", .row = 1, .col = 1},
    {.id = Dlg::kIdClose, .kind = CtrlKind::Button, .caption = "C&lose", .row = 2, .col = 1},
    {.id = kIdHelpButton, .kind = CtrlKind::Button, .caption = "&Help", .row = 3, .col = 1},
};
constexpr DialogTemplate kTemplate{.id = Dlg::kTemplateId, .caption = "Insert Merge Fields", .controls = kControls};

// The dialog deletes itself on close, and this weak pointer then turns null by itself, so no
// destructor has to reset it.
QPointer<InsertMergeFieldsDlg>& Shared()
{
    static QPointer<InsertMergeFieldsDlg> dialog;
    return dialog;
}

} // namespace

InsertMergeFieldsDlg::InsertMergeFieldsDlg(EditorWin& editor)
    : Dialog(editor.window(), kTemplate, true), m_editor(&editor)
{
    setAttribute(Qt::WA_DeleteOnClose);
    // The dialog goes with its editor.
    connect(&editor, &QObject::destroyed, this, &QWidget::close);
}

InsertMergeFieldsDlg* InsertMergeFieldsDlg::Current() { return Shared(); }
bool InsertMergeFieldsDlg::IsOpen() { return Shared() && Shared()->isVisible(); }

void InsertMergeFieldsDlg::Toggle(EditorWin& editor)
{
    if (Shared()) {
        Shared()->close();
        // Cleared at once because Qt deletes a closed dialog only when the event loop runs again;
        // until then the pointer would still be set and the next Toggle would close instead of
        // open.
        Shared() = nullptr;
        return;
    }
    auto* dlg = new InsertMergeFieldsDlg(editor);
    Shared() = dlg;
    (void)dlg->Execute();
}

unsigned InsertMergeFieldsDlg::InitControls()
{
    auto* list = qobject_cast<QListWidget*>(Item(kIdFields));
    ContactVol contacts(GetContactTableName());
    {
        WaitCursor wait;
        // Without the list or the table nothing is added: the dialog posts its own end and returns
        // before any item exists.
        if (!list || !contacts.Open()) {
            PostOKCancel(false);
            return 0;
        }
    }
    auto* full = new QListWidgetItem(QStringLiteral("Full Name"), list);
    full->setData(Qt::UserRole, MergeFieldId::kFullName);
    for (const MergeFieldDef& field : ContactMergeFields(contacts)) {
        auto* item = new QListWidgetItem(field.name, list);
        item->setData(Qt::UserRole, field.id);
    }
    (void)contacts.Close();
    // Row 0 exists even for a table that offers no fields, because Full Name was added first.
    list->setCurrentRow(0);
    connect(list, &QListWidget::itemDoubleClicked, this, [this] { InsertSelected(); });
    return kIdFields;
}

void InsertMergeFieldsDlg::InsertSelected()
{
    auto* list = qobject_cast<QListWidget*>(Item(kIdFields));
    if (!list || !m_editor)
        return;
    QList<QListWidgetItem*> selected = list->selectedItems();
    if (selected.isEmpty()) {
        (void)WarningBox(kIdsSelectField);
        list->setFocus();
        return;
    }
    // selectedItems promises no order, so the rows are sorted: picking row 5 and then row 2 still
    // inserts row 2 first.
    std::sort(selected.begin(), selected.end(),
              [list](QListWidgetItem* a, QListWidgetItem* b) { return list->row(a) < list->row(b); });
    for (QListWidgetItem* item : selected)
        m_editor->InsertMergeField(item->data(Qt::UserRole).toInt(), item->text());
}

void InsertMergeFieldsDlg::OnUnhandledCommand(const CommandRecord& command)
{
    if (command.id == kIdInsert)
        InsertSelected();
    else if (command.id == kIdClose)
        close();
}

void InsertMergeFieldsDlg::OnOK() { InsertSelected(); }
void InsertMergeFieldsDlg::OnCancel() { close(); }
