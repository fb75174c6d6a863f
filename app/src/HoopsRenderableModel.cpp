// HoopsRenderableModel.cpp - the renderable's scene-graph models: its model buffer and the
// one-frame models of its frame commands.
//
// Both are written through the object model (kel_gui_scenegraph elements in a fresh framework
// model, serialised to JSON), which this build does not have yet: until it does, both raise
// std::logic_error and nothing is published or sent.
#include <kel/gui/app/HoopsRenderable.hpp>

#include <stdexcept>

namespace kel::gui::app {

const std::string& HoopsRenderable::getMeshDataBuffer()
{
    throw std::logic_error("HoopsRenderable::getMeshDataBuffer: the model buffer needs the scene-graph object model, "
                           "which is not available yet");
}

std::string HoopsRenderable::frameModelText(const rigo::FrameSpec& /*spec*/, const dax::NqId& /*id*/) const
{
    throw std::logic_error("HoopsRenderable: the one-frame model of a frame command needs the scene-graph object model, "
                           "which is not available yet");
}

} // namespace kel::gui::app
