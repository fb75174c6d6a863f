// Property.cpp - typed metamodel elements: properties and operations.
#include <orv/meta/MetaRegistry.hpp>
#include <orv/meta/Property.hpp>
#include <orv/meta/Type.hpp>

namespace orv::meta {

// Implements what properties and operations share, a type and value flags, and adds the parts
// peculiar to each. Most setters just pass the field and its new value to change. setOwningType is
// the exception, as it also edits the property lists of the old and new owners, which the lookups
// of StructuredTypeImpl search.
TypedElementImpl::TypedElementImpl(const Model& model, const boost::uuids::uuid& uuid, std::u16string name,
                                   ValueFlags valueFlags)
    : NamedElementImpl(model, uuid, std::move(name)), m_valueFlags(valueFlags) {}

void TypedElementImpl::setType(const Type& type) { change(m_type, type); }

void TypedElementImpl::setIsOrdered(bool ordered) { change(m_ordered, ordered); }

void TypedElementImpl::basicDisassociateAll() { m_type.reset(); }

PropertyImpl::PropertyImpl(const Model& model, const boost::uuids::uuid& uuid, std::u16string name,
                           ValueFlags valueFlags, bool containment)
    : TypedElementImpl(model, uuid, std::move(name), valueFlags), m_containment(containment) {}

const Class& PropertyImpl::getMetaClass() const { return MetaRegistry::getInstance()->getCoreClasses().property; }

void PropertyImpl::setIsUnique(bool unique) { change(m_unique, unique); }

void PropertyImpl::setIsQualificationUnique(bool unique) { change(m_qualificationUnique, unique); }

void PropertyImpl::setDefaultValue(const boost::optional<std::u16string>& defaultValue) {
    change(m_defaultValue, defaultValue);
}

// Indexes in use start at 1: findPropertyByIndex treats 0 as no property, and getPropertyCount
// reports the highest index it meets.
void PropertyImpl::setIndex(unsigned long index) { change(m_index, index); }

StructuredType PropertyImpl::getOwningType() const { return StructuredType(m_owningType); }

// Moves the property between owners: out of the old list, into the new one, then the back pointer.
// An empty handle only detaches it.
void PropertyImpl::setOwningType(const StructuredType& owner) {
    StructuredTypeImpl* target = owner.get();
    if (target == m_owningType) {
        return;
    }
    if (m_owningType) {
        m_owningType->removeProperty(this);
    }
    if (target) {
        target->addProperty(this);
    }
    // StructuredTypeImpl::hasProperty relies on this pointer and not on the lists, so it has to
    // change together with them.
    change(m_owningType, target);
}

void PropertyImpl::setForbidsCrossModelAssociation(bool forbids) { change(m_forbidsCrossModelAssociation, forbids); }

// An operation is created with the flag Single; its constructor offers callers no choice of value
// flags.
OperationImpl::OperationImpl(const Model& model, const boost::uuids::uuid& uuid, std::u16string name)
    : TypedElementImpl(model, uuid, std::move(name), ValueFlags::Single) {}

const Class& OperationImpl::getMetaClass() const { return MetaRegistry::getInstance()->getCoreClasses().operation; }

} // namespace orv::meta
