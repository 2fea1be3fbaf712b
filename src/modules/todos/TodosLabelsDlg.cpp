#include "modules/todos/TodosLabelsDlg.h"

#include "browser/view/TableDoc.h"
#include "framework/mdi/DocTemplate.h"
#include "modules/todos/TodosDoc.h"
#include "modules/todos/TodosRec.h"
#include "modules/todos/TodosVol.h"

#include <QCheckBox>
#include <QPushButton>

namespace {

using Dlg = TodosLabelsDlg;

// Captions 2001 to 2010 and edits 2011 to 2020 run in label order, because the code reaches them
// as first id plus n: label 3, "Text 2", is caption 2004 and edit 2014.
constexpr CtrlSpec kControls[] = {
    {.id = Dlg::kIdUseDefault, .kind = CtrlKind::CheckBox, .caption = "&Use Default Custom Fields Settings", .row = 0, .col = 0, .colSpan = 4},
    {.id = 2001, .kind = CtrlKind::Label, .caption = "&Checkbox 1:", .row = 1, .col = 0},
    {.id = 2011, .kind = CtrlKind::Edit, .limit = Dlg::kLimit, .row = 1, .col = 1},
    {.id = 2002, .kind = CtrlKind::Label, .caption = "Chec&kbox 2:", .row = 1, .col = 2},
    {.id = 2012, .kind = CtrlKind::Edit, .limit = Dlg::kLimit, .row = 1, .col = 3},
    {.id = 2003, .kind = CtrlKind::Label, .caption = "&Text 1:", .row = 2, .col = 0},
    {.id = 2013, .kind = CtrlKind::Edit, .limit = Dlg::kLimit, .row = 2, .col = 1},
    {.id = 2004, .kind = CtrlKind::Label, .caption = "Te&xt 2:", .row = 2, .col = 2},
    {.id = 2014, .kind = CtrlKind::Edit, .limit = Dlg::kLimit, .row = 2, .col = 3},
    {.id = 2005, .kind = CtrlKind::Label, .caption = "List &1:", .row = 3, .col = 0},
    {.id = 2015, .kind = CtrlKind::Edit, .limit = Dlg::kLimit, .row = 3, .col = 1},
    {.id = 2006, .kind = CtrlKind::Label, .caption = "List &2:", .row = 3, .col = 2},
    {.id = 2016, .kind = CtrlKind::Edit, .limit = Dlg::kLimit, .row = 3, .col = 3},
    {.id = 2007, .kind = CtrlKind::Label, .caption = "List &3:", .row = 4, .col = 0},
    {.id = 2017, .kind = CtrlKind::Edit, .limit = Dlg::kLimit, .row = 4, .col = 1},
    {.id = 2008, .kind = CtrlKind::Label, .caption = "List &4:", .row = 4, .col = 2},
    {.id = 2018, .kind = CtrlKind::Edit, .limit = Dlg::kLimit, .row = 4, .col = 3},
    {.id = 2009, .kind = CtrlKind::Label, .caption = "List &5:", .row = 5, .col = 0},
    {.id = 2019, .kind = CtrlKind::Edit, .limit = Dlg::kLimit, .row = 5, .col = 1},
    {.id = 2010, .kind = CtrlKind::Label, .caption = "List &6:", .row = 5, .col = 2},
    {.id = 2020, .kind = CtrlKind::Edit, .limit = Dlg::kLimit, .row = 5, .col = 3},
    {.id = Dlg::kIdSaveAsDefault, .kind = CtrlKind::Button, .caption = "&Save as Default Custom Fields Settings", .row = 6, .col = 0, .colSpan = 3},
    {.id = 1, .kind = CtrlKind::DefButton, .caption = "OK", .row = 0, .col = 4},
    {.id = 2, .kind = CtrlKind::Button, .caption = "Cancel", .row = 1, .col = 4},
    {.id = kIdHelpButton, .kind = CtrlKind::Button, .caption = "&Help", .row = 2, .col = 4},
};
constexpr DialogTemplate kTemplate{.id = Dlg::kTemplateId, .caption = "Custom Field Setup", .controls = kControls};

}  // namespace

TodosLabelsDlg::TodosLabelsDlg(TodosVol& todos, QWidget* parent) : Dialog(parent, kTemplate), m_todos(todos) {}

bool TodosLabelsDlg::IsUsingDefaults() const { return m_useDefault.Box() && m_useDefault.Box()->isChecked(); }

unsigned TodosLabelsDlg::InitControls()
{
    m_useDefault.Attach(this, kIdUseDefault);
    // The box needs its state before UpdateControls runs, which reads it to choose the captions to
    // show.
    m_useDefault.SetTriState(true, m_todos.bUseDefaultLabels);
    for (std::size_t n = 0; n < m_edits.size(); ++n)
        m_edits[n].Attach(this, static_cast<unsigned>(kIdEdit1 + n), kLimit);
    UpdateControls();
    return kIdUseDefault;
}

// Refills all ten edits, so unchecking the box brings back the captions stored in the folder, not
// text typed earlier and not yet saved.
void TodosLabelsDlg::UpdateControls()
{
    const bool bDefaults = IsUsingDefaults();
    // The button is about to be disabled, and a disabled widget cannot hold the keyboard focus, so
    // the focus moves to OK first.
    if (bDefaults && Item(kIdSaveAsDefault) && Item(kIdSaveAsDefault)->hasFocus())
        if (QWidget* ok = Item(1))
            ok->setFocus();
    for (int n = 0; n < static_cast<int>(m_edits.size()); ++n) {
        const QString own = m_todos.GetCustomLabel(n);
        // A label for which the folder has no caption of its own shows the default even while the
        // box is unchecked.
        m_edits[static_cast<std::size_t>(n)].SetText(bDefaults || own.isEmpty() ? TodosRec::GetUserLabel(n) : own);
        EnableItem(static_cast<unsigned>(kIdEdit1 + n), !bDefaults);
        EnableItem(static_cast<unsigned>(kIdCaption1 + n), !bDefaults);
    }
    EnableItem(kIdSaveAsDefault, !bDefaults);
}

void TodosLabelsDlg::OnUnhandledCommand(const CommandRecord& command)
{
    if (command.id == kIdSaveAsDefault) {
        for (int n = 0; n < static_cast<int>(m_edits.size()); ++n)
            (void)TodosRec::SetUserLabel(n, m_edits[static_cast<std::size_t>(n)].GetText());
        m_useDefault.SetTriState(true, true);
        // Set here as well as on OK: the defaults are already written, so the caller has to
        // refresh its captions even after Cancel.
        m_bChanged = true;
        UpdateControls();
        return;
    }
    if (command.id == kIdUseDefault)
        UpdateControls();
}

bool TodosLabelsDlg::CheckOK()
{
    const bool bDefaults = IsUsingDefaults();
    // With the box checked the edits hold the defaults, and copying them would overwrite the
    // folder's own captions, which come back when the box is unchecked later.
    if (!bDefaults)
        for (int n = 0; n < static_cast<int>(m_edits.size()); ++n)
            m_todos.SetUserLabel(n, m_edits[static_cast<std::size_t>(n)].GetText());
    m_todos.bUseDefaultLabels = bDefaults;
    m_todos.bSettingsChanged = true;
    if (!m_todos.SaveFolderSettings())
        return false;
    // Comes after the save and before the notice, so that a window reacting to the notice finds
    // the new captions on the volume.
    m_todos.SetFieldCaptions();
    TableDoc::NotifySettingsChanged(DocTemplate::FindByResourceId(TodosDoc::kTemplateId), &m_todos);
    m_bChanged = true;
    return true;
}
