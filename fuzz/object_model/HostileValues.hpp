// HostileValues.hpp - values a host might hand to a reflective write or a builder, sound and
// otherwise.
//
// A value is one of these forms: a value of a type with a cell of that type (the property's own type
// or any other); an element cell under the tag of some class, holding any element (of another class,
// of the other model, contained elsewhere, a proxy, destroyed, the owner itself) or none; a single
// value of some type without a cell; an empty value; a value without type; the live collection of
// some element. Every cell is of the kind its type names (a double for a Real, an element handle
// for a class): a value's payload is untyped, and what it is stays the maker's word.
#pragma once

#include "InputBytes.hpp"
#include "SceneClasses.hpp"

#include <orv/AbstractOwnedCollection.hpp>
#include <orv/TypedValue.hpp>
#include <orv/detail/TypeQueries.hpp>
#include <orv/meta/MetaRegistry.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace kel::fuzz::model {

enum class CellKind { none, real, boolean, text, number, element };

/// What a type's values hold: a Real a double, an enumeration or UInteger64 or Integer a 64-bit
/// number, a class an element handle.
inline CellKind cellKindOf(const orv::meta::TypeImpl* type)
{
    if (!type) {
        return CellKind::none;
    }
    if (dynamic_cast<const orv::meta::ClassImpl*>(type)) {
        return CellKind::element;
    }
    const std::u16string& name = type->getName();
    if (name == u"Real") {
        return CellKind::real;
    }
    if (name == u"Boolean") {
        return CellKind::boolean;
    }
    if (name == u"String") {
        return CellKind::text;
    }
    return CellKind::number; // UInteger64, Integer and the enumerations
}

/// A property whose values are cells of a primitive or enumeration type (Face.indices included).
inline bool isAttribute(const orv::meta::Property& property)
{
    return !property->isContainment() && cellKindOf(property->getTypeImpl()) != CellKind::element;
}

/// Every type a value may name: the standard types and the package's classes and enumerations.
inline const std::vector<orv::meta::Type>& valueTypes()
{
    static const std::vector<orv::meta::Type> types = [] {
        std::vector<orv::meta::Type> all;
        for (const char* name : {"Real", "Boolean", "String", "UInteger64", "Integer"}) {
            all.push_back(orv::meta::MetaRegistry::getInstance()->getType(std::string_view(name)));
            KEL_FUZZ_REQUIRE(all.back().get() != nullptr, std::string("no standard type ") + name);
        }
        for (const orv::meta::Type& type : scenePackage()->getTypes()) {
            all.push_back(type);
        }
        return all;
    }();
    return types;
}

struct HostileValue {
    orv::Value value;
    /// The element the value's cell holds (empty when it holds none or no element).
    orv::ModelElement element;
};

class ValueMaker {
public:
    ValueMaker(InputBytes& input, std::function<orv::ModelElement()> pickElement)
        : mInput(input)
        , mPickElement(std::move(pickElement))
    {
    }

    /// A value for `property`: mostly one of its own type, often any other form.
    HostileValue forProperty(const orv::meta::Property& property)
    {
        switch (mInput.between(0, 15)) {
        case 0: return fromAnyType();
        case 1: return elementUnder(anyClass());
        case 2: return withoutCell(property->getType());
        case 3: return withoutCell(anyType());
        case 4: return ofValue(orv::internal::makeEmptyValue(mInput.flag() ? property->getType() : anyType()));
        case 5: return HostileValue{};
        case 6: return liveCollection();
        default: return ofType(property->getType());
        }
    }

    /// A value of `type` holding a cell of that type; an element type holds an element.
    HostileValue ofType(const orv::meta::Type& type)
    {
        HostileValue made;
        made.value.type = type;
        made.value.kind = orv::Value::SINGLE;
        switch (cellKindOf(type.get())) {
        case CellKind::real: adopt<double>(made, real()); break;
        case CellKind::boolean: adopt<bool>(made, mInput.flag()); break;
        case CellKind::text: adopt<std::u16string>(made, mInput.units(6)); break;
        case CellKind::number: adopt<unsigned long>(made, number()); break;
        case CellKind::element: {
            orv::ModelElement element = mInput.between(0, 7) == 0 ? orv::ModelElement() : mPickElement();
            made.element = element;
            adopt<orv::ModelElement>(made, std::move(element));
            break;
        }
        case CellKind::none: break;
        }
        return made;
    }

    /// A double: the values whose comparison or text is special, or any.
    double real(bool negativeZero = true)
    {
        static constexpr std::array<double, 12> special{
            0.0,
            0.5,
            1.0,
            -1.0,
            0.25,
            std::numeric_limits<double>::quiet_NaN(),
            std::numeric_limits<double>::infinity(),
            -std::numeric_limits<double>::infinity(),
            -0.0,
            1e300,
            std::numeric_limits<double>::denorm_min(),
            std::numeric_limits<double>::max(),
        };
        const double value = mInput.flag() ? special[mInput.below(special.size())] : mInput.number<double>();
        return !negativeZero && value == 0.0 ? 0.0 : value;
    }

    /// A 64-bit cell: a literal's value, just outside the literals, a negative 32-bit value
    /// sign-extended, or any.
    unsigned long number()
    {
        switch (mInput.between(0, 3)) {
        case 0: return mInput.below(8);
        case 1: return static_cast<unsigned long>(static_cast<std::int64_t>(mInput.number<std::int32_t>()));
        default: return mInput.number<unsigned long>();
        }
    }

    const orv::meta::Type& anyType() { return valueTypes()[mInput.below(valueTypes().size())]; }

    orv::meta::Type anyClass()
    {
        const std::vector<SceneClass>& classes = sceneClasses();
        return *classes[mInput.below(classes.size())].metaClass;
    }

private:
    template <class Cell>
    static void adopt(HostileValue& made, Cell content)
    {
        orv::internal::adoptPayload<Cell>(made.value, std::move(content));
    }

    HostileValue fromAnyType() { return ofType(anyType()); }

    static HostileValue ofValue(orv::Value value)
    {
        HostileValue made;
        made.value = std::move(value);
        return made;
    }

    /// An element cell under a class tag that need not be the element's class.
    HostileValue elementUnder(const orv::meta::Type& metaClass)
    {
        HostileValue made;
        made.value.type = metaClass;
        made.value.kind = mInput.between(0, 7) == 0 ? orv::Value::EMPTY : orv::Value::SINGLE;
        made.element = mPickElement();
        adopt<orv::ModelElement>(made, made.element);
        return made;
    }

    /// A single value of `type` without a cell.
    static HostileValue withoutCell(const orv::meta::Type& type)
    {
        HostileValue made;
        made.value.type = type;
        made.value.kind = orv::Value::SINGLE;
        return made;
    }

    /// The live collection of a many-valued property of some element (not owned by the value).
    HostileValue liveCollection()
    {
        const orv::ModelElement owner = mPickElement();
        if (!owner.get()) {
            return HostileValue{};
        }
        std::vector<orv::meta::Property> many;
        for (const orv::meta::Property& property : allProperties(owner->getMetaClass())) {
            if (property->isMany()) {
                many.push_back(property);
            }
        }
        if (many.empty()) {
            return HostileValue{};
        }
        const orv::meta::Property& property = many[mInput.below(many.size())];
        return ofValue(owner->getPropertyValue(property, orv::ModelElement::Impl::IN_MEMORY_ONLY));
    }

    InputBytes& mInput;
    std::function<orv::ModelElement()> mPickElement;
};

} // namespace kel::fuzz::model
