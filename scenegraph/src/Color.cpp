// Color.cpp - the Color element class.
#include <kel_gui_scenegraph/Color.hpp>

#include <kel_gui_scenegraph/detail/Creation.hpp>

namespace kel_gui_scenegraph {

const orv::meta::Class& Color::metaClass() { return detail::metaClassOf<Impl>(); }

const void* Color::Uuid() {
    static const char identity = 0;
    return &identity;
}

Color Color::create(const orv::Model& model, const boost::uuids::uuid& uuid) {
    return detail::createElement<Color>(model, uuid);
}

Color::Impl::Impl(const orv::Model& model, const boost::uuids::uuid& uuid) : ElementImplBase(model, uuid) {}

Color::Impl::~Impl() { markDeleting(); }

Color Color::Impl::This() const { return Color(const_cast<Impl*>(this)); }

} // namespace kel_gui_scenegraph

template class kel_gui_scenegraph::detail::ElementImplBase<kel_gui_scenegraph::Color::Impl>;
template class kel_gui_scenegraph::detail::ElementStorage<kel_gui_scenegraph::Color::Impl>;
