// Future.hpp - results of asynchronous operations: the shared state and the consumer's future.
//
// A state is shared by one producer (tolvar::Promise) and any number of futures; its mutex
// guards status, result, continuation and the retrieved flag, and every waiter sleeps on its
// condition variable until the state leaves Pending. Failures are std::runtime_error with the
// texts of tolvar/Errors.hpp.
#pragma once

#include <tolvar/Errors.hpp>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <utility>
#include <variant>

namespace tolvar {

template <class T>
class Future;

namespace detail {

enum class FutureStatus : std::uint32_t { Pending = 0, Value = 1, Exception = 2, Cancelled = 3 };

// Created with std::make_shared: the self reference lets the producer make new futures of it.
template <class T>
class SharedFutureState : public std::enable_shared_from_this<SharedFutureState<T>> {
public:
    // Called with a new future of the state once the state has left Pending.
    using Continuation = std::function<void(Future<T>)>;

    SharedFutureState() = default;
    SharedFutureState(const SharedFutureState&) = delete;
    SharedFutureState& operator=(const SharedFutureState&) = delete;

    // Blocks until resolved, then moves the value out or rethrows the stored exception. Only the
    // first get succeeds; a state with a continuation has no get.
    T get();
    // Blocks until the state is no longer Pending; reads nothing.
    void wait();

    // Resolve the state. On a cancelled state the value or exception is dropped silently; on a
    // resolved one they raise "Promise already resolved.".
    void setValue(T value);
    void setException(std::exception_ptr error);
    // Pending becomes Cancelled; any other status stays.
    void cancel();

    // Attaches the one continuation; on a state already resolved it runs at once, here.
    void setContinuation(Continuation continuation);

    [[nodiscard]] FutureStatus status() const;

private:
    // Runs the continuation (outside the lock, on the resolving thread) and wakes every waiter.
    void finishResolution(std::unique_lock<std::mutex>& lock);
    [[nodiscard]] bool isResolved() const noexcept
    {
        return mStatus == FutureStatus::Value || mStatus == FutureStatus::Exception;
    }

    mutable std::mutex mMutex;
    std::condition_variable mCondition;
    // The value while Value, the exception while Exception; empty otherwise.
    std::variant<std::monostate, T, std::exception_ptr> mResult;
    std::unique_ptr<Continuation> mContinuation;
    FutureStatus mStatus = FutureStatus::Pending;
    bool mRetrieved = false;
};

} // namespace detail

// A consumer's handle on a shared state. Move-only. A default-constructed or moved-from future is
// not valid, and get or wait on it raise "Future state isn't valid!". Destroying a future neither
// waits for nor cancels the operation.
template <class T>
class Future {
public:
    using State = detail::SharedFutureState<T>;

    Future() noexcept = default;
    explicit Future(std::shared_ptr<State> state) noexcept
        : mState(std::move(state))
        , mValid(mState != nullptr)
    {
    }
    Future(Future&& other) noexcept
        : mState(std::move(other.mState))
        , mValid(other.mValid.exchange(false))
    {
    }
    Future& operator=(Future&& other) noexcept
    {
        if (this != &other) {
            mValid.store(false);
            mState = std::move(other.mState);
            mValid.store(other.mValid.exchange(false));
        }
        return *this;
    }
    Future(const Future&) = delete;
    Future& operator=(const Future&) = delete;
    ~Future()
    {
        mValid.store(false, std::memory_order_seq_cst);
        mState.reset();
    }

    // Blocks until the operation has finished; returns its value or rethrows its failure. A
    // second get raises "Future already returned it's value or has an associated continuation.",
    // a cancelled operation "Future has been cancelled.". The future stays valid.
    T get() { return referencedState()->get(); }
    // Blocks until the operation has finished, whatever its outcome; may be called any number of
    // times.
    void wait() const { referencedState()->wait(); }
    // Attaches a continuation to the state (see SharedFutureState::setContinuation).
    void then(typename State::Continuation continuation)
    {
        referencedState()->setContinuation(std::move(continuation));
    }

    [[nodiscard]] bool valid() const noexcept { return mValid.load(); }

private:
    // A reference held for the duration of the call.
    [[nodiscard]] std::shared_ptr<State> referencedState() const
    {
        if (!mValid.load()) {
            throw std::runtime_error(errors::invalidFutureState);
        }
        return mState;
    }

    std::shared_ptr<State> mState;
    std::atomic<bool> mValid{false};
};

namespace detail {

template <class T>
T SharedFutureState<T>::get()
{
    std::unique_lock lock(mMutex);
    if (mRetrieved || mContinuation) {
        throw std::runtime_error(errors::futureAlreadyRetrieved);
    }
    mRetrieved = true;
    mCondition.wait(lock, [this] { return mStatus != FutureStatus::Pending; });
    switch (mStatus) {
    case FutureStatus::Value: {
        T value = std::move(std::get<T>(mResult));
        mResult = std::monostate{};
        return value;
    }
    case FutureStatus::Exception: {
        const std::exception_ptr error = std::exchange(std::get<std::exception_ptr>(mResult), nullptr);
        mResult = std::monostate{};
        std::rethrow_exception(error);
    }
    case FutureStatus::Cancelled: throw std::runtime_error(errors::futureCancelled);
    default: throw std::runtime_error(errors::invalidFutureStatus);
    }
}

template <class T>
void SharedFutureState<T>::wait()
{
    std::unique_lock lock(mMutex);
    mCondition.wait(lock, [this] { return mStatus != FutureStatus::Pending; });
}

template <class T>
void SharedFutureState<T>::setValue(T value)
{
    std::unique_lock lock(mMutex);
    if (mStatus == FutureStatus::Cancelled) {
        return;
    }
    if (mStatus != FutureStatus::Pending) {
        throw std::runtime_error(errors::promiseAlreadyResolved);
    }
    mResult.template emplace<T>(std::move(value));
    mStatus = FutureStatus::Value;
    finishResolution(lock);
}

template <class T>
void SharedFutureState<T>::setException(std::exception_ptr error)
{
    std::unique_lock lock(mMutex);
    if (mStatus == FutureStatus::Cancelled) {
        return;
    }
    if (mStatus != FutureStatus::Pending) {
        throw std::runtime_error(errors::promiseAlreadyResolved);
    }
    mResult.template emplace<std::exception_ptr>(std::move(error));
    mStatus = FutureStatus::Exception;
    finishResolution(lock);
}

template <class T>
void SharedFutureState<T>::cancel()
{
    std::unique_lock lock(mMutex);
    if (mStatus != FutureStatus::Pending) {
        return;
    }
    mStatus = FutureStatus::Cancelled;
    finishResolution(lock);
}

template <class T>
void SharedFutureState<T>::setContinuation(Continuation continuation)
{
    std::unique_lock lock(mMutex);
    if (mRetrieved || mContinuation) {
        throw std::runtime_error(errors::futureAlreadyRetrieved);
    }
    mContinuation = std::make_unique<Continuation>(std::move(continuation));
    if (mStatus != FutureStatus::Pending) {
        finishResolution(lock);
    }
}

template <class T>
FutureStatus SharedFutureState<T>::status() const
{
    const std::lock_guard lock(mMutex);
    return mStatus;
}

template <class T>
void SharedFutureState<T>::finishResolution(std::unique_lock<std::mutex>& lock)
{
    // Waiters are woken on every path, also when the continuation throws.
    struct WakeWaiters {
        std::condition_variable& condition;
        ~WakeWaiters() { condition.notify_all(); }
    } wakeWaiters{mCondition};

    if (!mContinuation) {
        lock.unlock();
        return;
    }
    std::unique_ptr<Continuation> continuation = std::move(mContinuation);
    mRetrieved = false;
    lock.unlock();
    {
        Future<T> future(this->shared_from_this());
        (*continuation)(std::move(future));
    }
    continuation.reset();
}

} // namespace detail

} // namespace tolvar
