/*
 * Runs the part the Find dialogs share: it shows a text box with history or a drop list, depending
 * on the field the derived class names, and hands field and text to the grid's FindText.
 * InitControls attaches the controls, UpdateControls keeps them in step with the field and the
 * typed text, and Find reads them back. The field and text kept for the caller change only after a
 * successful search. A derived class must have its own controls ready before it calls the base
 * InitControls, which asks for the search field at once.
 */
#include "browser/find/FindDlg.h"

#include "browser/base/BrowserSettings.h"
#include "browser/layout/FieldPickList.h"
#include "browser/view/TableGrid.h"
#include "db/FieldDesc.h"
#include "db/Volume.h"
#include "framework/base/ControlId.h"
#include "framework/base/NotifyCodes.h"
#include "browser/grid/TagList.h"
#include "util/Date.h"
#include "util/MessageBox.h"
#include "util/Time.h"

#include <QAbstractButton>
#include <QComboBox>

namespace {

constexpr unsigned kNoId = 16903;   // "No", then "Yes"

bool IsChecked(const QWidget* dialog, unsigned id)
{
    const auto* button = FindControlAs<QAbstractButton>(dialog, id);
    return button && button->isChecked();
}

void SetChecked(QWidget* dialog, unsigned id, bool bChecked)
{
    if (auto* button = FindControlAs<QAbstractButton>(dialog, id))
        button->setChecked(bChecked);
}

}  // namespace

FindDlg::FindDlg(QWidget* parent, const DialogTemplate& tmpl, TableGrid& grid, bool bAllowTags, bool bCloseOnFind)
    : Dialog(parent, tmpl), m_grid(grid), m_bAllowTags(bAllowTags), m_bCloseOnFind(bCloseOnFind)
{
}

bool FindDlg::IsListField(std::uint16_t field) const { return !FieldChoiceTexts(m_grid.GetVolume(), field).isEmpty(); }

unsigned FindDlg::InitControls()
{
    m_value.AttachWithListId(this, kIdValue, kHistoryNameId);
    m_choice.AttachWithStringRange(this, kIdChoice, kNoId, 2);
    SetChecked(this, kIdFromTop, true);
    (void)m_grid.GoToActiveRow();   // the search from the cursor starts where the grid shows it
    // The box starts from the stored setting; when it is hidden, neither this method nor Find
    // touches that setting.
    const QWidget* substring = Item(kIdSubstring);
    if (substring && !substring->isHidden())
        SetChecked(this, kIdSubstring, GetFindContaining() != 0);
    UpdateControls();
    // UpdateControls has just decided which of the two inputs is shown, so this test has to follow
    // it.
    return Item(kIdChoice)->isHidden() ? kIdValue : kIdChoice;
}

void FindDlg::UpdateControls()
{
    Volume& table = m_grid.GetVolume();
    const std::uint16_t field = GetSearchField();
    // Fields count from 1, and 0 means that no field is chosen, so GetField is not asked for it.
    const bool bValid = field >= 1 && field <= table.NumFields();
    const std::uint16_t kind = bValid ? table.GetField(field)->GetStorageKind() : std::uint16_t{kFieldUnknown};
    EnableItem(kIdSubstring, kind == kFieldString || kind == kFieldMemo);
    const QStringList choices = bValid ? FieldChoiceTexts(table, field) : QStringList();
    const bool bList = !choices.isEmpty();
    // The choices are filled in only when the field changes. This method also runs after each tag
    // command, and a refill would put the user's choice back to the first entry.
    if (bList && m_shownChoicesOf != field) {
        m_choice.ResetContent();
        for (const QString& text : choices)
            m_choice.AddItem(text);
        m_choice.SetCurSel(0);
        m_shownChoicesOf = field;
    }
    ShowItem(kIdChoice, bList);
    ShowItem(kIdValue, !bList);
    EnableItem(kIdFindNext, bValid && (bList || !m_value.GetEditText().trimmed().isEmpty()));
    if (m_bAllowTags) {
        const bool bTags = m_grid.NumTags() > 0;
        QWidget* untag = Item(kIdUntagAll);
        // Qt moves the focus away from a button that gets disabled, so it is passed to the tag
        // button first.
        if (!bTags && untag && untag->hasFocus())
            if (QWidget* tag = Item(kIdTag))
                tag->setFocus();
        EnableItem(kIdUntagAll, bTags);
    }
}

void FindDlg::OnUnhandledCommand(const CommandRecord& command)
{
    switch (command.id) {
    case kIdValue:
        if (IsEditChangeNotify(command.code))
            UpdateControls();
        break;
    case kIdFields:
        if (IsSelChangeNotify(command.code))
            UpdateControls();
        break;
    default: break;
    }
}

bool FindDlg::OnDialogCommand(const CommandRecord& command)
{
    if (!AreControlsReady())
        return false;
    switch (command.id) {
    case kIdFindNext: Find(); return true;
    case kIdTag:
        if (m_bAllowTags) {
            // The message needs both a refused toggle and a full list; another refusal shows
            // nothing here.
            if (!m_grid.ToggleTags() && m_grid.NumTags() >= TagList::kMaxTags)
                WarningBox(kTagsFullId, TagList::kMaxTags);
            UpdateControls();
        }
        return true;
    case kIdUntagAll:
        if (m_bAllowTags) {
            m_grid.ClearTags();
            UpdateControls();
        }
        return true;
    default: return false;
    }
}

void FindDlg::Find()
{
    const QWidget* substring = Item(kIdSubstring);
    // FindText takes no substring argument and follows the stored setting, so the setting is
    // written before the search.
    if (substring && !substring->isHidden())
        SetFindContaining(IsChecked(this, kIdSubstring) ? 1 : 0);
    const bool bFromCursor = IsChecked(this, kIdFromCursor);
    const std::uint16_t field = GetSearchField();
    Volume& table = m_grid.GetVolume();
    if (field < 1 || field > table.NumFields())
        return;
    QString text;
    const bool bList = IsListField(field);
    if (bList) {
        // A list field is searched by the position of the choice, not by its words: the second
        // entry gives "1". A negative position, with nothing selected, counts as 0.
        text = QString::asprintf("%d", std::max(m_choice.GetCurSel(), 0));
    } else {
        text = m_value.GetEditText();
        // A date or time is shown back in its standard form before the search.
        const std::uint16_t shown = table.GetField(field)->GetDisplayKind();
        if (shown == kFieldDate || shown == kFieldTime) {
            text = shown == kFieldDate ? Date(text).Format() : Time(text, false).Format(false);
            SetItemText(kIdValue, text);
        }
        m_value.LearnTypedText();
    }
    if (!m_grid.FindText(field, text, bFromCursor)) {
        if (QWidget* combo = Item(bList ? kIdChoice : kIdValue))
            combo->setFocus();
        return;
    }
    m_field = field;
    m_text = text;
    if (m_bCloseOnFind)
        EndDialog(IDOK);
    else if (!bFromCursor)
        SetChecked(this, kIdFromCursor, true);   // the next Find Next goes on after this record
}
