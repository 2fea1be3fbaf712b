/*
 * Each of the three dialogs is built with its starting values, run, and then read through its
 * public member, which counts only after an accepted dialog. The protected overrides move the
 * values into the controls and back.
 */
#pragma once
// The word processor's own small dialogs: Print (the page range and copies),
// Document Info (the summary fields) and Find/Replace.
#include "framework/controls/CheckBox.h"
#include "framework/dialogs/Dialog.h"
#include "framework/edits/ShortEdit.h"
#include "modules/wordproc/EditorQuestions.h"

class EditorPrintDlg : public Dialog {
    Q_OBJECT
public:
    enum : unsigned { kTemplateId = 21100, kIdFrom = 21101, kIdTo = 21102, kIdCopies = 21103 };
    explicit EditorPrintDlg(QWidget* parent);
    // Holds the PrintRange defaults, page 1 to the end in one copy, until CheckOK has found all
    // three fields valid.
    EditorQuestions::PrintRange m_range;

protected:
    unsigned InitControls() override;
    bool CheckOK() override;

private:
    ShortEdit m_from, m_to, m_copies;
};

class DocumentInfoDlg : public Dialog {
    Q_OBJECT
public:
    enum : unsigned {
        kTemplateId = 21110, kIdTitle = 21111, kIdSubject = 21112, kIdAuthor = 21113, kIdKeywords = 21114,
        kIdComment = 21115,
    };
    DocumentInfoDlg(QWidget* parent, const RichText::Summary& summary);
    RichText::Summary m_summary;

protected:
    unsigned InitControls() override;
    bool CheckOK() override;
};

class EditorFindDlg : public Dialog {
    Q_OBJECT
public:
    // Two template ids but one set of control ids, so InitControls and Take work for both layouts.
    enum : unsigned {
        kFindTemplateId = 21120, kReplaceTemplateId = 21121, kIdFindText = 21122, kIdReplaceText = 21123,
        kIdMatchCase = 21124, kIdBackward = 21125, kIdReplace = 21126, kIdReplaceAll = 21127,
    };
    EditorFindDlg(QWidget* parent, bool bReplace, const EditorQuestions::Search& initial);
    EditorQuestions::Search m_search;

protected:
    unsigned InitControls() override;
    bool CheckOK() override;
    void OnUnhandledCommand(const CommandRecord& command) override;

private:
    void Take();
    // Set by the constructor along with the template; tells whether the replacement box exists.
    bool m_bReplace;
};
