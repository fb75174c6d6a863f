// TypedValue.hpp - the typed operations of orv::Value: compatibility tests, typed reads and the
// value functions (copy, free, compare, hash, split) of each payload type.
//
// The member templates declared in <orv/Value.hpp> are defined here for every type of
// <orv/detail/ValueTraits.hpp>; another type does not compile. A failed test raises
// "CannotCastIncompatibleTypes" with the qualified name of the value's own type; the expected type
// is not named. The value functions follow one contract: a cloner gives null for a null payload, a
// deleter ignores one, a comparator of two payloads compares values when both are present and is
// true exactly when both are absent otherwise; a hasher gives 0 for a null payload.
#pragma once

#include <orv/Value.hpp>
#include <orv/detail/ValueCells.hpp>
#include <orv/detail/ValueTraits.hpp>

#include <string>
#include <vector>

namespace orv {

namespace internal {

template <RegisteredEnum E>
Value makeEnumValue(const meta::Type& type, E value);

} // namespace internal

template <class X>
void Value::checkCompatible() const {
    if (!internal::ValueTraits<X>::accepts(*this)) {
        internal::raiseIncompatibleType(*this);
    }
}

template <class X>
X Value::getValue() const {
    checkCompatible<X>();
    return internal::ValueTraits<X>::read(*this);
}

template <class X>
void* Value::genericCloner(void* payload) {
    static_assert(internal::HasFunctionSet<X>, "no value functions for this type");
    return payload ? internal::newCell<X>(*static_cast<const X*>(payload)) : nullptr;
}

template <class X>
void Value::genericDeleter(void* payload) {
    static_assert(internal::HasFunctionSet<X>, "no value functions for this type");
    internal::deleteCell(static_cast<X*>(payload));
}

template <class X>
bool Value::genericComparator(void* payload, void* other) {
    static_assert(internal::HasFunctionSet<X>, "no value functions for this type");
    if (!payload || !other) {
        return payload == other;
    }
    // Doubles compare as floating-point numbers (a NaN equals nothing, 0.0 equals -0.0); element
    // handles by the element they hold.
    return *static_cast<const X*>(payload) == *static_cast<const X*>(other);
}

template <class X>
unsigned long Value::genericHasher(void* payload) {
    static_assert(internal::HasFunctionSet<X>, "no value functions for this type");
    return payload ? internal::ValueTraits<X>::hash(*static_cast<const X*>(payload)) : 0;
}

/// Splits an unmanaged collection of enumeration values into single values of the collection's
/// type, in the container's order; a collection without payload gives none. A collection whose
/// type is not the enumeration raises "CannotCastIncompatibleTypes" (values made so far are freed).
template <class X>
std::vector<Value> Value::typeMapperBasedExtractor(const Value& collection) {
    static_assert(internal::EnumCollection<X>, "only collections of enumeration values are split");
    std::vector<Value> singles;
    if (!collection.payload) {
        return singles;
    }
    const X& values = *static_cast<const X*>(collection.payload);
    singles.reserve(values.size());
    for (const auto& value : values) {
        singles.push_back(internal::makeEnumValue(collection.type, value));
    }
    return singles;
}

// Compiled once in the library.
extern template void Value::checkCompatible<double>() const;
extern template void Value::checkCompatible<bool>() const;
extern template void Value::checkCompatible<std::u16string>() const;
extern template void Value::checkCompatible<unsigned long>() const;
extern template void Value::checkCompatible<ModelElement>() const;
extern template std::u16string Value::getValue<std::u16string>() const;
extern template unsigned long Value::getValue<unsigned long>() const;
extern template ModelElement Value::getValue<ModelElement>() const;

} // namespace orv

#include <orv/detail/ValueBuilding.hpp>
