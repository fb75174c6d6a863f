// Naming.hpp - texts of metamodel objects for the core's error messages (internal).
#pragma once

#include <orv/ModelElement.hpp>
#include <orv/meta/MetaHandles.hpp>

#include <string>

namespace orv::detail {

/// UTF-8 form of a UTF-16 text.
std::string narrow(const std::u16string& text);
/// ASCII text widened to UTF-16.
std::u16string widen(const std::string& text);
/// The text in single quotes.
std::string quoted(const std::string& text);
/// "'name'" of a property, "<empty>" for an empty handle.
std::string describe(const meta::Property& property);
/// "'qualified.Name'" of an element's class.
std::string describeClassOf(const ModelElement::Impl& element);
/// The qualified name of a type, empty for an empty handle.
std::u16string qualifiedNameOf(const meta::Type& type);

} // namespace orv::detail
