#pragma once
// "Open %s": the folders of one kind with the current one named, and whether
// to open the chosen one in a new window. OK is offered when the choice is
// another folder or a new window. "Select %s" (SelectFolderDlg) is the same
// list on its own template, without a current folder.
#include "folders/FolderList.h"
#include "framework/dialogs/Dialog.h"

#include <cstdint>

class OpenFolderDlg : public Dialog {
    Q_OBJECT
public:
    static constexpr unsigned kTemplateId = 10252;
    static constexpr unsigned kListId = 1800;
    static constexpr unsigned kCurrentId = 1401;
    static constexpr unsigned kNewWindowId = 1501;

    // section: the module's INI section, where OK stores "LastFolder".
    OpenFolderDlg(QWidget* parent, std::int32_t currentUid, std::int16_t recordType, unsigned nounId,
                  const QString& noun, const QString& plural, const QString& section);

    std::int32_t GetChosenUid() const { return m_chosenUid; }
    bool IsNewWindow() const { return m_bNewWindow; }

protected:
    OpenFolderDlg(QWidget* parent, const DialogTemplate& tmpl, std::int32_t currentUid, std::int16_t recordType,
                  unsigned nounId, const QString& noun, const QString& plural, const QString& section);
    unsigned InitControls() override;
    void OnUnhandledCommand(const CommandRecord& command) override;
    bool CheckOK() override;
    void UpdateOK();
    FolderList& List() { return m_list; }

    QString m_noun;
    QString m_plural;

private:
    FolderList m_list;
    std::int32_t m_currentUid;
    std::int16_t m_recordType;
    unsigned m_nounId;
    QString m_section;
    std::int32_t m_chosenUid = 0;
    bool m_bNewWindow = false;
};
