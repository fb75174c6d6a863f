// UtfTest.cpp - strict UTF-8 and UTF-16 conversions and the dax helpers built on them.
#include <dax/Message.hpp>
#include <dax/ustring.hpp>
#include <zk/i18n/ustring.hpp>
#include <zk/string/Utf.hpp>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

TEST(Utf, RoundTripsEveryEncodingLength)
{
    // The text has characters of one, two, three and four UTF-8 bytes; the last takes a surrogate
    // pair in UTF-16.
    const std::u16string text = u"Face1 \u00e9\u20ac \U0001F600";
    const std::string utf8 = "Face1 \xc3\xa9\xe2\x82\xac \xf0\x9f\x98\x80";
    EXPECT_EQ(dax::ustring_to_utf8_string(text), utf8);
    EXPECT_EQ(dax::utf8_string_to_ustring(utf8), text);
    EXPECT_EQ(dax::utf8_string_to_ustring(""), u"");
}

TEST(Utf, MalformedUtf8NamesTheOffendingByte)
{
    // The index is that of the first byte that cannot belong, which need not be the lead. C0 can
    // start nothing, so it is reported itself, at 0. E0 is a valid lead but needs A0 to BF next,
    // so the 80 after it is reported, at 1. A truncated sequence reports the end of the input:
    // four bytes, index 4.
    const struct {
        std::string bytes;
        const char* expected;
    } cases[] = {
        {"a\x80", "invalid UTF-8 byte at index 1"},         // stray continuation byte
        {"\xc0\xaf", "invalid UTF-8 byte at index 0"},      // overlong lead
        {"\xe0\x80\xaf", "invalid UTF-8 byte at index 1"},  // overlong three-byte form
        {"\xed\xa0\x80", "invalid UTF-8 byte at index 1"},  // encoded surrogate
        {"\xf4\x90\x80\x80", "invalid UTF-8 byte at index 1"}, // above U+10FFFF
        {"ab\xe2\x82", "invalid UTF-8 byte at index 4"},    // truncated
        {"\xff", "invalid UTF-8 byte at index 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        try {
            (void)dax::utf8_string_to_ustring(c.bytes);
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), c.expected);
        }
    }
}

TEST(Utf, UnpairedSurrogatesAreRefused)
{
    // A high surrogate at the end, a low one with nothing before it, and a high one followed by an
    // ordinary character.
    for (const std::u16string& text : {std::u16string(u"a") + char16_t(0xD800), std::u16string(1, char16_t(0xDC00)),
                                       std::u16string(u"x") + char16_t(0xD800) + u"y"}) {
        EXPECT_THROW((void)dax::ustring_to_utf8_string(text), std::invalid_argument);
    }
}

// Paths are bytes: any byte string comes back unchanged, a well-formed one decodes as the strict
// conversion decodes it, and a byte that begins no well-formed sequence stands as U+DC00 + byte.
TEST(Utf, ByteKeepingConversionsRoundTripAnyBytes)
{
    // Each byte of a broken sequence gets a unit of its own, and decoding resumes at the next
    // byte: E2 82 C3 A9 becomes DCE2, DC82 and then U+00E9. The literal with 0xFF is split before
    // its "a" because a hex escape would otherwise take the letter as another digit.
    const struct {
        const char* name;
        std::string bytes;
        std::u16string text;
    } cases[] = {
        {"well-formed", "/srv/\xc3\xa9\xf0\x9f\x98\x80", u"/srv/\u00e9\U0001F600"},
        {"Latin-1 byte", "/srv/caf\xe9", std::u16string(u"/srv/caf") + char16_t(0xDCE9)},
        {"0xFF and a stray continuation",
         "\xff\x80"
         "a",
         std::u16string{char16_t(0xDCFF), char16_t(0xDC80), u'a'}},
        {"encoded surrogate", "\xed\xa0\x80", std::u16string{char16_t(0xDCED), char16_t(0xDCA0), char16_t(0xDC80)}},
        {"overlong", "\xc0\xaf", std::u16string{char16_t(0xDCC0), char16_t(0xDCAF)}},
        {"truncated, then a character", "\xe2\x82\xc3\xa9",
         std::u16string{char16_t(0xDCE2), char16_t(0xDC82), u'\u00e9'}},
        {"empty", "", u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(zk::string::utf8_to_utf16_keeping_bytes(c.bytes), c.text);
        // The way back must restore the exact input, so no two different byte strings may share a
        // decoded text.
        EXPECT_EQ(zk::string::utf16_to_utf8_keeping_bytes(c.text), c.bytes);
    }
}

TEST(Utf, ByteKeepingEncodingRefusesOtherUnpairedSurrogates)
{
    for (const std::u16string& text : {std::u16string(1, char16_t(0xD800)), std::u16string(1, char16_t(0xDC7F)),
                                       std::u16string(u"x") + char16_t(0xD800) + u"y"}) {
        EXPECT_THROW((void)zk::string::utf16_to_utf8_keeping_bytes(text), std::invalid_argument);
    }
    // A real pair stays a pair, also when its low half lies in the byte range.
    EXPECT_EQ(zk::string::utf16_to_utf8_keeping_bytes(std::u16string{char16_t(0xD800), char16_t(0xDC80)}),
              "\xf0\x90\x82\x80");
}

TEST(Utf, TheInternationalisationLayerConvertsStrictlyToo)
{
    EXPECT_EQ(zk::i18n::ustring_to_utf8(u"-12 \u00e9\U0001F600"), "-12 \xc3\xa9\xf0\x9f\x98\x80");
    EXPECT_EQ(zk::i18n::ustring_to_utf8(u""), "");
    EXPECT_THROW((void)zk::i18n::ustring_to_utf8(std::u16string(1, char16_t(0xD800))), std::invalid_argument);
}

TEST(Message, FormattedMessageReplacesTheTarget)
{
    const dax::Message message("Body \"A\" has no mass");
    // Text left from before shows that the call overwrites its target and does not append.
    std::string text = "previous";
    message.formattedMessage_(text);
    EXPECT_EQ(text, "Body \"A\" has no mass");
}

} // namespace
