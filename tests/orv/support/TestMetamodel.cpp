// TestMetamodel.cpp - registering the tests' metamodel, in the order a generated meta-package uses.
#include "TestMetamodel.hpp"

#include "Node.hpp"

#include <orv/ModelImpl.hpp>
#include <orv/meta/Class.hpp>
#include <orv/meta/MetaRegistry.hpp>
#include <orv/meta/Package.hpp>
#include <orv/meta/Property.hpp>

#include <mutex>

namespace orvtest {

namespace {

// Builds and registers a small metamodel when instance() is first called: the constructor creates
// the package, its classes and its properties inside one transaction, commits it and then
// registers the package as a root. The registry's mutex is held throughout. The two factories here
// are handed over with the Node class, so the registry can make a collection or a builder from the
// metaclass alone; Tag is registered with neither.
orv::AbstractOwnedCollection* createNodeCollection(const orv::ModelElement& owner,
                                                   const orv::meta::Property& property) {
    return new NodeSequence(owner.get(), property.get());
}

std::unique_ptr<orv::ModelElement::Builder> createNodeBuilder(const orv::Model& model) {
    return std::make_unique<Node::Builder>(model);
}

} // namespace

TestMetaPackage& TestMetaPackage::instance() {
    // Allocated and never deleted, so the handles remain usable during static destruction. The
    // static's initialisation also makes concurrent first callers wait for one registration.
    static TestMetaPackage* const package = new TestMetaPackage();
    return *package;
}

TestMetaPackage::TestMetaPackage() { registerAll(); }

void TestMetaPackage::registerAll() {
    orv::meta::MetaRegistry* registry = orv::meta::MetaRegistry::getInstance();
    std::lock_guard lock(registry->getMutex());
    const orv::Model model = registry->getModel();
    // Destruction runs in reverse order: the transaction ends first, then the thaw, then the lock.
    const orv::Model::Thawer thawed = registry->getFreezer().thaw();
    orv::Transaction transaction = model->beginTransaction(true);

    package = createPackage(u"orvtest", TEST_PACKAGE_URI);
    node = createClass(u"Node", "orvtest.Node", false, "0d1f3a52-7c1e-4b8e-9f00-000000000001");
    weight = createProperty(u"weight", orv::ValueFlags::Single, false, "0d1f3a52-7c1e-4b8e-9f00-000000000002");
    child = createProperty(u"child", orv::ValueFlags::Single, true, "0d1f3a52-7c1e-4b8e-9f00-000000000003");
    children = createProperty(u"children", orv::ValueFlags::Many, true, "0d1f3a52-7c1e-4b8e-9f00-000000000004");
    refs = createProperty(u"refs", orv::ValueFlags::Many, false, "0d1f3a52-7c1e-4b8e-9f00-000000000005");
    tag = createClass(u"Tag", "orvtest.Tag", false, "0d1f3a52-7c1e-4b8e-9f00-000000000006");

    // Indices start at 1 and follow the list: weight 1, child 2, children 3, refs 4. Reordering
    // the list renumbers the properties.
    unsigned long index = 1;
    for (orv::meta::Property* property : {&weight, &child, &children, &refs}) {
        (*property)->setIsOrdered(true);
        // Marks weight and child; children and refs are Many and skip this.
        if (!(*property)->isMany()) {
            (*property)->setIsUnique(true);
        }
        setPropertyIndex(*property, index++);
        (*property)->setOwningType(node);
        (*property)->setType(property == &weight ? registry->getType(u"Real") : orv::meta::Type(node));
        (*property)->setIsQualificationUnique(true);
    }
    // The default is given as text, although the property's type is Real.
    weight->setDefaultValue(std::u16string(u"1.0"));
    refs->setForbidsCrossModelAssociation(true);

    for (const orv::meta::Class* metaClass : {&node, &tag}) {
        (*metaClass)->setOwningPackage(package);
        (*metaClass)->setSuperclass(orv::ModelElement::metaClass());
    }
    registry->registerType(node, &createNodeCollection, &createNodeBuilder);
    registry->registerTypeNames(node, "orvtest::Node", "orvtest.Node", "");
    registry->registerType(tag, nullptr, nullptr);
    registry->registerTypeNames(tag, "orvtest::Tag", "orvtest.Tag", "");

    transaction.commit();
    registry->registerRootPackage(package);
}

} // namespace orvtest
