// utf_conversions.cpp - the base libraries' UTF-8 and UTF-16 conversions against the reference.
//
// The input is read twice: as UTF-8 bytes, and as UTF-16 code units (two bytes each, least
// significant first). Each conversion of zk, dax and zk::i18n must give exactly what the
// reference gives: the same text, or std::invalid_argument naming the same index. Whatever the
// lenient decoding gives is well-formed, and well-formed text goes there and back unchanged.
#include "support/FuzzCheck.hpp"
#include "support/ReferenceUtf.hpp"

#include <dax/ustring.hpp>
#include <zk/i18n/ustring.hpp>
#include <zk/string/Utf.hpp>

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace {

namespace ref = kel::fuzz::reference;
using kel::fuzz::hexBytes;
using kel::fuzz::hexUnits;

// What a conversion gave: its text, or the message of the std::invalid_argument it raised.
template <class Text>
struct Outcome {
    // Engaged when the conversion returned, even with an empty string; error has meaning only
    // while this is empty.
    std::optional<Text> text;
    std::string error;
};

// Only std::invalid_argument becomes an outcome. An exception of another type passes through and
// ends the fuzz run, so a conversion that fails in an undocumented way is still noticed.
template <class Convert>
auto outcomeOf(Convert convert) -> Outcome<decltype(convert())>
{
    try {
        return {convert(), {}};
    } catch (const std::invalid_argument& error) {
        return {std::nullopt, error.what()};
    }
}

template <class Text>
bool sameOutcome(const Outcome<Text>& outcome, const std::optional<Text>& text, const std::string& error)
{
    // With a reference text, an outcome that raised compares unequal because its optional is
    // empty. Without one, the whole message must match, index included.
    return text ? outcome.text == text : !outcome.text && outcome.error == error;
}

void checkUtf8Input(const std::string& bytes)
{
    // For the bytes 41 E2 82 the reference accepts 41, then finds a two-byte prefix at index 1, so
    // badIndex is 1 + 2 = 3, the size of the input.
    const ref::StrictUtf16 expected = ref::utf8ToUtf16(bytes);
    // Built even when the input is well-formed; badIndex is then 0 and the message goes unused.
    const std::string error = "invalid UTF-8 byte at index " + std::to_string(expected.badIndex);
    const auto describe = [&](const char* what) {
        return std::string(what) + " of " + hexBytes(bytes) +
               (expected.text ? " should give " + hexUnits(*expected.text) : " should raise \"" + error + "\"");
    };

    const auto strict = outcomeOf([&] { return zk::string::utf8_to_utf16(bytes); });
    KEL_FUZZ_REQUIRE(sameOutcome(strict, expected.text, error),
                     describe("zk::string::utf8_to_utf16") + ", gave " +
                         (strict.text ? hexUnits(*strict.text) : "\"" + strict.error + "\""));
    const auto viaDax = outcomeOf([&] { return dax::utf8_string_to_ustring(bytes); });
    KEL_FUZZ_REQUIRE(sameOutcome(viaDax, expected.text, error), describe("dax::utf8_string_to_ustring"));

    // Called outside outcomeOf, since this conversion has no failing input: an exception here ends
    // the run. The reference gives one U+FFFD per rejected byte, so 41 E2 82 becomes 0041 FFFD
    // FFFD.
    const std::u16string lenient = zk::string::utf8_to_utf16_replacing(bytes);
    const std::u16string expectedLenient = ref::utf8ToUtf16Replacing(bytes);
    KEL_FUZZ_REQUIRE(lenient == expectedLenient, "zk::string::utf8_to_utf16_replacing of " + hexBytes(bytes) +
                                                     " gave " + hexUnits(lenient) + ", not " +
                                                     hexUnits(expectedLenient));
    // Without a replacement argument the reference gives no text at the first unpaired surrogate,
    // which makes it a well-formedness test.
    KEL_FUZZ_REQUIRE(ref::utf16ToUtf8(lenient).text, "the lenient decoding of " + hexBytes(bytes) + " is ill-formed");

    // Equality of bytes can be demanded because each scalar value has exactly one shortest UTF-8
    // form.
    if (expected.text) {
        const std::string back = zk::string::utf16_to_utf8(*expected.text);
        KEL_FUZZ_REQUIRE(back == bytes, "well-formed UTF-8 " + hexBytes(bytes) + " came back as " + hexBytes(back));
    }
}

void checkUtf16Input(const std::u16string& units)
{
    // The units D83D DE00 pair up to U+1F600, while D83D 0041 gives no text and badIndex 0, the
    // index of the lone surrogate.
    const ref::Utf8Text expected = ref::utf16ToUtf8(units);
    const std::string error = "unpaired UTF-16 surrogate at index " + std::to_string(expected.badIndex);
    const auto describe = [&](const char* what, const Outcome<std::string>& outcome) {
        return std::string(what) + " of " + hexUnits(units) + " gave " +
               (outcome.text ? hexBytes(*outcome.text) : "\"" + outcome.error + "\"") + ", not " +
               (expected.text ? hexBytes(*expected.text) : "\"" + error + "\"");
    };

    const auto strict = outcomeOf([&] { return zk::string::utf16_to_utf8(units); });
    KEL_FUZZ_REQUIRE(sameOutcome(strict, expected.text, error), describe("zk::string::utf16_to_utf8", strict));
    const auto viaDax = outcomeOf([&] { return dax::ustring_to_utf8_string(units); });
    KEL_FUZZ_REQUIRE(sameOutcome(viaDax, expected.text, error), describe("dax::ustring_to_utf8_string", viaDax));
    const auto viaI18n = outcomeOf([&] { return zk::i18n::ustring_to_utf8(units); });
    KEL_FUZZ_REQUIRE(sameOutcome(viaI18n, expected.text, error), describe("zk::i18n::ustring_to_utf8", viaI18n));

    if (expected.text) {
        const std::u16string back = zk::string::utf8_to_utf16(*expected.text);
        KEL_FUZZ_REQUIRE(back == units, "well-formed UTF-16 " + hexUnits(units) + " came back as " + hexUnits(back));
        KEL_FUZZ_REQUIRE(zk::string::utf8_to_utf16_replacing(*expected.text) == units,
                         "the lenient decoding changed the well-formed " + hexBytes(*expected.text));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    checkUtf8Input(bytes);

    std::u16string units;
    // Comparing i + 1 with size leaves out an odd last byte and also holds for empty input, where
    // size - 1 would wrap around. Five bytes give two units.
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        // The bytes 3D D8 give 0xD83D, so surrogates, paired or not, can come straight from the
        // input.
        units += static_cast<char16_t>(data[i] | (data[i + 1] << 8));
    }
    checkUtf16Input(units);
    return 0;
}
