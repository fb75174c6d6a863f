// Transform3.cpp - the Transform3 element class.
#include <kel_gui_scenegraph/Transform3.hpp>

#include <kel_gui_scenegraph/detail/Creation.hpp>

namespace kel_gui_scenegraph {

const orv::meta::Class& Transform3::metaClass() { return detail::metaClassOf<Impl>(); }

const void* Transform3::Uuid() {
    static const char identity = 0;
    return &identity;
}

Transform3 Transform3::create(const orv::Model& model, const boost::uuids::uuid& uuid) {
    return detail::createElement<Transform3>(model, uuid);
}

Transform3::Impl::Impl(const orv::Model& model, const boost::uuids::uuid& uuid) : ElementImplBase(model, uuid) {}

Transform3::Impl::~Impl() { markDeleting(); }

Transform3 Transform3::Impl::This() const { return Transform3(const_cast<Impl*>(this)); }

} // namespace kel_gui_scenegraph

template class kel_gui_scenegraph::detail::ElementImplBase<kel_gui_scenegraph::Transform3::Impl>;
template class kel_gui_scenegraph::detail::ElementStorage<kel_gui_scenegraph::Transform3::Impl>;
