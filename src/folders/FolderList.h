#pragma once
// The owner-drawn list of the folders of one kind, in the folder pane and the
// folder dialogs: name order, the current folder (the one its window shows)
// drawn with its own bitmap. Item data is the folder's uid; the list keeps
// each folder's name and table file name beside it.
#include "framework/controls/OwnerDrawListBox.h"

#include <cstdint>
#include <map>
#include <vector>

class FolderList : public OwnerDrawListBox {
public:
    static constexpr unsigned kDefaultNounId = 10261;   // "Folder"

    // A child list of the pane, filled.
    QListWidget* Create(QWidget* parent, unsigned id, std::int32_t currentUid, std::int16_t recordType,
                        unsigned nounId, const FontDesc* font);
    // The dialog's list box, filled.
    void Attach(QWidget* dialog, unsigned id, std::int32_t currentUid, std::int16_t recordType, unsigned nounId);

    // The kind's folders from LISTMAN, in key order; the current one selected
    // (the first, and current, when the current is not among them). Items
    // that already list exactly those folders are kept.
    void Fill();
    // Fill with currentUid as the current folder.
    void FillWithCurrent(std::int32_t currentUid);
    // The uid of the item (-1: the selected one); 0 for none.
    std::int32_t GetItemUid(int index = -1) const;
    QString GetItemFile(int index = -1) const;
    std::int32_t GetCurrentUid() const { return m_currentUid; }
    std::int16_t GetRecordType() const { return m_recordType; }
    void SetCurrent(std::int32_t uid);
    // Selects the current folder's item and answers its name.
    QString GetCurrentName();
    int AddFolder(const QString& name, std::int32_t uid, bool bSelect, const QString& fileName);
    void SetItemName(const QString& name, int index);
    void DeleteFolder(int index);

    QString GetItemTextOf(std::uint32_t data) const override;
    unsigned GetBitmapId(std::uint32_t data) const override;
    int CompareItemData(std::uint32_t a, std::uint32_t b) const override;

private:
    static constexpr int kFileNameLength = 260;

    struct Listed {
        QString name;
        std::int32_t uid;
        QString fileName;
    };

    void Setup(std::int32_t currentUid, std::int16_t recordType, unsigned nounId);
    // The list holds the rows (read in key order) as AddFolder would have put them.
    [[nodiscard]] bool ListsExactly(const std::vector<Listed>& rows) const;

    struct Folder {
        QString name;
        QString fileName;
    };
    std::map<std::int32_t, Folder> m_folders;
    std::int32_t m_currentUid = 0;
    std::int16_t m_recordType = 0;
    unsigned m_nounId = kDefaultNounId;
};
