#pragma once
// The Show Links dialog, and the same dialog as the History view: every link
// of one record, newest first, each with its date, description and the
// linked record's whole table path, a notes row under a link with notes.
// Go To chooses the active row's record and closes with OK.
#include "browser/LinksList.h"
#include "framework/dialogs/Dialog.h"

class ShowLinksDlg : public Dialog {
public:
    enum : unsigned {
        kTemplateId = 12976, kHistoryHelpId = 12977,
        kIdGrid = 1000, kIdNotesEdit = 1004,
        kIdClose = 12995, kIdGoTo = 12996, kIdCount = 13005,
    };

    // The rows are those of the list, loaded by the caller. bLinks false: the history view.
    ShowLinksDlg(QWidget* parent, const LinkInfo& record, LinksList links, bool bLinks);
    ~ShowLinksDlg() override;

    // After OK: the chosen row's record.
    bool IsChosen() const { return m_bChosen; }
    const LinkInfo& GetRecord() const { return m_record; }

    // Whether a Show Links dialog exists.
    static bool IsShowLinksDlgOpen();
    // The row's text in the list: date, description, whole path; a notes row indented.
    static QString RowText(const LinksList::Row& row);

protected:
    unsigned InitControls() override;
    void OnUnhandledCommand(const CommandRecord& command) override;

private:
    void UpdateCount();

    LinksList m_links;
    LinkInfo m_record;
    bool m_bChosen = false;
    bool m_bLinks;
};

// Loads the record's rows and runs the dialog; true with a chosen record in *chosen.
bool RunShowLinksDlg(QWidget* parent, const LinkInfo& record, bool bLinks, LinkInfo* chosen);
