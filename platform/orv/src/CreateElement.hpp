// CreateElement.hpp - creating a framework element in a model, as generated create functions do
// (internal).
#pragma once

#include <orv/FrameworkError.hpp>
#include <orv/ModelImpl.hpp>
#include <orv/Transaction.hpp>

#include <boost/uuid/uuid.hpp>

#include <utility>

namespace orv::detail {

/// A new element of `ImplT` in `model`, announced inside a transaction of its own (nested in an
/// open one); the returned handle holds one reference.
template <class Handle, class ImplT, class... Args>
Handle createElement(const Model& model, const boost::uuids::uuid& uuid, Args&&... arguments) {
    if (!model) {
        throw FrameworkError(FrameworkError::Kind::EmptyHandle, "an element must be created in a model");
    }
    Transaction transaction = model->beginTransaction(false);
    Handle handle(new ImplT(model, uuid, std::forward<Args>(arguments)...));
    handle->notifyCreated();
    transaction.commit();
    return handle;
}

} // namespace orv::detail
