// Vector3.cpp - the vector element class.
#include <kel_gui_scenegraph/Vector3.hpp>

#include <kel_gui_scenegraph/detail/Creation.hpp>

namespace kel_gui_scenegraph {

const orv::meta::Class& Vector3::metaClass() { return detail::metaClassOf<Impl>(); }

const void* Vector3::Uuid() {
    static const char identity = 0;
    return &identity;
}

Vector3 Vector3::create(const orv::Model& model, const boost::uuids::uuid& uuid) {
    return detail::createElement<Vector3>(model, uuid);
}

Vector3::Impl::Impl(const orv::Model& model, const boost::uuids::uuid& uuid) : ElementImplBase(model, uuid) {}

Vector3::Impl::~Impl() { markDeleting(); }

Vector3 Vector3::Impl::This() const { return Vector3(const_cast<Impl*>(this)); }

} // namespace kel_gui_scenegraph

template class kel_gui_scenegraph::detail::ElementImplBase<kel_gui_scenegraph::Vector3::Impl>;
template class kel_gui_scenegraph::detail::ElementStorage<kel_gui_scenegraph::Vector3::Impl>;
