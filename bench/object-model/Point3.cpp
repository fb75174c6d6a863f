// Point3.cpp - the benchmark's element class and its meta-package.
#include "Point3.hpp"

#include <orv/ModelImpl.hpp>
#include <orv/ReportException.hpp>
#include <orv/Transaction.hpp>
#include <orv/Value.hpp>
#include <orv/messages/Messages.hpp>
#include <orv/meta/AbstractMetaPackage.hpp>
#include <orv/meta/Class.hpp>
#include <orv/meta/MetaRegistry.hpp>
#include <orv/meta/Package.hpp>
#include <orv/meta/Property.hpp>

#include <boost/optional.hpp>

#include <mutex>

namespace bench {

namespace {

// Registers the Point3 class with the meta registry on first use and implements its elements,
// whose setters run inside model transactions. A setter announces a change by property index, then
// assigns the field. Storage keeps old values under the same indexes, so copyStateFromStorage can
// put them back and revertUnchanged can drop changes that came to nothing. The indexes 1 to 3 must
// therefore agree between the registration here, the setters and the storage.
class BenchMetaPackage : public orv::meta::AbstractMetaPackage {
public:
    static const BenchMetaPackage& instance() {
        // Built once, by the first caller, and not deleted, so references returned by metaClass()
        // stay valid until the process ends.
        static const BenchMetaPackage* const package = new BenchMetaPackage();
        return *package;
    }
    orv::meta::Class point3;

private:
    BenchMetaPackage() {
        orv::meta::MetaRegistry* registry = orv::meta::MetaRegistry::getInstance();
        // Taken before the registry's model is touched. Locals are destroyed in reverse order, so
        // the lock is released after the transaction and the thawer are gone.
        std::lock_guard lock(registry->getMutex());
        const orv::Model model = registry->getModel();
        const orv::Model::Thawer thawed = registry->getFreezer().thaw();
        orv::Transaction transaction = model->beginTransaction(true);
        const orv::meta::Package package = createPackage(u"bench", u"http://orv.test/bench");
        point3 = createClass(u"Point3", "bench.Point3", false, "b3000000-0000-4000-8000-000000000000");
        const char* uuids[] = {"b3000000-0000-4000-8000-000000000001", "b3000000-0000-4000-8000-000000000002",
                               "b3000000-0000-4000-8000-000000000003"};
        const char16_t* names[] = {u"x", u"y", u"z"};
        // Property indexes start at 1 while the arrays start at 0: "y" has index 2 and is read
        // from names[1].
        for (unsigned long index = 1; index <= 3; ++index) {
            const orv::meta::Property property =
                createProperty(names[index - 1], orv::ValueFlags::Single, false, uuids[index - 1]);
            property->setIsOrdered(true);
            property->setIsUnique(true);
            setPropertyIndex(property, index);
            property->setOwningType(point3);
            property->setType(registry->getType(u"Real"));
        }
        point3->setOwningPackage(package);
        point3->setSuperclass(orv::ModelElement::metaClass());
        registry->registerType(point3, nullptr, nullptr);
        transaction.commit();
        registry->registerRootPackage(package);
    }
};

} // namespace

long Point3::liveCount = 0;

Point3::Point3(Impl* impl) noexcept : orv::ModelElement(impl) {}

Point3::Impl* Point3::operator->() const { return static_cast<Impl*>(orv::ModelElement::operator->()); }

const orv::meta::Class& Point3::metaClass() { return BenchMetaPackage::instance().point3; }

Point3 Point3::create(const orv::Model& model, const boost::uuids::uuid& uuid) {
    orv::Transaction transaction = model->beginTransaction(false);
    Point3 point(new Impl(model, uuid));
    // Announced while the transaction is still open and the handle already holds the element.
    point->notifyCreated();
    transaction.commit(boost::optional<orv::Value>());
    return point;
}

Point3::Impl::Impl(const orv::Model& model, const boost::uuids::uuid& uuid) : orv::ModelElement::Impl(model, uuid) {
    ++liveCount;
}

Point3::Impl::~Impl() {
    // This body runs before the base destructor, which therefore finds the count already at the
    // deleting mark.
    m_refCount.store(REFCOUNT_DELETING);
    --liveCount;
}

void Point3::Impl::set(double& field, double value, unsigned long index) {
    if (isProxy()) {
        orv::reportException(orv::messages::CannotModifyProxy());
    }
    // An equal value opens no transaction and announces nothing: setX(0.0) on a new element ends
    // here. NaN equals nothing, so setting it goes on every time.
    if (field == value) {
        return;
    }
    orv::Transaction transaction = getModel()->beginTransaction(false);
    // Must come before the assignment, while the field still holds the old value that copyValue
    // reads.
    notifyModifying(index);
    field = value;
    transaction.commit(boost::optional<orv::Value>());
}

const orv::meta::Class& Point3::Impl::getMetaClass() const { return BenchMetaPackage::instance().point3; }

orv::ModelElement::Impl::Storage* Point3::Impl::createStorage() const {
    return new Storage(getUuid(), getModel(), getMetaClass(), 4);
}

void Point3::Impl::copyValue(orv::ModelElement::Impl::Storage* storage, unsigned long index) const {
    if (index >= 1 && index <= 3) {
        static_cast<Storage*>(storage)->old[index - 1] = (&m_x)[index - 1];
    } else {
        // Indexes outside 1 to 3 are not this class's own and are left to the base.
        orv::ModelElement::Impl::copyValue(storage, index);
    }
}

void Point3::Impl::copyStateFromStorage(orv::ModelElement::Impl::Storage* base) {
    auto* storage = static_cast<Storage*>(base);
    double* fields[] = {&m_x, &m_y, &m_z};
    for (unsigned long index = 1; index <= 3; ++index) {
        // Unmarked slots of old may still hold their initial 0.0, and copying them would wipe good
        // values. If only y changed, bit 2 is set and only old[1] is copied.
        if (storage->m_changes.test(index)) {
            *fields[index - 1] = storage->old[index - 1];
        }
    }
    orv::ModelElement::Impl::copyStateFromStorage(base);
}

bool Point3::Impl::Storage::revertUnchanged(orv::ModelElement::Impl* element) {
    const auto* point = static_cast<const Point3::Impl*>(element);
    const double current[] = {point->getX(), point->getY(), point->getZ()};
    for (unsigned long index = 1; index <= 3; ++index) {
        // A field back at its old value no longer counts as changed: x going 5, 7, 5 clears bit 1.
        if (m_changes.test(index) && old[index - 1] == current[index - 1]) {
            m_changes.reset(index);
        }
    }
    // Called last, so the base decides with this class's bits already cleared.
    return orv::ModelElement::Impl::Storage::revertUnchanged(element);
}

} // namespace bench
