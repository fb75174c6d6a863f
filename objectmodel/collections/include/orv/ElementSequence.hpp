// ElementSequence.hpp - the ordered collection of model elements of class T.
//
// An ElementSequence<T> holds the value of a many-valued, ordered, element-typed property: element
// handles in the order its callers place them, each slot one counted reference and never an empty
// handle. Optionally it refuses a second copy of an element (the unique flag); in a containment it
// keeps its elements' container in step as they enter and leave; it holds proxies in their slots
// and resolves a slot when it is read; and it owns its reflective adapter, GenericSequence, through
// which the framework reaches it without knowing T.
//
// In a containment a read never changes a slot: the slot keeps its proxy, and the reads that hand
// out an element (reference::get, getAllValues, genericAt) answer what the proxy resolves to. An
// element enters a containment only with its upkeep (push_back, insert, replace, replaceProxy), so
// that it is never held by two containments, and destroying one owner never destroys another's
// child. Outside a containment a read stores the resolution in the slot.
//
// Every change follows the collections' change protocol: an Operation opened on the sequence,
// modifying() before the vector is touched, the change, the containment upkeep, commit(). The
// operations named basic... change the vector without containment upkeep, except that an element
// they take out of a containment no longer names it as its container; proxy resolution opens no
// Operation, but replaceProxy in a containment does. Handles move between slots without touching their reference counts
// (when the vector grows, when an insertion or an erasure shifts the tail).
//
// Positions (iterators, slots, indices) must be this sequence's: a position of another sequence,
// or past the allowed ones, raises std::out_of_range before anything changes. An iterator or a
// reference names a slot until the next insertion into the sequence.
#pragma once

#include <orv/AbstractOwnedCollection.hpp>
#include <orv/GenericCollectionInterface.hpp>
#include <orv/ReportException.hpp>
#include <orv/TypedReferenceCollection.hpp>
#include <orv/detail/ElementCollectionSupport.hpp>
#include <orv/messages/Messages.hpp>

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace orv {

/// A membership filter over element identities; no sequence of this library makes one.
class SaturatedBloomFilter;

template <CollectableElement T>
class ElementSequence : public TypedReferenceCollection<T, std::vector<T>> {
    using Base = TypedReferenceCollection<T, std::vector<T>>;
    using Operation = AbstractOwnedCollection::Operation;

public:
    class iterator;
    class reference;
    class GenericSequence;

    /// An empty sequence of `owner`'s property `property` (either may be null: a snapshot has no
    /// owner), refusing second copies when `unique`, with its adapter. `opposite` is kept and not
    /// used. The property is counted, the owner and the opposite are not.
    ElementSequence(ModelElement::Impl* owner, bool unique, meta::Property::Impl* property,
                    meta::Property::Impl* opposite);
    /// Releases every handle, then the adapter and the property; touches no element's container.
    ~ElementSequence() override = default;

    iterator begin() noexcept { return iterator(this, m_values.data()); }
    iterator end() noexcept { return iterator(this, m_values.data() + m_values.size()); }
    /// The slot at `index`; an index past the last raises std::out_of_range.
    reference operator[](std::size_t index) { return reference(*this, index); }
    std::size_t size() const noexcept { return m_values.size(); }
    bool isUnique() const noexcept { return m_unique; }
    /// Makes room for `count` handles; announces nothing. A count above the vector's maximum size
    /// raises std::length_error.
    void reserve(std::size_t count) { m_values.reserve(count); }

    /// Whether an entry is `element` (the same implementation). False for an empty, invalid or
    /// proxy element, even when that proxy is held.
    bool contains(const T& element) const;
    /// Appends `element`, which becomes contained by the owner in a containment. An empty or
    /// invalid element is ignored; one the model check refuses raises before anything changes; a
    /// unique sequence that already holds it stays as it is.
    void push_back(const T& element);
    /// Puts `element` before `position` (at the end for end()) and returns its position. An empty
    /// or invalid element changes nothing and gives end(); a unique sequence that holds it already
    /// gives that entry's position and changes nothing.
    iterator insert(const iterator& position, const T& element);
    /// Removes the entry at `position` (the element loses its container in a containment) and
    /// returns the same position, now holding the entry that followed.
    iterator erase(const iterator& position);
    /// Removes the entries from `first` up to `last` in one Operation; every element is taken out
    /// of its containment before any slot is removed.
    void erase(const iterator& first, const iterator& last);

    /// Appends a counted copy without any test or upkeep. An empty handle is ignored.
    void basicAdd(const ModelElement& element) override;
    /// Removes the first entry that is `element`, without upkeep but for its leaving (as in
    /// basicClear); opens no Operation when there is none.
    void basicRemove(const ModelElement& element) override;
    /// Takes back the entries of `kept` (none when it is null), a copy such as a change storage
    /// keeps, which gets this sequence's entries in exchange: no announcement, no containment
    /// upkeep, no allocation. This is how an abandoned transaction hands a sequence its old
    /// entries back, which must not fail.
    void basicRestoreFrom(ElementSequence* kept) noexcept {
        if (kept) {
            m_values.swap(kept->m_values);
        } else {
            m_values.clear();
        }
    }
    /// Stores `element` in `slot` (a slot of this sequence): the new element becomes contained
    /// before the old one loses its container. An empty or invalid element raises
    /// "CannotAddNonExistentObject"; the element already in the slot leaves everything as it is.
    /// It makes no uniqueness test (reference::operator= does).
    virtual void replace(T& slot, const T& element);

    /// The elements in order, each proxy resolved where it can be (in place outside a containment);
    /// unresolvable proxies are left out.
    std::vector<ModelElement> getAllValues() const override;
    /// Every entry in order, proxies included and none resolved.
    std::vector<ModelElement> getAllValuesAndProxies() const override;
    /// Stores `element` at `index` without an Operation, with the upkeep of an element entering and
    /// of the entry leaving. An index past the last raises std::out_of_range; an empty, invalid or
    /// foreign-class element raises "CannotAddNonExistentObject" or "CannotAddIncompatibleTypes",
    /// and one the model check refuses raises its error, before anything changes.
    void replaceProxy(const ModelElement& element, unsigned long index) override;
    /// Resolves every proxy entry that can be resolved, in place; nothing in a containment.
    void resolveAll() override;
    /// The same for proxies whose id names no other model.
    void resolveLocal() override;
    /// Whether a proxy entry stands for `element` (a non-proxy element of class T); outside a
    /// containment the first such entry then holds the element. False for a sequence without an
    /// owner.
    bool basicContainsProxyTo(const ModelElement& element) override;
    /// Outside a containment, replaces the proxy held in `slot` (a slot of this sequence) by what it
    /// stands for, when that is a live, non-proxy element of class T; otherwise, and always in a
    /// containment, the proxy stays. No Operation, no upkeep, no container set.
    void resolveInPlace(T& slot) const;
    /// The entry at `position` (one of the sequence's), a proxy in it first resolved in place as
    /// resolveAll resolves it: a walk that reads each entry once needs no resolveAll beforehand.
    const T& resolvedAt(std::size_t position) const {
        T& slot = m_values[position];
        if (holdsProxy(slot)) [[unlikely]] {
            resolveInPlace(slot);
        }
        return slot;
    }

private:
    using Base::m_values;

    static ModelElement::Impl* implOf(const ModelElement& handle) noexcept { return handle.get(); }
    static bool holdsProxy(const T& slot) noexcept {
        const ModelElement::Impl* impl = implOf(slot);
        return impl && impl->isProxy();
    }
    /// What the proxy in `slot` stands for when that may be read in its place: a live element of
    /// class T that is no proxy; an empty handle otherwise.
    T resolution(const T& slot) const {
        ModelElement resolved = this->resolveProxy(slot);
        if (!resolved || resolved->isProxy() || !detail::isOfClass(*resolved, T::metaClass())) {
            return T(ModelElement());
        }
        return T(std::move(resolved));
    }
    /// What a read of `slot` (a slot of this sequence) answers: the slot's element, a proxy there
    /// first resolved in place; in a containment, where the slot keeps its proxy, what the proxy
    /// resolves to (the proxy itself when it cannot be resolved).
    T answerAt(T& slot) const {
        if (holdsProxy(slot)) [[unlikely]] {
            if (T resolved = resolution(slot)) {
                if (!this->isComposite()) {
                    slot = resolved;
                }
                return resolved;
            }
        }
        return slot;
    }
    /// The first slot holding `element`, compared as stored.
    typename std::vector<T>::iterator findSlot(const ModelElement::Impl* element) const noexcept;
    /// The index of `position`, which must be one of this sequence's (end() only when `endAllowed`).
    std::size_t indexOf(const iterator& position, bool endAllowed, const char* operation) const;
    /// Whether `slot` lies in this sequence's vector.
    bool ownsSlot(const T* slot) const noexcept;
    bool m_unique;
    SaturatedBloomFilter* m_bloomFilter = nullptr;
};

// ---- Positions -------------------------------------------------------------------------------------

/// A position in the sequence. Dereferencing resolves a proxy held in the slot in place (outside a
/// containment), then gives the slot itself.
template <CollectableElement T>
class ElementSequence<T>::iterator {
public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = T*;
    using reference = T&;

    iterator() noexcept = default;

    T& operator*() const {
        if (holdsProxy(*m_slot)) {
            m_sequence->resolveInPlace(*m_slot);
        }
        return *m_slot;
    }
    T* operator->() const { return &**this; }
    T& operator[](difference_type offset) const { return *(*this + offset); }
    /// The slot as stored, no proxy resolved.
    T* slot() const noexcept { return m_slot; }

    iterator& operator++() noexcept { return ++m_slot, *this; }
    iterator& operator--() noexcept { return --m_slot, *this; }
    iterator operator++(int) noexcept { return iterator(m_sequence, m_slot++); }
    iterator operator--(int) noexcept { return iterator(m_sequence, m_slot--); }
    iterator& operator+=(difference_type offset) noexcept { return m_slot += offset, *this; }
    iterator& operator-=(difference_type offset) noexcept { return m_slot -= offset, *this; }
    friend iterator operator+(iterator position, difference_type offset) noexcept { return position += offset; }
    friend iterator operator+(difference_type offset, iterator position) noexcept { return position += offset; }
    friend iterator operator-(iterator position, difference_type offset) noexcept { return position -= offset; }
    friend difference_type operator-(const iterator& a, const iterator& b) noexcept { return a.m_slot - b.m_slot; }
    friend bool operator==(const iterator& a, const iterator& b) noexcept { return a.m_slot == b.m_slot; }
    friend std::strong_ordering operator<=>(const iterator& a, const iterator& b) noexcept {
        return std::compare_three_way()(a.m_slot, b.m_slot);
    }

private:
    friend class ElementSequence;
    iterator(const ElementSequence* sequence, T* slot) noexcept : m_sequence(sequence), m_slot(slot) {}

    const ElementSequence* m_sequence = nullptr;
    T* m_slot = nullptr;
};

/// One slot, for reading (get) and for a guarded write (operator=).
template <CollectableElement T>
class ElementSequence<T>::reference {
public:
    /// The slot at `index` of `sequence`; an index past the last raises std::out_of_range.
    reference(ElementSequence& sequence, std::size_t index) : m_sequence(&sequence) {
        if (index >= sequence.size()) {
            detail::throwOutOfRange("ElementSequence::reference", index, sequence.size());
        }
        m_slot = sequence.m_values.data() + index;
    }
    reference(const reference&) noexcept = default;
    reference& operator=(const reference&) = delete;

    /// A new counted handle of what a read of the slot answers (see answerAt).
    T get() const { return m_sequence->answerAt(*m_slot); }
    /// Puts `element` in the slot through the sequence's replace, after resolving a proxy there
    /// (outside a containment: in one, the element a proxy stands for takes its place as any
    /// other, with its upkeep). The element already in the slot changes nothing; an empty or invalid element raises
    /// "CannotAddNonExistentObject"; an element that a unique sequence holds elsewhere raises
    /// "CannotAddSecondObject".
    void operator=(const T& element) {
        if (holdsProxy(*m_slot)) {
            m_sequence->resolveInPlace(*m_slot);
        }
        if (implOf(*m_slot) == implOf(element)) {
            return;
        }
        if (!element) {
            reportException(messages::CannotAddNonExistentObject());
        }
        if (m_sequence->m_unique && m_sequence->contains(element)) {
            reportException(messages::CannotAddSecondObject());
        }
        m_sequence->replace(*m_slot, element);
    }

private:
    ElementSequence* m_sequence;
    T* m_slot = nullptr;
};

// ---- The reflective adapter ------------------------------------------------------------------------

/// The sequence's reflective adapter: untyped elements, checked to be of class T (or derived), and
/// positional access. It points back at its sequence, which owns it; it has no state of its own.
/// Indices out of range raise std::out_of_range before anything changes.
template <CollectableElement T>
class ElementSequence<T>::GenericSequence final : public GenericSequenceInterface {
public:
    explicit GenericSequence(ElementSequence& sequence) noexcept : m_sequence(&sequence) {}

    std::uint64_t genericSize() override { return m_sequence->size(); }
    void genericAdd(const ModelElement& element) override {
        if (accepts(element)) {
            m_sequence->push_back(T(element));
        }
    }
    /// Inserts the element at `index` and swaps it into that place, so that a unique sequence that
    /// already held it elsewhere exchanges the two entries. `index` may be the size only when the
    /// element is inserted.
    void genericEnsureAt(const ModelElement& element, unsigned long index) override;
    /// Removes the first entry that is the element, or a proxy entry that a read answers as the
    /// element (see answerAt), resolving proxy entries on the way.
    void genericRemove(const ModelElement& element) override;
    void genericClear() override { m_sequence->erase(m_sequence->begin(), m_sequence->end()); }
    void genericBasicClear() override { m_sequence->basicClear(); }
    bool genericContains(const ModelElement& element) override {
        return detail::acceptsElement(element, T::metaClass(), false) && m_sequence->contains(T(element));
    }
    ModelElement genericAt(unsigned long index) override { return (*m_sequence)[index].get(); }
    void genericInsert(const ModelElement& element, unsigned long index) override {
        if (accepts(element)) {
            m_sequence->insert(position(index, true, "genericInsert"), T(element));
        }
    }
    void genericReplace(const ModelElement& element, unsigned long index) override {
        if (accepts(element)) {
            (*m_sequence)[index] = T(element);
        }
    }
    void genericRemoveAt(unsigned long index) override { m_sequence->erase(position(index, false, "genericRemoveAt")); }
    /// The index of the first entry that is the element, compared as stored (a proxy never matches
    /// what it stands for); -1 when none is, or the element is missing or of another class.
    std::int32_t genericIndexOf(const ModelElement& element) const override;

private:
    static bool accepts(const ModelElement& element) { return detail::acceptsElement(element, T::metaClass(), true); }
    iterator position(unsigned long index, bool endAllowed, const char* operation) const {
        const std::size_t size = m_sequence->size();
        if (index > size || (index == size && !endAllowed)) {
            detail::throwOutOfRange(operation, index, endAllowed ? size + 1 : size);
        }
        return m_sequence->begin() + static_cast<std::ptrdiff_t>(index);
    }

    ElementSequence* m_sequence;
};

// ---- Definitions -------------------------------------------------------------------------------------

template <CollectableElement T>
ElementSequence<T>::ElementSequence(ModelElement::Impl* owner, bool unique, meta::Property::Impl* property,
                                    meta::Property::Impl* opposite)
    : Base(owner, property, opposite), m_unique(unique) {
    this->m_genericInterface = std::make_unique<GenericSequence>(*this);
}

template <CollectableElement T>
typename std::vector<T>::iterator ElementSequence<T>::findSlot(const ModelElement::Impl* element) const noexcept {
    auto slot = m_values.begin();
    while (slot != m_values.end() && implOf(*slot) != element) {
        ++slot;
    }
    return slot;
}

template <CollectableElement T>
bool ElementSequence<T>::ownsSlot(const T* slot) const noexcept {
    const std::less<const T*> before;
    const T* first = m_values.data();
    return !before(slot, first) && before(slot, first + m_values.size());
}

template <CollectableElement T>
std::size_t ElementSequence<T>::indexOf(const iterator& position, bool endAllowed, const char* operation) const {
    if (position.m_sequence == this) {
        const T* first = m_values.data();
        if (ownsSlot(position.m_slot) || (endAllowed && position.m_slot == first + m_values.size())) {
            return static_cast<std::size_t>(position.m_slot - first);
        }
    }
    detail::throwForeignPosition(operation);
}

template <CollectableElement T>
void ElementSequence<T>::resolveInPlace(T& slot) const {
    if (this->isComposite()) {
        return;
    }
    if (T resolved = resolution(slot)) {
        slot = std::move(resolved);
    }
}

template <CollectableElement T>
bool ElementSequence<T>::contains(const T& element) const {
    if (!element || implOf(element)->isProxy()) {
        return false;
    }
    return findSlot(implOf(element)) != m_values.end();
}

template <CollectableElement T>
void ElementSequence<T>::push_back(const T& element) {
    if (!element) {
        return;
    }
    this->checkCompatibleModel(implOf(element));
    if (m_unique && contains(element)) {
        return;
    }
    Operation operation(*this);
    basicAdd(element);
    detail::containEntering(*this, implOf(element));
    operation.commit();
}

template <CollectableElement T>
auto ElementSequence<T>::insert(const iterator& position, const T& element) -> iterator {
    if (!element) {
        return end();
    }
    const std::size_t index = indexOf(position, true, "insert");
    this->checkCompatibleModel(implOf(element));
    if (m_unique) {
        if (const auto held = findSlot(implOf(element)); held != m_values.end()) {
            return begin() + (held - m_values.begin());
        }
    }
    Operation operation(*this);
    this->modifying();
    m_values.insert(m_values.begin() + static_cast<std::ptrdiff_t>(index), element);
    detail::containEntering(*this, implOf(element));
    operation.commit();
    return begin() + static_cast<std::ptrdiff_t>(index);
}

template <CollectableElement T>
auto ElementSequence<T>::erase(const iterator& position) -> iterator {
    const std::size_t index = indexOf(position, false, "erase");
    Operation operation(*this);
    this->modifying();
    detail::uncontainLeaving(*this, implOf(*position));
    m_values.erase(m_values.begin() + static_cast<std::ptrdiff_t>(index));
    operation.commit();
    return begin() + static_cast<std::ptrdiff_t>(index);
}

template <CollectableElement T>
void ElementSequence<T>::erase(const iterator& first, const iterator& last) {
    const std::size_t from = indexOf(first, true, "erase");
    const std::size_t to = indexOf(last, true, "erase");
    if (from > to) {
        detail::throwForeignPosition("erase");
    }
    Operation operation(*this);
    this->modifying();
    if (this->isComposite()) {
        for (iterator leaving = begin() + static_cast<std::ptrdiff_t>(from),
                      stop = begin() + static_cast<std::ptrdiff_t>(to);
             leaving != stop; ++leaving) {
            const T element = *leaving;
            detail::uncontainLeaving(*this, implOf(element));
        }
    }
    if (from != to) {
        m_values.erase(m_values.begin() + static_cast<std::ptrdiff_t>(from),
                       m_values.begin() + static_cast<std::ptrdiff_t>(to));
    }
    operation.commit();
}

template <CollectableElement T>
void ElementSequence<T>::basicAdd(const ModelElement& element) {
    if (!implOf(element)) {
        return;
    }
    Operation operation(*this);
    this->modifying();
    m_values.emplace_back(element);
    operation.commit();
}

template <CollectableElement T>
void ElementSequence<T>::basicRemove(const ModelElement& element) {
    const auto held = findSlot(implOf(element));
    if (held == m_values.end()) {
        return;
    }
    Operation operation(*this);
    this->modifying();
    detail::uncontainLeaving(*this, implOf(*held));
    m_values.erase(held);
    operation.commit();
}

template <CollectableElement T>
void ElementSequence<T>::replace(T& slot, const T& element) {
    if (!ownsSlot(&slot)) {
        detail::throwForeignPosition("replace");
    }
    if (!element) {
        reportException(messages::CannotAddNonExistentObject());
    }
    this->checkCompatibleModel(implOf(element));
    Operation operation(*this);
    this->modifying();
    if (holdsProxy(slot)) {
        resolveInPlace(slot);
    }
    if (implOf(slot) != implOf(element)) {
        detail::containEntering(*this, implOf(element));
        detail::uncontainLeaving(*this, implOf(slot));
        slot = element;
    }
    operation.commit();
}

template <CollectableElement T>
std::vector<ModelElement> ElementSequence<T>::getAllValues() const {
    std::vector<ModelElement> values;
    values.reserve(m_values.size());
    for (T& slot : m_values) {
        T answer = answerAt(slot);
        if (!holdsProxy(answer)) {
            values.emplace_back(std::move(answer));
        }
    }
    return values;
}

template <CollectableElement T>
std::vector<ModelElement> ElementSequence<T>::getAllValuesAndProxies() const {
    return std::vector<ModelElement>(m_values.begin(), m_values.end());
}

template <CollectableElement T>
void ElementSequence<T>::replaceProxy(const ModelElement& element, unsigned long index) {
    if (index >= m_values.size()) {
        detail::throwOutOfRange("replaceProxy", index, m_values.size());
    }
    detail::requireReplacement(element, T::metaClass(), true, "replaceProxy");
    this->checkCompatibleModel(implOf(element));
    T& slot = m_values[index];
    if (implOf(slot) == implOf(element)) {
        return;
    }
    if (!detail::keepsContainment(*this)) {
        slot = T(element);
        return;
    }
    // In a containment the exchange changes which element the owner contains, so it is announced
    // as replace is: an abandon then gives back the slot along with the containers. As in replace,
    // the element becomes contained (which may still refuse) before the entry leaves.
    Operation operation(*this);
    this->modifying();
    detail::containEntering(*this, implOf(element));
    detail::uncontainLeaving(*this, implOf(slot));
    slot = T(element);
    operation.commit();
}

template <CollectableElement T>
void ElementSequence<T>::resolveAll() {
    if (this->isComposite()) {
        return;
    }
    for (T& slot : m_values) {
        if (holdsProxy(slot)) {
            resolveInPlace(slot);
        }
    }
}

template <CollectableElement T>
void ElementSequence<T>::resolveLocal() {
    if (this->isComposite()) {
        return;
    }
    for (T& slot : m_values) {
        if (holdsProxy(slot) && !detail::namesOtherModel(*implOf(slot))) {
            resolveInPlace(slot);
        }
    }
}

template <CollectableElement T>
bool ElementSequence<T>::basicContainsProxyTo(const ModelElement& element) {
    if (!this->m_owner || !implOf(element)) {
        return false;
    }
    for (T& slot : m_values) {
        if (!holdsProxy(slot)) {
            continue;
        }
        ModelElement target = this->peekResolveProxy(slot);
        if (target.get() != implOf(element) || !target || target->isProxy() ||
            !detail::isOfClass(*target, T::metaClass())) {
            continue;
        }
        if (!this->isComposite()) {
            slot = T(target);
        }
        return true;
    }
    return false;
}

template <CollectableElement T>
void ElementSequence<T>::GenericSequence::genericEnsureAt(const ModelElement& element, unsigned long index) {
    if (!accepts(element)) {
        return;
    }
    ElementSequence& sequence = *m_sequence;
    const iterator placed = sequence.insert(position(index, true, "genericEnsureAt"), T(element));
    if (index >= sequence.size()) {
        // A unique sequence held the element already and nothing was inserted: there is no slot at
        // the index to swap it into.
        detail::throwOutOfRange("genericEnsureAt", index, sequence.size());
    }
    Operation operation(sequence);
    sequence.modifying();
    std::swap(*placed.slot(), sequence.m_values[index]);
    operation.commit();
}

template <CollectableElement T>
void ElementSequence<T>::GenericSequence::genericRemove(const ModelElement& element) {
    if (!accepts(element)) {
        return;
    }
    // A proxy entry counts as what a read of it answers; in a containment, where the entry keeps its
    // proxy, also as the proxy itself.
    const ModelElement::Impl* const wanted = implOf(element);
    for (iterator entry = m_sequence->begin(); entry != m_sequence->end(); ++entry) {
        T& slot = *entry.slot();
        if ((holdsProxy(slot) && implOf(m_sequence->answerAt(slot)) == wanted) || implOf(slot) == wanted) {
            m_sequence->erase(entry);
            return;
        }
    }
}

template <CollectableElement T>
std::int32_t ElementSequence<T>::GenericSequence::genericIndexOf(const ModelElement& element) const {
    if (!detail::acceptsElement(element, T::metaClass(), false)) {
        return -1;
    }
    const auto& values = m_sequence->m_values;
    const auto held = m_sequence->findSlot(implOf(element));
    if (held == values.end()) {
        return -1;
    }
    const auto index = held - values.begin();
    if (index > std::numeric_limits<std::int32_t>::max()) {
        detail::throwOutOfRange("genericIndexOf", static_cast<std::size_t>(index),
                                static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()) + 1);
    }
    return static_cast<std::int32_t>(index);
}

} // namespace orv
