// FieldBinding.hpp - the binding of an element implementation's fields to the schema's properties.
//
// Each element implementation names, for every field, the schema property the field holds:
//
//     using Name = detail::Bind<"name", &Impl::m_name>;
//     using Fields = detail::FieldList<Name, ...>;   // in the order the fields are declared
//
// Everything else about the property (its index, type, multiplicity, handle number, default) is
// read from schema/Schema.hpp. The field's C++ type says what kind of property it can hold:
//
//   double, bool, std::u16string                          a Real, Boolean or String attribute
//   a registered enumeration E                            an attribute of that enumeration
//   an element handle T                                   a single containment of class T
//   std::unique_ptr<orv::ElementSequence<T>>              a many-valued containment of class T
//   InlineCollection<orv::PrimitiveSequence<unsigned long>> a many-valued "UInteger64" property
//
// A builder keeps the values of an element to come in fields of its own, bound the same way:
//
//   std::unique_ptr<orv::ModelElement::Builder>              the child builder of a single containment
//   std::vector<std::unique_ptr<orv::ModelElement::Builder>> the child builders of a many-valued one
//   std::vector<unsigned long>                               the values of a "UInteger64" property
//
// bindingsAgreeWithSchema<Impl>() checks, at compile time, that the bindings of a class (or of its
// builder) and its schema row agree: one field per property, each of the kind and type its property
// has, declared attributes first, then single containments, then many-valued properties, each group
// in index order.
#pragma once

#include <kel_gui_scenegraph/detail/InlineCollection.hpp>
#include <kel_gui_scenegraph/detail/SchemaLookup.hpp>

#include <orv/ElementSequence.hpp>
#include <orv/EnumTraits.hpp>
#include <orv/ModelElement.hpp>
#include <orv/PrimitiveSequence.hpp>

#include <orv/Builder.hpp>

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace kel_gui_scenegraph::detail {

/// A property name as a template argument.
template <std::size_t N>
struct FixedName {
    char text[N];
    constexpr FixedName(const char (&literal)[N]) { std::copy_n(literal, N, text); }
    constexpr std::string_view view() const { return {text, N - 1}; }
};

/// How an element implementation keeps a property, in its declaration groups' order.
enum class FieldKind : std::uint8_t { Attribute, SingleContainment, ContainmentSequence, PrimitiveSequence };

/// What a field's C++ type can hold; not defined for a type no property can be kept in.
template <class F>
struct FieldTraits;

template <class F, schema::PropertyType Type>
struct AttributeTraits {
    static constexpr FieldKind kind = FieldKind::Attribute;
    static constexpr schema::PropertyType type = Type;
    static constexpr schema::Multiplicity multiplicity = schema::Multiplicity::Single;
    static constexpr bool namesType(std::string_view typeName) {
        return typeName == (Type == schema::PropertyType::Real      ? "Real"
                            : Type == schema::PropertyType::Boolean ? "Boolean"
                                                                    : "String");
    }
};

template <>
struct FieldTraits<double> : AttributeTraits<double, schema::PropertyType::Real> {};
template <>
struct FieldTraits<bool> : AttributeTraits<bool, schema::PropertyType::Boolean> {};
template <>
struct FieldTraits<std::u16string> : AttributeTraits<std::u16string, schema::PropertyType::String> {};

template <orv::RegisteredEnum E>
struct FieldTraits<E> {
    static constexpr FieldKind kind = FieldKind::Attribute;
    static constexpr schema::PropertyType type = schema::PropertyType::Enumeration;
    static constexpr schema::Multiplicity multiplicity = schema::Multiplicity::Single;
    static constexpr bool namesType(std::string_view typeName) {
        return enumerationRow(typeName).dottedTypeName == orv::EnumTraits<E>::qualifiedName;
    }
};

/// The element handle classes of the package: each names its schema class in X::Impl.
template <class T>
concept PackageElement = std::derived_from<T, orv::ModelElement> && requires {
    { T::Impl::kSchemaClass } -> std::convertible_to<std::string_view>;
};

template <PackageElement T>
struct FieldTraits<T> {
    static constexpr FieldKind kind = FieldKind::SingleContainment;
    static constexpr schema::PropertyType type = schema::PropertyType::Class;
    static constexpr schema::Multiplicity multiplicity = schema::Multiplicity::Single;
    using Child = T;
    static constexpr bool namesType(std::string_view typeName) { return typeName == T::Impl::kSchemaClass; }
};

template <PackageElement T>
struct FieldTraits<std::unique_ptr<orv::ElementSequence<T>>> {
    static constexpr FieldKind kind = FieldKind::ContainmentSequence;
    static constexpr schema::PropertyType type = schema::PropertyType::Class;
    static constexpr schema::Multiplicity multiplicity = schema::Multiplicity::Many;
    using Child = T;
    using Collection = orv::ElementSequence<T>;
    static constexpr bool namesType(std::string_view typeName) { return typeName == T::Impl::kSchemaClass; }
};

template <>
struct FieldTraits<InlineCollection<orv::PrimitiveSequence<unsigned long>>> {
    static constexpr FieldKind kind = FieldKind::PrimitiveSequence;
    static constexpr schema::PropertyType type = schema::PropertyType::UInteger64;
    static constexpr schema::Multiplicity multiplicity = schema::Multiplicity::Many;
    using Collection = orv::PrimitiveSequence<unsigned long>;
    static constexpr bool namesType(std::string_view typeName) { return typeName == "UInteger64"; }
};

/// A builder's child builders name no class: the class is tested when a child is given.
template <FieldKind Kind, schema::Multiplicity Many>
struct ChildBuilderTraits {
    static constexpr FieldKind kind = Kind;
    static constexpr schema::PropertyType type = schema::PropertyType::Class;
    static constexpr schema::Multiplicity multiplicity = Many;
    static constexpr bool namesType(std::string_view) { return true; }
};

template <>
struct FieldTraits<std::unique_ptr<orv::ModelElement::Builder>>
    : ChildBuilderTraits<FieldKind::SingleContainment, schema::Multiplicity::Single> {};
template <>
struct FieldTraits<std::vector<std::unique_ptr<orv::ModelElement::Builder>>>
    : ChildBuilderTraits<FieldKind::ContainmentSequence, schema::Multiplicity::Many> {};

template <>
struct FieldTraits<std::vector<unsigned long>> {
    static constexpr FieldKind kind = FieldKind::PrimitiveSequence;
    static constexpr schema::PropertyType type = schema::PropertyType::UInteger64;
    static constexpr schema::Multiplicity multiplicity = schema::Multiplicity::Many;
    static constexpr bool namesType(std::string_view typeName) { return typeName == "UInteger64"; }
};

template <class>
struct MemberPointer;
template <class C, class F>
struct MemberPointer<F C::*> {
    using Owner = C;
    using Field = F;
};

/// The field `Member` of an element implementation holds the property `Name` of its class.
template <FixedName Name, auto Member>
struct Bind {
    using Owner = typename MemberPointer<decltype(Member)>::Owner;
    using Field = typename MemberPointer<decltype(Member)>::Field;
    using Traits = FieldTraits<Field>;

    static constexpr auto member = Member;
    static constexpr FieldKind kind = Traits::kind;
    static constexpr std::string_view name = Name.view();
    static constexpr const schema::ClassRow& classRow = detail::classRow(Owner::kSchemaClass);
    static constexpr const schema::PropertyRow& row = propertyRow(classRow, name);
    /// The property's 1-based index in its class.
    static constexpr std::uint32_t index = row.index;
    /// The meta-package's handle number of the property.
    static constexpr std::uint32_t handle = classRow.handle + row.index;
};

/// The bindings of a class, in the order its fields are declared.
template <class... B>
struct FieldList {
    static constexpr std::size_t size = sizeof...(B);
};

/// The handle class of an element implementation (what its This() gives).
template <class Element>
using HandleOf = decltype(std::declval<const Element&>().This());

/// The binding of the property with this index in a list of bindings; naming one that the list
/// lacks does not compile.
template <std::uint32_t Index, class List>
struct BindingOfIndex;
template <std::uint32_t Index, class First, class... Rest>
struct BindingOfIndex<Index, FieldList<First, Rest...>>
    : std::conditional_t<First::index == Index, std::type_identity<First>, BindingOfIndex<Index, FieldList<Rest...>>> {
};
template <std::uint32_t Index, class List>
using BindingOfIndexT = typename BindingOfIndex<Index, List>::type;

/// The attributes' setter parameters: numbers and Booleans by value, texts and enumerations by
/// constant reference.
template <class F>
using AttributeParameter = std::conditional_t<std::is_arithmetic_v<F>, F, const F&>;

/// The value an attribute has where none was given: its registered default, or the value its
/// type starts with where none is registered.
template <class B>
typename B::Field attributeDefault() {
    using F = typename B::Field;
    constexpr const schema::PropertyRow& row = B::row;
    if constexpr (std::is_same_v<F, double>) {
        constexpr double initial = realDefault(row);
        return initial;
    } else if constexpr (orv::RegisteredEnum<F>) {
        constexpr F initial = static_cast<F>(enumerationDefault(row));
        return initial;
    } else {
        static_assert(row.defaultValue.kind != schema::DefaultValue::Kind::Text,
                      "text defaults are registered for numbers and enumerations only");
        return F();
    }
}

/// Calls `action.template operator()<B>()` for each binding of the list, in field order.
template <class List, class Action>
void forEachBinding(Action&& action) {
    [&]<class... B>(FieldList<B...>) { (action.template operator()<B>(), ...); }(List{});
}

/// The declaration groups' rank of a field kind: primitive and element sequences are one group.
constexpr int groupOf(FieldKind kind) {
    return kind == FieldKind::Attribute ? 0 : kind == FieldKind::SingleContainment ? 1 : 2;
}

template <class B>
constexpr bool bindingAgreesWithRow() {
    const schema::PropertyRow& p = B::row;
    using Traits = typename B::Traits;
    const bool containment =
        Traits::kind == FieldKind::SingleContainment || Traits::kind == FieldKind::ContainmentSequence;
    return p.type == Traits::type && p.multiplicity == Traits::multiplicity && Traits::namesType(p.typeName) &&
           p.containment == containment;
}

template <class Impl, class... B>
constexpr bool bindingsAgree(FieldList<B...>) {
    const schema::ClassRow& row = classRow(Impl::kSchemaClass);
    if (sizeof...(B) != row.properties.size()) {
        return false;
    }
    if (!(std::is_same_v<typename B::Owner, Impl> && ...) || !(bindingAgreesWithRow<B>() && ...)) {
        return false;
    }
    const std::uint32_t indices[] = {B::index...};
    const int groups[] = {groupOf(B::kind)...};
    for (std::size_t i = 1; i < sizeof...(B); ++i) {
        const bool ordered = groups[i - 1] < groups[i] || (groups[i - 1] == groups[i] && indices[i - 1] < indices[i]);
        if (!ordered) {
            return false;
        }
    }
    for (std::size_t i = 0; i < sizeof...(B); ++i) {
        for (std::size_t j = i + 1; j < sizeof...(B); ++j) {
            if (indices[i] == indices[j]) {
                return false;
            }
        }
    }
    return true;
}

/// Whether the field bindings of Impl agree with its class's row of the schema (see the file
/// comment); a binding naming a property the class lacks fails the build on its own. Each class's
/// header asserts it.
template <class Impl>
constexpr bool bindingsAgreeWithSchema() {
    return bindingsAgree<Impl>(typename Impl::Fields{});
}

} // namespace kel_gui_scenegraph::detail
