// BufferSummary.cpp - counting a model buffer's elements as its text streams by.
//
// The text is read once, in blocks, and never held whole or as a document: a model buffer of the
// denser scenes is hundreds of megabytes, and its document many times that. The reader follows
// only the values that the figures come from; the scanner checks every other value and passes
// over it. The counts are those of the document: the size of a value is its number of elements
// (array) or of distinct member names (object), 0 for null and 1 for any other value; of two
// members with the same name the last counts, in the document and in each of its objects.
#include "BufferSummary.hpp"

#include "JsonScanner.hpp"

#include <nlohmann/json.hpp>

#include <array>
#include <fstream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

namespace scene_session {

namespace {

struct SurfaceFigures {
    std::size_t vertices = 0;
    std::size_t normals = 0;
    std::size_t faces = 0;
};

// A colour component: the number's text as the JSON library prints it, once read.
struct Component {
    std::optional<std::string> printed;
    bool notANumber = false;
};

class SummaryReader {
public:
    explicit SummaryReader(JsonScanner& scanner)
        : mScanner(scanner)
    {
    }

    [[nodiscard]] BufferSummary read()
    {
        mScanner.skipWhitespace();
        if (mScanner.peek() == '{') {
            mScanner.members([this](const std::string& name) {
                if (name == "roots") {
                    roots();
                } else {
                    mScanner.skipValue();
                }
            });
        } else {
            mScanner.skipValue();
        }
        mScanner.expectEnd();
        return result();
    }

private:
    [[nodiscard]] BufferSummary result() const
    {
        if (mRoots != 1) {
            throw std::runtime_error("a model buffer holds one root element, this one " + std::to_string(mRoots));
        }
        for (const Component& component : mColor) {
            if (component.notANumber) {
                throw std::runtime_error("a colour component is not a number");
            }
            if (!component.printed) {
                throw std::runtime_error("the root element has no colour with components r, g, b and a");
            }
        }
        BufferSummary summary = mSummary;
        summary.color =
            *mColor[0].printed + ", " + *mColor[1].printed + ", " + *mColor[2].printed + ", " + *mColor[3].printed;
        return summary;
    }

    // The values the figures come from. Each starts afresh: a later member of the same name
    // replaces what an earlier one gave.

    void roots()
    {
        mSummary = BufferSummary();
        mColor = {};
        if (mScanner.peek() != '[') {
            mRoots = mScanner.sizeOfValue();
            return;
        }
        mRoots = mScanner.elements([this](std::size_t index) {
            if (index == 0) {
                renderable();
            } else {
                mScanner.skipValue();
            }
        });
    }

    void renderable()
    {
        if (mScanner.peek() != '{') {
            mScanner.skipValue();
            return;
        }
        mScanner.members([this](const std::string& name) {
            if (name == "surfaces") {
                surfaces();
            } else if (name == "points") {
                mSummary.points = mScanner.sizeOfValue();
            } else if (name == "curves") {
                mSummary.curves = mScanner.sizeOfValue();
            } else if (name == "frames") {
                mSummary.frames = mScanner.sizeOfValue();
            } else if (name == "color") {
                color();
            } else {
                mScanner.skipValue();
            }
        });
    }

    void surfaces()
    {
        SurfaceFigures total;
        const int first = mScanner.peek();
        if (first == '[') {
            mSummary.surfaces = mScanner.elements([&](std::size_t) {
                const SurfaceFigures figures = surface();
                total.vertices += figures.vertices;
                total.normals += figures.normals;
                total.faces += figures.faces;
            });
        } else if (first == '{') {
            std::map<std::string, SurfaceFigures> byName;
            mScanner.members([&](const std::string& name) { byName[name] = surface(); });
            mSummary.surfaces = byName.size();
            for (const auto& [name, figures] : byName) {
                total.vertices += figures.vertices;
                total.normals += figures.normals;
                total.faces += figures.faces;
            }
        } else {
            // A scalar stands for one surface with nothing in it; null for none.
            mSummary.surfaces = mScanner.sizeOfValue();
        }
        mSummary.vertices = total.vertices;
        mSummary.normals = total.normals;
        mSummary.faces = total.faces;
    }

    SurfaceFigures surface()
    {
        SurfaceFigures figures;
        if (mScanner.peek() != '{') {
            mScanner.skipValue();
            return figures;
        }
        mScanner.members([&](const std::string& name) {
            if (name == "vertices") {
                figures.vertices = mScanner.sizeOfValue();
            } else if (name == "normals") {
                figures.normals = mScanner.sizeOfValue();
            } else if (name == "faces") {
                figures.faces = mScanner.sizeOfValue();
            } else {
                mScanner.skipValue();
            }
        });
        return figures;
    }

    void color()
    {
        mColor = {};
        if (mScanner.peek() != '{') {
            mScanner.skipValue();
            return;
        }
        mScanner.members([this](const std::string& name) {
            const std::size_t index = name == "r" ? 0 : name == "g" ? 1 : name == "b" ? 2 : name == "a" ? 3 : 4;
            if (index == 4) {
                mScanner.skipValue();
                return;
            }
            Component& component = mColor[index];
            const int first = mScanner.peek();
            if (first == '-' || (first >= '0' && first <= '9')) {
                std::string text;
                mScanner.number(&text);
                // Printed the way the JSON library prints the value it reads from this text.
                component.printed = nlohmann::json::parse(text).dump();
                component.notANumber = false;
            } else {
                mScanner.skipValue();
                component.printed.reset();
                component.notANumber = true;
            }
        });
    }

    JsonScanner& mScanner;
    std::size_t mRoots = 0;
    BufferSummary mSummary;
    std::array<Component, 4> mColor;
};

} // namespace

BufferSummary summarize(const std::string& modelBuffer)
{
    JsonScanner scanner(modelBuffer);
    BufferSummary summary = SummaryReader(scanner).read();
    summary.bytes = modelBuffer.size();
    return summary;
}

BufferSummary summarizeFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + file.string());
    }
    JsonScanner scanner(in);
    BufferSummary summary = SummaryReader(scanner).read();
    summary.bytes = scanner.offset();
    return summary;
}

std::string counted(std::size_t count, const char* one, const char* many)
{
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string describe(const BufferSummary& summary)
{
    return counted(summary.bytes, "byte", "bytes") + ", " + counted(summary.surfaces, "surface", "surfaces") + ", " +
           counted(summary.vertices, "vertex", "vertices") + ", " + counted(summary.normals, "normal", "normals") +
           ", " + counted(summary.faces, "face", "faces") + ", " + counted(summary.curves, "curve", "curves") + ", " +
           counted(summary.points, "point", "points") + ", " + counted(summary.frames, "frame", "frames") +
           ", colour (" + summary.color + ")";
}

} // namespace scene_session
