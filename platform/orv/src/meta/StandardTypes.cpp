// StandardTypes.cpp - the caches of the standard primitive types.
#include <orv/detail/TypeQueries.hpp>
#include <orv/meta/Enum.hpp>
#include <orv/meta/MetaRegistry.hpp>
#include <orv/meta/PrimitiveType.hpp>
#include <orv/meta/StandardTypes.hpp>

namespace orv::meta {

// Provides cache slots for five primitive types, together with a lookup of primitive types by name
// and a test for enumerations. Assigning to a slot fills it only while it is empty, so the first
// type stored stays and later assignments have no effect.
CachedType StandardTypes::realMeta;
CachedType StandardTypes::booleanMeta;
CachedType StandardTypes::stringMeta;
CachedType StandardTypes::uinteger64Meta;
CachedType StandardTypes::integerMeta;

CachedType& CachedType::operator=(const Type& fill) {
    TypeImpl* filling = fill.get();
    if (!filling || get()) {
        return *this;
    }
    // The reference is counted before the pointer is published, so no thread sees an uncounted
    // one. If two threads both find the slot empty, one exchange succeeds and the other thread
    // gives its reference back.
    filling->addRef();
    TypeImpl* expected = nullptr;
    if (!m_impl.compare_exchange_strong(expected, filling, std::memory_order_acq_rel)) {
        filling->removeRef();
    }
    return *this;
}

namespace internal {

PrimitiveType getPrimitiveTypeFromMetaRegistry(const std::u16string& name) {
    return MetaRegistry::getInstance()->getPrimitiveType(name);
}

} // namespace internal

} // namespace orv::meta

namespace orv::internal {

// An empty handle gives false, as dynamic_cast of a null pointer is null.
bool isEnumType(const meta::Type& type) noexcept { return dynamic_cast<const meta::EnumImpl*>(type.get()) != nullptr; }

} // namespace orv::internal
