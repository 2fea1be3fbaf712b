#include "app/MainApp.h"

#include "app/MainFrame.h"
#include "framework/base/CommandIds.h"
#include "framework/bars/DateTimeBar.h"

#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QPixmap>

namespace {

constexpr BarCmdPair kToolbarButtons[] = {
    {4781, 800}, {4782, 801}, {4779, 802}, {4780, 803}, {4786, 806}, {4785, 805}, {4784, 804},
    {5163, 823}, {5164, 824}, {5165, 825}, {13903, 700}, {13905, 702}, {13901, 703}, {13902, 717},
    {13906, 704}, {12923, 701}, {12951, 742}, {12972, 743}, {12973, 744}, {12974, 762},
    {4790, 809}, {5152, 822}, {4800, 807}, {13907, 718}, {13891, 731}, {13892, 732}, {13893, 730},
    {4787, 808}, {4799, 820}, {kCmdTile, 721}, {13913, 723}, {13896, 716},
    {4886, 811}, {4887, 812}, {4888, 813}, {4889, 814}, {4890, 740}, {4891, 741}, {4892, 815},
    {4895, 816}, {4896, 817}, {4897, 818}, {4894, 745}, {4898, 738}, {4899, 739},
    {10324, 709}, {10325, 710}, {10334, 711}, {10335, 712}, {10336, 715}, {10337, 713}, {10338, 707},
    {10461, 761}, {10423, 725}, {10424, 726}, {10340, 714}, {4783, 729}, {4789, 733},
};
static_assert(std::size(kToolbarButtons) == 58);

} // namespace

namespace {

// The program's icon: the theme's address book, else a book drawn here.
QIcon ProgramIcon()
{
    const QString name = QStringLiteral("x-office-address-book");
    if (QIcon::hasThemeIcon(name))
        return QIcon::fromTheme(name);
    QPixmap book(32, 32);
    book.fill(Qt::transparent);
    QPainter painter(&book);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 0, 128), 1.5));
    painter.setBrush(QColor(40, 90, 170));
    painter.drawRoundedRect(QRectF(6.5, 3.5, 21, 26), 2, 2);
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(11.5, 8.5, 12, 6));
    painter.setPen(QPen(QColor(0, 0, 128), 2));
    for (int y = 9; y <= 25; y += 4)
        painter.drawLine(QPointF(4, y), QPointF(8, y));
    return QIcon(book);
}

} // namespace

// Every window of the program carries this icon, also those shown before the
// main window exists (the login and its boxes).
MainApp::MainApp() : WinApp(true) { QApplication::setWindowIcon(ProgramIcon()); }

std::span<const BarCmdPair> MainApp::ToolbarButtons() { return kToolbarButtons; }

int MainApp::ButtonKindOf(unsigned commandId)
{
    if ((commandId >= 4886 && commandId <= 4889) || (commandId >= 4895 && commandId <= 4897))
        return kBarLatchBmp;
    if (commandId == 12972 || commandId == 13907)
        return kBarStickyBmp;
    return kBarPushBmp;
}

bool MainApp::GetToolbarButtonInfo(unsigned buttonId, unsigned& commandId, int& kind)
{
    for (const BarCmdPair& pair : kToolbarButtons) {
        if (static_cast<unsigned>(pair.buttonId) == buttonId) {
            commandId = pair.commandId;
            kind = ButtonKindOf(commandId);
            return true;
        }
    }
    return false;
}

void MainApp::SetDateBarText(const std::optional<QString>& text)
{
    if (MainFrame* frame = MainFrame::TheFrame(); frame && frame->GetTodayBar())
        frame->GetTodayBar()->SetText(text);
}
