#pragma once
// A one-edit dialog for a name (edit 14022): OK while the edit holds more
// than blanks; notes whether the name changed. The user-list name dialog
// also refuses system-list names and names another list has.
#include "framework/dialogs/Dialog.h"

class NameDlg : public Dialog {
    Q_OBJECT
public:
    static constexpr unsigned kEditId = 14022;

    // bListName: the user-list name checks on OK.
    NameDlg(QWidget* parent, const DialogTemplate& tmpl, const QString& initial, int limit, bool bListName);

    QString GetName() const { return m_name; }
    bool IsChanged() const { return m_bChanged; }

    // Templates: 10374 "Add User List", 10375 "Rename User List",
    // 10390 "Add User List Item", 10391 "Rename User List Item".
    static const DialogTemplate& ListNameTemplate(bool bNew);
    static const DialogTemplate& ItemTemplate(bool bNew);

protected:
    unsigned InitControls() override;
    void OnUnhandledCommand(const CommandRecord& command) override;
    bool CheckOK() override;

private:
    void UpdateOK();

    QString m_initial;
    QString m_name;
    int m_limit;
    bool m_bListName;
    bool m_bChanged = false;
};
