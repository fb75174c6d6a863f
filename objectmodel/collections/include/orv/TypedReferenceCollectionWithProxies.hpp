// TypedReferenceCollectionWithProxies.hpp - an unordered reference collection that keeps proxies
// apart, in a proxy map.
//
// An unordered collection has no positions to keep a proxy in, so this layer keeps each proxy in a
// map keyed by its proxy id (orv::ProxyId, hashed by ProxyIdHasher once, when its key is made: each
// key keeps its code, <orv/HashCoded.hpp>) and moves it into the container when it resolves or when
// the real element arrives. The map is made on the first proxy and then lives as long as the
// collection (basicCopyValues replaces or removes it); a collection without proxies carries one
// null pointer. The container holds no proxy and the map nothing but proxies. Resolution opens no
// Operation and makes no containment upkeep, except replaceProxy in a containment, which announces
// its change and keeps the containment of the element it inserts. In a containment nothing is
// moved into the container by resolution: an element enters a containment only with its upkeep
// (replaceProxy, or the set's insert), so that it is never held by two containments.
#pragma once

#include <orv/AbstractOwnedCollection.hpp>
#include <orv/ElementId.hpp>
#include <orv/HashCoded.hpp>
#include <orv/ReportException.hpp>
#include <orv/TypedReferenceCollection.hpp>
#include <orv/detail/ElementCollectionSupport.hpp>
#include <orv/messages/Messages.hpp>
#include <orv/meta/Property.hpp>
#include <orv/services/hashers/ProxyIdHasher.hpp>

#include <iterator>
#include <memory>
#include <vector>

namespace orv {

template <CollectableElement T, class Container>
class TypedReferenceCollectionWithProxies : public TypedReferenceCollection<T, Container> {
    using Base = TypedReferenceCollection<T, Container>;
    using Operation = AbstractOwnedCollection::Operation;

public:
    using ProxyKey = HashCoded<ProxyId>;
    using ProxyMap = HashCodedMap<ProxyId, T>;

    using Base::Base;

    /// Keeps the proxy `element` in the map, under its proxy id, in one Operation; an id already
    /// stored keeps its earlier proxy. Where the collection's property forbids cross-model
    /// associations, a proxy whose id names another model raises
    /// "CannotCreateCrossModelAssociation" before anything changes. An element that is no proxy
    /// raises FrameworkError (InvalidArgument).
    void addProxy(const T& element);
    /// Removes the entry under the proxy id of `element`, in one Operation (none when the
    /// collection never held a proxy, or `element` is no proxy).
    void removeProxy(const T& element);
    /// The real `element` takes the place of the proxy stored under its persistent proxy id (as
    /// seen across models): it enters the container, with containment upkeep, and the entry goes.
    /// When the container already holds it, the entry stays. An element the model check refuses
    /// raises its error before anything changes. `index` is not used.
    void replaceProxy(const ModelElement& element, unsigned long index) override;
    /// Moves every proxy that resolves (to a live, non-proxy element of class T) into the
    /// container. Nothing happens for a collection without an owner, or in a containment.
    void resolveAll() override;
    /// The same for the proxies whose id names no other model, with or without an owner (and
    /// nothing in a containment).
    void resolveLocal() override;
    /// Whether a stored proxy stands for `element` (a live, non-proxy element of class T) and the
    /// element could be put into the container in its place; that entry then goes. In a
    /// containment, where nothing moves, whether a stored proxy stands for it.
    bool basicContainsProxyTo(const ModelElement& element) override;
    /// The container's elements, then the stored proxies.
    std::vector<ModelElement> getAllValuesAndProxies() const override;
    /// The base's copy of the container, then a copy of `other`'s proxy map (or none when it has
    /// none), made outside the Operation.
    void basicCopyValues(const ReferenceCollection& other) override;
    /// Adds without containment upkeep, a proxy to the proxy map.
    void basicAddWithProxy(const ModelElement& element) override;
    /// Puts a (non-proxy) element into the container without an Operation, a test or upkeep; true
    /// when it was not there yet.
    virtual bool insertResolved(const T& element) = 0;

    /// The proxy map; null until the first proxy.
    const ProxyMap* getProxies() const noexcept { return m_proxies.get(); }

protected:
    /// Empties the proxy map and keeps it, without an Operation.
    void clearProxies() noexcept {
        if (m_proxies) {
            m_proxies->clear();
        }
    }

    std::unique_ptr<ProxyMap> m_proxies;

private:
    /// What `proxy` resolves to, when that may enter the container; an empty handle otherwise.
    T resolvedElement(const ModelElement& target) const {
        if (!target || target->isProxy() || !detail::isOfClass(*target, T::metaClass())) {
            return T();
        }
        return T(target);
    }
    /// Resolves the entries that `eligible` selects, moving each that resolves into the container.
    template <class Predicate>
    void resolveEntries(Predicate eligible);
};

template <CollectableElement T, class Container>
void TypedReferenceCollectionWithProxies<T, Container>::addProxy(const T& element) {
    const ModelElement::Impl* impl = element.get();
    boost::optional<ProxyId> id = impl && impl->isProxy() ? impl->getProxyId() : boost::none;
    if (!id) {
        detail::throwNotAProxy("addProxy");
    }
    const meta::Property& property = this->getCollectionProperty();
    if (property.get() && property->forbidsCrossModelAssociation() && id->third()) {
        reportException(messages::CannotCreateCrossModelAssociation());
    }
    if (!m_proxies) {
        m_proxies = std::make_unique<ProxyMap>();
    }
    Operation operation(*this);
    this->modifying();
    m_proxies->try_emplace(ProxyKey(std::move(*id)), element);
    operation.commit();
}

template <CollectableElement T, class Container>
void TypedReferenceCollectionWithProxies<T, Container>::removeProxy(const T& element) {
    if (!m_proxies) {
        return;
    }
    const ModelElement::Impl* impl = element.get();
    boost::optional<ProxyId> id = impl ? impl->getProxyId() : boost::none;
    if (!id) {
        return;
    }
    Operation operation(*this);
    this->modifying();
    m_proxies->erase(ProxyKey(std::move(*id)));
    operation.commit();
}

template <CollectableElement T, class Container>
void TypedReferenceCollectionWithProxies<T, Container>::replaceProxy(const ModelElement& element,
                                                                     unsigned long /*index*/) {
    if (!m_proxies) {
        return;
    }
    detail::requireReplacement(element, T::metaClass(), false, "replaceProxy");
    this->checkCompatibleModel(element.get());
    const auto entry = m_proxies->find(ProxyKey(element->getPersistentProxyId(true)));
    if (entry == m_proxies->end()) {
        return;
    }
    if (!detail::keepsContainment(*this)) {
        if (insertResolved(T(element))) {
            m_proxies->erase(entry);
        }
        return;
    }
    // In a containment the element becomes the owner's child, so the exchange is announced: an
    // abandon then gives back the set and its proxy along with the element's container.
    Operation operation(*this);
    this->modifying();
    if (!insertResolved(T(element))) {
        return;
    }
    m_proxies->erase(entry);
    detail::containEntering(*this, element.get());
    operation.commit();
}

template <CollectableElement T, class Container>
template <class Predicate>
void TypedReferenceCollectionWithProxies<T, Container>::resolveEntries(Predicate eligible) {
    for (auto entry = m_proxies->begin(); entry != m_proxies->end();) {
        const auto next = std::next(entry);
        if (eligible(*entry)) {
            const T resolved = resolvedElement(this->resolveProxy(entry->second));
            if (resolved.get() && insertResolved(resolved)) {
                m_proxies->erase(entry);
            }
        }
        entry = next;
    }
}

template <CollectableElement T, class Container>
void TypedReferenceCollectionWithProxies<T, Container>::resolveAll() {
    if (this->m_owner && m_proxies && !this->isComposite()) {
        resolveEntries([](const typename ProxyMap::value_type& /*entry*/) { return true; });
    }
}

template <CollectableElement T, class Container>
void TypedReferenceCollectionWithProxies<T, Container>::resolveLocal() {
    if (m_proxies && !this->isComposite()) {
        resolveEntries([](const typename ProxyMap::value_type& entry) { return !entry.first.third(); });
    }
}

template <CollectableElement T, class Container>
bool TypedReferenceCollectionWithProxies<T, Container>::basicContainsProxyTo(const ModelElement& element) {
    if (!m_proxies || m_proxies->empty() || !resolvedElement(element).get()) {
        return false;
    }
    const bool composite = this->isComposite();
    for (auto entry = m_proxies->begin(); entry != m_proxies->end(); ++entry) {
        if (this->peekResolveProxy(entry->second).get() != element.get()) {
            continue;
        }
        if (composite) {
            return true;
        }
        if (insertResolved(T(element))) {
            m_proxies->erase(entry);
            return true;
        }
    }
    return false;
}

template <CollectableElement T, class Container>
std::vector<ModelElement> TypedReferenceCollectionWithProxies<T, Container>::getAllValuesAndProxies() const {
    std::vector<ModelElement> values = this->getAllValues();
    if (m_proxies) {
        values.reserve(values.size() + m_proxies->size());
        for (const auto& entry : *m_proxies) {
            values.emplace_back(entry.second);
        }
    }
    return values;
}

template <CollectableElement T, class Container>
void TypedReferenceCollectionWithProxies<T, Container>::basicCopyValues(const ReferenceCollection& other) {
    const auto* source = dynamic_cast<const TypedReferenceCollectionWithProxies*>(&other);
    if (!source) {
        detail::throwForeignCollection("basicCopyValues", *this, other);
    }
    if (source == this) {
        return;
    }
    // The proxies are copied first, so that a copy that fails leaves the collection as it was.
    std::unique_ptr<ProxyMap> proxies = source->m_proxies ? std::make_unique<ProxyMap>(*source->m_proxies) : nullptr;
    Base::basicCopyValues(other);
    m_proxies = std::move(proxies);
}

template <CollectableElement T, class Container>
void TypedReferenceCollectionWithProxies<T, Container>::basicAddWithProxy(const ModelElement& element) {
    if (element.get() && element->isProxy()) {
        addProxy(T(element));
    } else {
        this->basicAdd(element);
    }
}

} // namespace orv
