// EnumerationTexts.hpp - the JSON texts of one enumeration's values for one write (internal).
//
// A value is written as its literal's name, made by the property serialiser registered for the
// enumeration under the key ""; a value that names no literal is written in the serialiser's "ID"
// form instead, so that nothing is lost. Both are JSON strings. The serialisers are looked up once
// and each value's text is made once per write.
#pragma once

#include "JsonText.hpp"

#include <orv/Value.hpp>
#include <orv/meta/MetaHandles.hpp>

#include <cstdint>
#include <string>
#include <unordered_map>

namespace orv::io::detail {

class EnumerationTexts {
public:
    /// `enumeration` is an enumeration type (an orv::meta::Enum).
    explicit EnumerationTexts(const meta::Type& enumeration);
    EnumerationTexts(const EnumerationTexts&) = delete;
    EnumerationTexts& operator=(const EnumerationTexts&) = delete;

    /// The value held by a single enumeration value (its 64-bit cell, which the caller has checked).
    void write(JsonText& text, const Value& value);
    /// A value handed out by a collection of the enumeration.
    void write(JsonText& text, std::int64_t value);

private:
    const std::string& textOf(std::int64_t number, const Value& value);
    std::u16string makeText(std::int64_t number, const Value& value);
    meta::PropertySerializer& serializerFor(const char* key);

    meta::Type m_type;
    meta::PropertySerializer* m_byName = nullptr;
    std::unordered_map<std::int64_t, std::string> m_texts; ///< quoted JSON texts by value
    /// A single value of the enumeration pointing at m_cell, for values that come from collections.
    unsigned long m_cell = 0;
    Value m_probe;
};

} // namespace orv::io::detail
