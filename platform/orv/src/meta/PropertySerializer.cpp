// PropertySerializer.cpp - the default bodies of property serialisers.
#include <orv/meta/PropertySerializer.hpp>

namespace orv::meta {

PropertySerializer::~PropertySerializer() = default;

boost::optional<std::u16string> PropertySerializer::serializeOptionalValue(const Value& /*value*/) const {
    return boost::none;
}

Value PropertySerializer::toOptionalValue(const Value& value) const { return value; }

void PropertySerializer::releaseValue(Value&& /*value*/, const Type& /*type*/) const {}

} // namespace orv::meta
