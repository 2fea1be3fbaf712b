// The actions on a linked record that work on its module's table: the
// record is found by its uid in the cached volume, read, and then described,
// given notes, deleted or its notes edited; or the module's record dialog
// runs on it. The module's windows are told.
#include "app/MainApp.h"

#include "browser/links/LinkOps.h"
#include "browser/view/TableDoc.h"
#include "db/Blob.h"
#include "db/Record.h"
#include "db/Volume.h"
#include "modules/phonelog/PhoneCalls.h"
#include "modules/phonelog/PhoneLogTexts.h"
#include "notes/RecordNotesDlg.h"
#include "util/MessageBox.h"
#include "util/ResString.h"

#include <QApplication>

namespace {

enum : unsigned {
    kRecordNotFoundId = 12900,   // "Record not found."
    kNotesForId = 12954,         // "Notes for "
};
constexpr int kNotesLimit = 32000;
constexpr int kCallType = 7;

QString NotesOf(Volume& table, Record& record)
{
    if (!table.HasBlob())
        return QString();
    Blob notes(record, table.BlobField());
    return notes.GetText();
}

// Over the dialog that asked (the Show Links dialog), else the main window.
QWidget* EditorParent()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return WinApp::TheApp() ? WinApp::TheApp()->GetMainWnd() : nullptr;
}

}  // namespace

bool MainApp::ActOnLinkedRecord(Volume& table, int recordType, std::uint32_t uid, LinkInfo* link, LinkAction action)
{
    if (!link && action != kLinkDeleteRecord)
        return false;
    // Another window or user may have changed the table since it was cached.
    (void)table.Refresh();   // a failure is shown inside; the search reads what the cursor has
    // Both numbers store the descriptor's notes.
    const bool bStoreNotes = action == kLinkStoreNotes || static_cast<int>(action) == kLinkStoreNotes + 1;
    if (table.FindUid(static_cast<std::int32_t>(uid)) != 0) {
        if (bStoreNotes) {
            // Nothing was stored: the caller must not take the notes as kept.
            WarningBox(kRecordNotFoundId);
            return false;
        }
        switch (action) {
        case kLinkEditNotes: WarningBox(kRecordNotFoundId); return false;
        case kLinkFillInfo: return false;   // the record is gone: its link is not shown
        case kLinkDeleteRecord:
            // Gone already: the links that still name it go as asked.
            if (link)
                DeleteLinks(*link);
            return true;
        default: return true;
        }
    }
    Record& record = table.GetRecord();
    if (record.Read() != kDbOk)
        return false;
    if (action == kLinkDeleteRecord && recordType == kCallType && IsPhoneLogDlgOpen()) {
        WarningBox(kPhoneLogDlgBusyId);
        return false;
    }
    if (bStoreNotes)
        action = kLinkStoreNotes;
    DocTemplate* tmpl = GetDocTemplate(recordType);
    const ViewModule& module = m_modules[static_cast<std::size_t>(recordType)];
    const LinkInfo live = module.describeRecord ? module.describeRecord(record) : LinkInfo();
    switch (action) {
    case kLinkFillInfo:
        if (module.describeRecord)
            link->description = live.description;
        link->extraText = NotesOf(table, record);
        if (!live.date.IsNull())
            link->date = live.date;
        if (!live.time.IsNull())
            link->time = live.time;
        return true;
    case kLinkStoreNotes:
        if (!table.HasBlob())
            return true;   // a kind without notes keeps none
        if (Blob(record, table.BlobField()).SetText(link->extraText) != kDbOk)
            return false;
        break;
    case kLinkDeleteRecord:
        // The module's own deletion: its links (and whatever else it owns) go too.
        if (table.DeleteRecord() != kDbOk)
            return false;
        break;
    case kLinkEditNotes: {
        if (!table.HasBlob())
            return true;
        Blob notes(record, table.BlobField());
        const QString title = LoadResString(kNotesForId) + live.description;
        if (!RecordNotesDlg::Run(EditorParent(), notes, title, kNotesLimit, false))
            return false;
        link->extraText = NotesOf(table, record);
        break;
    }
    default: return true;
    }
    if (tmpl)
        TableDoc::UpdateTemplateDocs(tmpl, table, nullptr);
    return true;
}

bool MainApp::RunLinkedRecordDialog(int recordType, std::uint32_t uid, const QString& tableName, LinkInfo* link)
{
    const ViewModule& module = m_modules[static_cast<std::size_t>(recordType)];
    // A volume of the dialog's own, not a cached one: the dialog's Show Links
    // drops the cached tables when it closes.
    const std::unique_ptr<Volume> table = VolumeCache::OpenTable(tableName, module.makeVolume);
    if (!table)
        return false;
    const bool bNew = uid == 0;
    if (!bNew && table->FindUid(static_cast<std::int32_t>(uid)) != 0) {
        WarningBox(kRecordNotFoundId);
        return false;
    }
    if (!module.runRecordDialog(*table, bNew, bNew ? link : nullptr, EditorParent()))
        return false;
    if (DocTemplate* tmpl = GetDocTemplate(recordType))
        TableDoc::UpdateTemplateDocs(tmpl, *table, nullptr);
    return true;
}
