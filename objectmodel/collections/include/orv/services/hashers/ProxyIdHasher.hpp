// ProxyIdHasher.hpp - the hash of a proxy identifier, and std::hash<orv::ProxyId>.
//
// Written out so that the value never depends on a library version, from the hash steps of
// <orv/detail/Hashing.hpp> (all arithmetic modulo 2^64):
//   h1 = the byte hash (MurmurHash64A) of the first part's code units, two bytes each, low byte
//        first, seed 0xc70f6907;
//   h2 = 0, then h2 = combine(h2, c) for each code unit c of the second part, in order, with the
//        64-bit hash_combine step of Boost up to 1.80;
//   hash = combine(h1, h2).
// The third part does not enter the hash: identifiers that differ only there collide, and the
// equality of ProxyId tells them apart.
#pragma once

#include <orv/ElementId.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>

namespace orv::services::hashers {

struct ProxyIdHasher {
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
