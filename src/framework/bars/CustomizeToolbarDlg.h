#pragma once
// Customize Toolbar: which buttons the main tool bar holds for each view
// type, in which order, and where the gaps fall; each view type's layout is
// a .TBR file in the State directory. The dialog runs from its constructor.
#include "framework/bars/BarCmd.h"
#include "framework/dialogs/Dialog.h"
#include "framework/controls/ListBox.h"

#include <span>
#include <vector>

class QComboBox;
class QListWidget;
class SuperBar;

class CustomizeToolbarDlg : public Dialog {
public:
    enum : unsigned {
        kTemplateId = 14098, kIdAvailable = 1900, kIdLayout = 1901, kIdView = 1902, kIdDescription = 1903,
        kIdInsert = 93, kIdRemove = 91, kIdMoveLeft = 122, kIdMoveRight = 123,
    };

    // bRun false builds the dialog without running it (tests drive it).
    CustomizeToolbarDlg(SuperBar* bar, std::span<const BarCmdPair> pairs, int excludedViewType, bool bRun = true);

    // The layout file of a view type (-1: the main layout); empty when the type has no template.
    static QString LayoutPathFor(int viewType);
    // The layout list's items: button ids, 0 for a separator.
    std::vector<int> LayoutItems() const;
    bool IsModified() const { return m_modified; }

protected:
    unsigned InitControls() override;
    void OnUnhandledCommand(const CommandRecord& command) override;
    bool CheckOK() override;
    // The lists' drag messages: may the item drop here, it was dropped outside its list, it moved inside.
    bool OnWinMessage(WinMessageEvent& message) override;

private:
    // Sizes the layout strip for a whole bar and the command list for a dozen rows.
    void GiveListsRoom();
    unsigned CommandForButton(int buttonId) const;
    int ButtonForCommand(unsigned commandId) const;
    void AddItem(QListWidget* list, int buttonId, bool bWithText, int row = -1);
    void Insert(bool bMoveAvailable);
    void Move(int delta);
    // Takes the selected button off the layout, selecting the one after it.
    void RemoveCurrent();
    void UpdateButtons();
    bool SaveView(int index);
    void LoadView(int index);
    int ViewTypeAt(int index) const;
    QListWidget* Available() const;
    QListWidget* Layout() const;
    QComboBox* Views() const;

    bool InsertButtonAt(int buttonId, int row);

    ListBox m_availableList;
    ListBox m_layoutList;
    SuperBar* m_bar;
    std::vector<BarCmdPair> m_pairs;
    int m_excluded;
    bool m_reload = false;
    bool m_modified = false;
    int m_viewIndex = 0;
};
