// BufferSummaryTest.cpp - the figures counted while a model buffer is read equal those of its
// whole document.
#include "BufferSummary.hpp"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace scene_session {
namespace {

// The figures read off the parsed document: what the summary counted before it streamed.
BufferSummary fromDocument(const std::string& text)
{
    const auto size = [](const nlohmann::json& element, const char* property) -> std::size_t {
        return element.contains(property) ? element.at(property).size() : 0;
    };
    const nlohmann::json renderable = nlohmann::json::parse(text).at("roots").at(0);
    BufferSummary summary;
    summary.bytes = text.size();
    summary.surfaces = size(renderable, "surfaces");
    if (renderable.contains("surfaces")) {
        for (const nlohmann::json& surface : renderable.at("surfaces")) {
            summary.vertices += size(surface, "vertices");
            summary.normals += size(surface, "normals");
            summary.faces += size(surface, "faces");
        }
    }
    summary.points = size(renderable, "points");
    summary.curves = size(renderable, "curves");
    summary.frames = size(renderable, "frames");
    const nlohmann::json& color = renderable.at("color");
    summary.color =
        color.at("r").dump() + ", " + color.at("g").dump() + ", " + color.at("b").dump() + ", " + color.at("a").dump();
    return summary;
}

void expectSameFigures(const BufferSummary& counted, const BufferSummary& expected)
{
    EXPECT_EQ(counted.bytes, expected.bytes);
    EXPECT_EQ(counted.surfaces, expected.surfaces);
    EXPECT_EQ(counted.vertices, expected.vertices);
    EXPECT_EQ(counted.normals, expected.normals);
    EXPECT_EQ(counted.faces, expected.faces);
    EXPECT_EQ(counted.points, expected.points);
    EXPECT_EQ(counted.curves, expected.curves);
    EXPECT_EQ(counted.frames, expected.frames);
    EXPECT_EQ(counted.color, expected.color);
}

// The colour is last in these texts; in a model buffer it may come anywhere.
const char* const colour = R"("color":{"@type":"C","r":0.8,"g":0.2,"b":1.0,"a":1})";

TEST(BufferSummary, CountsWhatTheDocumentCountsForEveryShape)
{
    const std::string texts[] = {
        // Arrays of objects, numbers and nested arrays, with look-alike names deeper down.
        std::string(R"({"roots":[{"surfaces":[{"vertices":[{"x":1},{"x":2}],"normals":[[1,2],[3,4],[5,6]],)") +
            R"("faces":[{"indices":[0,1,2],"vertices":[9,9,9,9]}]},{"vertices":[],"faces":[{},{}]}],)" +
            R"("points":[{"frames":[1,2,3]}],"curves":[1,2],"frames":[{"name":"a"},{"name":"b"}],)" + colour + "}]}",
        // Missing lists count nothing; other members before and after are passed over.
        std::string(R"({"meta":{"roots":[1,2]},"roots":[{"name":"XYZ",)") + colour + R"(,"extra":[[[]]]}],"z":0})",
        // Sizes of a null, an object and a scalar in place of a list; surfaces as an object.
        std::string(R"({"roots":[{"surfaces":{"a":{"vertices":null,"normals":{"p":1,"q":2},"faces":7}},)") +
            R"("points":null,"curves":{"c":[1,2,3]},"frames":"F",)" + colour + "}]}",
        // Names in other letters and empty names are not the counted ones.
        std::string(R"({"roots":[{"":[1],"Surfaces":[1],"surfaces":[{"":[1,2],"Faces":[1]}],)") + colour + "}]}",
        // Of members with the same name the last counts, in each object; escaped names are the names.
        std::string(R"({"roots":[{"frames":[1]}],"roots":[{"surfaces":[{"faces":[1,2]}],"frames":{"a":1,"a":2},)") +
            R"("surfaces":{"s":{"vertices":[1,2,3],"vert\u0069ces":[1]},"s":{"normals":[1]},"t":{}},)" +
            R"("color":{"r":"red"},"points":[1,2],"\u0070oints":[],)" + colour +
            R"(,"color":{"r":1,"g":2,"b":3,"a":4}}]})",
        // A byte order mark, whitespace, escapes and UTF-8 in passed-over values, numbers of every form.
        std::string(
            "\xEF\xBB\xBF {\"roots\" :\t[ {\r\n\"name\" : \"\\\"\\u00e9\\ud83d\\ude00\xC3\xA9\xF0\x9F\x98\x80\", ") +
            R"("curves" : [ -0 , 0.5e-3 , 12E+2 , 1e300, true, false, null, "", {}, [] ] , )" + colour + " } ] } ",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        expectSameFigures(summarize(text), fromDocument(text));
    }
}

TEST(BufferSummary, PrintsTheColourAsTheJsonLibraryDoes)
{
    EXPECT_EQ(summarize(std::string(R"({"roots":[{)") + colour + "}]}").color, "0.8, 0.2, 1.0, 1");
    EXPECT_EQ(summarize(R"({"roots":[{"color":{"r":1e0,"g":-0,"b":0.30000000000000004,"a":25e-1}}]})").color,
              "1.0, 0, 0.30000000000000004, 2.5");
}

TEST(BufferSummary, RefusesWhatIsNotOneRenderableWithAColour)
{
    const char* const texts[] = {
        R"({"roots":[{"color":{"r":1,"g":1,"b":1,"a":1}},{}]})", // two roots
        R"({"roots":[]})",
        R"({"other":[]})",
        R"({"roots":[{"surfaces":[]}]})",                          // no colour
        R"({"roots":[{"color":{"r":1,"g":1,"b":1}}]})",            // no alpha
        R"({"roots":[{"color":{"r":"red","g":1,"b":1,"a":1}}]})", // a colour name
        R"({"roots":[{"color":{"r":[1],"g":1,"b":1,"a":1}}]})",
        R"({"roots":[{"color":{"r":1,"g":1,"b":1,"a":1}}]} trailing)",
        R"({"roots":[{"color":{"r":1,"g":1,"b":1,"a":1})", // cut short
        // Not JSON, in a passed-over value.
        R"({"roots":[{"color":{"r":1,"g":1,"b":1,"a":1},"x":[01]}]})",
        R"({"roots":[{"color":{"r":1,"g":1,"b":1,"a":1},"x":[1.]}]})",
        R"({"roots":[{"color":{"r":1,"g":1,"b":1,"a":1},"x":[1e400]}]})", // too large for a double
        R"({"roots":[{"color":{"r":1,"g":1,"b":1,"a":1},"x":["\ud800"]}]})",
        R"({"roots":[{"color":{"r":1,"g":1,"b":1,"a":1},"x":["\x"]}]})",
        "{\"roots\":[{\"color\":{\"r\":1,\"g\":1,\"b\":1,\"a\":1},\"x\":[\"\xC0\x80\"]}]}", // an overlong form
        "{\"roots\":[{\"color\":{\"r\":1,\"g\":1,\"b\":1,\"a\":1},\"x\":[\"\t\"]}]}",
        R"({"roots":[{"color":{"r":1,"g":1,"b":1,"a":1},"x":[tru]}]})",
        R"({"roots":[{"color":{"r":1,"g":1,"b":1,"a":1},"x":[1,]}]})",
        R"({"roots":[{"color":{"r":1,"g":1,"b":1,"a":1},"x":{"a" 1}}]})",
        R"({"roots":[{"color":{"r":1,"g":1,"b":1,"a":1},"x":[[[]]}]})",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        EXPECT_THROW((void)summarize(text), std::runtime_error);
    }
}

TEST(BufferSummary, ReadsAFileAcrossItsBlocks)
{
    // A file is read a mebibyte at a time: with the text shifted a byte at a time, each kind of
    // token of these elements lies across the end of a block once.
    std::string elements;
    while (elements.size() < (std::size_t{1} << 20) + 100) {
        elements += R"({"x":-1.25e-3,"n":"\u00e9)"
                    "\xC3\xA9"
                    R"("},)";
    }
    elements.pop_back();
    const std::string body = R"("roots":[{"frames":[)" + elements + "]," + colour + "}]}";
    const BufferSummary expected = fromDocument("{" + body);
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("buffer-summary-blocks-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".json");
    for (std::size_t shift = 0; shift < 40; ++shift) {
        SCOPED_TRACE(shift);
        const std::string padding = "\"pad\":\"" + std::string(shift, ' ') + "\",";
        std::ofstream(file, std::ios::binary) << "{" + padding + body;
        BufferSummary counted = summarizeFile(file);
        counted.bytes -= padding.size();
        expectSameFigures(counted, expected);
    }
    std::filesystem::remove(file);
}

TEST(BufferSummary, DescribesItsFiguresInWords)
{
    BufferSummary summary;
    summary.bytes = 1;
    summary.surfaces = 1;
    summary.vertices = 3;
    summary.normals = 1;
    summary.faces = 1;
    summary.curves = 0;
    summary.points = 1;
    summary.frames = 2;
    summary.color = "1, 0, 0, 1";
    EXPECT_EQ(describe(summary),
              "1 byte, 1 surface, 3 vertices, 1 normal, 1 face, 0 curves, 1 point, 2 frames, colour (1, 0, 0, 1)");
}

TEST(BufferSummary, ReadsAFileAsItsText)
{
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("buffer-summary-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".json");
    const std::string text = std::string(R"({"roots":[{"frames":[{},{}],)") + colour + "}]}";
    std::ofstream(file, std::ios::binary) << text;
    const BufferSummary summary = summarizeFile(file);
    std::filesystem::remove(file);
    expectSameFigures(summary, fromDocument(text));
    EXPECT_THROW((void)summarizeFile(file), std::runtime_error);
}

} // namespace
} // namespace scene_session
