// ValueTraits.hpp - what the typed-value layer knows of each value type X.
//
// ValueTraits<X> says when a Value may be read as X (accepts), how its payload is read (read: the
// payload's value, or X's default without payload) and, for the types that have a function set
// (the payload types of single values and of unmanaged enumeration collections), how a payload
// is hashed. The types:
//   double, bool, std::u16string   single values of the standard types "Real", "Boolean", "String"
//   unsigned long                  single values of "UInteger64" or of any enumeration
//   an element handle class T      empty or single values whose type is T's class or derives from it,
//                                  holding no element or one of that class (orv::ModelElement
//                                  included: every element class)
//   an enumeration E               single values of E's registered type, held in an unsigned long cell
//   boost::optional<E>             empty or single values of E's registered type
//   std::vector<E>, std::set<E>    unmanaged sequence or set values of E's registered type
// Every test of a type is an identity test of the type object, never a comparison of names.
#pragma once

#include <orv/EnumTraits.hpp>
#include <orv/ModelElement.hpp>
#include <orv/Value.hpp>
#include <orv/detail/Hashing.hpp>
#include <orv/detail/TypeQueries.hpp>
#include <orv/meta/Class.hpp>
#include <orv/meta/StandardTypes.hpp>
#include <orv/services/hashers/ORVHasher.hpp>

#include <boost/optional.hpp>

#include <concepts>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace orv::internal {

static_assert(sizeof(unsigned long) == 8, "value cells hold 64-bit integers");

/// An element handle class: a ModelElement without fields of its own, with its class at hand.
template <class T>
concept ElementHandle = std::derived_from<T, ModelElement> && sizeof(T) == sizeof(ModelElement) &&
                        std::is_standard_layout_v<T> && requires {
                            { T::metaClass() } -> std::convertible_to<const meta::Class&>;
                        };

/// The 64-bit cell of an enumeration value: its 32-bit value sign-extended.
template <RegisteredEnum E>
constexpr unsigned long enumCell(E value) noexcept {
    return static_cast<unsigned long>(static_cast<std::int64_t>(static_cast<std::int32_t>(value)));
}
/// The enumeration value of a cell: its low 32 bits.
template <RegisteredEnum E>
constexpr E enumFromCell(unsigned long cell) noexcept {
    return static_cast<E>(static_cast<std::int32_t>(static_cast<std::uint32_t>(cell)));
}

/// Raises "CannotCastIncompatibleTypes" naming the value's type (an empty name for a value
/// without type).
[[noreturn]] void raiseIncompatibleType(const Value& value);
/// Fills an empty standard-type cache from the registry; the cached type, null if the registry
/// has none of that name.
const meta::TypeImpl* fillStandardType(meta::CachedType& cache, const char16_t* name);
/// Whether `type` is the type registered under `qualifiedName` (looked up on every call).
bool isRegisteredType(const meta::Type& type, std::string_view qualifiedName);
/// Whether the type object is itself a class (its metaclass is a kind of orv.meta.Class).
bool isClassType(const meta::Type& type);

/// Whether `type` is the standard type held by `cache` (filled first when empty).
inline bool isStandardType(const meta::Type& type, meta::CachedType& cache, const char16_t* name) {
    const meta::TypeImpl* standard = cache.get();
    if (!standard) {
        standard = fillStandardType(cache, name);
    }
    return standard && type.get() == standard;
}

/// Whether `type` is a class that is `metaClass` or derives from it.
inline bool isClassKindOf(const meta::Type& type, const meta::Class& metaClass) {
    const auto* typeClass = dynamic_cast<const meta::ClassImpl*>(type.get());
    return typeClass && typeClass->isKindOf(metaClass);
}

/// The payload's X, or X's default when there is none.
template <class X>
X payloadOr(const Value& value, X fallback = X()) {
    return value.payload ? *static_cast<const X*>(value.payload) : std::move(fallback);
}

template <class X>
struct ValueTraits; // not defined: X is no value type of the typed-value layer

template <class X>
concept HasFunctionSet = requires(const X& x) {
    { ValueTraits<X>::hash(x) } -> std::same_as<unsigned long>;
};

template <>
struct ValueTraits<double> {
    static bool accepts(const Value& value) {
        return value.kind == Value::SINGLE && isStandardType(value.type, meta::StandardTypes::realMeta, u"Real");
    }
    static double read(const Value& value) { return payloadOr<double>(value); }
    static unsigned long hash(const double& x) noexcept { return hashOfDouble(x); }
};

template <>
struct ValueTraits<bool> {
    static bool accepts(const Value& value) {
        return value.kind == Value::SINGLE && isStandardType(value.type, meta::StandardTypes::booleanMeta, u"Boolean");
    }
    static bool read(const Value& value) { return payloadOr<bool>(value); }
    static unsigned long hash(const bool& x) noexcept { return x ? 1 : 0; }
};

template <>
struct ValueTraits<std::u16string> {
    static bool accepts(const Value& value) {
        return value.kind == Value::SINGLE && isStandardType(value.type, meta::StandardTypes::stringMeta, u"String");
    }
    static std::u16string read(const Value& value) { return payloadOr<std::u16string>(value); }
    static unsigned long hash(const std::u16string& x) noexcept { return hashOfText(x); }
};

template <>
struct ValueTraits<unsigned long> {
    static bool accepts(const Value& value) {
        return value.kind == Value::SINGLE &&
               (isStandardType(value.type, meta::StandardTypes::uinteger64Meta, u"UInteger64") ||
                internal::isEnumType(value.type));
    }
    static unsigned long read(const Value& value) { return payloadOr<unsigned long>(value); }
    static unsigned long hash(const unsigned long& x) noexcept { return x; }
};

/// Whether the element a value's cell holds, if any, is of `metaClass` or derives from it.
inline bool holdsKindOf(const Value& value, const meta::Class& metaClass) {
    const ModelElement::Impl* element =
        value.payload ? static_cast<const ModelElement*>(value.payload)->get() : nullptr;
    if (!element) {
        return true;
    }
    const meta::ClassImpl* held = element->getMetaClass().get();
    return held && held->isKindOf(metaClass.get());
}

template <ElementHandle T>
struct ValueTraits<T> {
    /// Whether the value's type names T's class or one derived from it (what the value says of itself).
    static bool acceptsType(const Value& value) {
        return value.kind <= Value::SINGLE && isClassKindOf(value.type, T::metaClass());
    }
    /// The type test, and the element held, if any, is of T's class too: its own class decides, so
    /// that a handle of class T never holds an element of another class, whatever the type says.
    static bool accepts(const Value& value) {
        if constexpr (std::is_same_v<T, ModelElement>) {
            return acceptsType(value);
        } else {
            return acceptsType(value) && holdsKindOf(value, T::metaClass());
        }
    }
    static T read(const Value& value) { return payloadOr<T>(value); }
    /// 0 for an empty handle; otherwise the framework's hash of the element's UUID (the element is
    /// told apart by identity, but two elements without identity hash alike).
    static unsigned long hash(const T& x) noexcept {
        const ModelElement::Impl* element = static_cast<const ModelElement&>(x).get();
        return element ? services::hashers::ORVHasher()(element->getUuid()) : 0;
    }
};

template <RegisteredEnum E>
struct ValueTraits<E> {
    static bool accepts(const Value& value) {
        return value.kind == Value::SINGLE && isRegisteredType(value.type, EnumTraits<E>::qualifiedName);
    }
    static E read(const Value& value) { return enumFromCell<E>(payloadOr<unsigned long>(value)); }
};

template <RegisteredEnum E>
struct ValueTraits<boost::optional<E>> {
    static bool accepts(const Value& value) {
        return value.kind <= Value::SINGLE && isRegisteredType(value.type, EnumTraits<E>::qualifiedName);
    }
    static boost::optional<E> read(const Value& value) {
        // Built from a flag and a value, so that no path leaves the optional's storage unwritten
        // (GCC's uninitialised-use analysis cannot tell otherwise).
        const bool present = value.payload != nullptr;
        return boost::make_optional(present, enumFromCell<E>(payloadOr<unsigned long>(value)));
    }
};

/// The hash of enumeration values in the order given: each value's hash is the value itself,
/// sign-extended, folded in with the combine step; no value gives 0.
template <class Container>
unsigned long hashOfEnumValues(const Container& values) noexcept {
    std::uint64_t hash = 0;
    for (const auto& value : values) {
        hash = combineHash(hash, enumCell(value));
    }
    return hash;
}

template <RegisteredEnum E>
struct ValueTraits<std::vector<E>> {
    static constexpr std::int32_t KIND = Value::SEQUENCE;
    static bool accepts(const Value& value) {
        return value.kind == KIND && !value.managed && isRegisteredType(value.type, EnumTraits<E>::qualifiedName);
    }
    static std::vector<E> read(const Value& value) { return payloadOr<std::vector<E>>(value); }
    static unsigned long hash(const std::vector<E>& x) noexcept { return hashOfEnumValues(x); }
};

template <RegisteredEnum E>
struct ValueTraits<std::set<E>> {
    static constexpr std::int32_t KIND = Value::SET;
    static bool accepts(const Value& value) {
        return value.kind == KIND && !value.managed && !isClassType(value.type) &&
               isRegisteredType(value.type, EnumTraits<E>::qualifiedName);
    }
    static std::set<E> read(const Value& value) { return payloadOr<std::set<E>>(value); }
    static unsigned long hash(const std::set<E>& x) noexcept { return hashOfEnumValues(x); }
};

/// The unmanaged collections of enumeration values, which have an extractor.
template <class X>
concept EnumCollection = requires { ValueTraits<X>::KIND; };

} // namespace orv::internal
