// EnumerationSerializers.cpp - the tests' property serialisers of enumerations.
#include "EnumerationSerializers.hpp"

#include <orv/ReportException.hpp>
#include <orv/Value.hpp>
#include <orv/messages/Messages.hpp>
#include <orv/meta/Enum.hpp>

#include <stdexcept>
#include <string>

namespace orvjson {

namespace {

// The return type exists only so that the refusing overrides can write `return notServed();`. No
// value is ever produced.
[[noreturn]] orv::Value notServed() { throw std::logic_error("the tests' enumeration serialisers only write values"); }

} // namespace

// Writes the number or the literal's name, depending on m_form. The type is compared by identity,
// and this check precedes the payload cast, which relies on the cell layout of an enumeration.
std::u16string EnumerationSerializer::serializeValue(const orv::Value& value) const {
    if (value.kind != orv::Value::SINGLE || value.type.get() != m_enumeration.get()) {
        orv::reportException(orv::messages::CannotCastIncompatibleTypes(
            value.type.get() ? value.type->getQualifiedName() : std::u16string()));
    }
    // The cell is an unsigned long, of which the low 32 bits are kept as a signed number, so 64
    // one bits give -1. A null payload counts as 0.
    const auto number =
        value.payload ? static_cast<std::int32_t>(*static_cast<const unsigned long*>(value.payload)) : 0;
    if (m_form == Form::ByValue) {
        // The digits and a possible minus sign are ASCII, so widening them char by char is exact.
        const std::string digits = std::to_string(number);
        return std::u16string(digits.begin(), digits.end());
    }
    // The first literal with the number gives the name, so of several sharing a value the earliest
    // in getLiterals order wins.
    for (const auto& [name, literal] : m_enumeration->getLiterals()) {
        if (literal->getValue() == number) {
            return name;
        }
    }
    // No literal has this number, so the result is empty text and not an exception.
    return std::u16string();
}

orv::Value EnumerationSerializer::parseValue(const std::u16string&, const orv::meta::Type&) const {
    return notServed();
}
orv::Value EnumerationSerializer::parseOptionalValue(const std::u16string&, const orv::meta::Type&) const {
    return notServed();
}
orv::Value EnumerationSerializer::createEmptyOptionalValue(const orv::meta::Type&) const { return notServed(); }
orv::Value EnumerationSerializer::createDefaultValue(const orv::meta::Type&) const { return notServed(); }
orv::Value EnumerationSerializer::combineAsUnmanagedSequenceValue(const orv::meta::Type&,
                                                                  const std::vector<orv::Value>&) const {
    return notServed();
}
orv::Value EnumerationSerializer::combineAsUnmanagedSetValue(const orv::meta::Type&,
                                                             const std::vector<orv::Value>&) const {
    return notServed();
}

} // namespace orvjson
