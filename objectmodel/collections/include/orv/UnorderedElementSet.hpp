// UnorderedElementSet.hpp - the unordered collection of model elements of class T.
//
// An UnorderedElementSet<T> holds the value of a many-valued, element-typed property that is not
// ordered: a hash set of element handles (hashed by their UUID, compared by identity, each element
// at most once and no empty handle, each entry keeping its hash code: <orv/HashCoded.hpp>), with
// its proxies kept apart in the proxy map of its base. insert and erase keep the elements'
// containment in step in a containment; the basic operations do not, except that an element they
// take out of a containment no longer names it as its container. It owns its reflective
// adapter, WrapperInterface. The order of its elements is the hash set's own.
#pragma once

#include <orv/AbstractOwnedCollection.hpp>
#include <orv/ElementHash.hpp>
#include <orv/HashCoded.hpp>
#include <orv/TypedReferenceCollectionWithProxies.hpp>
#include <orv/WrapperInterface.hpp>
#include <orv/detail/ElementCollectionSupport.hpp>

#include <memory>
#include <utility>
#include <vector>

namespace orv {

template <CollectableElement T>
class UnorderedElementSet : public TypedReferenceCollectionWithProxies<T, HashCodedSet<T>> {
    using Base = TypedReferenceCollectionWithProxies<T, HashCodedSet<T>>;
    using Operation = AbstractOwnedCollection::Operation;

public:
    /// Positions of the elements; an entry is a T (a HashCoded<T>).
    using iterator = typename HashCodedSet<T>::iterator;
    using const_iterator = typename HashCodedSet<T>::const_iterator;

    /// An empty set (one bucket, maximum load factor 1.0, no proxy map) of `owner`'s property
    /// `property` (either may be null), with its adapter. `opposite` is kept and not used.
    explicit UnorderedElementSet(ModelElement::Impl* owner, meta::Property::Impl* property,
                                 meta::Property::Impl* opposite = nullptr)
        : Base(owner, property, opposite) {
        this->m_genericInterface = std::make_unique<WrapperInterface<UnorderedElementSet>>(*this);
    }
    /// Releases the proxy map, the elements, then the adapter and the property; touches no
    /// element's container.
    ~UnorderedElementSet() override = default;

    iterator begin() const noexcept { return m_values.begin(); }
    iterator end() const noexcept { return m_values.end(); }
    iterator find(const T& element) const { return m_values.find(element); }
    std::size_t size() const noexcept { return m_values.size(); }

    /// Adds `element`, which becomes contained by the owner in a containment: its position and
    /// true. The position of the element already there and false, without an Operation; end() and
    /// false for an empty or invalid element, and for a proxy, which goes to the proxy map. An
    /// element the model check refuses raises before anything changes.
    std::pair<iterator, bool> insert(const T& element);
    /// Removes the element at `position` (which loses its container in a containment) and gives
    /// the position that followed. end() raises std::out_of_range.
    iterator erase(const_iterator position);
    /// Removes the elements from `first` up to `last` in one Operation (also an empty range); every
    /// element is taken out of its containment before any is removed.
    void erase(const_iterator first, const_iterator last);

    /// Adds a copy without any test or upkeep, in one Operation. An empty handle is ignored.
    void basicAdd(const ModelElement& element) override;
    /// Removes the element if held, without upkeep but for its leaving (as in basicClear), in one
    /// Operation (also when it is absent).
    void basicRemove(const ModelElement& element) override;
    bool insertResolved(const T& element) override { return m_values.insert(HashCoded<T>(element)).second; }
    /// The elements in the set's order; the proxies in the proxy map are not included.
    std::vector<ModelElement> getAllValues() const override {
        return std::vector<ModelElement>(m_values.begin(), m_values.end());
    }

private:
    friend class WrapperInterface<UnorderedElementSet>;
    using Base::m_values;

    /// Takes the elements from `first` up to `last` out of their containment.
    void clearContainers(const_iterator first, const_iterator last) const {
        for (; first != last; ++first) {
            detail::uncontainLeaving(*this, first->get());
        }
    }
};

template <CollectableElement T>
auto UnorderedElementSet<T>::insert(const T& element) -> std::pair<iterator, bool> {
    if (!element) {
        return {end(), false};
    }
    this->checkCompatibleModel(element.get());
    if (element->isProxy()) {
        this->addProxy(element);
        return {end(), false};
    }
    HashCoded<T> entry(element); // the element's one hashing
    if (const iterator held = m_values.find(entry); held != m_values.end()) {
        return {held, false};
    }
    Operation operation(*this);
    this->modifying();
    const iterator added = m_values.insert(std::move(entry)).first;
    detail::containEntering(*this, element.get());
    operation.commit();
    return {added, true};
}

template <CollectableElement T>
auto UnorderedElementSet<T>::erase(const_iterator position) -> iterator {
    if (position == m_values.end()) {
        detail::throwForeignPosition("erase");
    }
    Operation operation(*this);
    this->modifying();
    detail::uncontainLeaving(*this, position->get());
    const iterator next = m_values.erase(position);
    operation.commit();
    return next;
}

template <CollectableElement T>
void UnorderedElementSet<T>::erase(const_iterator first, const_iterator last) {
    Operation operation(*this);
    this->modifying();
    if (this->isComposite()) {
        clearContainers(first, last);
    }
    m_values.erase(first, last);
    operation.commit();
}

template <CollectableElement T>
void UnorderedElementSet<T>::basicAdd(const ModelElement& element) {
    if (!element.get()) {
        return;
    }
    Operation operation(*this);
    this->modifying();
    m_values.insert(HashCoded<T>(T(element)));
    operation.commit();
}

template <CollectableElement T>
void UnorderedElementSet<T>::basicRemove(const ModelElement& element) {
    Operation operation(*this);
    this->modifying();
    if (const iterator held = m_values.find(T(element)); held != m_values.end()) {
        detail::uncontainLeaving(*this, held->get());
        m_values.erase(held);
    }
    operation.commit();
}

} // namespace orv
