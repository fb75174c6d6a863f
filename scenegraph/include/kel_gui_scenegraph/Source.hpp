// Source.hpp - where a frame spec takes its origin or an axis from.
#pragma once

#include <kel_gui_scenegraph/schema/Schema.hpp>
#include <orv/EnumTraits.hpp>

#include <cstdint>
#include <iterator>
#include <string_view>

namespace kel_gui_scenegraph {

/// Where a frame takes its origin or an axis definition from.
enum class Source : std::int32_t {
    ReferenceFrame = 0,
    CenterOfMassFrame = 1,
    GeometricFeature = 2,
};

} // namespace kel_gui_scenegraph

template <>
struct orv::EnumTraits<kel_gui_scenegraph::Source> {
    static constexpr std::string_view qualifiedName = "kel_gui_scenegraph.Source";
};

// The enumerators agree with the package's metamodel table (whose literals are numbered from 0).
static_assert(kel_gui_scenegraph::schema::kEnumerations[2].dottedTypeName ==
              orv::EnumTraits<kel_gui_scenegraph::Source>::qualifiedName);
static_assert(std::size(kel_gui_scenegraph::schema::kSourceLiterals) == 3 &&
              static_cast<std::int32_t>(kel_gui_scenegraph::Source::GeometricFeature) == 2);
