// QueryHandles.hpp - the package's query handles, from the classes' bindings.
//
// Every property but Face.indices has two kinds of query handle, both the framework's templates
// (a ConstrainableWithAttachment for an attribute, a ConstrainableRelationWithAttachment for an
// element-typed property) holding one reference on the property while they live:
//
//   - the class-level handle, attached to the class by type (orv::query::MetaclassAttachment<X>):
//     X's static accessor named as the property returns classQueryHandle<binding>(), built on the
//     first call (concurrent first calls build it once) and destroyed at exit with the library's
//     other statics. What runs after that (the destructor of a host's static built before the
//     handle's first use, a thread still running when main returns) finds its property empty;
//   - the member of X::Constrainables named as the property, attached to that constraint set
//     (orv::query::InstanceAttachment), built by queryMember<member binding>(*this):
//
//         detail::InstanceQueryHandle<double> r = detail::queryMember<Members::R>(*this);
//         struct Members { using R = detail::QueryMember<"r", &Constrainables::r>; ... };
//         using Fields = detail::FieldList<Members::R, ...>;
//
// membersAgreeWithSchema<X::Constrainables>() checks at compile time that the members are the
// class's properties that have handles, each of the handle type its property's type calls for, in
// the class's member order: attributes, then single element-typed properties, then many-valued
// ones, each group in index order.
#pragma once

#include <kel_gui_scenegraph/MetaPackageKel_gui_appdevel.hpp>
#include <kel_gui_scenegraph/detail/FieldBinding.hpp>
#include <kel_gui_scenegraph/detail/SchemaLookup.hpp>

#include <orv/Constrainables.hpp>
#include <orv/ModelElement.hpp>
#include <orv/query/ConstrainableRelationWithAttachment.hpp>
#include <orv/query/ConstrainableWithAttachment.hpp>
#include <orv/query/MetaclassAttachment.hpp>
#include <orv/query/Query.hpp>

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

namespace kel_gui_scenegraph::detail {

/// The query handle of a property whose values are of type V.
template <class V, class Attachment>
using QueryHandle = std::conditional_t<std::derived_from<V, orv::ModelElement>,
                                       orv::query::ConstrainableRelationWithAttachment<V, Attachment>,
                                       orv::query::ConstrainableWithAttachment<V, Attachment, false, void>>;
/// The class-level handle of a property of Owner.
template <class Owner, class V>
using ClassQueryHandle = QueryHandle<V, orv::query::MetaclassAttachment<Owner>>;
/// The handle of a property in a constraint set.
template <class V>
using InstanceQueryHandle = QueryHandle<V, orv::query::InstanceAttachment>;

template <class B>
struct ChildClassOf {
    using type = typename B::Traits::Child;
};
/// The value type of the query handles of the property of an implementation's binding B.
template <class B>
using QueryValueOf = typename std::conditional_t<B::kind == FieldKind::ContainmentSequence, ChildClassOf<B>,
                                                 std::type_identity<typename B::Field>>::type;

/// The class-level query handle of the property of binding B (of X::Impl), built on the first
/// call; the property's reference is released at exit.
template <class B>
const ClassQueryHandle<HandleOf<typename B::Owner>, QueryValueOf<B>>& classQueryHandle() {
    static_assert(B::kind != FieldKind::PrimitiveSequence, "a property of many values has no query handle");
    using Handle = ClassQueryHandle<HandleOf<typename B::Owner>, QueryValueOf<B>>;
    // A function-local static: its first completed call builds it, concurrent first callers wait.
    static const Handle handle(orv::query::MetaclassAttachment<HandleOf<typename B::Owner>>(),
                               MetaPackageKel_gui_appdevel::getInstance()->getProperty(B::handle));
    return handle;
}

/// The member `Member` of a constraint set stands for the property `Name` of its class.
template <FixedName Name, auto Member>
struct QueryMember {
    using Owner = typename MemberPointer<decltype(Member)>::Owner;
    using Handle = typename MemberPointer<decltype(Member)>::Field;

    static constexpr auto member = Member;
    static constexpr std::string_view name = Name.view();
    static constexpr const schema::ClassRow& classRow = detail::classRow(Owner::kSchemaClass);
    static constexpr const schema::PropertyRow& row = propertyRow(classRow, name);
    static constexpr std::uint32_t index = row.index;
    static constexpr std::uint32_t handle = classRow.handle + row.index;
};

/// A new member of `constraints` for the property of member binding M, with an attachment of
/// its own.
template <class M>
typename M::Handle queryMember(orv::ModelElement::Constrainables& constraints) {
    return typename M::Handle(orv::query::InstanceAttachment(constraints),
                              MetaPackageKel_gui_appdevel::getInstance()->getProperty(M::handle));
}

template <class H>
struct QueryHandleTraits;
template <class V, class A>
struct QueryHandleTraits<orv::query::ConstrainableWithAttachment<V, A, false, void>> {
    using Value = V;
    using Attachment = A;
};
template <class V, class A>
struct QueryHandleTraits<orv::query::ConstrainableRelationWithAttachment<V, A>> {
    using Value = V;
    using Attachment = A;
};

/// Whether a property has query handles: all but those of many values that are not elements.
constexpr bool hasQueryHandle(const schema::PropertyRow& row) {
    return row.type == schema::PropertyType::Class || row.multiplicity == schema::Multiplicity::Single;
}

/// The member-order group of a property: attributes, single element-typed, many element-typed.
constexpr int memberGroupOf(const schema::PropertyRow& row) {
    return row.type != schema::PropertyType::Class ? 0 : row.multiplicity == schema::Multiplicity::Single ? 1 : 2;
}

template <class M>
constexpr bool memberAgreesWithRow() {
    using Traits = QueryHandleTraits<typename M::Handle>;
    using V = typename Traits::Value;
    const schema::PropertyRow& row = M::row;
    if (!std::is_same_v<typename M::Handle, InstanceQueryHandle<V>> ||
        !std::is_same_v<typename Traits::Attachment, orv::query::InstanceAttachment> || !hasQueryHandle(row)) {
        return false;
    }
    if constexpr (std::derived_from<V, orv::ModelElement>) {
        return row.type == schema::PropertyType::Class && V::Impl::kSchemaClass == row.typeName;
    } else {
        return FieldTraits<V>::type == row.type && FieldTraits<V>::namesType(row.typeName) &&
               row.multiplicity == schema::Multiplicity::Single;
    }
}

template <class C, class... M>
constexpr bool membersAgree(FieldList<M...>) {
    const schema::ClassRow& row = classRow(C::kSchemaClass);
    std::size_t withHandles = 0;
    for (const schema::PropertyRow& property : row.properties) {
        withHandles += hasQueryHandle(property) ? 1 : 0;
    }
    if (sizeof...(M) != withHandles) {
        return false;
    }
    if constexpr (sizeof...(M) > 0) {
        if (!(std::is_same_v<typename M::Owner, C> && ...) || !(memberAgreesWithRow<M>() && ...)) {
            return false;
        }
        const std::uint32_t indices[] = {M::index...};
        const int groups[] = {memberGroupOf(M::row)...};
        for (std::size_t i = 1; i < sizeof...(M); ++i) {
            const bool ordered =
                groups[i - 1] < groups[i] || (groups[i - 1] == groups[i] && indices[i - 1] < indices[i]);
            if (!ordered) {
                return false;
            }
        }
    }
    return true;
}

/// Whether the members of the constraint set C agree with its class's row of the schema (see the
/// file comment). Each class's header asserts it.
template <class C>
constexpr bool membersAgreeWithSchema() {
    return membersAgree<C>(typename C::Fields{});
}

} // namespace kel_gui_scenegraph::detail
