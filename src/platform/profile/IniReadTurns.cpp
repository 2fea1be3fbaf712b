#include "platform/profile/IniReadTurns.h"

#include <QAbstractEventDispatcher>
#include <QObject>

#include <atomic>

namespace {

// 0: not counting. Read on the settings readers' thread, moved by the
// dispatcher of the same thread.
std::atomic<std::uint64_t> g_turn {0};
QObject* g_context = nullptr;   // the dispatcher's signals end with it
int g_counters = 0;             // IniReadTurns alive

} // namespace

IniReadTurns::IniReadTurns()
{
    if (g_counters++ > 0)
        return;
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (dispatcher == nullptr)
        return;   // no loop to count: every read looks at the file
    g_context = new QObject;
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, g_context, &IniReadTurns::Next);
    QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, g_context, &IniReadTurns::Next);
    g_turn = 1;
}

IniReadTurns::~IniReadTurns()
{
    if (--g_counters > 0)
        return;
    delete g_context;
    g_context = nullptr;
    g_turn = 0;
}

std::uint64_t IniReadTurns::Current() { return g_turn.load(std::memory_order_relaxed); }

void IniReadTurns::Next()
{
    if (g_turn.load(std::memory_order_relaxed) != 0)
        g_turn.fetch_add(1, std::memory_order_relaxed);
}
