// Elements.cpp - the values tests' element classes.
#include "Elements.hpp"

#include <orv/ModelImpl.hpp>
#include <orv/Transaction.hpp>

namespace valuestest {

namespace {

/// Announces a new element to its model, as a generated create function does.
template <class Handle, class ImplT, class... Args>
Handle announced(const orv::Model& model, Args&&... arguments) {
    orv::Transaction transaction = model->beginTransaction(false);
    const Handle handle{orv::ModelElement(new ImplT(std::forward<Args>(arguments)...))};
    handle.get()->notifyCreated();
    transaction.commit();
    return handle;
}

constexpr orv::ModelElement::CollectionPrivateTag collectionTag() { return orv::ModelElement::CollectionPrivateTag(); }

} // namespace

template <PlainClass Which>
const orv::meta::Class& PlainElement<Which>::metaClass() {
    switch (Which) {
    case PlainClass::Shape:
        return pkg().shape;
    case PlainClass::Circle:
        return pkg().circle;
    case PlainClass::Marker:
        break;
    }
    return pkg().marker;
}

template <PlainClass Which>
PlainElement<Which> PlainElement<Which>::create(const orv::Model& model, const boost::uuids::uuid& uuid) {
    return announced<PlainElement, Impl>(model, model, uuid);
}

template class PlainElement<PlainClass::Shape>;
template class PlainElement<PlainClass::Circle>;
template class PlainElement<PlainClass::Marker>;

Holder Holder::create(const orv::Model& model) { return announced<Holder, Impl>(model, model); }

Holder::Impl::Impl(const orv::Model& model)
    : orv::ModelElement::Impl(model, boost::uuids::nil_uuid()), indices(collectionTag(), this, pkg().indices.get()),
      uniqueIndices(collectionTag(), this, pkg().uniqueIndices.get()),
      sources(collectionTag(), this, pkg().sources.get()),
      uniqueDirections(collectionTag(), this, pkg().uniqueDirections.get()),
      sourceSet(collectionTag(), this, pkg().sourceSet.get()), axisSet(collectionTag(), this, pkg().axisSet.get()) {}

orv::ModelElement::Impl::Storage* Holder::Impl::createStorage() const {
    return new Storage(getUuid(), getModel(), getMetaClass(), getMetaClass()->getPropertyCount() + 1);
}

void Holder::Impl::copyValue(orv::ModelElement::Impl::Storage* base, unsigned long index) const {
    if (index == 0 || index > getMetaClass()->getPropertyCount()) {
        orv::ModelElement::Impl::copyValue(base, index);
        return;
    }
    copiedIndexes.push_back(index);
    auto* storage = static_cast<Storage*>(base);
    if (index == 1 && !indices.empty()) {
        storage->oldIndices =
            std::make_unique<orv::PrimitiveSequence<unsigned long>>(collectionTag(), nullptr, pkg().indices.get());
        storage->oldIndices->copyValues(indices);
    } else if (index == 5 && !sourceSet.empty()) {
        storage->oldSourceSet =
            std::make_unique<orv::PrimitiveSet<valuestest::Source>>(collectionTag(), nullptr, pkg().sourceSet.get());
        storage->oldSourceSet->copyValues(sourceSet);
    }
}

void Holder::Impl::copyStateFromStorage(orv::ModelElement::Impl::Storage* base) {
    auto* storage = static_cast<Storage*>(base);
    if (storage->m_changes.test(1)) {
        indices.clear();
        if (storage->oldIndices) {
            indices.copyValues(*storage->oldIndices);
        }
    }
    if (storage->m_changes.test(5)) {
        sourceSet.clear();
        if (storage->oldSourceSet) {
            sourceSet.copyValues(*storage->oldSourceSet);
        }
    }
    orv::ModelElement::Impl::copyStateFromStorage(base);
}

} // namespace valuestest
