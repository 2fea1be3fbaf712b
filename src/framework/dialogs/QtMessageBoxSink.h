#pragma once
// The message boxes of the running program: a QMessageBox owned by the
// program's active window (the active modal dialog, else the active window,
// else none). The program installs it at start-up.
#include "util/MessageBox.h"

class QMessageBox;
class QWidget;

class QtMessageBoxSink final : public MessageBoxSink {
public:
    QtMessageBoxSink();             // registers itself
    ~QtMessageBoxSink() override;   // restores the previous sink
    QtMessageBoxSink(const QtMessageBoxSink&) = delete;
    QtMessageBoxSink& operator=(const QtMessageBoxSink&) = delete;

    int ShowMessageBox(unsigned style, const QString& caption, const QString& text) override;

    // The box a style makes, not yet shown (for the box itself and its tests).
    static QMessageBox* MakeBox(unsigned style, const QString& caption, const QString& text, QWidget* owner);
    // The answer (IDOK ...) of the box's clicked button.
    static int AnswerOf(const QMessageBox& box);
    static QWidget* CurrentOwner();

private:
    MessageBoxSink* m_previous;
};
