#pragma once
// The dialogs that come before a merge and a broadcast fax: which rows,
// which document, which word processor, printer or fax, and whether to ask
// for missing fax numbers. Their choices are kept in [Phone Book]
// OutputToFax, AskForFax and LastMailMergeWP.
#include "framework/controls/ComboBox.h"
#include "framework/controls/RadioGroup.h"
#include "framework/dialogs/Dialog.h"
#include "modules/outside/OutsidePrograms.h"

class TableGrid;

// The part both dialogs share: the row scope, the document and the
// directory the document is looked for in.
class MergeDocumentDlg : public Dialog {
    Q_OBJECT
public:
    enum : unsigned {
        kIdDirectory = 2825, kIdAllRows = 12849, kIdSelectedRows = 12850, kIdTaggedRows = 12851,
        kIdDocument = 1627, kIdBrowse = 128, kIdSelect = 131, kIdPrompt = 1631,
    };

    int Scope() const { return m_scope; }
    bool Prompt() const { return m_bPrompt; }
    QString Document() const { return m_document; }

protected:
    MergeDocumentDlg(QWidget* parent, const DialogTemplate& tmpl, TableGrid& grid, const QString& documentList);
    unsigned InitControls() override;
    void OnUnhandledCommand(const CommandRecord& command) override;
    // The scope and prompt read; false (after a message) when the document
    // does not exist.
    bool CheckDocument();

    TableGrid& m_grid;
    QString m_documentList;
    ComboBox m_documentBox;
    RadioGroup m_scopeGroup;
    int m_scope = 1;
    bool m_bPrompt = false;
    QString m_document;
};

class MailFaxMergeDlg : public MergeDocumentDlg {
    Q_OBJECT
public:
    enum : unsigned { kTemplateId = 4715, kIdWordProcessor = 1200, kIdOutputGroup = 1147, kIdPrinter = 1629, kIdFax = 1630 };

    MailFaxMergeDlg(QWidget* parent, TableGrid& grid);

    bool IsInternal() const { return m_bInternal; }
    const WPInfo& WordProcessor() const { return m_wordProcessor; }
    bool Fax() const { return m_bFax; }

protected:
    unsigned InitControls() override;
    void OnUnhandledCommand(const CommandRecord& command) override;
    bool CheckOK() override;

private:
    void UpdatePrompt();

    ComboBox m_wordProcessors;
    bool m_bInternal = false;
    WPInfo m_wordProcessor;
    bool m_bFax = false;
};

class BroadcastFaxDlg : public MergeDocumentDlg {
    Q_OBJECT
public:
    enum : unsigned { kTemplateId = 4682 };
    BroadcastFaxDlg(QWidget* parent, TableGrid& grid);

protected:
    unsigned InitControls() override;
    bool CheckOK() override;
};
