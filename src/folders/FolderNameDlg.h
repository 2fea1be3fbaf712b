#pragma once
// "New %s" / "Rename %s": a folder's name and the table file associated with
// it. A typed file name must be a .DB file of the data directory; an existing
// one is examined without writing to it and must hold the kind's records; a
// new one is proved by making and deleting the table. The LISTMAN record is
// written on OK (a new folder inserted, its uid the result).
#include "framework/dialogs/Dialog.h"

#include <cstdint>
#include <memory>

class FolderDocument;
class FolderPoolVol;

class FolderNameDlg : public Dialog {
    Q_OBJECT
public:
    static constexpr unsigned kNameId = 1403;
    static constexpr unsigned kFileId = 1402;
    static constexpr unsigned kExistingFileId = 1013;
    static constexpr unsigned kBrowseId = 128;

    // uid 0: a new folder.
    FolderNameDlg(QWidget* parent, FolderDocument& document, std::int32_t uid);
    ~FolderNameDlg() override;

    // False at once when LISTMAN does not open or the folder is gone.
    bool Execute() override;
    bool IsChanged() const { return m_bChanged; }
    QString GetName() const { return m_name; }
    QString GetFileName() const { return m_fileName; }
    std::int32_t GetUid() const { return m_uid; }

protected:
    unsigned InitControls() override;
    void OnUnhandledCommand(const CommandRecord& command) override;
    bool CheckOK() override;

private:
    [[nodiscard]] bool Prepare();
    // The typed file: false (after a message) when it cannot be used.
    [[nodiscard]] bool CheckFile(const QString& text, QString& stored);

    FolderDocument& m_document;
    std::unique_ptr<FolderPoolVol> m_pool;
    std::int32_t m_uid;
    bool m_bReady = false;
    bool m_bFileShown = true;
    bool m_bChanged = false;
    QString m_initialName;
    QString m_storedFile;
    QString m_name;
    QString m_fileName;
};
