// Elements.hpp - the values tests' element classes, written as generated element classes are.
//
// Shape, Circle and Marker are element handle classes without properties (a Circle's class derives
// from Shape's). A Holder keeps one primitive collection per many-valued property and records, in
// the order they come, the property indexes whose old values the change recorder asks it to keep:
// inside a fresh transaction that is every change announced for the holder. Its storage keeps
// the old values of indices (1) and sourceSet (5), so that an abandon puts them back.
#pragma once

#include "TestEnums.hpp"
#include "TestPackage.hpp"

#include <orv/ChangeStorage.hpp>
#include <orv/Model.hpp>
#include <orv/ModelElement.hpp>
#include <orv/PrimitiveSequence.hpp>
#include <orv/PrimitiveSet.hpp>

#include <boost/uuid/nil_generator.hpp>

#include <memory>
#include <vector>

namespace valuestest {

enum class PlainClass { Shape, Circle, Marker };

template <PlainClass Which>
class PlainElement : public orv::ModelElement {
public:
    class Impl : public orv::ModelElement::Impl {
    public:
        using orv::ModelElement::Impl::Impl;
        const orv::meta::Class& getMetaClass() const override { return PlainElement::metaClass(); }
    };

    PlainElement() noexcept = default;
    /// Tests nothing: the caller guarantees the class.
    explicit PlainElement(const orv::ModelElement& element) noexcept : orv::ModelElement(element) {}

    static const orv::meta::Class& metaClass();
    static PlainElement create(const orv::Model& model, const boost::uuids::uuid& uuid = boost::uuids::nil_uuid());
};

using Shape = PlainElement<PlainClass::Shape>;
using Circle = PlainElement<PlainClass::Circle>;
using Marker = PlainElement<PlainClass::Marker>;

class Holder : public orv::ModelElement {
public:
    class Impl;

    Holder() noexcept = default;
    explicit Holder(const orv::ModelElement& element) noexcept : orv::ModelElement(element) {}

    static const orv::meta::Class& metaClass() { return pkg().holder; }
    static Holder create(const orv::Model& model);

    Impl* operator->() const;
};

class Holder::Impl : public orv::ModelElement::Impl {
public:
    class Storage;

    explicit Impl(const orv::Model& model);

    const orv::meta::Class& getMetaClass() const override { return Holder::metaClass(); }
    orv::ModelElement::Impl::Storage* createStorage() const override;
    void copyValue(orv::ModelElement::Impl::Storage* storage, unsigned long index) const override;
    void copyStateFromStorage(orv::ModelElement::Impl::Storage* storage) override;

    orv::PrimitiveSequence<unsigned long> indices;
    orv::PrimitiveSequence<unsigned long> uniqueIndices;
    orv::PrimitiveSequence<valuestest::Source> sources;
    orv::PrimitiveSequence<valuestest::DirectedAxis> uniqueDirections;
    orv::PrimitiveSet<valuestest::Source> sourceSet;
    orv::PrimitiveSet<valuestest::Axis> axisSet;

    /// The property indexes the recorder had copied, oldest first.
    mutable std::vector<unsigned long> copiedIndexes;
};

class Holder::Impl::Storage : public orv::ModelElement::Impl::Storage {
public:
    using orv::ModelElement::Impl::Storage::Storage;

    std::unique_ptr<orv::PrimitiveSequence<unsigned long>> oldIndices;
    std::unique_ptr<orv::PrimitiveSet<valuestest::Source>> oldSourceSet;
};

inline Holder::Impl* Holder::operator->() const { return static_cast<Impl*>(orv::ModelElement::operator->()); }

} // namespace valuestest
