// Axis.hpp - the axes of a frame spec, by rank.
#pragma once

#include <kel_gui_scenegraph/schema/Schema.hpp>
#include <orv/EnumTraits.hpp>

#include <cstdint>
#include <iterator>
#include <string_view>

namespace kel_gui_scenegraph {

/// The rank of a frame axis. Registered with the package; no property has this type.
enum class Axis : std::int32_t {
    Primary = 0,
    Secondary = 1,
};

} // namespace kel_gui_scenegraph

template <>
struct orv::EnumTraits<kel_gui_scenegraph::Axis> {
    static constexpr std::string_view qualifiedName = "kel_gui_scenegraph.Axis";
};

// The enumerators agree with the package's metamodel table (whose literals are numbered from 0).
static_assert(kel_gui_scenegraph::schema::kEnumerations[0].dottedTypeName ==
              orv::EnumTraits<kel_gui_scenegraph::Axis>::qualifiedName);
static_assert(std::size(kel_gui_scenegraph::schema::kAxisLiterals) == 2 &&
              static_cast<std::int32_t>(kel_gui_scenegraph::Axis::Secondary) == 1);
