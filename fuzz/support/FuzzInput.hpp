// FuzzInput.hpp - texts taken from a fuzz input.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <string>

namespace kel::fuzz {

// UTF-16 code units, two bytes each (least significant first), of any value: unpaired surrogates
// included.
inline std::u16string consumeUnits(FuzzedDataProvider& input, std::size_t maxUnits)
{
    const std::string bytes = input.ConsumeRandomLengthString(2 * maxUnits);
    std::u16string units;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        units +=
            static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) | static_cast<unsigned char>(bytes[i + 1]) << 8);
    }
    return units;
}

} // namespace kel::fuzz
