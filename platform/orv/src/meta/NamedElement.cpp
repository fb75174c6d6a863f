// NamedElement.cpp - the base of metamodel objects.
#include <orv/FrameworkError.hpp>
#include <orv/ModelImpl.hpp>
#include <orv/meta/NamedElement.hpp>

#include "../Naming.hpp"

namespace orv::meta {

// Holds the name of a metamodel object and connects its edits with the model it belongs to.
// prepareChange tells whether an edit is allowed and has to be recorded, and journal passes the
// undo action on to that model.
NamedElementImpl::NamedElementImpl(const Model& model, const boost::uuids::uuid& uuid, std::u16string name)
    : ModelElement::Impl(model, uuid), m_name(std::move(name)) {}

void NamedElementImpl::setName(const std::u16string& name) { change(m_name, name); }

// Has three outcomes: without a model it returns false, with a frozen model it throws, and
// otherwise it returns whether the model is recording.
bool NamedElementImpl::prepareChange() const {
    Model::Impl* model = getModelImpl();
    if (!model) {
        return false;
    }
    if (model->isFrozen()) {
        throw FrameworkError(FrameworkError::Kind::ModelFrozen,
                             "the metamodel object '" + orv::detail::narrow(m_name) + "' belongs to a frozen model");
    }
    return model->isRecording();
}

void NamedElementImpl::journal(std::unique_ptr<orv::detail::UndoAction> undo) const {
    // Without a model there is nowhere to record, and the undo action is destroyed on return.
    if (Model::Impl* model = getModelImpl()) {
        model->recordUndo(std::move(undo));
    }
}

} // namespace orv::meta
