// TestElements.hpp - the collection tests' own element classes, written as generated classes are.
//
// Package "colltest" (URI "http://orv.test/collections"):
//   Item:        1 parts (Item, ordered containment), 2 uniqueParts (Item, ordered unique
//                containment), 3 links (Item, ordered, no containment, forbids cross-model),
//                4 bag (Item, unordered containment), 5 refs (Item, unordered, no containment,
//                forbids cross-model), 6 looseRefs (Item, unordered, no containment)
//   SpecialItem: a subclass of Item without properties of its own
//   Marker:      an element class unrelated to Item, without properties
// Each Item holds the collections of its six properties; its change storage keeps snapshots of
// them, so that an abandoned transaction puts their old contents back.
#pragma once

#include <orv/ChangeStorage.hpp>
#include <orv/ElementSequence.hpp>
#include <orv/ModelElement.hpp>
#include <orv/UnorderedElementSet.hpp>
#include <orv/meta/AbstractMetaPackage.hpp>

#include <boost/uuid/nil_generator.hpp>

#include <array>
#include <atomic>
#include <memory>

namespace colltest {

class Item : public orv::ModelElement {
public:
    class Impl;

    Item() noexcept = default;
    explicit Item(Impl* impl) noexcept;
    /// Tests nothing: the caller guarantees the class.
    explicit Item(const orv::ModelElement& element) noexcept : orv::ModelElement(element) {}

    Impl* get() const noexcept;
    Impl* operator->() const;

    static const orv::meta::Class& metaClass();
    static Item create(const orv::Model& model, const boost::uuids::uuid& uuid = boost::uuids::nil_uuid());

    /// Live Item implementations (SpecialItems included) in the process.
    static std::atomic<long> liveCount;
};

class SpecialItem : public Item {
public:
    class Impl;
    using Item::Item;
    static const orv::meta::Class& metaClass();
    static SpecialItem create(const orv::Model& model, const boost::uuids::uuid& uuid = boost::uuids::nil_uuid());
};

class Marker : public orv::ModelElement {
public:
    class Impl;
    using orv::ModelElement::ModelElement;
    explicit Marker(const orv::ModelElement& element) noexcept : orv::ModelElement(element) {}
    static const orv::meta::Class& metaClass();
    static Marker create(const orv::Model& model, const boost::uuids::uuid& uuid = boost::uuids::nil_uuid());
};

using ItemSequence = orv::ElementSequence<Item>;
using ItemSet = orv::UnorderedElementSet<Item>;

/// The property indexes of Item.
enum ItemProperty : unsigned long {
    PARTS = 1,
    UNIQUE_PARTS,
    LINKS,
    BAG,
    REFS,
    LOOSE_REFS,
    PROPERTY_COUNT = LOOSE_REFS
};

class Item::Impl : public orv::ModelElement::Impl {
public:
    class Storage;

    Impl(const orv::Model& model, const boost::uuids::uuid& uuid);
    ~Impl() override;

    ItemSequence& parts() const { return sequence(PARTS); }
    ItemSequence& uniqueParts() const { return sequence(UNIQUE_PARTS); }
    ItemSequence& links() const { return sequence(LINKS); }
    ItemSet& bag() const { return set(BAG); }
    ItemSet& refs() const { return set(REFS); }
    ItemSet& looseRefs() const { return set(LOOSE_REFS); }
    orv::ReferenceCollection& collection(unsigned long index) const { return *m_collections.at(index); }

    const orv::meta::Class& getMetaClass() const override;
    bool hasPropertyValue(const orv::meta::Property& property, const ReflectionPrivateTag& tag) const override;
    orv::Value getPropertyValue(const orv::meta::Property& property, const ReflectionPrivateTag& tag) const override;
    void basicDisassociateAll() override;
    orv::ModelElement::Impl::Storage* createStorage() const override;
    void copyValue(orv::ModelElement::Impl::Storage* storage, unsigned long index) const override;
    void copyStateFromStorage(orv::ModelElement::Impl::Storage* storage) override;
    orv::meta::Property getPropertyByIndex(unsigned long index) const override;

private:
    ItemSequence& sequence(unsigned long index) const { return static_cast<ItemSequence&>(collection(index)); }
    ItemSet& set(unsigned long index) const { return static_cast<ItemSet&>(collection(index)); }
    /// The collection of property `index` of a new element: built inline as generated code does.
    std::unique_ptr<orv::ReferenceCollection> newCollection(unsigned long index);

    std::array<std::unique_ptr<orv::ReferenceCollection>, PROPERTY_COUNT + 1> m_collections;
};

class Item::Impl::Storage : public orv::ModelElement::Impl::Storage {
public:
    using orv::ModelElement::Impl::Storage::Storage;
    /// Detached copies of the collections as they were before their first change (null: empty).
    std::array<std::unique_ptr<orv::ReferenceCollection>, PROPERTY_COUNT + 1> old;
};

class SpecialItem::Impl : public Item::Impl {
public:
    using Item::Impl::Impl;
    const orv::meta::Class& getMetaClass() const override { return SpecialItem::metaClass(); }
};

class Marker::Impl : public orv::ModelElement::Impl {
public:
    using orv::ModelElement::Impl::Impl;
    const orv::meta::Class& getMetaClass() const override { return Marker::metaClass(); }
};

/// The tests' metamodel, registered as a generated meta-package registers its own.
class TestPackage : public orv::meta::AbstractMetaPackage {
public:
    static const TestPackage& instance();

    orv::meta::Package package;
    orv::meta::Class item;
    orv::meta::Class specialItem;
    orv::meta::Class marker;
    std::array<orv::meta::Property, PROPERTY_COUNT + 1> properties; ///< by index; 0 is empty

    const orv::meta::Property& property(unsigned long index) const { return properties.at(index); }

private:
    TestPackage();
};

inline const TestPackage& pkg() { return TestPackage::instance(); }

inline Item::Item(Impl* impl) noexcept : orv::ModelElement(impl) {}
inline Item::Impl* Item::get() const noexcept { return static_cast<Impl*>(m_impl); }
inline Item::Impl* Item::operator->() const { return static_cast<Impl*>(orv::ModelElement::operator->()); }

} // namespace colltest
