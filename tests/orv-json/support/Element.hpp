// Element.hpp - the tests' element class: one implementation serves every test class.
//
// An element keeps each property of its class in a slot of the kind the property's type and
// multiplicity give (TestMetamodel.hpp) and answers the reflective calls as generated classes do:
// attributes as single values owning a heap cell, single element properties as a cell holding an
// element handle, many-valued properties as the live collection. Filling is done with the
// set... and add... members by property name, without transactions (the tests build models
// outside any). A few switches make a property misbehave, for the writer's error paths.
#pragma once

#include "TestMetamodel.hpp"

#include <orv/AbstractOwnedCollection.hpp>
#include <orv/ModelElement.hpp>
#include <orv/ReferenceCollection.hpp>
#include <orv/Value.hpp>

#include <boost/uuid/nil_generator.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace orvjson {

/// An enumeration's value in a collection of them.
struct Enumerator {
    std::int32_t value;
};
/// One value of a primitive collection: Real, Boolean, String, UInteger64, Integer or enumeration.
using Primitive = std::variant<double, bool, std::u16string, std::uint64_t, std::int64_t, Enumerator>;

class ElementList;
class ValueList;

class Element : public orv::ModelElement {
public:
    class Impl;

    Element() noexcept = default;
    explicit Element(Impl* impl) noexcept;

    Impl* get() const noexcept;
    Impl* operator->() const;

    /// A new element of the class in the model, announced in a transaction of its own.
    static Element create(const orv::Model& model, const ElementClass& elementClass,
                          const boost::uuids::uuid& uuid = boost::uuids::nil_uuid());
};

class Element::Impl : public orv::ModelElement::Impl {
public:
    Impl(const orv::Model& model, const ElementClass& elementClass, const boost::uuids::uuid& uuid);
    ~Impl() override;

    // Filling, by property name; a property of another kind raises std::logic_error.
    Impl& setReal(std::u16string_view name, double value);
    Impl& setText(std::u16string_view name, std::u16string value);
    Impl& setBoolean(std::u16string_view name, bool value);
    Impl& setUnsigned(std::u16string_view name, std::uint64_t value);
    Impl& setSigned(std::u16string_view name, std::int64_t value);
    Impl& setEnumerator(std::u16string_view name, std::int32_t value);
    /// A single containment (the element becomes a child of this one) or a single reference.
    Impl& setElement(std::u16string_view name, const orv::ModelElement& element);
    /// Appends to a containment sequence (the element becomes a child) or a reference sequence.
    Impl& add(std::u16string_view name, const orv::ModelElement& element);
    /// Appends to a primitive collection.
    Impl& addValue(std::u16string_view name, Primitive value);
    /// Room for `count` entries in a sequence of elements.
    Impl& reserve(std::u16string_view name, std::size_t count);

    /// The attribute answers hasPropertyValue with false until it is set again.
    Impl& withoutValue(std::u16string_view name);
    /// Reading the property raises std::runtime_error.
    Impl& failingReads(std::u16string_view name);
    /// Reading the property gives a "String" value whatever its type.
    Impl& readsAsText(std::u16string_view name);
    /// Reading the property gives an empty value (kind empty, no payload).
    Impl& readsEmpty(std::u16string_view name);

    const orv::meta::Class& getMetaClass() const override;
    bool hasPropertyValue(const orv::meta::Property& property, const ReflectionPrivateTag& tag) const override;
    orv::Value getPropertyValue(const orv::meta::Property& property, const ReflectionPrivateTag& tag) const override;
    void doDestroy(bool disassociateIncoming, bool announce) override;
    void inverseRemove(const orv::ModelElement& element, const orv::meta::Property& property) override;
    void basicDisassociateAll() override;
    orv::meta::Property getPropertyByIndex(unsigned long index) const override;

private:
    enum class Misbehaviour : std::uint8_t { None, Raise, ReadAsText, ReadEmpty };
    using Content =
        std::variant<std::monostate, double, bool, std::u16string, std::uint64_t, std::int64_t, std::int32_t,
                     orv::ModelElement, std::unique_ptr<ElementList>, std::unique_ptr<ValueList>>;
    struct Slot {
        SlotKind kind = SlotKind::Untyped;
        bool hasValue = true;
        Misbehaviour misbehaviour = Misbehaviour::None;
        Content content;
    };

    Slot& slotNamed(std::u16string_view name, std::initializer_list<SlotKind> kinds);
    /// The slot of an own property; null for a property of another class.
    const Slot* slotOf(const orv::meta::Property& property) const;

    const ElementClass& m_class;
    std::vector<Slot> m_slots;
};

/// The tests' ordered collection of elements (containment or references).
class ElementList final : public orv::ReferenceCollection {
public:
    ElementList(orv::ModelElement::Impl* owner, orv::meta::Property::Impl* property)
        : orv::ReferenceCollection(owner, property, nullptr) {}

    orv::meta::Type getCollectionType() const override;
    bool empty() const override { return m_entries.empty(); }
    std::vector<orv::ModelElement> getAllValues() const override { return m_entries; }
    void replaceProxy(const orv::ModelElement& element, unsigned long index) override { m_entries.at(index) = element; }
    void resolveAll() override {}
    void resolveLocal() override {}
    void basicAdd(const orv::ModelElement& element) override { m_entries.push_back(element); }
    void basicRemove(const orv::ModelElement& element) override;
    void basicClear() override { m_entries.clear(); }
    void basicCopyValues(const orv::ReferenceCollection& other) override {
        m_entries = static_cast<const ElementList&>(other).m_entries;
    }
    bool basicContainsProxyTo(const orv::ModelElement&) override { return false; }

    /// Appends; in a containment the owner becomes the element's container.
    void push_back(const orv::ModelElement& element);
    void reserve(std::size_t count) { m_entries.reserve(count); }

private:
    std::vector<orv::ModelElement> m_entries;
};

/// The tests' ordered collection of primitive values.
class ValueList final : public orv::AbstractOwnedCollection {
public:
    ValueList(orv::ModelElement::Impl* owner, orv::meta::Property::Impl* property)
        : orv::AbstractOwnedCollection(owner, property) {}

    orv::meta::Type getCollectionType() const override;
    bool empty() const override { return m_values.empty(); }
    void copyContents(const orv::AbstractOwnedCollection& other) override {
        m_values = static_cast<const ValueList&>(other).m_values;
    }
    void visitValues(orv::PrimitiveValueVisitor& visitor) const override;

    void push_back(Primitive value) { m_values.push_back(std::move(value)); }

private:
    std::vector<Primitive> m_values;
};

inline Element::Element(Impl* impl) noexcept : orv::ModelElement(impl) {}
inline Element::Impl* Element::get() const noexcept { return static_cast<Impl*>(m_impl); }
inline Element::Impl* Element::operator->() const { return static_cast<Impl*>(orv::ModelElement::operator->()); }

} // namespace orvjson
