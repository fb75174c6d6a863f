// PrimitiveSequence.hpp - the ordered primitive collection of an ordered many-valued property,
// with its reflective sequence adapter.
//
// A sequence whose property is unique never gains a value it already holds through push_back,
// insert, genericAdd, genericInsert or genericReplace: those then change nothing and announce
// nothing. copyValues and copyContents copy whatever the source holds. Finding a value is a linear
// search from the front; a sequence that is not unique appends without searching.
//
// Positions are checked: a position past the last value (or, for an insertion, past the end)
// raises std::out_of_range before anything is announced.
//
// Owned by the element implementation that owns the property (or by a change storage, for a
// detached copy without owner). The sequence holds its values in itself and is its own adapter:
// up to INLINE_VALUES values stay inside the sequence (most sequences are a face's few corner
// indices), more move to the heap; either way they are contiguous. The sequence implements the
// reflective sequence interface through a private base, so the adapter costs one table pointer and
// no back pointer; whether the sequence is unique is read from its property when it matters.
#pragma once

#include <orv/GenericPrimitiveSequenceInterface.hpp>
#include <orv/PrimitiveCollection.hpp>
#include <orv/detail/InlineVector.hpp>
#include <orv/detail/SequenceIteratorPrimitive.hpp>
#include <orv/meta/Property.hpp>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace orv {

/// The values a primitive sequence keeps inside itself before it moves them to the heap: a
/// triangle's corners.
inline constexpr std::size_t INLINE_VALUES = 3;

template <class E>
class PrimitiveSequence : public PrimitiveCollection<E, internal::InlineVector<E, INLINE_VALUES>>,
                          private GenericPrimitiveSequenceInterface {
    using Base = PrimitiveCollection<E, internal::InlineVector<E, INLINE_VALUES>>;
    using Container = internal::InlineVector<E, INLINE_VALUES>;

public:
    /// The reflective adapter that getGenericInterface hands out: the sequence itself.
    using SequenceInterface = GenericPrimitiveSequenceInterface;
    using iterator = internal::SequenceIteratorPrimitive<E, false, Container>;

    /// An empty sequence of `owner`'s `property` (both may be null; a given property is counted and
    /// makes the sequence unique when it is). Only model code makes collections: hence the tag.
    PrimitiveSequence(ModelElement::CollectionPrivateTag, ModelElement::Impl* owner, meta::Property::Impl* property)
        : Base(owner, property) {}
    ~PrimitiveSequence() override;

    /// Whether the sequence's property is unique; a sequence without property is not.
    bool isUnique() const noexcept {
        const meta::Property::Impl* const property = this->m_property.get();
        return property && property->isUnique();
    }
    iterator begin() const noexcept { return iterator(this->m_values, 0); }
    iterator end() const noexcept { return iterator(this->m_values, this->m_values.size()); }
    /// The values in order, in place; valid until the sequence changes.
    std::span<const E> values() const noexcept { return this->m_values; }

    /// Appends the value (as a change), unless the sequence is unique and holds it already.
    void push_back(const E& value) {
        if (isUnique() && find(value) != NOT_FOUND) {
            return;
        }
        this->change([this, &value] { this->m_values.push_back(value); });
    }

    /// Inserts the value before `position` (the end appends) and designates it; a unique sequence
    /// that holds the value already changes nothing and designates the value it holds.
    iterator insert(const iterator& position, const E& value) {
        const std::size_t at = positionOf(position, "insert", true);
        if (isUnique()) {
            if (const std::size_t found = find(value); found != NOT_FOUND) {
                return iterator(this->m_values, found);
            }
        }
        this->change([this, at, &value] { this->m_values.insert(this->m_values.begin() + difference(at), value); });
        return iterator(this->m_values, at);
    }

    /// Removes the value at `position`; the result designates the same position, now the value
    /// that followed.
    iterator erase(const iterator& position) {
        const std::size_t at = positionOf(position, "erase", false);
        this->change([this, at] { this->m_values.erase(this->m_values.begin() + difference(at)); });
        return iterator(this->m_values, at);
    }

    /// Room for `count` values; no change of the contents.
    void reserve(std::size_t count) { this->m_values.reserve(count); }

    void genericAdd(const Value& value) override { push_back(internal::PrimitiveElement<E>::fromValue(value)); }
    /// Removes the first equal value; nothing (and no change) when there is none.
    void genericRemove(const Value& value) override {
        const std::size_t found = find(internal::PrimitiveElement<E>::fromValue(value));
        if (found != NOT_FOUND) {
            erase(iterator(this->m_values, found));
        }
    }
    GenericPrimitiveInterface* getGenericInterface() const override { return const_cast<PrimitiveSequence*>(this); }
    std::int32_t getKind() const override { return 1; }

private:
    static constexpr std::size_t NOT_FOUND = static_cast<std::size_t>(-1);

    static std::ptrdiff_t difference(std::size_t position) noexcept { return static_cast<std::ptrdiff_t>(position); }

    /// The position of the first value equal to `value`, NOT_FOUND when there is none.
    std::size_t find(const E& value) const noexcept {
        const auto found = std::find(this->m_values.begin(), this->m_values.end(), value);
        return found == this->m_values.end() ? NOT_FOUND : static_cast<std::size_t>(found - this->m_values.begin());
    }

    /// The position an iterator of this sequence designates, checked (see checkPosition).
    std::size_t positionOf(const iterator& position, const char* operation, bool endAllowed) const {
        if (!position.designates(this->m_values)) {
            this->raiseInvalidArgument(operation, "the iterator designates a position of another sequence");
        }
        this->checkPosition(operation, position.position(), this->m_values.size(), endAllowed);
        return position.position();
    }

    /// As a change, puts `value` at the (checked) position.
    void replaceAt(std::size_t position, const E& value) {
        this->change([this, position, &value] { this->m_values[position] = value; });
    }

    // The reflective sequence interface: the values through orv::Value, by position.

    /// A single value of the type of the collection's property; a property of another type raises
    /// "CannotCastIncompatibleTypes", a collection without property FrameworkError.
    Value genericAt(unsigned long position) override {
        Base::checkPosition("genericAt", position, this->m_values.size(), false);
        const meta::Property& property = this->getCollectionProperty();
        return internal::PrimitiveElement<E>::toValue(property->getType(), this->m_values[position]);
    }

    /// Inserts before the position, unless the sequence is unique and holds the value already.
    void genericInsert(const Value& value, unsigned long position) override {
        Base::checkPosition("genericInsert", position, this->m_values.size(), true);
        if (isUnique() && find(read(value)) != NOT_FOUND) {
            return;
        }
        insert(iterator(this->m_values, position), read(value));
    }

    /// Replaces the value at the position, unless the sequence is unique and holds the value
    /// anywhere (the position included): then nothing happens.
    void genericReplace(const Value& value, unsigned long position) override {
        Base::checkPosition("genericReplace", position, this->m_values.size(), false);
        if (isUnique() && find(read(value)) != NOT_FOUND) {
            return;
        }
        replaceAt(position, read(value));
    }

    void genericRemoveAt(unsigned long position) override {
        Base::checkPosition("genericRemoveAt", position, this->m_values.size(), false);
        erase(iterator(this->m_values, position));
    }

    std::int32_t genericIndexOf(const Value& value) const override {
        const std::size_t found = find(read(value));
        return found == NOT_FOUND ? -1 : static_cast<std::int32_t>(found);
    }

    static E read(const Value& value) { return internal::PrimitiveElement<E>::fromValue(value); }
};

template <class E>
PrimitiveSequence<E>::~PrimitiveSequence() = default;

// Compiled once in the library: the sequence of Face.indices.
extern template class PrimitiveSequence<unsigned long>;

} // namespace orv
