// TypedReferenceCollection.hpp - a reference collection over a container of element handles of T.
//
// The middle of the element collections' class tree: orv::ReferenceCollection (the framework's
// interface) -> TypedReferenceCollection<T, std::vector<T>> -> ElementSequence<T>, and
// TypedReferenceCollection<T, HashCodedSet<T>> -> TypedReferenceCollectionWithProxies ->
// UnorderedElementSet<T>. It holds the container (each entry one counted reference, never an
// empty handle) and supplies what is the same for both containers: the element type, emptiness,
// the clear and the copy without containment upkeep.
#pragma once

#include <orv/ElementHash.hpp>
#include <orv/ReferenceCollection.hpp>
#include <orv/detail/ElementCollectionSupport.hpp>
#include <orv/meta/MetaHandles.hpp>

#include <algorithm>
#include <concepts>
#include <functional>
#include <type_traits>
#include <vector>

namespace orv {

/// What the element collections need of an element handle class T: an element handle
/// (orv::internal::ElementHandle: an orv::ModelElement without fields of its own, with
/// T::metaClass()), a conversion from orv::ModelElement that takes a reference and tests nothing,
/// and moves that do not throw (so that a growing vector moves its handles instead of copying them).
template <class T>
concept CollectableElement = internal::ElementHandle<T> && std::constructible_from<T, const ModelElement&> &&
                             std::is_nothrow_move_constructible_v<T> && std::is_nothrow_move_assignable_v<T>;

template <CollectableElement T, class Container>
class TypedReferenceCollection : public ReferenceCollection {
public:
    using element_type = T;
    using container_type = Container;

    using ReferenceCollection::ReferenceCollection;

    /// T's metaclass, as a handle of its own.
    meta::Type getCollectionType() const override { return meta::Type(T::metaClass()); }
    /// Proxies that a collection keeps apart from its container are not counted.
    bool empty() const override { return m_values.empty(); }
    /// Announces the change (also on an empty collection) and releases every entry, without an
    /// Operation and without containment upkeep, but for the entries' leaving: in a containment an
    /// entry that names this owner and property as its container loses it. A vector keeps its
    /// capacity.
    void basicClear() override {
        modifying();
        if (detail::keepsContainment(*this)) {
            // Only an entry that names the owner can have a link to clear. Tested inline: when the
            // owner has destroyed its children none has, and the clear stays a plain release.
            for (const T& entry : m_values) {
                if (entry.get()->getContainerImpl() == this->m_owner) {
                    detail::uncontain(*this, entry.get());
                }
            }
        }
        m_values.clear();
    }
    /// Makes this collection's container a copy of `other`'s (proxies included, order kept) in one
    /// Operation, without containment upkeep but for the leaving of the entries that the copy does
    /// not hold (as in basicClear). `other` must be a collection of the same class (FrameworkError
    /// InvalidArgument otherwise, before anything changes); copying a collection onto itself leaves
    /// it as it is. The copy is made first, so a copy that fails leaves the collection as it was.
    void basicCopyValues(const ReferenceCollection& other) override {
        const auto* source = dynamic_cast<const TypedReferenceCollection*>(&other);
        if (!source) {
            detail::throwForeignCollection("basicCopyValues", *this, other);
        }
        if (source == this) {
            return;
        }
        Container copy(source->m_values);
        const bool unlinks = !m_values.empty() && detail::keepsContainment(*this);
        const Elements staying = unlinks ? sortedElementsOf(copy) : Elements();
        Operation operation(*this);
        modifying();
        if (unlinks) {
            for (const T& entry : m_values) {
                if (!std::binary_search(staying.begin(), staying.end(), entry.get(), std::less<>())) {
                    detail::uncontain(*this, entry.get());
                }
            }
        }
        m_values.swap(copy);
        operation.commit();
    }

    /// The container, read-only: the entries as stored (proxies unresolved).
    const Container& values() const noexcept { return m_values; }

protected:
    /// Mutable: reads resolve proxies in place.
    mutable Container m_values;

private:
    using Elements = std::vector<const ModelElement::Impl*>;

    /// The elements of `entries`, ordered by address for look-ups.
    static Elements sortedElementsOf(const Container& entries) {
        Elements elements;
        elements.reserve(entries.size());
        for (const T& entry : entries) {
            elements.push_back(entry.get());
        }
        std::sort(elements.begin(), elements.end(), std::less<>());
        return elements;
    }
};

} // namespace orv
