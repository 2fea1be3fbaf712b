#pragma once
// "Manage %s": the folders of the document's kind with New, Delete and
// Rename, and the choice to open the selected folder on exit. Runs itself
// from its constructor; the caller reads the results.
#include "folders/FolderList.h"
#include "framework/dialogs/Dialog.h"

#include <cstdint>

class FolderDocument;

class ManageFoldersDlg : public Dialog {
    Q_OBJECT
public:
    static constexpr unsigned kTemplateId = 10251;
    static constexpr unsigned kListId = 1800;
    static constexpr unsigned kNew = 90, kDelete = 91, kRename = 92;
    static constexpr unsigned kOpenOnExit = 1400;

    // bRun false: made, not run (tests drive the commands).
    ManageFoldersDlg(QWidget* parent, FolderDocument& document, std::int32_t currentUid, bool bRun = true);

    bool bFoldersChanged = false;
    bool bCurrentRenamed = false;
    std::int32_t uidToOpen = -1;

    void NewFolder();
    void DeleteSelected();
    void RenameSelected();
    FolderList& List() { return m_list; }

protected:
    unsigned InitControls() override;
    void OnUnhandledCommand(const CommandRecord& command) override;
    bool CheckOK() override;

private:
    void UpdateButtons();

    FolderDocument& m_document;
    FolderList m_list;
    std::int32_t m_currentUid;
};
