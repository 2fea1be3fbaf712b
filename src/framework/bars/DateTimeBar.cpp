/*
 * Paints a one-line bar that shows either a text set by the program or the date and time. No date
 * or time is stored: each paint reads the clock again, so a minute tick, a time change or a
 * settings change only has to ask for a repaint through Refresh. Create must run before the bar is
 * shown, as it sets the font for measuring and drawing and starts the timer.
 */
#include "framework/bars/DateTimeBar.h"

#include "framework/paint/DrawHelpers.h"
#include "framework/base/WinMessageEvent.h"
#include "util/Clock.h"
#include "util/Date.h"
#include "util/Profile.h"
#include "util/Time.h"

#include <QPainter>

namespace {
const QString kSection = QStringLiteral("DateTimeBar");
constexpr unsigned kMinuteMs = 60000;
}

DateTimeBar::DateTimeBar() { AddSysChangeListener(this); }

DateTimeBar::~DateTimeBar() { RemoveSysChangeListener(this); }

bool DateTimeBar::Create(QWidget* parent, unsigned id)
{
    setParent(parent);
    setObjectName(QStringLiteral("DateTimeBar_%1").arg(id ? id : kDefaultId));
    m_font = GetFont();
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kFaceGrey);
    setPalette(pal);
    // Four pixels more than one line of the font, so the font settings decide the bar's height; it
    // is not measured again later.
    setFixedHeight(QFontMetrics(m_font).lineSpacing() + 4);
    m_timer.Start(kMinuteMs, this, 0, true);
    return true;
}

QFont DateTimeBar::GetFont(QColor* colour)
{
    QFont font;
    font.setPointSize(10);
    font.setBold(true);
    const QString name = GetIniString(kSection, QStringLiteral("FontName"));
    if (!name.isEmpty())
        font.setFamily(name);
    const int points = GetIniInt(kSection, QStringLiteral("PointSize"), 0);
    if (points > 0)
        font.setPointSize(points);
    font.setBold(GetIniInt(kSection, QStringLiteral("IsBold"), 1) != 0);
    font.setItalic(GetIniInt(kSection, QStringLiteral("IsItalic"), 0) != 0);
    // The value is read as 0xRRGGBB, so 255 gives pure blue and a missing key black; the alpha
    // byte is ignored.
    if (colour)
        *colour = QColor::fromRgb(static_cast<QRgb>(GetIniULong(kSection, QStringLiteral("Color"), 0)));
    return font;
}

void DateTimeBar::SetText(const std::optional<QString>& text)
{
    // An empty string works like no text, since paintEvent and Refresh test only whether m_text is
    // empty.
    m_text = text.value_or(QString());
    repaint();
}

QString DateTimeBar::DateText() const
{
    const QDate today = ClockToday();
    return Date(today.month(), today.day(), today.year()).FormatLong();
}

QString DateTimeBar::TimeText() const
{
    const QTime now = ClockTimeOfDay();
    return Time(unsigned(now.hour()), unsigned(now.minute()), unsigned(now.second())).Format(false);
}

bool DateTimeBar::TimeFits(int width) const
{
    const QFontMetrics metrics(m_font);
    // With a date of 180 pixels and a time of 60, a width of 246 is refused and 247 accepted, so
    // the gap between them is at least 7 pixels.
    return metrics.horizontalAdvance(DateText()) + metrics.horizontalAdvance(TimeText()) + 6 < width;
}

void DateTimeBar::Refresh()
{
    if (m_text.isEmpty())
        repaint();
}

void DateTimeBar::paintEvent(QPaintEvent*)
{
    ++m_paints;
    QPainter painter(this);
    painter.setPen(Qt::white);
    painter.drawLine(0, 0, width() - 1, 0);
    const QRect r = rect().adjusted(6, 0, -6, 0);
    if (!m_text.isEmpty()) {
        DCDrawShadowText(painter, r, QPoint(-1, -1), Qt::AlignCenter, m_text, QColor(128, 0, 0), Qt::white, m_font);
        return;
    }
    const QColor blue(0, 0, 128);
    DCDrawShadowText(painter, r, QPoint(1, 1), Qt::AlignLeft | Qt::AlignVCenter, DateText(), blue, Qt::white, m_font);
    if (TimeFits(r.width()))
        DCDrawShadowText(painter, r, QPoint(1, 1), Qt::AlignRight | Qt::AlignVCenter, TimeText(), blue, Qt::white,
                         m_font);
}

bool DateTimeBar::event(QEvent* event)
{
    if (event->type() == WinMessageEvent::EventType()) {
        auto* message = static_cast<WinMessageEvent*>(event);
        if (message->Message() == kMsgTimerTick) {
            Refresh();
            return true;
        }
        if (message->Message() == kMsgWinIniChange) {
            const auto* section = static_cast<const QString*>(message->Pointer());
            // No section name means that any setting may have changed, so it counts like Intl.
            // Other sections are taken without a repaint.
            if (!section || section->isEmpty() || section->compare(QLatin1String("Intl"), Qt::CaseInsensitive) == 0)
                Refresh();
            return true;
        }
    }
    return QWidget::event(event);
}
