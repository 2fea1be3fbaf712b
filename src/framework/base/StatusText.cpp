#include "framework/base/StatusText.h"

#include "framework/base/CommandAction.h"
#include "util/ResString.h"

#include <QAction>
#include <QMenu>

namespace {
StatusTextSink* gSink = nullptr;
constexpr unsigned kIdleTextId = 57345;   // "Ready"
}

void SetStatusTextSink(StatusTextSink* sink) { gSink = sink; }
StatusTextSink* GetStatusTextSink() { return gSink; }

void SetStatusText(const QString& text, bool flag)
{
    if (gSink)
        gSink->SetStatusText(text, flag);
}

void SetStatusTextId(unsigned id, bool flag)
{
    SetStatusText(LoadResString(id == 0 ? kIdleTextId : id), flag);
}

void ShowMenuPrompts(QMenu* menu)
{
    QObject::connect(menu, &QMenu::hovered, menu, [](QAction* action) {
        if (const unsigned id = CommandIdOf(action))
            SetStatusTextId(id);
        else
            SetStatusText(QString());   // a pop-up or a separator has no prompt
    });
    QObject::connect(menu, &QMenu::aboutToHide, menu, [] { SetStatusTextId(0); });
}
