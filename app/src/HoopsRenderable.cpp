// HoopsRenderable.cpp - construction, visual properties and the renderable's commands.
#include <kel/gui/app/HoopsRenderable.hpp>
#include <kel/gui/app/ViewerChannels.hpp>

#include "CommandPayloads.hpp"

#include <rigo/SimpleVisualProperties.hpp>

#include <utility>

namespace kel::gui::app {

// Changes the renderable's state and tells the viewer about it: each frame method calls the base
// class first and then publishes a command on a channel built from mId and the command name. An
// exception from the base call therefore leaves the viewer untold. Visual properties are only
// stored here, under mStateMutex, and reach the viewer with the next model buffer.
HoopsRenderable::HoopsRenderable(std::string id, std::shared_ptr<const rigo::geom::BRep> brep,
                                 const Renderable::RenderSettingsTag& tag)
    : Renderable(std::move(brep), tag)
    , mId(std::move(id))
    , mVisualProperties(std::make_shared<rigo::SimpleVisualProperties>())
    , mMessageService(tolvar::message_service::createMessageService("HoopsRenderable", {}).get())
{
}

HoopsRenderable::~HoopsRenderable() = default;

void HoopsRenderable::applyVisualProperties(const rigo::VisualProperties& properties,
                                            const vd_math::comp_trace::BindingSet& bindings)
{
    // Evaluated before the lock is taken, so a failure keeps the current properties and readers do
    // not wait for the evaluation.
    std::shared_ptr<const rigo::VisualProperties> evaluated = properties.evaluate(bindings);
    {
        const std::lock_guard lock(mStateMutex);
        mVisualProperties.swap(evaluated);
    }
    // `evaluated` now holds the previous properties, released here outside the lock.
}

void HoopsRenderable::showPointsAndCurves(bool show)
{
    publishCommand("showPointsAndCurves", switchPayload(show));
}

dax::NqId HoopsRenderable::addFrame(const rigo::FrameSpec& spec, bool publish)
{
    // The base is told not to publish whatever the caller asked: the command is sent below,
    // because its model needs the id returned here.
    dax::NqId id = Renderable::addFrame(spec, false);
    if (publish) {
        publishCommand("addFrames", tolvar::common::DataBuffer(frameModelText(spec, id)));
    }
    return id;
}

void HoopsRenderable::updateFrame(const dax::NqId& id, const rigo::FrameSpec& spec, bool publish)
{
    Renderable::updateFrame(id, spec, publish);
    if (publish) {
        publishCommand("updateFrame", tolvar::common::DataBuffer(frameModelText(spec, id)));
    }
}

void HoopsRenderable::removeFrame(const dax::NqId& id)
{
    Renderable::removeFrame(id);
    publishCommand("removeFrame", frameIdPayload(id));
}

void HoopsRenderable::publishCommand(const std::string& command, const tolvar::common::DataBuffer& payload) const
{
    // The publish's future is dropped without waiting.
    mMessageService->publish(renderableCommandChannel(mId, command), payload);
}

} // namespace kel::gui::app
