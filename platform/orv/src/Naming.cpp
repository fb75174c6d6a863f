// Naming.cpp - texts of metamodel objects for the core's error messages.
#include "Naming.hpp"

#include <orv/meta/Class.hpp>
#include <orv/meta/Property.hpp>

#include <basvik/core/except/detail/Utf.hpp>

namespace orv::detail {

std::string narrow(const std::u16string& text) { return basvik::core::except::detail::toUtf8(text); }

std::u16string widen(const std::string& text) { return basvik::core::except::detail::toUtf16(text); }

std::string describe(const meta::Property& property) {
    return property.get() ? "'" + narrow(property->getName()) + "'" : "<empty>";
}

std::string describeClassOf(const ModelElement::Impl& element) {
    const meta::Class& metaClass = element.getMetaClass();
    return metaClass.get() ? "'" + narrow(metaClass->getQualifiedName()) + "'" : "<no class>";
}

std::u16string qualifiedNameOf(const meta::Type& type) { return type.get() ? type->getQualifiedName() : std::u16string(); }

} // namespace orv::detail
