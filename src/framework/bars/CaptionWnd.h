#pragma once
// A small pop-up window whose top strip is drawn as a miniature caption: a
// close box on the left, optional pin (always on top) and help buttons on the
// right; the window is dragged by the strip between them. Style bits 0x2800
// give the help button, 0x1400 the pin button.
#include <QWidget>

class CaptionWnd : public QWidget {
public:
    enum : unsigned { kStyleHelp = 0x2800, kStylePin = 0x1400 };
    enum Part : int { kClose = 0, kHelp = 1, kPin = 2, kNone = 3 };

    CaptionWnd();
    bool Create(QWidget* parent, unsigned style, unsigned helpId);

    void SetTopmost(bool bTopmost);
    bool IsTopmost() const { return m_topmost; }
    int GetCaptionHeight() const { return m_captionSize.height() + 1; }
    QRect PartRect(Part part) const;
    Part PartFromPoint(QPoint point) const;
    bool HasHelpButton() const { return (m_style & kStyleHelp) != 0; }
    bool HasPinButton() const { return (m_style & kStylePin) != 0; }
    Part GetPressedPart() const { return m_pressed; }
    // The strip between the close box and the right-hand buttons.
    QRect DragArea() const;

    // WM_CLOSE: a visible window is hidden, a hidden one shown.
    virtual void ToggleVisible();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void DrawPart(QPainter& painter, Part part, bool bPressed);

    QSize m_captionSize;
    unsigned m_helpId = 0;
    unsigned m_style = 0;
    bool m_topmost = false;
    Part m_pressed = kNone;
    bool m_dragging = false;
    QPoint m_dragOffset;
};
