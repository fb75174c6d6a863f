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
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        EXPECT_THROW((void)summarize(text), std::runtime_error);
    }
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
