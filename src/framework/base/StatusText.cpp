#include "framework/base/StatusText.h"

#include "util/ResString.h"

namespace {

constexpr unsigned kIdleTextId = 57345;   // "Ready"

class NoStatusLine final : public StatusTextSink {
public:
    void SetStatusText(const QString&, bool) override {}
};

} // namespace

template <>
StatusTextSink& Seam<StatusTextSink>::Default()
{
    static NoStatusLine none;
    return none;
}

void SetStatusText(const QString& text, bool flag) { Seam<StatusTextSink>::Get().SetStatusText(text, flag); }

void SetStatusTextId(unsigned id, bool flag)
{
    SetStatusText(LoadResString(id == 0 ? kIdleTextId : id), flag);
}
