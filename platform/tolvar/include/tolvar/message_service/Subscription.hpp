// Subscription.hpp - the handle that keeps a subscription alive.
#pragma once

namespace tolvar::message_service {

// Releasing the last handle ends the subscription. When its callback is running on another
// thread, the release waits until it has returned; a release made inside a callback does not
// wait. After the release returns, the callback never runs again.
class Subscription {
public:
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    virtual ~Subscription();

protected:
    Subscription() = default;
};

} // namespace tolvar::message_service
