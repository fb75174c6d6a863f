// Errors.cpp - the core's raising helpers.
#include <orv/FrameworkError.hpp>
#include <orv/detail/Errors.hpp>

#include <string>

namespace orv::detail {

// Raises `FrameworkError` for an empty handle, with `what` set into a sentence, or for a frozen
// model, with `what` as the whole message.
void throwEmptyHandle(const char* what) {
    throw FrameworkError(FrameworkError::Kind::EmptyHandle, std::string("empty ") + what + " handle used");
}

void throwFrozen(const char* what) { throw FrameworkError(FrameworkError::Kind::ModelFrozen, what); }

} // namespace orv::detail
