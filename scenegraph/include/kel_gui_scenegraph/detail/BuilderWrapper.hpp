// BuilderWrapper.hpp - how a createInto member of an element receives the builder of the child
// to create: T::BuilderWrapper, BuilderWrapper<T>.
//
// A wrapper carries a builder of class T and does not own it: the caller keeps the builder, which
// must outlive the call it is passed to.
#pragma once

#include <orv/Builder.hpp>

namespace kel_gui_scenegraph::detail {

template <class T>
class BuilderWrapper {
public:
    explicit BuilderWrapper(typename T::Builder& builder) noexcept : m_builder(&builder) {}

    orv::ModelElement::Builder& builder() const noexcept { return *m_builder; }

private:
    orv::ModelElement::Builder* m_builder;
};

} // namespace kel_gui_scenegraph::detail
