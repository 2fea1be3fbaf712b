#pragma once
// The application's style with the title bars' standard pictures kept once.
// Every MDI window asks the style for its system menu's and title bar's
// pictures when it is made, and the style decodes them from image files on
// each request; this proxy decodes each once and hands out the kept icon
// (icons are shared values). Everything else, and any request made with a
// style option, goes to the style it wraps. A style set on the application
// afterwards replaces the proxy and its icons; the next window wraps that one.
// The pictures the bars' buttons show small (the arrows, the Reset
// button's) are kept too, as icons that decode only the sizes asked for
// (StandardIconEngine), the Apply picture as the style's small files under
// the sizes the style files them (StandardIconEngine::FromFiles), and the bars' extension buttons' pictures as icons
// decoded at their first use.
#include <QIcon>
#include <QProxyStyle>

#include <array>

class TitleBarIconStyle : public QProxyStyle {
    Q_OBJECT
public:
    // Wraps the application's style unless it is wrapped already or the
    // application has a style sheet (whose style must stay in front).
    static void Install();

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;

private:
    explicit TitleBarIconStyle(QStyle* base);

    // SP_TitleBarMenuButton .. SP_TitleBarContextHelpButton, in that order.
    mutable std::array<QIcon, 8> m_titleBarIcons;
    // The pictures of kSmallFirst (TitleBarIconStyle.cpp), in that order.
    mutable std::array<QIcon, 3> m_smallFirstIcons;
    // The pictures of kFromFiles, in that order.
    mutable std::array<QIcon, 1> m_fromFilesIcons;
    // The pictures of kDeferred, made at their first use.
    mutable std::array<QIcon, 2> m_deferredIcons;
};
