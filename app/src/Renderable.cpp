// Renderable.cpp
#include <kel/gui/app/Renderable.hpp>

#include <stdexcept>
#include <string>
#include <utility>

namespace kel::gui::app {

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
    return mSolid.addFrame(spec);
}

void Renderable::updateFrame(const dax::NqId& id, const rigo::FrameSpec& spec, bool /*publish*/)
{
    mSolid.frame(id, spec);
}

void Renderable::removeFrame(const dax::NqId& id)
{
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
    return mSolid.addFrame(spec, id, true);
}

void Renderable::addFrames(const std::vector<dax::NqId>& ids, const std::vector<rigo::FrameSpec>& specs)
{
    if (ids.size() < specs.size()) {
        throw std::invalid_argument("Renderable::addFrames: " + std::to_string(specs.size()) +
                                    " frame specs but only " + std::to_string(ids.size()) + " ids");
    }
    for (std::size_t k = 0; k < specs.size(); ++k) {
        mSolid.addFrame(specs[k], ids[k], false);
    }
}

} // namespace kel::gui::app
