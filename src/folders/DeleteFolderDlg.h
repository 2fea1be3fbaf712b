#pragma once
// "Delete %s": the folder only, or with its files ([Preferences]
// DeleteFolderFiles, stored on OK); and QueryDeleteFolder, which asks it and
// deletes the folder.
#include "framework/dialogs/Dialog.h"

#include <cstdint>

class FolderDocument;

class DeleteFolderDlg : public Dialog {
    Q_OBJECT
public:
    static constexpr unsigned kTemplateId = 10476;
    static constexpr unsigned kFolderOnly = 1010;
    static constexpr unsigned kWithFiles = 1011;

    DeleteFolderDlg(QWidget* parent, const QString& noun);

protected:
    unsigned InitControls() override;
    bool CheckOK() override;

private:
    QString m_noun;
};

// Refuses a folder another window shows (message 10257); else the delete
// dialog, then DeleteFolder with the stored choice. True when deleted.
[[nodiscard]] bool QueryDeleteFolder(QWidget* parent, FolderDocument& document, std::int32_t uid);
