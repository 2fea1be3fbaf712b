#include "framework/mdi/ApplicationStyle.h"

#include "framework/mdi/TitleBarIconStyle.h"
#include "framework/paint/BandedPaintStyle.h"

#include <QApplication>

namespace {

// Whether the style or one it wraps is a T.
template <typename T>
bool Wraps(QStyle* style)
{
    for (; style; style = qobject_cast<QProxyStyle*>(style) ? static_cast<QProxyStyle*>(style)->baseStyle() : nullptr) {
        if (qobject_cast<T*>(style))
            return true;
    }
    return false;
}

}  // namespace

void ApplicationStyle::Install()
{
    QStyle* current = QApplication::style();
    if (!current || !qApp->styleSheet().isEmpty())
        return;
    // The proxies take the style over: setting one does not delete the style.
    if (!Wraps<BandedPaintStyle>(current))
        QApplication::setStyle(new BandedPaintStyle(current));
    if (!Wraps<TitleBarIconStyle>(QApplication::style()))
        TitleBarIconStyle::Install();
}
