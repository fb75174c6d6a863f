// PrimitiveCollection.hpp - a primitive collection over one container of E: a std::vector for an
// ordered property (PrimitiveSequence), a std::set for an unordered one (PrimitiveSet).
#pragma once

#include <orv/AbstractPrimitiveCollection.hpp>
#include <orv/PrimitiveValueVisitor.hpp>
#include <orv/detail/PrimitiveElement.hpp>

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

namespace orv {

template <class E, class Container>
class PrimitiveCollection : public AbstractPrimitiveCollection {
public:
    static_assert(internal::PrimitiveElementType<E>, "primitive collections hold unsigned long or enumeration values");

    using value_type = E;
    using container_type = Container;

    /// "UInteger64" for unsigned long, the enumeration's registered type for an enumeration.
    meta::Type getCollectionType() const override { return internal::PrimitiveElement<E>::valueType(); }
    bool empty() const override { return m_values.empty(); }
    std::size_t size() const override { return m_values.size(); }

    /// Copies the values of `other`, which must be a collection of the same value and container
    /// type (another kind raises FrameworkError and changes nothing).
    void copyContents(const AbstractOwnedCollection& other) override {
        const auto* same = dynamic_cast<const PrimitiveCollection*>(&other);
        if (!same) {
            raiseInvalidArgument("copyContents", "the source is a collection of another kind");
        }
        copyValues(*same);
    }

    void clear() override {
        change([this] { m_values.clear(); });
    }

    /// As a change, replaces the values by those of `other`, in its order (a copy of itself keeps
    /// the values and is still a change). The unique flag of a sequence is not consulted.
    void copyValues(const PrimitiveCollection& other) {
        Container copy(other.m_values);
        change([this, &copy] { m_values.swap(copy); });
    }

    /// Takes back the values of `kept` (none when it is null), a copy such as a change storage
    /// keeps, which gets this collection's values in exchange: no announcement and no allocation.
    /// This is how an abandoned transaction hands a collection its old values back, which must not
    /// fail.
    void restoreFrom(PrimitiveCollection* kept) noexcept {
        if (kept) {
            m_values.swap(kept->m_values);
        } else {
            m_values.clear();
        }
    }

    std::vector<Value> getAllValues() const override {
        std::vector<Value> values;
        const meta::Type type = getCollectionType();
        if (!type) {
            return values;
        }
        values.reserve(m_values.size());
        for (const E& value : m_values) {
            values.push_back(internal::PrimitiveElement<E>::toValue(type, value));
        }
        return values;
    }

    /// Hands every value to `visitor` in container order: "UInteger64" values as unsigned numbers,
    /// enumeration values as the enumerator's number.
    void visitValues(PrimitiveValueVisitor& visitor) const override {
        for (const E& value : m_values) {
            if constexpr (std::is_same_v<E, unsigned long>) {
                visitor.visitUnsigned(value);
            } else {
                visitor.visitInteger(static_cast<std::int64_t>(value));
            }
        }
    }

protected:
    PrimitiveCollection(ModelElement::Impl* owner, meta::Property::Impl* property) noexcept
        : AbstractPrimitiveCollection(owner, property) {}

    Container m_values;
};

} // namespace orv
