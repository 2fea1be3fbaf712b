#pragma once
// A tabbed dialog: a tab strip across the top of the area marked by static
// 14116, the pages in the area marked by static 14117, only the chosen page
// shown. Pages are created when their tab is first chosen. The keys reach the
// pages first: Enter in a page presses OK, Escape cancels, Ctrl+Tab turns the
// pages, Alt with a letter chooses a tab before a control.
#include "framework/dialogs/PageTabDlg.h"
#include "framework/dialogs/TabControl.h"

#include <memory>
#include <vector>

class QKeyEvent;

class TabDlg : public Dialog {
    Q_OBJECT
public:
    static constexpr unsigned kTabStripId = 14115;
    static constexpr unsigned kTabAreaId = 14116;
    static constexpr unsigned kPageAreaId = 14117;

    TabDlg(const DialogTemplate& tmpl, QWidget* parent, int startPage = 0, bool bEqualWidth = false);
    ~TabDlg() override;

    // Pages are added between construction and Execute; the dialog owns them.
    void AddPage(std::unique_ptr<PageTabDlg> page);
    void RemovePage(int index);
    bool SelectPage(int index);
    PageTabDlg* GetPage(int index) const { return m_pages.at(index).get(); }
    TabControl& GetTabControl() { return m_tabs; }

    virtual int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    // LoadPage(bFirst) and UpdatePage on every page that has been shown.
    virtual int LoadPages(bool bFirst);
    // Pages that were never shown are neither validated nor saved.
    virtual bool ValidatePages();
    virtual bool SavePages();
    virtual int GetCurPageIndex() const { return m_current; }

    void OnOK() override;
    void OnCancel() override;

    // The keyboard of the pages and the dialog; true takes the key.
    bool DoCtrlTab(const QKeyEvent& key);
    // Alt with a letter: a tab's mnemonic first, then the dialog's and the page's controls.
    bool MenuChar(QChar letter, bool bDryRun = false);
    // Focuses a label's control or presses a button whose mnemonic is the letter.
    static bool DoMnemonic(QWidget* dialog, QChar letter, bool bDryRun = false);
    // A key press or shortcut check of one of the dialog's widgets, handed on
    // by the one application filter of all tabbed dialogs; true takes it.
    bool FilterKey(QWidget* widget, QEvent* event);

protected:
    // The shown page's CheckOK; true when no page is shown.
    bool CheckShownPageOK();
    void OnInitDialog() override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PageTabDlg* PageOf(QWidget* widget) const;
    // The current page once it has been shown, else null.
    PageTabDlg* ShownCurrentPage() const;
    bool DoPageKey(PageTabDlg* page, const QKeyEvent& key);
    void LayOutTabs();
    void RebuildTabOrder();
    QSize LargestPageSize() const;

    bool m_equalWidth;
    int m_current;
    std::vector<std::unique_ptr<PageTabDlg>> m_pages;
    TabControl m_tabs;
    QWidget* m_tabArea = nullptr;
    QWidget* m_pageArea = nullptr;
    bool m_filtering = false;   // the keys are the dialog's once it is set up
};
