// TessellationDensity.hpp - how finely the analytic shapes are triangulated.
#pragma once

#include <algorithm>
#include <cstdint>

namespace rigo::geom {

inline constexpr std::uint32_t maxTessellationDensity = 1024;

// The density d of a tessellation parameter: the parameter clamped to [1, 1024]. It counts the
// subdivisions of a box edge; circles get 4 d segments.
[[nodiscard]] constexpr std::uint32_t tessellationDensity(std::uint32_t tessellationParameter) noexcept
{
    return std::clamp<std::uint32_t>(tessellationParameter, 1, maxTessellationDensity);
}

} // namespace rigo::geom
