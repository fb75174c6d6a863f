// EnumCollectionFactory.hpp - the collection factory of an enumeration.
//
// orv::createEnumCollection<E> is the function the meta-package registers with each enumeration
// E (orv::meta::MetaRegistry::registerType): it makes a new, empty collection for a many-valued
// property of that enumeration, owned by the caller. The property's ordered flag chooses the kind:
// a PrimitiveSequence<E> (with its adapter, unique when the property is) or a PrimitiveSet<E>
// (without adapter). Either holds the owner uncounted and the property counted. The property's
// type is not compared with E. An empty property raises FrameworkError (EmptyHandle). The
// package's enumerations' instances are compiled in the library.
#pragma once

#include <orv/AbstractOwnedCollection.hpp>
#include <orv/EnumTraits.hpp>
#include <orv/ModelElement.hpp>
#include <orv/PrimitiveSequence.hpp>
#include <orv/PrimitiveSet.hpp>
#include <orv/meta/MetaHandles.hpp>
#include <orv/meta/Property.hpp>

#include <memory>

namespace orv {

template <RegisteredEnum E>
AbstractOwnedCollection* createEnumCollection(const ModelElement& owner, const meta::Property& property) {
    meta::Property::Impl* const metaProperty = property.operator->();
    if (metaProperty->isOrdered()) {
        return std::make_unique<PrimitiveSequence<E>>(ModelElement::CollectionPrivateTag(), owner.get(), metaProperty)
            .release();
    }
    return std::make_unique<PrimitiveSet<E>>(ModelElement::CollectionPrivateTag(), owner.get(), metaProperty).release();
}

} // namespace orv
