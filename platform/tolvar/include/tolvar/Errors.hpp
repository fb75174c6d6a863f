// Errors.hpp - the texts of the messaging library's own failures, all std::runtime_error.
#pragma once

namespace tolvar::errors {

inline constexpr const char* invalidFutureState = "Future state isn't valid!";
inline constexpr const char* futureAlreadyRetrieved =
    "Future already returned it's value or has an associated continuation.";
inline constexpr const char* futureCancelled = "Future has been cancelled.";
inline constexpr const char* invalidFutureStatus = "Invalid Future state reached.";
inline constexpr const char* promiseAlreadyResolved = "Promise already resolved.";
inline constexpr const char* outOfMemory = "Out of memory!";

} // namespace tolvar::errors
