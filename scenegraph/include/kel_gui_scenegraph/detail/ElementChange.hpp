// ElementChange.hpp - the inline start of an element's change and the reflective write, for the
// package's own sources.
//
// Opening the transaction of a change needs the model's implementation (orv/ModelImpl.hpp), which
// the installed class headers leave out: hosts reach the changing accessors and setPropertyValue
// through the calls the class headers declare (the library's instances), and the package's sources
// that define or instantiate them include this.
#pragma once

#include <kel_gui_scenegraph/detail/ElementImplBase.hpp>
#include <kel_gui_scenegraph/detail/ElementImplCommon.hpp>

#include <orv/Model.hpp>
#include <orv/ModelImpl.hpp>
#include <orv/Transaction.hpp>
#include <orv/Value.hpp>
#include <orv/detail/Errors.hpp>
#include <orv/meta/Property.hpp>

namespace kel_gui_scenegraph::detail {

inline orv::Transaction ElementImplCommon::beginChange() const {
    orv::Model::Impl* model = getModelImpl();
    if (!model) [[unlikely]] {
        orv::detail::throwEmptyHandle("model of the changed element");
    }
    return model->beginTransaction(false);
}

inline void ElementImplCommon::commitChange(orv::Transaction& transaction) { orv::Model::Impl::commit(transaction); }

inline bool ElementImplCommon::takesChangeAlone() const noexcept {
    const orv::Model::Impl* model = getModelImpl();
    return model && model->takesChangeAlone();
}

template <class Derived>
void ElementImplBase<Derived>::setPropertyValue(const orv::meta::Property& property, const orv::Value& value,
                                                const Tag& tag) {
    const bool handled = dispatch(property, [&]<class B>() {
        if constexpr (B::kind == FieldKind::Attribute || B::kind == FieldKind::SingleContainment) {
            writeValue<B>(value);
            return true;
        } else {
            return false;
        }
    });
    if (!handled) {
        ElementImplCommon::setPropertyValue(property, value, tag);
    }
}

} // namespace kel_gui_scenegraph::detail
