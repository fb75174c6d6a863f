// Surface.cpp - the Surface element class.
#include <kel_gui_scenegraph/Surface.hpp>

#include <kel_gui_scenegraph/detail/Creation.hpp>

namespace kel_gui_scenegraph {

const orv::meta::Class& Surface::metaClass() { return detail::metaClassOf<Impl>(); }

const void* Surface::Uuid() {
    static const char identity = 0;
    return &identity;
}

Surface Surface::create(const orv::Model& model, const boost::uuids::uuid& uuid) {
    return detail::createElement<Surface>(model, uuid);
}

Surface::Impl::Impl(const orv::Model& model, const boost::uuids::uuid& uuid) : ElementImplBase(model, uuid) {}

Surface::Impl::~Impl() { markDeleting(); }

Surface Surface::Impl::This() const { return Surface(const_cast<Impl*>(this)); }

} // namespace kel_gui_scenegraph

template class kel_gui_scenegraph::detail::ElementImplBase<kel_gui_scenegraph::Surface::Impl>;
template class kel_gui_scenegraph::detail::ElementStorage<kel_gui_scenegraph::Surface::Impl>;
