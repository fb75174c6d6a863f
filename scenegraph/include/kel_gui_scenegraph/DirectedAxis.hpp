// DirectedAxis.hpp - a coordinate axis with its direction.
#pragma once

#include <kel_gui_scenegraph/schema/Schema.hpp>
#include <orv/EnumTraits.hpp>

#include <cstdint>
#include <iterator>
#include <string_view>

namespace kel_gui_scenegraph {

/// A coordinate axis and its direction: the axis definitions of a frame.
enum class DirectedAxis : std::int32_t {
    PLUS_X = 0,
    MINUS_X = 1,
    PLUS_Y = 2,
    MINUS_Y = 3,
    PLUS_Z = 4,
    MINUS_Z = 5,
};

} // namespace kel_gui_scenegraph

template <>
struct orv::EnumTraits<kel_gui_scenegraph::DirectedAxis> {
    static constexpr std::string_view qualifiedName = "kel_gui_scenegraph.DirectedAxis";
};

// The enumerators agree with the package's metamodel table (whose literals are numbered from 0).
static_assert(kel_gui_scenegraph::schema::kEnumerations[1].dottedTypeName ==
              orv::EnumTraits<kel_gui_scenegraph::DirectedAxis>::qualifiedName);
static_assert(std::size(kel_gui_scenegraph::schema::kDirectedAxisLiterals) == 6 &&
              static_cast<std::int32_t>(kel_gui_scenegraph::DirectedAxis::MINUS_Z) == 5);
