#pragma once
// The "Preferences" dialog of the running program: the base dialog's
// settings, then the outside word processors, the fax manager, the paging
// program and the reminder sounds. Every program is given as a command
// template or found in PATH (or in the directory given for it).
#include "folders/PreferencesDlg.h"

class PrefsDlg : public PreferencesDlg {
    Q_OBJECT
public:
    enum : unsigned {
        kIdWPList = 1200, kIdFaxList = 1201, kIdInstalled = 1808, kIdWPDir = 1812, kIdFaxDir = 1813,
        kIdCustomWPCommand = 1814, kIdSelectedWP = 1817, kIdInternalWP = 1818, kIdDisableSound = 1809,
        kIdCustomFax = 174, kIdPagingCommand = 2825,
    };

    explicit PrefsDlg(QWidget* parent = nullptr);

protected:
    unsigned InitControls() override;
    void OnUnhandledCommand(const CommandRecord& command) override;
    bool CheckOK() override;

private:
    int SelectedData(unsigned listId) const;
    void ShowWordProcessor(int index);
    void StoreWordProcessor(int index);
    void FillFaxManagers(int select);
    void ShowFaxManager(int number);
    void UpdateDirEnabled();

    int m_shownWP = -1;
    int m_shownFax = -1;
};

// The "Custom Fax Manager" dialog: the custom fax manager's name, program and
// argument template in [CustomFaxManager].
class CustomFaxManagerDlg : public Dialog {
    Q_OBJECT
public:
    enum : unsigned { kTemplateId = 4671, kIdName = 3001, kIdExeName = 3002, kIdArguments = 3003 };
    explicit CustomFaxManagerDlg(QWidget* parent = nullptr);

protected:
    unsigned InitControls() override;
    bool CheckOK() override;
};

void RunPrefsDlg(QWidget* parent);
