/*
 * Lets the user pick the target file and the format of an export, and turns the controls into an
 * absolute path and an ExportOptions. InitControls fills the controls from the stored settings and
 * the grid, the command handler calls UpdateControls when a control that affects the enabled
 * states changes, and CheckOK validates the input, stores the settings and builds the result.
 * GetPath and GetOptions return what the last successful CheckOK assigned. The grid is held by
 * reference and must outlive the dialog.
 */
#include "browser/io/ExportDlg.h"

#include "browser/base/BrowserSettings.h"
#include "browser/view/RowCursor.h"
#include "browser/view/TableGrid.h"
#include "db/Volume.h"
#include "framework/base/ControlId.h"
#include "framework/base/NotifyCodes.h"
#include "framework/stddialogs/FileDlg.h"
#include "util/Directories.h"
#include "util/MessageBox.h"
#include "util/ResString.h"

#include <QDir>
#include <QFileInfo>

#include <QAbstractButton>
#include <QLineEdit>

namespace {

constexpr unsigned kFilterId = 12869;

// The range buttons and the delimiter buttons each have consecutive ids, because InitControls
// gives a RadioGroup only the first id and a count. Their order must match the RowCursor scope
// values and DelimiterType. The single-character fields have a limit of 1, so CheckOK needs just
// their first character. Id 1 is the OK button that UpdateControls enables and disables.
constexpr CtrlSpec kControls[] = {
    {.id = 0, .kind = CtrlKind::Label, .caption = "File &Name:", .row = 0, .col = 0},
    {.id = ExportDlg::kIdFileName, .kind = CtrlKind::Edit, .row = 0, .col = 1, .colSpan = 2},
    {.id = ExportDlg::kIdBrowse, .kind = CtrlKind::Button, .caption = "&Browse...", .row = 0, .col = 3},
    {.id = 0, .kind = CtrlKind::GroupBox, .caption = "Range", .row = 1, .col = 0, .colSpan = 2},
    {.id = ExportDlg::kIdAllCells, .kind = CtrlKind::Radio, .caption = "&All Cells", .style = kCtlGroup, .row = 2,
     .col = 0, .colSpan = 2},
    {.id = ExportDlg::kIdSelection, .kind = CtrlKind::Radio, .caption = "&Current Selection", .row = 3, .col = 0,
     .colSpan = 2},
    {.id = ExportDlg::kIdTagged, .kind = CtrlKind::Radio, .caption = "Tagged &Rows", .row = 4, .col = 0, .colSpan = 2},
    {.id = 0, .kind = CtrlKind::GroupBox, .caption = "Delimiter", .row = 1, .col = 2, .colSpan = 2},
    {.id = ExportDlg::kIdComma, .kind = CtrlKind::Radio, .caption = "C&omma", .style = kCtlGroup, .row = 2, .col = 2,
     .colSpan = 2},
    {.id = ExportDlg::kIdTab, .kind = CtrlKind::Radio, .caption = "Ta&b", .row = 3, .col = 2, .colSpan = 2},
    {.id = ExportDlg::kIdCustom, .kind = CtrlKind::Radio, .caption = "C&ustom", .row = 4, .col = 2},
    {.id = ExportDlg::kIdCustomChar, .kind = CtrlKind::Edit, .limit = 1, .row = 4, .col = 3},
    {.id = ExportDlg::kIdAllFields, .kind = CtrlKind::CheckBox, .caption = "Include A&ll Fields", .row = 5, .col = 0,
     .colSpan = 4},
    {.id = ExportDlg::kIdFieldDesc, .kind = CtrlKind::CheckBox, .caption = "&Include Field Description", .row = 6,
     .col = 0, .colSpan = 4},
    {.id = ExportDlg::kIdEnclose, .kind = CtrlKind::CheckBox, .caption = "&Enclose fields between", .row = 7,
     .col = 0, .colSpan = 2},
    {.id = ExportDlg::kIdEncloseChar, .kind = CtrlKind::Edit, .limit = 1, .row = 7, .col = 2},
    {.id = 0, .kind = CtrlKind::Label, .caption = "characters", .row = 7, .col = 3},
    {.id = ExportDlg::kIdNotesAfter, .kind = CtrlKind::CheckBox,
     .caption = "Export Notes as Te&xt Instead of Yes/No Values", .row = 8, .col = 0, .colSpan = 4},
    {.id = ExportDlg::kIdNotesLabel, .kind = CtrlKind::Label, .caption = "on a Separate Line Using Deli&miter:",
     .row = 9, .col = 0, .colSpan = 3},
    {.id = ExportDlg::kIdNotesDelimiter, .kind = CtrlKind::Edit, .limit = 1, .row = 9, .col = 3},
    {.id = ExportDlg::kIdLegacyCodePage, .kind = CtrlKind::CheckBox, .caption = "Windows-1252 &Code Page",
     .row = 10, .col = 0, .colSpan = 4},
    {.id = 1, .kind = CtrlKind::DefButton, .caption = "OK", .row = 11, .col = 1},
    {.id = 2, .kind = CtrlKind::Button, .caption = "Cancel", .row = 11, .col = 2},
    {.id = 998, .kind = CtrlKind::Button, .caption = "&Help", .row = 11, .col = 3},
};
constexpr DialogTemplate kTemplate{.id = ExportDlg::kTemplateId, .caption = "Export", .controls = kControls};

}  // namespace

ExportDlg::ExportDlg(QWidget* parent, TableGrid& grid) : Dialog(parent, kTemplate), m_grid(grid) {}

// A control that is missing or is not a button counts as unchecked.
bool ExportDlg::IsChecked(unsigned id) const
{
    const auto* button = FindControlAs<QAbstractButton>(this, id);
    return button && button->isChecked();
}

void ExportDlg::SetChecked(unsigned id, bool bChecked)
{
    if (auto* button = FindControlAs<QAbstractButton>(this, id))
        button->setChecked(bChecked);
}

// An id that names no line edit gives an empty string, which the blank checks then reject.
QString ExportDlg::Text(unsigned id) const
{
    const auto* edit = FindControlAs<QLineEdit>(this, id);
    return edit ? edit->text() : QString();
}

unsigned ExportDlg::InitControls()
{
    SetItemText(kIdFileName, QStringLiteral("*.txt"));
    m_range.Init(this, kIdAllCells, 3);
    // The button index is the RowCursor scope value, and CheckOK reads it back as options.scope.
    // Tagged Rows is available only when the grid has tags.
    m_range.EnableButton(RowCursor::kTaggedRows, m_grid.NumTags() > 0);
    m_range.SetCheck(RowCursor::kSelectedRows);
    m_delimiters.Init(this, kIdComma, 3);
    const int type = GetDelimiterType();
    // A stored type outside 0 to 2 falls back to comma, so a setting of 7 still leaves one button
    // checked.
    m_delimiters.SetCheck(type >= kComma && type <= kCustom ? type : kComma);
    SetChecked(kIdAllFields, GetIncludeAllFields() != 0);
    SetChecked(kIdFieldDesc, GetIncludeFieldDesc() != 0);
    SetChecked(kIdEnclose, GetEncloseFields() != 0);
    SetItemText(kIdEncloseChar, GetEncloseChar());
    SetItemText(kIdCustomChar, GetDelimiterChar());
    const bool bMemo = m_grid.GetVolume().HasBlob();
    EnableItem(kIdNotesAfter, bMemo);
    const char notesDelimiter = GetNotesDelimiter();
    // A stored code of 0 is shown as an empty field, not as a string that holds a null character.
    SetItemText(kIdNotesDelimiter, notesDelimiter ? QString(QChar::fromLatin1(notesDelimiter)) : QString());
    if (bMemo)
        SetChecked(kIdNotesAfter, GetNotesAfterRecord() != 0);
    // Has to run last, because the enabled states are worked out from the values just put into the
    // controls.
    UpdateControls();
    return 0;
}

void ExportDlg::UpdateControls()
{
    const bool bEnclose = IsChecked(kIdEnclose);
    const bool bNotes = IsChecked(kIdNotesAfter) && m_grid.GetVolume().HasBlob();
    EnableItem(kIdEncloseChar, bEnclose);
    EnableItem(kIdNotesDelimiter, bNotes);
    EnableItem(kIdNotesLabel, bNotes);
    // A character field holds OK back only while its option is chosen: a blank custom character
    // does not matter while Comma is checked. The characters are tested untrimmed here and the
    // notes delimiter not at all; CheckOK tests them again.
    const bool bOk = !Text(kIdFileName).trimmed().isEmpty() && !(IsChecked(kIdCustom) && Text(kIdCustomChar).isEmpty())
                     && !(bEnclose && Text(kIdEncloseChar).isEmpty());
    EnableItem(1, bOk);
}

void ExportDlg::Browse()
{
    SaveFileDlg dlg(this, GetDataDir(), LoadResString(kFilterId), QStringLiteral("txt"), windowTitle(),
                    QStringLiteral("*.txt"));
    if (!dlg.Execute())
        return;
    SetItemText(kIdFileName, dlg.GetPathName());
    UpdateControls();
}

void ExportDlg::OnUnhandledCommand(const CommandRecord& command)
{
    // The range buttons are left to the default case, since nothing in UpdateControls depends on
    // them.
    switch (command.id) {
    case kIdBrowse: Browse(); break;
    case kIdComma:
    case kIdTab:
    case kIdEnclose:
    case kIdNotesAfter:
        UpdateControls();
        break;
    case kIdCustom:
        if (auto* edit = FindControl(this, kIdCustomChar))
            edit->setFocus();
        UpdateControls();
        break;
    case kIdCustomChar:
        // Entering the character field selects Custom by itself. The controls are then refreshed,
        // because OK now depends on that field.
        if (IsSetFocusNotify(command.code) && !IsChecked(kIdCustom)) {
            m_delimiters.SetCheck(kCustom);
            UpdateControls();
        } else if (IsEditChangeNotify(command.code)) {
            UpdateControls();
        }
        break;
    case kIdFileName:
    case kIdEncloseChar:
        if (IsEditChangeNotify(command.code))
            UpdateControls();
        break;
    default:
        break;
    }
}

// Reads the controls group by group and returns false with a message at the first blank value.
// m_path and m_options are assigned only at the end, so a refused OK leaves the previous results
// in place.
bool ExportDlg::CheckOK()
{
    ExportOptions options;
    options.scope = m_range.GetCheck();
    const int type = m_delimiters.GetCheck();
    // A negative index means that no button is checked. Comma is stored then, and the last branch
    // below picks the comma too.
    SetDelimiterType(type < 0 ? kComma : type);
    if (type == kTab) {
        options.delimiter = QLatin1Char('\t');
    } else if (type == kCustom) {
        // Trimming turns a space or a tab into a blank, so neither works as a custom character;
        // Tab has its own button.
        const QString custom = Text(kIdCustomChar).trimmed();
        if (custom.isEmpty()) {
            ErrorBox("Cannot be blank.");
            return false;
        }
        options.delimiter = custom.at(0);
        SetDelimiterChar(options.delimiter);
    } else {
        options.delimiter = QLatin1Char(',');
    }
    const bool bEnclose = IsChecked(kIdEnclose);
    SetEncloseFields(bEnclose ? 1 : 0);
    if (bEnclose) {
        if (Text(kIdEncloseChar).trimmed().isEmpty()) {
            ErrorBox("Cannot be blank.");
            return false;
        }
        options.enclose = Text(kIdEncloseChar).at(0);
        SetEncloseChar(options.enclose);
    } else {
        // DelimitedText::Quote takes a null enclosing character to mean quoting with '"' only
        // where the text needs it.
        options.enclose = QChar();
    }
    options.bAllFields = IsChecked(kIdAllFields);
    options.bFieldDescription = IsChecked(kIdFieldDesc);
    SetIncludeAllFields(options.bAllFields ? 1 : 0);
    SetIncludeFieldDesc(options.bFieldDescription ? 1 : 0);
    options.bNotesAfter = IsChecked(kIdNotesAfter);
    SetNotesAfterRecord(options.bNotesAfter ? 1 : 0);
    const QString notes = Text(kIdNotesDelimiter);
    if (options.bNotesAfter && notes.trimmed().isEmpty()) {
        ErrorBox("Cannot be blank.");
        if (auto* edit = FindControl(this, kIdNotesDelimiter))
            edit->setFocus();
        return false;
    }
    // The setting holds one 8-bit character code.
    const char notesChar = notes.isEmpty() ? '\0' : notes.at(0).toLatin1();
    SetNotesDelimiter(notesChar);
    // The option is made from the 8-bit code, so this export uses the same character that the
    // setting keeps.
    options.notesDelimiter = QChar::fromLatin1(notesChar);
    options.encoding = IsChecked(kIdLegacyCodePage) ? TextEncoding::kWindows1252 : TextEncoding::kUtf8;
    // A bare name is in the data directory, with the default extension.
    QString name = Text(kIdFileName).trimmed();
    // Only a name without a suffix gets one: report becomes report.txt, while report.csv stays.
    if (QFileInfo(name).suffix().isEmpty())
        name += QStringLiteral(".txt");
    // A relative name is placed under the data directory; an absolute path, such as one picked
    // with Browse, is kept.
    m_path = QDir(GetDataDir()).absoluteFilePath(name);
    m_options = options;
    return true;
}
