// Promise.hpp - the producer's side of a future.
#pragma once

#include <tolvar/Future.hpp>

namespace tolvar {

// Owns the producer's end of one shared state. Move-only. A promise destroyed while its state is
// still Pending cancels it, so no waiter blocks forever on an operation that will never finish.
template <class T>
class Promise {
public:
    using State = detail::SharedFutureState<T>;

    Promise()
        : mState(std::make_shared<State>())
    {
    }
    Promise(Promise&&) noexcept = default;
    Promise& operator=(Promise&& other) noexcept
    {
        if (this != &other) {
            abandon();
            mState = std::move(other.mState);
        }
        return *this;
    }
    Promise(const Promise&) = delete;
    Promise& operator=(const Promise&) = delete;
    ~Promise() { abandon(); }

    // A new future of the state.
    [[nodiscard]] Future<T> getFuture() const { return Future<T>(referencedState()); }

    void setValue(T value) { referencedState()->setValue(std::move(value)); }
    void setException(std::exception_ptr error) { referencedState()->setException(std::move(error)); }
    void cancel() { referencedState()->cancel(); }

private:
    [[nodiscard]] const std::shared_ptr<State>& referencedState() const
    {
        if (!mState) {
            throw std::runtime_error(errors::invalidFutureState);
        }
        return mState;
    }

    void abandon() noexcept
    {
        if (!mState) {
            return;
        }
        try {
            mState->cancel();
        } catch (...) {
            // A continuation that fails on cancellation has nobody left to report to.
        }
        mState.reset();
    }

    std::shared_ptr<State> mState;
};

// A valid future that already holds `value`.
template <class T>
[[nodiscard]] Future<T> makeReadyFuture(T value)
{
    Promise<T> promise;
    Future<T> future = promise.getFuture();
    promise.setValue(std::move(value));
    return future;
}

} // namespace tolvar
