#pragma once
// The main frame's today bar: today's long date on the left and the time on
// the right, refreshed every minute and when [Intl] changes, or a text the
// program sets instead.
#include "framework/base/SysChangeListener.h"
#include "framework/base/Timer.h"

#include <QColor>
#include <QFont>
#include <QWidget>

#include <optional>

class DateTimeBar : public QWidget, public SysChangeListener {
public:
    static constexpr unsigned kDefaultId = 59402;

    DateTimeBar();
    ~DateTimeBar() override;
    void OnTimeChange() override { Refresh(); }
    bool Create(QWidget* parent, unsigned id = 0);
    // No text shows the date and time again.
    void SetText(const std::optional<QString>& text);
    QString GetText() const { return m_text; }
    // Default bold 10 points, then [DateTimeBar] FontName, PointSize, IsBold, IsItalic, Color.
    static QFont GetFont(QColor* colour = nullptr);
    // The texts painted, from the program's clock: the date, and the time when it fits.
    QString DateText() const;
    QString TimeText() const;
    bool TimeFits(int width) const;
    int PaintCount() const { return m_paints; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    void Refresh();

    Timer m_timer;
    QString m_text;
    QFont m_font;
    int m_paints = 0;
};
