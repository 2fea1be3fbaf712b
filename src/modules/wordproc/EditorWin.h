#pragma once
// The built-in word processor's editor: a QTextEdit on a QTextDocument, with
// three tool windows of ours above it in the parent's area (the ribbon, the
// ruler and the tabulator bar). It mirrors the caret's character attributes,
// alignment and spacing for the tool windows and menus, owns the document's
// file name, and carries the file, print, editing and merge commands.
//
// Character attribute bits, as the menus and the ribbon use them: 0x01 bold,
// 0x02 underline, 0x04 italic, 0x08 strikethrough, 0x10 subscript
// ("underscript"), 0x20 superscript. Alignment 0 left, 1 right, 2 centred,
// 3 justified; spacing 0 single, 1 one and a half, 2 double.
#include <QPointer>
#include <QString>
#include <QTextBlockFormat>
#include <QTextEdit>

#include <cstdint>

#include "modules/wordproc/RibbonWin.h"
#include "modules/wordproc/RulerWin.h"
#include "modules/wordproc/TabulatorWin.h"
class QMenu;
class BrowseView;

class EditorWin : public QTextEdit {
    Q_OBJECT
public:
    enum : unsigned {
        kEditorId = 10455,
        kRibbonId = 10452,
        kRulerId = 10453,
        kTabulatorId = 10454,
        kContextMenuId = 4960,
        kMsgFileNameChanged = 0x1365,
    };
    enum Attribute : std::uint8_t {
        kBold = 0x01, kUnderline = 0x02, kItalic = 0x04, kStrike = 0x08, kSubscript = 0x10, kSuperscript = 0x20,
    };
    static constexpr int kRibbonHeight = 32;
    static constexpr int kRulerHeight = 16;
    static constexpr int kTabulatorHeight = 16;

    explicit EditorWin(QWidget* parent);
    ~EditorWin() override;

    // Makes the tool windows beside the editor in the parent, restores the
    // last file when set up to, and lays them out. bPastePending: a window
    // opened to receive pasted text starts empty.
    bool Create(bool bPastePending = false);
    // Places the tool windows and the editor in the parent's area, from the top.
    void Layout();

    QString FileName() const { return m_fileName; }
    // The file name as the caption and the question show it: the path, or UNTITLED.
    QString ShownFileName() const;
    // Tells the parent that the file name changed (bNotify), stores it as the
    // last file and adds it to the recent files.
    void SetFileName(bool bNotify);

    std::uint8_t Attributes() const { return m_attributes; }
    int Alignment() const { return m_alignment; }
    int Spacing() const { return m_spacing; }
    bool IsBarVisible(int index) const;
    void ShowBar(int index, bool bShow);
    // The view option Gray Background: the text on a grey page instead of the
    // palette's base colour.
    bool IsGrayBackground() const { return m_grayBackground; }
    void SetGrayBackground(bool bGray);
    // The view options that have no menu item: inserted fields, functions and
    // ghost fields start shown, ghost lines hidden. Qt's editor draws no field
    // functions, ghost fields or ghost lines, so these only keep their state.
    enum ViewOption : int { kShowInsertedFields, kShowFunction, kShowGhostFields, kShowGhostLines, kViewOptionCount };
    bool IsViewOptionOn(ViewOption option) const;
    void SetViewOption(ViewOption option, bool bOn);
    // View > Show Header/Footer: an area above the text shows the page's
    // header and one below it the footer, each edited there; an edit goes
    // into the document as the header or footer of its kind, the others are
    // kept as the file had them.
    bool IsHeaderFooterShown() const { return m_headerFooterShown; }
    void ShowHeaderFooter(bool bShow);
    QTextEdit* HeaderArea() const { return m_areas[0]; }
    QTextEdit* FooterArea() const { return m_areas[1]; }
    // What the character and paragraph formats act on: the header or footer
    // area while the caret was last there, else the text.
    QTextEdit& FormatTarget();
    static constexpr int kHeaderFooterHeight = 64;
    // Writes the shown tool windows to the profile and redraws the editor.
    void SaveProfile();
    // The picture size mode (0 Original Size, 1 Actual Size, 2 Keep Ratio);
    // a double click on a picture opens Picture Options on it.
    int PictureSizeMode() const { return m_pictureSizeMode; }
    void SetPictureSizeMode(int mode) { m_pictureSizeMode = mode; }
    void ShowPictureOptions();
    RibbonWin* Ribbon() const { return m_ribbon; }
    RulerWin* Ruler() const { return m_ruler; }
    TabulatorWin* Tabulator() const { return m_tabulator; }

    // Files (the answers as the commands give them).
    bool AskSaveChanges();
    // False only when the question about unsaved changes was cancelled; a file
    // that cannot be read leaves the document as it was (shown with its
    // message) and answers false too, so that no caller goes on with it.
    bool LoadFile(const QString& path, bool bPrint);
    bool Save();
    bool SaveAs();
    void New();
    void Open();
    void InsertFile(bool bAppend);
    void OpenRecentFile(int index);
    bool Print(bool bDialog);
    void TogglePreview();
    bool IsPreviewOn() const { return m_preview; }
    void PageSetup();
    // Style > Paragraph > Tabs...: the caret paragraph's stops in the Tabs dialog.
    void EditTabs();
    bool ShowDocumentInfo();
    void AddDocumentToManager();
    int PageCounter() const { return m_pageCounter; }

    // Formatting.
    void SetAttributes(std::uint8_t attributes);
    void ToggleAttribute(std::uint8_t bit);
    void SetAlignment(int alignment);
    void SetSpacing(int spacing);
    void ChooseFont();
    void ChooseColor();

    // Insertions.
    void InsertDate();
    void InsertTime();
    void InsertDateTime();
    void InsertPageBreak();
    // The chosen contact's address block at the caret (never through the clipboard).
    bool InsertContactInfo();
    // A picture file at the caret, at its own size; false when it cannot be read.
    bool InsertPicture();
    // A merge field: its text "{name}" as a run that names it, the caret
    // after it and a line break.
    void InsertMergeField(int id, const QString& name);

    // Find and replace.
    void Find();
    void FindNext();
    void Replace();
    // The kit's search: selects the next match; true when found.
    bool Search(const QString& text, bool bReport);
    // Replaces every match after the caret; goes on after each replacement,
    // so that a replacement holding the search text never loops.
    int ReplaceAll(const QString& find, const QString& replacement, bool bMatchCase, bool bBackward);
    static QString& FindText();
    static QString& ReplaceText();
    static unsigned& SearchOptions();
    static constexpr unsigned kMatchCase = 0x02;
    static constexpr unsigned kBackward = 0x10;
    static constexpr unsigned kFromStart = 0x20;

    void CheckSpelling();

    // Merging (the contact rows of the source view in the scope: 0 all, 1
    // selected, 2 tagged). False when nothing was merged.
    bool Merge(const QString& mergeFile, BrowseView* view, int scope, bool bFax, bool bPromptForFax);
    // The document as a fax to the number the FAX Number dialog gives (FaxService).
    bool FaxDocument();

    // Undo within the depth set up for the editor ([Word Processor]
    // UndoLevels when the window was made): steps older than that many are
    // no longer undone.
    void Undo();
    int UndoDepth() const { return m_undoDepth; }

    // The editor's own menu states, for the view's update pass.
    bool CanUndo() const { return m_undoSteps > 0 && document()->isUndoAvailable(); }
    bool HasSelection() const { return textCursor().hasSelection(); }

signals:
    void StateChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool event(QEvent* event) override;

private:
    void UpdateCaretState();
    bool IsPictureAt(const QPoint& point) const;
    void ConnectDocument();
    void LoadHeaderFooterAreas();
    void Redo();
    void DropFiles(const QStringList& paths);
    void InsertAtCaret(const QString& text);
    bool SaveTo(const QString& path);
    void ReportFileStatus(int status, const QString& path);
    QString PrintDocumentName() const;
    QHash<QString, QString> SystemFieldValues() const;
    bool PrintWithValues(const QHash<QString, QString>& values, bool bDialog);

    QPointer<RibbonWin> m_ribbon;
    QPointer<RulerWin> m_ruler;
    QPointer<TabulatorWin> m_tabulator;
    bool m_visible[3] = {true, true, true};
    std::uint8_t m_attributes = 0;
    int m_alignment = 0;
    int m_spacing = 0;
    int m_pageCounter = 1;
    bool m_preview = false;
    bool m_grayBackground = false;
    bool m_viewOptions[kViewOptionCount] = {true, true, true, false};
    int m_pictureSizeMode = 0;
    bool m_headerFooterShown = false;
    QPointer<QTextEdit> m_areas[2];   // header, footer
    QByteArray m_areaWords[2];        // the destination each shows
    bool m_loadingAreas = false;
    QPointer<QTextEdit> m_formatTarget;   // an area the caret was last in
    int m_undoDepth = 20;
    int m_undoSteps = 0;   // steps that Undo may still take back, at most the depth
    QString m_fileName;
    QTextBlockFormat m_shownBlockFormat;   // what the ruler and the tabulator show
    int m_shownBlock = -1;
};

// A new PDF file of the data directory for a fax.
QString NewFaxPdfPath();
