#include "framework/mdi/MDIChild.h"
#include "framework/mdi/StandardIconEngine.h"
#include "framework/mdi/TitleBarIconStyle.h"

#include <QApplication>
#include <QByteArray>
#include <QDataStream>
#include <QIODevice>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The style the application's wrappers stand in front of.
QStyle* Innermost(QStyle* style)
{
    while (auto* proxy = qobject_cast<QProxyStyle*>(style))
        style = proxy->baseStyle();
    return style;
}

QString BaseStyleName()
{
    return Innermost(QApplication::style())->name();
}

// The picture of a window's system menu entry "&Close".
QIcon CloseIcon(MDIChild& window)
{
    const QAction* close = window.systemMenu()->findChild<QAction*>(QStringLiteral("Close"));
    return close ? close->icon() : QIcon();
}

TEST(TitleBarIconStyleTest, WindowsShareTheTitleBarPicturesOfTheStyleInForce)
{
    const QString original = BaseStyleName();
    auto first = std::make_unique<MDIChild>();
    auto second = std::make_unique<MDIChild>();
    auto* kept = qobject_cast<TitleBarIconStyle*>(QApplication::style());
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(Innermost(kept)->name(), original);
    // One decoded picture for both windows, the one the style itself draws.
    const QIcon close = CloseIcon(*first);
    ASSERT_FALSE(close.isNull());
    EXPECT_EQ(CloseIcon(*second).cacheKey(), close.cacheKey());
    EXPECT_EQ(close.pixmap(16).toImage(),
              kept->baseStyle()->standardIcon(QStyle::SP_TitleBarCloseButton).pixmap(16).toImage());
    // A picture asked for with an option is the style's own answer.
    QStyleOption option;
    EXPECT_NE(kept->standardIcon(QStyle::SP_TitleBarCloseButton, &option).cacheKey(), close.cacheKey());

    // Another style set on the application: the next window wraps it and
    // shows its pictures.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    auto third = std::make_unique<MDIChild>();
    auto* wrapped = qobject_cast<TitleBarIconStyle*>(QApplication::style());
    ASSERT_NE(wrapped, nullptr);
    EXPECT_EQ(Innermost(wrapped)->name(), QStringLiteral("windows"));
    EXPECT_NE(CloseIcon(*third).cacheKey(), close.cacheKey());
    EXPECT_EQ(CloseIcon(*third).pixmap(16).toImage(),
              wrapped->baseStyle()->standardIcon(QStyle::SP_TitleBarCloseButton).pixmap(16).toImage());

    third.reset();
    second.reset();
    first.reset();
    QApplication::setStyle(QStyleFactory::create(original));
}

// An icon painted into a picture of its own at the rectangle.
QImage Painted(const QIcon& icon, const QRect& rect, QIcon::Mode mode, QIcon::State state)
{
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    icon.paint(&painter, rect, Qt::AlignCenter, mode, state);
    painter.end();
    return image;
}

// The pictures the style decodes only as they are asked for look, in every
// size, mode and state, as the style's own icons: the small ones from the
// one file, the rest from the whole icon; the extension buttons' pictures,
// made at their first use, too.
TEST(TitleBarIconStyleTest, PicturesDecodedOnDemandDrawAsTheStylesOwnIcons)
{
    const QString original = BaseStyleName();
    const QStyle::StandardPixmap pictures[] = {QStyle::SP_ArrowUp, QStyle::SP_ArrowDown,
                                               QStyle::SP_DialogResetButton,
                                               QStyle::SP_ToolBarHorizontalExtensionButton,
                                               QStyle::SP_ToolBarVerticalExtensionButton};
    const QSize sizes[] = {{8, 8},   {12, 12}, {15, 16}, {16, 16}, {16, 8},  {17, 17}, {20, 20},
                           {30, 30}, {30, 32}, {31, 31}, {32, 30}, {32, 32}, {48, 48}, {128, 128}};
    for (const char* base : {"Fusion", "Windows"}) {
        QApplication::setStyle(QStyleFactory::create(QString::fromLatin1(base)));
        TitleBarIconStyle::Install();
        auto* kept = qobject_cast<TitleBarIconStyle*>(QApplication::style());
        ASSERT_NE(kept, nullptr);
        for (const QStyle::StandardPixmap picture : pictures) {
            SCOPED_TRACE(testing::Message() << base << " picture " << picture);
            const QIcon icon = kept->standardIcon(picture);
            const QIcon own = kept->baseStyle()->standardIcon(picture);
            ASSERT_FALSE(icon.isNull());
            EXPECT_EQ(kept->standardIcon(picture).cacheKey(), icon.cacheKey());
            for (const QSize& size : sizes)
                for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected})
                    for (const QIcon::State state : {QIcon::Off, QIcon::On}) {
                        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height() << " mode " << mode);
                        EXPECT_EQ(icon.actualSize(size, mode, state), own.actualSize(size, mode, state));
                        EXPECT_EQ(icon.pixmap(size, mode, state).toImage(), own.pixmap(size, mode, state).toImage());
                        const QRect rect(QPoint(3, 2), size);
                        EXPECT_EQ(Painted(icon, rect, mode, state), Painted(own, rect, mode, state));
                    }
            EXPECT_EQ(icon.availableSizes(), own.availableSizes());
        }
    }
    QApplication::setStyle(QStyleFactory::create(original));
}

// The name of the engine an icon is drawn by, as the icon streams it.
QString EngineKey(const QIcon& icon)
{
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << icon;
    }
    QDataStream in(bytes);
    QString key;
    in >> key;
    return key;
}

// The Apply picture is kept as the style's small files under their sizes,
// not as the style's icon of every size, wherever the style draws it from
// those files; each size, asked for first, looks as in the style's own
// icon (whose entries change their sizes as its files are read, so that
// its answer for a size depends on the sizes asked for before).
TEST(TitleBarIconStyleTest, TheApplyPictureIsKeptAsItsSmallFilesAndDrawsAsTheStylesIcon)
{
    const QString original = BaseStyleName();
    const QSize sizes[] = {{8, 8},   {12, 12}, {15, 16}, {16, 16}, {16, 8},  {17, 17},  {20, 20},
                           {30, 30}, {30, 32}, {31, 31}, {32, 30}, {32, 32}, {48, 48}, {128, 128}};
    for (const char* base : {"Fusion", "Windows"}) {
        const QString name = QString::fromLatin1(base);
        // The Apply picture of a new application style, and of a new base style.
        const auto kept = [&name] {
            QApplication::setStyle(QStyleFactory::create(name));
            TitleBarIconStyle::Install();
            return QApplication::style()->standardIcon(QStyle::SP_DialogApplyButton);
        };
        std::vector<std::unique_ptr<QStyle>> styles;
        const auto own = [&] {
            styles.emplace_back(QStyleFactory::create(name));
            return styles.back()->standardIcon(QStyle::SP_DialogApplyButton);
        };
        const QIcon icon = kept();
        ASSERT_NE(qobject_cast<TitleBarIconStyle*>(QApplication::style()), nullptr);
        EXPECT_EQ(EngineKey(icon), QStringLiteral("StandardIconEngine")) << base;
        EXPECT_EQ(QApplication::style()->standardIcon(QStyle::SP_DialogApplyButton).cacheKey(), icon.cacheKey());
        for (const QSize& size : sizes)
            for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
                SCOPED_TRACE(testing::Message() << base << " " << size.width() << "x" << size.height() << " mode " << mode);
                const QIcon mine = kept();
                const QIcon theirs = own();
                EXPECT_EQ(mine.actualSize(size, mode), theirs.actualSize(size, mode));
                EXPECT_EQ(mine.pixmap(size, mode).toImage(), theirs.pixmap(size, mode).toImage());
                const QRect rect(QPoint(3, 2), size);
                EXPECT_EQ(Painted(kept(), rect, mode, QIcon::Off), Painted(own(), rect, mode, QIcon::Off));
            }
        EXPECT_EQ(kept().availableSizes(), own().availableSizes());
    }
    QApplication::setStyle(QStyleFactory::create(original));
}

// A file that is not the style's picture (another picture, none at all)
// leaves the style's own icon, in every size.
TEST(TitleBarIconStyleTest, AFileThatIsNotTheStylesPictureLeavesTheStylesIcon)
{
    std::unique_ptr<QStyle> style(QStyleFactory::create(QStringLiteral("Fusion")));
    const QIcon own = style->standardIcon(QStyle::SP_DialogApplyButton);
    using Files = std::vector<StandardIconEngine::FiledAs>;
    const std::string cancel = ":/qt-project.org/styles/commonstyle/images/standardbutton-cancel-16.png";
    const std::string apply = ":/qt-project.org/styles/commonstyle/images/standardbutton-apply-16.png";
    const std::string none = ":/no/such/picture.png";
    for (const Files& files : {Files{{cancel.c_str(), 16}}, Files{{none.c_str(), 16}},
                               Files{{apply.c_str(), 16}, {none.c_str(), 32}}, Files{}}) {
        SCOPED_TRACE(files.empty() ? "no files" : files.back().file);
        const QIcon icon = StandardIconEngine::FromFiles(*style, QStyle::SP_DialogApplyButton, files);
        EXPECT_NE(EngineKey(icon), QStringLiteral("StandardIconEngine"));
        for (const int side : {12, 16, 32})
            EXPECT_EQ(icon.pixmap(side).toImage(), own.pixmap(side).toImage());
        EXPECT_EQ(icon.availableSizes(), own.availableSizes());
    }
}

TEST(TitleBarIconStyleTest, AnIconOutlivingItsStyleStillDraws)
{
    std::unique_ptr<QStyle> style(QStyleFactory::create(QStringLiteral("Fusion")));
    const QIcon icon = StandardIconEngine::Icon(*style, QStyle::SP_ArrowUp);
    const QImage small = icon.pixmap(16).toImage();
    style.reset();
    EXPECT_EQ(icon.pixmap(16).toImage(), small);
    EXPECT_FALSE(icon.pixmap(48).isNull());
    EXPECT_FALSE(icon.isNull());
}

}  // namespace
