/*
 * Turns an AbandonOperation thrown during a delivery into false; other exceptions pass through.
 */
#include "framework/base/DispatchGuard.h"

#include "util/AbandonOperation.h"

bool DispatchCatchingAbandon(const std::function<bool()>& deliver)
{
    try {
        return deliver();
    } catch (const AbandonOperation&) {
        return false;
    }
}
