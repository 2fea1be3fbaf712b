/*
 * Opens one folder's table at a time and carries that folder's name, sort key and user labels
 * between its pool record and the volume. OpenFolder saves the settings of the folder being left,
 * looks up the new one's file and record, opens the table on the recorded key and hands the record
 * to LoadFolderSettings. Edits through the setters raise bSettingsChanged, and SaveFolderSettings
 * writes the record when that flag is up or the current key differs from m_savedKey. The name, uid
 * and labels change only after the new table is open, so a failed switch leaves them describing
 * the old folder.
 */
#include "folders/FolderVol.h"

#include "db/FieldDesc.h"
#include "folders/FolderPoolLease.h"
#include "folders/FolderPoolRec.h"
#include "folders/FolderPoolVol.h"
#include "folders/FolderStrings.h"
#include "framework/base/WaitStatus.h"
#include "util/ErrorReport.h"
#include "util/MessageBox.h"
#include "util/Path.h"
#include "platform/dbengine/DbSession.h"

#include <QFileInfo>

#include <algorithm>

namespace {

constexpr ErrorCode kSite = MakeErrorCode(kLibFolders, 3, 0);
constexpr SchemaField kFields[] = {{"_Uid", "I"}};

// Valid labels run from 0 to kUserLabels - 1, so 28 passes and 29 is reported. The callers index
// m_userLabels with the same number right after.
void CheckLabel(int nLabel)
{
    if (nLabel < 0 || nLabel >= FolderVol::kUserLabels)
        ReportError(kSite | __LINE__, "nLabel < DIM(aszUserLabels)");
}

}  // namespace

FolderVol::FolderVol() { ResetSettings(); }

FolderVol::FolderVol(const QString& name, std::uint16_t uidField, std::uint16_t blobField)
    : Volume(name, uidField, blobField)
{
    ResetSettings();
}

void FolderVol::ResetSettings()
{
    bSettingsChanged = false;
    bUseDefaultLabels = true;
    m_savedKey = 0;
    m_folderUid = 0;
    m_folderName.clear();
    for (QString& label : m_userLabels)
        label.clear();
}

QString FolderVol::GetTitle() { return m_folderName; }

void FolderVol::SetupFields(bool bOpened)
{
    // With no record given, the labels are read again through a pool opened for the purpose, by
    // m_folderUid.
    if (!bOpened)
        LoadLabels(nullptr);
}

QString FolderVol::GetDefaultName() { return MakeFolderFileName(0); }

bool FolderVol::Create()
{
    const char* names[] = {kFields[0].name};
    const char* codes[] = {kFields[0].code};
    return CreateTable(names, codes, 1) == kDbOk;
}

void FolderVol::SetUserFieldCaptions(std::uint16_t firstField)
{
    if (!IsOpen() || firstField == 0)
        return;
    // Label 0 goes on firstField itself. With firstField 10 and a table of 20 fields, labels 0 to
    // 10 land on fields 10 to 20, and label 11 would need field 21, so the loop ends there.
    for (int label = 0; label < kUserLabels; ++label) {
        const int field = firstField + label;
        if (field > NumFields())
            break;
        GetField(static_cast<std::uint16_t>(field))->SetLabel(GetUserLabel(label));
    }
}

QString FolderVol::GetDefaultUserLabel(int nLabel)
{
    if (bUseDefaultLabels)
        ReportError(kSite | __LINE__, "!bUseDefaultLabels");
    CheckLabel(nLabel);
    return m_userLabels[static_cast<std::size_t>(nLabel)];
}

QString FolderVol::GetUserLabel(int nLabel)
{
    CheckLabel(nLabel);
    // A blank custom label counts as not set and falls through to the kind's default caption.
    if (!bUseDefaultLabels && !m_userLabels[static_cast<std::size_t>(nLabel)].isEmpty())
        return m_userLabels[static_cast<std::size_t>(nLabel)];
    return GetDefaultUserLabel(nLabel);
}

QString FolderVol::GetCustomLabel(int nLabel)
{
    CheckLabel(nLabel);
    if (bUseDefaultLabels)
        ReportError(kSite | __LINE__, "!bUseDefaultLabels");
    return m_userLabels[static_cast<std::size_t>(nLabel)];
}

void FolderVol::SetUserLabel(int nLabel, const QString& text)
{
    CheckLabel(nLabel);
    QString& label = m_userLabels[static_cast<std::size_t>(nLabel)];
    // Setting the text a label already has leaves bSettingsChanged alone, so it causes no write to
    // the pool.
    if (label == text)
        return;
    label = text.left(kLabelLength);
    bSettingsChanged = true;
}

void FolderVol::SetFolderName(const QString& text)
{
    if (m_folderName == text)
        return;
    m_folderName = text.left(kFolderNameLength);
    bSettingsChanged = true;
}

bool FolderVol::OpenFolder(std::int32_t uid, std::int16_t viewType)
{
    // Read before any Close, because SetName below needs them both for the new path and for going
    // back to the old one; 0 stands for a field the volume does not have.
    const std::uint16_t uidField = HasUid() ? UidField() : 0;
    const std::uint16_t blobField = HasBlob() ? BlobField() : 0;
    WaitStatus wait(kOpeningDatabaseId);
    FolderPoolLease lease;
    if (!lease.Get())
        return false;
    FolderPoolVol& pool = *lease.Get();
    // A table can be open with no folder behind it (uid 0). It has no record to save settings to,
    // and is handled separately below.
    const bool bWasOpen = IsOpen() && m_folderUid != 0;
    if (bWasOpen && !SaveFolderSettings(&pool))
        return false;

    std::int32_t found = 0;
    QString path;
    FolderPoolRec rec(pool);
    if (GetFolderFile(pool, uid, viewType, &found, &path, &rec).isEmpty() || path.isEmpty() || found == 0)
        return false;

    // The key the folder was last sorted by, for the table to open on.
    const auto lastKey = static_cast<std::uint16_t>(rec.GetLastKey());
    // A table a document opened before any folder, when it is the folder's
    // own file, is kept: it was tested and set up a moment ago.
    if (IsOpen() && !bWasOpen) {
        // The same path is the same file without asking the file system;
        // another path is asked once for each file's identity, not resolved
        // component by component.
        if (QFileInfo(GetName()).absoluteFilePath() == QFileInfo(path).absoluteFilePath()
            || IsSameFile(GetName(), path)) {
            if (SwitchToOpenKey(lastKey) != kDbOk)
                return false;
            LoadFolderSettings(rec, bOpenedWithDefaultCaptions);
            return true;
        }
        (void)Close();   // reported inside; the folder opens either way
    }
    // The old folder is let go of only once the new one has opened; a folder
    // that does not open leaves the volume on the old one.
    const QString oldPath = GetName();
    const std::uint16_t oldKey = GetCurrentIndex();
    // The volume holds one table, so the old one is closed before the new one opens; its path and
    // key were noted above to reopen it if that fails.
    if (bWasOpen)
        (void)Close();   // reported inside; the new folder opens either way
    SetName(path, uidField, blobField);
    bOpeningFolder = true;
    const bool bOpened = Open(lastKey);
    bOpeningFolder = false;
    if (bOpened) {
        LoadFolderSettings(rec);
        return true;
    }
    // Back to the old folder on the key it was showing, or on key 0 if the table does not open on
    // that one.
    if (bWasOpen) {
        SetName(oldPath, uidField, blobField);
        if (!Open(oldKey))
            Open(0);
    }
    return false;
}

void FolderVol::LoadFolderSettings(FolderPoolRec& record, bool bFreshDefaults)
{
    SetFolderName(record.GetString(FolderPoolVol::kName));
    m_folderUid = record.GetUid();
    m_savedKey = static_cast<std::uint16_t>(record.GetLastKey());
    LoadLabels(&record, bFreshDefaults);
    // Cleared last, since SetFolderName above raises the flag whenever the name differs from the
    // previous folder's.
    bSettingsChanged = false;
}

void FolderVol::LoadLabels(FolderPoolRec* record, bool bFreshDefaults)
{
    // The pool is declared before the record made on it, so that the record is destroyed first.
    std::unique_ptr<FolderPoolVol> pool;
    std::unique_ptr<FolderPoolRec> own;
    if (!record) {
        pool = std::make_unique<FolderPoolVol>();
        if (!pool->Open())
            return;
        own = std::make_unique<FolderPoolRec>(*pool);
        if (pool->FindUid(m_folderUid) != 0 || own->Read() != kDbOk) {
            WarningBox(kUnableToLocateId, qUtf8Printable(GetFileName()));
            return;
        }
        record = own.get();
    }
    bUseDefaultLabels = record->GetShort(FolderPoolVol::kUseDefaultLabels) != 0;
    if (!bUseDefaultLabels)
        for (int i = 0; i < kUserLabels; ++i)
            m_userLabels[static_cast<std::size_t>(i)] = record->GetUserLabel(i).left(kLabelLength);
    // Default labels are read from the settings file one by one: a table
    // that showed them on its open a moment ago is not given them again, nor
    // is it when the folder names none of its own (a blank label shows the
    // default).
    const bool bShowsDefaults =
        bUseDefaultLabels || std::ranges::all_of(m_userLabels, [](const QString& label) { return label.isEmpty(); });
    // Captions are skipped only when the folder shows defaults and the open has just set them. One
    // custom label among 28 blank ones is enough to set them all.
    if (!bShowsDefaults || !bFreshDefaults)
        SetFieldCaptions();
    bOpenedWithDefaultCaptions = false;
}

bool FolderVol::SaveFolderSettings(FolderPoolVol* given)
{
    // A changed sort alone is worth saving: with m_savedKey 3 and the table now on key 5, the
    // record is written even though no label or name changed.
    if (!bSettingsChanged && GetCurrentIndex() == m_savedKey)
        return true;
    std::unique_ptr<FolderPoolVol> own;
    // A caller's pool is used only while it is open; otherwise one is opened here and closed with
    // this call.
    FolderPoolVol* pool = given && given->IsOpen() ? given : nullptr;
    if (!pool) {
        own = std::make_unique<FolderPoolVol>();
        if (!own->Open())
            return false;
        pool = own.get();
    }
    FolderPoolRec rec(*pool);
    if (pool->FindFolder(m_folderUid) != 0 || rec.Read() != kDbOk) {
        WarningBox(kUnableToLocateId, qUtf8Printable(GetFileName()));
        return false;
    }
    if (rec.SetShort(FolderPoolVol::kUseDefaultLabels, bUseDefaultLabels ? 1 : 0) != kDbOk)
        return false;
    // While the defaults are in use the record's own label texts are left as they are.
    if (!bUseDefaultLabels)
        for (int i = 0; i < kUserLabels; ++i)
            if (rec.SetUserLabel(i, m_userLabels[static_cast<std::size_t>(i)]) != kDbOk)
                return false;
    // Takes the labels back from the record just filled, which also puts them on the captions
    // through SetFieldCaptions.
    LoadLabels(&rec);
    if (rec.SetLastKey(static_cast<std::int16_t>(GetCurrentIndex())) != kDbOk)
        return false;
    m_savedKey = GetCurrentIndex();
    bSettingsChanged = false;
    return rec.Modify() == kDbOk;
}

FolderVol::FileKind FolderVol::ExamineTableFile(const QString& path, std::vector<DbFieldDesc>* fields)
{
    // A directory also answers Missing, as isFile is false for it.
    if (!QFileInfo(path).isFile())
        return FileKind::Missing;
    std::vector<DbFieldDesc> found;
    if (GetDbHandle().GetTableFields(path, found) != kDbOk || found.empty())
        return FileKind::NotATable;
    // The caller's vector is filled only for a Table; the other answers leave it untouched.
    if (fields)
        *fields = std::move(found);
    return FileKind::Table;
}
