// ModelElement.hpp - the untyped, counted handle of a model element.
//
// A handle is one pointer to the element's implementation (null for an empty handle). A copy takes
// a reference, a move hands the pointer over, destruction releases it. Generated element classes
// derive from this handle without adding fields. Two handles are the same element exactly when
// they hold the same implementation.
#pragma once

#include <orv/ElementImpl.hpp>
#include <orv/Fwd.hpp>

#include <utility>

namespace orv {

class ModelElement {
public:
    class Impl;
    class Builder;
    class Constrainables;
    /// Marks the constructors of framework collections that only model code calls.
    struct CollectionPrivateTag {
        explicit CollectionPrivateTag() = default;
    };

    ModelElement() noexcept = default;
    /// Takes a reference on `impl` when it is not null.
    explicit ModelElement(Impl* impl) noexcept;
    ModelElement(const ModelElement& other) noexcept;
    ModelElement(ModelElement&& other) noexcept : m_impl(std::exchange(other.m_impl, nullptr)) {}
    ModelElement& operator=(const ModelElement& other) noexcept;
    ModelElement& operator=(ModelElement&& other) noexcept;
    ~ModelElement();

    /// Takes one more reference on the element; an empty handle is left alone.
    void addRef() const noexcept;
    /// Drops one reference on the element; an empty handle is left alone.
    void removeRef() const;

    /// True when the handle holds an element that is still valid.
    explicit operator bool() const noexcept;
    Impl* get() const noexcept { return m_impl; }
    /// The element; an empty handle raises FrameworkError (EmptyHandle).
    Impl* operator->() const;
    Impl& operator*() const { return *operator->(); }

    /// Releases the held reference and leaves the handle empty.
    void reset() noexcept;
    /// Gives up the held reference without dropping it.
    [[nodiscard]] Impl* release() noexcept { return std::exchange(m_impl, nullptr); }
    /// A handle taking over a reference already held on `impl`.
    static ModelElement adopt(Impl* impl) noexcept;

    /// The metaclass every element class derives from ("orv.ModelElement").
    static const meta::Class& metaClass();

    friend bool operator==(const ModelElement& a, const ModelElement& b) noexcept { return a.m_impl == b.m_impl; }

protected:
    Impl* m_impl = nullptr;
};

} // namespace orv

#include <orv/ModelElementImpl.hpp>
