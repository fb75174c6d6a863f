// ORVHasher.hpp - the framework's hash of a 16-byte element UUID.
//
// The two halves are read as little-endian 64-bit words a (bytes 0-7) and b (bytes 8-15); the
// hash is mix(a xor mix(b + 0x9e3779b97f4a7c15)), where mix is the SplitMix64 finaliser:
//   z = (z xor (z >> 30)) * 0xbf58476d1ce4e5b9; z = (z xor (z >> 27)) * 0x94d049bb133111eb;
//   z = z xor (z >> 31)   (all arithmetic modulo 2^64).
// Written out here so that the value never depends on a library version.
#pragma once

#include <boost/uuid/uuid.hpp>

#include <cstdint>

namespace orv::services::hashers {

struct ORVHasher {
    static constexpr std::uint64_t mix(std::uint64_t z) noexcept {
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    static constexpr std::uint64_t word(const boost::uuids::uuid& uuid, int offset) noexcept {
        std::uint64_t value = 0;
        for (int k = 7; k >= 0; --k) {
            value = (value << 8) | uuid.data[offset + k];
        }
        return value;
    }
    unsigned long operator()(const boost::uuids::uuid& uuid) const noexcept {
        return mix(word(uuid, 0) ^ mix(word(uuid, 8) + 0x9e3779b97f4a7c15ULL));
    }
};

} // namespace orv::services::hashers
