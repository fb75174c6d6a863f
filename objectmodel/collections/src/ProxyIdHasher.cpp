// ProxyIdHasher.cpp - the written-out hash of a proxy identifier.
#include <orv/services/hashers/ProxyIdHasher.hpp>

namespace orv::services::hashers {

namespace {

constexpr std::uint64_t shiftMix(std::uint64_t value) noexcept { return value ^ (value >> 47); }

/// The little-endian word of `count` (at most four) code units, as their bytes read from memory
/// on a little-endian machine.
std::uint64_t wordOf(const char16_t* units, std::size_t count) noexcept {
    std::uint64_t word = 0;
    for (std::size_t k = count; k-- > 0;) {
        word = (word << 16) | static_cast<std::uint16_t>(units[k]);
    }
    return word;
}

} // namespace

std::uint64_t ProxyIdHasher::hashText(std::u16string_view text, std::uint64_t seed) noexcept {
    // MurmurHash64A: 8-byte blocks are four code units; a text's tail is a whole number of units.
    const std::uint64_t length = 2 * static_cast<std::uint64_t>(text.size());
    std::uint64_t hash = seed ^ (length * MULTIPLIER);
    const std::size_t blocks = text.size() / 4;
    for (std::size_t block = 0; block < blocks; ++block) {
        hash ^= shiftMix(wordOf(text.data() + 4 * block, 4) * MULTIPLIER) * MULTIPLIER;
        hash *= MULTIPLIER;
    }
    if (const std::size_t rest = text.size() % 4; rest != 0) {
        hash ^= wordOf(text.data() + 4 * blocks, rest);
        hash *= MULTIPLIER;
    }
    return shiftMix(shiftMix(hash) * MULTIPLIER);
}

std::uint64_t ProxyIdHasher::hash(const ProxyId& id) noexcept {
    std::uint64_t second = 0;
    for (const char16_t unit : id.second()) {
        second = combine(second, static_cast<std::uint16_t>(unit));
    }
    return combine(hashText(id.first()), second);
}

} // namespace orv::services::hashers
