// Rotation.cpp - the Rotation element class.
#include <kel_gui_scenegraph/Rotation.hpp>

#include <kel_gui_scenegraph/detail/Creation.hpp>

namespace kel_gui_scenegraph {

const orv::meta::Class& Rotation::metaClass() { return detail::metaClassOf<Impl>(); }

const void* Rotation::Uuid() {
    static const char identity = 0;
    return &identity;
}

Rotation Rotation::create(const orv::Model& model, const boost::uuids::uuid& uuid) {
    return detail::createElement<Rotation>(model, uuid);
}

Rotation::Impl::Impl(const orv::Model& model, const boost::uuids::uuid& uuid) : ElementImplBase(model, uuid) {}

Rotation::Impl::~Impl() { markDeleting(); }

Rotation Rotation::Impl::This() const { return Rotation(const_cast<Impl*>(this)); }

} // namespace kel_gui_scenegraph

template class kel_gui_scenegraph::detail::ElementImplBase<kel_gui_scenegraph::Rotation::Impl>;
template class kel_gui_scenegraph::detail::ElementStorage<kel_gui_scenegraph::Rotation::Impl>;
