/*
 * Collects the text file, its format and an optional import template into one ImportChoice.
 * InitControls loads the stored settings, and FillFilters offers the templates of the import
 * directory that fit the document. CheckOK does the validation, stores the settings and assigns
 * m_choice last, after which GetChoice is meaningful. The settings are shared with ExportDlg, so a
 * delimiter chosen for an export is preselected here. The combo text itself carries the template's
 * path, so FillFilters and CheckOK must agree on kDescriptionWidth.
 */
#include "browser/io/ImportDlg.h"

#include "browser/base/BrowserSettings.h"
#include "browser/io/ImportFilter.h"
#include "browser/view/TableDoc.h"
#include "db/Volume.h"
#include "framework/base/ControlId.h"
#include "framework/base/NotifyCodes.h"
#include "framework/stddialogs/FileDlg.h"
#include "util/AppIdentity.h"
#include "util/Directories.h"
#include "util/MessageBox.h"
#include "util/ResString.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

enum : unsigned {
    kFilterPatternId = 12959,  // "*.imp"
    kNoneId = 11335,           // "None"
    kTextFilesId = 13941,      // "Text Files (*.TXT)|*.TXT|All Files (*.*)|*.*|"
};

// The delimiter buttons must keep consecutive ids in DelimiterType order, because the RadioGroup
// gets only kIdComma and a count of 3, and its index is compared with that enum.
constexpr CtrlSpec kControls[] = {
    {.id = 0, .kind = CtrlKind::Label, .caption = "File &Name:", .row = 0, .col = 0},
    {.id = ImportDlg::kIdFileName, .kind = CtrlKind::Edit, .row = 0, .col = 1, .colSpan = 2},
    {.id = ImportDlg::kIdBrowse, .kind = CtrlKind::Button, .caption = "&Browse...", .row = 0, .col = 3},
    {.id = 0, .kind = CtrlKind::Label, .caption = "Import &Template:", .row = 1, .col = 0},
    {.id = ImportDlg::kIdFilter, .kind = CtrlKind::DropList, .row = 1, .col = 1, .colSpan = 3},
    {.id = 0, .kind = CtrlKind::GroupBox, .caption = "Delimiter", .row = 2, .col = 0, .colSpan = 4},
    {.id = ImportDlg::kIdComma, .kind = CtrlKind::Radio, .caption = "C&omma", .style = kCtlGroup, .row = 3, .col = 0},
    {.id = ImportDlg::kIdTab, .kind = CtrlKind::Radio, .caption = "Ta&b", .row = 3, .col = 1},
    {.id = ImportDlg::kIdCustom, .kind = CtrlKind::Radio, .caption = "C&ustom", .row = 3, .col = 2},
    {.id = ImportDlg::kIdCustomChar, .kind = CtrlKind::Edit, .limit = 1, .row = 3, .col = 3},
    {.id = ImportDlg::kIdFirstLineNames, .kind = CtrlKind::CheckBox, .caption = "&First Line Contains Field Names",
     .row = 4, .col = 0, .colSpan = 4},
    {.id = ImportDlg::kIdEnclose, .kind = CtrlKind::CheckBox, .caption = "&Fields enclosed between", .row = 5,
     .col = 0, .colSpan = 2},
    {.id = ImportDlg::kIdEncloseChar, .kind = CtrlKind::Edit, .limit = 1, .row = 5, .col = 2},
    {.id = 0, .kind = CtrlKind::Label, .caption = "characters", .row = 5, .col = 3},
    {.id = ImportDlg::kIdNotesAfter, .kind = CtrlKind::CheckBox, .caption = "Notes on Separate Lines Using Deli&miter:",
     .row = 6, .col = 0, .colSpan = 3},
    {.id = ImportDlg::kIdNotesDelimiter, .kind = CtrlKind::Edit, .limit = 1, .row = 6, .col = 3},
    {.id = ImportDlg::kIdLegacyCodePage, .kind = CtrlKind::CheckBox, .caption = "Windows-1252 &Code Page", .row = 7,
     .col = 0, .colSpan = 4},
    {.id = 1, .kind = CtrlKind::DefButton, .caption = "OK", .row = 8, .col = 1},
    {.id = 2, .kind = CtrlKind::Button, .caption = "Cancel", .row = 8, .col = 2},
    {.id = 998, .kind = CtrlKind::Button, .caption = "&Help", .row = 8, .col = 3},
};
constexpr DialogTemplate kTemplate{.id = ImportDlg::kTemplateId, .caption = "Import", .controls = kControls};

}  // namespace

ImportDlg::ImportDlg(QWidget* parent, TableDoc& doc) : Dialog(parent, kTemplate), m_doc(doc) {}

// The file must be readable before its program name and record type are compared. *description is
// written only on success, and a null pointer is accepted from a caller that wants just the
// answer.
bool ImportDlg::IsImportTemplateFor(TableDoc& doc, const QString& path, QString* description)
{
    ImportFilter filter;
    if (ImportFilter::Read(path, filter) != ImportFilter::ReadResult::Ok
        || !filter.IsFor(AppIdentity::StoredName(), doc.GetRecordType()))
        return false;
    if (description)
        *description = filter.description;
    return true;
}

bool ImportDlg::IsChecked(unsigned id) const
{
    const auto* button = FindControlAs<QAbstractButton>(this, id);
    return button && button->isChecked();
}

void ImportDlg::SetChecked(unsigned id, bool bChecked)
{
    if (auto* button = FindControlAs<QAbstractButton>(this, id))
        button->setChecked(bChecked);
}

// A missing edit reads as empty, which CheckOK reports as blank where the value is required.
QString ImportDlg::Text(unsigned id) const
{
    const auto* edit = FindControlAs<QLineEdit>(this, id);
    return edit ? edit->text() : QString();
}

void ImportDlg::FillFilters()
{
    auto* combo = FindControlAs<QComboBox>(this, kIdFilter);
    if (!combo)
        return;
    // Each entry pairs the shown text with 1 for a template or 0 for none. Sorting moves the
    // entries, so CheckOK goes by this number and not by the position.
    std::vector<std::pair<QString, int>> entries;
    const QDir dir(GetImportDir());
    const QStringList names =
        dir.entryList({LoadResString(kFilterPatternId)}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : names) {
        const QString path = dir.absoluteFilePath(name);
        QString description;
        // The last argument of leftJustified also cuts long descriptions, so the path starts at
        // index 100 in every case: a description of 8 characters gets 92 blanks, one of 130 loses
        // 30.
        if (IsImportTemplateFor(m_doc, path, &description))
            entries.emplace_back(description.leftJustified(kDescriptionWidth, QLatin1Char(' '), true) + path, 1);
    }
    // Added whatever the directory holds, so the list has an entry even when no template fits the
    // document.
    entries.emplace_back(QStringLiteral("<%1>").arg(LoadResString(kNoneId)), 0);
    // The combo sorts its entries.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a.first.compare(b.first, Qt::CaseInsensitive) < 0; });
    combo->clear();
    for (const auto& [text, data] : entries)
        combo->addItem(text, data);
    combo->setCurrentIndex(0);
}

unsigned ImportDlg::InitControls()
{
    SetItemText(kIdFileName, QStringLiteral("*.txt"));
    FillFilters();
    m_delimiters.Init(this, kIdComma, 3);
    const int type = GetDelimiterType();
    // A stored value outside the three buttons, such as 3, falls back to comma.
    m_delimiters.SetCheck(type >= kComma && type <= kCustom ? type : kComma);
    SetItemText(kIdCustomChar, GetDelimiterChar());
    SetChecked(kIdFirstLineNames, GetIncludeFieldDesc() != 0);
    // Notes need a volume with a blob. Without one the box is unchecked and disabled, so CheckOK
    // skips the notes delimiter.
    const bool bMemo = m_doc.GetVolume()->HasBlob();
    SetChecked(kIdNotesAfter, bMemo && GetNotesAfterRecord() != 0);
    const char notes = GetNotesDelimiter();
    SetItemText(kIdNotesDelimiter, notes ? QString(QChar::fromLatin1(notes)) : QString());
    EnableItem(kIdNotesAfter, bMemo);
    EnableItem(kIdNotesDelimiter, bMemo);
    SetChecked(kIdEnclose, GetEncloseFields() != 0);
    SetItemText(kIdEncloseChar, GetEncloseChar());
    return kIdFileName;
}

void ImportDlg::Browse()
{
    OpenFileDlg dlg(this, GetDataDir(), LoadResString(kTextFilesId), QStringLiteral("txt"), windowTitle(),
                    QStringLiteral("*.txt"));
    // The name stays as it was when the file dialog is cancelled.
    if (dlg.Execute())
        SetItemText(kIdFileName, dlg.GetPathName());
}

// Nothing is enabled or disabled here, as CheckOK tests the values. The handler opens the file
// dialog and keeps the Custom button and its character field together.
void ImportDlg::OnUnhandledCommand(const CommandRecord& command)
{
    switch (command.id) {
    case kIdBrowse: Browse(); break;
    case kIdCustom:
        if (auto* edit = FindControl(this, kIdCustomChar))
            edit->setFocus();
        break;
    case kIdCustomChar:
        // Moving into the field selects Custom. The test skips this when the button is already
        // checked, as when its own case above moved the focus here.
        if (IsSetFocusNotify(command.code) && !IsChecked(kIdCustom))
            m_delimiters.SetCheck(kCustom);
        break;
    default:
        break;
    }
}

// The blocks run in order, and the first unusable value shows a message and returns false. The
// local choice reaches m_choice only in the last step, so a refused OK leaves the earlier choice
// as it was.
bool ImportDlg::CheckOK()
{
    ImportChoice choice;
    choice.bNotesAfter = IsChecked(kIdNotesAfter);
    SetNotesAfterRecord(choice.bNotesAfter ? 1 : 0);
    if (choice.bNotesAfter) {
        const QString notes = Text(kIdNotesDelimiter).trimmed();
        if (notes.isEmpty()) {
            ErrorBox("Cannot be blank.");
            return false;
        }
        // The setting holds one 8-bit character code.
        const char c = notes.at(0).toLatin1();
        // toLatin1 gives 0 for a character above U+00FF, so the euro sign, U+20AC, is refused
        // here. The double quote is refused too; it is the quote character used below when
        // enclosing is off.
        if (c == '\0' || c == '"') {
            ErrorBox("Illegal Notes delimiter.");
            return false;
        }
        choice.notesDelimiter = c;
        SetNotesDelimiter(c);
    }
    const int type = m_delimiters.GetCheck() < 0 ? kComma : m_delimiters.GetCheck();
    SetDelimiterType(type);
    if (type == kTab) {
        choice.options.delimiter = '\t';
    } else if (type == kCustom) {
        // A space or a tab is trimmed away and reported as blank, so a tab has to be chosen with
        // its own button.
        const QString custom = Text(kIdCustomChar).trimmed();
        if (custom.isEmpty()) {
            ErrorBox("Cannot be blank.");
            return false;
        }
        choice.options.delimiter = custom.at(0).toLatin1();
        SetDelimiterChar(custom.at(0));
    } else {
        choice.options.delimiter = ',';
    }
    const bool bEnclose = IsChecked(kIdEnclose);
    SetEncloseFields(bEnclose ? 1 : 0);
    if (bEnclose) {
        const QString enclose = Text(kIdEncloseChar).trimmed();
        if (enclose.isEmpty()) {
            ErrorBox("Cannot be blank.");
            return false;
        }
        choice.options.quote = enclose.at(0).toLatin1();
        SetEncloseChar(enclose.at(0));
    } else {
        // Without enclosing, a column that holds the delimiter is still quoted
        // (as the export writes it); other quotes are text.
        choice.options.quote = '"';
    }
    choice.bFirstLineNames = IsChecked(kIdFirstLineNames);
    SetIncludeFieldDesc(choice.bFirstLineNames ? 1 : 0);
    choice.options.encoding = IsChecked(kIdLegacyCodePage) ? DelimitedReader::Encoding::Windows1252
                                                           : DelimitedReader::Encoding::Utf8;
    if (const auto* combo = FindControlAs<QComboBox>(this, kIdFilter)) {
        const QString text = combo->currentText();
        // The number tells a template from the none entry, and the length test makes sure that a
        // path follows the 100 characters of description. Otherwise filterPath stays empty, which
        // means no template.
        if (combo->currentData().toInt() != 0 && text.size() > kDescriptionWidth)
            choice.filterPath = text.mid(kDescriptionWidth);
    }
    // A bare name is in the data directory.
    const QString name = Text(kIdFileName).trimmed();
    if (name.isEmpty()) {
        ErrorBox("Cannot be blank.");
        return false;
    }
    // An absolute path is kept. No suffix is added, so notes stays notes, where the export would
    // write notes.txt.
    choice.path = QDir(GetDataDir()).absoluteFilePath(name);
    m_choice = std::move(choice);
    return true;
}
