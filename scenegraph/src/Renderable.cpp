// Renderable.cpp - the Renderable element class.
#include <kel_gui_scenegraph/Renderable.hpp>

#include <kel_gui_scenegraph/detail/Creation.hpp>

namespace kel_gui_scenegraph {

const orv::meta::Class& Renderable::metaClass() { return detail::metaClassOf<Impl>(); }

const void* Renderable::Uuid() {
    static const char identity = 0;
    return &identity;
}

Renderable Renderable::create(const orv::Model& model, const boost::uuids::uuid& uuid) {
    return detail::createElement<Renderable>(model, uuid);
}

Renderable::Impl::Impl(const orv::Model& model, const boost::uuids::uuid& uuid) : ElementImplBase(model, uuid) {}

Renderable::Impl::~Impl() { markDeleting(); }

Renderable Renderable::Impl::This() const { return Renderable(const_cast<Impl*>(this)); }

} // namespace kel_gui_scenegraph

template class kel_gui_scenegraph::detail::ElementImplBase<kel_gui_scenegraph::Renderable::Impl>;
template class kel_gui_scenegraph::detail::ElementStorage<kel_gui_scenegraph::Renderable::Impl>;
