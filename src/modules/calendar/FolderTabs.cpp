/*
 * Builds one tab for each named folder of the document's record type and keeps the uid of the
 * current folder. Create reads the last folder's uid from the settings before LoadFolders fills
 * the strip, because the filling ends by selecting that uid. Each tab carries a FolderTabData, and
 * the lookups by index go through DataOf to reach it.
 */
#include "modules/calendar/FolderTabs.h"

#include "browser/view/TableDoc.h"
#include "folders/FolderPoolLease.h"
#include "folders/FolderPoolRec.h"
#include "folders/FolderPoolVol.h"
#include "folders/FolderView.h"

FolderTabs::FolderTabs(QWidget* parent)
    : WorkbookWin(parent)
{
}

bool FolderTabs::Create(TableDoc* document, QWidget* parent)
{
    m_document = document;
    if (!document)
        return false;
    m_currentUid = GetLastFolder(document->GetIniSection());
    if (!WorkbookWin::Create(true, parent, kControlId))
        return false;
    LoadFolders();
    return true;
}

void FolderTabs::LoadFolders()
{
    RemoveAllTabs();
    if (!m_document)
        return;
    const auto recordType = static_cast<std::int16_t>(m_document->GetRecordType());
    {
        // The inner block ends the lease before a tab is selected.
        FolderPoolLease lease;
        if (FolderPoolVol* pool = lease.Get()) {
            FolderPoolRec rec(*pool);
            if (pool->SeekShort(FolderPoolVol::kViewType, recordType, false) == 0) {
                for (DbResult r = kDbOk; r == kDbOk; r = pool->Next()) {
                    // The seek lands on the first record of the type and the loop stops at the
                    // first record of another type, so it relies on the pool being ordered by
                    // type.
                    if (rec.Read() != kDbOk || rec.GetShort(FolderPoolVol::kViewType) != recordType)
                        break;
                    // The pool's blank placeholder is no folder until it is named.
                    if (rec.GetString(FolderPoolVol::kName).isEmpty())
                        continue;
                    AddFolderTab(rec.GetString(FolderPoolVol::kName), rec.GetUid(),
                                 rec.GetString(FolderPoolVol::kFileName));
                }
            }
        }
    }
    SelectFolder(m_currentUid);
}

void FolderTabs::AddFolderTab(const QString& name, std::int32_t uid, const QString& file)
{
    AddTab(name, new FolderTabData(file, uid), true);
}

const FolderTabData* FolderTabs::DataOf(int index) const
{
    const Tab* tab = GetTab(index);
    // A tab without folder data gives null here, and the callers turn that into uid 0 or an empty
    // name.
    return tab ? dynamic_cast<const FolderTabData*>(tab->data) : nullptr;
}

std::int32_t FolderTabs::GetTabFolderId(int index) const
{
    const FolderTabData* data = DataOf(index);
    return data ? data->Uid() : 0;
}

QString FolderTabs::GetTabText(int index) const
{
    const Tab* tab = GetTab(index);
    return tab ? tab->name : QString();
}

QString FolderTabs::GetTabFolderName(int index) const
{
    const FolderTabData* data = DataOf(index);
    return data ? data->File() : QString();
}

int FolderTabs::FindFolderTab(std::int32_t uid, bool bSelect)
{
    for (int i = 0; i < GetTabCount(); ++i) {
        if (GetTabFolderId(i) == uid) {
            if (bSelect)
                SetCurTab(i);
            return i;
        }
    }
    return -1;
}

void FolderTabs::SelectFolder(std::int32_t uid)
{
    m_currentUid = uid;
    // Without tabs the requested uid stays in m_currentUid, so a later LoadFolders can still find
    // it.
    if (GetTabCount() == 0)
        return;
    // If uid 12 has no tab and the first tab holds uid 5, the first tab is selected and
    // m_currentUid becomes 5.
    if (FindFolderTab(uid, true) < 0) {
        SetCurTab(0);
        m_currentUid = GetTabFolderId(0);
    }
}
