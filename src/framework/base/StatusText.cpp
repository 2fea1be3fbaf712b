/*
 * Routes status-line text to the registered sink, turning string ids and hovered menu commands
 * into text on the way. The id form and the menu hooks all end in SetStatusText.
 */
#include "framework/base/StatusText.h"

#include "framework/base/CommandAction.h"
#include "util/ResString.h"

#include <QAction>
#include <QMenu>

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

void ShowMenuPrompts(QMenu* menu)
{
    // The menu is also the context object, so both connections end with it.
    QObject::connect(menu, &QMenu::hovered, menu, [](QAction* action) {
        // An id of 0 must not go on to SetStatusTextId, which would show the idle text instead of
        // clearing the line.
        if (const unsigned id = CommandIdOf(action))
            SetStatusTextId(id);
        else
            SetStatusText(QString());   // a pop-up or a separator has no prompt
    });
    QObject::connect(menu, &QMenu::aboutToHide, menu, [] { SetStatusTextId(0); });
}
