// EnumerationTexts.cpp - the JSON texts of one enumeration's values for one write.
#include "EnumerationTexts.hpp"

#include "../Naming.hpp"

#include <orv/FrameworkError.hpp>
#include <orv/meta/Enum.hpp>
#include <orv/meta/PropertySerializer.hpp>
#include <orv/meta/PropertySerializerRegistry.hpp>

#include <limits>
#include <string_view>

namespace orv::io::detail {

namespace {

// Turns enumeration values into quoted JSON texts and keeps them by number, so that serialisers
// run only for numbers not met before. Both write overloads end in textOf, which calls makeText on
// a miss; that tries the name form, then the ID form.
constexpr const char* NAME_KEY = "";
constexpr const char* ID_KEY = "ID";

} // namespace

EnumerationTexts::EnumerationTexts(const meta::Type& enumeration) : m_type(enumeration) {
    m_probe.type = enumeration;
    m_probe.kind = Value::SINGLE;
    // The probe borrows the address of m_cell, which stays valid because this object can be
    // neither copied nor moved.
    m_probe.payload = &m_cell;
}

void EnumerationTexts::write(JsonText& text, const Value& value) {
    // The payload must not be null. The unsigned cell is read as signed, so a cell with all bits
    // set is looked up as -1.
    const auto number = static_cast<std::int64_t>(*static_cast<const unsigned long*>(value.payload));
    text.raw(textOf(number, value));
}

void EnumerationTexts::write(JsonText& text, std::int64_t number) {
    // Set before textOf, because on a miss the serialiser reads the number through m_probe.
    m_cell = static_cast<unsigned long>(number);
    text.raw(textOf(number, m_probe));
}

const std::string& EnumerationTexts::textOf(std::int64_t number, const Value& value) {
    auto found = m_texts.find(number);
    if (found == m_texts.end()) {
        // The text is made before the insertion, so a serialiser that throws leaves no entry
        // behind.
        found = m_texts.emplace(number, JsonText::quote(makeText(number, value))).first;
    }
    return found->second;
}

std::u16string EnumerationTexts::makeText(std::int64_t number, const Value& value) {
    std::u16string name = serializerFor(NAME_KEY).serializeValue(value);
    if (!name.empty()) {
        return name;
    }
    // The name form gives the empty text for a value without a literal; a literal may also be
    // named by the empty text, which is then its name.
    const bool inRange =
        number >= std::numeric_limits<std::int32_t>::min() && number <= std::numeric_limits<std::int32_t>::max();
    const auto* enumeration = static_cast<const meta::EnumImpl*>(m_type.get());
    // The range test must come first: 4294967297 narrowed to 32 bits is 1 and would pass for the
    // literal with value 1.
    if (inRange && enumeration->getLiteralByValue(static_cast<std::int32_t>(number))) {
        return name;
    }
    return serializerFor(ID_KEY).serializeValue(value);
}

meta::PropertySerializer& EnumerationTexts::serializerFor(const char* key) {
    const bool byName = std::string_view(key).empty();
    if (byName && m_byName) {
        return *m_byName;
    }
    meta::PropertySerializer* found =
        meta::PropertySerializerRegistry::getInstance()->getPropertySerializer(m_type, key);
    if (!found) {
        throw FrameworkError(FrameworkError::Kind::UnsupportedOperation,
                             std::string("serialize: no property serialiser is registered for the enumeration ") +
                                 orv::detail::quoted(orv::detail::narrow(m_type->getQualifiedName())) +
                                 " under the key \"" + key + "\"" +
                                 (byName ? "" : ", which a value that names no literal needs"));
    }
    // Only the name serialiser is remembered; the ID one is looked up again for each new number
    // that needs it.
    if (byName) {
        m_byName = found;
    }
    return *found;
}

} // namespace orv::io::detail
