/*
 * Fills a combo box with the named folders of one record type, walking the pool from the first
 * record of that type until the type changes, and then selects the module's last folder.
 */
#include "folders/FolderListBox.h"

#include "folders/FolderPoolRec.h"
#include "folders/FolderPoolVol.h"
#include "folders/FolderView.h"

#include <QComboBox>

void FolderListBox::Attach(QWidget* dialog, unsigned id, std::int16_t recordType, const QString& section)
{
    ComboBox::Attach(dialog, id);
    m_recordType = recordType;
    Combo()->setUpdatesEnabled(false);
    ResetContent();
    FolderPoolVol pool;
    if (pool.Open()) {
        FolderPoolRec rec(pool);
        if (pool.SeekShort(FolderPoolVol::kViewType, recordType, false) == 0) {
            for (DbResult r = kDbOk; r == kDbOk; r = pool.Next()) {
                if (rec.Read() != kDbOk || rec.GetShort(FolderPoolVol::kViewType) != recordType)
                    break;
                const QString name = rec.GetString(FolderPoolVol::kName);
                if (!name.isEmpty())
                    AddItem(name, static_cast<std::uint32_t>(rec.GetUid()));
            }
        }
        (void)pool.Close();   // reported inside; the list is filled either way
    }
    // Without a last folder in the list the first row is selected; an empty combo box is left
    // without a selection.
    if (FindItemData(static_cast<std::uint32_t>(GetLastFolder(section)), true) < 0 && GetCount() > 0)
        SetCurSel(0);
    Combo()->setUpdatesEnabled(true);
}
