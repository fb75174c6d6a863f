// MetaHandles.hpp - the counted handles of the metamodel objects.
//
// Metamodel objects are model elements of the registry's model, so their handles are element
// handles: one counted pointer, null-safe, true while the object is valid. One template gives every
// handle type its typed access; the table below names the types and their bases, which follow the
// implementation classes (a Class is a StructuredType is a Type). Upcasts are plain copies;
// downcasts go through `cast`, which gives an empty handle for an object of another kind.
#pragma once

#include <orv/ModelElement.hpp>

namespace orv::meta {

namespace detail {

template <class Self, class ImplT, class Parent>
class TypedHandle : public Parent {
public:
    using Impl = ImplT;

    TypedHandle() noexcept = default;
    /// Takes a reference on `impl` when it is not null.
    explicit TypedHandle(ImplT* impl) noexcept : Parent(impl) {}

    ImplT* get() const noexcept { return static_cast<ImplT*>(this->m_impl); }
    /// The object; an empty handle raises FrameworkError (EmptyHandle).
    ImplT* operator->() const {
        if (!this->m_impl) {
            orv::detail::throwEmptyHandle("metamodel");
        }
        return get();
    }
    ImplT& operator*() const { return *operator->(); }

    /// A handle of the same object when it is of this kind; else an empty handle.
    static Self cast(const ModelElement& element) { return Self(dynamic_cast<ImplT*>(element.get())); }
    /// A handle taking over a reference already held on `impl`.
    static Self adopt(ImplT* impl) noexcept {
        Self handle;
        handle.m_impl = impl;
        return handle;
    }
};

} // namespace detail

class Type : public detail::TypedHandle<Type, TypeImpl, ModelElement> {
public:
    using TypedHandle::TypedHandle;
    static const Class& metaClass();
};
class StructuredType : public detail::TypedHandle<StructuredType, StructuredTypeImpl, Type> {
public:
    using TypedHandle::TypedHandle;
    static const Class& metaClass();
};
class Class : public detail::TypedHandle<Class, ClassImpl, StructuredType> {
public:
    using TypedHandle::TypedHandle;
    static const Class& metaClass();
};
class PrimitiveType : public detail::TypedHandle<PrimitiveType, PrimitiveTypeImpl, Type> {
public:
    using TypedHandle::TypedHandle;
    static const Class& metaClass();
};
class Enum : public detail::TypedHandle<Enum, EnumImpl, Type> {
public:
    using TypedHandle::TypedHandle;
    static const Class& metaClass();
};
class EnumLiteral : public detail::TypedHandle<EnumLiteral, EnumLiteralImpl, ModelElement> {
public:
    using TypedHandle::TypedHandle;
    static const Class& metaClass();
};
class TypedElement : public detail::TypedHandle<TypedElement, TypedElementImpl, ModelElement> {
public:
    using TypedHandle::TypedHandle;
    static const Class& metaClass();
};
class Property : public detail::TypedHandle<Property, PropertyImpl, TypedElement> {
public:
    using TypedHandle::TypedHandle;
    static const Class& metaClass();
};
class Operation : public detail::TypedHandle<Operation, OperationImpl, TypedElement> {
public:
    using TypedHandle::TypedHandle;
    static const Class& metaClass();
};
class Package : public detail::TypedHandle<Package, PackageImpl, ModelElement> {
public:
    using TypedHandle::TypedHandle;
    static const Class& metaClass();
    /// A new, empty package in `model` (inside a transaction of its own, nested in an open one).
    static Package create(const Model& model, const boost::uuids::uuid& uuid);
};

} // namespace orv::meta
