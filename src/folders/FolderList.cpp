/*
 * Fills an owner-drawn list with the folders of one record type and answers for the text, bitmap
 * and order of its items. Create and Attach both run Setup and then Fill, as Fill reads by the
 * record type that Setup stores. An item carries only the folder's uid; m_folders maps that uid to
 * name and file name, so items and map have to change together. m_currentUid is kept apart from
 * the selection: the user may select one folder while another is current.
 */
#include "folders/FolderList.h"

#include "folders/FolderPoolLease.h"
#include "folders/FolderPoolRec.h"
#include "folders/FolderPoolVol.h"
#include "platform/dbengine/DbFieldSet.h"

#include <QListWidget>

#include <algorithm>

// A noun id of 0 stands for kDefaultNounId. The id also picks the bitmaps, so with the default
// 10261 folders are drawn with 10261 and the current one with 10262.
void FolderList::Setup(std::int32_t currentUid, std::int16_t recordType, unsigned nounId)
{
    m_currentUid = currentUid;
    m_recordType = recordType;
    m_nounId = nounId ? nounId : kDefaultNounId;
    List()->setProperty("sorted", true);
}

QListWidget* FolderList::Create(QWidget* parent, unsigned id, std::int32_t currentUid, std::int16_t recordType,
                                unsigned nounId, const FontDesc* font)
{
    QListWidget* list = ListBox::Create(parent, id);
    OwnerDrawListBox::Attach(parent, id, font, nounId ? nounId : kDefaultNounId, true);
    Setup(currentUid, recordType, nounId);
    Fill();
    return list;
}

void FolderList::Attach(QWidget* dialog, unsigned id, std::int32_t currentUid, std::int16_t recordType, unsigned nounId)
{
    OwnerDrawListBox::Attach(dialog, id, nullptr, nounId ? nounId : kDefaultNounId, false);
    Setup(currentUid, recordType, nounId);
    Fill();
}

// The rows are read in full before the list is touched, so that they can be compared with what it
// shows. When the pool does not open, the rows stay empty and so does the list.
void FolderList::Fill()
{
    std::vector<Listed> rows;
    FolderPoolLease lease;
    if (FolderPoolVol* table = lease.Get()) {
        FolderPoolVol& pool = *table;
        FolderPoolRec rec(pool);
        // What the list and the folder's key need; the rest is read only if asked.
        const DbFieldSet listed{FolderPoolVol::kViewType, FolderPoolVol::kParentUid, FolderPoolVol::kName,
                                FolderPoolVol::kUid, FolderPoolVol::kFileName};
        // The record type is the first key field, so folders of one type lie together: the walk
        // starts at the first and ends at a record of another type or a failed read.
        if (pool.SeekShort(FolderPoolVol::kViewType, m_recordType, false) == 0) {
            for (DbResult r = kDbOk; r == kDbOk; r = pool.Next()) {
                if (rec.ReadFields(listed) != kDbOk || rec.GetShort(FolderPoolVol::kViewType) != m_recordType)
                    break;
                pool.NoteFolderKey(rec);   // the folder's open finds it by this key
                // The table's blank placeholder record is no folder until it is
                // named (every folder has a name: "Unknown" at the least).
                if (rec.GetString(FolderPoolVol::kName).isEmpty())
                    continue;
                rows.push_back({rec.GetString(FolderPoolVol::kName).left(FolderPoolVol::kNameLength), rec.GetUid(),
                                rec.GetString(FolderPoolVol::kFileName).left(kFileNameLength)});
            }
        }
    }
    List()->setUpdatesEnabled(false);
    if (ListsExactly(rows)) {
        // The items stay; the list is left as new items would leave it.
        List()->scrollToTop();
    } else {
        ResetContent();
        m_folders.clear();
        for (const Listed& row : rows)
            AddFolder(row.name, row.uid, false, row.fileName);
    }
    if (GetCount() > 0) {
        // A current folder that is no longer listed gives way to the first row, which becomes both
        // selected and current. An empty list leaves m_currentUid as it was.
        if (FindItemData(static_cast<std::uint32_t>(m_currentUid), true) < 0) {
            SetCurSel(0);
            m_currentUid = GetItemUid(0);
        }
    }
    List()->setUpdatesEnabled(true);
}

bool FolderList::ListsExactly(const std::vector<Listed>& rows) const
{
    if (static_cast<int>(rows.size()) != GetCount() || m_folders.size() != rows.size())
        return false;
    // The order AddFolder gives them one after the other: by name, each
    // after the names that equal it.
    std::vector<const Listed*> order;
    order.reserve(rows.size());
    for (const Listed& row : rows) {
        // Finds the first placed name greater than this one. Rows "b", "A", "a" give first b, then
        // A b, then A a b: equal names keep the order in which they were read.
        const auto after = std::find_if(order.begin(), order.end(), [&](const Listed* placed) {
            return placed->name.compare(row.name, Qt::CaseInsensitive) > 0;
        });
        order.insert(after, &row);
    }
    for (int i = 0; i < GetCount(); ++i) {
        const Listed& row = *order[static_cast<std::size_t>(i)];
        // The map is compared as well as the item, since a changed file name does not show in the
        // item's text.
        const auto found = m_folders.find(row.uid);
        if (GetItemUid(i) != row.uid || found == m_folders.end() || found->second.name != row.name ||
            found->second.fileName != row.fileName || GetItemText(i) != row.name)
            return false;
    }
    return true;
}

void FolderList::FillWithCurrent(std::int32_t currentUid)
{
    m_currentUid = currentUid;
    Fill();
}

std::int32_t FolderList::GetItemUid(int index) const
{
    const int row = index < 0 ? GetCurSel() : index;
    if (row < 0 || row >= GetCount())
        return 0;
    return static_cast<std::int32_t>(GetItemData(row));
}

QString FolderList::GetItemFile(int index) const
{
    const auto found = m_folders.find(GetItemUid(index));
    return found == m_folders.end() ? QString() : found->second.fileName;
}

// The repaint is needed even when the selection stays, because the bitmap of the old and the new
// current folder depends on m_currentUid.
void FolderList::SetCurrent(std::int32_t uid)
{
    m_currentUid = uid;
    if (GetItemUid() != uid)
        FindItemData(static_cast<std::uint32_t>(uid), true);
    List()->viewport()->update();
}

QString FolderList::GetCurrentName()
{
    if (GetItemUid() != m_currentUid)
        FindItemData(static_cast<std::uint32_t>(m_currentUid), true);
    return GetItemText();
}

int FolderList::AddFolder(const QString& name, std::int32_t uid, bool bSelect, const QString& fileName)
{
    const QString shortName = name.left(FolderPoolVol::kNameLength);
    // The map entry comes before the item, because GetItemTextOf answers an item's text from the
    // map.
    m_folders[uid] = {shortName, fileName.left(kFileNameLength)};
    return AddItem(shortName, static_cast<std::uint32_t>(uid), bSelect);
}

// Uid and file name are found through the item, so both are read before it is deleted. Adding the
// folder anew puts it where its new name sorts.
void FolderList::SetItemName(const QString& name, int index)
{
    const std::int32_t uid = GetItemUid(index);
    const QString file = GetItemFile(index);
    ListBox::DeleteItem(index);
    AddFolder(name, uid, true, file);
}

void FolderList::DeleteFolder(int index)
{
    m_folders.erase(GetItemUid(index));
    ListBox::DeleteItem(index);
}

QString FolderList::GetItemTextOf(std::uint32_t data) const
{
    const auto found = m_folders.find(static_cast<std::int32_t>(data));
    return found == m_folders.end() ? QString() : found->second.name;
}

unsigned FolderList::GetBitmapId(std::uint32_t data) const
{
    return static_cast<std::int32_t>(data) == m_currentUid ? m_nounId + 1 : m_nounId;
}

// Compares as signed numbers, so 0xFFFFFFFF counts as -1 and comes before 1. A subtraction could
// overflow for uids far apart.
int FolderList::CompareItemData(std::uint32_t a, std::uint32_t b) const
{
    const auto ua = static_cast<std::int32_t>(a);
    const auto ub = static_cast<std::int32_t>(b);
    return ua < ub ? -1 : ua > ub ? 1 : 0;
}
