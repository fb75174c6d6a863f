// Frame.cpp - the Frame element class.
#include <kel_gui_scenegraph/Frame.hpp>

#include <kel_gui_scenegraph/detail/Creation.hpp>

namespace kel_gui_scenegraph {

const orv::meta::Class& Frame::metaClass() { return detail::metaClassOf<Impl>(); }

const void* Frame::Uuid() {
    static const char identity = 0;
    return &identity;
}

Frame Frame::create(const orv::Model& model, const boost::uuids::uuid& uuid) {
    return detail::createElement<Frame>(model, uuid);
}

Frame::Impl::Impl(const orv::Model& model, const boost::uuids::uuid& uuid) : ElementImplBase(model, uuid) {}

Frame::Impl::~Impl() { markDeleting(); }

Frame Frame::Impl::This() const { return Frame(const_cast<Impl*>(this)); }

} // namespace kel_gui_scenegraph

template class kel_gui_scenegraph::detail::ElementImplBase<kel_gui_scenegraph::Frame::Impl>;
template class kel_gui_scenegraph::detail::ElementStorage<kel_gui_scenegraph::Frame::Impl>;
