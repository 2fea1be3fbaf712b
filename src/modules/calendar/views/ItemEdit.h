#pragma once
// The edit control of the in-place editor: any character, at most the 250
// of an activity's text. Enter accepts and Esc cancels the edit (Ctrl+Enter
// breaks the line of a multi-line edit); Tab is ignored; Ins alone starts
// Add Activity, F2 accepts, a double click starts Edit Activity, and the
// right button shows the item speed menu.
#include "framework/edits/FilterEdit.h"

class ItemEditPane;

class ItemEdit : public FilterEdit {
public:
    static constexpr unsigned kId = 1204;

    explicit ItemEdit(ItemEditPane& pane);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ItemEditPane& m_pane;
};
