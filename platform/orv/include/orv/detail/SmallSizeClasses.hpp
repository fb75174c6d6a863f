// SmallSizeClasses.hpp - the size classes of the core's own small-block memory (internal): the
// per-thread storage pool and the element slabs serve sizes in 16-byte steps up to 512 bytes, and
// neither recycles memory under AddressSanitizer, so that stale uses stay visible.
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

struct SmallSizeClasses {
#if defined(ORV_DETAIL_ADDRESS_SANITIZER)
    static constexpr bool RECYCLE = false;
#else
    static constexpr bool RECYCLE = true;
#endif
    static constexpr std::size_t GRANULE = 16;
    static constexpr std::size_t CLASSES = 32;

    /// The class of a size; classes past the last one (and size 0) go to the system allocator.
    static constexpr std::size_t sizeClassOf(std::size_t size) noexcept { return (size + GRANULE - 1) / GRANULE - 1; }
    static constexpr std::size_t blockSizeOf(std::size_t sizeClass) noexcept { return (sizeClass + 1) * GRANULE; }
};

} // namespace orv::detail
