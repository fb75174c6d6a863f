// TypedValue.cpp - the out-of-line parts of the typed-value layer: type lookups, the
// incompatibility error, and the instances of the typed operations compiled once.
#include <orv/ReportException.hpp>
#include <orv/TypedValue.hpp>
#include <orv/messages/Messages.hpp>
#include <orv/meta/MetaRegistry.hpp>
#include <orv/meta/Type.hpp>

namespace orv {

namespace internal {

void raiseIncompatibleType(const Value& value) {
    reportException(
        messages::CannotCastIncompatibleTypes(value.type.get() ? value.type->getQualifiedName() : std::u16string()));
}

const meta::TypeImpl* fillStandardType(meta::CachedType& cache, const char16_t* name) {
    // The first filling wins; a cache that another thread filled meanwhile keeps its type.
    cache = meta::internal::getPrimitiveTypeFromMetaRegistry(name);
    return cache.get();
}

bool isRegisteredType(const meta::Type& type, std::string_view qualifiedName) {
    return type.get() && meta::MetaRegistry::getInstance()->getType(qualifiedName).get() == type.get();
}

bool isClassType(const meta::Type& type) {
    return type.get() && type->getMetaClass()->isKindOf(meta::Class::metaClass());
}

} // namespace internal

template void Value::checkCompatible<double>() const;
template void Value::checkCompatible<bool>() const;
template void Value::checkCompatible<std::u16string>() const;
template void Value::checkCompatible<unsigned long>() const;
template void Value::checkCompatible<ModelElement>() const;
template std::u16string Value::getValue<std::u16string>() const;
template unsigned long Value::getValue<unsigned long>() const;
template ModelElement Value::getValue<ModelElement>() const;

} // namespace orv
