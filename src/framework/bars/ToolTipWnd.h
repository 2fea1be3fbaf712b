#pragma once
// The balloon tip of the bars: a light-yellow pop-up with the command's menu
// text, placed below the bar and kept on the screen.
#include <QFont>
#include <QWidget>

class ToolTipWnd : public QWidget {
public:
    explicit ToolTipWnd(QWidget* owner);

    // Nothing happens when the command is already shown.
    void ShowTip(unsigned commandId, int screenX, const QRect& barScreenRect);
    void Hide();
    unsigned GetCommandId() const { return m_commandId; }
    QString GetTipText() const { return m_text; }

    // The tip's text: the command's menu text up to "..." or a tab, without
    // '&'; the string-table text when the menu has no such item.
    static QString TipTextFor(unsigned commandId);
    // Where a tip of that size goes for the screen.
    static QPoint PlaceTip(QSize size, int screenX, const QRect& barScreenRect, const QRect& screen);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    QFont m_font;
    unsigned m_commandId = 0;
};
