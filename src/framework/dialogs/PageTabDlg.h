#pragma once
// The base of every page of a tabbed dialog: a child dialog of its own
// template that its TabDlg creates the first time its tab is chosen. A page
// never ends itself; its CheckOK is asked whenever its tab is about to be left
// and when OK is chosen while it is shown.
#include "framework/dialogs/Dialog.h"

class TabDlg;

class PageTabDlg : public Dialog {
    Q_OBJECT
public:
    // captionId 0: the tab's text is the string of the template id.
    explicit PageTabDlg(const DialogTemplate& tmpl, unsigned captionId = 0);

    virtual bool ValidatePage() { return true; }
    virtual bool SavePage() { return true; }
    // Sets the enabled and shown states of the controls; each time the page is shown.
    virtual void UpdatePage() {}
    // Fills the controls; with TRUE once, right after the page was created.
    virtual void LoadPage(bool bFirst) {}
    // Creates the page when it has none yet, loads it, updates it.
    virtual bool ShowPage(bool bShow);

    bool CreatePage(bool bShow);
    unsigned GetCaptionId() const { return m_captionId; }
    TabDlg* GetTabDlg() const { return m_tabDlg; }

    void OnOK() override {}
    void OnCancel() override {}

private:
    friend class TabDlg;
    TabDlg* m_tabDlg = nullptr;
    QWidget* m_pageArea = nullptr;
    unsigned m_captionId;
};
