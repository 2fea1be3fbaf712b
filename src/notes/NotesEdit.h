#pragma once
// The edit of the notes editor and of the Notes page: any characters, a
// limit of 32000 unless another is given, Tab inserting a TAB, F4 the date
// and time at the caret, and the editor's keys (F2 Save, Shift+F2 Save As,
// F3 Find Next, Shift+F3 and Ctrl+F Find, Ctrl+S Save, F7 Spelling) handed to
// the dialog that holds it as its commands.
#include "framework/edits/ControlEdit.h"

class NotesEdit : public ControlEdit {
    Q_OBJECT
public:
    static constexpr int kDefaultLimit = 32000;

    void Attach(QWidget* dialog, unsigned id, int limit = 0);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool SendToDialog(unsigned id);
};
