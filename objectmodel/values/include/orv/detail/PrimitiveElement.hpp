// PrimitiveElement.hpp - the element types of primitive collections: 64-bit unsigned integers
// (type "UInteger64") and registered enumerations.
//
// A stored value goes out as a single value of the collection's value type (an unsigned long cell,
// an enumeration sign-extended) and comes in through the compatibility test of its element type:
// the 64 bits of the cell for unsigned long, its low 32 bits for an enumeration, 0 without payload.
#pragma once

#include <orv/EnumTraits.hpp>
#include <orv/TypedValue.hpp>
#include <orv/meta/MetaRegistry.hpp>

#include <concepts>

namespace orv::internal {

template <class E>
concept PrimitiveElementType = std::same_as<E, unsigned long> || RegisteredEnum<E>;

template <PrimitiveElementType E>
struct PrimitiveElement;

template <>
struct PrimitiveElement<unsigned long> {
    /// The standard type "UInteger64": one handle for the process, made on first use (from the
    /// standard-type cache, filled first when empty) and released at exit; empty for good when
    /// the registry has no such type.
    static meta::Type valueType();
    static Value toValue(const meta::Type& type, unsigned long value) {
        return makeSingleValue<unsigned long>(type, value);
    }
    static unsigned long fromValue(const Value& value) { return value.getValue<unsigned long>(); }
};

template <RegisteredEnum E>
struct PrimitiveElement<E> {
    /// The enumeration's registered type, looked up on every call; empty when not registered.
    static meta::Type valueType() { return meta::MetaRegistry::getInstance()->getType(EnumTraits<E>::qualifiedName); }
    static Value toValue(const meta::Type& type, E value) { return makeEnumValue(type, value); }
    static E fromValue(const Value& value) { return value.getValue<E>(); }
};

} // namespace orv::internal
