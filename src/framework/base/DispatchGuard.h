#pragma once
// Where Qt calls into our code, the abandon-the-operation report ends the
// handling there: the user has seen the error box already, so nothing more
// is shown, and the exception never unwinds through Qt's event or signal
// code (which does not survive it). Every slot, posted call and timer
// callback of ours is wrapped by GuardedSlot; the application object's
// notify() runs each delivery through DispatchCatchingAbandon as the backstop.
#include "util/AbandonOperation.h"

#include <functional>
#include <type_traits>
#include <utility>

// Runs the delivery; answers its result, or false when the operation was abandoned.
bool DispatchCatchingAbandon(const std::function<bool()>& deliver);

// A slot that runs `slot`, ending an abandoned operation inside it. The slot
// takes either all of the signal's arguments or none. (Constrained, with its
// return type given, so that Qt can probe how many arguments it takes.)
template <typename Slot>
auto GuardedSlot(Slot slot)
{
    return [slot = std::move(slot)]<typename... Args>(Args&&... args) mutable -> void
        requires std::is_invocable_v<Slot&, Args...> || std::is_invocable_v<Slot&>
    {
        try {
            if constexpr (std::is_invocable_v<Slot&, Args...>)
                slot(std::forward<Args>(args)...);
            else
                slot();
        } catch (const AbandonOperation&) {
        }
    };
}
