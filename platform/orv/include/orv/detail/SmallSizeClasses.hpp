// SmallSizeClasses.hpp - the size classes of the core's own small-block memory (internal): sizes
// up to 512 bytes in steps of a granule (16 bytes for the per-thread storage pool, 8 for the
// element slabs), and no recycling of memory under AddressSanitizer, so that stale uses stay
// visible.
//
// A block whose size is a multiple of 16 starts at a multiple of 16 when its run does; a block of
// an odd multiple of 8 only serves objects of that size, whose alignment is at most 8.
#pragma once

#include <cstddef>

namespace orv::detail {

// GCC defines __SANITIZE_ADDRESS__ under AddressSanitizer; clang tells it through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define ORV_DETAIL_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORV_DETAIL_ADDRESS_SANITIZER 1
#endif
#endif

template <std::size_t Granule>
struct SmallSizeClasses {
#if defined(ORV_DETAIL_ADDRESS_SANITIZER)
    static constexpr bool RECYCLE = false;
#else
    static constexpr bool RECYCLE = true;
#endif
    static constexpr std::size_t GRANULE = Granule;
    static constexpr std::size_t LARGEST = 512;
    static constexpr std::size_t CLASSES = LARGEST / GRANULE;
    static_assert(GRANULE % 8 == 0 && LARGEST % GRANULE == 0);

    /// The class of a size; classes past the last one (and size 0) go to the system allocator.
    static constexpr std::size_t sizeClassOf(std::size_t size) noexcept { return (size + GRANULE - 1) / GRANULE - 1; }
    static constexpr std::size_t blockSizeOf(std::size_t sizeClass) noexcept { return (sizeClass + 1) * GRANULE; }
};

} // namespace orv::detail
