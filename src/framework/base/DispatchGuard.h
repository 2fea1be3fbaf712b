#pragma once
// Where events are dispatched, the abandon-the-operation report ends the
// handling of the current event: the user has seen the error box already,
// so nothing more is shown. The application object's notify() runs each
// delivery through this.
#include <functional>

// Runs the delivery; answers its result, or false when the operation was abandoned.
bool DispatchCatchingAbandon(const std::function<bool()>& deliver);
