#pragma once
// A dialog's combo box: it keeps the previous and current selection, tells
// the dialog when the selected item is picked again (13934), completes typed
// text from its items and can show a user list, learning what the user typed.
#include "framework/controls/ControlWrapper.h"
#include "framework/userlists/NamedUserList.h"

#include <QComboBox>
#include <cstdint>
#include <memory>

class ComboBox : public ControlWrapper {
public:
    // The text limit of a combo whose dialog template sets none.
    static constexpr int kTextLimit = 25;

    ComboBox();
    ~ComboBox() override;

    // "ComboBox %u is not in dialog." when the dialog has no such control.
    void Attach(QWidget* dialog, unsigned id, const QString& userList = QString());
    void AttachWithListId(QWidget* dialog, unsigned id, unsigned userListNameId);
    void AttachWithStringRange(QWidget* dialog, unsigned id, unsigned firstId, int count);
    void AttachCombo(QComboBox* combo, const QString& userList = QString());
    // Makes a drop-down combo (with an edit when bEditable) as a child of the parent and binds it.
    QComboBox* Create(QWidget* parent, unsigned id, bool bEditable, const QString& userList = QString());

    QComboBox* Combo() const { return qobject_cast<QComboBox*>(Widget()); }
    bool IsSorted() const;

    int AddItem(const QString& text, std::uint32_t itemData = 0, bool bSelect = false);
    int InsertItem(int index, const QString& text, std::uint32_t itemData = 0, bool bSelect = false);
    void SetCurSel(int index);
    int GetCurSel() const;
    int GetPrevSel() const { return m_previous; }
    void DeleteItem(int index = -1);
    void SetItemText(const QString& text, int index = -1, bool bSorted = false);
    void ResetContent();
    std::uint32_t GetItemData(int index = -1) const;
    QString GetItemText(int index = -1) const;
    int GetCount() const;
    int FindItemData(std::uint32_t data, bool bSelect = false);
    int FindString(const QString& text, bool bExact, bool bSelect = false, int start = -1);
    void FillFromStringRange(unsigned firstId, int count, int select = 0);
    QString GetEditText() const;

    void SetUserListId(unsigned nameId);
    void SetUserList(const QString& name);
    void FillFromUserList();
    // Takes the typed text into the user list (before the dialog stores the field).
    void LearnTypedText();
    void RenameUserList(const QString& name);
    NamedUserList* GetUserList() const { return m_userList.get(); }

    bool OnChildNotify(unsigned code) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int ResolveIndex(int index) const { return index < 0 ? GetCurSel() : index; }
    void TypeAhead();
    void RequireList(unsigned line) const;

    int m_previous = -1;
    int m_current = -1;
    QString m_typed;
    std::unique_ptr<NamedUserList> m_userList;
};
