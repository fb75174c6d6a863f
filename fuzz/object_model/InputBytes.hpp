// InputBytes.hpp - the object-model target's input, read from the front one choice at a time.
//
// Every choice among fewer than 257 takes one byte (the byte modulo the count), larger counts and
// numbers take their bytes least significant first, and an exhausted input reads as zeros. So an
// input is the series of choices in the order the target makes them, and a seed can be written
// byte by byte (fuzz/object_model_seeds.sh).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

namespace kel::fuzz::model {

class InputBytes {
public:
    InputBytes(const std::uint8_t* data, std::size_t size) noexcept
        : mData(data)
        , mSize(size)
    {
    }

    bool empty() const noexcept { return mAt == mSize; }

    std::uint8_t byte() noexcept { return mAt < mSize ? mData[mAt++] : 0; }

    bool flag() noexcept { return (byte() & 1) != 0; }

    /// A choice in [0, count); count must not be 0.
    std::size_t below(std::size_t count) noexcept
    {
        if (count <= 256) {
            return byte() % count;
        }
        return number<std::uint64_t>() % count;
    }

    /// A choice in [first, last].
    int between(int first, int last) noexcept
    {
        return first + static_cast<int>(below(static_cast<std::size_t>(last - first) + 1));
    }

    /// The next sizeof(T) bytes, least significant first, as a T (any bits, for a double too).
    template <class T>
    T number() noexcept
    {
        static_assert(std::is_trivially_copyable_v<T>);
        unsigned char bytes[sizeof(T)];
        for (unsigned char& next : bytes) {
            next = byte();
        }
        T value;
        std::memcpy(&value, bytes, sizeof(T));
        return value;
    }

    /// Up to `maxUnits` UTF-16 code units of any value (unpaired surrogates included): a length,
    /// then two bytes a unit.
    std::u16string units(std::size_t maxUnits)
    {
        std::u16string text(below(maxUnits + 1), u'\0');
        for (char16_t& unit : text) {
            unit = number<char16_t>();
        }
        return text;
    }

private:
    const std::uint8_t* mData;
    std::size_t mSize;
    std::size_t mAt = 0;
};

} // namespace kel::fuzz::model
