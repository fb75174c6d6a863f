// Collections.cpp - the core's side of collections: the change protocol, and the reference
// collections' model checks and proxy resolution.
#include <orv/AbstractOwnedCollection.hpp>
#include <orv/FrameworkError.hpp>
#include <orv/GenericCollectionInterface.hpp>
#include <orv/ModelImpl.hpp>
#include <orv/ReferenceCollection.hpp>
#include <orv/meta/Property.hpp>

#include "ModelRules.hpp"
#include "Naming.hpp"

namespace orv {

// Turns a collection's change into a notification to its owning element, addressed by property
// index, and holds what reference collections share. The owner given here may be null, in which
// case changes go unannounced. Model checks and proxy lookups are passed on to
// `detail::checkModel` and the model, with the owner as context. What a collection does not
// support is reported by throwing, not by quietly doing nothing.
AbstractOwnedCollection::AbstractOwnedCollection(ModelElement::Impl* owner, meta::Property::Impl* property) noexcept
    : m_owner(owner), m_property(property) {}

AbstractOwnedCollection::~AbstractOwnedCollection() = default;

std::atomic<AbstractOwnedCollection::ProtocolObserver*> AbstractOwnedCollection::s_protocolObserver{nullptr};

AbstractOwnedCollection::ProtocolObserver::~ProtocolObserver() = default;

void AbstractOwnedCollection::modifying() {
    // The observer is told first, so it also sees calls that end without an owner or with an
    // exception below.
    if (ProtocolObserver* observer = getProtocolObserver()) [[unlikely]] {
        observer->modifying(*this);
    }
    // Without an owner there is nobody to notify, so such a collection may also lack a property.
    if (!m_owner) {
        return;
    }
    if (!m_property.get()) {
        throw FrameworkError(FrameworkError::Kind::InvalidArgument,
                             "a collection with an owner needs a property to announce its changes");
    }
    // Index 0 counts as having no index and is refused before the owner hears of the change.
    const unsigned long index = m_property->getIndex();
    if (index == 0) {
        throw FrameworkError(FrameworkError::Kind::InvalidIndex,
                             "the collection's property " + detail::describe(m_property) + " has no property index");
    }
    m_owner->notifyModifying(index);
}

void AbstractOwnedCollection::visitValues(PrimitiveValueVisitor& /*visitor*/) const {
    throw FrameworkError(FrameworkError::Kind::UnsupportedOperation, "visitValues: the collection of " +
                                                                         detail::describe(m_property) +
                                                                         " does not hand out primitive values");
}

GenericCollectionInterface::~GenericCollectionInterface() = default;
GenericSequenceInterface::~GenericSequenceInterface() = default;
GenericPrimitiveInterface::~GenericPrimitiveInterface() = default;

ReferenceCollection::~ReferenceCollection() = default;

void ReferenceCollection::copyContents(const AbstractOwnedCollection& other) {
    // The cast fails before anything is copied, so this collection is unchanged when the call
    // throws.
    const auto* source = dynamic_cast<const ReferenceCollection*>(&other);
    if (!source) {
        throw FrameworkError(FrameworkError::Kind::InvalidArgument,
                             "copyContents: an element collection cannot copy the contents of a collection of values");
    }
    basicCopyValues(*source);
}

GenericCollectionInterface& ReferenceCollection::adapter() const {
    if (!m_genericInterface) {
        throw FrameworkError(FrameworkError::Kind::UnsupportedOperation, "the collection has no generic interface");
    }
    return *m_genericInterface;
}

void ReferenceCollection::checkCompatibleModel(const ModelElement::Impl* element) const {
    detail::checkModel(m_owner, element, m_property.get());
}

// A collection without a property counts as not composite.
bool ReferenceCollection::isComposite() const noexcept { return m_property.get() && m_property->isContainment(); }

ModelElement ReferenceCollection::resolveProxy(const ModelElement& proxy) const {
    if (!proxy.get() || !proxy->isProxy()) {
        return proxy;
    }
    // The owner's model comes first; a collection with no owner, or whose owner is in no model,
    // falls back to the proxy's model. With neither, the result is an empty handle.
    Model::Impl* model = m_owner ? m_owner->getModelImpl() : nullptr;
    if (!model) {
        model = proxy->getModelImpl();
    }
    return model ? model->resolveProxy(m_owner, proxy) : ModelElement();
}

// Resolving stores nothing in the collection, so peeking can share it.
ModelElement ReferenceCollection::peekResolveProxy(const ModelElement& proxy) const { return resolveProxy(proxy); }

} // namespace orv
