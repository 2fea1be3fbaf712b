#pragma once
// A one-line bar above a view that shows a title in an embossed font.
#include <QColor>
#include <QFont>
#include <QWidget>

class QPainter;

class ViewTitleBar : public QWidget {
public:
    static constexpr unsigned kDefaultId = 13953;

    ViewTitleBar() = default;
    // Without a font the default one in bold.
    bool Create(QWidget* parent, const QString& title, unsigned id = 0, const QFont* font = nullptr,
                QColor colour = Qt::black);
    void SetText(const QString& title, bool bRepaint);
    void SetFont(const QFont& font, QColor colour, bool bRepaint);
    QString GetText() const { return m_title; }
    // White shadow, or grey under a white text.
    QColor ShadowColour() const { return m_colour == QColor(Qt::white) ? QColor(128, 128, 128) : QColor(Qt::white); }
    int RepaintCount() const { return m_repaints; }
    // A black line along the top edge, dividing the bar from a window above it.
    void SetTopLine(bool bTopLine);
    bool HasTopLine() const { return m_bTopLine; }

protected:
    void paintEvent(QPaintEvent* event) override;
    // The title and its shadow (offset from it) in rect; the painter is the
    // bar's own, its lines drawn.
    virtual void DrawTitle(QPainter& painter, const QRect& rect, QPoint shadowOffset) const;
    const QFont& TitleFont() const { return m_font; }
    QColor TitleColour() const { return m_colour; }

private:
    void ComputeHeight();

    QFont m_font;
    QColor m_colour = Qt::black;
    QString m_title;
    int m_repaints = 0;
    bool m_bTopLine = false;
};

// The horizontal margin that owners leave for the title.
inline int GetTitleBarMargin() { return 8; }
