#pragma once
// A parent window that records the private messages its children send it,
// with the date or time they point to.
#include "framework/base/WinMessageEvent.h"
#include "util/Date.h"
#include "util/Time.h"

#include <QList>
#include <QWidget>

class MessageRecorder : public QWidget {
public:
    struct Message {
        unsigned id;
        std::uintptr_t wParam;
        Date date;
        Time time;
    };
    QList<Message> messages;
    bool bTime = false;   // the pointers are times, not dates

    QList<unsigned> Ids() const
    {
        QList<unsigned> ids;
        for (const Message& m : messages)
            ids.append(m.id);
        return ids;
    }

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == WinMessageEvent::EventType()) {
            auto* message = static_cast<WinMessageEvent*>(event);
            Message m {message->Message(), message->WParam(), Date(Date::kNullDayNumber), Time(0u)};
            if (message->Pointer() && bTime)
                m.time = *static_cast<const Time*>(message->Pointer());
            else if (message->Pointer())
                m.date = *static_cast<const Date*>(message->Pointer());
            messages.append(m);
            return true;
        }
        return QWidget::event(event);
    }
};
