// StandardTypes.hpp - the process-wide caches of the standard primitive types.
//
// Callers fill an empty cache with the registry's type and read it without a lock afterwards:
//   if (!StandardTypes::realMeta) StandardTypes::realMeta = internal::getPrimitiveTypeFromMetaRegistry(u"Real");
// Filling is safe from any thread: the first filling wins and later ones are dropped, so a cache
// never changes once it holds a type.
#pragma once

#include <orv/meta/MetaHandles.hpp>
#include <orv/meta/Type.hpp>

#include <atomic>
#include <string>

namespace orv::meta {

class CachedType {
public:
    constexpr CachedType() noexcept = default;
    CachedType(const CachedType&) = delete;
    CachedType& operator=(const CachedType&) = delete;

    explicit operator bool() const noexcept { return get() != nullptr; }
    TypeImpl* get() const noexcept { return m_impl.load(std::memory_order_acquire); }
    /// A handle of the cached type (its own reference), or an empty one.
    Type type() const { return Type(get()); }
    operator Type() const { return type(); }

    /// Fills an empty cache with `fill`; a cache that holds a type keeps it.
    CachedType& operator=(const Type& fill);

private:
    std::atomic<TypeImpl*> m_impl{nullptr};
};

struct StandardTypes {
    static CachedType realMeta;
    static CachedType booleanMeta;
    static CachedType stringMeta;
    static CachedType uinteger64Meta;
    static CachedType integerMeta;
};

namespace internal {

/// The registry's primitive type of this name ("Real", "Boolean", "String", "UInteger64",
/// "Integer"), or an empty handle.
PrimitiveType getPrimitiveTypeFromMetaRegistry(const std::u16string& name);

} // namespace internal

} // namespace orv::meta
