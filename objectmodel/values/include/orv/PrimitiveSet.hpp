// PrimitiveSet.hpp - the unordered primitive collection of an unordered many-valued property:
// its values held once each, ascending by number. It has no reflective adapter.
//
// Unlike a unique sequence, a set opens and announces a change for every addition and removal,
// also for a value it already holds or does not hold.
#pragma once

#include <orv/PrimitiveCollection.hpp>

#include <cstdint>
#include <set>

namespace orv {

template <class E, class Container>
class PrimitiveSetBase : public PrimitiveCollection<E, Container> {
public:
    /// As a change, adds the value (a value held already leaves the set as it was).
    void genericAdd(const Value& value) override {
        const E added = internal::PrimitiveElement<E>::fromValue(value);
        this->change([this, added] { this->m_values.insert(added); });
    }
    void genericRemove(const Value& value) override { erase(internal::PrimitiveElement<E>::fromValue(value)); }
    /// As a change, removes the value if the set holds it.
    void erase(const E& value) {
        this->change([this, &value] { this->m_values.erase(value); });
    }
    std::int32_t getKind() const override { return 0; }

protected:
    PrimitiveSetBase(ModelElement::Impl* owner, meta::Property::Impl* property) noexcept
        : PrimitiveCollection<E, Container>(owner, property) {}
};

template <class E>
class PrimitiveSet : public PrimitiveSetBase<E, std::set<E>> {
public:
    /// An empty set of `owner`'s `property` (both may be null; a given property is counted).
    PrimitiveSet(ModelElement::CollectionPrivateTag, ModelElement::Impl* owner, meta::Property::Impl* property) noexcept
        : PrimitiveSetBase<E, std::set<E>>(owner, property) {}
    ~PrimitiveSet() override = default;
};

} // namespace orv
