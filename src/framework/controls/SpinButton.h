#pragma once
// A small window of two arrow halves; pressing a half tells the owner at once
// and then repeatedly while the button is held on it (every 150 ms).
#include "framework/base/Timer.h"

#include <QWidget>
#include <functional>

class SpinButton : public QWidget {
public:
    static constexpr int kRepeatMs = 150;
    static constexpr unsigned kRepeatTimerId = 100;
    static constexpr int kNone = 2;
    static constexpr QSize kDefaultBitmapSize{8, 11};   // one half's image

    ~SpinButton() override;

    // A child of the parent with the id; with bCorner its top-left corner at
    // the position, else centred on it.
    bool CreateAt(QWidget* parent, QPoint position, bool bCorner, unsigned id);
    static QSize GetDefaultBitmapSize() { return kDefaultBitmapSize; }

    // Called with the half (0 or 1) at each press and repeat; without it the
    // owner gets a command with the spin button's id and the half as code.
    void SetNotify(std::function<void(int part)> notify) { m_notify = std::move(notify); }

    int HitTest(QPoint point) const;
    int PressedPart() const { return m_pressed; }
    bool IsTracking() const { return m_tracking; }
    bool IsRepeating() const { return m_repeat.IsEnabled(); }

    virtual QRect GetPartRect0() const = 0;
    virtual QRect GetPartRect1() const = 0;
    virtual QSize GetSize() const = 0;

protected:
    SpinButton();
    virtual void Notify(int part);
    QSize BitmapSize() const { return kDefaultBitmapSize; }

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    int m_pressed = kNone;
    bool m_tracking = false;
    Timer m_repeat;
    std::function<void(int)> m_notify;
};
