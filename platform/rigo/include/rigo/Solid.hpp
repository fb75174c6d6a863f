// Solid.hpp - a rigid body's frames: their specs and their ids.
#pragma once

#include <rigo/FrameSpec.hpp>

#include <dax/NqId.hpp>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace rigo {

// Holds frames in the order they were added, as two parallel lists. Ids are unique within the
// solid. Every solid has an implicit port frame whose id, framePortId(), no added frame may take.
// Lookups are linear: a solid carries a handful of frames.
class Solid {
public:
    // "Port".
    [[nodiscard]] static const dax::NqId& framePortId();

    // Adds the frame under a new id: "F" followed by the smallest number from 1 up, above every
    // number handed out before, whose id the solid does not hold yet ("F1", "F2", ...).
    dax::NqId addFrame(const FrameSpec& spec);
    // Adds the frame under `id` and returns it. When the solid already holds `id`,
    // replaceExisting true replaces that frame's spec in place and false raises
    // std::invalid_argument. An empty id or the port id raises std::invalid_argument.
    dax::NqId addFrame(const FrameSpec& spec, const dax::NqId& id, bool replaceExisting);

    // The FrameSpec of the frame `id`; raises std::out_of_range for an id the solid does not
    // hold.
    [[nodiscard]] const FrameSpec& frame(const dax::NqId& id) const;
    // Replaces the FrameSpec of the frame `id`; std::out_of_range as above.
    void frame(const dax::NqId& id, const FrameSpec& spec);
    // Removes the frame `id`, keeping the order of the others; std::out_of_range as above.
    void removeFrame(const dax::NqId& id);

    [[nodiscard]] const std::vector<FrameSpec>& frames() const noexcept { return mFrames; }
    [[nodiscard]] const std::vector<dax::NqId>& frameIds() const noexcept { return mFrameIds; }

private:
    // The position of `id` in the lists, or their length when the solid does not hold it.
    [[nodiscard]] std::size_t find(const dax::NqId& id) const noexcept;
    // The position of `id`; raises std::out_of_range when the solid does not hold it.
    [[nodiscard]] std::size_t require(const dax::NqId& id) const;
    void append(const FrameSpec& spec, const dax::NqId& id);

    std::vector<FrameSpec> mFrames;
    std::vector<dax::NqId> mFrameIds;
    std::uint64_t mLastGeneratedNumber = 0;
};

} // namespace rigo
