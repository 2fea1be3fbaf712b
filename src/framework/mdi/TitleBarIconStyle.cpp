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
// stands for (the dialog's Apply picture, 15 pixels wide for 16, is kFromFiles').
constexpr QStyle::StandardPixmap kSmallFirst[] = {
    QStyle::SP_ArrowUp,
    QStyle::SP_ArrowDown,
    QStyle::SP_DialogResetButton,
};
static_assert(std::size(kSmallFirst) == 3);

// Pictures whose small files the style's icon holds under sizes they do
// not fill: kept as icons that hold those files under those sizes, for
// the sizes within them (the browse bar's Tag button shows the Apply
// picture); the largest file is read only by the style's whole icon.
struct FiledPicture {
    QStyle::StandardPixmap picture;
    std::array<StandardIconEngine::FiledAs, 2> files;
};
constexpr FiledPicture kFromFiles[] = {
    {QStyle::SP_DialogApplyButton,
     {{{":/qt-project.org/styles/commonstyle/images/standardbutton-apply-16.png", 16},
       {":/qt-project.org/styles/commonstyle/images/standardbutton-apply-32.png", 32}}}},
};
static_assert(std::size(kFromFiles) == 1);

// Pictures of buttons shown only when a bar runs out of room: every menu
// bar makes its extension button, with its picture, when it is made.
constexpr QStyle::StandardPixmap kDeferred[] = {
    QStyle::SP_ToolBarHorizontalExtensionButton,
    QStyle::SP_ToolBarVerticalExtensionButton,
};
static_assert(std::size(kDeferred) == 2);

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
    if (const auto* at = std::find_if(std::begin(kFromFiles), std::end(kFromFiles),
                                      [standardIcon](const FiledPicture& f) { return f.picture == standardIcon; });
        at != std::end(kFromFiles)) {
        QIcon& kept = m_fromFilesIcons[static_cast<std::size_t>(at - std::begin(kFromFiles))];
        if (kept.isNull())
            kept = StandardIconEngine::FromFiles(*baseStyle(), standardIcon, at->files);
        return kept;
    }
    if (const auto* at = std::find(std::begin(kDeferred), std::end(kDeferred), standardIcon);
        at != std::end(kDeferred)) {
        QIcon& kept = m_deferredIcons[static_cast<std::size_t>(at - std::begin(kDeferred))];
        if (kept.cacheKey() == 0)   // never made: isNull() would decode it
            kept = StandardIconEngine::Deferred(*baseStyle(), standardIcon);
        return kept;
    }
    if (standardIcon < kFirst || standardIcon > kLast)
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    QIcon& kept = m_titleBarIcons[static_cast<std::size_t>(standardIcon - kFirst)];
    if (kept.isNull())
        kept = QProxyStyle::standardIcon(standardIcon, nullptr, widget);
    return kept;
}
