/*
 * Keeps the one registered status sink as a plain global pointer.
 */
#include "framework/ModemStatusSink.h"

namespace {
ModemStatusSink* g_sink = nullptr;
}

void SetModemStatusSink(ModemStatusSink* sink) { g_sink = sink; }
ModemStatusSink* GetModemStatusSink() { return g_sink; }
