// Errors.hpp - raising the core's FrameworkError from inline code without including its header.
#pragma once

namespace orv::detail {

/// Raises FrameworkError (EmptyHandle) naming what was empty.
[[noreturn]] void throwEmptyHandle(const char* what);
/// Raises FrameworkError (ModelFrozen).
[[noreturn]] void throwFrozen(const char* what);

} // namespace orv::detail
