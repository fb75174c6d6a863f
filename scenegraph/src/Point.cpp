// Point.cpp - the Point element class.
#include <kel_gui_scenegraph/Point.hpp>

#include <kel_gui_scenegraph/detail/Creation.hpp>

namespace kel_gui_scenegraph {

const orv::meta::Class& Point::metaClass() { return detail::metaClassOf<Impl>(); }

const void* Point::Uuid() {
    static const char identity = 0;
    return &identity;
}

Point Point::create(const orv::Model& model, const boost::uuids::uuid& uuid) {
    return detail::createElement<Point>(model, uuid);
}

Point::Impl::Impl(const orv::Model& model, const boost::uuids::uuid& uuid) : ElementImplBase(model, uuid) {}

Point::Impl::~Impl() { markDeleting(); }

Point Point::Impl::This() const { return Point(const_cast<Impl*>(this)); }

} // namespace kel_gui_scenegraph

template class kel_gui_scenegraph::detail::ElementImplBase<kel_gui_scenegraph::Point::Impl>;
template class kel_gui_scenegraph::detail::ElementStorage<kel_gui_scenegraph::Point::Impl>;
