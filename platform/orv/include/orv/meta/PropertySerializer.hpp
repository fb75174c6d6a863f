// PropertySerializer.hpp - the base of property serialisers: the text form of one type's values
// and the values the framework builds for that type.
#pragma once

#include <orv/Value.hpp>
#include <orv/meta/MetaHandles.hpp>

#include <boost/optional.hpp>

#include <string>
#include <vector>

namespace orv::meta {

class PropertySerializer {
public:
    virtual ~PropertySerializer();

    /// No optional text by default.
    virtual boost::optional<std::u16string> serializeOptionalValue(const Value& value) const;
    /// A copy of the value by default.
    virtual Value toOptionalValue(const Value& value) const;
    virtual std::u16string serializeValue(const Value& value) const = 0;
    virtual Value parseValue(const std::u16string& text, const Type& type) const = 0;
    virtual Value parseOptionalValue(const std::u16string& text, const Type& type) const = 0;
    virtual Value createEmptyOptionalValue(const Type& type) const = 0;
    virtual Value createDefaultValue(const Type& type) const = 0;
    /// Nothing to release by default.
    virtual void releaseValue(Value&& value, const Type& type) const;
    virtual Value combineAsUnmanagedSequenceValue(const Type& type, const std::vector<Value>& values) const = 0;
    virtual Value combineAsUnmanagedSetValue(const Type& type, const std::vector<Value>& values) const = 0;

protected:
    PropertySerializer() = default;
    PropertySerializer(const PropertySerializer&) = default;
    PropertySerializer& operator=(const PropertySerializer&) = default;
};

} // namespace orv::meta
