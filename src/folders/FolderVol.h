#pragma once
// The volume of a record kind whose records live in folders: shows one
// folder's table at a time and switches to another folder of the same kind,
// carrying the folder's settings from its LISTMAN record (name, last sort,
// the captions of the 29 user fields). The record modules derive their folder
// tables from it and override GetDefaultUserLabel, Create and GetDefaultName.
//
// A switch opens the new folder before it lets go of the old one: a folder
// that does not open leaves the volume on the old folder, still open.
#include "db/Volume.h"

#include <array>
#include <cstdint>

class FolderPoolRec;
class FolderPoolVol;

class FolderVol : public Volume {
public:
    static constexpr int kUserLabels = 29;
    static constexpr int kLabelLength = 25;
    static constexpr int kFolderNameLength = 35;

    FolderVol();
    explicit FolderVol(const QString& name, std::uint16_t uidField = 0, std::uint16_t blobField = 0);

    // The folder name.
    QString GetTitle() override;
    // false (the settings changed): the labels again from LISTMAN.
    void SetupFields(bool bOpened) override;
    // A new Phone Book folder file name.
    QString GetDefaultName() override;
    // A table of the one field "_Uid"; subclasses create their own.
    bool Create() override;

    // After the labels were loaded or saved; a subclass sets its captions.
    virtual void SetFieldCaptions() {}
    // The kind's default caption of user field nLabel; the base answers the
    // custom label and requires custom labels in use.
    virtual QString GetDefaultUserLabel(int nLabel);

    // For SetFieldCaptions of a kind: the 29 user fields from firstField on
    // take the captions GetUserLabel answers (fields the table lacks are
    // passed over; nothing while the table is closed).
    void SetUserFieldCaptions(std::uint16_t firstField);

    QString GetUserLabel(int nLabel);
    QString GetCustomLabel(int nLabel);
    void SetUserLabel(int nLabel, const QString& text);
    void SetFolderName(const QString& text);
    QString GetFolderName() const { return m_folderName; }
    std::int32_t GetFolderUid() const { return m_folderUid; }
    std::uint16_t GetSavedKey() const { return m_savedKey; }

    [[nodiscard]] bool OpenFolder(std::int32_t uid, std::int16_t viewType);

    // What a file chosen for a folder holds, found without writing to it
    // (opening it as a volume would add indexes, a blank record and a .UID
    // file before the table could be refused).
    enum class FileKind { Missing, Table, NotATable };
    static FileKind ExamineTableFile(const QString& path, std::vector<DbFieldDesc>* fields = nullptr);
    [[nodiscard]] bool SaveFolderSettings(FolderPoolVol* pool = nullptr);
    // bFreshDefaults: the table's open put the default labels on the captions
    // a moment ago, so a folder of default labels leaves them as they are.
    void LoadFolderSettings(FolderPoolRec& record, bool bFreshDefaults = false);
    void LoadLabels(FolderPoolRec* record = nullptr, bool bFreshDefaults = false);

    bool bSettingsChanged = false;
    bool bUseDefaultLabels = true;

protected:
    // Set by a kind whose open put the default labels on its captions; the
    // next load of the labels clears it.
    bool bOpenedWithDefaultCaptions = false;
    // While a folder's table opens: its folder's labels go on the captions
    // right after, so the open need not set them.
    bool bOpeningFolder = false;

private:
    void ResetSettings();

    std::uint16_t m_savedKey = 0;
    std::int32_t m_folderUid = 0;
    QString m_folderName;
    std::array<QString, kUserLabels> m_userLabels;
};
