// Naming.cpp - texts of metamodel objects for the core's error messages.
#include "Naming.hpp"

#include <orv/meta/Class.hpp>
#include <orv/meta/Property.hpp>

#include <basvik/core/except/detail/Utf.hpp>

namespace orv::detail {

std::string narrow(const std::u16string& text) { return basvik::core::except::detail::toUtf8(text); }

std::u16string widen(const std::string& text) { return basvik::core::except::detail::toUtf16(text); }

std::string quoted(const std::string& text) {
    // Built by appending: GCC 12 warns falsely (-Wrestrict) about "'" + text + "'" at -O3.
    std::string result;
    result.reserve(text.size() + 2);
    result.push_back('\'');
    result.append(text);
    result.push_back('\'');
    return result;
}

std::string describe(const meta::Property& property) {
    return property.get() ? quoted(narrow(property->getName())) : std::string("<empty>");
}

std::string describeClassOf(const ModelElement::Impl& element) {
    const meta::Class& metaClass = element.getMetaClass();
    return metaClass.get() ? quoted(narrow(metaClass->getQualifiedName())) : std::string("<no class>");
}

std::u16string qualifiedNameOf(const meta::Type& type) {
    return type.get() ? type->getQualifiedName() : std::u16string();
}

} // namespace orv::detail
