/*
 * Shows a message box request as a modal QMessageBox and turns the clicked button back into the ID
 * answer the caller expects. The constructor puts the object into the MessageBoxSink seam and the
 * destructor puts the earlier sink back. In between, ShowMessageBox picks an owner, has MakeBox
 * build the box from the style bits, runs it and reads the answer from a property that MakeBox
 * left on the button.
 */
#include "framework/dialogs/QtMessageBoxSink.h"

#include "framework/dialogs/Dialog.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include <array>

namespace {

struct ButtonRow {
    int answer;
    QMessageBox::StandardButton button;
};

// The buttons of each box type, in the order the type lists them.
constexpr std::array<std::array<ButtonRow, 3>, 6> kTypeButtons{{
    {{{IDOK, QMessageBox::Ok}, {0, QMessageBox::NoButton}, {0, QMessageBox::NoButton}}},
    {{{IDOK, QMessageBox::Ok}, {IDCANCEL, QMessageBox::Cancel}, {0, QMessageBox::NoButton}}},
    {{{IDABORT, QMessageBox::Abort}, {IDRETRY, QMessageBox::Retry}, {IDIGNORE, QMessageBox::Ignore}}},
    {{{IDYES, QMessageBox::Yes}, {IDNO, QMessageBox::No}, {IDCANCEL, QMessageBox::Cancel}}},
    {{{IDYES, QMessageBox::Yes}, {IDNO, QMessageBox::No}, {0, QMessageBox::NoButton}}},
    {{{IDRETRY, QMessageBox::Retry}, {IDCANCEL, QMessageBox::Cancel}, {0, QMessageBox::NoButton}}},
}};

QMessageBox::Icon IconOf(unsigned style)
{
    switch (style & MB_ICONMASK) {
    case MB_ICONSTOP: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONINFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

} // namespace

QtMessageBoxSink::QtMessageBoxSink() : m_previous(Seam<MessageBoxSink>::Set(this)) {}

QtMessageBoxSink::~QtMessageBoxSink()
{
    // If another sink was installed after this one, it stays in place.
    if (&Seam<MessageBoxSink>::Get() == this)
        Seam<MessageBoxSink>::Set(m_previous);
}

QWidget* QtMessageBoxSink::CurrentOwner()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

QMessageBox* QtMessageBoxSink::MakeBox(unsigned style, const QString& caption, const QString& text, QWidget* owner)
{
    auto* box = new QMessageBox(IconOf(style), caption, text, QMessageBox::NoButton, owner);
    box->setTextFormat(Qt::PlainText);   // the text is shown as it stands, never as markup
    box->setWindowFlags(kDialogWindowFlags);
    const unsigned type = style & MB_TYPEMASK;
    // The type indexes the table directly; a value past its six rows falls back to row 0, a lone
    // OK button.
    const auto& row = kTypeButtons[type < kTypeButtons.size() ? type : 0];
    const int defaultAnswer = DefaultButtonOf(style);
    for (const ButtonRow& entry : row) {
        if (entry.answer == 0)
            continue;
        QPushButton* button = box->addButton(entry.button);
        button->setProperty("answer", entry.answer);
        if (entry.answer == defaultAnswer)
            box->setDefaultButton(button);
        // Escape gives Cancel where there is one, OK in a box with OK alone, and No in a Yes/No
        // box.
        if (entry.answer == IDCANCEL || (type == 0 && entry.answer == IDOK) || (type == 4 && entry.answer == IDNO))
            box->setEscapeButton(button);
    }
    return box;
}

int QtMessageBoxSink::AnswerOf(const QMessageBox& box)
{
    QAbstractButton* clicked = box.clickedButton();
    return clicked ? clicked->property("answer").toInt() : IDCANCEL;
}

int QtMessageBoxSink::ShowMessageBox(unsigned style, const QString& caption, const QString& text)
{
    // exec runs an event loop in which the owner can be destroyed and take the box, its child,
    // with it. The QPointer is null then, and the answer is IDCANCEL.
    QPointer<QMessageBox> box = MakeBox(style, caption, text, CurrentOwner());
    box->exec();
    if (!box)
        return IDCANCEL;
    const int answer = AnswerOf(*box);
    delete box;
    return answer;
}
