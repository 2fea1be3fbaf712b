/*
 * Builds a fixed-size grey splash dialog in its constructor: the painted picture on the left, and
 * a bold title, a rule and the notice lines stacked on the right. The texts and the picture come
 * from static functions, so they can be had without creating a dialog. The position is worked out
 * only when the dialog is shown, from the size that the constructor fixed.
 */
#include "launcher/WelcomeDlg.h"

#include "util/AppIdentity.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QVBoxLayout>

namespace {
const QColor kGrey(192, 192, 192);
}

WelcomeDlg::WelcomeDlg(QWidget* parent) : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("DLG_WELCOME"));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kGrey);
    setPalette(palette);
    setAutoFillBackground(true);

    auto* picture = new QLabel(this);
    picture->setObjectName(QString::number(kIdPicture));
    picture->setPixmap(Picture(QSize(75, 117)));
    picture->setAlignment(Qt::AlignTop);

    auto* text = new QVBoxLayout;
    auto* title = new QLabel(TitleText(), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    text->addWidget(title);
    text->addSpacing(30);
    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    text->addWidget(rule);
    for (const QString& line : NoticeLines())
        text->addWidget(new QLabel(line, this));
    // Takes up the spare height, so that the lines above stay packed at the top.
    text->addStretch();

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(15);
    layout->addWidget(picture);
    // The stretch of 1 gives the spare width to the text column; the picture keeps its own.
    layout->addLayout(text, 1);
    setFixedSize(380, 145);
}

QString WelcomeDlg::TitleText() { return AppIdentity::Title() + QStringLiteral(" 2.0"); }

QStringList WelcomeDlg::NoticeLines()
{
    return {QStringLiteral("Contacts, calendar, reminders, to-dos,"), QStringLiteral("phone log and documents"),
            QStringLiteral("for a workgroup."), QString(), QStringLiteral("Starting, please wait...")};
}

void WelcomeDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        // On a 1920 by 1080 screen at the origin this gives x = (1920 - 380) / 2 = 770 and y =
        // (1080 - 145) / 2 = 467. On a screen smaller than the dialog the difference is negative,
        // and qMax keeps the top left corner visible.
        move(qMax(0, area.x() + (area.width() - width()) / 2), qMax(0, area.y() + (area.height() - height()) / 2));
    }
}

QPixmap WelcomeDlg::Picture(QSize size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The coordinates below lie on a grid of 50 by 78. The 75 by 117 asked for by the constructor
    // scales both axes by 1.5; a size of another ratio would stretch the drawing.
    painter.scale(size.width() / 50.0, size.height() / 78.0);
    // The book.
    painter.setPen(QPen(QColor(0, 0, 96), 1.2));
    painter.setBrush(QColor(40, 90, 170));
    painter.drawRoundedRect(QRectF(6, 4, 38, 52), 3, 3);
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(14, 12, 22, 10));
    painter.setPen(QPen(QColor(0, 0, 96), 2));
    for (int y = 10; y <= 50; y += 8)
        painter.drawLine(QPointF(3, y), QPointF(9, y));
    // A calendar page in front of it.
    painter.setPen(QPen(QColor(90, 90, 90), 1));
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(20, 40, 26, 30));
    painter.setBrush(QColor(190, 40, 40));
    painter.drawRect(QRectF(20, 40, 26, 7));
    painter.setPen(QPen(QColor(60, 60, 60), 1));
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col)
            painter.drawPoint(QPointF(24.5 + col * 5.5, 52 + row * 6));
    return pixmap;
}
