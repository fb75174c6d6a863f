// Direction.cpp - the Direction element class.
#include <kel_gui_scenegraph/Direction.hpp>

#include <kel_gui_scenegraph/detail/Creation.hpp>

namespace kel_gui_scenegraph {

const orv::meta::Class& Direction::metaClass() { return detail::metaClassOf<Impl>(); }

const void* Direction::Uuid() {
    static const char identity = 0;
    return &identity;
}

Direction Direction::create(const orv::Model& model, const boost::uuids::uuid& uuid) {
    return detail::createElement<Direction>(model, uuid);
}

Direction::Impl::Impl(const orv::Model& model, const boost::uuids::uuid& uuid) : ElementImplBase(model, uuid) {}

Direction::Impl::~Impl() { markDeleting(); }

Direction Direction::Impl::This() const { return Direction(const_cast<Impl*>(this)); }

} // namespace kel_gui_scenegraph

template class kel_gui_scenegraph::detail::ElementImplBase<kel_gui_scenegraph::Direction::Impl>;
template class kel_gui_scenegraph::detail::ElementStorage<kel_gui_scenegraph::Direction::Impl>;
