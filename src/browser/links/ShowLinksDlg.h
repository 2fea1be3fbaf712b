#pragma once
// The Show Links dialog, and the same dialog as the History view: every link
// of one record, newest first, each with its date, description and the
// linked record's whole table path, a notes row under a link with notes.
// Go To chooses the active row's record and closes with OK; View opens the
// linked record (or its notes) in its module while the dialog stays; Delete
// removes a link (or the link with its record), Delete All every link and
// history entry of the record; F2 edits a row's description or notes. The
// dialog closes by itself when no row is left.
#include "browser/links/LinksList.h"
#include "framework/dialogs/Dialog.h"

struct CommandUI;

class ShowLinksDlg : public Dialog {
public:
    enum : unsigned {
        kTemplateId = 12976, kHistoryHelpId = 12977,
        kIdGrid = 1000, kIdNotesEdit = 1004,
        kIdClose = 12995, kIdGoTo = 12996, kIdView = 12997, kIdDelete = 12998, kIdDeleteAll = 12999,
        kIdPrint = 13000, kIdHelp = 13001, kIdCount = 13005, kIdDeleteKey = 13905,
    };

    // The rows are those of the list, loaded by the caller. bLinks false: the history view.
    ShowLinksDlg(QWidget* parent, const LinkInfo& record, LinksList links, bool bLinks);
    ~ShowLinksDlg() override;

    // After OK: the chosen row's record.
    bool IsChosen() const { return m_bChosen; }
    const LinkInfo& GetRecord() const { return m_record; }
    const LinksList& Links() const { return m_links; }

    // Whether a Show Links dialog exists.
    static bool IsShowLinksDlgOpen();
    // The row's text in the list: date, description, whole path; a notes row indented.
    static QString RowText(const LinksList::Row& row);

    // The commands' work (tests call them with a row made active).
    void ViewSelected();
    [[nodiscard]] bool DeleteSelected();
    void DeleteAll();
    // Prints the list with the caption as its title (into pdfPath when given).
    [[nodiscard]] bool PrintList(const QString& pdfPath = QString());
    // A row's edited text: a notes row's becomes the linked record's notes,
    // a description row's the description this link keeps of that record.
    [[nodiscard]] bool CommitRowText(int index, const QString& text);

protected:
    unsigned InitControls() override;
    void OnUnhandledCommand(const CommandRecord& command) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void UpdateCount();
    void FillList(int current);
    int ActiveRow() const;

    LinksList m_links;
    LinkInfo m_record;
    bool m_bChosen = false;
    bool m_bLinks;
};

// The menu text of the browse views' Show Link(s) (12974): "Sho&w Link(s)...".
QString ShowLinksMenuText();

// Loads the record's rows and runs the dialog; on Go To the chosen record
// opens in its module (in *chosen as well). True when one was chosen.
[[nodiscard]] bool RunShowLinksDlg(QWidget* parent, const LinkInfo& record, bool bLinks, LinkInfo* chosen);
