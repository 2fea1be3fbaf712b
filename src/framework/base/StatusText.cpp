#include "framework/base/StatusText.h"

#include "util/ResString.h"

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
