#pragma once
// The "Document" dialog: one row of a FILEMGT table, its file name and
// description on the dialog, the Custom page with the four user fields and
// the Notes page, over the record dialog base. Browse picks the file, Run
// saves the row and opens its file (closing the dialog when the file
// opened), Contact... links the documents added from then on to a contact.
//
// A file name longer than the table keeps is refused with a message, never
// cut.
#include "browser/dialog/DbDialog.h"
#include "framework/edits/ControlEdit.h"
#include "modules/documents/FileMgtRec.h"

class FileMgtVol;

class AddFileMgtDlg : public DbDialog {
    Q_OBJECT
public:
    enum : unsigned {
        kTemplateId = 4734,
        kIdFileName = 1627, kIdDescription = 1453, kIdRun = 129, kIdBrowse = 128, kIdContact = 607,
    };
    enum : int { CUSTOM_TAB = 0, NOTES_TAB = 1 };
    static constexpr int kFileNameTypingLimit = 260;

    // On the view's table and current row (bNew: a new document).
    AddFileMgtDlg(BrowseView& view, bool bNew, const LinkInfo* linkHook, QWidget* parent = nullptr);
    // On a table without a view; the initial file name, when given, fills the
    // File Name box of the first record shown.
    AddFileMgtDlg(FileMgtVol& table, bool bNew, const LinkInfo* linkHook, const QString& initialFile,
                  QWidget* parent = nullptr);

    // Build and run modally; true when a document was stored or deleted.
    static bool RunFromView(BrowseView& view, bool bNew, const LinkInfo* linkHook);
    static bool RunOnTable(FileMgtVol& table, bool bNew, const LinkInfo* linkHook, const QString& initialFile,
                           QWidget* parent);

    FileMgtRec& GetDocument() { return m_record; }
    Record& GetRecord() override { return m_record; }
    LinkInfo GetLinkInfo() override { return m_record.GetLinkInfo(); }
    void RecordToControls(std::int16_t state) override;
    bool ControlsToRecord(bool bNew) override;

protected:
    unsigned InitControls() override;
    void OnUnhandledCommand(const CommandRecord& command) override;

private:
    void AddPages();
    void OnBrowse();
    void OnRun();
    void OnContact();

    FileMgtRec m_record;
    QString m_initialFile;
    ControlEdit m_description;
    ControlEdit m_fileName;
};
