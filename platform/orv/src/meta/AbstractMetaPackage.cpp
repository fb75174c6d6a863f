// AbstractMetaPackage.cpp - creating metamodel objects in the registry's model.
#include <orv/FrameworkError.hpp>
#include <orv/meta/AbstractMetaPackage.hpp>
#include <orv/meta/Class.hpp>
#include <orv/meta/Enum.hpp>
#include <orv/meta/MetaRegistry.hpp>
#include <orv/meta/Package.hpp>
#include <orv/meta/Property.hpp>

#include "../CreateElement.hpp"
#include "../Naming.hpp"

#include <boost/uuid/nil_generator.hpp>
#include <boost/uuid/string_generator.hpp>

namespace orv::meta {

namespace {

// Turns the parser's own exception for malformed text into a FrameworkError that quotes the input,
// so callers of the create methods see one error type.
boost::uuids::uuid parseUuid(const std::string& text) {
    try {
        return boost::uuids::string_generator()(text);
    } catch (const std::exception&) {
        throw FrameworkError(FrameworkError::Kind::InvalidArgument,
                             orv::detail::quoted(text) + " is not the text of a UUID");
    }
}

} // namespace

// The registry's model is fetched once, and every create method below passes this same m_model on.
AbstractMetaPackage::AbstractMetaPackage() : m_model(MetaRegistry::getInstance()->getModel()) {}

AbstractMetaPackage::~AbstractMetaPackage() = default;

// Packages take no UUID from the caller: each is created with the nil one, and name and URI are
// set afterwards through the setters.
Package AbstractMetaPackage::createPackage(const std::u16string& name, const std::u16string& uri) {
    Package package = Package::create(m_model, boost::uuids::nil_uuid());
    package->setName(name);
    package->setUri(uri);
    return package;
}

// The UUID text is parsed while the arguments are evaluated, so a malformed one throws before
// createElement() runs. This holds for properties, enums and literals too. The qualified name
// arrives as a narrow string and is widened to match the UTF-16 name.
Class AbstractMetaPackage::createClass(const std::u16string& name, const std::string& qualifiedName, bool isAbstract,
                                       const std::string& uuid) {
    return orv::detail::createElement<Class, ClassImpl>(m_model, parseUuid(uuid), name,
                                                        orv::detail::widen(qualifiedName), isAbstract);
}

Property AbstractMetaPackage::createProperty(const std::u16string& name, ValueFlags valueFlags, bool containment,
                                             const std::string& uuid) {
    return orv::detail::createElement<Property, PropertyImpl>(m_model, parseUuid(uuid), name, valueFlags, containment);
}

Enum AbstractMetaPackage::createEnum(const std::u16string& name, const std::string& uuid) {
    return orv::detail::createElement<Enum, EnumImpl>(m_model, parseUuid(uuid), name);
}

// The call takes the literal's number but no enum, so the caller has to relate the two.
EnumLiteral AbstractMetaPackage::createEnumLiteral(const std::u16string& name, std::int32_t value,
                                                   const std::string& uuid) {
    return orv::detail::createElement<EnumLiteral, EnumLiteralImpl>(m_model, parseUuid(uuid), name, value);
}

// createProperty() takes no index, so it is assigned in this separate step once the property
// exists. The handle is dereferenced unchecked and must not be empty.
void AbstractMetaPackage::setPropertyIndex(const Property& property, unsigned long index) { property->setIndex(index); }

} // namespace orv::meta
