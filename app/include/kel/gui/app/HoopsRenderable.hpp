// HoopsRenderable.hpp - the renderable of the HOOPS-based viewer.
#pragma once

#include <kel/gui/app/Renderable.hpp>

#include <tolvar/common/DataBuffer.hpp>
#include <tolvar/message_service/MessageService.hpp>

#include <functional>
#include <memory>
#include <mutex>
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
    // and the frames (the port frame first) - and returns it. Valid until the next call of
    // getMeshDataBuffer or the renderable's destruction, whatever pushes do meanwhile on any
    // thread; a failed call keeps the previous text. Prints the time taken and the text's size on
    // standard output, two lines. A renderable made without a geometry raises std::logic_error.
    const std::string& getMeshDataBuffer();
    // The renderable's kept text: the model buffer its latest successful build wrote, by
    // getMeshDataBuffer or by a push (empty before the first). Shared: it never changes and stays
    // alive while held, whatever later calls do, so a push can send it without a copy.
    [[nodiscard]] std::shared_ptr<const std::string> sharedMeshDataBuffer() const;

private:
    friend class HoopsSceneGenerator;

    // The push of the model buffer, one at a time for this renderable (mPushMutex, held
    // throughout): rebuilds the kept text and hands `push` the new text, shared. When `push` raises,
    // the renderable gets its previous text back, so a failed push leaves it as it was, and the
    // exception goes on.
    void pushMeshDataBuffer(const std::function<void(const std::shared_ptr<const std::string>&)>& push);
    // The model buffer's text of the renderable as it is now: the frames and visual properties are
    // read under the state mutex at once, the geometry and the settings, which never change, in
    // place.
    [[nodiscard]] std::string writeMeshDataBuffer() const;
    // The JSON text of a fresh model whose only root is the kel_gui_scenegraph::Frame of `spec`
    // under `id`, its values evaluated with the render settings' bindings.
    [[nodiscard]] std::string frameModelText(const rigo::FrameSpec& spec, const dax::NqId& id) const;
    void publishCommand(const std::string& command, const tolvar::common::DataBuffer& payload) const;

    std::string mId;
    // The kept text; never null; the pointer is changed under the state mutex. A rebuild by
    // getMeshDataBuffer rewrites the text in place while only this renderable holds it (so the
    // reference getMeshDataBuffer returned stays the text's); every other rebuild takes a new one,
    // leaving a shared text as it is.
    std::shared_ptr<std::string> mMeshDataBuffer = std::make_shared<std::string>();
    // The text getMeshDataBuffer last returned, kept alive so that a push, which replaces the kept
    // text on whatever thread it runs, never changes or frees it under the caller. Written by
    // getMeshDataBuffer alone.
    std::shared_ptr<const std::string> mReturnedBuffer;
    // Changed under the state mutex; a model buffer copies the pointer.
    std::shared_ptr<const rigo::VisualProperties> mVisualProperties;
    std::shared_ptr<tolvar::message_service::MessageService> mMessageService;
    // Held for the whole push of this renderable, from the rebuild to the end of the send, waits
    // included, and by the generator's "initialized" handler around the send of this
    // renderable's waiting buffer: so this renderable's buffers reach the stream in the order they
    // were built, and a buffer is never sent after a newer one. Only pushes take it; no other call
    // of the renderable waits for it.
    std::mutex mPushMutex;
};

} // namespace kel::gui::app
