// Part.cpp - the benchmark's element class and its meta-package.
#include "Part.hpp"

#include <orv/ModelImpl.hpp>
#include <orv/Transaction.hpp>
#include <orv/Value.hpp>
#include <orv/meta/AbstractMetaPackage.hpp>
#include <orv/meta/Class.hpp>
#include <orv/meta/MetaRegistry.hpp>
#include <orv/meta/Package.hpp>
#include <orv/meta/Property.hpp>

#include <mutex>

namespace bench {

namespace {

// Defines an element class with one property, "children", and the metadata that describes it. The
// first use of the metaclass builds the meta-package once; after that, elements look their class
// and property up through it. Each element owns its sequence, hands it out through reflection, and
// can copy it into a storage object and take it back from there. The index 1 ties these steps
// together: the registered property, the storage size and the change bit must agree on it.
constexpr unsigned long CHILDREN = 1;

class BenchMetaPackage : public orv::meta::AbstractMetaPackage {
public:
    static const BenchMetaPackage& instance() {
        // Never deleted, so the metaclass stays usable while other static objects are destroyed at
        // exit.
        static const BenchMetaPackage* const package = new BenchMetaPackage();
        return *package;
    }
    orv::meta::Class part;
    orv::meta::Property children;

private:
    // Must not call instance(), directly or through Part::metaClass(): the static there is still
    // being initialised. Hence it works on its own members.
    BenchMetaPackage() {
        orv::meta::MetaRegistry* registry = orv::meta::MetaRegistry::getInstance();
        std::lock_guard lock(registry->getMutex());
        const orv::Model model = registry->getModel();
        // Declared before the transaction, so it is destroyed after it and the registry's model
        // stays thawed until the transaction has ended.
        const orv::Model::Thawer thawed = registry->getFreezer().thaw();
        orv::Transaction transaction = model->beginTransaction(true);
        const orv::meta::Package package = createPackage(u"seqbench", u"http://orv.test/seqbench");
        part = createClass(u"Part", "seqbench.Part", false, "5e9b0000-0000-4000-8000-000000000001");
        children = createProperty(u"children", orv::ValueFlags::Many, true, "5e9b0000-0000-4000-8000-000000000002");
        children->setIsOrdered(true);
        setPropertyIndex(children, CHILDREN);
        children->setOwningType(part);
        children->setType(part);
        part->setOwningPackage(package);
        part->setSuperclass(orv::ModelElement::metaClass());
        registry->registerType(part, nullptr, nullptr);
        transaction.commit();
        registry->registerRootPackage(package);
    }
};

} // namespace

const orv::meta::Class& Part::metaClass() { return BenchMetaPackage::instance().part; }

Part Part::create(const orv::Model& model) {
    orv::Transaction transaction = model->beginTransaction(false);
    // The handle takes hold of the new Impl before notifyCreated runs, and both happen inside the
    // transaction.
    Part part(new Impl(model, boost::uuids::nil_uuid()));
    part->notifyCreated();
    transaction.commit();
    return part;
}

Part::Impl::Impl(const orv::Model& model, const boost::uuids::uuid& uuid)
    : orv::ModelElement::Impl(model, uuid),
      m_children(std::make_unique<orv::ElementSequence<Part>>(this, false, BenchMetaPackage::instance().children.get(),
                                                              nullptr)) {}

const orv::meta::Class& Part::Impl::getMetaClass() const { return BenchMetaPackage::instance().part; }

orv::Value Part::Impl::getPropertyValue(const orv::meta::Property& property, const ReflectionPrivateTag& tag) const {
    if (property.get() == BenchMetaPackage::instance().children.get()) {
        orv::Value value{orv::ValueMeta(property)};
        // The cast to the collection base comes before the pointer loses its type: a reader casts
        // the payload back to exactly that base.
        value.payload = static_cast<orv::AbstractOwnedCollection*>(m_children.get());
        return value;
    }
    return orv::ModelElement::Impl::getPropertyValue(property, tag);
}

orv::ModelElement::Impl::Storage* Part::Impl::createStorage() const {
    // One more than the highest index: 2 here, so that index 1 has a place.
    return new Storage(getUuid(), getModel(), getMetaClass(), CHILDREN + 1);
}

void Part::Impl::copyValue(orv::ModelElement::Impl::Storage* base, unsigned long index) const {
    if (index != CHILDREN) {
        orv::ModelElement::Impl::copyValue(base, index);
        return;
    }
    // Built with a null owner, where the live sequence gets `this`: the copy only keeps values.
    auto copy = std::make_unique<orv::ElementSequence<Part>>(nullptr, false,
                                                             BenchMetaPackage::instance().children.get(), nullptr);
    _basicCopyValues(copy.get(), m_children.get());
    static_cast<Storage*>(base)->oldChildren = std::move(copy);
}

void Part::Impl::copyStateFromStorage(orv::ModelElement::Impl::Storage* base) {
    auto* storage = static_cast<Storage*>(base);
    // oldChildren is null until copyValue fills it, so the change bit is tested before it is
    // dereferenced.
    if (storage->m_changes.test(CHILDREN)) {
        _basicCopyValues(m_children.get(), storage->oldChildren.get());
    }
    orv::ModelElement::Impl::copyStateFromStorage(base);
}

} // namespace bench
