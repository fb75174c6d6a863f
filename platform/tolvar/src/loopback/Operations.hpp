// Operations.hpp - completing a loopback operation, or failing it with an injected fault.
#pragma once

#include "Bus.hpp"

#include <tolvar/Promise.hpp>

namespace tolvar::loopback::detail {

// The future of one operation, after the action pending for it, if any, has run: failed or
// cancelled when a fault is pending for it, else resolved with what `perform` returns. Operations complete before the
// call returns, so a caller blocking on the future never waits for the dispatcher thread (callbacks create, subscribe
// and send too).
template <class T, class Perform>
[[nodiscard]] Future<T> completeOperation(Bus& bus, Operation operation, Perform&& perform)
{
    if (const std::function<void()> action = bus.takeAction(operation)) {
        action();
    }
    Promise<T> promise;
    Future<T> future = promise.getFuture();
    if (std::optional<Fault> fault = bus.takeFault(operation)) {
        if (fault->error) {
            promise.setException(fault->error);
        } else {
            promise.cancel();
        }
    } else {
        promise.setValue(perform());
    }
    return future;
}

} // namespace tolvar::loopback::detail
