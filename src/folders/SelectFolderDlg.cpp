/*
 * Reuses the open-folder dialog to pick a folder and then fetch its table file name. Execute
 * creates the controls, counts the list and shows the dialog only when there are two or more
 * folders. CheckOK adds the file name to the base class's check, on the shortcut for a single
 * folder as well.
 */
#include "folders/SelectFolderDlg.h"

#include "folders/FolderPoolVol.h"
#include "util/MessageBox.h"

namespace {

// The base class looks up the hidden controls by id, so they stay in the table although the user
// does not see them.
constexpr CtrlSpec kControls[] = {
    {.id = 1450, .kind = CtrlKind::Label, .caption = "Currently Open %s:", .style = kCtlHidden, .row = 0, .col = 0},
    {.id = OpenFolderDlg::kCurrentId, .kind = CtrlKind::Label, .caption = "<None>", .style = kCtlHidden, .row = 0, .col = 0},
    {.id = 1452, .kind = CtrlKind::Label, .caption = "A&vailable %s:", .row = 1, .col = 0},
    {.id = OpenFolderDlg::kListId, .kind = CtrlKind::List, .style = kCtlSort, .row = 2, .col = 0, .rowSpan = 4},
    {.id = OpenFolderDlg::kNewWindowId, .kind = CtrlKind::CheckBox, .caption = "Create New &Window", .style = kCtlHidden, .row = 6, .col = 0},
    {.id = 1, .kind = CtrlKind::DefButton, .caption = "OK", .row = 0, .col = 1},
    {.id = 2, .kind = CtrlKind::Button, .caption = "Cancel", .row = 1, .col = 1},
    {.id = 998, .kind = CtrlKind::Button, .caption = "&Help", .row = 2, .col = 1},
};
constexpr DialogTemplate kTemplate{.id = SelectFolderDlg::kSelectTemplateId, .caption = "Select %s", .controls = kControls};

}  // namespace

// Passing 0 as the current uid keeps OK enabled, since UpdateOK then has no folder to compare
// with.
SelectFolderDlg::SelectFolderDlg(QWidget* parent, std::int16_t recordType, unsigned nounId, const QString& noun,
                                 const QString& plural, const QString& section)
    : OpenFolderDlg(parent, kTemplate, 0, recordType, nounId, noun, plural, section), m_recordType(recordType)
{
}

bool SelectFolderDlg::Execute()
{
    // The list is filled by this call, so it must come before the counts.
    Create();
    if (List().GetCount() == 0) {
        ErrorBox("There is no %s defined.", qUtf8Printable(m_noun));
        return false;
    }
    if (List().GetCount() == 1) {
        List().SetCurSel(0);
        return CheckOK();
    }
    return OpenFolderDlg::Execute();
}

bool SelectFolderDlg::CheckOK()
{
    if (!OpenFolderDlg::CheckOK())
        return false;
    FolderPoolVol pool;
    if (!pool.Open())
        return false;
    m_fileName = GetFolderFile(pool, GetChosenUid(), m_recordType);
    (void)pool.Close();   // reported inside; the file name is known already
    return !m_fileName.isEmpty();
}
