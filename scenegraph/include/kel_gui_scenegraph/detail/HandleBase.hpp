// HandleBase.hpp - what the twelve element handle classes share.
//
// An element handle X derives from HandleBase<X>, which is an orv::ModelElement and adds nothing
// but typed access to the implementation: X stays one counted pointer, standard-layout, usable
// wherever the framework expects an orv::ModelElement. A copy takes a reference, a move hands the
// pointer over, destruction releases it (orv::ModelElement); addRef, removeRef and operator bool
// are orv::ModelElement's: null-safe, and false for an empty handle or a destroyed element.
#pragma once

#include <orv/ModelElement.hpp>

#include <utility>

namespace kel_gui_scenegraph::detail {

template <class Self>
class HandleBase : public orv::ModelElement {
public:
    HandleBase() noexcept = default;
    /// Takes a reference on `impl` when it is not null.
    explicit HandleBase(orv::ModelElement::Impl* impl) noexcept : orv::ModelElement(impl) {}
    /// Takes a reference on the element; tests nothing: the caller guarantees its class.
    explicit HandleBase(const orv::ModelElement& element) noexcept : orv::ModelElement(element) {}
    /// Takes over the reference `element` holds; tests nothing: the caller guarantees its class.
    explicit HandleBase(orv::ModelElement&& element) noexcept : orv::ModelElement(std::move(element)) {}

    /// The implementation, null for an empty handle.
    auto get() const noexcept { return static_cast<typename Self::Impl*>(m_impl); }
    /// The implementation; an empty handle raises orv::FrameworkError (EmptyHandle).
    auto operator->() const { return static_cast<typename Self::Impl*>(orv::ModelElement::operator->()); }
    auto& operator*() const { return *operator->(); }
};

} // namespace kel_gui_scenegraph::detail
