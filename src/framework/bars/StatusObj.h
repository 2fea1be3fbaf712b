#pragma once
// One object of a bar: a command id, a label drawn in front of the text, a
// colour, separator gaps (6 pixels each) in front of it, and its own size,
// painting and mouse handling. Texts hold at most 99 characters.
#include "framework/paint/WinRect.h"

#include <QColor>
#include <QSize>
#include <QString>

class SuperBar;
class QFontMetrics;

class StatusObj : public WinRect {
public:
    static constexpr int kMaxText = 99;
    static constexpr int kSeparatorWidth = 6;

    void Init(SuperBar* bar, unsigned commandId, const QString& text, const QString& label, QColor colour,
              int separators);

    virtual void Enable(bool bEnable);
    virtual QSize CalcSize(const QFontMetrics& metrics) const;
    virtual void DrawFace(QPainter& painter, const QRect& rect, int flags);
    bool OnMouse(QEvent::Type type, Qt::MouseButtons buttons, QPoint point) override;

    void SetText(const QString& text, bool bRedraw);
    void SetLabel(const QString& label, bool bRedraw);
    QString GetText() const { return m_text; }
    QString GetLabel() const { return m_label; }
    unsigned GetCommandId() const { return m_commandId; }
    bool IsEnabled() const { return m_enabled; }
    bool IsShown() const { return m_shown; }
    int GetSeparators() const { return m_separators; }
    QColor GetColour() const { return m_colour; }
    SuperBar* GetBar() const { return m_bar; }

protected:
    // Sends the object's command with the notification code (none for id 0).
    void SendCommand(unsigned code);
    void Redraw();
    bool IsToolBar() const;

    SuperBar* m_bar = nullptr;
    int m_separators = 0;
    bool m_shown = true;
    bool m_enabled = true;
    unsigned m_commandId = 0;
    QColor m_colour = Qt::black;
    QString m_label;
    QString m_text;
    int m_fixedWidth = -1;
    int m_fixedHeight = -1;
};
