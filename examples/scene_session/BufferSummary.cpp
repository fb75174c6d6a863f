// BufferSummary.cpp - counting a model buffer's elements as its text is read.
//
// The text is read as a stream of parse events and never held as a document: a model buffer of
// the denser scenes is hundreds of megabytes, and its document many times that. The counts are
// those of the document: the size of a value is its number of elements (array) or members
// (object), 0 for null and 1 for any other value; of two members with the same name the last
// counts.
#include "BufferSummary.hpp"

#include <nlohmann/json.hpp>

#include <fstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace scene_session {

namespace {

using Json = nlohmann::json;

// What a value is to the summary, found from its container and its name there.
enum class Role {
    other,      // not looked at: only its nesting is followed
    document,   // the whole text
    roots,      // the document's "roots"
    renderable, // the first root
    surfaces,   // the renderable's "surfaces": counted, and each element is a surface
    surface,
    counted,    // a value whose size is a figure
    color,      // the renderable's "color"
    component,  // a member r, g, b or a of the colour
};

struct Level {
    Role role = Role::other;
    bool array = false;
    std::size_t children = 0; // elements, or members, so far
    std::string key;          // the member now being read, in an object
    std::size_t* figure = nullptr; // where a counted value's size goes
    // A surface's own counts, added to the summary when it ends (the last of equal names counts).
    std::size_t vertices = 0;
    std::size_t normals = 0;
    std::size_t faces = 0;
};

class SummaryReader final : public nlohmann::json_sax<Json> {
public:
    [[nodiscard]] BufferSummary result() const
    {
        if (mRoots != 1) {
            throw std::runtime_error("a model buffer holds one root element, this one " + std::to_string(mRoots));
        }
        for (const std::string& component : mColor) {
            if (component.empty()) {
                throw std::runtime_error("the root element has no colour with components r, g, b and a");
            }
        }
        BufferSummary summary = mSummary;
        summary.color = mColor[0] + ", " + mColor[1] + ", " + mColor[2] + ", " + mColor[3];
        return summary;
    }

    bool null() override { return scalar(Json(nullptr), 0); }
    bool boolean(bool value) override { return scalar(Json(value), 1); }
    bool number_integer(number_integer_t value) override { return scalar(Json(value), 1); }
    bool number_unsigned(number_unsigned_t value) override { return scalar(Json(value), 1); }
    bool number_float(number_float_t value, const string_t& /*text*/) override { return scalar(Json(value), 1); }
    bool string(string_t& /*value*/) override { return scalar(Json(), 1); }
    bool binary(binary_t& /*value*/) override { return scalar(Json(), 1); }

    bool start_object(std::size_t /*elements*/) override { return open(false); }
    bool start_array(std::size_t /*elements*/) override { return open(true); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }

    bool key(string_t& name) override
    {
        Level& level = mLevels.back();
        ++level.children;
        level.key = name;
        return true;
    }

    bool parse_error(std::size_t /*position*/, const std::string& /*token*/,
                     const nlohmann::detail::exception& error) override
    {
        throw std::runtime_error(std::string("the model buffer is not JSON: ") + error.what());
    }

private:
    // The role of a value starting now, and where its size goes when it is counted.
    Role roleOfNext(std::size_t*& figure)
    {
        if (mLevels.empty()) {
            return Role::document;
        }
        Level& parent = mLevels.back();
        const std::string& key = parent.key;
        switch (parent.role) {
        case Role::document: return key == "roots" ? Role::roots : Role::other;
        case Role::roots: return parent.children == 0 ? Role::renderable : Role::other;
        case Role::renderable:
            if (key == "surfaces") {
                figure = &mSummary.surfaces;
                return Role::surfaces;
            }
            figure = key == "points"   ? &mSummary.points
                     : key == "curves" ? &mSummary.curves
                     : key == "frames" ? &mSummary.frames
                                       : nullptr;
            if (figure != nullptr) {
                return Role::counted;
            }
            return key == "color" ? Role::color : Role::other;
        case Role::surfaces: return Role::surface;
        case Role::surface:
            figure = key == "vertices"  ? &parent.vertices
                     : key == "normals" ? &parent.normals
                     : key == "faces"   ? &parent.faces
                                        : nullptr;
            return figure != nullptr ? Role::counted : Role::other;
        case Role::color: return key == "r" || key == "g" || key == "b" || key == "a" ? Role::component : Role::other;
        default: return Role::other;
        }
    }

    // A value inside an array counts as one of its elements (a member was counted by its key).
    void countInParent()
    {
        if (!mLevels.empty() && mLevels.back().array) {
            ++mLevels.back().children;
        }
    }

    // The colour's components are printed the way the JSON library prints the value.
    bool scalar(const Json& value, std::size_t size)
    {
        std::size_t* figure = nullptr;
        const Role role = roleOfNext(figure);
        countInParent();
        if (role == Role::counted || role == Role::surfaces) {
            *figure = size;
        } else if (role == Role::component) {
            if (!value.is_number()) {
                throw std::runtime_error("a colour component is not a number");
            }
            mColor[componentIndex(mLevels.back().key)] = value.dump();
        } else if (role == Role::roots) {
            mRoots = size;
        }
        return true;
    }

    bool open(bool array)
    {
        Level level;
        level.array = array;
        level.role = roleOfNext(level.figure);
        countInParent();
        if (level.role == Role::component) {
            throw std::runtime_error("a colour component is not a number");
        }
        mLevels.push_back(std::move(level));
        return true;
    }

    bool close()
    {
        const Level level = std::move(mLevels.back());
        mLevels.pop_back();
        if (level.figure != nullptr) {
            *level.figure = level.children;
        }
        if (level.role == Role::roots) {
            mRoots = level.children;
        } else if (level.role == Role::surface) {
            mSummary.vertices += level.vertices;
            mSummary.normals += level.normals;
            mSummary.faces += level.faces;
        }
        return true;
    }

    static std::size_t componentIndex(const std::string& key)
    {
        return key == "r" ? 0 : key == "g" ? 1 : key == "b" ? 2 : 3;
    }

    std::vector<Level> mLevels;
    std::size_t mRoots = 0;
    BufferSummary mSummary;
    std::string mColor[4];
};

template <typename Input>
BufferSummary read(Input&& input)
{
    SummaryReader reader;
    (void)Json::sax_parse(std::forward<Input>(input), &reader);
    return reader.result();
}

} // namespace

BufferSummary summarize(const std::string& modelBuffer)
{
    BufferSummary summary = read(modelBuffer);
    summary.bytes = modelBuffer.size();
    return summary;
}

BufferSummary summarizeFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + file.string());
    }
    BufferSummary summary = read(in);
    summary.bytes = static_cast<std::size_t>(std::filesystem::file_size(file));
    return summary;
}

} // namespace scene_session
