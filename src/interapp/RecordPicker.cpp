/*
 * Opens the table that a record picker shows, and supplies the default picker, which builds a
 * fresh modal dialog for each call. For a folder kind, the folder pool is read first to settle on
 * a folder uid; that uid is then turned into a file by opening the pool again, and the file into
 * an open volume. An open that fails or throws AbandonOperation gives the caller a null table, not
 * an exception.
 */
#include "interapp/RecordPicker.h"

#include "db/Volume.h"
#include "folders/FolderPoolVol.h"
#include "folders/FolderView.h"
#include "framework/base/WinApp.h"
#include "framework/mdi/DocTemplate.h"
#include "interapp/RecordPickerDlg.h"
#include "platform/ipc/IpcConversation.h"
#include "util/AbandonOperation.h"
#include "util/MessageBox.h"

namespace {

enum : unsigned { kNoPhoneBookId = 5088, kNoCalendarId = 5090, kNoTodoListId = 5089 };

unsigned NoFolderMessage(std::int16_t folderViewType)
{
    switch (folderViewType) {
    case 0: return kNoPhoneBookId;
    case 1: return kNoTodoListId;
    default: return kNoCalendarId;
    }
}

class DialogRecordPicker final : public RecordPicker {
public:
    bool Pick(const PickerSetup& setup, const std::function<bool(PickedRecords&)>& accept) override
    {
        QWidget* parent = WinApp::TheApp() ? WinApp::TheApp()->GetMainWnd() : nullptr;
        RecordPickerDlg dlg(parent, setup, accept);
        return dlg.Execute();
    }
};

// The existence test runs first, so a missing table answers false without an attempt to open it.
bool OpenExisting(Volume& table)
{
    try {
        return table.TableExists() && table.Open();
    } catch (const AbandonOperation&) {
        return false;
    }
}

}  // namespace

template <>
RecordPicker& Seam<RecordPicker>::Default()
{
    static DialogRecordPicker picker;
    return picker;
}

std::unique_ptr<Volume> OpenFolderTable(const RecordKindRow& kind, std::int32_t folderUid)
{
    FolderPoolVol pool;
    if (!OpenExisting(pool))
        return nullptr;
    QString path;
    const QString file = GetFolderFile(pool, folderUid, kind.folderViewType, nullptr, &path);
    (void)pool.Close();
    if (file.isEmpty())
        return nullptr;
    // The path filled in by GetFolderFile wins over the bare file name when there is one.
    std::unique_ptr<Volume> table = kind.makeVolume(path.isEmpty() ? file : path);
    // A folder's table is made with the folder: one never opened yet is made now.
    try {
        if (!table->Open())
            return nullptr;
    } catch (const AbandonOperation&) {
        return nullptr;
    }
    return table;
}

std::unique_ptr<Volume> OpenPickerTable(const RecordKindRow& kind, std::int32_t* folderUid)
{
    if (kind.folderViewType < 0) {
        std::unique_ptr<Volume> table = kind.makeVolume(QString());
        try {
            if (!table->Open())
                return nullptr;
        } catch (const AbandonOperation&) {
            return nullptr;
        }
        return table;
    }
    // The module's last folder when it still exists, else the kind's first.
    FolderPoolVol pool;
    std::int32_t uid = 0;
    if (OpenExisting(pool)) {
        // The remembered uid counts only if the pool still holds that folder and its view type is
        // this kind's. Otherwise uid stays 0 and the seek below takes the first folder of the
        // kind.
        const std::int32_t last = GetLastFolder(GetViewTitle(kind.folderViewType));
        if (last > 0 && pool.FindFolder(last) == 0
            && pool.GetRecord().Read() == kDbOk && pool.GetRecord().GetShort(FolderPoolVol::kViewType) == kind.folderViewType)
            uid = last;
        if (uid == 0 && pool.SeekShort(FolderPoolVol::kViewType, kind.folderViewType, false) == 0
            && pool.GetRecord().Read() == kDbOk)
            uid = pool.GetRecord().GetUid();
        (void)pool.Close();
    }
    if (uid == 0) {
        WarningBox(NoFolderMessage(kind.folderViewType));
        return nullptr;
    }
    // Written before the table is opened, so the caller's value can be set even when null is
    // returned. A one-table kind never writes it.
    if (folderUid)
        *folderUid = uid;
    return OpenFolderTable(kind, uid);
}

bool IsClientGone(const PickerSetup& setup)
{
    // A QPointer turns null when its object is destroyed, so a null client means "gone" only for a
    // picker that serves one.
    return setup.bForClient && (!setup.client || setup.client->HasClientLeft());
}
