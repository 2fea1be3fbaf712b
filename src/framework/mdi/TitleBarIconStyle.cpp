#include "framework/mdi/TitleBarIconStyle.h"

#include <QApplication>

namespace {

// The title bar's pictures are drawn from fixed images: neither the widget
// nor the layout direction changes them.
constexpr QStyle::StandardPixmap kFirst = QStyle::SP_TitleBarMenuButton;
constexpr QStyle::StandardPixmap kLast = QStyle::SP_TitleBarContextHelpButton;
static_assert(kLast - kFirst + 1 == 8);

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
    if (option || standardIcon < kFirst || standardIcon > kLast)
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    QIcon& kept = m_titleBarIcons[static_cast<std::size_t>(standardIcon - kFirst)];
    if (kept.isNull())
        kept = QProxyStyle::standardIcon(standardIcon, nullptr, widget);
    return kept;
}
