// Renderable.cpp
#include <kel/gui/app/Renderable.hpp>

#include <stdexcept>
#include <string>
#include <utility>

namespace kel::gui::app {

// Keeps a renderable's shared BRep, its render settings, its centre-of-mass transform and its set
// of frames. The frame edits go through mSolid while holding mStateMutex, and framesNow takes the
// same mutex to copy the whole set. A caller of framesNow therefore gets a state from between two
// edits, which later edits do not alter.
Renderable::Renderable(std::shared_ptr<const rigo::geom::BRep> brep, const RenderSettingsTag& tag)
    : mBRep(std::move(brep))
    , mRenderSettings(tag)
{
}

Renderable::~Renderable() = default;

void Renderable::applyVisualProperties(const rigo::VisualProperties& /*properties*/,
                                       const vd_math::comp_trace::BindingSet& /*bindings*/)
{
}

std::shared_ptr<const rigo::geom::BRep> Renderable::getBRep() const
{
    return mBRep;
}

dax::NqId Renderable::addFrame(const rigo::FrameSpec& spec, bool /*publish*/)
{
    const std::lock_guard lock(mStateMutex);
    return mSolid.addFrame(spec);
}

void Renderable::updateFrame(const dax::NqId& id, const rigo::FrameSpec& spec, bool /*publish*/)
{
    const std::lock_guard lock(mStateMutex);
    mSolid.frame(id, spec);
}

void Renderable::removeFrame(const dax::NqId& id)
{
    const std::lock_guard lock(mStateMutex);
    mSolid.removeFrame(id);
}

const std::vector<rigo::FrameSpec>& Renderable::getFrames() const
{
    return mSolid.frames();
}

const std::vector<dax::NqId>& Renderable::getFrameIds() const
{
    return mSolid.frameIds();
}

Renderable::Transform Renderable::getCenterOfMassTransform() const
{
    return mCenterOfMassTransform;
}

void Renderable::setCenterOfMassTransform(Transform transform)
{
    mCenterOfMassTransform = std::move(transform);
}

dax::NqId Renderable::addFrame(const dax::NqId& id, const rigo::FrameSpec& spec, bool /*flag*/)
{
    const std::lock_guard lock(mStateMutex);
    return mSolid.addFrame(spec, id, true);
}

void Renderable::addFrames(const std::vector<dax::NqId>& ids, const std::vector<rigo::FrameSpec>& specs)
{
    // Checked before the lock and the first insertion, so a rejected call leaves the frames as
    // they were. Surplus ids are allowed: with three ids and two specs, only ids[0] and ids[1] are
    // used.
    if (ids.size() < specs.size()) {
        throw std::invalid_argument("Renderable::addFrames: " + std::to_string(specs.size()) +
                                    " frame specs but only " + std::to_string(ids.size()) + " ids");
    }
    // One call, one change: a model buffer sees the frames as they were before it or after it.
    const std::lock_guard lock(mStateMutex);
    for (std::size_t k = 0; k < specs.size(); ++k) {
        mSolid.addFrame(specs[k], ids[k], false);
    }
}

rigo::Solid Renderable::framesNow() const
{
    const std::lock_guard lock(mStateMutex);
    // The returned copy is complete before the lock_guard is destroyed, so no edit made under
    // mStateMutex can fall in the middle of it.
    return mSolid;
}

} // namespace kel::gui::app
