#pragma once
// The notes editor: a resizable modal window with its own menu, one large
// multi-line edit, file insertion and export, search and replace, a font of
// its own and printing with margins and page numbers. What storing the text
// means is the subclass's (StoreText): a record's memo or a page's edit.
#include "notes/NotesEdit.h"
#include "framework/dialogs/Dialog.h"

#include <QString>

#include <memory>

class QMenu;
class QMenuBar;
class QPainter;
class SuperBar;

// A find or replace request of the Find and Replace dialogs.
struct NotesSearchRequest {
    bool bMatchCase = false;
    bool bSearchDown = true;
    bool bFromTop = false;
    QString findText;
    QString replaceText;
};

class NotesEditDlg : public Dialog {
    Q_OBJECT
public:
    enum : unsigned {
        kTemplateId = 10317, kIdEdit = 1004,
        kCmdInsertFile = 10326, kCmdAppendFile = 10327, kCmdPageSetup = 10330, kCmdExit = 10332, kCmdFont = 10344, kCmdShowToolbar = 10367, kCmdPrintSetup = 13888,
    };
    static constexpr int kMaxText = 65535;

    NotesEditDlg(QWidget* parent, const QString& title, int limit, bool bReadOnly);
    ~NotesEditDlg() override;

    NotesEdit& GetEdit() { return m_edit; }
    // The most characters the text may hold.
    int GetLimit() const { return m_limit; }
    bool IsSaved() const { return m_bSaved; }
    SuperBar* GetToolBar() const { return m_toolBar; }

    // Gives the text to StoreText; true clears the modified mark and sets the saved flag.
    [[nodiscard]] bool Store();
    // The whole text as UTF-8 into the file, created or replaced.
    [[nodiscard]] bool SaveTextTo(const QString& path);
    // The file's text in place of the selection, or at the end.
    [[nodiscard]] bool InsertFileFrom(const QString& path, bool bAppend);
    // The find-next request; true when found (the hit is selected).
    [[nodiscard]] bool FindNextRequest(const NotesSearchRequest& request);
    // The replace request: the number of replacements made (0: none, or the
    // next occurrence was only selected).
    int ReplaceRequest(const NotesSearchRequest& request, bool bAll);
    // Prints the whole text; a PDF path prints into that file.
    [[nodiscard]] bool PrintText(const QString& pdfPath = QString());
    // The edit's rules for its commands, Send Mail only with a mail system.
    bool OnUpdateCommand(CommandUI& ui) override;

protected:
    // Stores the text; the base stores nothing and answers true.
    [[nodiscard]] virtual bool StoreText(const QString& text) { return true; }
    unsigned InitControls() override;
    bool CheckCancel() override;
    bool OnDialogCommand(const CommandRecord& command) override;

private:
    void TakeSelectionAsFindText();
    void FindNext();
    void RunSearchDialog(bool bReplace);
    [[nodiscard]] bool SearchFrom(const NotesSearchRequest& request, bool bFromTop);
    void NotFound(const QString& text);
    void BuildMenu();
    // The items ruled by the edit follow its state; the others are always on.
    void UpdateMenu(QMenu& menu);
    void SaveAs();
    void InsertFile(bool bAppend);
    void PageSetup();
    void ChooseFont();
    int PrintPage(QPainter& painter, const QString& text, int from, int page);

    NotesEdit m_edit;
    QString m_title;
    int m_limit;
    bool m_bReadOnly;
    bool m_bSaved = false;
    QMenuBar* m_menu = nullptr;
    SuperBar* m_toolBar = nullptr;   // a child of the dialog
};
