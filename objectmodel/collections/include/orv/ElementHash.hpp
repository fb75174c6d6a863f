// ElementHash.hpp - std::hash of element handles, for the unordered element collections.
//
// An element handle hashes to 0 when empty and otherwise to the framework's hash of its element's
// 16-byte UUID (orv::services::hashers::ORVHasher). Handles compare equal when they hold the same
// implementation (orv::ModelElement's operator==), so two elements that carry the same UUID, such
// as elements created without identity (the nil UUID), share a bucket and stay two elements.
// Applies to every element handle class (orv::internal::ElementHandle), orv::ModelElement included.
#pragma once

#include <orv/ModelElement.hpp>
#include <orv/detail/ValueTraits.hpp>
#include <orv/services/hashers/ORVHasher.hpp>

#include <cstddef>
#include <functional>

namespace orv {

/// The hash of an element handle (see the top of this file).
inline std::size_t hashElement(const ModelElement& element) noexcept {
    const ModelElement::Impl* impl = element.get();
    return impl ? static_cast<std::size_t>(services::hashers::ORVHasher()(impl->getUuid())) : 0;
}

} // namespace orv

template <orv::internal::ElementHandle T>
struct std::hash<T> {
    std::size_t operator()(const T& element) const noexcept { return orv::hashElement(element); }
};
