// TestElements.cpp - the collection tests' element classes and their metamodel.
#include "TestElements.hpp"

#include <orv/ElementCollectionFactory.hpp>
#include <orv/ModelImpl.hpp>
#include <orv/Transaction.hpp>
#include <orv/Value.hpp>
#include <orv/meta/Class.hpp>
#include <orv/meta/MetaRegistry.hpp>
#include <orv/meta/Package.hpp>
#include <orv/meta/Property.hpp>

#include <mutex>

namespace colltest {

namespace {

// The handle takes hold of the new Impl before notifyCreated runs, and the commit comes last, so
// an exception from the constructor or from notifyCreated leaves the transaction uncommitted.
template <class Handle, class Impl>
Handle createIn(const orv::Model& model, const boost::uuids::uuid& uuid) {
    orv::Transaction transaction = model->beginTransaction(false);
    Handle element(new Impl(model, uuid));
    element->notifyCreated();
    transaction.commit();
    return element;
}

} // namespace

// ---- Handles -----------------------------------------------------------------------------------------

std::atomic<long> Item::liveCount{0};

const orv::meta::Class& Item::metaClass() { return pkg().item; }
Item Item::create(const orv::Model& model, const boost::uuids::uuid& uuid) {
    return createIn<Item, Item::Impl>(model, uuid);
}

const orv::meta::Class& SpecialItem::metaClass() { return pkg().specialItem; }
SpecialItem SpecialItem::create(const orv::Model& model, const boost::uuids::uuid& uuid) {
    return createIn<SpecialItem, SpecialItem::Impl>(model, uuid);
}

const orv::meta::Class& Marker::metaClass() { return pkg().marker; }
Marker Marker::create(const orv::Model& model, const boost::uuids::uuid& uuid) {
    return createIn<Marker, Marker::Impl>(model, uuid);
}

// ---- Item::Impl ----------------------------------------------------------------------------------------

Item::Impl::Impl(const orv::Model& model, const boost::uuids::uuid& uuid) : orv::ModelElement::Impl(model, uuid) {
    for (unsigned long index = 1; index <= PROPERTY_COUNT; ++index) {
        m_collections[index] = newCollection(index);
    }
    // Counted last: if a collection cannot be made, the constructor fails, the destructor does not
    // run either, and the live count stays balanced.
    ++liveCount;
}

Item::Impl::~Impl() {
    // m_collections is destroyed after this body ends, so the marker is already in the count while
    // the collections let go of their elements.
    m_refCount.store(REFCOUNT_DELETING);
    --liveCount;
}

// Ordering alone picks the type, and uniqueness is passed on to a sequence only. So uniqueParts
// becomes a unique ItemSequence, while bag becomes an ItemSet although its unique flag is false.
// The raw property pointer stays valid because the package that holds the property is not deleted.
std::unique_ptr<orv::ReferenceCollection> Item::Impl::newCollection(unsigned long index) {
    orv::meta::Property::Impl* property = pkg().property(index).get();
    if (property->isOrdered()) {
        return std::make_unique<ItemSequence>(this, property->isUnique(), property, nullptr);
    }
    return std::make_unique<ItemSet>(this, property, nullptr);
}

const orv::meta::Class& Item::Impl::getMetaClass() const { return pkg().item; }

bool Item::Impl::hasPropertyValue(const orv::meta::Property& property, const ReflectionPrivateTag& tag) const {
    const unsigned long index = property.get() ? property->getIndex() : 0;
    // The index alone is not proof, as a property of another class may have the same one, so the
    // property itself is compared too. The range test has to come first to keep the lookup in
    // bounds. An empty handle becomes index 0 and goes to the base class.
    if (index >= 1 && index <= PROPERTY_COUNT && property.get() == pkg().property(index).get()) {
        return !collection(index).empty();
    }
    return orv::ModelElement::Impl::hasPropertyValue(property, tag);
}

orv::Value Item::Impl::getPropertyValue(const orv::meta::Property& property, const ReflectionPrivateTag& tag) const {
    const unsigned long index = property.get() ? property->getIndex() : 0;
    if (index >= 1 && index <= PROPERTY_COUNT && property.get() == pkg().property(index).get()) {
        orv::ReferenceCollection& held = collection(index);
        if (resolvesProxies(tag)) {
            held.resolveAll();
        }
        orv::Value value{orv::ValueMeta(property)};
        // The value points to the element's own collection, not to a copy: later changes show
        // through it, and it may not be used once the element is gone or basicDisassociateAll has
        // replaced the collection.
        value.payload = static_cast<orv::AbstractOwnedCollection*>(&held);
        return value;
    }
    return orv::ModelElement::Impl::getPropertyValue(property, tag);
}

void Item::Impl::basicDisassociateAll() {
    // A model being released drops every reference its elements hold, proxies included, so that
    // no cycle of links outlives it.
    for (unsigned long index = 1; index <= PROPERTY_COUNT; ++index) {
        m_collections[index] = newCollection(index);
    }
}

orv::ModelElement::Impl::Storage* Item::Impl::createStorage() const {
    return new Item::Impl::Storage(getUuid(), getModel(), getMetaClass(), PROPERTY_COUNT + 1);
}

void Item::Impl::copyValue(orv::ModelElement::Impl::Storage* base, unsigned long index) const {
    if (index < 1 || index > PROPERTY_COUNT) {
        orv::ModelElement::Impl::copyValue(base, index);
        return;
    }
    auto* storage = static_cast<Item::Impl::Storage*>(base);
    // Always a copy, also of an empty collection: a set's copy brings its proxy map back too.
    const orv::ReferenceCollection& current = collection(index);
    // Made without an owner and held by a unique_ptr until it is filled, so a copy that throws
    // frees it. release() then hands it over to the storage slot.
    std::unique_ptr<orv::AbstractOwnedCollection> copy(
        orv::createCollection<Item>(orv::ModelElement(), pkg().property(index)));
    auto* references = static_cast<orv::ReferenceCollection*>(copy.get());
    _basicCopyValues(references, &current);
    storage->old[index].reset(static_cast<orv::ReferenceCollection*>(copy.release()));
}

void Item::Impl::copyStateFromStorage(orv::ModelElement::Impl::Storage* base) {
    auto* storage = static_cast<Item::Impl::Storage*>(base);
    // Saved values are copied into the existing collections, so pointers given out by
    // getPropertyValue stay valid when the state is restored. A property whose change bit is clear
    // is skipped: if bag alone changed, bit 4 is set and the other collections stay as they are.
    for (unsigned long index = 1; index <= PROPERTY_COUNT; ++index) {
        if (storage->m_changes.test(index)) {
            _basicCopyValues(m_collections[index].get(), storage->old[index].get());
        }
    }
    orv::ModelElement::Impl::copyStateFromStorage(base);
}

orv::meta::Property Item::Impl::getPropertyByIndex(unsigned long index) const {
    if (index >= 1 && index <= PROPERTY_COUNT) {
        return pkg().property(index);
    }
    return orv::ModelElement::Impl::getPropertyByIndex(index);
}

// ---- Metamodel -------------------------------------------------------------------------------------------

const TestPackage& TestPackage::instance() {
    // The package is not deleted, so metaclass references and raw property pointers stay valid
    // even while other statics are destroyed at exit.
    static const TestPackage* const package = new TestPackage();
    return *package;
}

// Lock, thaw and transaction are taken in this order and go in reverse when the constructor ends.
// Nothing here may call instance(), as its static is still being initialized and entering that
// again is undefined behavior.
TestPackage::TestPackage() {
    orv::meta::MetaRegistry* registry = orv::meta::MetaRegistry::getInstance();
    std::lock_guard lock(registry->getMutex());
    const orv::Model model = registry->getModel();
    const orv::Model::Thawer thawed = registry->getFreezer().thaw();
    orv::Transaction transaction = model->beginTransaction(true);

    package = createPackage(u"colltest", u"http://orv.test/collections");
    item = createClass(u"Item", "colltest.Item", false, "6c0e8a61-2b4f-4d3a-8e51-000000000001");
    specialItem = createClass(u"SpecialItem", "colltest.SpecialItem", false, "6c0e8a61-2b4f-4d3a-8e51-000000000002");
    marker = createClass(u"Marker", "colltest.Marker", false, "6c0e8a61-2b4f-4d3a-8e51-000000000003");

    struct Shape {
        const char16_t* name;
        bool containment;
        bool ordered;
        bool unique;
        bool forbidsCrossModel;
    };
    // Entry 0 is a filler, so that a shape's position equals its property index. The flags follow
    // the order of the Shape fields: bag has containment and nothing else.
    static constexpr Shape shapes[PROPERTY_COUNT + 1] = {
        {},
        {u"parts", true, true, false, false},
        {u"uniqueParts", true, true, true, false},
        {u"links", false, true, false, true},
        {u"bag", true, false, false, false},
        {u"refs", false, false, false, true},
        {u"looseRefs", false, false, false, false},
    };
    for (unsigned long index = 1; index <= PROPERTY_COUNT; ++index) {
        const Shape& shape = shapes[index];
        // Adding 10 keeps the suffix at two digits, which the UUID needs for a last group of
        // twelve: index 4 gives 000000000114.
        const std::string uuid = "6c0e8a61-2b4f-4d3a-8e51-0000000001" + std::to_string(10 + index);
        orv::meta::Property& property = properties[index];
        property = createProperty(shape.name, orv::ValueFlags::Many, shape.containment, uuid);
        property->setIsOrdered(shape.ordered);
        property->setIsUnique(shape.unique);
        property->setForbidsCrossModelAssociation(shape.forbidsCrossModel);
        setPropertyIndex(property, index);
        property->setOwningType(item);
        property->setType(item);
    }

    item->setSuperclass(orv::ModelElement::metaClass());
    specialItem->setSuperclass(item);
    // Marker stands beside Item and not below it, which makes it the unrelated class that a
    // collection of Items must refuse; SpecialItem, below Item, must be accepted.
    marker->setSuperclass(orv::ModelElement::metaClass());
    for (const orv::meta::Class* metaClass : {&item, &specialItem, &marker}) {
        (*metaClass)->setOwningPackage(package);
    }
    registry->registerType(item, &orv::createCollection<Item>, nullptr);
    registry->registerTypeNames(item, "colltest::Item", "colltest.Item", "");
    registry->registerType(specialItem, &orv::createCollection<SpecialItem>, nullptr);
    registry->registerTypeNames(specialItem, "colltest::SpecialItem", "colltest.SpecialItem", "");
    registry->registerType(marker, &orv::createCollection<Marker>, nullptr);
    registry->registerTypeNames(marker, "colltest::Marker", "colltest.Marker", "");

    transaction.commit();
    registry->registerRootPackage(package);
}

} // namespace colltest
