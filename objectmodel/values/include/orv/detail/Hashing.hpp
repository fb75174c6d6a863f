// Hashing.hpp - the hash steps of typed values, written out so that no hash depends on a library
// version.
//
// byteHash is the 64-bit byte hash that the standard library uses for std::hash of doubles and
// strings (a MurmurHash64A variant): with M = 0xc6a4a7935bd1e995 and all arithmetic modulo 2^64,
//   h = seed xor (length * M);
//   for each whole 8-byte word w:  h = (h xor (shiftMix(w * M) * M)) * M;
//   for the 1 to 7 bytes left, as one word t:  h = (h xor t) * M;
//   result = shiftMix(shiftMix(h) * M),   where shiftMix(v) = v xor (v >> 47).
// Words are read little-endian. A double is hashed as the 8 bytes of its IEEE representation and
// a UTF-16 text as its code units, each two bytes, low byte first; both with the seed 0xc70f6907.
//
// combineHash is the 64-bit combine step of boost::hash_combine (Boost up to 1.80):
//   k = v * M; k = k xor (k >> 47); k = k * M; h = (h xor k) * M + 0xe6546b64.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace orv::internal {

inline constexpr std::uint64_t HASH_MULTIPLIER = 0xc6a4a7935bd1e995ULL;
inline constexpr std::uint64_t STANDARD_HASH_SEED = 0xc70f6907ULL;
inline constexpr std::uint64_t COMBINE_INCREMENT = 0xe6546b64ULL;

constexpr std::uint64_t shiftMix(std::uint64_t value) noexcept { return value ^ (value >> 47); }

/// The byte hash of `length` bytes, where `byteAt(i)` gives byte i (0 to 255).
template <class ByteAt>
constexpr std::uint64_t byteHash(std::size_t length, std::uint64_t seed, ByteAt byteAt) noexcept {
    const auto word = [&byteAt](std::size_t first, std::size_t count) {
        std::uint64_t value = 0;
        for (std::size_t k = count; k-- > 0;) {
            value = (value << 8) | byteAt(first + k);
        }
        return value;
    };
    const std::size_t whole = length & ~std::size_t{7};
    std::uint64_t hash = seed ^ (static_cast<std::uint64_t>(length) * HASH_MULTIPLIER);
    for (std::size_t first = 0; first < whole; first += 8) {
        hash ^= shiftMix(word(first, 8) * HASH_MULTIPLIER) * HASH_MULTIPLIER;
        hash *= HASH_MULTIPLIER;
    }
    if (const std::size_t rest = length & 7; rest != 0) {
        hash ^= word(whole, rest);
        hash *= HASH_MULTIPLIER;
    }
    return shiftMix(shiftMix(hash) * HASH_MULTIPLIER);
}

/// 0 for +0.0 and -0.0; otherwise the byte hash of the value's representation (a NaN by its bits).
constexpr std::uint64_t hashOfDouble(double value) noexcept {
    if (value == 0.0) {
        return 0;
    }
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
    return byteHash(8, STANDARD_HASH_SEED, [bits](std::size_t i) { return (bits >> (8 * i)) & 0xffu; });
}

/// The byte hash of the text's code units.
constexpr std::uint64_t hashOfText(std::u16string_view text) noexcept {
    return byteHash(2 * text.size(), STANDARD_HASH_SEED, [text](std::size_t i) {
        return (static_cast<std::uint64_t>(text[i / 2]) >> (8 * (i % 2))) & 0xffu;
    });
}

/// One combine step: folds the hash `value` into `seed`.
constexpr std::uint64_t combineHash(std::uint64_t seed, std::uint64_t value) noexcept {
    std::uint64_t k = value * HASH_MULTIPLIER;
    k ^= k >> 47;
    k *= HASH_MULTIPLIER;
    seed ^= k;
    seed *= HASH_MULTIPLIER;
    return seed + COMBINE_INCREMENT;
}

} // namespace orv::internal
