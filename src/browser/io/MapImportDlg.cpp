/*
 * Pairs table fields with import columns and runs the import from that pairing. Prepare builds
 * m_map from the usable fields and fills its columns from a filter or from the import file; it has
 * to succeed before the controls are filled or the mapping is touched. After that m_map holds the
 * state: list changes go into it through SetMapping, saving turns it into an ImportFilter, and
 * CheckOK passes its mapping to DelimitedImport. The methods that fail mostly show their own
 * message, so callers just stop.
 */
#include "browser/io/MapImportDlg.h"

#include "browser/io/BusyDbProgress.h"
#include "browser/io/DelimitedImport.h"
#include "browser/io/SaveImportFilterDlg.h"
#include "browser/view/TableDoc.h"
#include "db/FieldDesc.h"
#include "db/Volume.h"
#include "framework/base/ControlId.h"
#include "framework/base/NotifyCodes.h"
#include "util/AppIdentity.h"
#include "util/MessageBox.h"
#include "util/ResString.h"
#include "util/Seam.h"

#include <QListWidget>

namespace {

enum : unsigned {
    kCannotOpenId = 11267,    // "Unable to open file "%s"."
    kCannotReadId = 11268,    // "Error reading file "%s"."
    kNoMatchingId = 12965,    // "(No Matching Field)"
    kNothingMappedId = 12966, // "You must have at least one field mapped."
    kNotAFilterId = 12967,    // ""%s" is not a valid Filter Template."
    kNoneId = 11335,          // "None"
};

constexpr CtrlSpec kControls[] = {
    {.id = 0, .kind = CtrlKind::Label, .caption = "&Table Fields:", .row = 0, .col = 0},
    {.id = 0, .kind = CtrlKind::Label, .caption = "I&mport Fields:", .row = 0, .col = 1},
    {.id = MapImportDlg::kIdFields, .kind = CtrlKind::List, .row = 1, .col = 0, .rowSpan = 4},
    {.id = MapImportDlg::kIdColumns, .kind = CtrlKind::List, .row = 1, .col = 1, .rowSpan = 4},
    {.id = MapImportDlg::kIdImport, .kind = CtrlKind::DefButton, .caption = "&Import", .row = 1, .col = 2},
    {.id = 2, .kind = CtrlKind::Button, .caption = "Cancel", .row = 2, .col = 2},
    {.id = 998, .kind = CtrlKind::Button, .caption = "&Help", .row = 3, .col = 2},
    {.id = 0, .kind = CtrlKind::Label, .caption = "Import Template:", .row = 5, .col = 0},
    {.id = MapImportDlg::kIdFilterName, .kind = CtrlKind::Label, .caption = "None", .row = 5, .col = 1, .colSpan = 2},
    {.id = MapImportDlg::kIdSaveFilter, .kind = CtrlKind::Button,
     .caption = "&Save Current Mapping as an Import Template...", .row = 6, .col = 0, .colSpan = 2},
    {.id = MapImportDlg::kIdUpdateFilter, .kind = CtrlKind::Button, .caption = "&Update Import Template", .row = 6,
     .col = 2},
};
constexpr DialogTemplate kTemplate{.id = MapImportDlg::kTemplateId, .caption = "Map Import Fields",
                                   .controls = kControls};

// The message boxes take a char pointer for their %s, so the returned array has to live until the
// box has been shown; callers keep it in a variable or use it within one expression.
QByteArray Local(const QString& text) { return text.toUtf8(); }

}  // namespace

// The dialog holds a reference to doc, which must outlive it, but its own copies of the choice and
// the filter path.
MapImportDlg::MapImportDlg(QWidget* parent, TableDoc& doc, const ImportChoice& choice)
    : Dialog(parent, kTemplate), m_doc(doc), m_choice(choice), m_filterPath(choice.filterPath)
{
}

bool MapImportDlg::Execute()
{
    // A caller may have run Prepare already; running it again would replace m_map and lose the
    // mapping made so far.
    if (!m_prepared && !Prepare())
        return false;
    return Dialog::Execute();
}

bool MapImportDlg::Prepare()
{
    // The table's fields as the field pickers list them; a BLOB field takes
    // a column only when the notes do not come on lines of their own.
    Volume& table = *m_doc.GetVolume();
    std::vector<ImportFieldMap::Item> items;
    for (std::uint16_t f = 1; f <= table.NumFields(); ++f) {
        const FieldDesc* field = table.GetField(f);
        if (!field->IsVisible() || field->IsExcluded() || (field->IsBlob() && m_choice.bNotesAfter))
            continue;
        // The item keeps the table's own field number because skipped fields shift the list: with
        // field 2 hidden, field 3 is item 1. Column 0 starts it as not mapped.
        items.push_back({f, field->GetDisplayName(), 0});
    }
    // Both loaders below work on m_map, so it has to exist before either is called.
    m_map.emplace(std::move(items));
    const bool ok = m_filterPath.isEmpty() ? ReadImportHeader() : LoadImportTemplate();
    if (!ok)
        return false;
    // ReadImportHeader reports a file without columns as success, so that this is the one message
    // the user gets for it.
    if (m_map->Columns().empty()) {
        WarningBox(kNothingMappedId);
        return false;
    }
    m_prepared = true;
    return true;
}

bool MapImportDlg::ReadImportHeader()
{
    // Kept in a variable because the message boxes below read its bytes through a pointer.
    const QByteArray path = Local(m_choice.path);
    switch (m_map->ReadHeader(m_choice.path, m_choice.options)) {
    case ImportFieldMap::LoadResult::Ok: return true;
    case ImportFieldMap::LoadResult::CannotOpen: WarningBox(kCannotOpenId, path.constData()); return false;
    case ImportFieldMap::LoadResult::Unreadable: WarningBox(kCannotReadId, path.constData()); return false;
    case ImportFieldMap::LoadResult::NoColumns: return true;  // no column: the caller's message
    }
    return false;
}

bool MapImportDlg::LoadImportTemplate()
{
    const QByteArray path = Local(m_filterPath);
    ImportFilter filter;
    switch (ImportFilter::Read(m_filterPath, filter)) {
    case ImportFilter::ReadResult::Ok: break;
    case ImportFilter::ReadResult::CannotOpen: WarningBox(kCannotOpenId, path.constData()); return false;
    case ImportFilter::ReadResult::Invalid: WarningBox(kNotAFilterId, path.constData()); return false;
    }
    // Every number it holds must name a field of this view and a column of its own.
    Volume& table = *m_doc.GetVolume();
    // The tests run in this order so that ApplyFilter sees only a filter of this program and
    // record type whose field numbers lie within the table. The number of entries is held against
    // the items, not the table's fields: six entries for a view with five usable fields are
    // refused. Each failure gets the same message as a malformed file.
    if (!filter.IsFor(AppIdentity::StoredName(), m_doc.GetRecordType())
        || !filter.FitsTable(m_map->Items().size(), table.NumFields()) || !m_map->ApplyFilter(filter)) {
        WarningBox(kNotAFilterId, path.constData());
        return false;
    }
    m_description = filter.description;
    return true;
}

unsigned MapImportDlg::InitControls()
{
    auto* fields = FindControlAs<QListWidget>(this, kIdFields);
    auto* columns = FindControlAs<QListWidget>(this, kIdColumns);
    // m_map is empty until Prepare has run, and the code below dereferences it.
    if (!fields || !columns || !m_map)
        return 0;
    SetItemText(kIdFilterName, m_description.isEmpty() ? LoadResString(kNoneId) : m_description);
    EnableItem(kIdUpdateFilter, !m_filterPath.isEmpty());
    // Selection changes are turned into mappings by OnUnhandledCommand. Without the blockers,
    // filling the lists and selecting row 0 of the columns could overwrite what a filter has just
    // mapped.
    const QSignalBlocker blockFields(fields);
    const QSignalBlocker blockColumns(columns);
    for (std::size_t i = 0; i < m_map->Items().size(); ++i)
        fields->addItem(m_map->ItemText(i));
    // This entry takes row 0, so a row number in the list is also the column number of the
    // mapping: the first import column is row 1, and row 0 means not mapped.
    columns->addItem(LoadResString(kNoMatchingId));
    for (const QString& name : m_map->Columns())
        columns->addItem(name);
    columns->setCurrentRow(0);
    if (fields->count() > 0)
        fields->setCurrentRow(0);
    RefreshMapping();
    return kIdFields;
}

void MapImportDlg::SetMapping(int item, int column)
{
    auto* fields = FindControlAs<QListWidget>(this, kIdFields);
    // currentRow() is -1 when nothing is selected; the test also keeps the cast to size_t below
    // from wrapping.
    if (!fields || item < 0 || item >= fields->count())
        return;
    m_map->SetMapping(static_cast<std::size_t>(item), column);
    const QString text = m_map->ItemText(static_cast<std::size_t>(item));
    if (fields->item(item)->text() != text)
        fields->item(item)->setText(text);
}

void MapImportDlg::RefreshMapping()
{
    // Hands each item the column it already has, so that SetMapping brings the text of its row up
    // to date.
    for (int i = static_cast<int>(m_map->Items().size()) - 1; i >= 0; --i)
        SetMapping(i, m_map->Items()[static_cast<std::size_t>(i)].column);
}

void MapImportDlg::OnUnhandledCommand(const CommandRecord& command)
{
    switch (command.id) {
    case kIdFields:
    case kIdColumns:
        // A change in either list pairs the two current rows, so the column's row number goes
        // straight into the mapping.
        if (IsSelChangeNotify(command.code)) {
            const auto* fields = FindControlAs<QListWidget>(this, kIdFields);
            const auto* columns = FindControlAs<QListWidget>(this, kIdColumns);
            if (fields && columns)
                SetMapping(fields->currentRow(), columns->currentRow());
        }
        break;
    case kIdSaveFilter: OnSaveFilter(); break;
    // The result can be dropped because WriteImportTemplate shows its own message. The button is
    // enabled only when m_filterPath is set.
    case kIdUpdateFilter: (void)WriteImportTemplate(m_filterPath, m_description); break;
    case kIdImport: PostOKCancel(true); break;
    default: break;
    }
}

void MapImportDlg::OnSaveFilter()
{
    // Asked before the dialog opens, so that the user does not enter a name and description for a
    // mapping that cannot be saved.
    if (!m_map->HasMappedField()) {
        WarningBox(kNothingMappedId);
        return;
    }
    SaveImportFilterDlg dlg(this);
    if (!dlg.Execute())
        return;
    // The dialog shows a filter as saved only once it is on disk.
    if (!WriteImportTemplate(dlg.GetPath(), dlg.GetDescription()))
        return;
    m_filterPath = dlg.GetPath();
    m_description = dlg.GetDescription();
    SetItemText(kIdFilterName, m_description);
    EnableItem(kIdUpdateFilter, true);
}

bool MapImportDlg::WriteImportTemplate(const QString& path, const QString& description)
{
    // Tested here as well because the update button comes straight to this method, without the
    // test in OnSaveFilter.
    if (!m_map->HasMappedField() || m_map->Columns().empty()) {
        WarningBox(kNothingMappedId);
        return false;
    }
    // The program name and record type stored here are what LoadImportTemplate later compares
    // through IsFor.
    const ImportFilter filter = m_map->ToFilter(AppIdentity::StoredName(), description, m_doc.GetRecordType());
    if (!filter.Write(path)) {
        WarningBox(kCannotOpenId, Local(path).constData());
        return false;
    }
    return true;
}

bool MapImportDlg::CheckOK()
{
    if (m_map->Columns().empty())
        return false;
    if (!m_map->HasMappedField()) {
        WarningBox(kNothingMappedId);
        return false;
    }
    Volume& table = *m_doc.GetVolume();
    DelimitedImport import(table, m_map->Mapping(), m_choice.options, m_choice.bFirstLineNames);
    // Prepare left the BLOB fields out of the items in this case; the notes reach the import by
    // their delimiter instead.
    if (m_choice.bNotesAfter && table.HasBlob())
        import.SetNotesDelimiter(m_choice.notesDelimiter);
    // The busy dialog, unless a caller put its own progress in place.
    BusyDbProgress busy;
    // Declared after busy, so it is destroyed first and the seam never refers to a dead progress
    // object. It stays empty when a caller's progress is already in place.
    std::optional<SeamScope<DbProgress>> scope;
    if (!Seam<DbProgress>::IsSet())
        scope.emplace(busy);
    const DelimitedImport::Result result = import.Run(m_choice.path);
    // Taken before the results part, so Imported() reflects this run however it ended.
    m_imported = import.Imported();
    switch (result) {
    case DelimitedImport::Result::Ok:
        // The other documents need no update when no record was added.
        if (m_imported > 0)
            TableDoc::UpdateTemplateDocs(m_doc.GetDocTemplate(), table, nullptr);
        return true;
    case DelimitedImport::Result::Cancelled:
        return true;  // nothing was kept
    case DelimitedImport::Result::CannotOpen:
        WarningBox(kCannotOpenId, Local(m_choice.path).constData());
        return false;
    case DelimitedImport::Result::NothingMapped:
        WarningBox(kNothingMappedId);
        return false;
    case DelimitedImport::Result::UnterminatedQuote:
        ErrorBox("The field that begins on line %d is never closed by its quote; nothing was imported.",
                 import.ErrorLine());
        return false;
    case DelimitedImport::Result::DbError:
        return false;  // the engine's report was shown
    }
    return false;
}
