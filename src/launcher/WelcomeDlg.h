#pragma once
// The launcher's welcome dialog, shown while the main program starts: the
// program's picture, its title and version over a rule, and a short notice.
// Grey, captionless, centred on the screen; it takes no input.
#include <QDialog>

class WelcomeDlg final : public QDialog {
public:
    enum : int { kIdPicture = 132 };

    explicit WelcomeDlg(QWidget* parent = nullptr);

    // The picture: an address book with a calendar page, drawn here.
    static QPixmap Picture(QSize size);
    static QString TitleText();
    static QStringList NoticeLines();

protected:
    void showEvent(QShowEvent* event) override;
};
