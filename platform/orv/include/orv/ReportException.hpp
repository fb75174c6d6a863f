// ReportException.hpp - raises a catalogue message as the exception library's exception.
#pragma once

#include <basvik/core/except/Exception.hpp>

#include <exception>

namespace orv {

/// Throws basvik::core::except::Exception<M, std::exception, void> holding a copy of `message`.
/// Logs nothing; never returns.
template <class M>
[[noreturn]] void reportException(const M& message) {
    throw basvik::core::except::Exception<M, std::exception, void>(message);
}

} // namespace orv
