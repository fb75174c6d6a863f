// ElementCollectionFactory.hpp - the collection factory of an element class.
//
// orv::createCollection<T> is the function the meta-package registers with each element class T
// (orv::meta::MetaRegistry::registerType): it makes a new, empty collection for a many-valued
// property of that class, owned by the caller. The property's ordered flag chooses the kind, an
// ElementSequence<T> (with the property's unique flag) or an UnorderedElementSet<T>; each comes
// with its adapter, holds the owner uncounted and the property counted, and has no opposite. The
// property's type is not compared with T. An empty property raises FrameworkError (EmptyHandle).
#pragma once

#include <orv/AbstractOwnedCollection.hpp>
#include <orv/ElementSequence.hpp>
#include <orv/ModelElement.hpp>
#include <orv/UnorderedElementSet.hpp>
#include <orv/meta/MetaHandles.hpp>
#include <orv/meta/Property.hpp>

#include <memory>

namespace orv {

template <CollectableElement T>
AbstractOwnedCollection* createCollection(const ModelElement& owner, const meta::Property& property) {
    meta::Property::Impl* const metaProperty = property.operator->();
    if (metaProperty->isOrdered()) {
        return std::make_unique<ElementSequence<T>>(owner.get(), metaProperty->isUnique(), metaProperty, nullptr)
            .release();
    }
    return std::make_unique<UnorderedElementSet<T>>(owner.get(), metaProperty, nullptr).release();
}

} // namespace orv
