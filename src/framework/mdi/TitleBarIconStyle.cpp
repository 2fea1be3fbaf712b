#include "framework/mdi/TitleBarIconStyle.h"

#include "framework/mdi/StandardIconEngine.h"

#include <QApplication>

#include <algorithm>
#include <iterator>

namespace {

// The title bar's pictures are drawn from fixed images: neither the widget
// nor the layout direction changes them.
constexpr QStyle::StandardPixmap kFirst = QStyle::SP_TitleBarMenuButton;
constexpr QStyle::StandardPixmap kLast = QStyle::SP_TitleBarContextHelpButton;
static_assert(kLast - kFirst + 1 == 8);

// Pictures the style reads from a small image file and larger ones, which
// buttons show at the small size. Each small file must fill the size it
// stands for (the dialog's Apply picture, 15 pixels wide for 16, is drawn
// stretched by the style's icon and stays the style's).
constexpr QStyle::StandardPixmap kSmallFirst[] = {
    QStyle::SP_ArrowUp,
    QStyle::SP_ArrowDown,
    QStyle::SP_DialogResetButton,
};
static_assert(std::size(kSmallFirst) == 3);

}  // namespace

TitleBarIconStyle::TitleBarIconStyle(QStyle* base) : QProxyStyle(base) {}

void TitleBarIconStyle::Install()
{
    QStyle* current = QApplication::style();
    if (!current || qobject_cast<TitleBarIconStyle*>(current) || !qApp->styleSheet().isEmpty())
        return;
    // The proxy takes the style over: setting it does not delete the style.
    QApplication::setStyle(new TitleBarIconStyle(current));
}

QIcon TitleBarIconStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                                      const QWidget* widget) const
{
    if (option)
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    if (const auto* at = std::find(std::begin(kSmallFirst), std::end(kSmallFirst), standardIcon);
        at != std::end(kSmallFirst)) {
        QIcon& kept = m_smallFirstIcons[static_cast<std::size_t>(at - std::begin(kSmallFirst))];
        if (kept.isNull())
            kept = StandardIconEngine::Icon(*baseStyle(), standardIcon);
        return kept;
    }
    if (standardIcon < kFirst || standardIcon > kLast)
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    QIcon& kept = m_titleBarIcons[static_cast<std::size_t>(standardIcon - kFirst)];
    if (kept.isNull())
        kept = QProxyStyle::standardIcon(standardIcon, nullptr, widget);
    return kept;
}
