// ChangeStorage.cpp - the base bodies of change records and storages.
#include <orv/ChangeStorage.hpp>
#include <orv/FrameworkError.hpp>
#include <orv/ModelImpl.hpp>
#include <orv/Value.hpp>
#include <orv/meta/Class.hpp>
#include <orv/meta/Property.hpp>

#include "Naming.hpp"

namespace orv {

Model ModelElement::Impl::Changes::getModel() const { return m_model ? m_model->getHandle() : Model(); }

meta::Class ModelElement::Impl::Changes::getMetaClass() const { return meta::Class(m_class); }

void ModelElement::Impl::Storage::setOldContainer(const ModelElement& container, const meta::Property& property) {
    m_oldContainer = container;
    m_oldContainerProperty = property;
}

bool ModelElement::Impl::Storage::hasOldContainer(const ModelElement::Impl& element) const noexcept {
    return element.m_container == m_oldContainer.get() && element.m_containingProperty == m_oldContainerProperty.get();
}

Value ModelElement::Impl::Storage::getOldValue(const meta::Property& property, const ReflectionPrivateTag&) const {
    const meta::Class metaClass = getMetaClass();
    if (!property.get() || !metaClass.get() || !metaClass->hasProperty(property.get())) {
        throw FrameworkError(FrameworkError::Kind::UnknownProperty, "getOldValue: " + detail::describe(property) +
                                                                        " is not a property of the storage's class");
    }
    if (!m_element) {
        // A storage made outside the change recorder knows no element to read: no old value.
        Value none{ValueMeta(property)};
        none.kind = Value::EMPTY;
        return none;
    }
    // The property's bit is clear: it was not changed, so its old value is its current one.
    return m_element->getPropertyValue(property, ModelElement::Impl::NO_PROXY_RESOLVE);
}

} // namespace orv
