// Values.hpp - small helpers of the values tests: models, single values, and collection contents
// as text.
#pragma once

#include "TestEnums.hpp"
#include "TestPackage.hpp"

#include <orv/AbstractPrimitiveCollection.hpp>
#include <orv/Model.hpp>
#include <orv/TypedValue.hpp>

#include <boost/uuid/nil_generator.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace valuestest {

inline orv::Model newModel() {
    return orv::Model::create(boost::uuids::nil_uuid(), orv::ModelConstellation(), orv::DefaultWorkQueueFactory());
}

inline orv::Value realValue(double value) { return orv::internal::makeSingleValue<double>(pkg().real, value); }
inline orv::Value numberValue(unsigned long value) {
    return orv::internal::makeSingleValue<unsigned long>(pkg().uinteger64, value);
}
template <class E>
orv::Value enumValue(const orv::meta::Type& type, E value) {
    return orv::internal::makeEnumValue(type, value);
}
inline orv::Value sourceValue(std::int32_t value) {
    return enumValue(pkg().source, static_cast<valuestest::Source>(value));
}

/// The cell of a single value holding a number, read as a signed number.
inline long long cellOf(const orv::Value& value) {
    return value.payload ? static_cast<long long>(*static_cast<const unsigned long*>(value.payload)) : 0;
}

/// "5,7,5": the values of single values in order, as signed numbers.
inline std::string numbersOf(const std::vector<orv::Value>& values) {
    std::string text;
    for (const orv::Value& value : values) {
        if (!text.empty()) {
            text += ',';
        }
        text += std::to_string(cellOf(value));
    }
    return text;
}
inline std::string numbersOf(const orv::AbstractPrimitiveCollection& collection) {
    return numbersOf(collection.getAllValues());
}

} // namespace valuestest
