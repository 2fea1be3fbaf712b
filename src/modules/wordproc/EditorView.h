#pragma once
// The Word Processor view: hosts one EditorWin with its tool windows, routes
// the Word Processor menu's commands to it through one command table, keeps
// the frame's caption on the file name, asks to save before its frame
// closes, and carries out the pending request when the window is first shown.
#include "framework/base/CommandTarget.h"

#include <QWidget>

#include <span>
#include <vector>

template <class Target>
struct CommandRow;

class EditorWin;
class OutlinerDoc;

class EditorView : public QWidget, public CommandTarget {
    Q_OBJECT
public:
    // The view's commands, as the menus and keys reach them.
    static std::span<const CommandRow<EditorView>> Commands();

    EditorView(OutlinerDoc& doc, QWidget* parent);

    // Makes the editor; false when that failed (the window is not made).
    bool Create();
    EditorWin& Editor() const { return *m_editor; }

    bool OnCommand(const CommandRecord& command) override;
    bool OnUpdateCommand(CommandUI& ui) override;
    void AddCommandIds(std::vector<unsigned>& ids) override;

    // The frame's caption: "Word Processor - " and the file name or UNTITLED.
    QString Caption() const;
    // The pending request, once, at the window's first show.
    void OnInitialUpdate();

    // Opens or closes the Insert Merge Fields dialog on this editor.
    void ToggleInsertMergeFields();
    bool IsInsertMergeFieldsOpen() const;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void UpdateCaption();

    OutlinerDoc& m_doc;
    EditorWin* m_editor = nullptr;
    bool m_initialUpdateDone = false;
};
