#pragma once
// A menu bar that does not measure its titles again each time it is shown.
// A plain QMenuBar measures and shapes every title at every show; the frame
// keeps one hidden bar per menu set and shows it again whenever a window of
// that set becomes active. QMenuBar measures anyway whenever its titles'
// places are asked (painting, its size, the mouse) after a title, the font,
// the style or the width changed, so a bar shown again measures only then.
// Its first show, and a show while a title is highlighted (the measure takes
// the highlight off), still measure as QMenuBar does.
#include <QMenuBar>

class MeasuredMenuBar : public QMenuBar {
public:
    explicit MeasuredMenuBar(QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;

private:
    bool m_shownBefore = false;
};
