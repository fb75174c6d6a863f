// WaitingModelBuffers.cpp
#include "WaitingModelBuffers.hpp"

#include <iterator>
#include <utility>

namespace kel::gui::app {

// Keeps the waiting buffers in a list, which gives the order, and a map from renderable to list
// position, which gives quick lookup. Each map entry must point at a live list entry, so put and
// erase change both together.
void WaitingModelBuffers::put(const std::shared_ptr<HoopsRenderable>& renderable, Text text)
{
    if (const auto found = mByRenderable.find(renderable.get()); found != mByRenderable.end()) {
        found->second->text = std::move(text);
        return;
    }
    mEntries.push_back({renderable, std::move(text)});
    try {
        mByRenderable.emplace(renderable.get(), std::prev(mEntries.end()));
    } catch (...) {
        // Without a map entry the new list entry could never be found or erased, so it is taken
        // back.
        mEntries.pop_back();
        throw;
    }
}

WaitingModelBuffers::Text WaitingModelBuffers::find(const HoopsRenderable& renderable) const
{
    const auto found = mByRenderable.find(&renderable);
    return found == mByRenderable.end() ? nullptr : found->second->text;
}

void WaitingModelBuffers::erase(const HoopsRenderable& renderable) noexcept
{
    const auto found = mByRenderable.find(&renderable);
    if (found == mByRenderable.end()) {
        return;
    }
    // This may release the last owner of `renderable`, so the map entry is erased by iterator.
    mEntries.erase(found->second);
    mByRenderable.erase(found);
}

std::vector<std::shared_ptr<HoopsRenderable>> WaitingModelBuffers::renderables() const
{
    std::vector<std::shared_ptr<HoopsRenderable>> waiting;
    waiting.reserve(mEntries.size());
    for (const Entry& entry : mEntries) {
        waiting.push_back(entry.renderable);
    }
    return waiting;
}

} // namespace kel::gui::app
