// Curve.cpp - the Curve element class.
#include <kel_gui_scenegraph/Curve.hpp>

#include <kel_gui_scenegraph/detail/Creation.hpp>

namespace kel_gui_scenegraph {

const orv::meta::Class& Curve::metaClass() { return detail::metaClassOf<Impl>(); }

const void* Curve::Uuid() {
    static const char identity = 0;
    return &identity;
}

Curve Curve::create(const orv::Model& model, const boost::uuids::uuid& uuid) {
    return detail::createElement<Curve>(model, uuid);
}

Curve::Impl::Impl(const orv::Model& model, const boost::uuids::uuid& uuid) : ElementImplBase(model, uuid) {}

Curve::Impl::~Impl() { markDeleting(); }

Curve Curve::Impl::This() const { return Curve(const_cast<Impl*>(this)); }

} // namespace kel_gui_scenegraph

template class kel_gui_scenegraph::detail::ElementImplBase<kel_gui_scenegraph::Curve::Impl>;
template class kel_gui_scenegraph::detail::ElementStorage<kel_gui_scenegraph::Curve::Impl>;
