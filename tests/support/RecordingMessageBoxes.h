#pragma once
// Records every message box and answers it; registers itself while it lives.
#include "util/MessageBox.h"

#include <QList>
#include <QString>

class RecordingMessageBoxes final : public MessageBoxSink {
public:
    struct Box { unsigned style; QString caption; QString text; };

    RecordingMessageBoxes() : m_scope(*this) {}

    int ShowMessageBox(unsigned style, const QString& caption, const QString& text) override
    {
        boxes.append({style, caption, text});
        if (!answers.isEmpty())
            return answers.takeFirst();
        return DefaultButtonOf(style);
    }

    QString LastText() const { return boxes.isEmpty() ? QString() : boxes.last().text; }

    QList<Box> boxes;
    QList<int> answers;   // answers to give, in order; then the default button

private:
    SeamScope<MessageBoxSink> m_scope;
};
