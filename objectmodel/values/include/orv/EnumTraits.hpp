// EnumTraits.hpp - what the typed-value layer needs to know of an enumeration.
//
// An enumeration that values, primitive collections and property serialisers serve specialises
// EnumTraits with the name its type is registered under in the metamodel registry:
//
//   template <> struct orv::EnumTraits<pkg::Colour> {
//       static constexpr std::string_view qualifiedName = "pkg.Colour";
//   };
//
// Its enumerators are 32-bit signed values; in a value's 64-bit cell they are sign-extended.
#pragma once

#include <concepts>
#include <cstdint>
#include <string_view>
#include <type_traits>

namespace orv {

template <class E>
struct EnumTraits;

/// An enumeration with 32-bit signed values whose registered type name is known.
template <class E>
concept RegisteredEnum = std::is_enum_v<E> && std::same_as<std::underlying_type_t<E>, std::int32_t> && requires {
    { EnumTraits<E>::qualifiedName } -> std::convertible_to<std::string_view>;
};

} // namespace orv
