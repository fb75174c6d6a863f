// Creation.hpp - the creation of an element, the same for every class.
#pragma once

#include <kel_gui_scenegraph/MetaPackageKel_gui_appdevel.hpp>
#include <kel_gui_scenegraph/detail/ElementChange.hpp>
#include <kel_gui_scenegraph/detail/SchemaLookup.hpp>

#include <orv/Model.hpp>
#include <orv/ModelImpl.hpp>
#include <orv/Transaction.hpp>
#include <orv/Value.hpp>

#include <boost/optional.hpp>
#include <boost/uuid/uuid.hpp>

namespace kel_gui_scenegraph::detail {

/// A new element of handle class X in `model`, announced in a transaction of its own (nested in an
/// open one); the handle holds one reference. When the construction, the announcement or the
/// commit fails, no handle escapes and the transaction ends without commit.
///
/// While no transaction is open the element is announced without one: the package's classes do
/// nothing on didCreate, so once constructed nothing can fail that an abandon would undo, and the
/// transaction would record the creation only to drop it at its commit.
template <class X>
X createElement(const orv::Model& model, const boost::uuids::uuid& uuid) {
    if (model->takesChangeAlone()) [[likely]] {
        auto* const impl = new typename X::Impl(model, uuid);
        impl->addRefWhileUnshared();
        X element(orv::ModelElement::adopt(impl));
        element->notifyCreated();
        return element;
    }
    orv::Transaction transaction = model->beginTransaction(false);
    // The new element is this thread's alone until it is returned: its first handle's reference
    // is taken without an atomic read-modify-write.
    auto* const impl = new typename X::Impl(model, uuid);
    impl->addRefWhileUnshared();
    X element(orv::ModelElement::adopt(impl));
    element->notifyCreated();
    orv::Model::Impl::commit(transaction);
    return element;
}

/// The class's metaclass handle, held by the meta-package.
template <class Impl>
const orv::meta::Class& metaClassOf() {
    return MetaPackageKel_gui_appdevel::getInstance()->getClass(classRow(Impl::kSchemaClass).handle);
}

} // namespace kel_gui_scenegraph::detail
