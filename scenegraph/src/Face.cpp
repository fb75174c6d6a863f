// Face.cpp - the Face element class.
#include <kel_gui_scenegraph/Face.hpp>

#include <kel_gui_scenegraph/detail/Creation.hpp>

namespace kel_gui_scenegraph {

const orv::meta::Class& Face::metaClass() { return detail::metaClassOf<Impl>(); }

const void* Face::Uuid() {
    static const char identity = 0;
    return &identity;
}

Face Face::create(const orv::Model& model, const boost::uuids::uuid& uuid) {
    return detail::createElement<Face>(model, uuid);
}

Face::Impl::Impl(const orv::Model& model, const boost::uuids::uuid& uuid) : ElementImplBase(model, uuid) {}

Face::Impl::~Impl() { markDeleting(); }

Face Face::Impl::This() const { return Face(const_cast<Impl*>(this)); }

} // namespace kel_gui_scenegraph

template class kel_gui_scenegraph::detail::ElementImplBase<kel_gui_scenegraph::Face::Impl>;
template class kel_gui_scenegraph::detail::ElementStorage<kel_gui_scenegraph::Face::Impl>;
