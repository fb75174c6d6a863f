// TestEnums.hpp - the values tests' own enumerations, registered by TestPackage in the package
// "valuestest": one ranked pair, one of six signed directions and one of three origins, all
// numbered from 0 like a generated package's enumerations.
#pragma once

#include <orv/EnumTraits.hpp>

#include <cstdint>
#include <string_view>

namespace valuestest {

enum class Axis : std::int32_t { Primary = 0, Secondary = 1 };

enum class DirectedAxis : std::int32_t { PLUS_X = 0, MINUS_X = 1, PLUS_Y = 2, MINUS_Y = 3, PLUS_Z = 4, MINUS_Z = 5 };

enum class Source : std::int32_t { ReferenceFrame = 0, CenterOfMassFrame = 1, GeometricFeature = 2 };

} // namespace valuestest

template <>
struct orv::EnumTraits<valuestest::Axis> {
    static constexpr std::string_view qualifiedName = "valuestest.Axis";
};
template <>
struct orv::EnumTraits<valuestest::DirectedAxis> {
    static constexpr std::string_view qualifiedName = "valuestest.DirectedAxis";
};
template <>
struct orv::EnumTraits<valuestest::Source> {
    static constexpr std::string_view qualifiedName = "valuestest.Source";
};
