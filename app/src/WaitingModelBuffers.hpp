// WaitingModelBuffers.hpp - the model buffers pushed while the viewer is not up, one per renderable.
#pragma once

#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace kel::gui::app {

class HoopsRenderable;

// The newest waiting buffer of each renderable, in the order in which the renderables were first
// pushed while waiting: a renderable pushed again keeps its place and its buffer is replaced, so
// what waits is bounded by one buffer per renderable. Each entry holds its renderable, whose push
// mutex orders the entry's send against that renderable's later pushes. Not synchronised: the
// generator guards it.
class WaitingModelBuffers {
public:
    using Text = std::shared_ptr<const std::string>;

    // Makes `text` the renderable's waiting buffer. Raises std::bad_alloc, changing nothing.
    void put(const std::shared_ptr<HoopsRenderable>& renderable, Text text);
    // The renderable's waiting buffer, or null.
    [[nodiscard]] Text find(const HoopsRenderable& renderable) const;
    // The renderable waits no more, if it did.
    void erase(const HoopsRenderable& renderable) noexcept;
    // The renderables that wait, in the order their buffers go out.
    [[nodiscard]] std::vector<std::shared_ptr<HoopsRenderable>> renderables() const;
    [[nodiscard]] bool empty() const noexcept { return mEntries.empty(); }

private:
    struct Entry {
        std::shared_ptr<HoopsRenderable> renderable;
        Text text;
    };
    std::list<Entry> mEntries;
    std::unordered_map<const HoopsRenderable*, std::list<Entry>::iterator> mByRenderable;
};

} // namespace kel::gui::app
