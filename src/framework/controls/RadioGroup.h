#pragma once
// A run of radio buttons with consecutive ids, handled as one value: the
// index of the checked button, -1 when none is.
#include <QPointer>
#include <QWidget>

class RadioGroup {
public:
    RadioGroup() = default;
    RadioGroup(QWidget* dialog, unsigned firstId, unsigned count) { Init(dialog, firstId, count); }
    void Init(QWidget* dialog, unsigned firstId, unsigned count);

    unsigned Id() const { return m_firstId; }
    unsigned MaxId() const { return m_firstId + m_count - 1; }

    // -1 unchecks every button.
    void SetCheck(int index);
    int GetCheck() const;
    void SetCheckedId(unsigned id);
    unsigned GetCheckedId() const;   // 0 when none is checked
    bool QueryCheck(int* index) const;
    void EnableButton(int index, bool bEnable);
    void EnableAll(bool bEnable);

private:
    class QAbstractButton* Button(unsigned id) const;
    void RequireParent(unsigned line) const;

    QPointer<QWidget> m_parent;
    unsigned m_firstId = 0;
    unsigned m_count = 0;
};
