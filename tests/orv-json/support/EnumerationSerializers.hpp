// EnumerationSerializers.hpp - the tests' property serialisers of enumerations: a value as its
// literal's name (registered under the key "") or as its decimal number (under "ID").
#pragma once

#include <orv/meta/MetaHandles.hpp>
#include <orv/meta/PropertySerializer.hpp>

namespace orvjson {

class EnumerationSerializer final : public orv::meta::PropertySerializer {
public:
    enum class Form { ByName, ByValue };

    EnumerationSerializer(const orv::meta::Enum& enumeration, Form form) : m_enumeration(enumeration), m_form(form) {}

    /// A single value of the enumeration: by name the first literal (in name order) with its number,
    /// "" when none has it; by value the number in decimal. Another value raises
    /// "CannotCastIncompatibleTypes".
    std::u16string serializeValue(const orv::Value& value) const override;

    // The writer reads enumerations only; the rest is not served by the tests' serialisers.
    orv::Value parseValue(const std::u16string& text, const orv::meta::Type& type) const override;
    orv::Value parseOptionalValue(const std::u16string& text, const orv::meta::Type& type) const override;
    orv::Value createEmptyOptionalValue(const orv::meta::Type& type) const override;
    orv::Value createDefaultValue(const orv::meta::Type& type) const override;
    orv::Value combineAsUnmanagedSequenceValue(const orv::meta::Type& type,
                                               const std::vector<orv::Value>& values) const override;
    orv::Value combineAsUnmanagedSetValue(const orv::meta::Type& type,
                                          const std::vector<orv::Value>& values) const override;

private:
    orv::meta::Enum m_enumeration;
    Form m_form;
};

} // namespace orvjson
