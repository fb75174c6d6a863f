// Solid.cpp
#include <rigo/Solid.hpp>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace rigo {

namespace {

// Keeps a solid's frames in two parallel lists: the spec at a position in mFrames belongs to the
// id at the same position in mFrameIds. Access by id goes through find, a linear search that
// returns the list size for an unknown id, and require turns that result into std::out_of_range.
// New frames go through append, while replacing and removing work at the position found, so the
// remaining frames keep their order.
std::string quoted(const dax::NqId& id)
{
    return "\"" + std::string(id.view()) + "\"";
}

} // namespace

const dax::NqId& Solid::framePortId()
{
    static const dax::NqId portId("Port");
    return portId;
}

dax::NqId Solid::addFrame(const FrameSpec& spec)
{
    dax::NqId id;
    // Skips ids that are already taken: with the counter at 0 and a frame F1 present, the loop
    // tries F1, then F2, and returns F2. The counter is not stepped back, so removing F2 does not
    // make the next call reuse it.
    do {
        std::string text = "F";
        text += std::to_string(++mLastGeneratedNumber);
        id = dax::NqId(text);
    } while (find(id) != mFrameIds.size());
    append(spec, id);
    return id;
}

dax::NqId Solid::addFrame(const FrameSpec& spec, const dax::NqId& id, bool replaceExisting)
{
    if (id.empty()) {
        throw std::invalid_argument("rigo::Solid: a frame id must not be empty");
    }
    if (id == framePortId()) {
        throw std::invalid_argument("rigo::Solid: the id " + quoted(id) + " belongs to the port frame");
    }
    const std::size_t position = find(id);
    if (position != mFrameIds.size()) {
        if (!replaceExisting) {
            throw std::invalid_argument("rigo::Solid: the solid already holds a frame " + quoted(id));
        }
        mFrames[position] = spec;
        return id;
    }
    append(spec, id);
    return id;
}

void Solid::append(const FrameSpec& spec, const dax::NqId& id)
{
    mFrames.push_back(spec);
    try {
        mFrameIds.push_back(id);
    } catch (...) {
        mFrames.pop_back(); // keeps the lists parallel
        throw;
    }
}

const FrameSpec& Solid::frame(const dax::NqId& id) const
{
    return mFrames[require(id)];
}

void Solid::frame(const dax::NqId& id, const FrameSpec& spec)
{
    mFrames[require(id)] = spec;
}

void Solid::removeFrame(const dax::NqId& id)
{
    // The position is looked up once, before either list changes, so an unknown id raises with
    // both lists intact and both erasures hit the same entry.
    const auto position = static_cast<std::ptrdiff_t>(require(id));
    mFrames.erase(mFrames.begin() + position);
    mFrameIds.erase(mFrameIds.begin() + position);
}

std::size_t Solid::find(const dax::NqId& id) const noexcept
{
    return static_cast<std::size_t>(std::find(mFrameIds.begin(), mFrameIds.end(), id) - mFrameIds.begin());
}

std::size_t Solid::require(const dax::NqId& id) const
{
    const std::size_t position = find(id);
    if (position == mFrameIds.size()) {
        throw std::out_of_range("rigo::Solid: no frame " + quoted(id));
    }
    return position;
}

} // namespace rigo
