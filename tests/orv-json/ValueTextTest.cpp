// ValueTextTest.cpp - the texts of values: Reals, integers, texts and enumerations, alone and in
// collections.
#include "SampleFixture.hpp"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <cstring>
#include <limits>

using namespace orvjson;

namespace {

std::string repeated(std::string_view piece, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

// Compares the bytes, because == takes -0.0 and 0.0 for equal and would not notice a lost sign.
bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

using Reals = SampleFixture;

TEST_F(Reals, AreTheShortestTextThatReadsBackAndNonFiniteOnesAreStrings) {
    constexpr double infinity = std::numeric_limits<double>::infinity();
    // The sum 0.1 + 0.2 needs 17 digits to differ from its neighbour 0.3, while 0.1 needs one.
    // JSON has no numbers for NaN and the infinities, so these are quoted.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.1, "0.1"},
        {-0.0, "-0"},
        {1.0, "1"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1e300, "1e+300"},
        {5e-324, "5e-324"}, // the smallest subnormal
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        {std::numeric_limits<double>::quiet_NaN(), "\"NaN\""},
        {infinity, "\"Infinity\""},
        {-infinity, "\"-Infinity\""},
    };
    std::string listed;
    for (const auto& [value, text] : cases) {
        SCOPED_TRACE(text);
        element->setReal(u"real", value);
        EXPECT_EQ(members(), std::string("\"real\":") + text);
        // The quoted texts are JSON strings and not numbers, so reading back applies to the finite
        // values.
        if (text[0] != '"') {
            EXPECT_TRUE(sameBits(std::strtod(text, nullptr), value));
        }
        // Collects the texts of the single values, so that the list below is expected to use the
        // same forms in the same order.
        listed += (listed.empty() ? "" : ",") + std::string(text);
    }
    // Without its value the single property disappears, leaving "reals" as the only member.
    element->withoutValue(u"real");
    for (const auto& entry : cases) {
        element->addValue(u"reals", entry.value);
    }
    EXPECT_EQ(members(), "\"reals\":[" + listed + "]");
}

using Integers = SampleFixture;

TEST_F(Integers, AreWrittenExactlyAtTheEndsOfTheirRanges) {
    // The largest unsigned value, 18446744073709551615, has more digits than a double can hold;
    // written by way of a double it would come out rounded.
    constexpr auto maxUnsigned = std::numeric_limits<std::uint64_t>::max();
    constexpr auto minSigned = std::numeric_limits<std::int64_t>::min();
    element->setUnsigned(u"count", maxUnsigned).setSigned(u"offset", minSigned);
    element->addValue(u"numbers", std::uint64_t{0}).addValue(u"numbers", maxUnsigned);
    element->addValue(u"offsets", minSigned).addValue(u"offsets", std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(members(), "\"count\":18446744073709551615,\"offset\":-9223372036854775808,"
                         "\"numbers\":[0,18446744073709551615],\"offsets\":[-9223372036854775808,9223372036854775807]");
    // Reading the text back with another JSON library confirms that the extreme values arrive as
    // integers without loss.
    const nlohmann::json parsed = nlohmann::json::parse(jsonOf(model));
    EXPECT_EQ(parsed["roots"][0]["count"].get<std::uint64_t>(), maxUnsigned);
    EXPECT_EQ(parsed["roots"][0]["offset"].get<std::int64_t>(), minSigned);
}

using Booleans = SampleFixture;

TEST_F(Booleans, AreJsonLiterals) {
    element->setBoolean(u"flag", true).addValue(u"flags", false).addValue(u"flags", true);
    EXPECT_EQ(members(), "\"flag\":true,\"flags\":[false,true]");
}

using Texts = SampleFixture;

TEST_F(Texts, AreUtf8WithJsonEscapesAndUnpairedSurrogatesReplaced) {
    const std::string replacement = "\xEF\xBF\xBD";
    // The text with NUL is given its length, 4, since the literal alone would end at the NUL. The
    // literal with the lone high surrogate is split before "b", which would otherwise be read as
    // another hex digit of the escape.
    const struct {
        const char* what;
        std::u16string text;
        std::string json;
    } cases[] = {
        {"plain", u"plain", "plain"},
        {"quote, backslash, slash", u"a\"b\\c/d", "a\\\"b\\\\c/d"},
        {"named controls", u"\b\f\n\r\t", "\\b\\f\\n\\r\\t"},
        {"other controls and NUL", std::u16string(u"\x01\x1f\0x", 4), "\\u0001\\u001f\\u0000x"},
        {"DEL is no control of JSON", u"\x7f", "\x7f"},
        {"two and three bytes", u"\u00e9\u20ac\uffff", "\xC3\xA9\xE2\x82\xAC\xEF\xBF\xBF"},
        {"a surrogate pair", u"\U0001F600", "\xF0\x9F\x98\x80"},
        {"a high surrogate alone",
         u"a\xD83D"
         u"b",
         "a" + replacement + "b"},
        {"a low surrogate alone", u"\xDE00", replacement},
        {"a high surrogate at the end", u"x\xD83D", "x" + replacement},
        {"a high surrogate before a pair", u"\xD83D\xD83D\xDE00", replacement + "\xF0\x9F\x98\x80"},
        {"a pair in the wrong order", u"\xDE00\xD83D", replacement + replacement},
        {"the empty text", u"", ""},
    };
    std::string listed;
    // A lone surrogate becomes U+FFFD, three bytes, and the units after it are read afresh: D83D
    // D83D DE00 gives one replacement and then the whole pair.
    for (const auto& [what, text, json] : cases) {
        SCOPED_TRACE(what);
        element->setText(u"text", text);
        EXPECT_EQ(members(), "\"text\":\"" + json + "\"");
        listed += (listed.empty() ? "\"" : ",\"") + json + "\"";
    }
    element->withoutValue(u"text");
    for (const auto& entry : cases) {
        element->addValue(u"texts", entry.text);
    }
    EXPECT_EQ(members(), "\"texts\":[" + listed + "]");
    // Checks the whole document, as the comparison above covers just the members.
    EXPECT_TRUE(nlohmann::json::accept(jsonOf(model)));
}

TEST_F(Texts, LongerThanTheWritersBufferKeepSurrogatePairsWhole) {
    // Escapes grow a text up to six times; a pair lands on every boundary where the writer could
    // cut a long text into pieces.
    std::u16string text;
    std::string json;
    for (int piece = 0; piece < 2000; ++piece) {
        // The run of 0 to 96 letters changes from piece to piece, which shifts the pair and the
        // escapes to ever new offsets.
        text += std::u16string(piece % 97, u'a') + u"\U0001F600" + u"\x01\"";
        json += std::string(static_cast<std::size_t>(piece % 97), 'a') + "\xF0\x9F\x98\x80" + "\\u0001\\\"";
    }
    // Each of these units becomes a six-byte escape, so this tail alone adds 600000 bytes.
    text += std::u16string(100000, u'\x02');
    json += repeated("\\u0002", 100000);
    element->setText(u"text", text);
    EXPECT_EQ(members(), "\"text\":\"" + json + "\"");
}

TEST_F(Texts, WrittenAsPiecesFollowWhatTheOutputHeldBeforeAndAfter) {
    // A text several times the writer's buffer, between texts that the output appends itself: the
    // writer's chunks and the output's own pieces join in order.
    element->setText(u"text", std::u16string(150000, u'\x02') + u"end");
    // The expected text comes from appendJson on a string, so both kinds of output must agree byte
    // for byte.
    std::string expected = "before";
    appendJson(model, expected);
    expected += "after";

    orv::io::TextPieces pieces;
    orv::io::SerializationOutput output = orv::io::SerializationOutput::forUTF8Pieces(pieces);
    output.write("before");
    orv::io::JSONSerializer().serialize(model, output);
    // An empty write must leave no trace between the pieces.
    output.write("");
    output.write("after");
    EXPECT_EQ(pieces.size(), expected.size());
    // Compared inside EXPECT_TRUE, so that a failure does not print two texts of some 900000
    // characters.
    EXPECT_TRUE(pieces.join() == expected);
    // The first join hands the pieces out and leaves the collection empty, so it can be read once.
    EXPECT_EQ(pieces.join(), "");
}

TEST_F(Texts, LongerThanTheWritersBufferKeepAPairAfterUnpairedHighSurrogatesWhole) {
    // Unpaired high surrogates, then a pair: wherever the writer cuts the text into pieces, the
    // pair at the end stays one character. The lead-in moves the run across the first cut.
    const std::string replacement = "\xEF\xBF\xBD";
    std::string expectedRun;
    // Of the eight high surrogates the first seven have no partner; the eighth forms the pair with
    // DE00. The run is therefore 7 * 3 + 4 = 25 bytes long.
    for (int i = 0; i < 7; ++i) {
        expectedRun += replacement;
    }
    expectedRun += "\xF0\x9F\x98\x80";
    // Moves the run one unit at a time, so that a cut falls between different units of it,
    // including the two of the final pair.
    for (std::size_t leadIn = 0; leadIn < 6000; ++leadIn) {
        const std::u16string text = std::u16string(leadIn, u'a') + std::u16string(8, u'\xD83D') + u"\xDE00";
        element->setText(u"text", text);
        const std::string expected = "\"text\":\"" + std::string(leadIn, 'a') + expectedRun + "\"";
        // Reports the lead-in instead of the long texts and stops at the first failure, since
        // neighbouring offsets would likely fail too.
        if (members() != expected) {
            ADD_FAILURE() << "the pair is cut with a lead-in of " << leadIn << " units";
            break;
        }
    }
}

using Enumerations = SampleFixture;

TEST_F(Enumerations, AreTheirLiteralsNamesAndOtherValuesTheirNumber) {
    // The literal -2 must be found by its signed value; 7 and -7 name no literal and are written
    // as their number, in quotes like a name.
    const struct {
        std::int32_t value;
        const char* text;
    } cases[] = {
        {0, "\"Light\""}, {1, "\"Dark\""}, {-2, "\"Deep\""}, // a negative literal, sign-extended in its cell
        {7, "\"7\""},     // no literal: the "ID" form
        {-7, "\"-7\""},
    };
    std::string listed;
    for (const auto& [value, text] : cases) {
        SCOPED_TRACE(text);
        element->setEnumerator(u"shade", value);
        EXPECT_EQ(members(), std::string("\"shade\":") + text);
        listed += (listed.empty() ? "" : ",") + std::string(text);
    }
    // Leaves "shades" as the only member, whose entries must read like the single values above.
    element->withoutValue(u"shade");
    for (const auto& entry : cases) {
        element->addValue(u"shades", Enumerator{entry.value});
    }
    EXPECT_EQ(members(), "\"shades\":[" + listed + "]");
}

TEST(EnumerationTexts, NeedNoNumberFormWhileEveryValueNamesALiteral) {
    orv::Model model = newModel();
    Element odd = sample(model, u"Odd");
    // The values that the writer would refuse are taken away. What remains is an enumeration
    // without a number form, and 0 names its literal "Only", so no number is needed.
    odd->withoutValue(u"bare").withoutValue(u"untyped").setEnumerator(u"nameOnly", 0);
    EXPECT_EQ(rootMembersOf(model), "\"@type\":\"jsontest.Odd\",\"nameOnly\":\"Only\"");
}

} // namespace
