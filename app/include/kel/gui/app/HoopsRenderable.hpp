// HoopsRenderable.hpp - the renderable of the HOOPS-based viewer.
#pragma once

#include <kel/gui/app/Renderable.hpp>

#include <tolvar/common/DataBuffer.hpp>
#include <tolvar/message_service/MessageService.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace kel::gui::app {

// Made by HoopsSceneGenerator::createRenderable. Besides the renderable's data it keeps its
// visual properties, writes its model buffer, and publishes its frame and visibility commands
// on its own message service ("HoopsRenderable"), on channels named after the id of the
// generator that made it (renderableCommandChannel): every renderable of one generator shares
// them, and the payloads name the frame but not the renderable. Publishing never waits.
class HoopsRenderable : public Renderable {
public:
    // Creates the message service and waits for it; raises what its future raises. The visual
    // properties start as a new rigo::SimpleVisualProperties.
    HoopsRenderable(std::string id, std::shared_ptr<const rigo::geom::BRep> brep,
                    const Renderable::RenderSettingsTag& tag);
    ~HoopsRenderable() override;

    // Keeps `properties` evaluated with `bindings` (not with the render settings' bindings),
    // releasing the previous ones. Raises what the evaluation raises, keeping the previous ones.
    void applyVisualProperties(const rigo::VisualProperties& properties,
                               const vd_math::comp_trace::BindingSet& bindings) override;
    // Publishes "showPointsAndCurves" with "on" or "off" as a JSON string.
    void showPointsAndCurves(bool show) override;
    // The base's addFrame, then, when `publish` is true, "addFrames" with the one-frame model of
    // the new frame. A failure after the solid has changed publishes nothing.
    dax::NqId addFrame(const rigo::FrameSpec& spec, bool publish) override;
    using Renderable::addFrame;
    // The base's updateFrame, then, when `publish` is true, "updateFrame" with the one-frame
    // model of the frame.
    void updateFrame(const dax::NqId& id, const rigo::FrameSpec& spec, bool publish) override;
    // The base's removeFrame, then always "removeFrame" with the id's bytes as a JSON string.
    void removeFrame(const dax::NqId& id) override;

    // Rebuilds the model buffer - the JSON text of a model holding one
    // kel_gui_scenegraph::Renderable with the geometry's surfaces, points and curves, the colour
    // and the frames (the port frame first) - and returns it. Valid until the next call or the
    // renderable's destruction; a failed call keeps the previous text. Prints the time taken and
    // the text's size on standard output, two lines. A renderable made without a geometry raises
    // std::logic_error.
    const std::string& getMeshDataBuffer();
    // The text that getMeshDataBuffer last returned (empty before its first success), shared: it
    // never changes and stays alive while held, whatever later calls do, so a push can send it
    // without a copy.
    [[nodiscard]] std::shared_ptr<const std::string> sharedMeshDataBuffer() const;

private:
    friend class HoopsSceneGenerator;

    // The push of the model buffer: rebuilds it (getMeshDataBuffer) and hands `push` the text,
    // shared. When `push` raises, the renderable gets its previous text back, so a failed push
    // leaves it as it was, and the exception goes on.
    void pushMeshDataBuffer(const std::function<void(std::shared_ptr<const std::string>)>& push);
    // The JSON text of a fresh model whose only root is the kel_gui_scenegraph::Frame of `spec`
    // under `id`, its values evaluated with the render settings' bindings.
    [[nodiscard]] std::string frameModelText(const rigo::FrameSpec& spec, const dax::NqId& id) const;
    void publishCommand(const std::string& command, const tolvar::common::DataBuffer& payload) const;

    std::string mId;
    // Never null. A rebuild rewrites the text in place while nobody shares it, so the reference
    // getMeshDataBuffer returned stays the text's; else it takes a new one, leaving the shared
    // text as it is.
    std::shared_ptr<std::string> mMeshDataBuffer = std::make_shared<std::string>();
    std::shared_ptr<const rigo::VisualProperties> mVisualProperties;
    std::shared_ptr<tolvar::message_service::MessageService> mMessageService;
};

} // namespace kel::gui::app
