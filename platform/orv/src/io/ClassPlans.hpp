// ClassPlans.hpp - what the JSON writer decides once per class and per type in one write (internal).
//
// A class's plan lists its properties in index order with their JSON keys made beforehand and the
// shape in which their values are written, decided from the property's declared type and
// multiplicity. Plans and the enumerations' texts live as long as the write that made them.
#pragma once

#include "EnumerationTexts.hpp"

#include <orv/ModelElement.hpp>
#include <orv/meta/MetaHandles.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace orv::io::detail {

/// How a property's values are written.
enum class Shape {
    Scalar,        ///< one primitive or enumeration value
    Child,         ///< one contained element, as an object
    Reference,     ///< one element held without containment, as its UUID text
    ElementList,   ///< contained elements, as an array of objects
    ReferenceList, ///< elements held without containment, as an array of UUID texts
    ValueList,     ///< primitive or enumeration values, as an array
    Unwritable,    ///< a type the writer cannot write (none, or an unknown primitive type)
};

/// The value type of a Scalar or of the entries of a ValueList.
enum class ScalarType { None, Real, Text, Boolean, Unsigned, Signed, Enumeration };

struct PropertyPlan {
    meta::Property property;
    /// The property's 1-based index in its class.
    unsigned long index = 0;
    /// The JSON key with its colon: "\"name\":".
    std::string key;
    Shape shape = Shape::Unwritable;
    ScalarType scalar = ScalarType::None;
    /// The declared type; a contained element of another class carries its type name.
    const meta::TypeImpl* type = nullptr;
    EnumerationTexts* enumeration = nullptr;
};

struct ClassPlan {
    meta::Class metaClass;
    /// "\"@type\":\"qualified.Name\"".
    std::string typeMember;
    std::vector<PropertyPlan> properties;
};

/// The JSON keys of the layout's own members; no property may be named like them.
inline constexpr char16_t TYPE_KEY[] = u"@type";
inline constexpr char16_t ID_KEY[] = u"@id";
/// ID_KEY as the writer puts it, with its colon.
inline constexpr std::string_view ID_MEMBER_KEY = "\"@id\":";

class ClassPlans {
public:
    ClassPlans();
    ClassPlans(const ClassPlans&) = delete;
    ClassPlans& operator=(const ClassPlans&) = delete;

    /// The plan of the element's class, made on first use from the element's own answers
    /// (getPropertyByIndex). Raises FrameworkError for an element without a class and for a class
    /// whose property names collide with each other or with the layout's keys.
    const ClassPlan& of(const ModelElement::Impl& element);

private:
    const ClassPlan& make(const ModelElement::Impl& element, const meta::ClassImpl& metaClass);
    PropertyPlan planProperty(const meta::Property& property);
    EnumerationTexts& enumerationTexts(const meta::Type& enumeration);

    /// The standard primitive types, by identity.
    const meta::TypeImpl* m_real;
    const meta::TypeImpl* m_string;
    const meta::TypeImpl* m_boolean;
    const meta::TypeImpl* m_unsigned;
    const meta::TypeImpl* m_integer;

    const meta::ClassImpl* m_lastClass = nullptr;
    const ClassPlan* m_lastPlan = nullptr;
    std::unordered_map<const meta::ClassImpl*, std::unique_ptr<ClassPlan>> m_plans;
    std::unordered_map<const meta::TypeImpl*, std::unique_ptr<EnumerationTexts>> m_enumerations;
};

} // namespace orv::io::detail
