// ProxyIdHasher.hpp - the hash of a proxy identifier, and std::hash<orv::ProxyId>.
//
// Written out here so that the value never depends on a library version (all arithmetic modulo
// 2^64, right shifts logical):
//   combine(h, v): k = v * M; k ^= k >> 47; k *= M; h ^= k; h *= M; h += 0xe6546b64, with
//                  M = 0xc6a4a7935bd1e995 (the 64-bit hash_combine step of Boost up to 1.80);
//   h1 = MurmurHash64A of the first part's 2 x length bytes (each code unit low byte first),
//        seed 0xc70f6907;
//   h2 = 0, then h2 = combine(h2, c) for each code unit c of the second part, in order;
//   hash = combine(h1, h2).
// The third part does not enter the hash: identifiers that differ only there collide, and the
// equality of ProxyId tells them apart.
#pragma once

#include <orv/ElementId.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

namespace orv::services::hashers {

struct ProxyIdHasher {
    static constexpr std::uint64_t MULTIPLIER = 0xc6a4a7935bd1e995ULL;
    static constexpr std::uint64_t STRING_SEED = 0xc70f6907ULL;

    /// One step of the 64-bit hash_combine of Boost up to 1.80.
    static constexpr std::uint64_t combine(std::uint64_t hash, std::uint64_t value) noexcept {
        std::uint64_t k = value * MULTIPLIER;
        k ^= k >> 47;
        k *= MULTIPLIER;
        hash ^= k;
        hash *= MULTIPLIER;
        return hash + 0xe6546b64ULL;
    }
    /// MurmurHash64A over the bytes of the UTF-16 text, each code unit low byte first.
    static std::uint64_t hashText(std::u16string_view text, std::uint64_t seed = STRING_SEED) noexcept;
    /// The hash of a proxy identifier (see the top of this file).
    static std::uint64_t hash(const ProxyId& id) noexcept;

    std::size_t operator()(const ProxyId& id) const noexcept { return static_cast<std::size_t>(hash(id)); }
};

} // namespace orv::services::hashers

template <>
struct std::hash<orv::ProxyId> {
    std::size_t operator()(const orv::ProxyId& id) const noexcept {
        return orv::services::hashers::ProxyIdHasher()(id);
    }
};
