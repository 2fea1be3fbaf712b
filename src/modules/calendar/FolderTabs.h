#pragma once
// A tab strip whose tabs are the folders of one record type, read from the
// folder pool in its order (by name), with the uid of the folder the owner
// shows. It knows of its document only the record type and the settings
// section that holds LastFolder.
#include "framework/calendar/WorkbookWin.h"

#include <QString>

#include <cstdint>

class TableDoc;

// The data of one folder tab.
class FolderTabData final : public WorkbookTabData {
public:
    FolderTabData(QString file, std::int32_t uid) : m_file(std::move(file)), m_uid(uid) {}
    const QString& File() const { return m_file; }
    std::int32_t Uid() const { return m_uid; }

private:
    QString m_file;   // the folder's "File Name" as the pool stores it
    std::int32_t m_uid;
};

class FolderTabs : public WorkbookWin {
public:
    static constexpr unsigned kControlId = 2000;

    explicit FolderTabs(QWidget* parent = nullptr);

    // Shown, with control id 2000, on the folder the settings' LastFolder names.
    bool Create(TableDoc* document, QWidget* parent);
    // Reads the tabs again (none when the pool does not open) and selects the
    // current folder.
    void LoadFolders();
    void AddFolderTab(const QString& name, std::int32_t uid, const QString& file);
    // index < 0: the current tab. 0 (no uid) without such a tab.
    std::int32_t GetTabFolderId(int index) const;
    QString GetTabText(int index) const;
    QString GetTabFolderName(int index) const;
    // -1 when no tab has the uid; with bSelect the tab found becomes current.
    int FindFolderTab(std::int32_t uid, bool bSelect);
    // The tab of the uid becomes current; a uid no tab has gives the first tab,
    // whose folder then is the current one.
    void SelectFolder(std::int32_t uid);
    std::int32_t GetCurrentFolderUid() const { return m_currentUid; }

protected:
    TableDoc* Document() const { return m_document; }

private:
    const FolderTabData* DataOf(int index) const;

    std::int32_t m_currentUid = -1;
    TableDoc* m_document = nullptr;
};
