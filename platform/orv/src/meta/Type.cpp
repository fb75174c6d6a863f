// Type.cpp - metamodel types: Type, StructuredType, Class and PrimitiveType.
#include <orv/FrameworkError.hpp>
#include <orv/meta/Class.hpp>
#include <orv/meta/MetaRegistry.hpp>
#include <orv/meta/Package.hpp>
#include <orv/meta/PrimitiveType.hpp>
#include <orv/meta/Property.hpp>

#include <algorithm>

namespace orv::meta {

// ---- Type --------------------------------------------------------------------------------------------

TypeImpl::TypeImpl(const Model& model, const boost::uuids::uuid& uuid, std::u16string name,
                   std::u16string qualifiedName)
    : NamedElementImpl(model, uuid, std::move(name)), m_qualifiedName(std::move(qualifiedName)) {}

// A qualified name given at construction wins. Otherwise it is built from the inside out: for type
// "Color" in package "shapes" within "app", it grows from "Color" to "shapes.Color" to
// "app.shapes.Color". Packages without a name add neither text nor a dot. The result is computed
// on each call, so it follows later renames and moves.
std::u16string TypeImpl::getQualifiedName() const {
    if (!m_qualifiedName.empty()) {
        return m_qualifiedName;
    }
    std::u16string qualified = getName();
    for (const PackageImpl* package = m_owningPackage; package; package = package->getParentPackageImpl()) {
        if (!package->getName().empty()) {
            qualified = package->getName() + u"." + qualified;
        }
    }
    return qualified;
}

Package TypeImpl::getOwningPackage() const { return Package(m_owningPackage); }

// Keeps both sides of the link in step: the type leaves the old package's list, enters the new
// one's, and then its own pointer changes. An empty handle only detaches the type.
void TypeImpl::setOwningPackage(const Package& package) {
    PackageImpl* target = package.get();
    if (target == m_owningPackage) {
        return;
    }
    if (m_owningPackage) {
        m_owningPackage->removeType(this);
    }
    if (target) {
        target->addType(this);
    }
    change(m_owningPackage, target);
}

// ---- StructuredType ----------------------------------------------------------------------------------

PropertyImpl* StructuredTypeImpl::findPropertyByIndex(unsigned long index) const noexcept {
    // Index 0 never identifies a property, so one whose index is 0 cannot be found this way.
    if (index == 0) {
        return nullptr;
    }
    // The search starts at this type and climbs through the supertypes, so if an index occurs
    // twice the most derived property is returned.
    for (const StructuredTypeImpl* type = this; type; type = type->getSuperType()) {
        for (const Property& property : type->m_properties) {
            if (property->getIndex() == index) {
                return property.get();
            }
        }
    }
    return nullptr;
}

Property StructuredTypeImpl::propertyOfIndex(unsigned long index) const { return Property(findPropertyByIndex(index)); }

// Searches from this type upwards, so a property declared here hides an inherited one of the same
// name. An empty handle means that no type in the chain has the name.
Property StructuredTypeImpl::getPropertyByName(const std::u16string& name) const {
    for (const StructuredTypeImpl* type = this; type; type = type->getSuperType()) {
        for (const Property& property : type->m_properties) {
            if (property->getName() == name) {
                return property;
            }
        }
    }
    return Property();
}

// Returns the highest index in the chain, not the number of properties: own indexes 4 and 6 with
// inherited indexes 1 and 2 give 6. Without properties the result is 0.
unsigned long StructuredTypeImpl::getPropertyCount() const noexcept {
    unsigned long count = 0;
    for (const StructuredTypeImpl* type = this; type; type = type->getSuperType()) {
        for (const Property& property : type->m_properties) {
            count = std::max(count, property->getIndex());
        }
    }
    return count;
}

// Looks for the property's owner among this type and its supertypes instead of searching their
// property lists, so the cost depends on the depth of the chain alone. A property without an owner
// gives false.
bool StructuredTypeImpl::hasProperty(const PropertyImpl* property) const noexcept {
    if (!property) {
        return false;
    }
    for (const StructuredTypeImpl* type = this; type; type = type->getSuperType()) {
        if (property->getOwningTypeImpl() == type) {
            return true;
        }
    }
    return false;
}

// Does only the type's half of the link. PropertyImpl::setOwningType calls it and sets the back
// pointer; calling it alone would leave hasProperty false for a listed property.
void StructuredTypeImpl::addProperty(PropertyImpl* property) {
    std::vector<Property> properties = m_properties;
    properties.emplace_back(property);
    change(m_properties, std::move(properties));
}

// Builds a filtered copy and hands it to change as a whole; the remaining properties keep their
// order.
void StructuredTypeImpl::removeProperty(PropertyImpl* property) {
    std::vector<Property> properties;
    std::copy_if(m_properties.begin(), m_properties.end(), std::back_inserter(properties),
                 [property](const Property& held) { return held.get() != property; });
    change(m_properties, std::move(properties));
}

void StructuredTypeImpl::basicDisassociateAll() { m_properties.clear(); }

// ---- Class -------------------------------------------------------------------------------------------

ClassImpl::ClassImpl(const Model& model, const boost::uuids::uuid& uuid, std::u16string name,
                     std::u16string qualifiedName, bool isAbstract)
    : StructuredTypeImpl(model, uuid, std::move(name), std::move(qualifiedName)), m_abstract(isAbstract) {}

const Class& ClassImpl::getMetaClass() const { return MetaRegistry::getInstance()->getCoreClasses().classClass; }

void ClassImpl::setSuperclass(const Class& superclass) {
    // isKindOf counts the class itself, so this refuses both a class as its own superclass and
    // longer cycles. With Cat below Animal, making Cat the superclass of Animal asks whether Cat
    // is an Animal, and throws. An empty handle passes and makes this a root class.
    if (superclass.get() && superclass->isKindOf(this)) {
        throw FrameworkError(FrameworkError::Kind::InvalidArgument, "a class cannot be its own superclass");
    }
    change(m_superclass, superclass);
}

bool ClassImpl::isKindOf(const Type& type) const { return isKindOf(type.get()); }

// Compares object identity, not names, so two classes with equal names are different kinds. The
// walk ends because setSuperclass lets no cycle arise.
bool ClassImpl::isKindOf(const TypeImpl* type) const noexcept {
    if (!type) {
        return false;
    }
    for (const ClassImpl* metaClass = this; metaClass; metaClass = metaClass->m_superclass.get()) {
        if (metaClass == type) {
            return true;
        }
    }
    return false;
}

// Destroys the class's own properties before the class; inherited ones belong to the superclass
// and are left alone.
void ClassImpl::doDestroy(bool disassociateIncoming, bool announce) {
    // A copy of the list, so that the loop is not affected if destroying a property alters the
    // original.
    const std::vector<Property> properties = getProperties();
    for (const Property& property : properties) {
        property->destroyRecursively(disassociateIncoming, false, announce);
    }
    StructuredTypeImpl::doDestroy(disassociateIncoming, announce);
}

// Extends the base version, which clears the property list, by dropping the superclass handle as
// well.
void ClassImpl::basicDisassociateAll() {
    StructuredTypeImpl::basicDisassociateAll();
    m_superclass.reset();
}

// ---- PrimitiveType -------------------------------------------------------------------------------------

PrimitiveTypeImpl::PrimitiveTypeImpl(const Model& model, const boost::uuids::uuid& uuid, std::u16string name)
    : TypeImpl(model, uuid, name, name) {}

const Class& PrimitiveTypeImpl::getMetaClass() const {
    return MetaRegistry::getInstance()->getCoreClasses().primitiveType;
}

} // namespace orv::meta
