#pragma once
// The base of every add and edit record dialog: a tabbed dialog over one
// record of one table at a time, with the common buttons (First, Previous,
// Next, Last, Add, Duplicate, Delete, Notes, Links, History), the save under
// a record lock with the re-insert offer when another user deleted the
// record, and the link of every saved record to the dialog's link hook.
//
// A module derives its dialog, adds its pages and supplies GetRecord,
// RecordToControls and ControlsToRecord (and usually GetLinkInfo). The record
// buffer is the derived dialog's; the table is borrowed.
//
// Saving: the lock is held from the re-read of the stored record through the
// write, so a record that another process deleted, holds or changed since the
// dialog read it is never written over silently; the user gets the re-insert
// question, "Unable to lock record." or the choice to overwrite the other
// user's change, show it, or go back to his input.
#include "browser/links/LinkInfo.h"
#include "db/Record.h"
#include "framework/controls/CheckBox.h"
#include "framework/dialogs/TabDlg.h"

#include <QString>

#include <cstdint>
#include <set>

class BrowseView;
class Volume;

class DbDialog : public TabDlg {
    Q_OBJECT
public:
    enum : unsigned {
        kIdClose = 2, kIdAdd = 100, kIdDelete = 101, kIdNotes = 102, kIdPrint = 105, kIdNext = 108,
        kIdPrevious = 109, kIdDuplicate = 110, kIdFirst = 156, kIdLast = 157, kIdLinks = 159,
        kIdHistory = 166, kIdAddOther = 169, kIdTagBox = 12852,
    };
    enum : std::int16_t { kStateStored = 0, kStateNew = 1, kStateDuplicate = 2 };

    // iniSection: the module's INI section, whose "DefaultTab" gives the start
    // page and keeps the last one (empty: neither).
    DbDialog(QWidget* parent, Volume& volume, bool bNew, const DialogTemplate& tmpl, const LinkInfo* linkHook,
             bool bInsertOnSave, const QString& iniSection = QString());
    // From a browser: the view's table, its tag list behind the tag box and
    // its report behind Print.
    DbDialog(QWidget* parent, BrowseView& view, bool bNew, const DialogTemplate& tmpl, const LinkInfo* linkHook,
             bool bInsertOnSave, const QString& iniSection = QString());
    ~DbDialog() override;

    // Stores the record; bFull FALSE leaves out the tag, the link, the pages
    // and AfterSave (Notes uses that form). False keeps the user's input.
    [[nodiscard]] bool SaveRecord(bool bFull);
    void SetLinkHook(const LinkInfo* linkHook);
    const LinkInfo* GetLinkHook() const;

    Volume& GetVolume() const { return m_volume; }
    BrowseView* GetView() const { return m_view; }
    bool IsNew() const { return m_bNew; }
    bool IsInsertOnSave() const { return m_bInsertOnSave; }
    bool IsChanged() const { return m_bChanged; }
    bool IsOKChosen() const { return m_bOKChosen; }
    std::int16_t GetState() const { return m_nState; }
    void SetChanged() { m_bChanged = true; }
    // The record was inserted again after another user deleted it: pages
    // write what they show even when it was not changed.
    bool IsReinserted() const { return m_bReinserted; }

    virtual Record& GetRecord() = 0;
    [[nodiscard]] virtual bool DeleteCurrentRecord();
    virtual LinkInfo GetLinkInfo();
    virtual void RecordToControls(std::int16_t state) = 0;
    [[nodiscard]] virtual bool ControlsToRecord(bool bNew) = 0;
    virtual std::int16_t StartNewRecord();
    [[nodiscard]] virtual bool AfterSave() { return true; }

    // [Browser] ConfirmDlgCancel, read once a run.
    static bool GetConfirmDlgCancel();
    static void SetConfirmDlgCancel(bool bConfirm);
    static void ForgetConfirmDlgCancel();   // tests

protected:
    unsigned InitControls() override;
    void OnUnhandledCommand(const CommandRecord& command) override;
    bool CheckOK() override;
    bool CheckCancel() override;

    void ShowCurrentRecord();
    void UpdateControls();

private:
    enum class Reinsert { No, Yes, Failed };
    Reinsert AskReinsert();
    // The record's values in a buffer of its own, its BLOBs empty.
    [[nodiscard]] bool CopyWithoutBlobs();
    // The Notes pages put a changed text into the record, for the one write of both.
    bool StageNotesPages();
    // Step 3 of a save: the write. Answers false when the save fails, and sets
    // bDone when the save is complete without a write (No, a dropped duplicate).
    [[nodiscard]] bool WriteRecord(bool& bDone);
    [[nodiscard]] bool WriteUnderLock(bool& bDone);
    // Under the record's lock: when another user changed the stored record
    // since this dialog read it, asks whether to write over it; No sets the
    // stored record to be shown again once the lock is released.
    bool MayOverwriteStored(std::int32_t uid);
    // After a write: the record written is the new baseline.
    void NoteStored();
    bool IsStoredRecordGone(std::int32_t uid);
    void Move(unsigned id);
    void SaveAndNew(bool bNew);
    void DeleteWithConfirmation();
    void EditNotes();
    void PrintRecord();
    void ShowLinksOrHistory(bool bLinks);
    bool IsTagged();
    void SaveTag();
    void BuildTitle();
    void WriteDefaultTab();
    void LinkToHook();

    Volume& m_volume;
    BrowseView* m_view = nullptr;   // borrowed: the browser outlives the dialog it opened
    CheckBox m_tagBox;
    Record m_baseline;
    bool m_bNew;
    bool m_bInsertOnSave;
    bool m_bChanged = false;
    bool m_bOKChosen = false;
    bool m_bReinserted = false;
    bool m_bReloadStored = false;
    LinkInfo m_linkHook;
    QString m_baseTitle;
    QString m_iniSection;
    std::int16_t m_nState;
    std::set<std::int32_t> m_linked;   // records already linked to the hook in this run
};
