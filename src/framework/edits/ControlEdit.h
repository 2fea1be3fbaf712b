#pragma once
// The program's edit control: a wrapper attached to a dialog's edit (a line
// edit or a multi-line edit) that filters typed characters, reformats its text
// when it loses the focus or when [Intl] changes, carries out the Edit
// commands, offers them on a right-click menu and searches its own text.
#include "framework/base/CommandIds.h"
#include "framework/controls/ControlWrapper.h"

#include <QString>
#include <functional>
#include <memory>

class QLineEdit;
class QMenu;
class QPlainTextEdit;
struct CommandUI;

class ControlEdit : public ControlWrapper {
    Q_OBJECT
public:
    ControlEdit();
    ~ControlEdit() override;

    // Binds the dialog's edit of that id ("ControlEdit %u is not in dialog."
    // when there is none); limit 0 leaves the edit's own maximum.
    void Attach(QWidget* dialog, unsigned id, int textLimit = 0);
    // Binds an edit made in code.
    void AttachEdit(QWidget* edit, int textLimit = 0);
    // Makes a line edit (or a multi-line edit) with the id as a child of the parent and binds it.
    QWidget* Create(QWidget* parent, unsigned id, int textLimit = 0, bool bMultiLine = false);

    // The wrapper of a widget, or nullptr: what "is a typed edit" asks.
    static ControlEdit* FromWidget(const QWidget* widget);

    virtual bool IsValid() { return true; }
    virtual bool CanSpellCheck() { return true; }
    virtual bool IsValidChar(QChar c) { return true; }
    virtual void Reformat() {}
    virtual void OnInvalidChar();

    QString GetText() const;
    void SetText(const QString& text);
    bool IsModified() const;
    void SetModified(bool bModified);
    bool IsPassword() const;
    int GetTextLimit() const;
    void SetTextLimit(int limit);

    void AppendText(const QString& text);
    void SelectAll();
    void ClearSelection();
    void SetSel(int start, int end);
    int GetSelStart() const;
    int GetSelEnd() const;
    QString GetSelText() const;
    void ReplaceSel(const QString& text);
    bool IsSelected(const QString& text, bool bMatchCase) const;
    bool Find(const QString& text, bool bForward, bool bMatchCase, bool bFromStart);

    bool OnEditCommand(unsigned id) override;
    void OnUpdateEditCommand(CommandUI& ui) override;
    // The right-click menu with its items enabled for this edit.
    std::unique_ptr<QMenu> MakeContextMenu();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* Line() const;
    QPlainTextEdit* Multi() const;
    bool CanUndo() const;
    void ShowContextMenu(const QPoint& globalPos);
};
