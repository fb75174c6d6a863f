// Reflection.cpp - the base bodies of the reflective operations of ModelElement::Impl.
//
// A generated class handles its own properties and hands everything else here. The core cannot
// read or write an element's fields, so here a many-valued property is served through the
// collection the class hands out for it, and anything else is refused with a FrameworkError that
// names the property and the class.
#include <orv/AbstractOwnedCollection.hpp>
#include <orv/ChangeStorage.hpp>
#include <orv/FrameworkError.hpp>
#include <orv/ModelImpl.hpp>
#include <orv/ReferenceCollection.hpp>
#include <orv/ReportException.hpp>
#include <orv/Value.hpp>
#include <orv/messages/Messages.hpp>
#include <orv/meta/Class.hpp>
#include <orv/meta/Property.hpp>

#include "Naming.hpp"

#include <boost/uuid/uuid_io.hpp>

#include <string>
#include <typeinfo>

namespace orv {

namespace {

using Tag = ModelElement::Impl::ReflectionPrivateTag;

/// The property, checked to be one of the element's class.
const meta::PropertyImpl& ownProperty(const ModelElement::Impl& element, const meta::Property& property,
                                      const char* operation) {
    if (!property.get()) {
        throw FrameworkError(FrameworkError::Kind::EmptyHandle, std::string(operation) + ": empty property handle");
    }
    const meta::ClassImpl* metaClass = element.getMetaClass().get();
    if (!metaClass || !metaClass->hasProperty(property.get())) {
        throw FrameworkError(FrameworkError::Kind::UnknownProperty,
                             std::string(operation) + ": " + detail::describe(property) +
                                 " is not a property of class " + detail::describeClassOf(element));
    }
    return *property.get();
}

[[noreturn]] void refuse(const ModelElement::Impl& element, const meta::Property& property, const char* operation) {
    throw FrameworkError(FrameworkError::Kind::UnsupportedOperation,
                         std::string(operation) + ": class " + detail::describeClassOf(element) +
                             " does not handle its property " + detail::describe(property));
}

/// The live collection that holds a many-valued property, as the class hands it out.
AbstractOwnedCollection& collectionOf(const ModelElement::Impl& element, const meta::Property& property, const Tag& tag,
                                      const char* operation) {
    const Value value = element.getPropertyValue(property, tag);
    const bool collectionValue = value.kind == Value::SEQUENCE || value.kind == Value::SET;
    if (!collectionValue || !value.managed || !value.payload || value.deleter) {
        throw FrameworkError(FrameworkError::Kind::UnsupportedOperation,
                             std::string(operation) + ": class " + detail::describeClassOf(element) +
                                 " hands out no collection for its property " + detail::describe(property));
    }
    return *static_cast<AbstractOwnedCollection*>(value.payload);
}

ReferenceCollection& referencesOf(const ModelElement::Impl& element, const meta::Property& property,
                                  const char* operation) {
    AbstractOwnedCollection& collection =
        collectionOf(element, property, ModelElement::Impl::NO_PROXY_RESOLVE, operation);
    auto* references = dynamic_cast<ReferenceCollection*>(&collection);
    if (!references) {
        refuse(element, property, operation);
    }
    return *references;
}

[[noreturn]] void incompatible(const Value& value) {
    reportException(messages::CannotCastIncompatibleTypes(detail::qualifiedNameOf(value.type)));
}

/// The elements a value holds: none (empty value), one (a single element value, whose payload is
/// a cell holding an element handle), the entries of an element collection, or the elements of an
/// unmanaged collection value split by its extractor.
std::vector<ModelElement> elementsOf(const Value& value) {
    switch (value.kind) {
    case Value::EMPTY:
        return {};
    case Value::SINGLE:
        if (!dynamic_cast<const meta::ClassImpl*>(value.type.get())) {
            incompatible(value);
        }
        if (!value.payload) {
            return {};
        }
        return {*static_cast<const ModelElement*>(value.payload)};
    case Value::SEQUENCE:
    case Value::SET:
        if (value.managed && value.payload && !value.deleter) {
            auto* collection = dynamic_cast<ReferenceCollection*>(static_cast<AbstractOwnedCollection*>(value.payload));
            if (!collection) {
                incompatible(value);
            }
            return collection->getAllValuesAndProxies();
        }
        if (value.extractor) {
            std::vector<ModelElement> elements;
            for (const Value& single : value.extractor(value)) {
                for (ModelElement& element : elementsOf(single)) {
                    elements.push_back(std::move(element));
                }
            }
            return elements;
        }
        incompatible(value);
    default:
        incompatible(value);
    }
}

} // namespace

bool ModelElement::Impl::hasPropertyValue(const meta::Property& property, const ReflectionPrivateTag& tag) const {
    if (!ownProperty(*this, property, "hasPropertyValue").isMany()) {
        refuse(*this, property, "hasPropertyValue");
    }
    return !collectionOf(*this, property, tag, "hasPropertyValue").empty();
}

Value ModelElement::Impl::getPropertyValue(const meta::Property& property, const ReflectionPrivateTag&) const {
    ownProperty(*this, property, "getPropertyValue");
    refuse(*this, property, "getPropertyValue");
}

void ModelElement::Impl::setPropertyValue(const meta::Property& property, const Value& value,
                                          const ReflectionPrivateTag&) {
    if (!ownProperty(*this, property, "setPropertyValue").isMany()) {
        refuse(*this, property, "setPropertyValue");
    }
    AbstractOwnedCollection& target = collectionOf(*this, property, NO_PROXY_RESOLVE, "setPropertyValue");
    const bool fromCollection =
        (value.kind == Value::SEQUENCE || value.kind == Value::SET) && value.managed && value.payload && !value.deleter;
    if (fromCollection && static_cast<AbstractOwnedCollection*>(value.payload) == &target) {
        return;
    }
    if (auto* references = dynamic_cast<ReferenceCollection*>(&target)) {
        const std::vector<ModelElement> elements = elementsOf(value);
        GenericCollectionInterface* adapter = references->getGenericInterface();
        if (!adapter) {
            refuse(*this, property, "setPropertyValue");
        }
        // One transaction level, so that a refused element leaves the collection as it was.
        Transaction replacing = m_model ? m_model->beginTransaction(false) : Transaction();
        adapter->genericClear();
        for (const ModelElement& element : elements) {
            adapter->genericAdd(element);
        }
        if (replacing.isActive()) {
            replacing.commit();
        }
        return;
    }
    // A collection of values: the core knows no interface to their values, so it copies between
    // two collections of the same kind only.
    if (fromCollection) {
        const auto& source = *static_cast<const AbstractOwnedCollection*>(value.payload);
        if (typeid(source) == typeid(target)) {
            target.copyContents(source);
            return;
        }
    }
    if (value.kind == Value::EMPTY && target.empty()) {
        return;
    }
    throw FrameworkError(FrameworkError::Kind::UnsupportedOperation,
                         "setPropertyValue: the core replaces the values of " + detail::describe(property) +
                             " only from a collection of the same kind");
}

Value ModelElement::Impl::invoke(const meta::Operation& operation, const std::vector<Value>& /*arguments*/,
                                 const ReflectionPrivateTag&) {
    throw FrameworkError(FrameworkError::Kind::UnsupportedOperation,
                         "invoke: class " + detail::describeClassOf(*this) + " has no operation " +
                             (operation.get() ? detail::quoted(detail::narrow(operation->getName()))
                                              : std::string("<empty>")));
}

std::string ModelElement::Impl::identifier() const {
    return getUuid().is_nil() ? std::string() : boost::uuids::to_string(getUuid());
}

void ModelElement::Impl::inverseAdd(const ModelElement& element, const meta::Property& property) {
    if (!ownProperty(*this, property, "inverseAdd").isMany()) {
        refuse(*this, property, "inverseAdd");
    }
    _basicAdd(&referencesOf(*this, property, "inverseAdd"), element);
}

void ModelElement::Impl::inverseRemove(const ModelElement& element, const meta::Property& property) {
    if (!ownProperty(*this, property, "inverseRemove").isMany()) {
        refuse(*this, property, "inverseRemove");
    }
    _basicRemove(&referencesOf(*this, property, "inverseRemove"), element);
}

bool ModelElement::Impl::inverseContainsProxyTo(const ModelElement& element, const meta::Property& property) const {
    if (ownProperty(*this, property, "inverseContainsProxyTo").isMany()) {
        return referencesOf(*this, property, "inverseContainsProxyTo").basicContainsProxyTo(element);
    }
    const Value value = getPropertyValue(property, IN_MEMORY_ONLY);
    if (value.kind != Value::SINGLE || !value.payload || !dynamic_cast<const meta::ClassImpl*>(value.type.get())) {
        return false;
    }
    const ModelElement& stored = *static_cast<const ModelElement*>(value.payload);
    if (!stored.get() || !stored->isProxy() || !m_model) {
        return false;
    }
    return m_model->resolveProxy(this, stored).get() == element.get() && element.get();
}

meta::Property ModelElement::Impl::getPropertyByIndex(unsigned long index) const {
    const meta::Class& metaClass = getMetaClass();
    return metaClass.get() ? metaClass->propertyOfIndex(index) : meta::Property();
}

bool ModelElement::Impl::viewField(unsigned long, io::FieldView&) const { return false; }

ModelElement::Impl::Changes* ModelElement::Impl::createChanges() const {
    const meta::Class& metaClass = getMetaClass();
    return new Changes(*this, metaClass, (metaClass.get() ? metaClass->getPropertyCount() : 0) + 1);
}

ModelElement::Impl::Storage* ModelElement::Impl::createStorage() const {
    const meta::Class& metaClass = getMetaClass();
    return new Storage(*this, metaClass, (metaClass.get() ? metaClass->getPropertyCount() : 0) + 1);
}

void ModelElement::Impl::copyValue(Storage* /*storage*/, unsigned long index) const {
    // Bit 0, the container, is recorded through setOldContainer.
    if (index != 0) {
        throw FrameworkError(FrameworkError::Kind::InvalidIndex, "copyValue: class " + detail::describeClassOf(*this) +
                                                                     " has no property of index " +
                                                                     std::to_string(index));
    }
}

void ModelElement::Impl::copyStateFromStorage(Storage* storage) {
    if (storage && storage->m_changes.test(0)) {
        m_container = storage->getOldContainer().get();
        m_containingProperty = storage->getOldContainerProperty().get();
    }
}

} // namespace orv
