// TypeQueries.hpp - questions about metamodel types.
#pragma once

#include <orv/meta/MetaHandles.hpp>

namespace orv::internal {

/// Whether `type` is an enumeration (false for an empty handle).
bool isEnumType(const meta::Type& type) noexcept;

} // namespace orv::internal
