// WrapperInterface.hpp - the reflective adapter of an unordered element collection.
//
// WrapperInterface<Set> lets the framework count, add, remove and test the elements of a Set (an
// UnorderedElementSet<T>) given as untyped orv::ModelElement handles, each checked to be of class
// T or derived from it. It points back at its set, which owns it, and keeps no state of its own.
// It has no positions: genericEnsureAt adds and ignores the index.
#pragma once

#include <orv/GenericCollectionInterface.hpp>
#include <orv/ModelElement.hpp>
#include <orv/detail/ElementCollectionSupport.hpp>

#include <cstdint>

namespace orv {

template <class Set>
class WrapperInterface final : public GenericCollectionInterface {
    using T = typename Set::element_type;

public:
    explicit WrapperInterface(Set& set) noexcept : m_set(&set) {}

    /// The elements; proxies in the proxy map are not counted.
    std::uint64_t genericSize() override { return m_set->size(); }
    /// Inserts the element (a proxy goes to the proxy map). An empty or invalid element does
    /// nothing; one of another class raises "CannotAddIncompatibleTypes".
    void genericAdd(const ModelElement& element) override {
        if (accepts(element, true)) {
            m_set->insert(T(element));
        }
    }
    /// Removes the element (a proxy from the proxy map), with containment upkeep; an element the
    /// set does not hold changes nothing. One of another class raises "CannotAddIncompatibleTypes".
    void genericRemove(const ModelElement& element) override {
        if (!accepts(element, true)) {
            return;
        }
        const T typed(element);
        if (typed->isProxy()) {
            m_set->removeProxy(typed);
        } else if (const auto held = m_set->find(typed); held != m_set->end()) {
            m_set->erase(held);
        }
    }
    /// Removes every element in one Operation, with containment upkeep, then empties the proxy map
    /// (which stays allocated).
    void genericClear() override {
        m_set->erase(m_set->begin(), m_set->end());
        m_set->clearProxies();
    }
    /// The set's basicClear: no upkeep but for the elements' leaving, and the proxy map keeps its
    /// entries.
    void genericBasicClear() override { m_set->basicClear(); }
    /// Whether the set holds the element; false for a missing element, one of another class and
    /// a proxy (the proxy map is not searched).
    bool genericContains(const ModelElement& element) override {
        return accepts(element, false) && m_set->find(T(element)) != m_set->end();
    }

private:
    static bool accepts(const ModelElement& element, bool raise) {
        return detail::acceptsElement(element, T::metaClass(), raise);
    }

    Set* m_set;
};

} // namespace orv
